// The starting-torque commands of the single-stage and the single-unit two-stage screens:
// the refusal of the series the torques are not known for, the current point calculated
// without storing a result or writing the report, and the torque window on that point.
#include <array>
#include <string>
#include <utility>

#include "platform/appdata/settings.h"
#include "platform/appdata/words.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/message_service.h"
#include "recip/calc/points/calculate_command.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/points/result_store.h"
#include "recip/calc/points/single_stage_point.h"
#include "recip/calc/points/two_stage_point.h"
#include "recip/screens/frmReCom.h"
#include "recip/screens/frmResin.h"
#include "recip/screens/frmRstrq.h"
#include "recip/shared_layers.h"

namespace verko::recip {

namespace {

std::int16_t ScreenDigit() {
    return static_cast<std::int16_t>(Program().gScreenCode % 10);
}

// Step 2 of the command on either screen: the unit system of the checked unit-menu item
// and the unit of the condensing temperature box.
TorqueHandOff HandOffOf(const std::array<bool, 3>& unitChecks, std::string tcUnit) {
    TorqueHandOff handOff;
    for (std::size_t i = 0; i < unitChecks.size(); ++i)
        if (unitChecks[i])
            handOff.gUnitSystem = std::string(UnitSystemCode(static_cast<std::int16_t>(i)).value_or(""));
    handOff.gTcUnit = std::move(tcUnit);
    return handOff;
}

template <typename State>
void TakePoint(const State& state, TorqueHandOff& handOff) {
    handOff.gTorqueModel = state.ModelName;
    handOff.gTorqueRefrigerant = state.Ref;
    handOff.gTorqueTc = state.Tc;
    handOff.gTorqueTe = state.Te;
    handOff.gTorqueRpm = state.Rpm;
}

// A point that could not be calculated leaves the torques of an earlier one: no window.
void ShowPointFailure() {
    services::MessageBox(MainText(260), services::MessageButtons::kOk, services::MessageIcon::kWarning);
}

}  // namespace

void frmResin::mnuRSTrq_Click() {
    const std::string refusal = SingleStageTorqueRefusal(state.Seri, App().gEnvironmentText);
    if (!refusal.empty()) {
        services::MessageBox(refusal);
        return;
    }
    TorqueHandOff handOff =
        HandOffOf({IsChecked(mnuUnit[0]), IsChecked(mnuUnit[1]), IsChecked(mnuUnit[2])}, UnitOf(cboTc));
    ClearSingleStageResults();
    ResetSingleStageInputColours();
    refrigerant::_OVIVelmic* velmic = CalculationLibrary();
    if (!velmic) return;
    bool computed = false;
    {
        const services::HourglassGuard busy;
        PrepareSuctionAndDischarge(state);
        SetSingleStageValveFlag({IsChecked(mnuValve[0]), IsChecked(mnuValve[1]), IsChecked(mnuValve[2])},
                                state);
        computed = CalcSingleStagePoint(Props(*velmic), state, ScreenDigit(), App().gEnvironmentText,
                                        state.Sh, Program().gMinLoadPower);
    }
    if (!computed) return ShowPointFailure();
    TakePoint(state, handOff);
    ShowTorqueWindow(handOff);
}

void frmReCom::mnuRsTrq_Click() {
    const std::string refusal = UnitTwoStageTorqueRefusal(state.Seri);
    if (!refusal.empty()) {
        services::MessageBox(refusal);
        return;
    }
    TorqueHandOff handOff =
        HandOffOf({IsChecked(mnuUnit[0]), IsChecked(mnuUnit[1]), IsChecked(mnuUnit[2])}, UnitOf(cboTc));
    ClearUnitTwoStageResults();
    ResetUnitTwoStageInputColours();
    refrigerant::_OVIVelmic* velmic = CalculationLibrary();
    if (!velmic) return;
    bool computed = false;
    {
        const services::HourglassGuard busy;
        PrepareSuctionAndDischarge(state);
        SetTwoStageBoosterFlag(IsChecked(mnuValve[1]), state);
        computed = CalcUnitTwoStagePoint(Props(*velmic), state, TwoStageCalculateChecks().twoStage,
                                         ScreenDigit(), App().gEnvironmentText);
    }
    if (!computed) return ShowPointFailure();
    TakePoint(state, handOff);
    ShowTorqueWindow(handOff);
}

}  // namespace verko::recip
