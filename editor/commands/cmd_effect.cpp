/*
 * Fills new effect and picture commands with their starting values, and builds their dialogs'
 * enable rules from the choices the controls show. EffectNewDefaults writes into the parameter
 * vector only as far as its size allows. EffectRules and PictureRules each return a CTRL_RULES
 * list for the dialog to apply, and both pass the position to PositionRule for the X and Y edits.
 */
#include "editor/commands/cmd_effect.h"

void EffectNewDefaults(cEdCommand& cmd, int flowKind) {
    cmd.m_nTime = 0;
    cmd.m_bParallel = 1;
    cIntVector& p = cmd.m_Params;
    // An empty vector gets only the timing; otherwise p0 becomes 1 for every kind.
    if (p.empty()) return;
    p[0] = 1;
    if (flowKind == 28 && p.size() > kEfScale) p[kEfScale] = 100;
    // The size is checked against kPiId, the highest index written, which guards all six writes at
    // once.
    if (flowKind == 31 && p.size() > kPiId) {
        p[kPiFront] = 1;
        p[kPiScale] = 100;
        p[kPiTime] = 10;
        p[kPiFollow] = 0;
        p[kPiUseId] = 0;
        p[kPiId] = 0;
    }
}

namespace {

// Block coordinates count only for a position given in coordinates.
void PositionRule(CTRL_RULES& r, int32_t pos) {
    // A position outside 0 to 4 adds no rule, so the X and Y edits keep whatever state they had.
    if (pos == 3 || pos == 4) r.Enable({IDC_EF_X, IDC_EF_Y}, true);
    else if (pos >= 0 && pos <= 2) r.Enable({IDC_EF_X, IDC_EF_Y}, false);
}

}  // namespace

CTRL_RULES EffectRules(int32_t effect, int32_t pos) {
    CTRL_RULES r;
    if (effect != 0) {
        r.Enable({IDC_EF_POS, IDC_EF_OFS_X, IDC_EF_OFS_Y, IDC_EF_SCALE, IDC_EF_PAUSE}, true);
        PositionRule(r, pos);
    } else {
        r.Enable({IDC_EF_POS, IDC_EF_X, IDC_EF_Y, IDC_EF_OFS_X, IDC_EF_OFS_Y, IDC_EF_SCALE, IDC_EF_PAUSE}, false);
    }
    return r;
}

CTRL_RULES PictureRules(int32_t picture, int32_t pos, int32_t timeMode, bool useId) {
    CTRL_RULES r;
    if (picture != 0) {
        r.Enable({IDC_EF_POS, IDC_EF_OFS_X, IDC_EF_OFS_Y, IDC_PI_FRONT, IDC_EF_SCALE, IDC_PI_TIME_MODE}, true);
        PositionRule(r, pos);
        switch (timeMode) {
        case 0:
            r.Enable({IDC_PI_FOLLOW, IDC_PI_TIME, IDC_EF_PAUSE}, false);
            r.Check(IDC_EF_PAUSE, true);
            break;
        case 1:
            r.Enable({IDC_PI_FOLLOW}, true);
            r.Enable({IDC_PI_TIME, IDC_EF_PAUSE}, false);
            r.Check(IDC_EF_PAUSE, false);
            break;
        case 2: r.Enable({IDC_PI_FOLLOW, IDC_PI_TIME, IDC_EF_PAUSE}, true); break;
        default: break;
        }
    } else {
        r.Enable({IDC_EF_POS, IDC_EF_X, IDC_EF_Y, IDC_EF_OFS_X, IDC_EF_OFS_Y, IDC_PI_FRONT, IDC_PI_FOLLOW, IDC_EF_SCALE,
                  IDC_PI_TIME_MODE, IDC_PI_TIME, IDC_EF_PAUSE},
                 false);
    }
    r.Enable({IDC_PI_ID}, useId);
    return r;
}
