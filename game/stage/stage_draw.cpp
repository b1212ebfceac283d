// The stage's own drawing: the backgrounds and their scrolling, the block cells of the view, the
// status window, the time display with its warning sound, the whole-screen colour change and
// the sight mask around the hero.
#include "game/stage/stage_scene.h"

#include "common/edit_text.h"
#include "common/message_box.h"
#include "common/platform.h"
#include "data/command.h"
#include "data/sheet_geometry.h"
#include "data/system.h"
#include "game/graphics/dd_blend.h"
#include "game/graphics/dd_distort.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_fade.h"
#include "game/graphics/dd_frame.h"
#include "game/graphics/dd_scene.h"
#include "game/graphics/dd_state.h"
#include "game/objects/graphic_src.h"
#include "game/objects/hero.h"
#include "game/objects/status_ops.h"
#include "game/shell/globals.h"
#include "game/objects/play_data.h"
#include "game/objects/block_map.h"

#include <cmath>

namespace {

// Screen size in dots for the fills and tiling below.
constexpr int kScreenW = 640, kScreenH = 480;
// Colour index of the empty screen. It is also the covering colour of the sight mask.
constexpr int kEmptyColour = 16;
// Caps the tiles per row and the rows of one background drawing.
constexpr int kMaxTiles = 1000;
// Index of the work surface that is filled with the plain colour for the Direct3D colour change.
constexpr int SF_SIGHT_WORK = 67;
// Turns an intensity percentage into a level drop: 100 gives 255.
constexpr double kPercentToLevel = 2.5500000000000003;

// A slot whose bitmap was loaded (a missing optional bitmap leaves it without one).
bool HasPicture(const DDSURFACEDATA& s) { return (s.lpDT || s.lpDDObj) && s.nWidth > 0 && s.nHeight > 0; }

// Only the first eight backgrounds have a slot; any later one gets nullptr.
DDSURFACEDATA* BackSlot(size_t k) { return k < 8 ? &g_Surface[SF_BACK1 + k] : nullptr; }

// Moves an automatic offset by one step and wraps it once into 0 .. size.
void Wrap(double& dPos, double dStep, int nSize) {
    // The position is corrected by one size at most. Example: size 256, position 2 and step 5 give
    // -3, then 253.
    dPos -= dStep;
    if (dPos < 0) dPos += nSize;
    else if (dPos >= nSize) dPos -= nSize;
}

// For a positive m the result is in 0..m-1, even for negative a. For example, Mod(-5, 64) = 59, so
// a negative scroll still starts inside the bitmap.
int Mod(int a, int m) {
    const int r = a % m;
    return r < 0 ? r + m : r;
}

// The hero's HP or SP and its maximum (0 while there is no hero).
void HeroStatus(int nItem, int& nValue, int& nMax) {
    // Both values start at 0, so a missing hero gives an empty gauge. nItem 2 reads HP; any other
    // value reads SP.
    nValue = nMax = 0;
    if (Player.empty()) return;
    const cHero& h = Player.CheckedAt(0);
    nValue = nItem == 2 ? h.m_nHp : h.m_nSp;
    nMax = nItem == 2 ? h.m_Def.m_nHP : h.m_Def.m_nSP;
}

DDSURFACEDATA* Accessory() { return &g_Surface[SF_ACCESSORY]; }

}  // namespace

void cScStage::AdvanceBackScroll() {
    for (size_t k = 0; k < g_StageData.m_vBack.size(); k++) {
        cEdStageBack& b = g_StageData.m_vBack[k];
        const DDSURFACEDATA* s = BackSlot(k);
        // Without a slot, a size of 0 is passed.
        if (b.m_bAutoScrollX) Wrap(b.m_dAutoPosX, b.m_dScrollX, s ? s->nWidth : 0);
        if (b.m_bAutoScrollY) Wrap(b.m_dAutoPosY, b.m_dScrollY, s ? s->nHeight : 0);
    }
}

void cScStage::DrawBack(int nLayer) {
    DDSURFACEDATA* target = &g_BackBuffer;
    bool drawn = false;
    for (size_t k = 0; k < g_StageData.m_vBack.size(); k++) {
        const cEdStageBack& b = g_StageData.m_vBack[k];
        // Only backgrounds of the requested layer that are shown from the start are drawn.
        if (b.m_bFront != nLayer || !b.m_bShowAtStart) continue;
        // The first background behind the objects covers the screen; the others show through.
        const int flags = nLayer == 0 && !drawn ? 0 : 1;
        // A colour background fills the screen and counts as drawn, so later layer-0 backgrounds
        // are drawn with flags 1.
        if (b.m_bUseColour) {
            DDFillRect(target, 0, 0, kScreenW, kScreenH, (uint32_t)b.m_nColour);
            drawn = true;
            continue;
        }
        DDSURFACEDATA* s = BackSlot(k);
        if (!s || !HasPicture(*s)) continue;
        // Margins are in 32-dot cells and are subtracted from the camera position.
        const int margin = 32 * m_ScrollX.m_nMargin, marginY = 32 * m_ScrollY.m_nMargin;
        // An automatic background adds its own offset to the camera. Any other multiplies the
        // camera (rounded on X, truncated on Y) by its scroll factor. Example: camera 400, margin
        // 0 and factor 0.5 give 200.
        const int sx = b.m_bAutoScrollX ? (int)(b.m_dAutoPosX + m_ScrollX.m_dPos - margin)
                                        : (int)(((int)(m_ScrollX.m_dPos + 0.5) - margin) * b.m_dScrollX);
        const int sy = b.m_bAutoScrollY ? (int)(b.m_dAutoPosY + m_ScrollY.m_dPos - marginY)
                                        : (int)(((int)m_ScrollY.m_dPos - marginY) * b.m_dScrollY);
        const int w = s->nWidth, h = s->nHeight;
        // Example: sx = 700 on a 256-wide bitmap gives rx = 188. The first tile is 68 dots wide
        // from source x 188, followed by full 256-dot tiles until x passes 640.
        const int rx = Mod(sx, w), ry = Mod(sy, h);
        DDBeginSpriteBatch(0);
        int y = 0, srcY = ry, rowH = h - ry;
        for (int row = 0; row < kMaxTiles && y < kScreenH; row++) {
            int x = 0, srcX = rx, tileW = w - rx;
            for (int t = 0; t < kMaxTiles && x < kScreenW; t++) {
                DDBlt(target, x, y, tileW, rowH, s, srcX, srcY, flags);
                x += tileW;
                srcX = 0;
                tileW = w;
            }
            y += rowH;
            srcY = 0;
            rowH = h;
        }
        DDEndSpriteBatch();
        drawn = true;
    }
    // If no layer-0 background drew, the screen is emptied so the previous frame does not show.
    if (nLayer == 0 && !drawn) DDFill(target, kEmptyColour);
}

void DrawBlockCell(const cEdBlock& block, DDSURFACEDATA* lpTarget, int x, int y) {
    GRAPHICSRC g;
    ResolveGraphic(&g, 0, block.m_nGraphicKind, block.m_nGraphic, block.m_nFrame, nullptr, 0);
    DDBlt(lpTarget, x, y, kCellDots, kCellDots, g.lpSurf1, g.nSrcX, g.nSrcY, 1);
    // Mark mode 1 overlays the cell's mark from the mark sheet on top of its graphic.
    if (block.m_nMarkMode == 1) {
        const int n = block.m_nMark;
        DDBlt(lpTarget, x, y, kCellDots, kCellDots, &g_Surface[SF_MARK], SheetCellX(n), SheetCellY(n), 1);
    }
}

void cScStage::DrawBlocks(int nLayer) {
    DDSURFACEDATA* target = &g_BackBuffer;
    // cx >> 5 and cy >> 5 are the first visible cell column and row.
    const int cx = (int)m_ScrollX.m_dPos, cy = (int)m_ScrollY.m_dPos;
    DDBeginSpriteBatch(1);
    DDFindBatchTexture(&g_Surface[SF_MARK]);
    // 16 rows and 21 columns are one more than 480/32 and 640/32. The extra row and column cover
    // the partial cell when the camera is not on a cell boundary.
    for (int k = 0; k < 16; k++) {
        const int r = (cy >> 5) + k;
        if (r < 0 || r >= m_ScrollY.m_nCells) continue;
        for (int m = 0; m < 21; m++) {
            const int c = (cx >> 5) + m;
            if (c < 0 || c >= m_ScrollX.m_nCells) continue;
            // The map is stored row by row with a stride of 2^m_nShift cells. Example: shift 8,
            // row 3, column 5 give index 773.
            const size_t i = ((size_t)r << m_ScrollX.m_nShift) + (size_t)c;
            if (i >= g_BlockMap.size()) continue;
            cEdBlock& b = g_BlockMap[i];
            // CheckBlockConditions runs before the transparency test, so a transparent cell can
            // still set its latch.
            if (b.m_nGraphic == 0 || b.m_bFront != nLayer || !CheckBlockConditions(b) || b.m_bTransparent) continue;
            // Example: cx = 70 makes the first column start at x = -6.
            DrawBlockCell(b, target, 32 * m - cx % 32, 32 * k - cy % 32);
        }
    }
    DDEndSpriteBatch();
}

void cScStage::DrawHud() {
    DDSURFACEDATA* target = &g_BackBuffer;
    const cVector<cEdSysStatusItem>& items = g_System.m_vStatusItem;
    // At most five items are laid out: total score, score, HP, SP and lives, by their index.
    const int n = (int)items.size() < 5 ? (int)items.size() : 5;
    int shown = 0, sum = 0;
    int width[5] = {};
    for (int j = 0; j < n; j++) {
        const cEdSysStatusItem& it = items[(size_t)j];
        if (!it.m_bShow) continue;
        shown++;
        // An item is 16 dots for a symbol or 16 per label character wide. HP and SP then add a
        // 50-dot gauge; the others add 16 dots per digit.
        width[j] = it.m_bSymbol ? 16 : 16 * CountChars(it.m_strLabel.Str());
        if (j == 2 || j == 3) width[j] += 50;
        else width[j] += 16 * it.m_nDigits;
        sum += width[j];
    }
    if (shown == 0) return;
    // The gaps divide the 638 dots evenly. Example: three items totalling 308 dots give 330 / 4 =
    // 82 dots before, between and after them.
    const int gap = (638 - sum) / (shown + 1);
    if (!g_StageData.m_bShowStatus) return;
    DDBlt(target, 0, 0, 640, 20, &g_Surface[SF_STATUS_WINDOW], 0, 0, 0);

    int x = gap;
    for (int j = 0; j < n; j++) {
        const cEdSysStatusItem& it = items[(size_t)j];
        if (!it.m_bShow) continue;
        const char* label = it.m_strLabel.Str();
        if (it.m_bSymbol) DDBlt(target, x, 3, 16, 16, Accessory(), 16 * j, 32, 1);
        if (j == 0 || j == 1) {
            const int v = j == 0 ? g_Play.m_nTotalScore : g_Play.m_nScore;
            if (it.m_bSymbol) Font16.Drawf(target, x + 16, 3, "%d", v);
            else Font16.Drawf(target, x, 3, "%s%d", label, v);
        } else if (j == 2 || j == 3) {
            int value, max;
            HeroStatus(j, value, max);
            int bx = x + 16;
            if (!it.m_bSymbol) {
                Font16.Drawf(target, x, 3, "%s", label);
                bx = x + 16 * CountChars(label);
            }
            const int col = j == 2 ? 0 : 64;
            DDBlt(target, bx, 3, 50, 16, Accessory(), col, 128, 1);
            // The gauge fill is value * max / 50 scaled, with a 64-bit product. Example: 30 of 80
            // gives 30 * 50 / 80 = 18 dots.
            int fill = max != 0 ? (int)((int64_t)value * 50 / max) : 0;
            // The filling never reads past its own 50 dots of the sheet.
            fill = fill < 0 ? 0 : fill > 50 ? 50 : fill;
            // The threshold test chooses the sheet row of the filling.
            const int y0 = CheckStatusThreshold(it, value, max) ? 160 : 144;
            if (fill > 0) DDBlt(target, bx, 3, fill, 16, Accessory(), col, y0, 1);
            if (it.m_bShowNumber) Font10.Drawf(target, bx, 6, "%d", value);
        } else {
            const int lives = g_Play.m_nLives;
            const bool unlimited = lives == kUnlimitedLives;
            if (it.m_bSymbol) {
                if (unlimited) Font16.Draw(target, x + 16, 3, "∞");
                else Font16.Drawf(target, x + 16, 3, "%d", lives);
            } else if (unlimited) {
                Font16.Drawf(target, x, 3, "%s∞", label);
            } else {
                Font16.Drawf(target, x, 3, "%s%d", label, lives);
            }
        }
        x += width[j] + gap;
    }
}

void cScStage::DrawTime(int timerSound) {
    if (m_bNoTimeLimit) return;
    DDDrawNumber(&g_BackBuffer, 272, 24, 32, 32, &g_Surface[SF_WORD], 0, 160, 1, m_nTimeLeft, 3, 1);
    // The warning sound needs time left from 1 to the warning time, a true FrameCounter(2, fps),
    // and timerSound equal to 1.
    if (m_nTimeLeft >= 1 && m_nTimeLeft <= g_StageData.m_nWarnTime && FrameCounter(2, (unsigned)g_SceneMgr.m_nFps) &&
        timerSound == 1)
        PlaySe(kSeWarningCount);
}

void cScStage::StartColorChange(const cEdCommand& cmd) {
    COLORCHANGE& c = m_ColorChange;
    // Missing parameters read as 0.
    auto param = [&cmd](int i) { return i < (int)cmd.m_Params.size() ? cmd.m_Params[(size_t)i] : 0; };
    const int ret = param(4) ? 1 : 0;
    // A return with nothing to return from is ignored.
    if (lpDTCon && ret && !c.bActive) return;
    if (!lpDTCon && g_nBpp == 8 && ret && !c.bApplied) return;
    // The current settings are saved first, so a return can move from the level it reached back
    // toward 255.
    c.savedR = c.r, c.savedG = c.g, c.savedB = c.b;
    c.nSavedIntensity = c.nIntensity;
    c.nSavedLevel = c.nLevel;
    c.r = (uint8_t)param(0), c.g = (uint8_t)param(1), c.b = (uint8_t)param(2);
    c.nIntensity = param(3);
    c.bReturn = ret;
    c.nDuration = param(5) * 6;
    c.bBlink = param(6);
    c.nBlinkCount = param(7);
    c.bActive = 1;
    c.nCount = c.nBlinks = 0;
    if (!ret) {
        c.nLevel = 0;
        c.bApplied = 1;
    } else {
        // A return restores the previous colour and intensity; only the level moves.
        c.r = c.savedR, c.g = c.savedG, c.b = c.savedB;
        c.nIntensity = c.nSavedIntensity;
    }
}

void cScStage::DrawColorChange(int freeze) {
    COLORCHANGE& c = m_ColorChange;
    if (!c.bActive) return;
    const double d = c.nDuration, cnt = c.nCount;
    double level;
    // A return goes linearly from the saved level to 255. Example: saved level 100, duration 60
    // and count 30 give 177.5, truncated to 177.
    if (c.bReturn) level = c.nDuration == 0 ? 255 : cnt / d * (255 - c.nSavedLevel) + c.nSavedLevel;
    else level = 255 - (c.nDuration == 0 ? 1.0 : cnt / d) * c.nIntensity * kPercentToLevel;
    int L = (int)level;
    L = L < 0 ? 0 : L > 255 ? 255 : L;
    const bool done = c.nCount >= c.nDuration;

    if (lpDTCon) {
        auto mix = [&c](int nLevel) {
            c.nLevel = nLevel;
            DDSURFACEDATA* back = &g_BackBuffer;
            // When the back buffer can be redirected, a work surface filled with the colour is
            // alpha-blended over the frame at the level. Otherwise DDChangeColor tints the frame
            // directly.
            if (DDRedirectBackBuffer(&back)) {
                DDSURFACEDATA* work = &g_Surface[SF_SIGHT_WORK];
                DDFillRGB(work, (uint32_t)c.r << 16 | (uint32_t)c.g << 8 | c.b);
                DDAlphaBlt(&g_BackBuffer, 0, 0, kScreenW, kScreenH, work, 0, 0, 0, g_BlendTable, nLevel);
            } else {
                DDChangeColor(&g_BackBuffer, 0, 0, kScreenW, kScreenH, nLevel, c.r, c.g, c.b);
            }
        };
        // A blink runs to the end, shows level 255 for one frame and restarts the count, until
        // nBlinkCount blinks have passed.
        if (c.bBlink && !c.bReturn) {
            if (!done) {
                mix(L);
                if (!freeze) c.nCount++;
            } else {
                mix(255);
                if (!freeze) {
                    c.nCount = 0;
                    if (++c.nBlinks >= c.nBlinkCount) c.bActive = 0;
                }
            }
        } else if (c.bReturn) {
            mix(L);
            if (!freeze) {
                if (!done) c.nCount++;
                else c.bActive = 0;
            }
        } else {
            // A finished plain change keeps drawing its final level. Only an intensity of 0 ends
            // it.
            mix(L);
            if (!freeze) {
                if (!done) c.nCount++;
                else if (c.nIntensity == 0) c.bActive = 0;
            }
        }
        return;
    }

    // Frozen frames leave the palette as it is. Outside 8 bits the change ends at once.
    if (freeze) return;
    if (g_nBpp != 8) {
        c.bActive = 0;
        return;
    }
    if (c.bBlink && !c.bReturn) {
        if (!done) {
            // The working palette is the original blended toward the colour at the level.
            DDBlendPalette(g_PaletteWork, 0, 255, L, c.r, c.g, c.b, g_Palette);
            DDSetScreenPalette(g_PaletteWork);
            c.nLevel = L;
            c.nCount++;
        } else {
            DDSetScreenPalette(g_Palette);
            c.nLevel = 255;
            c.nCount = 0;
            if (++c.nBlinks >= c.nBlinkCount) c.bActive = 0;
        }
        return;
    }
    DDBlendPalette(g_PaletteWork, 0, 255, L, c.r, c.g, c.b, g_Palette);
    DDSetScreenPalette(g_PaletteWork);
    c.nLevel = L;
    if (!done) c.nCount++;
    else c.bActive = 0;
}

void cScStage::MakeSightMask(DDSURFACEDATA* lpMask, DDSURFACEDATA* lpDisc) {
    int r = 0, mode = 0;
    if (!Player.empty()) {
        r = Player.CheckedAt(0).m_nSightRadius;
        mode = Player.CheckedAt(0).m_Def.m_nSightShape;
    }
    if (r < 0) r = 0;
    // Both surfaces are released first, so each call rebuilds the mask.
    DDReleaseSurface(lpMask);
    DDReleaseSurface(lpDisc);
    // Example: r = 100 gives a 1480 x 1160 mask.
    const int w = 1280 + 2 * r, h = 960 + 2 * r;
    auto create = [](DDSURFACEDATA* s, int cw, int ch) {
        // A failed creation reports out of memory and asks the main window to close. The code
        // after it still runs.
        if (DDCreateSurface(s, cw, ch, 1, 1, 0, nullptr, 0)) return;
        OutOfMemory();
        Platform().PostCloseMainWindow();
    };
    create(lpMask, w, h);
    DDFill(lpMask, kEmptyColour);
    // With radius 0 the mask stays fully covering.
    if (r == 0) return;
    // Shapes other than 1 and 2 cut a 2r square of colour 0 at the centre.
    if (mode != 1 && mode != 2) {
        DDFillRect(lpMask, w / 2 - r, h / 2 - r, 2 * r, 2 * r, 0);
        return;
    }
    create(lpDisc, 2 * r, 2 * r);
    // Colour depth setting 1 fills the disc with the key colour; otherwise it is filled with 0.
    if (g_System.m_nColourDepth == 1)
        DDFillRectRGB(lpDisc, 0, 0, 2 * r, 2 * r,
                      (uint32_t)g_System.m_byKeyR << 16 | (uint32_t)g_System.m_byKeyG << 8 | g_System.m_byKeyB);
    else DDFillRect(lpDisc, 0, 0, 2 * r, 2 * r, 0);
    DDCircleBlt(lpMask, w / 2, h / 2, r, r, r, 1, lpDisc, r, r, 0);
}
