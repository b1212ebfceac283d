/*
 * Gives a new message command its fixed-length parameter vector and starting values, and turns a
 * MSG_FORM snapshot of the dialog into enable and tick rules. MessageNewDefaults replaces the
 * whole vector, so the vector needs no earlier fitting. MessageRules reads only the form, never
 * the record.
 */
#include "editor/commands/cmd_msg.h"

void MessageNewDefaults(cEdCommand& cmd) {
    cmd.m_nTime = 0;
    cmd.m_bParallel = 0;
    cmd.m_strText.clear();
    // assign resizes the vector to kMsgParams (17) and zeroes every entry, so every index written
    // below is in range.
    cmd.m_Params.assign(kMsgParams, 0);
    cmd.m_Params[kMsgKeepOn] = 1;
    cmd.m_Params[kMsgTime] = 30;
    cmd.m_Params[kMsgPause] = 1;
    cmd.m_Params[kMsgWindow] = 1;
    cmd.m_Params[kMsgInterval] = 1;
}

CTRL_RULES MessageRules(const MSG_FORM& f) {
    CTRL_RULES r;
    if (f.bErase) {
        r.Enable({IDC_MSG_TEXT, IDC_MSG_EXPAND, IDC_MSG_REFRESH, IDC_MSG_WINDOW, IDC_MSG_KEEP_ON, IDC_MSG_FOLLOW,
                  IDC_MSG_PAUSE, IDC_MSG_POS, IDC_MSG_TIME_MODE, IDC_MSG_INTERVAL, IDC_MSG_X, IDC_MSG_Y,
                  IDC_MSG_OFS_X, IDC_MSG_OFS_Y, IDC_MSG_TIME},
                 false);
    } else {
        r.Enable({IDC_MSG_TEXT, IDC_MSG_EXPAND, IDC_MSG_WINDOW, IDC_MSG_POS, IDC_MSG_OFS_X, IDC_MSG_OFS_Y,
                  IDC_MSG_KEEP_ON, IDC_MSG_TIME_MODE},
                 true);
        r.Enable({IDC_MSG_REFRESH}, f.bExpand);
        r.Enable({IDC_MSG_INTERVAL}, f.bExpand && f.bRefresh);
        // Positions 7 and 8 enable X and Y, positions 0 to 6 disable them, and any other value
        // leaves them alone.
        if (f.nPos >= 0 && f.nPos <= 8) r.Enable({IDC_MSG_X, IDC_MSG_Y}, f.nPos == 7 || f.nPos == 8);
        switch (f.nTimeMode) {
        case 0:
            // Until a key is pressed the game always waits.
            r.Enable({IDC_MSG_FOLLOW, IDC_MSG_TIME, IDC_MSG_PAUSE}, false);
            r.Check(IDC_MSG_PAUSE, true);
            break;
        case 1:
            r.Enable({IDC_MSG_FOLLOW}, true);
            r.Enable({IDC_MSG_TIME, IDC_MSG_PAUSE}, false);
            r.Check(IDC_MSG_PAUSE, false);
            break;
        case 2: r.Enable({IDC_MSG_FOLLOW, IDC_MSG_TIME, IDC_MSG_PAUSE}, true); break;
        default: break;
        }
    }
    r.Enable({IDC_MSG_ID}, f.bUseId);
    return r;
}
