/*
 * Holds the state and rules of four option dialogs: superheat split, pressure drops, correction
 * factors and side load. Each keeps its accepted values in fixed internal units apart from the box
 * texts, which are in the chosen display unit. Entry methods recompute linked boxes from the
 * texts; only a successful Set converts the texts and replaces the held values. A refused entry
 * yields a message and puts a usable text back in the box. The short functions at the end derive
 * the screen marks from such values.
 */
#include "recip/calc/dialogs/option_dialogs.h"

#include <cmath>
#include <utility>

#include "platform/appdata/formatting.h"
#include "platform/appdata/units.h"
#include "platform/runtime/checked_math.h"
#include "platform/runtime/number_semantics.h"

namespace verko::recip {

namespace {

constexpr DialogMessage kMsgPercentRange{254, 0};
constexpr DialogMessage kMsgNegativeTotal{251, 0};
constexpr DialogMessage kMsgUnreadable{252, 0};
constexpr DialogMessage kMsgSplitRange{253, 250};
constexpr DialogMessage kMsgNegativeDrop{151, 150};
constexpr DialogMessage kMsgNegativeFactor{706, 0};
constexpr DialogMessage kMsgFactorFailure{721, 0};
constexpr DialogMessage kMsgSideLoadFailure{451, 450};
constexpr DialogMessage kMsgNegativeSideLoad{452, 450};

// A value as shown in a box: rounding "Off", digits by the unit name. A value that cannot
// be shown leaves the box empty.
std::string Shown(double value, std::string_view unit) {
    try {
        return appdata::FormatValueForUnit(value, "Off", unit);
    } catch (const rt::ArithmeticFault&) {
        return {};
    }
}

// A box read as one single-precision number; nothing for any other text.
std::optional<float> ReadNumber(const std::string& text) {
    // The whole text must be a number, and it must still be finite in single precision.
    // ReadLeading below is the looser form that accepts text after the number; the pressure drops
    // use it.
    const std::optional<double> value = ReadWholeNumber(text);
    if (!value) return std::nullopt;
    const std::optional<float> single = rt::CSng(*value);
    if (!single || !std::isfinite(*single)) return std::nullopt;
    return single;
}

// A box read by its leading number, in single precision; nothing when it does not fit.
std::optional<float> ReadLeading(const std::string& text) {
    const std::optional<float> single = rt::CSng(ReadLeadingNumber(text));
    if (!single || !std::isfinite(*single)) return std::nullopt;
    return single;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// ---- Superheat split --------------------------------------------------------------------

SuperheatSplitDialog::SuperheatSplitDialog(float total, float evaporatorPart, std::string unit)
    : total_(total), evaporator_(evaporatorPart), unit_(std::move(unit)) {
    // The pipe boxes are worked out from the texts just written, not from the held floats, so each
    // pair adds up as displayed. A total of 10 with an evaporator part of 4 gives 40 and 60
    // percent, and 6 degrees for the pipe. A total of 0 counts as 0 percent evaporator.
    TxtTtlDeg = Degrees(total_, true, false);
    TxtEvaDeg = Degrees(evaporator_, true, false);
    const double evaPct = total_ != 0 ? static_cast<double>(evaporator_) / total_ * 100.0 : 0.0;
    TxtEvaPct = Shown(evaPct, "%");
    TxtPipPct = Shown(100.0 - ReadNumber(TxtEvaPct).value_or(0), "%");
    TxtPipDeg = Degrees(ReadNumber(TxtTtlDeg).value_or(0) - ReadNumber(TxtEvaDeg).value_or(0), false, false);
    SetBar(ReadNumber(TxtEvaPct).value_or(0));
}

std::string SuperheatSplitDialog::Degrees(float value, bool convert, bool percentRule) const {
    // convert is true for held values, which are Celsius differences, and false for values already
    // in the box's unit. percentRule only selects the digits of the percent format; it does not
    // change the value. A unit without a conversion shows as 0.
    const float shown = convert ? appdata::DeltaTempFromCelsius(unit_, value).value_or(0.0f) : value;
    return Shown(shown, percentRule ? std::string_view("%") : std::string_view(unit_));
}

void SuperheatSplitDialog::Scroll(int v) {
    // bar_ is set first, so it matches the percentages even when the total cannot be read; in that
    // case the degree boxes keep their text. With a total of 10, v = 40 gives 4 and 6 degrees.
    bar_ = v;
    TxtEvaPct = Shown(v, "%");
    const std::optional<float> ttl = ReadNumber(TxtTtlDeg);
    if (ttl) TxtEvaDeg = Degrees(*ttl * ReadNumber(TxtEvaPct).value_or(0) / 100.0f, false, true);
    TxtPipPct = Shown(100 - v, "%");
    if (ttl) TxtPipDeg = Degrees(*ttl * ReadNumber(TxtPipPct).value_or(0) / 100.0f, false, true);
}

void SuperheatSplitDialog::SetBar(double evaporatorPercent) {
    // Halves go to the even number: 12.5 becomes 12 and 13.5 becomes 14. If the bar moves, Scroll
    // rewrites the percent and degree boxes for that whole percent; if it already stands there,
    // the boxes keep their finer values. Call this last, after the boxes are filled.
    const double whole = rt::RoundHalfEven(evaporatorPercent);
    const int v = whole < 0 ? 0 : whole > 100 ? 100 : static_cast<int>(whole);
    if (v != bar_) Scroll(v);
}

DialogAnswer SuperheatSplitDialog::EnterEvaporatorPercent() {
    DialogAnswer answer;
    const std::optional<float> typed = ReadNumber(TxtEvaPct);
    const std::optional<float> ttl = ReadNumber(TxtTtlDeg);
    if (!typed || !ttl) {
        // Shown once: the unreadable box returns to the value the dialog holds.
        if (!typed) TxtEvaPct = Shown(total_ != 0 ? evaporator_ / total_ * 100.0f : 0.0f, "%");
        if (!ttl) TxtTtlDeg = Degrees(total_, true, false);
        return {kMsgUnreadable, false};
    }
    float evaPct = *typed;
    // An out-of-range entry is replaced, not just refused: the split becomes 0 percent evaporator
    // and 100 percent pipe, and the other boxes are still recomputed below. EnterPipePercent falls
    // back to the same split.
    if (evaPct < 0 || evaPct > 100) {
        answer.message = kMsgPercentRange;
        TxtEvaPct = "0";
        evaPct = 0;
    }
    // With a total of 8, an entry of 25 gives 75 percent for the pipe, then 2 and 6 degrees.
    TxtPipPct = Shown(100.0f - evaPct, "%");
    TxtEvaDeg = Degrees(*ttl * evaPct / 100.0f, false, true);
    TxtPipDeg = Degrees(*ttl * ReadNumber(TxtPipPct).value_or(0) / 100.0f, false, true);
    SetBar(evaPct);
    return answer;
}

DialogAnswer SuperheatSplitDialog::EnterPipePercent() {
    DialogAnswer answer;
    const std::optional<float> typed = ReadNumber(TxtPipPct);
    const std::optional<float> ttl = ReadNumber(TxtTtlDeg);
    if (!typed || !ttl) {
        if (!typed) TxtPipPct = Shown(total_ != 0 ? 100.0f - evaporator_ / total_ * 100.0f : 100.0f, "%");
        if (!ttl) TxtTtlDeg = Degrees(total_, true, false);
        return {kMsgUnreadable, false};
    }
    float pipPct = *typed;
    if (pipPct < 0 || pipPct > 100) {
        answer.message = kMsgPercentRange;
        TxtPipPct = "100";
        pipPct = 100;
    }
    TxtEvaPct = Shown(100.0f - pipPct, "%");
    const float evaPct = ReadNumber(TxtEvaPct).value_or(0);
    TxtEvaDeg = Degrees(*ttl * evaPct / 100.0f, false, true);
    TxtPipDeg = Degrees(*ttl * pipPct / 100.0f, false, true);
    SetBar(evaPct);
    return answer;
}

DialogAnswer SuperheatSplitDialog::EnterTotal() {
    DialogAnswer answer;
    std::optional<float> ttl = ReadNumber(TxtTtlDeg);
    const std::optional<float> evaPct = ReadNumber(TxtEvaPct);
    const std::optional<float> pipPct = ReadNumber(TxtPipPct);
    // An unreadable percentage returns to the bar position, the last whole percent set, and not to
    // the held split. The method stops there, so the degree boxes keep their text until the entry
    // is repeated.
    if (!ttl || !evaPct || !pipPct) {
        if (!ttl) TxtTtlDeg = Degrees(total_, true, false);
        if (!evaPct) TxtEvaPct = Shown(bar_, "%");
        if (!pipPct) TxtPipPct = Shown(100 - bar_, "%");
        return {kMsgUnreadable, false};
    }
    // A negative total is replaced by the held one and the calculation goes on, so the degree
    // boxes match the restored total.
    if (*ttl < 0) {
        answer.message = kMsgNegativeTotal;
        TxtTtlDeg = Degrees(total_, true, false);
        ttl = ReadNumber(TxtTtlDeg).value_or(0);
    }
    // The percentages stay fixed and the degrees follow: a split of 25 and 75 percent with a new
    // total of 12 gives 3 and 9. The bar needs no update.
    TxtEvaDeg = Degrees(*ttl * *evaPct / 100.0f, false, false);
    TxtPipDeg = Degrees(*ttl * *pipPct / 100.0f, false, false);
    return answer;
}

DialogAnswer SuperheatSplitDialog::EnterEvaporatorDegrees() {
    return EnterDegreeBox(true);
}
DialogAnswer SuperheatSplitDialog::EnterPipeDegrees() {
    return EnterDegreeBox(false);
}

DialogAnswer SuperheatSplitDialog::EnterDegreeBox(bool evaporatorBox) {
    DialogAnswer answer;
    // box refers to the member text itself, so writing to it changes the dialog. The total stays
    // fixed and the other part takes the remainder: a total of 10 with 3 typed for the evaporator
    // gives 7 for the pipe, 30 and 70 percent, and the bar at 30.
    std::string& box = evaporatorBox ? TxtEvaDeg : TxtPipDeg;
    const float heldPart = evaporatorBox ? evaporator_ : total_ - evaporator_;
    std::optional<float> part = ReadNumber(box);
    const std::optional<float> ttl = ReadNumber(TxtTtlDeg);
    if (!part || !ttl) {
        // Shown once: the unreadable boxes return to the values the dialog holds.
        if (!part) box = Degrees(heldPart, true, false);
        if (!ttl) TxtTtlDeg = Degrees(total_, true, false);
        return {kMsgUnreadable, false};
    }
    if (*part < 0 || *ttl < *part) {
        answer.message = kMsgSplitRange;
        box = Degrees(heldPart, true, false);
        part = ReadNumber(box).value_or(0);
    }
    std::string& other = evaporatorBox ? TxtPipDeg : TxtEvaDeg;
    other = Degrees(*ttl - *part, false, false);
    // Both parts are read back from the boxes, so the percentages follow the rounded degrees on
    // display.
    const float eva = ReadNumber(TxtEvaDeg).value_or(0);
    const float pip = ReadNumber(TxtPipDeg).value_or(0);
    // A total of 0 has no split: all of it counts as pipe superheat.
    TxtEvaPct = Shown(*ttl != 0 ? eva / *ttl * 100.0f : 0.0f, "%");
    TxtPipPct = Shown(*ttl != 0 ? pip / *ttl * 100.0f : 100.0f, "%");
    SetBar(ReadNumber(TxtEvaPct).value_or(0));
    return answer;
}

void SuperheatSplitDialog::ChangeUnit(const std::string& unit) {
    const std::string chosen = Trimmed(unit);
    if (chosen == unit_) return;
    unit_ = chosen;
    // The degree boxes are rebuilt from the held Celsius values, so degrees typed but not yet
    // accepted by Set are replaced. The pressure drop dialog instead converts the typed text.
    TxtTtlDeg = Degrees(total_, true, false);
    TxtEvaDeg = Degrees(evaporator_, true, false);
    TxtPipDeg = Degrees(ReadNumber(TxtTtlDeg).value_or(0) - ReadNumber(TxtEvaDeg).value_or(0), false, false);
}

DialogAnswer SuperheatSplitDialog::Set() {
    const std::optional<float> ttl = ReadNumber(TxtTtlDeg);
    const std::optional<float> eva = ReadNumber(TxtEvaDeg);
    const std::optional<float> pip = ReadNumber(TxtPipDeg);
    if (!ttl || !eva || !pip) {
        if (!ttl) TxtTtlDeg = Degrees(total_, true, false);
        if (!eva) TxtEvaDeg = Degrees(evaporator_, true, false);
        if (!pip) TxtPipDeg = Degrees(total_ - evaporator_, true, false);
        return {kMsgUnreadable, false};
    }
    // Each check returns before anything is stored, so a refused Set leaves both held values as
    // they were. The limits are inclusive: a part may be 0 or equal to the total.
    if (*ttl < 0) {
        TxtTtlDeg = Degrees(total_, true, false);
        return {kMsgNegativeTotal, false};
    }
    if (*eva < 0 || *ttl < *eva) {
        TxtEvaDeg = Degrees(evaporator_, true, false);
        return {kMsgSplitRange, false};
    }
    if (*pip < 0 || *ttl < *pip) {
        TxtPipDeg = Degrees(total_ - evaporator_, true, false);
        return {kMsgSplitRange, false};
    }
    // Only the total and the evaporator part are kept, in Celsius; the pipe part is total_ -
    // evaporator_ wherever it is needed.
    total_ = appdata::DeltaTempToCelsius(unit_, *ttl).value_or(0.0f);
    evaporator_ = appdata::DeltaTempToCelsius(unit_, *eva).value_or(0.0f);
    return {std::nullopt, true};
}

// ---- Pressure drops ---------------------------------------------------------------------

namespace {

std::string DropText(float kgfcm2, std::string_view unit) {
    return Shown(appdata::PressureFromKgfcm2(unit, kgfcm2).value_or(0.0), unit);
}

// A drop box read in one unit and shown in another.
std::string DropInUnit(const std::string& text, std::string_view from, std::string_view to) {
    // The value passes through kgf/cm2, the unit the drops are held in. Text without a usable
    // number is returned unchanged, so a later Set judges it.
    const std::optional<float> typed = ReadLeading(text);
    if (!typed) return text;
    const std::optional<float> kgf = rt::CSng(appdata::PressureToKgfcm2(from, *typed).value_or(0.0));
    return DropText(kgf.value_or(0.0f), to);
}

}  // namespace

PressureDropDialog::PressureDropDialog(float dischargeDrop, float suctionDrop, std::string pdUnit,
                                       std::string psUnit)
    : discharge_(dischargeDrop),
      suction_(suctionDrop),
      pdUnit_(std::move(pdUnit)),
      psUnit_(std::move(psUnit)) {
    txtDrPd = DropText(discharge_, pdUnit_);
    txtDrPs = DropText(suction_, psUnit_);
}

void PressureDropDialog::ChangePdUnit(const std::string& unit) {
    const std::string chosen = Trimmed(unit);
    if (chosen == pdUnit_) return;
    // The text must be converted before pdUnit_ is replaced, because the old unit is needed to
    // read it. The held drop is not touched; the suction side works in the same way with its own
    // unit.
    txtDrPd = DropInUnit(txtDrPd, pdUnit_, chosen);
    pdUnit_ = chosen;
}

void PressureDropDialog::ChangePsUnit(const std::string& unit) {
    const std::string chosen = Trimmed(unit);
    if (chosen == psUnit_) return;
    txtDrPs = DropInUnit(txtDrPs, psUnit_, chosen);
    psUnit_ = chosen;
}

DialogAnswer PressureDropDialog::Set() {
    // An empty box counts as no drop. On a refusal only the offending box is reset to 0, and the
    // other keeps what was typed.
    if (txtDrPd.empty()) txtDrPd = "0";
    if (txtDrPs.empty()) txtDrPs = "0";
    // A value too large for the drop is refused like a negative one.
    const std::optional<float> pd = ReadLeading(txtDrPd);
    if (!pd || *pd < 0) {
        txtDrPd = "0";
        return {kMsgNegativeDrop, false};
    }
    const std::optional<float> ps = ReadLeading(txtDrPs);
    if (!ps || *ps < 0) {
        txtDrPs = "0";
        return {kMsgNegativeDrop, false};
    }
    const std::optional<float> dd = rt::CSng(appdata::PressureToKgfcm2(pdUnit_, *pd).value_or(0.0));
    const std::optional<float> sd = rt::CSng(appdata::PressureToKgfcm2(psUnit_, *ps).value_or(0.0));
    if (!dd) {
        txtDrPd = "0";
        return {kMsgNegativeDrop, false};
    }
    if (!sd) {
        txtDrPs = "0";
        return {kMsgNegativeDrop, false};
    }
    // Both drops are converted and checked before the first is stored, so a failure cannot leave
    // one new and one old value.
    discharge_ = *dd;
    suction_ = *sd;
    return {std::nullopt, true};
}

// ---- Correction factors -----------------------------------------------------------------

CorrectionFactorDialog::CorrectionFactorDialog(float volEffFactor, float powerFactor)
    : volEff_(volEffFactor), power_(powerFactor) {
    ShowOpeningValues();
}

void CorrectionFactorDialog::ShowOpeningValues() {
    // The factors are held as fractions and shown as percentages: 0.95 appears as 95. These are
    // the values last accepted, so after a successful Set this shows the new ones.
    txtEvF = Shown(static_cast<double>(volEff_) * 100.0, "%");
    txtBKWF = Shown(static_cast<double>(power_) * 100.0, "%");
}

DialogAnswer CorrectionFactorDialog::Set() {
    const double ev = ReadLeadingNumber(txtEvF);
    const double bkw = ReadLeadingNumber(txtBKWF);
    // One negative entry resets both boxes, unlike the pressure drops. Zero is accepted as a
    // factor.
    if (ev < 0 || bkw < 0) {
        ShowOpeningValues();
        return {kMsgNegativeFactor, false};
    }
    // The range is tested after the division, on the fraction that will be stored: 105 becomes
    // 1.05.
    const std::optional<float> evF = rt::CSng(ev / 100.0);
    const std::optional<float> bkwF = rt::CSng(bkw / 100.0);
    if (!evF || !bkwF || !std::isfinite(*evF) || !std::isfinite(*bkwF)) {
        // Shown once; trying the same text again could only fail again.
        ShowOpeningValues();
        return {kMsgFactorFailure, false};
    }
    volEff_ = *evF;
    power_ = *bkwF;
    return {std::nullopt, true};
}

// ---- Side load --------------------------------------------------------------------------

SideLoadDialog::SideLoadDialog(float sideLoad, std::string capacityUnit)
    : sideLoad_(sideLoad), unit_(std::move(capacityUnit)) {
    ShowHeld();
}

void SideLoadDialog::ShowHeld() {
    txtSideLoad = Shown(appdata::CapacityFromKcalh(unit_, sideLoad_), unit_);
}

DialogAnswer SideLoadDialog::ChangeUnit(const std::string& unit) {
    const std::string chosen = Trimmed(unit);
    // The typed value belongs to the old unit, so unit_ is replaced only after it has been
    // converted to kcal/h. If the text is unreadable, the held load is shown in the new unit
    // instead. sideLoad_ does not change here, and a negative value is left for Set to refuse.
    const std::optional<float> typed =
        txtSideLoad.empty() ? std::optional<float>(0.0f) : ReadNumber(txtSideLoad);
    if (!typed) {
        unit_ = chosen;
        ShowHeld();
        return {kMsgSideLoadFailure, false};
    }
    const std::optional<float> kcalh = rt::CSng(appdata::CapacityToKcalh(unit_, *typed));
    unit_ = chosen;
    txtSideLoad = Shown(appdata::CapacityFromKcalh(unit_, kcalh.value_or(0.0f)), unit_);
    return {};
}

DialogAnswer SideLoadDialog::Set() {
    if (txtSideLoad.empty()) txtSideLoad = "0";
    const std::optional<float> typed = ReadNumber(txtSideLoad);
    if (!typed) {
        ShowHeld();
        return {kMsgSideLoadFailure, false};
    }
    if (*typed < 0) {
        ShowHeld();
        return {kMsgNegativeSideLoad, false};
    }
    const std::optional<float> kcalh = rt::CSng(appdata::CapacityToKcalh(unit_, *typed));
    // The converted value is checked as well, since a number that fits in the chosen unit can
    // exceed single precision in kcal/h.
    if (!kcalh || !std::isfinite(*kcalh)) {
        ShowHeld();
        return {kMsgSideLoadFailure, false};
    }
    sideLoad_ = *kcalh;
    return {std::nullopt, true};
}

// ---- Screen marks ---------------------------------------------------------------------------

SuperheatMarks SuperheatSplitMarks(float total, float evaporatorPart) {
    SuperheatMarks marks;
    // A nonzero evaporator part decides first, whatever the total is. Only when both are 0 is the
    // item disabled and green; a total without an evaporator part keeps the default marks.
    if (evaporatorPart != 0) {
        marks.checked = true;
        marks.colour = BoxColour::kBlue;
    } else if (total == 0) {
        marks.disable = true;
        marks.colour = BoxColour::kGreen;
    }
    return marks;
}

bool PressureDropChecked(float dischargeDrop, float suctionDrop) {
    return dischargeDrop != 0 || suctionDrop != 0;
}

bool CorrectionFactorChecked(float volEffFactor, float powerFactor) {
    // The neutral factor is 1, not 0 as for the drops and the side load. The exact comparison
    // works because an entry of 100 is stored as 100 / 100.0, which is exactly 1.
    return volEffFactor != 1 || powerFactor != 1;
}

bool SideLoadChecked(float sideLoad) {
    return sideLoad != 0;
}

}  // namespace verko::recip
