#include "screw/calc/result_checks.h"

#include <cmath>
#include <initializer_list>

#include "platform/appdata/settings.h"
#include "platform/appdata/text_columns.h"
#include "platform/runtime/checked_math.h"
#include "platform/runtime/number_semantics.h"
#include "screw/calc/input_checks.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/model_codes.h"
#include "screw/calc/rilo_calls.h"
#include "screw/calc/velmic_calls.h"

namespace verko::screw {

namespace checked = rt::checked;
using appdata::text::Left;
using appdata::text::Mid;

namespace {

bool InJapaneseCatalogue(const ScrewState& s) {
    return appdata::RegionField(s.gEnvLine) == "Pjpn";
}

bool IsUserClass(const ScrewState& s, std::string_view userClass) {
    return appdata::UserClassField(s.gEnvLine) == userClass;
}

bool IsTdzOrPnr(std::string_view series) {
    return series == "TDZ" || series == "PN/R";
}

bool IsHighStage(std::string_view stage) {
    return stage == "H" || stage == "h";
}

bool IsLowStage(std::string_view stage) {
    return stage == "L" || stage == "l";
}

// The economizer, oil-cooling method 2 or a side load feed the intermediate port.
bool PortIsFed(const ScrewState& s) {
    return s.gEconomizer == "Y" || s.gOilCoolD == "Y" || s.gPortLoad > 0;
}

// A number as a cell shows it without the blank that Str puts before it: "12.5", "-0.5".
std::string PlainNumberText(double value) {
    std::string text = rt::Str(value);
    if (text.starts_with(' ')) text.erase(0, 1);
    const std::size_t digits = text.starts_with('-') ? 1 : 0;
    if (text.size() > digits && text[digits] == '.') text.insert(digits, "0");
    return text;
}

// Runs one row of the result checks: only while its warning-once flag is 0, and when `due`
// shows the warnings (in order) and sets the flag.
template <typename Check>
void RunOnce(const ScrewState& s, std::int16_t& shownFlag, Check&& due,
             std::initializer_list<std::int16_t> warnings) {
    if (shownFlag != 0) return;
    if (!due()) return;
    for (const std::int16_t n : warnings) ShowMessage(s, n);
    shownFlag = -1;
}

// Ratio check of the Japanese catalogue shared by the port and the injection flows.
void CheckRatioAbove(ScrewState& s, double limit, double numerator, double denominator, std::string& flag) {
    flag = "N";
    if (!InJapaneseCatalogue(s) || IsUserClass(s, "Upcg")) return;
    if (checked::Div(numerator, denominator) > limit) {
        flag = "Y";
        s.gWarnMark = -1;
    }
}

// Note 0 for refrigerants outside the program's own seven; run once per calculation.
void RefrigerantNote(ScrewState& s, std::string_view series, std::string_view size) {
    if (s.gShownRefNote != 0) return;
    const std::string kind = RefrigerantKind(s, s.gRef);
    s.gRefExtended = (kind == "R" || kind == "RI") ? -1 : 0;
    if (R404R507NoteApplies(series, size, s.gRef) == -1) {
        ShowNote(s, 0);
        s.gRefExtended = -1;
    }
    s.gShownRefNote = -1;
}

// Warning 51 once for the first negative value among copies of the results.
void NegativeResults(ScrewState& s, std::initializer_list<double> results) {
    if (s.gShownMarked != 0) return;
    for (const double result : results) {
        ResultCell copy = result;
        std::int16_t flag = 0;
        MarkIfNegative(s, copy, flag);
        if (flag == -1) {
            ShowMessage(s, 51);
            s.gShownMarked = -1;
            return;
        }
    }
}

bool DischargeTempTooHigh(ScrewState& s, double td, std::string_view series, std::string_view size) {
    return Rilo2Calls(s).O_T(td, series, size) == "Y";
}

bool MotorOverloaded(ScrewState& s, std::string_view model, double speed, double power) {
    std::string flag;
    CheckMotorCapacity(s, model, speed, power, flag);
    return flag == "Y";
}

void CheckCompoundResults(ScrewState& s) {
    Rilo2Calls rilo2(s);

    // 1. The 320 frame with the longest rotor above its discharge pressure.
    RunOnce(s, s.gShownSize320LL,
            [&] {
                if ((s.gSizeH != "320" && s.gSizeL != "320") ||
                    (s.gVariantH != "LL    " && s.gVariantL != "LL    "))
                    return false;
                const bool high = rilo2.A_T_S(s.gSizeH, s.gVariantH, s.gPd);
                const bool low = rilo2.A_T_S(s.gSizeL, s.gVariantL, s.gPm);
                return high || low;
            },
            {86});

    // 2., 3. Discharge temperature of each stage.
    RunOnce(s, s.gShownTdHigh, [&] { return DischargeTempTooHigh(s, s.gTdH, s.gSeriesH, s.gSizeH); }, {49});
    RunOnce(s, s.gShownTdLow, [&] { return DischargeTempTooHigh(s, s.gTdL, s.gSeriesL, s.gSizeL); }, {50});

    // 4. Intermediate pressure; the large compound models name their own cooling.
    if (s.gShownPmCheck == 0) {
        std::string flag = "N";
        rilo2.A_C(s.gQKDJacket, s.gOilCoolD, s.gPm, s.gSizeH, flag);
        if (flag == "Y") {
            ShowMessage(s, 48);
            s.gShownPmCheck = -1;
        } else if (flag == "YY") {
            ShowMessage(s, 81);
            ShowMessage(s, 82);
            ShowMessage(s, 83);
            s.gShownPmCheck = -1;
        }
    }

    // 5. Efficiency of each stage.
    RunOnce(s, s.gShownEffHigh,
            [&] { return CheckEfficiencyLimit(s.gPm, s.gVthH * s.gEvH, s.gPd, s.gPowerH, "H") == "Y"; },
            {53, 3});
    RunOnce(s, s.gShownEffLow,
            [&] { return CheckEfficiencyLimit(s.gPs, s.gVthL * s.gEvL, s.gPm, s.gPowerL, "L") == "Y"; },
            {54, 3});

    // 6. Motor rating of each stage; a compound code carries the low frame in characters 1-2
    // and the high frame in characters 3-4.
    const bool compound = s.gCalcKind == 1;
    const std::string modelH = compound ? std::string(Mid(s.gSizeH, 3, 2)) : s.gSizeH;
    const std::string modelL = compound ? std::string(Left(s.gSizeH, 2)) : s.gSizeL;
    RunOnce(s, s.gShownMotorHigh, [&] { return MotorOverloaded(s, modelH, s.gRpmH, s.gPowerH); }, {66});
    RunOnce(s, s.gShownMotorLow, [&] { return MotorOverloaded(s, modelL, s.gRpmL, s.gPowerL); }, {67});

    // 7. Over-compression of each stage.
    const std::string portH = compound ? std::string(Mid(s.gModelKeyH, 10, 1)) : s.gPortH;
    const std::string portL = compound ? std::string(Mid(s.gModelKeyL, 10, 1)) : s.gPortL;
    RunOnce(s, s.gShownTdLimitHigh,
            [&] {
                return CheckOverCompression(s, s.gRef, portH, s.gPm, s.gPd, s.gSuctionMassFlow,
                                            s.gPortMassFlow, s.gLoadH, "H") == "Y";
            },
            {0, 3});
    RunOnce(s, s.gShownTdLimitLow,
            [&] {
                return CheckOverCompression(s, s.gRef, portL, s.gPs, s.gPm, s.gSuctionMassFlow,
                                            s.gPortMassFlow, s.gLoadL, "L") == "Y";
            },
            {1, 3});

    // 8. Refrigerant note: the compound machine by its high stage, separate machines by the
    // low stage.
    if (compound)
        RefrigerantNote(s, s.gSeriesH, s.gSizeH);
    else
        RefrigerantNote(s, s.gSeriesL, s.gSizeL);

    // 9. Negative results.
    NegativeResults(s, {s.gCapacity, s.gPower, s.gPowerH, s.gPowerL, s.gOilHeat, s.gOilHeatH, s.gOilHeatL});
}

void CheckSingleResults(ScrewState& s) {
    Rilo2Calls rilo2(s);

    // 1. The 320 frame with the longest rotor above its discharge pressure.
    RunOnce(s, s.gShownSize320LL,
            [&] {
                return s.gSizeH == "320" && s.gVariantH == "LL    " &&
                       rilo2.A_T_S(s.gSizeH, s.gVariantH, s.gPd);
            },
            {86});

    // 2. Discharge temperature.
    RunOnce(s, s.gShownTdSingle, [&] { return DischargeTempTooHigh(s, s.gTd, s.gSeriesH, s.gSizeH); }, {32});

    // 3. Port flow against suction flow, and a side port still closed at this load.
    if (PortIsFed(s)) {
        RunOnce(s, s.gShownPortRatio,
                [&] {
                    std::string flag;
                    CheckRatioAbove30(s, s.gPortMassFlow, s.gSuctionMassFlow, flag);
                    return flag == "Y";
                },
                {56, 58});
        RunOnce(s, s.gShownLoadLimit, [&] { return s.gLoadL <= rilo2.YS_E(); }, {88});
    }

    // 4. Liquid injection cannot hold the oil at Tc + rise when the discharge is colder.
    if (s.gOilCoolA == "Y" && s.gShownOilTempNote == 0 && s.gTd < s.gTc + s.gOilTempRise) {
        ShowNote(s, 11);
        s.gShownOilTempNote = -1;
    }

    // 5. Efficiency.
    RunOnce(s, s.gShownEffSingle,
            [&] { return CheckEfficiencyLimit(s.gPs, s.gSuctionFlow, s.gPd, s.gPower, "H") == "Y"; },
            {55, 3});

    // 6. Injected liquid against suction flow, and injection still closed at this load.
    if (s.gOilCoolA == "Y") {
        RunOnce(s, s.gShownInjRatioA,
                [&] {
                    std::string flag;
                    CheckRatioAbove20(s, s.gInjectionMassFlow, s.gSuctionMassFlow, flag);
                    return flag == "Y";
                },
                {57, 58});
        RunOnce(s, s.gShownLoadLimit, [&] { return s.gLoadL <= rilo2.YS_A(); }, {88});
    }

    // 7. Over-compression.
    RunOnce(s, s.gShownTdLimitSingle,
            [&] {
                return CheckOverCompression(s, s.gRef, s.gPortH, s.gPs, s.gPd, s.gSuctionMassFlow,
                                            s.gPortMassFlow, s.gLoadL, "H") == "Y";
            },
            {2, 3});

    // 8. A low-stage machine above 0 degC evaporating.
    RunOnce(s, s.gShownLowStageFlag,
            [&] {
                std::string flag;
                CheckLowStageModelFlag(s, s.gSeriesH, s.gPortH, s.gTe, flag);
                return flag == "Y";
            },
            {35});

    // 9. Motor rating.
    RunOnce(s, s.gShownMotorSingle, [&] { return MotorOverloaded(s, s.gSizeH, s.gRpmH, s.gPower); }, {65});

    // 10. Refrigerant note.
    RefrigerantNote(s, s.gSeriesH, s.gSizeH);

    // 11. Negative results.
    NegativeResults(s, {s.gCapacity, s.gPower, s.gOilHeat});

    // 12. R134a in the Japanese catalogue, for the in-house users.
    RunOnce(s, s.gShownR134aNote,
            [&] { return s.gRef == "R134a" && InJapaneseCatalogue(s) && IsUserClass(s, "Uvrk"); }, {87});
}

}  // namespace

void CheckAllLimits(ScrewState& s, CalcScreenModel* screen) {
    if (s.gCalcKind == 1 || s.gCalcKind == 2) {
        CheckCompoundResults(s);
    } else if (s.gCalcKind == 3) {
        CheckSingleResults(s);
    } else {
        return;
    }
    if (screen) {
        const bool warned = !screen->txtWarning.empty();
        screen->imgWarning.visible = warned;
        screen->imgWarningF.visible = !warned;
    }
}

void CheckNoCapacity(ScrewState& s, std::int16_t kind) {
    const bool hasCapacity = std::isfinite(s.gCapacity) && s.gCapacity > 0;
    const bool hasPower = std::isfinite(s.gPower) && s.gPower > 0;
    if (hasCapacity && hasPower) return;
    s.gCapacity = 0;
    s.gPower = 0;
    RaiseCalcError(s, kind == 2 ? kErrNoCapacityLoop : kErrNoCapacityPoint, "no capacity or shaft power");
}

void MarkIfNegative(ScrewState& s, ResultCell& value, std::int16_t& flag) {
    flag = 0;
    const double* number = std::get_if<double>(&value);
    if (!number || !(*number < 0)) return;
    flag = -1;
    if (s.gOutputProtect == -1) value = PlainNumberText(*number) + "*";
    s.gWarnMark = -1;
}

std::string CheckOverCompression(ScrewState& s, std::string_view ref, std::string_view port, double ps,
                                 double pd, double suctionMassFlow, double portMassFlow, double load,
                                 std::string_view stage) {
    // 1. A check of the Japanese catalogue only.
    if (!InJapaneseCatalogue(s) || IsUserClass(s, "Upcg")) return {};

    // 2. Only the series whose port codes fix the built-in volume ratio.
    switch (s.gCalcKind) {
        case 1:
            if (IsLargeCompoundModel(s.gSizeH)) return {};
            break;
        case 2:
            if (IsHighStage(stage) && !IsTdzOrPnr(s.gSeriesH)) return {};
            if (IsLowStage(stage) && !IsTdzOrPnr(s.gSeriesL)) return {};
            break;
        case 3:
            if (!IsTdzOrPnr(s.gSeriesH)) return {};
            break;
        default:
            break;
    }

    // 3. Built-in volume ratio by the port letter.
    const double kappa = VelmicCalls(s).Akappa(ref);
    double vi = 0;
    const std::string_view letter = Left(port, 1);
    if (letter == "M")
        vi = 3.65;
    else if (letter == "H")
        vi = 5.8;
    else if (letter == "L")
        vi = s.gCalcKind == 3 ? 2.63 : 2.2;
    else
        return "N";

    // 4. On the single stage, gas entering through the port raises the ratio, unless the
    // machine runs unloaded under input protection.
    if (s.gCalcKind == 3 && !(load != 1 && s.gInputProtect == -1) && PortIsFed(s))
        vi = checked::Div(checked::Finite(suctionMassFlow + portMassFlow), suctionMassFlow) * vi;

    // 5. Pressure at the end of the built-in compression, with 20 % allowed over it.
    const double endPressure = checked::Finite(checked::Pow(vi, kappa) * ps / 1.2);
    if (endPressure >= pd) {
        s.gWarnMark = -1;
        return "Y";
    }
    return "N";
}

std::string CheckEfficiencyLimit(double /*ps*/, double /*suctionFlow*/, double /*pd*/, double /*power*/,
                                 std::string_view /*stage*/) {
    return {};
}

void CheckMotorCapacity(ScrewState& s, std::string_view model, double speed, double power,
                        std::string& flag) {
    flag = "N";
    if (IsUserClass(s, "Upcg")) return;
    Rilo2Calls(s).JD_S(model, speed, power, flag);
    if (flag == "Y") s.gWarnMark = -1;
}

void CheckLowStageModelFlag(ScrewState& s, std::string_view series, std::string_view port, double te,
                            std::string& flag) {
    flag = "N";
    if (te > 0 && series == "TDZ" && port.starts_with('L')) {
        flag = "Y";
        s.gWarnMark = -1;
    }
}

void CheckRatioAbove30(ScrewState& s, double numerator, double denominator, std::string& flag) {
    CheckRatioAbove(s, 0.3, numerator, denominator, flag);
}

void CheckRatioAbove20(ScrewState& s, double numerator, double denominator, std::string& flag) {
    CheckRatioAbove(s, 0.2, numerator, denominator, flag);
}

std::int16_t R404R507NoteApplies(std::string_view series, std::string_view size, std::string_view ref) {
    if (ref != "R404A" && ref != "R507A") return 0;
    if (series == "TDZ" || series == "PN/R" || series == "RW") return -1;
    if (series == "C") return IsLargeCompoundModel(size) ? 0 : -1;
    if (series == "10T/11T") return ref == "R507A" ? -1 : 0;
    return 0;
}

}  // namespace verko::screw
