// Drawing of an item: its graphic (stretched when enlarged) and the mark over it.
#include "data/sheet_geometry.h"
#include "game/graphics/dd_draw.h"
#include "game/objects/graphic_src.h"
#include "game/objects/item_obj.h"
#include "game/objects/game_data.h"

namespace {
constexpr int kCell = kCellDots;
}  // namespace

void cItemObj::Draw(DDSURFACEDATA* lpDst, int freeze) {
    // A transparent item is not drawn, but it can still be taken.
    if (m_ItemDef.m_bTransparent) return;
    const int a = freeze ? m_Anime.GetFrame() : m_Anime.Step();
    GRAPHICSRC g;
    ResolveGraphic(&g, 2, m_ItemDef.m_nGraphicKind, m_ItemDef.m_nGraphic, m_ItemDef.m_nFrame, this, a);
    const int giant = GiantScale();
    const int m = g.bCellSize ? g.nCellMul : 1;
    const bool stretched = g.bCellSize ? giant != m : giant > 1;
    if (stretched) {
        if (g.lpSurf)
            DDStretchBlt(lpDst, m_nScrLeft, m_nScrTop, m_nGraphW, m_nGraphH, g.lpSurf, g.nSrcX, g.nSrcY, kCell * m,
                         kCell * m, 1);
    } else if (g.lpSurf1) {
        DDBlt(lpDst, m_nScrLeft, m_nScrTop, m_nGraphW, m_nGraphH, g.lpSurf1, g.nSrcX, g.nSrcY, 1);
    }

    // Mark mode 2 shows the mark in the editor only.
    if (m_ItemDef.m_nMarkMode != 1) return;
    const int n = m_ItemDef.m_nMark;
    const int mx = SheetCellX(n), my = SheetCellY(n);
    if (giant > 1) {
        if (g_lpMarkSurface)
            DDStretchBlt(lpDst, m_nScrLeft, m_nScrTop, m_nGraphW, m_nGraphH, g_lpMarkSurface, mx, my, kCell, kCell, 1);
    } else {
        DDBlt(lpDst, m_nScrLeft, m_nScrTop, kCell, kCell, &g_Surface[SF_MARK], mx, my, 1);
    }
}
