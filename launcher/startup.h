#pragma once
// Start of the launcher: the edition, the font settings and the environment file are made
// ready, then the splash window shows for the splash interval and the start menu takes its
// place. Everything is read and written in the program folder of settings.h, so a test
// runs the same start in a temporary folder.

#include <string_view>

namespace verko::launcher {

class frmOpening_2;
class frmStart;

inline constexpr std::string_view kReleaseDate = "2000-12-28";

// How long the splash window shows, in milliseconds (tests and the start-up benchmark
// shorten it).
extern int gSplashIntervalMs;
inline constexpr int kSplashIntervalMs = 1500;

// The program files the picture buttons start, in the program folder.
inline constexpr std::string_view kScrewProgram = "halvik";
inline constexpr std::string_view kReciprocatingProgram = "tarvel";

// The launcher's start: hourglass, edition, font settings, environment file, splash window
// shown. False when the environment file cannot be written: the message has been shown
// and the launcher cannot go on, as the programs it starts would read a wrong edition.
bool Main();

// Shows the start menu (modeless) and unloads the splash window.
void ShowStartMenu();

// The windows open now, or nullptr.
frmOpening_2* SplashWindow();
frmStart* StartMenu();

}  // namespace verko::launcher
