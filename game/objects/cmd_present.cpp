// The executors that show something and may hold the game while it is shown: game waits,
// message windows, effects and pictures, and where an effect or a picture is placed.
#include "game/objects/cmd_exec.h"

#include "common/log.h"
#include "common/message_box.h"
#include "common/platform.h"
#include "data/command.h"
#include "data/system_tables.h"
#include "game/graphics/dd_report.h"
#include "game/graphics/dd_state.h"
#include "game/graphics/dd_surface.h"
#include "game/objects/chara_base.h"
#include "game/objects/hero.h"
#include "game/objects/message_window.h"
#include "game/objects/picture_obj.h"
#include "game/objects/status_ops.h"
#include "game/objects/game_data.h"
#include "game/graphics/sys_ini.h"
#include "game/objects/stage_context.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

namespace {

// Every executor reads its command's numbered parameters through this one accessor, so each
// parameter index passes through m_Params.CheckedAt.
int Param(const cEdCommand& cmd, int i) { return cmd.m_Params.CheckedAt(i); }

// The place of an object kept by pointer: the stage's drawing may have removed it meanwhile.
template <class List, class T> typename List::iterator Find(List& list, const T* p) {
    // Compares addresses, not values, so only the very element the caller kept is found. The walk
    // is linear, and end() comes back when the element is no longer in the list.
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (&*it == p) return it;
    }
    return list.end();
}

// The surface record and the file name beside the picture at the same place of the list.
void ErasePictureAt(size_t index) {
    // The two lists are walked to the index separately. If one is shorter, its walk stops at its
    // end and nothing is erased from it, so neither walk runs past its end.
    auto surf = g_PictureSurface.begin();
    auto def = g_PictureSurfaceDef.begin();
    for (size_t i = 0; i < index && surf != g_PictureSurface.end(); i++) ++surf;
    for (size_t i = 0; i < index && def != g_PictureSurfaceDef.end(); i++) ++def;
    if (surf != g_PictureSurface.end()) {
        // The surface is released while the iterator still points at it, before its record is
        // erased.
        DDReleaseSurface(&*surf);
        g_PictureSurface.erase(surf);
    }
    if (def != g_PictureSurfaceDef.end()) g_PictureSurfaceDef.erase(def);
}

// Scaled pictures go to system memory when DirectDraw cannot stretch from video memory, and
// every picture does when less than a fifth of the video memory is free.
int PictureInSystemMemory(int nScale) {
    // A set lpDTCon keeps every picture in video memory, whatever its scale or the free memory.
    if (lpDTCon) return 0;
    if (nScale != 100 && !g_SysIni.DD_VideoStretch) return 1;
    int total = 0, free = 0;
    DDGetVideoMemory(&total, &free);
    // Example: a total of 64 with 12 free gives 60 < 64, so system memory. A total of 0 or below
    // keeps video memory.
    return total > 0 && free * 5 < total ? 1 : 0;
}

}  // namespace

void EffectPosition(double* pX, double* pY, int w, int h, const cCharaBase* lpChara, int nPlace, int nCellX,
                    int nCellY, int nOffX, int nOffY) {
    // Results are map coordinates. The scroll position is added so that placements made relative
    // to the screen land where the screen now shows.
    const double sx = g_lpStageContext->ScrollX().m_dPos, sy = g_lpStageContext->ScrollY().m_dPos;
    double x = 0, y = 0;
    // Placement 2 uses the first player character, or no character when the player list is empty.
    // Every other placement uses the running character, which may be null.
    const cCharaBase* c = nPlace == 2 ? (Player.empty() ? nullptr : &Player[0]) : lpChara;
    switch (nPlace) {
    case 0:
        // Example: w 100, h 60 and scroll (0, 0) give the top-left (270, 210), which centres the
        // object on (320, 240).
        x = sx + 320 - w / 2;
        y = sy + 240 - h / 2;
        break;
    case 1:
    case 2:
        // Without a character the position stays at the map origin, so only the offsets place the
        // object.
        if (c) {
            x = c->ScreenCentreX() + sx - w / 2;
            y = c->ScreenCentreY() + sy - h / 2;
        }
        break;
    case 3:
        // Cells are 32 pixels. Cell (2, 3) with scroll (64, 0) gives (128, 96).
        x = sx + nCellX * 32;
        y = sy + nCellY * 32;
        break;
    case 4:  // the run-time map has a margin of 10 cells
        // Stage cells ignore the scroll. Cell (0, 0) lands at (320, 320) because of the margin.
        x = (nCellX + 10) * 32;
        y = (nCellY + 10) * 32;
        break;
    // An unknown placement leaves the position at the map origin, to which the offsets are then
    // added.
    default:
        break;
    }
    *pX = x + nOffX;
    *pY = y + nOffY;
}

int ExecGameWait(cCharaBase* lpChara, const cEdCommand& cmd) {
    cStageContext* st = g_lpStageContext;
    // Times are counted in steps of 6 frames, so a parameter of 10 holds the game for 60 frames.
    const int frames = Param(cmd, 0) * 6;
    // A blank window carries the hold: the whole game stands still for the time.
    st->Messages().emplace_back(MW_TEXT, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, MW_TIMED, frames, 0,
                                   lpChara ? lpChara->m_nInstance : 0, 0, 0, 0, 1, 0, 0, 0);
    // The window's address is kept rather than an iterator. After the hold, Find confirms that the
    // window is still listed before it is erased.
    const cMessageWindow* carrier = &st->Messages().back();
    // Mode 0 with no key and no delay is filled in before HoldGame(0) runs, so the hold ends by
    // frame count alone.
    st->Wait().nMode = 0;
    st->Wait().bKey = 0;
    st->Wait().nFrames = frames;
    st->Wait().nDelay = 0;
    g_lpStageContext->HoldGame(0);
    // After the hold the blank carrier is removed if it is still listed, so a game wait leaves no
    // window behind.
    auto it = Find(st->Messages(), carrier);
    if (it != st->Messages().end()) st->Messages().erase(it);
    return 0;
}

void ExecMessage(cCharaBase* lpChara, const cEdCommand& cmd, int bConsecutive) {
    cStageContext* st = g_lpStageContext;
    if (st->CloseRequested()) return;
    const int useId = Param(cmd, 12), id = Param(cmd, 13), erase = Param(cmd, 15);
    const int escapes = Param(cmd, 9);
    auto& list = st->Messages();
    auto place = list.end();  // where the new window goes (end: appended)
    cMessageWindow* reuse = nullptr;
    // With an ID in use, a window already shown under that ID takes one of three paths. It is
    // erased when the erase flag is set. It is refitted in place when the new text measures the
    // same size. Otherwise it is removed, so that the new window takes its place.
    if (useId) {
        auto found = list.end();
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->m_bUseId && it->m_nId == id) {
                found = it;
                break;
            }
        }
        if (found == list.end()) {
            if (erase) return;
        } else if (erase) {
            list.erase(found);
            return;
        } else {
            // The size comparison uses the text after its escapes are expanded, the same form the
            // window is given.
            std::string text = cmd.m_strText;
            if (escapes) ExpandMessageEscapes(text);
            int w = 0, h = 0;
            MeasureMessageText(text.c_str(), &w, &h);
            if (w == found->m_nWidth && h == found->m_nHeight) {
                reuse = &*found;
            } else {
                // erase returns the following position, so the replacement is emplaced where the
                // old window stood and keeps its place in the list order.
                place = list.erase(found);
            }
        }
    } else if (erase) {
        // Erasing needs an ID; without one the command does nothing.
        return;  // "メッセージの消去(メッセージIDが非設定なら消去は失敗)"
    }

    // Example: a time parameter of 5 gives 30 frames.
    const int time = Param(cmd, 7) * 6;
    const int placement = Param(cmd, 0);
    // Placements 4 to 6 anchor on the first player character when there is one. Any other
    // placement, or an empty player list, anchors on the running character.
    const cCharaBase* anchor = placement >= 4 && placement <= 6 && !Player.empty() ? &Player[0] : lpChara;
    // 0 stands for no anchor when the running character is null.
    const int nAnchor = anchor ? anchor->m_nInstance : 0;
    const int duration = Param(cmd, 6), pause = Param(cmd, 8);
    const char* text = cmd.m_strText.c_str();
    cMessageWindow* shown = reuse;
    if (reuse) {
        reuse->Reset(MW_TEXT, text, 0, 0, 0, placement, Param(cmd, 1), Param(cmd, 2), Param(cmd, 3), Param(cmd, 4),
                     Param(cmd, 5), Param(cmd, 10), duration, time, pause, nAnchor, bConsecutive, escapes,
                     Param(cmd, 11), Param(cmd, 16), Param(cmd, 14), useId, id);
    } else {
        auto it = list.emplace(place, MW_TEXT, text, 0, 0, 0, placement, Param(cmd, 1), Param(cmd, 2), Param(cmd, 3),
                               Param(cmd, 4), Param(cmd, 5), Param(cmd, 10), duration, time, pause, nAnchor,
                               bConsecutive, escapes, Param(cmd, 11), Param(cmd, 16), Param(cmd, 14), useId, id);
        shown = &*it;
    }
    // A window without pause runs on its own duration, and the flow goes on at once.
    if (!pause) return;
    // Until-key windows wait for a key, and only the first of a run of consecutive messages sounds
    // the notice. Timed windows wait the time in frames.
    if (duration == MW_UNTIL_KEY) {
        st->Wait().SetWaitMode(1, 1, 0, bConsecutive);
        if (!bConsecutive) g_lpStageContext->PlaySe(kSeMessageNotice);
    } else if (duration == MW_TIMED) {
        st->Wait().SetWaitMode(1, 0, time, bConsecutive);
    }
    // After the hold the window is taken out if still listed, so a pausing message never outlives
    // its wait.
    g_lpStageContext->HoldGame(1);
    auto it = Find(list, shown);
    if (it != list.end()) list.erase(it);
}

void ExecPlayEffect(cCharaBase* lpChara, const cEdCommand& cmd) {
    cStageContext* st = g_lpStageContext;
    if (st->CloseRequested()) return;
    const int n = Param(cmd, 0);
    // Effect 0 clears every effect instead of playing one.
    if (n == 0) {
        st->Effects().clear();
        return;
    }
    const cEdEffect& e = g_Database.m_vEffect.CheckedAt(n);
    const int scale = Param(cmd, 6);
    // The size is a rounded percentage. A 64-pixel width is 96 at scale 150, and 21 at scale 33
    // (21.12 rounded).
    const int w = (int)std::lround(scale * e.m_nWidth * 0.01);
    const int h = (int)std::lround(scale * e.m_nHeight * 0.01);
    double x = 0, y = 0;
    EffectPosition(&x, &y, w, h, lpChara, Param(cmd, 1), Param(cmd, 2), Param(cmd, 3), Param(cmd, 4), Param(cmd, 5));
    const int pause = Param(cmd, 7);
    st->Effects().emplace_back(n, x, y, w, h, pause);
    if (!pause) return;
    int sum = 0;
    // The hold lasts the whole animation. Frame times 2, 3 and 5 give 6*(2+3+5) = 60 frames.
    for (const auto& f : e.m_vFrame) sum += 6 * f.m_nTime;
    st->Wait().SetWaitMode(2, 0, sum, 0);
    g_lpStageContext->HoldGame(0);
}

void ExecShowPicture(cCharaBase* lpChara, const cEdCommand& cmd) {
    cStageContext* st = g_lpStageContext;
    if (st->CloseRequested()) return;
    const int n = Param(cmd, 0), useId = Param(cmd, 12), id = Param(cmd, 13);
    auto& list = st->Pictures();
    // Picture 0 without an ID removes every picture and releases every picture surface, leaving
    // all three lists empty together.
    if (n == 0 && !useId) {  // "ピクチャーの消去(ID非設定なら全消去)"
        list.clear();
        DDReleaseSurfaceList(g_PictureSurface);
        g_PictureSurface.clear();
        g_PictureSurfaceDef.clear();
        return;
    }
    // Pictures, their surfaces and their file definitions are parallel lists matched by position.
    // The index starts at the end, so by default the new picture is appended.
    size_t index = list.size();  // where the new picture goes
    if (useId) {
        size_t i = 0;
        auto found = list.end();
        for (auto it = list.begin(); it != list.end(); ++it, ++i) {
            if (it->m_bUseId && it->m_nPicId == id) {
                found = it;
                break;
            }
        }
        if (found == list.end()) {
            if (n == 0) return;
        } else {
            // The old picture and its surface at the same position are removed. The new one is
            // then inserted at that position, unless picture 0 asked only for removal.
            list.erase(found);
            ErasePictureAt(i);
            if (n == 0) return;
            index = i;
        }
    }

    const cEdPicture& pic = g_Database.m_vPicture.CheckedAt(n);
    const int scale = Param(cmd, 7);
    DDSURFACEDEF def{};
    snprintf(def.szFileName, sizeof def.szFileName, "%s", pic.m_strPath.c_str());
    def.bTransmit = 1;
    def.bSystemMemory = PictureInSystemMemory(scale);
    auto surf = g_PictureSurface.begin();
    auto defAt = g_PictureSurfaceDef.begin();
    // Each insert position is capped at that list's size. A list shorter than the picture list
    // therefore gets its entry appended.
    std::advance(surf, std::min(index, g_PictureSurface.size()));
    std::advance(defAt, std::min(index, g_PictureSurfaceDef.size()));
    DDSURFACEDATA* sd = &*g_PictureSurface.insert(surf, DDSURFACEDATA{});
    g_PictureSurfaceDef.insert(defAt, def);
    const int r = DDCreateSurfaceFromFile(sd, def.szFileName, 1, g_nBpp, def.bSystemMemory, 0, nullptr, 0, 0, 0, 0);
    if (!DDCreateError(r)) {
        ErrorBoxf("%s 読み込み失敗！", def.szFileName);
        ECLogf("%s 読み込み失敗！", def.szFileName);
        Platform().PostCloseMainWindow();
    }

    // The placed size is the loaded surface's size scaled by the percentage, so the placement
    // centres the picture as it is drawn.
    const int w = PercentOf(sd->nWidth, scale), h = PercentOf(sd->nHeight, scale);
    double x = 0, y = 0;
    EffectPosition(&x, &y, w, h, lpChara, Param(cmd, 1), Param(cmd, 2), Param(cmd, 3), Param(cmd, 4), Param(cmd, 5));
    const int duration = Param(cmd, 8), time = Param(cmd, 9) * 6, pause = Param(cmd, 10);
    auto at = list.begin();
    std::advance(at, std::min(index, list.size()));
    auto it = list.emplace(at, n, x, y, w, h, Param(cmd, 11), Param(cmd, 6), scale, duration, time, pause, useId, id);
    if (!pause) return;
    // Mode 3 waits for a key or for the time in frames. Other durations hold the game without a
    // wait mode being set here.
    if (duration == MW_UNTIL_KEY) st->Wait().SetWaitMode(3, 1, 0, 0);
    else if (duration == MW_TIMED) st->Wait().SetWaitMode(3, 0, time, 0);
    const cPictureObj* shown = &*it;
    g_lpStageContext->HoldGame(0);
    // The picture shown is taken away again with its surface (unless its time ended it).
    size_t i = 0;
    // The position is counted along the walk, so the surface and definition at the same place go
    // with the picture.
    for (auto p = list.begin(); p != list.end(); ++p, ++i) {
        if (&*p == shown) {
            list.erase(p);
            ErasePictureAt(i);
            break;
        }
    }
}
