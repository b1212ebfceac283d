// The graphic (kind 25), animation-set (kind 26) and animation (kind 27) commands: the values of
// a new one and the ranges the graphic dialog gives by sheet kind.
#pragma once
#include "data/command.h"

enum : uint16_t {
    IDC_GR_KIND = 1254,
    IDC_GR_NO = 1036,
    IDC_GR_NO_SPIN = 1037,
    IDC_GR_SHIFT = 1038,
    IDC_GR_SHIFT_SPIN = 1039,
    IDC_GR_LIST = 1446,
    IDC_GR_PREVIEW = 1070,
    IDC_AS_SET = 1223,
    IDC_PA_ANIME = 1263,
};

enum { kGraphicSheetChara = 1, kGraphicSheetExc = 4 };

// The flow kind of a command of either set (item kind k from 2 on is flow kind k + 15).
int FlowKindOf(const cEdCommand& cmd);

// キャラ graphic 1 without shift; animation set 0; animation 1. Each runs in parallel.
void GraphicNewDefaults(cEdCommand& cmd);

// What the graphic dialog allows for a sheet kind; bmpExcCount: the Bmp_CharaExc records.
struct GRAPHIC_RULE {
    bool bShift;             // the shift edit is enabled
    bool bShiftRange;        // and takes the range below
    int32_t nShiftMin, nShiftMax;
    int32_t nNoMin, nNoMax;  // the graphic number
    bool bList;              // 一覧 is enabled
};
GRAPHIC_RULE GraphicRule(int32_t sheetKind, int bmpExcCount);
