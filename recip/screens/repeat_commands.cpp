// The repeat-calculation commands of the three calculation screens: the repeat dialog, the
// run over its ranges without a window (repeat_calculation.h), the last point's conditions
// and values on the screen and the detail window on the report of the whole run.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <string>

#include "platform/appdata/settings.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/message_service.h"
#include "recip/calc/catalogue/model_catalogue.h"
#include "recip/calc/points/apply_inputs.h"
#include "recip/calc/points/calculate_command.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/points/repeat_calculation.h"
#include "recip/calc/points/report_file.h"
#include "recip/calc/points/report_texts.h"
#include "recip/screens/dialog_handoffs.h"
#include "recip/screens/frmReCom.h"
#include "recip/screens/frmReSepa.h"
#include "recip/screens/frmResin.h"
#include "recip/shared_layers.h"

namespace verko::recip {

namespace {

// The refusal of a run of too many points; nothing was computed.
bool RefusedAsTooLarge(const RepeatOutcome& outcome, const RepeatRanges& ranges, const std::string& series,
                       std::int16_t cylinders) {
    if (!outcome.tooManyPoints) return false;
    const std::int64_t points =
        RepeatPointCount(ranges, RepeatLoadStepCount(series, cylinders, ranges.unload));
    services::MessageBox(TooManyRepeatPointsText(points));
    return true;
}

}  // namespace

void CalculationScreenForm::FinishRepeatRun(bool reportWritten) {
    if (reportWritten) reportedPoint_ = true;
    ShowHeldInputs();
    for (const MachineLists& m : Machines()) {
        m.speed->setText(QString::fromStdString(SpeedText(*m.rpm)));
        const QString load = QString::number(*m.loadStep);
        const QSignalBlocker quiet(m.load);
        for (int i = 0; i < m.load->count(); ++i)
            if (m.load->itemText(i).trimmed() == load) m.load->setCurrentIndex(i);
    }
    if (reportWritten) ShowResultsWindow();
}

refrigerant::_OVIVelmic* CalculationScreenForm::BeginRepeatRun(float tc, float te, float speed,
                                                               std::int16_t stage, RepeatRanges& ranges) {
    ClearResults();
    if (!EditRepeatCalculation(*cboTc, *cboTe, tc, te, speed, stage, HeldRefrigerant(), ranges))
        return nullptr;
    // The dialog left the default pointer; the run takes a while.
    services::ShowHourglass();
    refrigerant::_OVIVelmic* velmic = CalculationLibrary();
    if (!velmic) ShowRepeatTemperatures(tc, te);
    return velmic;
}

void CalculationScreenForm::ShowRepeatTemperatures(float tc, float te) {
    txtTc->setText(TempText(tc, cboTc));
    txtTe->setText(TempText(te, cboTe));
}

void frmResin::mnuCalc_Click() {
    const services::HourglassGuard busy;
    RepeatRanges ranges;
    refrigerant::_OVIVelmic* velmic = BeginRepeatRun(state.Tc, state.Te, state.Rpm, 0, ranges);
    if (!velmic) return;
    const RepeatOutcome outcome =
        RepeatSingleStage(Props(*velmic), state, ranges, SingleStageCalculateChecks(), ScreenReportOptions());
    if (RefusedAsTooLarge(outcome, ranges, state.Seri, state.Cyl))
        return ShowRepeatTemperatures(state.Tc, state.Te);
    // A last point that failed, or whose column the report masks, leaves the strip blank, as
    // one calculation of it does.
    if (ShownColumn(state.SingleStageResultArray, state.PointCount) != 0) {
        ShowMachineNames(*this, state.ModelName, state.OilCoolerDX, state.OilCoolerWater);
        ShowHeldResults();
    }
    FinishRepeatRun(outcome.reportWritten);
}

void frmReCom::mnuCalc_Click() {
    const services::HourglassGuard busy;
    RepeatRanges ranges;
    refrigerant::_OVIVelmic* velmic = BeginRepeatRun(state.Tc, state.Te, state.Rpm, 0, ranges);
    if (!velmic) return;
    const RepeatOutcome outcome =
        RepeatUnitTwoStage(Props(*velmic), state, ranges, TwoStageCalculateChecks(), TwoStageReportOptions());
    if (RefusedAsTooLarge(outcome, ranges, state.Seri, state.Cyl))
        return ShowRepeatTemperatures(state.Tc, state.Te);
    // A last point that failed, or whose column the report masks, leaves the strip blank, as
    // one calculation of it does: the state holds its half-finished values.
    if (ShownColumn(state.UnitTwoStageResultArray, state.PointCount) != 0) {
        ShowMachineNames(*this, state.ModelName, state.OilCoolerDX, state.OilCoolerWater);
        ShowHeldResults();
    }
    FinishRepeatRun(outcome.reportWritten);
}

void frmReSepa::mnuCalc_Click() {
    const services::HourglassGuard busy;
    RepeatRanges ranges;
    refrigerant::_OVIVelmic* velmic = BeginRepeatRun(state.Tc, state.Te, state.RpmHigh, -1, ranges);
    if (!velmic) return;
    const RepeatOutcome outcome =
        RepeatCompound(Props(*velmic), state, ranges, TwoStageCalculateChecks(), TwoStageReportOptions());
    const bool low = ranges.stage == -1;
    if (RefusedAsTooLarge(outcome, ranges, low ? state.SeriLow : state.SeriHigh,
                          low ? state.CylLow : state.CylHigh))
        return ShowRepeatTemperatures(state.Tc, state.Te);
    // A last point that failed, or whose column the report masks, leaves the strip blank, as
    // one calculation of it does: the state holds its half-finished values.
    if (ShownColumn(state.CompoundResultArray, state.PointCount) != 0) {
        SetCaption(lblModelIndiH, state.ModelNameHigh);
        SetCaption(lblModelIndiL, state.ModelNameLow);
        SetCaption(lblOcIndiH, OilCoolerTypeText(state.OilCoolerDXHigh, state.OilCoolerWaterHigh));
        SetCaption(lblOcIndiL, OilCoolerTypeText(state.OilCoolerDXLow, state.OilCoolerWaterLow));
        ShowHeldResults();
    }
    FinishRepeatRun(outcome.reportWritten);
}

}  // namespace verko::recip
