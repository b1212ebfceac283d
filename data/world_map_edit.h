// The world-map editor's working state: current palette, chip brush, selection, event
// clipboard, one saved state per palette, and the undo and redo store (three levels each).
#pragma once
#include "common/checked.h"
#include "data/world_map.h"

#include <cstdint>

class cEdWorldMapEdit {
public:
    enum { kBrushRows = 150, kBrushCols = 200, kUndoLevels = 3 };

    struct PALETTESTATE {
        int32_t nEditMode;
        int32_t bRangeSelect;
        int32_t nSelIndex;
        int32_t nSelLine;
        int32_t nBrushW;
        int32_t nBrushH;
    };

    int32_t m_nPalette = 0;  // 0 map chips, 1 events
    int32_t m_nEditMode = 0;
    int32_t m_bRangeSelect = 0;
    int32_t m_anBrush[kBrushRows][kBrushCols] = {};
    cEdWorldEvent m_CurTemplate;  // what a left click places
    cEdWorldEvent* m_lpMenuEvent = nullptr;
    int32_t m_bClipFull = 0;
    cEdWorldEvent m_Clip;
    int32_t m_nSelIndex = 0;  // chip kind or template; -1 none
    int32_t m_nSelLine = 0;
    int32_t m_nAnchorX = -1, m_nAnchorY = -1;
    int32_t m_nBrushW = 1, m_nBrushH = 1;
    int32_t m_bDragging = 0;
    PALETTESTATE m_aPaletteState[2];
    cList<cIntVector> m_lUndoChips;
    cList<cVector<cEdWorldEvent>> m_lUndoEvents;
    cList<cIntVector> m_lRedoChips;
    cList<cVector<cEdWorldEvent>> m_lRedoEvents;

    cEdWorldMapEdit();

    // Start values for a new session of the world-map editor on g_WorldMap (or on map).
    void Reset() { Reset(g_WorldMap); }
    void Reset(const cEdWorldMap& map);
    void SavePaletteState(int palette);
    void LoadPaletteState(int palette);
    void SetFlag(int mode);

    // Memory one undo entry is counted to need.
    static uint64_t SnapshotSize(const cIntVector& chips, const cVector<cEdWorldEvent>& events);
    // Appends a copy of chips and events to the pair of lists, dropping the oldest entry at
    // three; with too little free memory every list is emptied instead and 0 is returned.
    int PushUndo(cList<cIntVector>& chipList, cList<cVector<cEdWorldEvent>>& eventList,
                 const cIntVector& chips, const cVector<cEdWorldEvent>& events);
    // Both return 1 when the map changed.
    int Undo(cIntVector& chips, cVector<cEdWorldEvent>& events);
    int Redo(cIntVector& chips, cVector<cEdWorldEvent>& events);
    void ClearUndo();

    // Free physical memory in bytes; tests replace it.
    static uint64_t (*s_pfnFreeMemory)();

private:
    int Restore(cList<cIntVector>& fromChips, cList<cVector<cEdWorldEvent>>& fromEvents,
                cList<cIntVector>& toChips, cList<cVector<cEdWorldEvent>>& toEvents,
                cIntVector& chips, cVector<cEdWorldEvent>& events);
};

// Defined among the editor's global objects, in their fixed order.
extern cEdWorldMapEdit g_WorldMapEdit;
