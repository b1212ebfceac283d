// What the editor's graphic sheets, its bitmap conversion palette and the dedicated character
// surfaces are loaded from.
#include "editor/core/win32/sheet_files.h"
#include "common/message_box.h"
#include "data/database.h"
#include "data/sheet_geometry.h"

#include <cstdio>

PALQUAD g_EdConvertPalette[256];

namespace {
constexpr int kSheetW = 256, kSheetH = 480;  // the empty sheets of the graphic list

// snprintf cuts a path too long for szPath, and nMirrorH is always 0: only horizontal mirroring is
// used.
DIBLOADDATA Sheet(const char* path, int bpp, int mask, int mirror = 0, int w = 0, int h = 0) {
    DIBLOADDATA d = {};
    snprintf(d.szPath, sizeof d.szPath, "%s", path);
    d.nBpp = bpp;
    d.bMask = mask;
    d.nMirrorW = mirror;
    d.nMirrorH = 0;
    d.nWidth = w;
    d.nHeight = h;
    return d;
}
}  // namespace

// Entries follow the kSheet indices: 1 blocks, 2-17 the character pairs (drawn, then mirrored per
// kCellDots-wide cell), 18-21 item, mini item, shot and mark, and the last five the blank 8-bit
// sheets the graphic list is composed into.
DIBLOADDATA g_EdSheetFile[32] = {
    Sheet("bmp\\Back.bmp", 0, 0),
    Sheet("bmp\\Block.bmp", 0, 0),
    Sheet("bmp\\Character1.bmp", 0, 1), Sheet("bmp\\Character1.bmp", 0, 1, kCellDots),
    Sheet("bmp\\Character2.bmp", 0, 1), Sheet("bmp\\Character2.bmp", 0, 1, kCellDots),
    Sheet("bmp\\Character3.bmp", 0, 1), Sheet("bmp\\Character3.bmp", 0, 1, kCellDots),
    Sheet("bmp\\Character4.bmp", 0, 1), Sheet("bmp\\Character4.bmp", 0, 1, kCellDots),
    Sheet("bmp\\Character5.bmp", 0, 1), Sheet("bmp\\Character5.bmp", 0, 1, kCellDots),
    Sheet("bmp\\Character6.bmp", 0, 1), Sheet("bmp\\Character6.bmp", 0, 1, kCellDots),
    Sheet("bmp\\Character7.bmp", 0, 1), Sheet("bmp\\Character7.bmp", 0, 1, kCellDots),
    Sheet("bmp\\Character8.bmp", 0, 1), Sheet("bmp\\Character8.bmp", 0, 1, kCellDots),
    Sheet("bmp\\Item.bmp", 0, 1),
    Sheet("bmp\\Item_Mini.bmp", 0, 1),
    Sheet("bmp\\Shot.bmp", 0, 1),
    Sheet("bmp\\Mark.bmp", 0, 1),
    Sheet("bmp\\WorldBack.bmp", 0, 0),
    Sheet("bmp\\WorldMapChip.bmp", 0, 1),
    Sheet("bmp\\WorldEvent.bmp", 0, 1),
    Sheet("bmp\\Symbol.bmp", 0, 1),
    Sheet("bmp\\Accessory.bmp", 0, 1),
    Sheet("E", 8, 1, 0, kSheetW, kSheetH), Sheet("E", 8, 1, 0, kSheetW, kSheetH),
    Sheet("E", 8, 1, 0, kSheetW, kSheetH), Sheet("E", 8, 1, 0, kSheetW, kSheetH),
    Sheet("E", 8, 1, 0, kSheetW, kSheetH),
};

int LoadCharaBitmaps(cList<cDIBSurface>& surfaces, cVector<cEdBmpCharaExc>& list) {
    // Old surfaces are released before the list is rebuilt at two per entry, so surfaces left
    // unloaded have no device context and SheetOf skips them.
    for (auto& s : surfaces) s.Release();
    surfaces.clear();
    surfaces.resize(list.size() * 2);
    auto it = surfaces.begin();
    for (size_t i = 0; i < list.size(); i++) {
        cDIBSurface& facing = *it++;
        cDIBSurface& mirrored = *it++;
        const cEdBmpCharaExc& e = list[i];
        // Entry 0 and entries without a path keep their two surfaces unloaded.
        if (i == 0 || e.m_strPath.empty()) continue;
        // A giant bitmap is mirrored per frame of m_nGiantSize cells, any other per single cell.
        const int mirror = e.m_bGiant ? kCellDots * e.m_nGiantSize : kCellDots;
        // The first failure stops the loop, so later entries stay unloaded and the caller gets 0.
        if (!facing.Load(e.m_strPath.Str(), 0, TRUE, 0, 0) || !mirrored.Load(e.m_strPath.Str(), 0, TRUE, mirror, 0)) {
            ErrorBoxf("%s の読み込みに失敗！", e.m_strPath.Str());
            return 0;
        }
    }
    return 1;
}
