#pragma once
// The customize dialog of both calculation screens (Individual menu).

#include <QDialog>
#include <array>
#include <memory>

#include "screw/calc/option_dialogs.h"
#include "screw/screens/dialogs/screw_dialog.h"

class QCheckBox;
class QRadioButton;

namespace verko::screw {

class frmCustomize final : public ScrewDialog {
    Q_OBJECT

  public:
    frmCustomize(ScrewState& s, QWidget* parent, bool menuBShown, bool menuCShown);
    CustomizeDialogModel& Model() { return *model_; }
    std::array<QRadioButton*, 3> optUnit{};
    std::array<QRadioButton*, 2> optFrequency{};
    std::array<QCheckBox*, 5> chkItem{};

  private:
    void Ok();
    std::unique_ptr<CustomizeDialogModel> model_;
};

// Opens the dialog; true after OK (datascus.dat written).
bool ShowCustomizeDialog(ScrewState& s, QWidget* parent, bool menuBShown, bool menuCShown);

}  // namespace verko::screw
