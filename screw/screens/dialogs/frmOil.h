#pragma once
// The oil conditions dialog of both calculation screens (Setup menu).

#include <QDialog>
#include <memory>

#include "screw/calc/oil_dialog.h"
#include "screw/screens/form_tables.h"

namespace verko::screw {

class frmOil final : public QDialog {
    Q_OBJECT

  public:
    frmOil(ScrewState& s, QWidget* parent);
    ~frmOil() override;

    OilDialogModel& Model() { return *model_; }
    FormControls controls;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Render();
    void BoxChanged(OilDialogModel::Box box);
    void ComboClicked(OilDialogModel::Box box);
    void Ok();

    ScrewState& s_;
    std::unique_ptr<OilDialogModel> model_;
    bool eventsOn_ = false;
};

// Opens the dialog modally on `parent`; true when it was left with OK (the held values are
// then the dialog's), false for Cancel (nothing changed).
bool ShowOilDialog(ScrewState& s, QWidget* parent);

}  // namespace verko::screw
