#pragma once
// The service password dialog (F5 on the model outline for in-house users) and the option
// reset dialog (the closing entries of option menus B and C).

#include "screw/calc/service_options.h"
#include "screw/screens/dialogs/screw_dialog.h"

namespace verko::screw {

class frmPassword final : public ScrewDialog {
    Q_OBJECT

  public:
    // `series` as ApplyServicePassword takes it; `menus` is written when a word is accepted.
    frmPassword(ScrewState& s, QWidget* parent, std::string series, ServiceMenusModel& menus);

  private:
    std::string series_;
    ServiceMenusModel& menus_;
};

class frmOptionClear final : public ScrewDialog {
    Q_OBJECT

  public:
    frmOptionClear(ScrewState& s, QWidget* parent, ServiceMenusModel& menus, CalcScreenModel* screen);
};

// One attempt per opening; true when the menus changed.
bool ShowPasswordDialog(ScrewState& s, QWidget* parent, const std::string& series, ServiceMenusModel& menus);
// True after OK (settings reset, menus hidden).
bool ShowOptionClearDialog(ScrewState& s, QWidget* parent, ServiceMenusModel& menus, CalcScreenModel* screen);

}  // namespace verko::screw
