// The stage's picture sheets: the shot sheet, the special character, sword and effect bitmaps
// loaded from the database in their video, system-memory and mirrored forms, and the release of
// the pictures and message windows of an attempt.
#include "game/stage/stage_scene.h"

#include "common/log.h"
#include "data/database.h"
#include "data/sheet_geometry.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_state.h"
#include "game/objects/graphic_src.h"
#include "game/shell/globals.h"

#include <cstdio>

namespace {

// One entry of a loaded record: its file and how it is made. link: the entry of the same record
// it is derived from (-1 none).
struct SHEETENTRY {
    const char* file;
    int32_t bSysMem, bPlain, nMirrorW;
    int link;
};

// The definition row of an entry as the loaders keep it beside the surface.
DDSURFACEDEF DefOf(const SHEETENTRY& e, int bOptional) {
    DDSURFACEDEF d{};
    snprintf(d.szFileName, sizeof d.szFileName, "%s", e.file);
    d.bTransmit = 1;
    d.bSystemMemory = e.bSysMem;
    d.nMemType = 0;
    d.bPalIndex = e.bPlain;
    d.bOptional = bOptional;
    d.nMirrorWidth = e.nMirrorW;
    return d;
}

// Appends one record's entries, creates them from the last back to the first and links the
// derived ones to their source. A failed entry is reported with the record's text and left empty.
void AppendRecord(std::vector<DDSURFACEDATA>& vSD, std::vector<DDSURFACEDEF>& vDef, const SHEETENTRY* entries, int n,
                  int bOptional, const char* szFailFormat) {
    const size_t first = vSD.size();
    for (int i = 0; i < n; i++) vSD.push_back(DDSURFACEDATA{});
    for (int i = 0; i < n; i++) vDef.push_back(DefOf(entries[i], bOptional));
    for (int i = n - 1; i >= 0; i--) {
        const DDSURFACEDEF& d = vDef[first + (size_t)i];
        const int r = DDCreateSurfaceFromFile(&vSD[first + (size_t)i], d.szFileName, 1, g_nBpp, d.bSystemMemory,
                                              d.nMemType, nullptr, d.bPalIndex, d.nMirrorWidth, d.nMirrorHeight, 0);
        if (!DDCreateError(r)) ECLogf(szFailFormat, d.szFileName);
    }
    for (int i = 0; i < n; i++) {
        if (entries[i].link < 0) continue;
        DDSURFACEDATA* src = &vSD[first + (size_t)entries[i].link];
        vSD[first + (size_t)i].lpMirrorSrc = src;
        vDef[first + (size_t)i].lpMirrorSrc = src;
    }
}

void Restart(std::vector<DDSURFACEDATA>& vSD, std::vector<DDSURFACEDEF>& vDef, size_t nFinal) {
    DDReleaseSurfaceVec(vSD);
    vSD.clear();
    vDef.clear();
    // The source links point into the vector: it must not move while records are appended.
    vSD.reserve(nFinal);
    vDef.reserve(nFinal);
}

// Derived entries are plain copies under Direct3D.
int32_t Plain() { return lpDTCon ? 1 : 0; }

}  // namespace

void cScStage::SelectCharaSurfaces() { ::SelectCharaSurfaces(); }

void cScStage::LoadCharaSpBitmaps() {
    const cVector<cEdBmpCharaExc>& t = g_Database.m_vBmpCharaExc;
    const size_t n = t.size();
    Restart(g_CharaExcSurface, g_CharaExcSurfaceDef, n > 1 ? 4 * (n - 1) : 0);
    for (size_t i = 1; i < n; i++) {
        const cEdBmpCharaExc& rec = t.CheckedAt((int)i);
        const int32_t m = rec.m_bGiant ? kCellDots * rec.m_nGiantSize : kCellDots;
        const char* f = rec.m_strPath.Str();
        const SHEETENTRY e[4] = {
            {f, 0, 0, 0, -1}, {f, 0, Plain(), m, 0}, {f, 1, Plain(), 0, 0}, {f, 1, Plain(), m, 0}};
        AppendRecord(g_CharaExcSurface, g_CharaExcSurfaceDef, e, 4, 0, "専用bmp %s 読み込み失敗！");
    }
}

void cScStage::LoadSwordBitmaps() {
    const cVector<cEdSwordType>& t = g_Database.m_vSwordType;
    const size_t n = t.size();
    Restart(g_SwordSurface, g_SwordSurfaceDef, 4 * n);
    for (size_t i = 0; i < n; i++) {
        const cEdSwordType& rec = t.CheckedAt((int)i);
        const char* l = rec.m_strLeftPath.Str();
        const char* r = rec.m_strRightPath.Str();
        const SHEETENTRY e[4] = {{l, 0, 0, 0, -1}, {r, 0, 0, 0, -1}, {l, 1, Plain(), 0, 0}, {r, 1, Plain(), 0, 1}};
        AppendRecord(g_SwordSurface, g_SwordSurfaceDef, e, 4, 0, "ソード %s 読み込み失敗！");
    }
}

void cScStage::LoadEffectBitmaps() {
    const cVector<cEdEffect>& t = g_Database.m_vEffect;
    const size_t n = t.size();
    Restart(g_EffectSurface, g_EffectSurfaceDef, n > 1 ? 2 * (n - 1) : 0);
    for (size_t i = 1; i < n; i++) {
        const char* f = t.CheckedAt((int)i).m_strPath.Str();
        const SHEETENTRY e[2] = {{f, 0, 0, 0, -1}, {f, 1, Plain(), 0, 0}};
        AppendRecord(g_EffectSurface, g_EffectSurfaceDef, e, 2, 1, "エフェクト %s 読み込み失敗！");
    }
}

// Each 16 x 16 shot frame of bmp\Shot.bmp centred in a 32 x 32 cell of row 63.
void cScStage::BuildShotSheet() {
    DDSURFACEDATA* sheet = &g_Surface[63];
    DDSURFACEDATA* shots = &g_Surface[SF_SHOT];
    DDFill(sheet, 0);
    for (int b = 0; b < kSheetShotsPerColumn; b++) {
        for (int c = 0; c < 4; c++) {
            const int n = kSheetShotsPerColumn * c + b, x = 2 * kCellDots * c + 8, y = kCellDots * b + 8;
            DDBlt(sheet, x, y, 16, 16, shots, ShotCellX(n), ShotCellY(n), 1);
            DDBlt(sheet, x + kCellDots, y, 16, 16, shots, ShotCellX(n) + kHalfCellDots, ShotCellY(n), 1);
        }
    }
}

void cScStage::ReleasePictures() {
    m_PictureList.clear();
    DDReleaseSurfaceList(g_PictureSurface);
    g_PictureSurface.clear();
    g_PictureSurfaceDef.clear();
}

void cScStage::ReleaseMessageSurfaces() {
    DDReleaseSurfaceList(Off_Msg);
    Off_Msg.clear();
    g_MsgSurfaceDef.clear();
}
