// The editor's own settings (e_data\EditConfig.dat): the stage open at exit, the placement of
// the tool windows, and the last choices of a few dialogs. The game never reads it.
#pragma once
#include "common/record.h"
#include "data/cstring.h"

class cEdWindowPos : public cDataRecord {
public:
    int m_bValid;  // 0: the window takes its own default size
    int m_nX, m_nY, m_nW, m_nH;
    int m_bVisible;

    cEdWindowPos() { DeclareFields(kDataVersion); Init(); }
    cEdWindowPos(const cEdWindowPos& o) : cDataRecord(o) { *this = o; }
    cEdWindowPos& operator=(const cEdWindowPos& o);
    void Init();
    // A window's placement as it was destroyed; the record becomes valid.
    void Set(int x, int y, int w, int h);
    void DeclareFields(int nVersion) override;
    void Read(cFileStream* fp) override;
    // Keeps the window's corner on the screen.
    void Clamp();
};

// Indexes of the window placements.
enum {
    WP_STAGE, WP_COMMON_BLOCK, WP_STAGE_BLOCK, WP_COMMON_CHARA, WP_STAGE_CHARA, WP_COMMON_ITEM,
    WP_STAGE_ITEM, WP_GROUP, WP_WORLDMAP, WP_MAPCHIP, WP_EVENT, WP_COUNT
};

class cEditConfig : public cDataRecord {
public:
    cString m_szLastStage;
    cEdWindowPos m_WindowPos[WP_COUNT];
    int m_nStatusBarHeight, m_nToolBarHeight;
    cString m_szNewStageTemplate;
    int m_nNewStagePalette;
    cString m_szNewStagePaletteFile;
    int m_nBlockFramePage, m_nCharaFramePage, m_nItemFramePage;
    int m_nResizeX, m_nResizeY;
    int m_bEditPlacedEvent, m_bEditBeforePlace, m_bAutoWorldNo;
    int m_bConvUseTransparent, m_nConvTransparent;
    int m_bConvReplaceLine, m_nConvLineIn, m_nConvLineOut;
    int m_bConvOverwrite;
    cString m_szConvOutDir;

    cEditConfig() { DeclareFields(kDataVersion); Init(); }
    cEditConfig(const cEditConfig& o) : cDataRecord(o) { *this = o; }
    cEditConfig& operator=(const cEditConfig& o);
    void Init();
    void DeclareFields(int nVersion) override;
    void Read(cFileStream* fp) override;
    void Write(cFileStream* fp) override;
    // The common palettes share one visibility, the stage palettes another.
    void Validate();
};

// Defined with the editor's other global objects, in their fixed order.
extern cEditConfig EditConfig;
// Texts of the new-stage palette choices, ended by an empty entry.
extern const cString g_NewStagePaletteText[];
