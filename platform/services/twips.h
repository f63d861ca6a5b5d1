#pragma once
// Lengths on windows and on paper are given in twips (1/1440 inch). On the screen a
// pixel is 15 twips (96 dpi); on a printer the device resolution decides.

#include <algorithm>
#include <cmath>

namespace verko::services {

inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kTwipsPerPixel = 15.0;

// Lengths on a screen stay well inside this many pixels.
inline constexpr double kMostPixels = 1.0e6;

// Screen pixels of a length in twips, to the nearest pixel (half away from zero). A length
// that is no number gives 0; a huge one stops at kMostPixels.
inline int TwipsToPixels(double twips) {
    const double pixels = twips / kTwipsPerPixel;
    if (!std::isfinite(pixels))
        return pixels > 0 ? static_cast<int>(kMostPixels) : pixels < 0 ? -static_cast<int>(kMostPixels) : 0;
    return static_cast<int>(std::lround(std::clamp(pixels, -kMostPixels, kMostPixels)));
}
inline double PixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

// Device dots of a length in twips at `dotsPerInch`, and back (no rounding).
inline double TwipsToDots(double twips, double dotsPerInch) {
    return twips * dotsPerInch / kTwipsPerInch;
}
inline double DotsToTwips(double dots, double dotsPerInch) {
    return dots * kTwipsPerInch / dotsPerInch;
}

}  // namespace verko::services
