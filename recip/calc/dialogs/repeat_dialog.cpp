#include "recip/calc/dialogs/repeat_dialog.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/appdata/formatting.h"
#include "platform/appdata/units.h"
#include "platform/appdata/words.h"
#include "platform/runtime/checked_math.h"
#include "platform/runtime/number_semantics.h"
#include "recip/calc/points/apply_inputs.h"
#include "recip/shared_layers.h"

namespace verko::recip {

namespace {

// A value as the boxes show it: rounding "Off", digits by the unit name.
std::string Shown(double value, std::string_view unit) {
    try {
        return appdata::FormatValueForUnit(value, "Off", unit);
    } catch (const rt::ArithmeticFault&) {
        return {};
    }
}

// A box's value: its leading number, 0 when there is none or it does not fit a single.
float ValueOf(const std::string& text) {
    const std::optional<float> single = rt::CSng(ReadLeadingNumber(text));
    return single && std::isfinite(*single) ? *single : 0.0f;
}

// The number of intervals in a span. Values converted from F, or intervals such as 0.1
// that single precision cannot hold exactly, miss a whole number by a few units in the last
// place; such a quotient counts as that whole number, so that no point lands beyond an end
// that the intervals meet exactly.
double WholeIfNearly(double q) {
    const double nearest = std::round(q);
    return std::fabs(q - nearest) <= 1e-5 * std::max(1.0, std::fabs(q)) ? nearest : q;
}

// A temperature held in degC as the row's boxes show it in `unit`.
std::string TemperatureText(float celsius, std::string_view unit) {
    return Shown(TempFromCelsius(unit, celsius).value_or(0.0f), unit);
}

float ToCelsius(const std::string* unit, float x) {
    return unit ? TempToCelsius(*unit, x).value_or(0.0f) : x;
}
float DeltaToCelsius(const std::string* unit, float x) {
    return unit ? DeltaTempToCelsius(*unit, x).value_or(0.0f) : x;
}

}  // namespace

RepeatDialog::RepeatDialog(float tcStart, float teStart, float rpmStart, std::string tcUnit,
                           std::string teUnit, std::int16_t stage, std::function<bool(float)> workable)
    : tcUnit_(std::move(tcUnit)),
      teUnit_(std::move(teUnit)),
      tcOpened_(tcStart),
      teOpened_(teStart),
      stageFrameShown_(stage != 0),
      workable_(std::move(workable)) {
    txtTcS = TemperatureText(tcStart, tcUnit_);
    txtTeS = TemperatureText(teStart, teUnit_);
    txtRpmS = SpeedText(rpmStart);
}

void RepeatDialog::ChangeUnit(std::string& unit, const std::string& to, std::string& start, std::string& end,
                              std::string& interval) {
    if (to == unit) return;
    const auto convert = [&](const std::string& text) {
        const float celsius = TempToCelsius(unit, ValueOf(text)).value_or(0.0f);
        return Shown(TempFromCelsius(to, celsius).value_or(0.0f), to);
    };
    start = convert(start);
    if (!end.empty()) end = convert(end);
    if (!interval.empty()) {
        const float kelvin = DeltaTempToCelsius(unit, ValueOf(interval)).value_or(0.0f);
        interval = Shown(DeltaTempFromCelsius(to, kelvin).value_or(0.0f), to);
    }
    unit = to;
}

void RepeatDialog::ChangeTcUnit(const std::string& unit) {
    ChangeUnit(tcUnit_, unit, txtTcS, txtTcE, txtTcD);
}

void RepeatDialog::ChangeTeUnit(const std::string& unit) {
    ChangeUnit(teUnit_, unit, txtTeS, txtTeE, txtTeD);
}

bool RepeatDialog::TakesTemperature(const std::string& unit, float shown) const {
    const std::optional<float> celsius = TypedTemperature(unit, shown);
    return celsius && (!workable_ || workable_(*celsius));
}

std::optional<RepeatAnswer> RepeatDialog::TakeRow(const Row& row, Range& range) const {
    if (row.start.empty()) return RepeatAnswer{SubText(row.startMessage), row.startBox, false};
    const float d = ValueOf(row.interval);
    if (d != 0 && row.end.empty()) return RepeatAnswer{SubText(row.endMessage), row.endBox, false};
    if (row.unit) {
        // A refused box shows again what it opened with: the screen's temperature, or nothing.
        if (!TakesTemperature(*row.unit, ValueOf(row.start))) {
            row.start = TemperatureText(row.openedStart, *row.unit);
            return RepeatAnswer{InputMessageText(kMsgEntryError), row.startBox, false};
        }
        if (!row.end.empty() && !TakesTemperature(*row.unit, ValueOf(row.end))) {
            row.end.clear();
            return RepeatAnswer{InputMessageText(kMsgEntryError), row.endBox, false};
        }
    }

    if (!row.end.empty()) {
        // The larger end first: every range runs from it.
        if (ValueOf(row.end) > ValueOf(row.start)) std::swap(row.start, row.end);
        const float start = ToCelsius(row.unit, ValueOf(row.start));
        const float end = ToCelsius(row.unit, ValueOf(row.end));
        if (d != 0) {
            const float step = -DeltaToCelsius(row.unit, d);
            // A span that is not a whole number of intervals gets one value beyond the end.
            const double whole = std::floor(WholeIfNearly(static_cast<double>(start - end) / step));
            // A row longer than a whole run may be is refused here, before its count can
            // overflow.
            if (!std::isfinite(whole) || std::fabs(whole) + 1 > static_cast<double>(kMaxRepeatPoints))
                return RepeatAnswer{RepeatRowTooLongText(), row.intervalBox, false};
            range = {start, step, static_cast<std::int16_t>(std::fabs(whole) + 1)};
        } else {
            range = {start, end - start, 2};
        }
    } else {
        range = {ToCelsius(row.unit, ValueOf(row.start)), 0, 1};
    }
    return std::nullopt;
}

RepeatAnswer RepeatDialog::Calculate() {
    const Row rows[] = {
        {txtTcS, txtTcE, txtTcD, &tcUnit_, tcOpened_, RepeatBox::txtTcS, RepeatBox::txtTcE, RepeatBox::txtTcD,
         617, 614},
        {txtTeS, txtTeE, txtTeD, &teUnit_, teOpened_, RepeatBox::txtTeS, RepeatBox::txtTeE, RepeatBox::txtTeD,
         618, 615},
        {txtRpmS, txtRpmE, txtRpmD, nullptr, 0, RepeatBox::txtRpmS, RepeatBox::txtRpmE, RepeatBox::txtRpmD,
         619, 616},
    };
    Range tc, te, rpm;
    Range* ranges[] = {&tc, &te, &rpm};
    for (int i = 0; i < 3; ++i)
        if (std::optional<RepeatAnswer> refused = TakeRow(rows[i], *ranges[i])) return *refused;

    ranges_.tcStart = tc.start;
    ranges_.tcStep = tc.step;
    ranges_.tcCount = tc.count;
    ranges_.teStart = te.start;
    ranges_.teStep = te.step;
    ranges_.teCount = te.count;
    ranges_.rpmStart = rpm.start;
    ranges_.rpmStep = rpm.step;
    ranges_.rpmCount = rpm.count;
    ranges_.unload = chkUnload ? -1 : 0;
    ranges_.stage = optHorL == 1 ? -1 : 1;
    return {{}, std::nullopt, true};
}

}  // namespace verko::recip
