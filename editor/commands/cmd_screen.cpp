/*
 * Sets the starting timing of screen commands and derives the colour dialog's enable rules from
 * its restore and flash choices.
 */
#include "editor/commands/cmd_screen.h"

void ScreenNewDefaults(cEdCommand& cmd, int flowKind) {
    cmd.m_nTime = 0;
    cmd.m_bParallel = 1;
    if (flowKind == 33 && !cmd.m_Params.empty()) cmd.m_Params[0] = 1;
}

CTRL_RULES ScreenColorRules(bool restore, bool flash) {
    CTRL_RULES r;
    if (restore) {
        r.Enable({IDC_SC_R, IDC_SC_G, IDC_SC_B, IDC_SC_STRENGTH, IDC_SC_FLASH}, false);
        r.Check(IDC_SC_FLASH, false);
        r.Enable({IDC_SC_FLASHES}, false);
        flash = false;
    } else {
        r.Enable({IDC_SC_R, IDC_SC_G, IDC_SC_B, IDC_SC_STRENGTH, IDC_SC_FLASH, IDC_SC_FLASHES}, true);
    }
    // After a restore, flash is already false, so this repeats the disable; otherwise flash
    // decides the flash-count edit.
    r.Enable({IDC_SC_FLASHES}, flash);
    return r;
}
