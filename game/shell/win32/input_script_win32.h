// A script that drives the game program instead of the keyboard and joysticks, for tests that
// play the program through: named by the environment variable B4_INPUT_SCRIPT.
#pragma once

// Installs the script named by B4_INPUT_SCRIPT as the input source; true when there is none or
// it was read, false (logged, shown) when it cannot be read. A scripted game is not paced: its
// frames are counted, not timed.
bool InstallInputScript();
