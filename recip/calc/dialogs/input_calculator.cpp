/*
 * Works a button calculator on a display text, one held operand and one pending operator. An
 * operator button moves the display into the accumulator and empties it for the second operand;
 * Enter combines the two and writes the result back as text through ShowResult. Later steps read
 * that text again, so they go on from the rounded value shown and not from the full result.
 */
#include "recip/calc/dialogs/input_calculator.h"

#include <cmath>

#include "platform/appdata/formatting.h"
#include "platform/runtime/number_semantics.h"

namespace verko::recip {

namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

}  // namespace

double InputCalculator::ValueOf(const std::string& text) {
    return rt::Val(text);
}

void InputCalculator::Digit(int n) {
    display_ = Trimmed(display_) + static_cast<char>('0' + n);
}

void InputCalculator::Separator(int index) {
    display_ = Trimmed(display_) + (index == 0 ? "," : ".");
}

void InputCalculator::Function(int index) {
    // Operations run strictly in the order typed: 2 + 3 x 4 shows 5 at the "x" and ends as 20.
    // Change sign also comes after this step, so 5 - 3 followed by it gives -2.
    if (!pending_.empty()) Enter();
    switch (index) {
        case 1:
        case 2:
        case 3:
        case 4: {
            const auto value = rt::CSng(ValueOf(display_));
            accumulator_ = value.value_or(0.0f);
            static constexpr const char* kSigns[] = {"", "+", "-", "x", "/"};
            pending_ = kSigns[index];
            display_.clear();
            break;
        }
        case 5: {
            const auto value = rt::CSng(-ValueOf(display_));
            display_ = value ? rt::StrSingle(*value) : std::string();
            break;
        }
        case 6:
            display_.clear();
            break;
        default:
            break;
    }
}

void InputCalculator::ShowResult(double r) {
    const auto single = rt::CSng(r);
    if (!single || !std::isfinite(*single)) {
        display_.clear();
        return;
    }
    double shown = *single;
    switch (roundType_) {
        case RoundType::kCut:
            shown = appdata::RoundByMode(decimals_, shown, "Down");
            break;
        case RoundType::kUp:
            shown = appdata::RoundByMode(decimals_, shown, "Up");
            break;
        case RoundType::kFiveFour:
            shown = appdata::RoundByMode(decimals_, shown, "Off");
            break;
        case RoundType::kFull:
            break;
    }
    const auto rounded = rt::CSng(shown);
    display_ = rounded ? rt::StrSingle(*rounded) : std::string();
}

bool InputCalculator::Enter() {
    if (pending_.empty()) {
        if (display_.empty()) display_ = "0";
        return true;
    }
    const double a = accumulator_;
    const double b = static_cast<float>(ValueOf(display_));
    double r = 0;
    if (pending_ == "+")
        r = a + b;
    else if (pending_ == "-")
        r = a - b;
    else if (pending_ == "x")
        r = a * b;
    else
        r = b == 0 ? NAN : a / b;
    ShowResult(r);
    accumulator_ = 0;
    // With the operator cleared, a second Enter takes the branch above and returns true, which
    // hands the shown result back.
    pending_.clear();
    return false;
}

void InputCalculator::UnaryFunction(int index) {
    const double v = static_cast<float>(ValueOf(display_));
    double r = NAN;
    if (index == 0)
        r = v == 0 ? NAN : 1.0 / v;
    else
        r = v < 0 ? NAN : std::sqrt(v);
    ShowResult(r);
    // The accumulator may keep its old value, since Enter reads it only while an operator is
    // pending.
    pending_.clear();
}

}  // namespace verko::recip
