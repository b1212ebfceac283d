// The world map, data\WorldMap.dat: a grid of map chips and the events placed on its cells
// (world entries, roads, walls), each with pages that say what it is and when it shows.
#pragma once
#include "common/checked.h"
#include "common/record.h"
#include "data/cstring.h"
#include "data/record_lists.h"

#include <cstdint>

// One kind of map chip; a grid cell holds an index into the chip list.
class cEdWorldChip : public cDataRecord {
public:
    int32_t m_nAttr = 0;
    int32_t m_bBlocked = 0;      // the cursor may not enter
    int32_t m_nChipGraphic = 0;  // cell of the chip sheet, 5 per row
    cString m_szNote;
    cString m_szLabel;

    cEdWorldChip();
    void DeclareFields(int nVersion) override;
    void Init();
    void Validate() {}
};

// One page of an event: what the event is and when it appears.
class cEdWorldEventPage : public cDataRecord {
public:
    int32_t m_nType = 0;  // 0 world, 1 road, 2 wall
    int32_t m_nGraphic = 0;
    int32_t m_nWorldNo = 0;  // 0: no number, cleared from the start
    int32_t m_bPassUncleared = 0;
    int32_t m_bReplayable = 0;
    int32_t m_nGameClear = 0;  // 0 none, 1 second round, 2 back to the title
    int32_t m_nNeedWorld = 0;  // world that must be cleared; 0 always
    int32_t m_nNeedVar = 0;    // common variable tested; 0 none
    int32_t m_nNeedValue = 0;
    int32_t m_nNeedCompare = 0;  // 0 =, 1 !=, 2 >=, 3 <=, 4 >, 5 <
    int32_t m_nNeedScore = 0;    // total score at least this
    cString m_szWorldName;
    cString m_szStageFile;

    cEdWorldEventPage();
    void DeclareFields(int nVersion) override;
    void Read(cFileStream* fp) override;
    void Validate() {}
};

// An event placed on a cell (or a template of the event palette).
class cEdWorldEvent : public cDataRecord {
public:
    int32_t m_nX = 0, m_nY = 0;
    cString m_szName;
    cVector<cEdWorldEventPage> m_vPage;

    cEdWorldEvent();
    void DeclareFields(int nVersion) override;
    void Read(cFileStream* fp) override;
    void Write(cFileStream* fp) override;
    void Init();
    void Validate();
};

class cEdWorldMap : public cDataRecord {
public:
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_nPitch = 0;       // smallest power of two not below the width
    int32_t m_nPitchShift = 0;  // log2 of the pitch
    cVector<cEdWorldChip> m_vChip;
    cIntVector m_vGrid;  // cell (x, y) at (y << m_nPitchShift) + x
    cVector<cEdWorldEvent> m_vEvent;
    cVector<cEdWorldEvent> m_vTemplate;
    int32_t m_nStartX = 0;
    int32_t m_nStartY = 0;
    int32_t m_nBackColor = 0;  // palette index 16-207
    int32_t m_bBackImage = 0;
    cString m_szName;
    cString m_szBackImage;

    cEdWorldMap();
    void DeclareFields(int nVersion) override;
    void Read(cFileStream* fp) override;
    void Write(cFileStream* fp) override;
    void Init();

    // 1 on success; 0 and nothing changed when a size is 0. Cells both sizes share stay.
    int SetSize(int width, int height);
    // Start position and events kept inside the grid.
    void Clamp();
    void ClearChips();

    bool HasEventAt(int x, int y) const;
    cEdWorldEvent* FindEventAt(int x, int y);
    // Whether a world page names the stage whose record key is name (the file's base with a
    // trailing dot, a numbered series' "-1" cut away).
    bool HasStageFile(const char* name) const;
    // Places a copy of the event on the cell, replacing what stood there.
    void PutEvent(cEdWorldEvent& event, int x, int y);
    bool RemoveEventsAt(int x, int y);
    bool RemoveEvent(const cEdWorldEvent* event);
    // Smallest world number 1-999 that no world page of another placed event uses; 0 if none.
    int NextWorldNumber(const cEdWorldEvent* event) const;
    void NumberEventPages(cEdWorldEvent& event, const cEdWorldEvent* skip);

private:
    void CheckGrid();
};

// Each program defines it among its own global objects.
extern cEdWorldMap g_WorldMap;

// Option-text tables of the event dialog.
extern const cString g_szEventType[];    // world, road, wall
extern const cString g_szClearAction[];  // after this world is cleared
