// The rules of the entry editors that need no window: the edit session of one block, character
// or item (working on a copy of its palette, stepping through it and writing back by where the
// edit came from), and the block page's ranges and tables.
#pragma once
#include "common/checked.h"
#include "common/text_helpers.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/condition.h"
#include "data/ed_state.h"
#include "data/item.h"
#include "data/palette_lists.h"
#include "data/stage.h"
#include "editor/controls/record_names.h"

#include <functional>

// Where an entry editor's record lives (cEdState::m_nEditFrom).
enum { kEditPlaced = 0, kEditStagePalette = 1, kEditCommonPalette = 2, kEditDefault = 3 };

// The next entry of a palette of count entries for ← (-1) and → (+1): entry 0 holds the
// defaults and is never reached; past either end the other end follows.
inline int StepEntryIndex(int index, int step, int count) {
    if (count < 2) return index;
    int v = index;
    StepWrap(&v, step, 1, count - 1);
    return v;
}

// The record kind's number in the stage's relinking (0 blocks, 1 characters, 2 items).
inline int EntryKindOf(const cEdBlock*) { return 0; }
inline int EntryKindOf(const cEdChara*) { return 1; }
inline int EntryKindOf(const cEdItem*) { return 2; }

// The palette list of a kind on one side (common or stage); null when it is not set.
template <class T>
cVector<T>* PaletteListOf(const PALETTE_LISTS& lists);
template <>
inline cVector<cEdBlock>* PaletteListOf<cEdBlock>(const PALETTE_LISTS& l) { return l.pBlock; }
template <>
inline cVector<cEdChara>* PaletteListOf<cEdChara>(const PALETTE_LISTS& l) { return l.pChara; }
template <>
inline cVector<cEdItem>* PaletteListOf<cEdItem>(const PALETTE_LISTS& l) { return l.pItem; }

// One open entry editor: the record it was opened on and, for a palette entry, a copy of the
// whole palette, so that entries changed while stepping reach the palette together on apply and
// not at all on cancel.
template <class T>
class cEntrySession {
public:
    int32_t m_nFrom = kEditPlaced;
    int32_t m_nIndex = 0;
    T* m_lpRecord = nullptr;     // the placed cell, the palette entry or the default record
    cVector<T>* m_lpPalette = nullptr;  // the real palette list (kinds 1 and 2)
    cVector<T> m_vCopy;          // the palette copy that stepping walks through

    cEntrySession() {}
    cEntrySession(int from, T* record, int index, cVector<T>* palette) { Open(from, record, index, palette); }

    void Open(int from, T* record, int index, cVector<T>* palette) {
        m_nFrom = from;
        m_lpRecord = record;
        m_nIndex = index;
        m_lpPalette = IsPalette() ? palette : nullptr;
        m_vCopy.clear();
        if (m_lpPalette) m_vCopy = *m_lpPalette;
        if (m_lpPalette && index >= 0 && index < (int)m_vCopy.size()) m_lpRecord = &m_vCopy[(size_t)index];
    }
    bool IsPalette() const { return m_nFrom == kEditStagePalette || m_nFrom == kEditCommonPalette; }
    // What the pages load: the copy's entry for a palette, else the record itself.
    const T* Current() const { return m_lpRecord; }

    // Keeps the shown entry's edits in the copy and moves to the next one; false when there is
    // no palette to step through.
    bool Step(const T& work, int step) {
        if (!IsPalette() || m_vCopy.size() < 2) return false;
        if (m_nIndex >= 0 && m_nIndex < (int)m_vCopy.size()) m_vCopy[(size_t)m_nIndex] = work;
        m_nIndex = StepEntryIndex(m_nIndex, step, (int)m_vCopy.size());
        m_lpRecord = &m_vCopy.CheckedAt(m_nIndex);
        return true;
    }

    // Writes the working copy back where it came from. pushUndo takes the stage's undo snapshot
    // (layer flag) before a placed object changes.
    void Commit(const T& work, cEdStage& stage, cEdState& st, const std::function<void(int)>& pushUndo) {
        const int kind = EntryKindOf((const T*)nullptr);
        switch (m_nFrom) {
        case kEditPlaced:
            if (!m_lpRecord) return;
            if (pushUndo) pushUndo(1 << kind);
            *m_lpRecord = work;
            st.m_bStageModified = 1;
            break;
        case kEditStagePalette:
        case kEditCommonPalette:
            if (!m_lpPalette) return;
            if (m_nIndex >= 0 && m_nIndex < (int)m_vCopy.size()) m_vCopy[(size_t)m_nIndex] = work;
            *m_lpPalette = m_vCopy;
            m_lpRecord = &m_vCopy.CheckedAt(m_nIndex);
            if (m_nFrom == kEditStagePalette) {
                stage.ReapplyStageInherit(kind);
                st.m_bStageModified = 1;
            } else {
                stage.RelinkPalette(kind);
                st.m_bCommonModified = 1;
            }
            break;
        case kEditDefault:
            if (m_lpRecord) *m_lpRecord = work;
            break;
        default: break;
        }
    }
};

// ---- the block page

// The action parameter's range and default for an action of the block page; an action with
// neither minimum nor maximum has no parameter. Unknown actions have none.
struct BLOCK_ACTION_PARAM {
    int32_t nMin, nMax, nDefault;
};
const BLOCK_ACTION_PARAM& BlockActionParam(int action);
inline bool BlockActionHasParam(int action) {
    const BLOCK_ACTION_PARAM& p = BlockActionParam(action);
    return p.nMin != 0 || p.nMax != 0;
}

// What a graphic sheet kind allows: the graphic number's range (empty when bEnabled is false),
// whether the frame field is used and its range, whether the 一覧 button opens a sheet.
struct GRAPHIC_RANGES {
    bool bGraphicEnabled;
    int32_t nGraphicMin, nGraphicMax;
    bool bFrameEnabled;
    int32_t nFrameMin, nFrameMax;
    bool bListEnabled;
};
// sheetKind: ブロック 0, キャラ 1, アイテム 2, ショット 3, 専用bmp 4; charaExcCount: records of
// the character bitmap table, entry 0 included.
GRAPHIC_RANGES GraphicRangesFor(int sheetKind, int charaExcCount);

// Whether a list holds a distance condition, which the block and item pages refuse to paste.
bool HasDistanceCondition(const cVector<cEdCondition>& conditions);

// The inheritance-source choices by where the record lives: the option table's length
// (継承しない, then コモンパレット, ステージパレット) and whether the source can be set at all.
int InheritSourceChoices(int from);
inline bool InheritSourceEditable(int from) { return from == kEditPlaced || from == kEditStagePalette; }
// The block's obtained-item source: ステージパレット is offered only where a stage palette applies.
inline int ObtainItemChoices(int from) { return from == kEditCommonPalette || from == kEditDefault ? 2 : 3; }

// ---- the character basic page

// What the operation and the opening kind leave editable on the basic page, given which of the
// 操作 (group 1), 出現条件 (4) and 分身数 (6) boxes are checked: a player has no appearance
// conditions and no clones; a placed object or a default record keeps its operation.
struct CHARA_BASIC_ENABLES {
    bool bControl, bControlBox, bConditions, bClones;
};
CHARA_BASIC_ENABLES CharaBasicEnables(int control, int from, bool controlInherited, bool condInherited,
                                      bool clonesInherited, bool hasParent);

// ---- the character display page

// The graphic ranges of a character: as a block's, but the frame field is a shift around the
// sheet's frame (キャラ -19..19, 専用bmp -239..239).
GRAPHIC_RANGES CharaGraphicRangesFor(int sheetKind, int charaExcCount);

// ブロック and 視界 by operation: only a computer character can act as a block; only the player
// has a sight, whose range applies unless it is the whole screen (shape 0).
struct CHARA_DISPLAY_ENABLES {
    bool bBlock, bSight, bSightRange;
};
CHARA_DISPLAY_ENABLES CharaDisplayEnables(int control, int sightShape, bool blockInherited, bool sightInherited);

// Names for a combo over records by index, with the values each position stands for: when the
// stored value names no record, a last "?" line keeps it until the user picks another one.
// Returns false when every position is its own index (no value table needed).
template <class R>
bool NamesKeepingUnknown(cVector<cString>& names, cVector<int16_t>& values, const cVector<R>& records,
                         const char* firstText, int digits, int base, int stored);

template <class R>
bool NamesKeepingUnknown(cVector<cString>& names, cVector<int16_t>& values, const cVector<R>& records,
                         const char* firstText, int digits, int base, int stored) {
    MakeRecordNameListEx(names, records, firstText, 0, digits, base);
    values.clear();
    if (stored >= 0 && stored < (int)names.size()) return false;
    for (int i = 0; i < (int)names.size(); i++) values.push_back((int16_t)i);
    names.push_back("?");
    values.push_back((int16_t)stored);
    return true;
}

// ---- the character ability page

// The activity condition, group, score and carried item by operation and 継承 boxes: only a
// computer character has them; 全範囲 (area 3) leaves no room for a group and clears it.
struct CHARA_ABILITY_ENABLES {
    bool bArea, bGroupBox, bGroupNo, bScore, bHoldItem, bClearGroup;
};
CHARA_ABILITY_ENABLES CharaAbilityEnables(int control, int area, bool grouped, bool areaInherited,
                                          bool groupInherited, bool scoreInherited, bool itemInherited);
