// The block page's tables and the entry editors' small rules.
#include "editor/palettes/entry_edit.h"

namespace {

// なし, ジャンプ X=高さ(hbl), ジャンプ禁止, 移動速度変更 X=％, 左移動 X=移動速度, 右移動 X=移動速度.
const BLOCK_ACTION_PARAM kActionParam[] = {
    {0, 0, 0}, {1, 20, 7}, {0, 0, 0}, {0, 500, 200}, {1, 200, 30}, {1, 200, 30},
};
// Returned for any action outside the table; since its minimum and maximum are both 0,
// BlockActionHasParam reports no parameter for it.
const BLOCK_ACTION_PARAM kNoParam = {0, 0, 0};

}  // namespace

const BLOCK_ACTION_PARAM& BlockActionParam(int action) {
    // The table has six entries, so actions 0..5 read it, while -1 or 6, for example, get
    // kNoParam; action 3 gives 0..500 with default 200.
    if (action < 0 || action >= (int)(sizeof kActionParam / sizeof kActionParam[0])) return kNoParam;
    return kActionParam[action];
}

GRAPHIC_RANGES GraphicRangesFor(int sheetKind, int charaExcCount) {
    // Defaults for kind 0, 2, 3 and any unlisted kind: graphic 1..119 on, frame off, 一覧 on.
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
        // Example: a table of 5 records allows 1..4, while 1 or 0 records give a maximum of 0 or
        // -1, so the field is disabled and kept at 1..1.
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
    // Stops at the first distance condition; an empty list gives false.
    for (const cEdCondition& c : conditions)
        if (c.m_nKind == (int8_t)eCondKind::Distance) return true;
    return false;
}

int InheritSourceChoices(int from) {
    // Placed objects offer all three choices, stage palette entries the first two, and common
    // palette and default records only 継承しない.
    switch (from) {
    case kEditPlaced: return 3;
    case kEditStagePalette: return 2;
    default: return 1;
    }
}

CHARA_BASIC_ENABLES CharaBasicEnables(int control, int from, bool controlInherited, bool condInherited,
                                      bool clonesInherited, bool hasParent) {
    const bool computer = control == 1;
    // A placed object or a default record never gets an editable operation, and its 操作 box is off
    // as well; elsewhere the box also needs a parent (hasParent).
    const bool fixedControl = from == kEditPlaced || from == kEditDefault;
    CHARA_BASIC_ENABLES e;
    e.bControl = !fixedControl && !controlInherited;
    e.bControlBox = !fixedControl && hasParent;
    e.bConditions = computer && !condInherited;
    e.bClones = computer && !clonesInherited;
    return e;
}

GRAPHIC_RANGES CharaGraphicRangesFor(int sheetKind, int charaExcCount) {
    GRAPHIC_RANGES r = GraphicRangesFor(sheetKind, charaExcCount);
    if (sheetKind == 1) r.nFrameMax = 19;
    // The frame range is mirrored around 0: キャラ's 19 gives -19..19, 専用bmp -239..239, and other
    // kinds -999..999 on a disabled field.
    r.nFrameMin = -r.nFrameMax;
    return r;
}

CHARA_DISPLAY_ENABLES CharaDisplayEnables(int control, int sightShape, bool blockInherited, bool sightInherited) {
    // Only control 0 counts as the player here, so any other value may act as a block; the sight
    // range additionally needs the sight field itself open.
    const bool player = control == 0;
    CHARA_DISPLAY_ENABLES e;
    e.bBlock = !player && !blockInherited;
    e.bSight = player && !sightInherited;
    e.bSightRange = e.bSight && sightShape != 0;
    return e;
}

CHARA_ABILITY_ENABLES CharaAbilityEnables(int control, int area, bool grouped, bool areaInherited,
                                          bool groupInherited, bool scoreInherited, bool itemInherited) {
    const bool computer = control == 1;
    CHARA_ABILITY_ENABLES e;
    e.bArea = computer && !areaInherited;
    // The area decides about the group only while it is the page's own.
    e.bClearGroup = e.bArea && area == 3 && !groupInherited;
    const bool groupOpen = computer && !groupInherited;
    // Example: a computer with area 3 and nothing inherited gets bClearGroup, so the group box and
    // the group number are both off.
    e.bGroupBox = groupOpen && !e.bClearGroup;
    e.bGroupNo = e.bGroupBox && grouped;
    e.bScore = computer && !scoreInherited;
    e.bHoldItem = computer && !itemInherited;
    return e;
}
