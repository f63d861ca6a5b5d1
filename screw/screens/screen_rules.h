#pragma once
// Rules of the screw screens that need no window: which lines of the cycle diagrams are
// drawn for the options, the warning shown for a failed calculation, the twips
// arithmetic of placement, the colour of a value at its default, the numbering of the
// result windows and the steps of the start-up progress window.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "screw/calc/program_state.h"

namespace verko::screw {

// ---- Cycle diagrams ----------------------------------------------------------------------

// The switched lines of the single-stage diagram, in this order.
inline constexpr std::array<const char*, 8> kSingleDiagramLines = {
    "linConB", "linExpB", "linEvaB", "linExpC", "linExpD", "linInt", "linPm", "linAqaA"};
// The switched lines of the two-stage diagram, in this order.
inline constexpr std::array<const char*, 8> kCompoundDiagramLines = {
    "linPrs", "linPrsH", "linPrsL", "linConB", "linExpB", "linExpC", "linEvaB", "linInt"};

// "Dxoc", "Aqu" or "Water", with "WithSL" appended for a side load without economizer.
std::string SingleDiagramKind(const ScrewState& s);
std::string CompoundDiagramKind(const ScrewState& s);
// Visibility of the lines above; nothing when the options leave the diagram as it is.
std::optional<std::array<bool, 8>> SingleDiagramLines(const ScrewState& s);
std::array<bool, 8> CompoundDiagramLines(const ScrewState& s);

// ---- Failed calculations -----------------------------------------------------------------

// The warning for the error code of a failed calculation on the single-stage screen
// (`compound` false) or the two-stage screen; 64 for every code the screen does not know.
std::int16_t WarningForErrorCode(bool compound, std::int16_t code);

// ---- Placement ---------------------------------------------------------------------------

// round(value) \ divisor in whole twips: rounded half to even, then divided with the
// quotient truncated toward zero.
long WholeTwipsDiv(double value, long divisor);
// Left and top of a form centred on the screen (CenterForm).
struct TwipsCorner {
    double left = 0;
    double top = 0;
};
TwipsCorner CenterFormCorner(double screenWidth, double screenHeight, double formWidth, double formHeight);
// Horizontally centred, 2/5 of the free height from the top (PlaceFormUpper).
TwipsCorner UpperFormCorner(double screenWidth, double screenHeight, double formWidth, double formHeight);
// The corner of result window n beside its screen.
TwipsCorner ResultWindowCorner(double screenLeft, double screenTop, double screenWidth, double screenHeight,
                               int n);

// ---- Colours and texts -------------------------------------------------------------------

inline constexpr std::uint32_t kGreen = 0xFF00;
inline constexpr std::uint32_t kBlack = 0x0;
inline constexpr std::uint32_t kRed = 0xFF;  // 0x00BBGGRR
inline constexpr std::uint32_t kWhite = 0xFFFFFF;

// Green when the two values are exactly equal, else black.
std::uint32_t EqualityColor(double a, double b);

// "   # n", the number of a result window.
std::string WindowNumberText(int n);
// The 10 characters that follow the first "#" of a caption (from the start when there is
// none); result windows are found by them.
std::string TextAfterHash(std::string_view caption);

// The edition label: caption 48 for "Pjpn", 49 for "Pena", empty otherwise, with "*"
// appended while the correction factors are not indicated.
std::string EditionLabelText(const ScrewState& s);

// The value the progress bar shows after `percent` has been reached.
int ProgressBarValue(int percent);

// The text of a speed or load box read as a number: plain decimal with an optional sign
// and exponent, blanks around allowed; nothing for anything else (an empty text and a
// lone "-" included).
std::optional<double> ReadNumber(std::string_view text);

}  // namespace verko::screw
