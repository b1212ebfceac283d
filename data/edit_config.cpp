// Editor configuration.
#include "data/edit_config.h"
#include "common/platform.h"
#include "data/data_versions.h"
#include "data/file_name.h"

#include <algorithm>

const cString g_NewStagePaletteText[] = {
    "上記ステージのパレットをそのまま使用", "データなし", "コモンパレットをコピー", "ステージパレットファイルからコピー", "",
};

// Copies the base record part first, then each field by hand. The copy constructor runs through
// here too, so a new member must be added here.
cEdWindowPos& cEdWindowPos::operator=(const cEdWindowPos& o) {
    cDataRecord::operator=(o);
    m_bValid = o.m_bValid;
    m_nX = o.m_nX; m_nY = o.m_nY; m_nW = o.m_nW; m_nH = o.m_nH;
    m_bVisible = o.m_bVisible;
    return *this;
}

// The visible flag is set after Reset, so a fresh placement starts shown.
void cEdWindowPos::Init() {
    Reset();
    m_bVisible = 1;
}

void cEdWindowPos::Set(int x, int y, int w, int h) {
    m_bValid = 1;
    m_nX = x;
    m_nY = y;
    m_nW = w;
    m_nH = h;
}

// The order of the adds is the order in the file. A file older than kCfgVerWindowValid has no
// valid flag, and one older than kCfgVerWindowVisible has no visible flag. So the oldest layout is
// four ints and the newest is six.
void cEdWindowPos::DeclareFields(int v) {
    ClearFields();
    if (v >= kCfgVerWindowValid) AddInt(&m_bValid);
    AddInt(&m_nX);
    AddInt(&m_nY);
    AddInt(&m_nW);
    AddInt(&m_nH);
    if (v >= kCfgVerWindowVisible) AddInt(&m_bVisible);
}

void cEdWindowPos::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    Clamp();
}

// Only the corner is kept on screen; the size is untouched. On a 1920x1080 client area, x 2500
// becomes 1920 and -30 becomes 0. The max with 0 keeps the clamp's upper bound from going below
// its lower bound.
void cEdWindowPos::Clamp() {
    int w, h;
    Platform().FullScreenClientSize(w, h);
    m_nX = std::clamp(m_nX, 0, std::max(w, 0));
    m_nY = std::clamp(m_nY, 0, std::max(h, 0));
}

cEditConfig& cEditConfig::operator=(const cEditConfig& o) {
    cDataRecord::operator=(o);
    m_szLastStage = o.m_szLastStage;
    for (int i = 0; i < WP_COUNT; i++) m_WindowPos[i] = o.m_WindowPos[i];
    m_nStatusBarHeight = o.m_nStatusBarHeight; m_nToolBarHeight = o.m_nToolBarHeight;
    m_szNewStageTemplate = o.m_szNewStageTemplate;
    m_nNewStagePalette = o.m_nNewStagePalette;
    m_szNewStagePaletteFile = o.m_szNewStagePaletteFile;
    m_nBlockFramePage = o.m_nBlockFramePage; m_nCharaFramePage = o.m_nCharaFramePage; m_nItemFramePage = o.m_nItemFramePage;
    m_nResizeX = o.m_nResizeX; m_nResizeY = o.m_nResizeY;
    m_bEditPlacedEvent = o.m_bEditPlacedEvent; m_bEditBeforePlace = o.m_bEditBeforePlace; m_bAutoWorldNo = o.m_bAutoWorldNo;
    m_bConvUseTransparent = o.m_bConvUseTransparent; m_nConvTransparent = o.m_nConvTransparent;
    m_bConvReplaceLine = o.m_bConvReplaceLine; m_nConvLineIn = o.m_nConvLineIn; m_nConvLineOut = o.m_nConvLineOut;
    m_bConvOverwrite = o.m_bConvOverwrite;
    m_szConvOutDir = o.m_szConvOutDir;
    return *this;
}

void cEditConfig::Init() {
    Reset();
    m_szLastStage.clear();
    m_nStatusBarHeight = 20;
    m_nToolBarHeight = 28;
    m_szNewStageTemplate = g_FileName[FN_DEFAULT_STAGE];
    m_nNewStagePalette = 1;
    m_szNewStagePaletteFile.clear();
    m_bEditPlacedEvent = 0;
    m_bEditBeforePlace = 1;
    m_bAutoWorldNo = 1;
    m_bConvUseTransparent = 1;
    m_nConvTransparent = 0;
    m_bConvReplaceLine = 0;
    m_nConvLineIn = 1;
    m_nConvLineOut = 15;
    m_bConvOverwrite = 0;
    m_szConvOutDir = "bmp\\convert";
    for (auto& w : m_WindowPos) w.Init();
}

// Same rule as for placements: g_strDummy takes the place of strings that older files hold and
// this record drops, so the fields after them still line up.
void cEditConfig::DeclareFields(int v) {
    ClearFields();
    if (v < kCfgVerDropOldText) AddString(&g_strDummy);
    if (v >= kCfgVerLastStage) AddString(&m_szLastStage);
    if (v >= kCfgVerBarHeights) {
        AddInt(&m_nStatusBarHeight);
        AddInt(&m_nToolBarHeight);
    }
    if (v >= kCfgVerWindowPos) {
        AddString(&m_szNewStageTemplate);
        AddInt(&m_nNewStagePalette);
        AddString(&m_szNewStagePaletteFile);
    }
    if (v >= kCfgVerFramePages) {
        AddInt(&m_nBlockFramePage);
        AddInt(&m_nCharaFramePage);
        AddInt(&m_nItemFramePage);
    }
    if (v >= kCfgVerResize) {
        AddInt(&m_nResizeX);
        AddInt(&m_nResizeY);
    }
    if (v >= kCfgVerWindowPos && v < kCfgVerDropSpareText) AddString(&g_strDummy);
    AddInt(&m_bEditPlacedEvent);
    AddInt(&m_bEditBeforePlace);
    AddInt(&m_bAutoWorldNo);
    AddInt(&m_bConvUseTransparent);
    AddInt(&m_nConvTransparent);
    if (v >= kCfgVerConvLines) {
        AddInt(&m_bConvReplaceLine);
        AddInt(&m_nConvLineIn);
        AddInt(&m_nConvLineOut);
    }
    AddInt(&m_bConvOverwrite);
    AddString(&m_szConvOutDir);
}

void cEditConfig::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    int version = g_nFileVersion;
    // Placements follow the record in the file only from kCfgVerWindowPos on; older files leave
    // them as they are.
    if (version >= kCfgVerWindowPos)
        for (auto& w : m_WindowPos) w.Read(fp);
    // Fields that an older layout lacks get their defaults here, with the same bar heights of 20
    // and 28 as Init.
    if (version < kDataVersion) {
        if (version < kCfgVerResize) m_nResizeX = m_nResizeY = 0;
        if (version < kCfgVerBarHeights) {
            m_nStatusBarHeight = 20;
            m_nToolBarHeight = 28;
        }
    }
    Validate();
}

void cEditConfig::Write(cFileStream* fp) {
    // Validate runs before writing, and all WP_COUNT placements are written after the record
    // whatever version it was read from.
    Validate();
    cDataRecord::Write(fp);
    for (auto& w : m_WindowPos) w.Write(fp);
}

void cEditConfig::Validate() {
    // The block palette's flag rules its side: a hidden common block palette also hides the common
    // character and item palettes.
    m_WindowPos[WP_COMMON_CHARA].m_bVisible = m_WindowPos[WP_COMMON_ITEM].m_bVisible = m_WindowPos[WP_COMMON_BLOCK].m_bVisible;
    m_WindowPos[WP_STAGE_CHARA].m_bVisible = m_WindowPos[WP_STAGE_ITEM].m_bVisible = m_WindowPos[WP_STAGE_BLOCK].m_bVisible;
}
