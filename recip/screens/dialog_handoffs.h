#pragma once
// Hand-offs from the calculation screens to other windows and programs.

namespace verko::recip {

// Starts the screw program of the program folder and ends this program. Hourglass while
// it starts; when the start fails (the start service has told the user why) the pointer
// returns to normal and the program stays open.
void RunScrewProgram();

}  // namespace verko::recip
