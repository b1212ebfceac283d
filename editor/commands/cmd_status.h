// The status-operation command (kind 22): its parameters, the values of a new one, which
// status table an item indexes and the enable rules of its dialog.
#pragma once
#include "data/command.h"
#include "data/flow_tables.h"
#include "editor/commands/cmd_rules.h"

enum : uint16_t {
    IDC_SO_LEFT_KIND = 11175,
    IDC_SO_LEFT_VAR_KIND = 11176,
    IDC_SO_LEFT_VAR = 1402,
    IDC_SO_LEFT_SUBJECT = 1400,
    IDC_SO_LEFT_ITEM = 1401,
    IDC_SO_OP = 1174,
    IDC_SO_RIGHT_KIND = 11177,
    IDC_SO_CONST = 1403,
    IDC_SO_CONST_SPIN = 1404,
    IDC_SO_RAND_MIN = 1048,
    IDC_SO_RAND_MIN_SPIN = 1053,
    IDC_SO_RAND_MAX = 1054,
    IDC_SO_RAND_MAX_SPIN = 1055,
    IDC_SO_RIGHT_VAR_KIND = 11179,
    IDC_SO_RIGHT_VAR = 1051,
    IDC_SO_RIGHT_SUBJECT = 11178,
    IDC_SO_RIGHT_ITEM = 1176,
    IDC_SO_PERCENT = 1175,
    IDC_SO_CALC = 11180,
    IDC_SO_BAR = 1398,
    IDC_SO_INVINCIBLE = 1399,
    IDC_SO_LEFT_RENAME = 1405,
    IDC_SO_RIGHT_RENAME = 1052,
};

enum {
    kSoLeftKind, kSoLeftVarKind, kSoLeftVar, kSoLeftSubject, kSoLeftItem, kSoOp, kSoRightKind, kSoConst, kSoRandMin,
    kSoRandMax, kSoRightVarKind, kSoRightVar, kSoRightSubject, kSoRightItem, kSoPercent, kSoCalc, kSoBar,
    kSoInvincible, kSoParams
};

constexpr int32_t kSoOperandMin = -999999, kSoOperandMax = 999999;

// キャラ変数 of 自分 with character variable 1 ＝ the constant 0, with the bar shown.
void StatusOpNewDefaults(cEdCommand& cmd);

// The table a subject's items index (システム: the system values) and its length.
const STATUS_DEF* StatusTableOf(int32_t subject, int* count);
// The entry, or null for an item outside the subject's table.
const STATUS_DEF* StatusEntryOf(int32_t subject, int32_t item);

// What a variable list shows.
enum { kVarListKeep = -1, kVarListChara, kVarListCommon, kVarListStage };
struct VAR_RULE {
    bool bList, bRename;
    int nList;
};
// side: true for the left (kind 0 ステータス, 1 変数), false for the right (2 ステータス, 3 変数).
VAR_RULE StatusVarRule(bool left, int32_t kind, int32_t subject, int32_t item, int32_t varKind);

// What the controls show now.
struct STATUS_FORM {
    int32_t nLeftKind, nLeftVarKind, nLeftSubject, nLeftItem;
    int32_t nRightKind, nRightVarKind, nRightSubject, nRightItem;
};

// The left item's change: enables, and the operand range the constant (bConst) or the random
// bounds (bRandom) take.
struct LEFT_ITEM_CHANGE {
    CTRL_RULES rules;
    bool bConst = false, bRandom = false;
    int32_t nMin = 0, nMax = 0;
};
LEFT_ITEM_CHANGE StatusLeftItemChange(const STATUS_FORM& f);
CTRL_RULES StatusRules(const STATUS_FORM& f);
