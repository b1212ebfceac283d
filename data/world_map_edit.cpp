// World-map editor state and its undo store.
#include "data/world_map_edit.h"
#include "common/system_info.h"

#include <cstdint>

// A plain function, so that s_pfnFreeMemory has a default that tests can swap out.
static uint64_t FreePhysMemory() { return GetFreePhysMem(); }

uint64_t (*cEdWorldMapEdit::s_pfnFreeMemory)() = FreePhysMemory;

cEdWorldMapEdit::cEdWorldMapEdit() {
    for (auto& s : m_aPaletteState) s = {0, 0, 0, 0, 1, 1};
}

void cEdWorldMapEdit::Reset(const cEdWorldMap& map) {
    m_lpMenuEvent = nullptr;
    m_nPalette = 0;
    m_nEditMode = 0;
    m_bRangeSelect = 0;
    m_nSelIndex = 0;
    m_nSelLine = 0;
    m_nBrushW = 1;
    m_nBrushH = 1;
    m_nAnchorX = -1;
    m_nAnchorY = -1;
    m_bDragging = 0;
    m_bClipFull = 0;
    // Only the event palette's saved state depends on the map; the chip palette's saved state is
    // kept from before.
    PALETTESTATE& ev = m_aPaletteState[1];
    if (!map.m_vTemplate.empty()) {
        ev.nSelIndex = 0;
        ev.nSelLine = 0;
        ev.nBrushW = 1;
        ev.nBrushH = 1;
        m_CurTemplate = map.m_vTemplate[0];
    } else {
        // Without templates, m_CurTemplate keeps what it held, and the selection is -1 with a 0 by
        // 0 brush.
        ev.nSelIndex = -1;
        ev.nSelLine = -1;
        ev.nBrushW = 0;
        ev.nBrushH = 0;
    }
    ClearUndo();
}

void cEdWorldMapEdit::SavePaletteState(int palette) {
    // Palette numbers other than 0 and 1 are ignored, here and in LoadPaletteState.
    if (palette < 0 || palette > 1) return;
    m_aPaletteState[palette] = {m_nEditMode, m_bRangeSelect, m_nSelIndex, m_nSelLine, m_nBrushW, m_nBrushH};
}

void cEdWorldMapEdit::LoadPaletteState(int palette) {
    if (palette < 0 || palette > 1) return;
    const PALETTESTATE& s = m_aPaletteState[palette];
    m_nEditMode = s.nEditMode;
    m_bRangeSelect = s.bRangeSelect;
    m_nSelIndex = s.nSelIndex;
    m_nSelLine = s.nSelLine;
    m_nBrushW = s.nBrushW;
    m_nBrushH = s.nBrushH;
}

void cEdWorldMapEdit::SetFlag(int mode) {
    m_nEditMode = mode;
    // Mode 0 also ends range selection.
    if (mode == 0) m_bRangeSelect = 0;
}

uint64_t cEdWorldMapEdit::SnapshotSize(const cIntVector& chips, const cVector<cEdWorldEvent>& events) {
    // Counts 4 bytes per cell, 76 per event and 16 per page. Example: 480 cells and two one-page
    // events make 1920 + 2 * 92 = 2104.
    uint64_t size = (uint64_t)chips.size() * 4;
    for (auto& e : events) size += 76 + (uint64_t)e.m_vPage.size() * 16;
    return size;
}

int cEdWorldMapEdit::PushUndo(cList<cIntVector>& chipList, cList<cVector<cEdWorldEvent>>& eventList,
                              const cIntVector& chips, const cVector<cEdWorldEvent>& events) {
    // Free memory at or below the estimate empties the undo and redo lists alike, not just this
    // pair.
    if (s_pfnFreeMemory() <= SnapshotSize(chips, events)) {
        ClearUndo();
        return 0;
    }
    // Holds at most kUndoLevels entries by dropping the oldest from both lists together.
    while (chipList.size() >= kUndoLevels) {
        chipList.pop_front();
        if (!eventList.empty()) eventList.pop_front();
    }
    chipList.push_back(chips);
    eventList.push_back(events);
    return 1;
}

// Pushes the current state onto the other side, then restores the newest entry of this side.
// When that push finds too little memory the lists are gone and the map stays as it is.
int cEdWorldMapEdit::Restore(cList<cIntVector>& fromChips, cList<cVector<cEdWorldEvent>>& fromEvents,
                             cList<cIntVector>& toChips, cList<cVector<cEdWorldEvent>>& toEvents,
                             cIntVector& chips, cVector<cEdWorldEvent>& events) {
    if (fromChips.empty() || fromEvents.empty()) return 0;
    // The current state goes to the other side first. A failed push has already emptied the from
    // lists, so nothing is restored.
    if (!PushUndo(toChips, toEvents, chips, events)) return 0;
    // The newest entry is copied out before it is popped.
    chips = fromChips.back();
    events = fromEvents.back();
    fromChips.pop_back();
    fromEvents.pop_back();
    return 1;
}

int cEdWorldMapEdit::Undo(cIntVector& chips, cVector<cEdWorldEvent>& events) {
    return Restore(m_lUndoChips, m_lUndoEvents, m_lRedoChips, m_lRedoEvents, chips, events);
}

int cEdWorldMapEdit::Redo(cIntVector& chips, cVector<cEdWorldEvent>& events) {
    return Restore(m_lRedoChips, m_lRedoEvents, m_lUndoChips, m_lUndoEvents, chips, events);
}

void cEdWorldMapEdit::ClearUndo() {
    m_lUndoChips.clear();
    m_lUndoEvents.clear();
    m_lRedoChips.clear();
    m_lRedoEvents.clear();
}
