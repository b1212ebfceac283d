// The frame's back-end steps on Windows: DirectDraw pacing, presentation on both back ends,
// the recovery of lost DirectDraw surfaces, the frame-rate text, the colour animation and
// the 8-bit palettes.
#include "game/shell/scene_mgr.h"

#include "common/frame_timing.h"
#include "common/log.h"
#include "common/message_box.h"
#include "game/graphics/dd_blend.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_fade.h"
#include "game/graphics/dd_lock.h"
#include "game/graphics/dd_scene.h"
#include "game/graphics/win32/dd_win32.h"
#include "game/shell/game_host.h"
#include "game/shell/globals.h"
#include "game/shell/scripted_input.h"
#include "game/shell/win32/game_wnd.h"

#include <cstdio>
#include <cstring>

// Carries out the DirectDraw side of each frame; most steps return early when lpDTCon, the
// Direct3D path, is set. WaitFrame paces, Present shows the back buffer, and RestoreLostSurfaces
// rebuilds surfaces once the primary is lost, reloading file-backed ones and marking the rest
// bLost for their owners to redraw. g_Palette holds the loaded 8-bit palette and g_PaletteWork the
// copy that is rotated and sent to the hardware palette.
static bool Lost(IDirectDrawSurface7* s) {
    return s && (g_DDTestFaults.bLoseSurfaces || s->IsLost() == DDERR_SURFACELOST);
}

void WaitFrame() {
    if (lpDTCon) return;  // DDPresent paces Direct3D frames
    if (ScriptedInput()) return;  // a script's frames are counted, not timed
    // A zero or negative rate falls back to 60; FrameLimit is polled with 1 ms sleeps until it
    // reports true.
    unsigned fps = g_SceneMgr.m_nFps > 0 ? (unsigned)g_SceneMgr.m_nFps : 60;
    while (!FrameLimit(fps)) Platform().Sleep(1);
}

void cSceneMgr::Present() {
    if (lpDTCon) {
        // A failed Direct3D present asks for a device reset rather than retrying.
        if (!DDPresent((unsigned)m_nFps, FALSE, nullptr)) RequestResetDevice();
        return;
    }
    IDirectDrawSurface7* prim = DDSurfaceOf(&g_Primary);
    IDirectDrawSurface7* back = DDSurfaceOf(&g_BackBuffer);
    if (!prim || !back) return;
    // Stages above 60 frames per second cannot wait for the screen's refresh, nor a script.
    bool fast = (m_lpStage && m_nFps > 60) || ScriptedInput();
    if (g_bWindowMode) {
        if (!fast && g_lpDD) g_lpDD->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr);
        prim->Blt(&g_rcWindow, back, nullptr, DDBLT_WAIT, nullptr);
    } else if (g_bCopyPresent || fast) {
        // A plain 640×480 copy replaces the flip when copying is configured or the frame must not
        // wait, since Flip with DDFLIP_WAIT waits for the screen's refresh.
        DDBlt(&g_Primary, 0, 0, 640, 480, &g_BackBuffer, 0, 0, kBltOpaque);
    } else {
        prim->Flip(nullptr, DDFLIP_WAIT);
    }
}

bool RestoreSurface(DDSURFACEDATA* lpSD) {
    IDirectDrawSurface7* s = DDSurfaceOf(lpSD);
    if (!Lost(s)) return true;
    s->Restore();
    if (lpSD->bSystemMemory) return true;
    // Contents the program drew itself are redrawn by their owner.
    lpSD->bLost = 1;
    // Only surfaces loaded from a file are reloaded, at the current depth; a failed reload makes
    // RestoreAll stop at that surface.
    return !DDHasFile(lpSD) || DDReloadSurface(lpSD, g_nBpp);
}

template <class C>
static bool RestoreAll(C& surfaces) {
    for (DDSURFACEDATA& sd : surfaces)
        if (!RestoreSurface(&sd)) return false;
    return true;
}

bool RestoreFontSurfaces(DDSURFACEDATA* lpDigits, int nCount) {
    for (int i = 0; i < nCount && i < kFontCount; i++) {
        IDirectDrawSurface7* s = DDSurfaceOf(&lpDigits[i]);
        if (!Lost(s)) continue;
        s->Restore();
        if (!lpDigits[i].bSystemMemory) DrawDigits(&lpDigits[i], &g_Font[i]);
    }
    return true;
}

int cSceneMgr::RestoreLostSurfaces() {
    if (lpDTCon) return 1;
    if (!Lost(DDSurfaceOf(&g_Primary))) return 1;
    // The primary's loss is the signal to restore everything; DDRestore must succeed before the
    // surface groups are tried, and the first failing group ends the pass with 0.
    if (!DDRestore()) return 0;
    if (!RestoreAll(g_CharaExcSurface) || !RestoreAll(g_EffectSurface) || !RestoreAll(g_SwordSurface) ||
        !RestoreAll(g_PictureSurface) || !RestoreAll(g_MenuSurface) || !RestoreAll(Off_Msg))
        return 0;
    RestoreFontSurfaces(g_DigitSurface, kFontCount);
    return 1;
}

void DrawFpsText(int nShowFps, const char* szText) {
    if (nShowFps == 2) Font10.Draw(&g_BackBuffer, 549, 469, szText);
    else Font16.DrawTextBoxf(&g_BackBuffer, 495, 463, 0, 0, 0, "%s", szText);
}

void AnimateColors() {
    if (lpDTCon) {
        static BLINKSTATE s_Blink;
        StepBlinkColors(s_Blink, g_BlinkColor, g_System.m_nEffectSpeed);
        return;
    }
    if (!g_System.m_bColourAnimation || g_nBpp != 8) return;
    static int s_nCount = 0;
    // Palette cycling runs once every 6 calls: entries 208-239 turn in eight groups of four by one
    // step, and only those 32 entries are sent to the hardware palette.
    if (++s_nCount < 6) return;
    s_nCount = 0;
    for (int first = 208; first < 240; first += 4) DDRotatePalette(g_PaletteWork, first, first + 3, 1, 0, g_PaletteWork);
    if (g_lpDDPalette) g_lpDDPalette->SetEntries(0, 208, 32, (PALETTEENTRY*)&g_PaletteWork[208]);
}

int LoadHbtPalette(int nPalette) {
    if (lpDTCon || g_nBpp != 8) return 1;
    // Only 0-23 exist; another number would name a file that is not there.
    if (nPalette < 0 || nPalette > 23) nPalette = 0;
    char num[8], path[64];
    snprintf(num, sizeof num, "%02d", nPalette);
    snprintf(path, sizeof path, "bmp\\hbt\\hbt%s.dat", num);
    if (!DDLoadBlendTable(g_BlendTable, path)) {
        ErrorBoxf("%s の読み込みに失敗！", path);
        return 0;
    }
    if (!DDLoadPaletteFromFile(g_Palette, g_SurfaceDef[SF_PALETTE].szFileName, g_bWindowMode)) {
        ECLogf("DDLoadPaletteFromFile失敗");
        return 0;
    }
    // Palettes 0-11 rotate entries 16-207 by 16 per palette number, e.g. palette 3 by 48; palettes
    // 12-23 copy the 16-entry block at 16*(n-11), e.g. 16 for 12 and 192 for 23, over the twelve
    // blocks from 16 to 192.
    if (nPalette < 12) {
        DDRotatePalette(g_Palette, 16, 207, 16 * nPalette, 1, g_Palette);
    } else {
        const PALENTRY* block = &g_Palette[16 * (nPalette - 11)];
        PALENTRY copy[16];
        memcpy(copy, block, sizeof copy);
        for (int b = 16; b <= 192; b += 16) memcpy(&g_Palette[b], copy, sizeof copy);
    }
    memcpy(g_PaletteWork, g_Palette, sizeof g_PaletteWork);
    if (g_lpDDPalette) g_lpDDPalette->SetEntries(0, 0, 255, (PALETTEENTRY*)g_PaletteWork);
    return 1;
}
