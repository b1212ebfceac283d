// Chip drawing from the editor's graphic sheets and dedicated character surfaces.
#include "editor/core/chip_draw.h"
#include "editor/core/chip_layout.h"
#include "data/sheet_geometry.h"
#include "editor/core/globals.h"

namespace {

constexpr int kCell = kCellDots;
constexpr COLORREF kGridColour = 0xFFFFFF;
constexpr COLORREF kGuideColour = 0x2040FF;
constexpr COLORREF kLimitColour = 0x40FF20;

// bCharaExc picks the dedicated character surfaces, otherwise the graphic sheets; an index outside
// either list gives null.
const cDIBSurface* SheetOf(const CHIPBLIT& b) {
    const cDIBSurface* s = nullptr;
    if (b.bCharaExc) {
        if (b.nSheet >= 0 && (size_t)b.nSheet < g_vCharaExcSurface.size()) s = &g_vCharaExcSurface.At(b.nSheet);
    } else if (b.nSheet >= 0 && b.nSheet < kEdSheetCount) {
        s = &g_EdSheet[b.nSheet];
    }
    return s && s->m_hDC ? s : nullptr;  // a sheet that did not load draws nothing
}

// The copy is skipped when either surface has no device context; otherwise it is stretched or
// copied one to one as ChipBlit decided.
void Copy(cDIBSurface* surface, const CHIPBLIT& b) {
    const cDIBSurface* src = SheetOf(b);
    if (!src || !surface || !surface->m_hDC) return;
    if (b.bStretch) surface->StretchBlt(b.dx, b.dy, b.dw, b.dh, *src, b.sx, b.sy, b.sw, b.sh, FALSE);
    else surface->Blt(b.dx, b.dy, b.dw, b.dh, *src, b.sx, b.sy, FALSE);
}

// The visible cells of one layer; draw gets each occupied record and its dot position.
template <class T, class F>
void DrawLayer(const cVector<T>& layer, int viewW, int viewH, int firstX, int firstY, F draw) {
    // One extra row and column are visited, so a cell only partly inside the view is still drawn;
    // firstX and firstY are the stage cell at the view's top-left, and the dot positions passed to
    // draw are relative to the view.
    const cEdStage& s = g_Stage;
    for (int i = 0; i <= viewH / kCell; i++) {
        int y = firstY + i;
        if (y < 0 || y >= s.m_nHeight) continue;
        for (int j = 0; j <= viewW / kCell; j++) {
            int x = firstX + j;
            if (x < 0 || x >= s.m_nWidth) continue;
            size_t c = (size_t)s.CellIndex(x, y);
            // A layer shorter than the stage's cell count is skipped past its end, and a record
            // whose graphic is 0 counts as empty.
            if (c >= layer.size() || layer[c].m_nGraphic == 0) continue;
            draw(layer[c], j * kCell, i * kCell);
        }
    }
}

}  // namespace

void DrawChip(cDIBSurface* surface, int x, int y, int recordKind, int graphicKind, int chip, int column,
              const cEdChara* chara, BOOL mark, int markNo, BOOL half) {
    // Chip 0 returns before the mark as well, so a record without a graphic never shows its mark.
    if (chip == 0) return;
    CHIPBLIT b;
    // Only character records pass their record on, so animation offsets and facing apply to them
    // alone.
    if (ChipBlit(g_Database, x, y, graphicKind, chip, column, recordKind == kChipRecordChara ? chara : nullptr,
                 half != FALSE, &b))
        Copy(surface, b);
    // The mark is drawn after the chip so it lies on top, and it is drawn even when ChipBlit
    // refused the chip.
    if (mark) DrawChipMark(surface, x, y, markNo, half);
}

void DrawBlockChip(cDIBSurface* surface, int x, int y, const cEdBlock& rec, BOOL half) {
    // The record's frame is the sheet column, and the mark is shown whenever the mark mode is not
    // 0.
    DrawChip(surface, x, y, kChipRecordBlock, rec.m_nGraphicKind, rec.m_nGraphic, rec.m_nFrame, nullptr,
             rec.m_nMarkMode != 0, rec.m_nMark, half);
}

void DrawCharaChip(cDIBSurface* surface, int x, int y, const cEdChara& rec, BOOL half) {
    DrawChip(surface, x, y, kChipRecordChara, rec.m_nGraphicKind, rec.m_nGraphic, rec.m_nFrame, &rec,
             rec.m_nMarkMode != 0, rec.m_nMark, half);
}

void DrawItemChip(cDIBSurface* surface, int x, int y, const cEdItem& rec, BOOL half) {
    DrawChip(surface, x, y, kChipRecordItem, rec.m_nGraphicKind, rec.m_nGraphic, rec.m_nFrame, nullptr,
             rec.m_nMarkMode != 0, rec.m_nMark, half);
}

void DrawChipMark(cDIBSurface* surface, int x, int y, int markNo, BOOL half) {
    if (markNo < 0) return;
    Copy(surface, MarkBlit(x, y, markNo, half != FALSE));
}

void DrawBlockLayer(cDIBSurface* surface, int viewW, int viewH, int firstX, int firstY) {
    DrawLayer(g_Stage.m_vBlock, viewW, viewH, firstX, firstY,
              [&](const cEdBlock& r, int x, int y) { DrawBlockChip(surface, x, y, r, FALSE); });
}

void DrawCharaLayer(cDIBSurface* surface, int viewW, int viewH, int firstX, int firstY) {
    DrawLayer(g_Stage.m_vChara, viewW, viewH, firstX, firstY,
              [&](const cEdChara& r, int x, int y) { DrawCharaChip(surface, x, y, r, FALSE); });
}

void DrawItemLayer(cDIBSurface* surface, int viewW, int viewH, int firstX, int firstY) {
    // Items are drawn at half size, into the top-right quarter of each cell.
    DrawLayer(g_Stage.m_vItem, viewW, viewH, firstX, firstY,
              [&](const cEdItem& r, int x, int y) { DrawItemChip(surface, x, y, r, TRUE); });
}

void DrawCellGrid(cDIBSurface* surface, int width, int height) {
    surface->Grid(0, 0, width, height, kCell, kCell, kGridColour);
}

void DrawCenterGuides(cDIBSurface* surface) {
    surface->SetPen(PS_SOLID, 1, kGuideColour);
    // The pairs of lines sit 32 dots apart around x 320 and y 240 of a 640x480 view.
    surface->Line(304, 0, 304, 479);
    surface->Line(336, 0, 336, 479);
    surface->Line(0, 224, 639, 224);
    surface->Line(0, 256, 639, 256);
}

void DrawScrollLimits(cDIBSurface* surface, int firstX, int firstY) {
    const cEdStage& s = g_Stage;
    surface->SetPen(PS_SOLID, 1, kLimitColour);
    if (s.m_bScrollMinX) {
        // The minimum line is one dot left of the first allowed cell; e.g. a minimum of 5 with
        // firstX 3 puts it at 2*kCell-1.
        int x = (s.m_nScrollMinX - firstX) * kCell - 1;
        surface->Line(x, 0, x, 479);
    }
    if (s.m_bScrollMaxX) {
        // The maximum line is one dot right of the last allowed cell's right edge, hence the +1
        // cell.
        int x = (s.m_nScrollMaxX - firstX + 1) * kCell + 1;
        surface->Line(x, 0, x, 479);
    }
    if (s.m_bScrollMinY) {
        int y = (s.m_nScrollMinY - firstY) * kCell - 1;
        surface->Line(0, y, 639, y);
    }
    if (s.m_bScrollMaxY) {
        int y = (s.m_nScrollMaxY - firstY + 1) * kCell + 1;
        surface->Line(0, y, 639, y);
    }
}
