// The message command (kind 19): its parameters, the values of a new one and the enable rules
// of its dialog.
#pragma once
#include "data/command.h"
#include "editor/commands/cmd_rules.h"

enum : uint16_t {
    IDC_MSG_TEXT = 1002,
    IDC_MSG_POS = 1232,
    IDC_MSG_X = 1206,
    IDC_MSG_X_SPIN = 1207,
    IDC_MSG_Y = 1210,
    IDC_MSG_Y_SPIN = 1211,
    IDC_MSG_OFS_X = 1040,
    IDC_MSG_OFS_X_SPIN = 1045,
    IDC_MSG_OFS_Y = 1048,
    IDC_MSG_OFS_Y_SPIN = 1049,
    IDC_MSG_KEEP_ON = 1234,
    IDC_MSG_TIME_MODE = 1233,
    IDC_MSG_TIME = 1113,
    IDC_MSG_TIME_SPIN = 1114,
    IDC_MSG_PAUSE = 1231,
    IDC_MSG_EXPAND = 1235,
    IDC_MSG_FOLLOW = 1456,
    IDC_MSG_REFRESH = 1236,
    IDC_MSG_USE_ID = 1457,
    IDC_MSG_ID = 1458,
    IDC_MSG_ID_SPIN = 1459,
    IDC_MSG_WINDOW = 1238,
    IDC_MSG_ERASE = 1237,
    IDC_MSG_INTERVAL = 1115,
    IDC_MSG_INTERVAL_SPIN = 1116,
    IDC_MSG_COMMON_VAR = 1046,
    IDC_MSG_COMMON_RENAME = 1378,
    IDC_MSG_STAGE_VAR = 1050,
    IDC_MSG_STAGE_RENAME = 1051,
};

// Parameter numbers of kind 19.
enum {
    kMsgPos, kMsgX, kMsgY, kMsgOfsX, kMsgOfsY, kMsgKeepOn, kMsgTimeMode, kMsgTime, kMsgPause, kMsgExpand,
    kMsgFollow, kMsgRefresh, kMsgUseId, kMsgId, kMsgWindow, kMsgErase, kMsgInterval, kMsgParams
};

constexpr int kMsgLines = 29;
constexpr int kMsgLineChars = 39;

// A new message: shown at the centre until a key is pressed, pausing, in a window.
void MessageNewDefaults(cEdCommand& cmd);

// What the dialog shows now (the controls' values, not the record).
struct MSG_FORM {
    bool bErase, bExpand, bRefresh, bUseId;
    int32_t nPos, nTimeMode;
};
CTRL_RULES MessageRules(const MSG_FORM& f);
