#pragma once
// The version window of the screw program (Help menu of the screens, start menu).

#include <QDialog>
#include <memory>

#include "screw/calc/option_dialogs.h"
#include "screw/screens/form_tables.h"

namespace verko::screw {

class frmVersion final : public QDialog {
    Q_OBJECT

  public:
    frmVersion(ScrewState& s, QWidget* parent);
    FormControls controls;
    void BannerClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    VersionDialogModel model_;
};

void ShowVersionDialog(ScrewState& s, QWidget* parent);

}  // namespace verko::screw
