#pragma once
// The input calculator without its window: a four-function calculator worked by buttons,
// whose display text is handed back to the box it was opened on.

#include <cstdint>
#include <string>

namespace verko::recip {

class InputCalculator {
  public:
    enum class RoundType : std::int16_t { kFull = 0, kCut = 1, kUp = 2, kFiveFour = 3 };

    const std::string& Display() const { return display_; }
    float Accumulator() const { return accumulator_; }
    const std::string& PendingOperator() const { return pending_; }
    RoundType Rounding() const { return roundType_; }
    std::int16_t Decimals() const { return decimals_; }

    // Digit 0-9: appended to the display without its surrounding blanks.
    void Digit(int n);
    // Separator 0 "," or 1 ".".
    void Separator(int index);
    // Operator buttons: 1 "+", 2 "-", 3 "x", 4 "/", 5 change sign, 6 clear. A pending
    // operation runs first.
    void Function(int index);
    // Runs the pending operation and shows its result; with nothing pending the display
    // (an empty one as "0") is the result and true is returned: the window hands it back.
    bool Enter();
    // 0 "1/x", 1 square root of the display; the pending operator is dropped.
    void UnaryFunction(int index);
    void SetRoundType(RoundType type) { roundType_ = type; }
    // 0 to 3 decimals.
    void SetDecimals(std::int16_t decimals) { decimals_ = decimals; }

    // The value of a display text: its leading number, a point as separator, empty 0.
    static double ValueOf(const std::string& text);

  private:
    // A result by the round type, as the display shows it. A result that is not a finite
    // single-precision number (a division by zero, the root of a negative number) leaves the
    // display empty, which reads as 0.
    void ShowResult(double r);

    float accumulator_ = 0;
    std::string pending_;
    RoundType roundType_ = RoundType::kFiveFour;
    std::int16_t decimals_ = 1;
    std::string display_;
};

}  // namespace verko::recip
