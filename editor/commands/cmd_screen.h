// The screen-colour (kind 32) and background (kind 33) commands: their parameters, the values
// of a new one and the enable rules of the colour dialog.
#pragma once
#include "data/command.h"
#include "editor/commands/cmd_rules.h"

enum : uint16_t {
    IDC_SC_R = 1245,
    IDC_SC_G = 1246,
    IDC_SC_B = 1247,
    IDC_SC_STRENGTH = 1251,
    IDC_SC_R_NUM = 1242,
    IDC_SC_G_NUM = 1243,
    IDC_SC_B_NUM = 1244,
    IDC_SC_STRENGTH_NUM = 1250,
    IDC_SC_SAMPLE = 1249,
    IDC_SC_RESTORE = 1241,
    IDC_SC_TIME = 1113,
    IDC_SC_TIME_SPIN = 1114,
    IDC_SC_FLASH = 1248,
    IDC_SC_FLASHES = 1208,
    IDC_SC_FLASHES_SPIN = 1209,
    IDC_BG_NO = 1259,
    IDC_BG_NO_SPIN = 1260,
    IDC_BG_ACTION = 1261,
};

enum { kScRed, kScGreen, kScBlue, kScStrength, kScRestore, kScTime, kScFlash, kScFlashes };

// In parallel; a background command names background 1.
void ScreenNewDefaults(cEdCommand& cmd, int flowKind);

// Returning to the screen's own colours leaves nothing to choose but the time.
CTRL_RULES ScreenColorRules(bool restore, bool flash);
