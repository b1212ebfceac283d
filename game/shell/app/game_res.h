// The dialog templates that the game's code opens, by id. game.rc carries each one, which a test
// checks on game.exe itself: a dialog the code opens belongs in kGameDialogs.
#pragma once

constexpr int IDD_NAME = 102;  // ranking name entry (name_dialog.rc)
constexpr int IDD_BOOT = 103;  // drawing back end at start-up (game_dialogs.rc)

constexpr int kGameDialogs[] = {IDD_NAME, IDD_BOOT};
