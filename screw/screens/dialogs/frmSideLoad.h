#pragma once
// The side-load dialog of both calculation screens (option menu A).

#include <memory>

#include "screw/calc/option_dialogs.h"
#include "screw/screens/dialogs/screw_dialog.h"

namespace verko::screw {

class frmSideLoad final : public ScrewDialog {
    Q_OBJECT

  public:
    frmSideLoad(ScrewState& s, QWidget* parent, MenuEntryModel& sideLoadEntry);
    SideLoadDialogModel& Model() { return *model_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Render();
    std::unique_ptr<SideLoadDialogModel> model_;
    MenuEntryModel& entry_;
};

// Opens the dialog; true after OK. `sideLoadEntry` holds the screen's menu entry, whose
// check the dialog sets on OK.
bool ShowSideLoadDialog(ScrewState& s, QWidget* parent, MenuEntryModel& sideLoadEntry);

}  // namespace verko::screw
