#pragma once
// Hand-offs from the calculation screens to other windows and programs.

namespace verko::recip {

// Starts the screw program of the program folder and ends this program. Hourglass while
// it starts; when the start fails (the start service has told the user why) the pointer
// returns to normal and the program stays open.
void RunScrewProgram();

// Opens one more detail result window on the report file, modeless; every call opens a new
// window. A report file the window cannot read gives a message and no window.
void ShowResultsWindow();

}  // namespace verko::recip
