// The effect (kind 28), character-effect (29), screen-effect (30) and picture (31) commands:
// their parameters, the values of a new one and the enable rules of their dialogs.
#pragma once
#include "data/command.h"
#include "editor/commands/cmd_rules.h"

enum : uint16_t {
    IDC_EF_EFFECT = 1230,
    IDC_EF_POS = 1232,
    IDC_EF_X = 1206,
    IDC_EF_X_SPIN = 1207,
    IDC_EF_Y = 1210,
    IDC_EF_Y_SPIN = 1211,
    IDC_EF_OFS_X = 1040,
    IDC_EF_OFS_X_SPIN = 1045,
    IDC_EF_OFS_Y = 1048,
    IDC_EF_OFS_Y_SPIN = 1049,
    IDC_EF_SCALE = 1208,
    IDC_EF_SCALE_SPIN = 1209,
    IDC_EF_PAUSE = 1231,
    IDC_KE_EFFECT = 1264,  // キャラエフェクト
    IDC_SE_EFFECT = 1235,  // 画面エフェクト
    IDC_KE_MODE = 1178,
    IDC_KE_LOOP = 1168,
    IDC_PI_PICTURE = 1234,
    IDC_PI_USE_ID = 1460,
    IDC_PI_ID = 1461,
    IDC_PI_ID_SPIN = 1462,
    IDC_PI_FOLLOW = 1456,
    IDC_PI_FRONT = 1181,
    IDC_PI_TIME_MODE = 1233,
    IDC_PI_TIME = 1113,
    IDC_PI_TIME_SPIN = 1114,
};

// Parameters of kind 28 after p0 to p5 (effect, position, X, Y, offset X, offset Y).
enum { kEfScale = 6, kEfPause = 7 };
// Parameters of kind 31 after p0 to p5 (picture, position, X, Y, offset X, offset Y).
enum { kPiFront = 6, kPiScale, kPiTimeMode, kPiTime, kPiPause, kPiFollow, kPiUseId, kPiId };

// The first record, in parallel; an effect at 100 %; a picture at 100 % for 1 s, in front of
// the characters, without an ID.
void EffectNewDefaults(cEdCommand& cmd, int flowKind);

// effect 0 erases the effects shown.
CTRL_RULES EffectRules(int32_t effect, int32_t pos);
// picture 0 erases pictures.
CTRL_RULES PictureRules(int32_t picture, int32_t pos, int32_t timeMode, bool useId);
