// The block page's tables and the entry editors' small rules.
#include "editor/palettes/entry_edit.h"

namespace {

// なし, ジャンプ X=高さ(hbl), ジャンプ禁止, 移動速度変更 X=％, 左移動 X=移動速度, 右移動 X=移動速度.
const BLOCK_ACTION_PARAM kActionParam[] = {
    {0, 0, 0}, {1, 20, 7}, {0, 0, 0}, {0, 500, 200}, {1, 200, 30}, {1, 200, 30},
};
const BLOCK_ACTION_PARAM kNoParam = {0, 0, 0};

}  // namespace

const BLOCK_ACTION_PARAM& BlockActionParam(int action) {
    if (action < 0 || action >= (int)(sizeof kActionParam / sizeof kActionParam[0])) return kNoParam;
    return kActionParam[action];
}

GRAPHIC_RANGES GraphicRangesFor(int sheetKind, int charaExcCount) {
    GRAPHIC_RANGES r = {true, 1, 119, false, 0, 999, true};
    switch (sheetKind) {
    case 1:
        r.bFrameEnabled = true;
        r.nFrameMax = 39;
        break;
    case 4:
        r.bFrameEnabled = true;
        r.nFrameMax = 239;
        r.bListEnabled = false;
        // Only the table's entry 0: no bitmap to choose, so the field is off instead of 1..0.
        r.nGraphicMax = charaExcCount - 1;
        if (r.nGraphicMax < 1) {
            r.bGraphicEnabled = false;
            r.nGraphicMax = 1;
        }
        break;
    default: break;
    }
    return r;
}

bool HasDistanceCondition(const cVector<cEdCondition>& conditions) {
    for (const cEdCondition& c : conditions)
        if (c.m_nKind == (int8_t)eCondKind::Distance) return true;
    return false;
}

int InheritSourceChoices(int from) {
    switch (from) {
    case kEditPlaced: return 3;
    case kEditStagePalette: return 2;
    default: return 1;
    }
}
