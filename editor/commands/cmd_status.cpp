/*
 * Holds the editing logic of the status-operation command: the values of a new command, the lookup
 * of a subject's item in the character or system status table, and the dialog's enable rules.
 * StatusRules builds the rules for the whole form from a STATUS_FORM snapshot, while
 * StatusLeftItemChange gives only what a new left item changes, plus that item's operand range
 * from its table row. Both use StatusVarRule for the variable-list and rename controls of each
 * side.
 */
#include "editor/commands/cmd_status.h"

#include <iterator>

void StatusOpNewDefaults(cEdCommand& cmd) {
    cmd.m_nTime = 0;
    cmd.m_bParallel = 1;
    // Sizing to kSoParams keeps every kSo index in range; the zeros pick left kind 0, subject 0,
    // item 0, operator 0, right kind 0 and constant 0.
    cmd.m_Params.assign(kSoParams, 0);
    cmd.m_Params[kSoLeftVar] = 1;
    cmd.m_Params[kSoRightVar] = 1;
    cmd.m_Params[kSoBar] = 1;
}

const STATUS_DEF* StatusTableOf(int32_t subject, int* count) {
    // Subject 2 selects the system table; every other value, including out-of-range ones, falls
    // back to the character table.
    if (subject == 2) {
        *count = (int)std::size(g_SystemStatusDef);
        return g_SystemStatusDef;
    }
    *count = (int)std::size(g_CharaStatusDef);
    return g_CharaStatusDef;
}

const STATUS_DEF* StatusEntryOf(int32_t subject, int32_t item) {
    int n = 0;
    const STATUS_DEF* t = StatusTableOf(subject, &n);
    // Negative or too-large items give null, so callers must check before reading the row.
    return item >= 0 && item < n ? &t[item] : nullptr;
}

VAR_RULE StatusVarRule(bool left, int32_t kind, int32_t subject, int32_t item, int32_t varKind) {
    // The left side numbers its kinds 0 and 1, the right side 2 and 3; e.g. right kind 3 with
    // varKind 1 gives {true, true, kVarListStage}.
    const int32_t status = left ? 0 : 2, variable = left ? 1 : 3;
    if (kind == status && subject != 2 && item == 0) return {true, false, kVarListChara};
    if (kind == variable)
        return {true, true, varKind == 0 ? kVarListCommon : varKind == 1 ? kVarListStage : kVarListKeep};
    return {false, false, kVarListKeep};
}

namespace {

void AddVarRule(CTRL_RULES& r, const VAR_RULE& v, uint16_t list, uint16_t rename) {
    r.Enable({list}, v.bList);
    r.Enable({rename}, v.bRename);
}

}  // namespace

LEFT_ITEM_CHANGE StatusLeftItemChange(const STATUS_FORM& f) {
    LEFT_ITEM_CHANGE c;
    // A left variable only disables the bar and calculation controls; the range fields stay 0 and
    // bConst and bRandom stay false.
    if (f.nLeftKind == 1) {
        c.rules.Enable({IDC_SO_BAR, IDC_SO_CALC}, false);
        return c;
    }
    AddVarRule(c.rules, StatusVarRule(true, f.nLeftKind, f.nLeftSubject, f.nLeftItem, f.nLeftVarKind),
               IDC_SO_LEFT_VAR, IDC_SO_LEFT_RENAME);
    const STATUS_DEF* e = StatusEntryOf(f.nLeftSubject, f.nLeftItem);
    if (e) {
        c.nMin = e->nOperandMin;
        c.nMax = e->nOperandMax;
        c.bConst = f.nRightKind == 0;
        c.bRandom = f.nRightKind == 1;
    }
    const bool chara = f.nLeftSubject == 0 || f.nLeftSubject == 1;
    if (chara && (f.nLeftItem == 1 || f.nLeftItem == 2)) {
        // HP and SP take their percentages from the calculation combo instead.
        c.rules.Enable({IDC_SO_PERCENT}, false);
        c.rules.Enable({IDC_SO_CALC, IDC_SO_BAR}, true);
    } else {
        // Other items offer the percent box only when their row exists and has a nonzero nC.
        c.rules.Enable({IDC_SO_PERCENT}, e && e->nC != 0);
        c.rules.Enable({IDC_SO_CALC, IDC_SO_BAR}, false);
    }
    return c;
}

CTRL_RULES StatusRules(const STATUS_FORM& f) {
    CTRL_RULES r;
    // Left kinds other than 0 and 1 leave these three controls unchanged.
    if (f.nLeftKind == 0) {
        r.Enable({IDC_SO_LEFT_SUBJECT, IDC_SO_LEFT_ITEM}, true);
        r.Enable({IDC_SO_LEFT_VAR_KIND}, false);
    } else if (f.nLeftKind == 1) {
        r.Enable({IDC_SO_LEFT_SUBJECT, IDC_SO_LEFT_ITEM}, false);
        r.Enable({IDC_SO_LEFT_VAR_KIND}, true);
    }
    AddVarRule(r, StatusVarRule(true, f.nLeftKind, f.nLeftSubject, f.nLeftItem, f.nLeftVarKind), IDC_SO_LEFT_VAR,
               IDC_SO_LEFT_RENAME);
    // Only a left status of subject 0 or 1 enables the invincible control.
    r.Enable({IDC_SO_INVINCIBLE}, f.nLeftKind == 0 && (f.nLeftSubject == 0 || f.nLeftSubject == 1));
    // Each right kind enables its own inputs and disables the others; an unknown kind leaves them
    // untouched.
    switch (f.nRightKind) {
    case 0:
        r.Enable({IDC_SO_CONST}, true);
        r.Enable({IDC_SO_RAND_MIN, IDC_SO_RAND_MAX, IDC_SO_RIGHT_SUBJECT, IDC_SO_RIGHT_ITEM, IDC_SO_RIGHT_VAR_KIND},
                 false);
        break;
    case 1:
        r.Enable({IDC_SO_RAND_MIN, IDC_SO_RAND_MAX}, true);
        r.Enable({IDC_SO_CONST, IDC_SO_RIGHT_SUBJECT, IDC_SO_RIGHT_ITEM, IDC_SO_RIGHT_VAR_KIND}, false);
        break;
    case 2:
        r.Enable({IDC_SO_RIGHT_SUBJECT, IDC_SO_RIGHT_ITEM}, true);
        r.Enable({IDC_SO_CONST, IDC_SO_RAND_MIN, IDC_SO_RAND_MAX, IDC_SO_RIGHT_VAR_KIND}, false);
        break;
    case 3:
        r.Enable({IDC_SO_RIGHT_VAR_KIND}, true);
        r.Enable({IDC_SO_CONST, IDC_SO_RAND_MIN, IDC_SO_RAND_MAX, IDC_SO_RIGHT_SUBJECT, IDC_SO_RIGHT_ITEM}, false);
        break;
    default: break;
    }
    AddVarRule(r, StatusVarRule(false, f.nRightKind, f.nRightSubject, f.nRightItem, f.nRightVarKind),
               IDC_SO_RIGHT_VAR, IDC_SO_RIGHT_RENAME);
    return r;
}
