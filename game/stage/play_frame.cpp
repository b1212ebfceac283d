// The play phase of the stage scene: one frame of play in its fixed order (input, time, the
// logic sub-steps, drawing), the pause key, the time limit and play time, and the composition
// of one drawn frame.
#include "game/stage/stage_scene.h"

#include "common/platform.h"
#include "game/graphics/dd_scene.h"
#include "game/objects/hero.h"
#include "game/objects/status_ops.h"
#include "game/shell/globals.h"
#include "game/shell/input.h"
#include "game/shell/input_source.h"
#include "game/objects/play_data.h"

namespace {
constexpr int kMaxPlayTime = 599999;  // hundredths of a second
}

void cScStage::PhasePlay() {
    if (m_bCloseRequest) {
        Platform().PostCloseMainWindow();
        return;
    }
    if (CheckPause()) {
        m_nStep = 0;
        m_nPhase = PH_PAUSE;
        return;
    }
    if (CheckReplayKeys()) return;
    m_nFrameCount += 1;

    cInput& in = CheckedAt(g_Input, 0);
    if (g_SceneMgr.m_nPlayMode == 4) {
        in.ClearDir();
        in.ClearButtons();
        if (PlayReplayInput(in)) {
            g_Play.ResetForRetry(1, g_SceneMgr.m_nPlayKind);
            SetStage(1, 1);
            m_nPhase = PH_START;
            return;
        }
        in.m_nDirCode = DirCode(in.m_nDir);
        in.UpdateHistory();
        in.UpdateKeyLog();
    } else {
        if (HeroIgnoresDir()) in.ClearDir();
        if (HeroIgnoresButtons()) in.ClearButtons();
        // A button that closed a menu does not act in play until every button is released.
        if (in.m_nButton == 0) m_bButtonLatch = 0;
        else if (m_bButtonLatch) in.ClearButtons();
        in.UpdateHistory();
        in.UpdateKeyLog();
        if (g_System.m_bReplayKeys) RecordReplayInput(in);
    }

    CountPlayTime();
    if (TickTimeLimit(-1) == 1 && !HeroDead()) {
        PlaySe(kSePlayerDeath);
        HeroDeath();
        return;
    }
    ResetFrameLatches();

    // A step that ends the play ends the frame at once, without drawing it.
    auto ends = [this](int r) {
        switch (r) {
        case kStepCleared:
            CheckRanking();
            m_nPhase = PH_CLEAR;
            return true;
        case kStepHeroDied: HeroDeath(); return true;
        case kStepEndFrame: return true;
        default: return false;
        }
    };
    const int factor = g_StageData.m_nFrameFactor;
    for (int s = 1; s <= factor; s++) {
        m_nSubStep = s;
        m_nSubStepTotal += 1;
        UpdateActivation();
        if (!HeroDead()) TickLifetimes();
        SaveObjectStates();
        m_ScrollX.Step();
        m_ScrollY.Step();
        if (!HeroDead() && RunBlockCharas()) return;
        if (!HeroDead()) {
            if (RunHeroFrame()) {
                HeroDeath();
                return;
            }
            if (m_nEndRequest == 1 && ends(kStepCleared)) return;
            if (m_nEndRequest == 2 && ends(kStepHeroDied)) return;
            if (ends(MoveHero())) return;
        }
        if (!HeroDead() && RunCharas()) return;
        MoveShots();
        if (s == 1 && !HeroDead()) {
            if (m_bVanishChara) VanishOutside(0);
            if (m_bVanishBlockChara) VanishOutside(1);
            if (m_bVanishItem) VanishOutside(2);
        }
        if (!HeroDead()) {
            if (ends(BlockItemUnderHero(&Player.CheckedAt(0)))) return;
            if (ends(HitCharas())) return;
        }
        if (!HeroDead() && ends(HitItems())) return;
    }
    Draw(1, 0, 1, 1);
}

void cScStage::HeroDeath() {
    PlaySe(kSePlayerDeath);
    if (HeroDie() == 1) {
        CheckRanking();
        m_nPhase = PH_CLEAR;
    }
}

int cScStage::CheckPause() {
    // Read directly: holding SPACE opens the menu again as soon as it was left.
    if (!KeyHeld(vk::Space)) return 0;
    PlaySe(kSeMenu);
    m_nSavedPhase = m_nPhase;
    m_nSavedStep = m_nStep;
    return 1;
}

int cScStage::TickTimeLimit(int nStep) {
    if (m_bNoTimeLimit || !FrameCounter(1, 60)) return 0;
    m_nTimeLeft += nStep;
    if (m_nTimeLeft > 999) {
        m_nTimeLeft = 999;
        return 0;
    }
    if (m_nTimeLeft <= 0) {
        m_nTimeLeft = 0;
        return 1;
    }
    return 0;
}

void cScStage::CountPlayTime() {
    if (m_nPlayTime >= kMaxPlayTime) return;
    m_nPlayFrames += 1;
    const int64_t t = (int64_t)m_nPlayFrames * 100 / 60;
    m_nPlayTime = t > kMaxPlayTime ? kMaxPlayTime : (int)t;
}

void cScStage::Draw(int full, int freeze, int timerSound, int notice) {
    // Conditions met while drawing draw no random numbers: drawing must not change play.
    cNoRandomDraw noRandom;
    // After lost surfaces the shot sheet is drawn again before anything uses it.
    DDSURFACEDATA &sheet = g_Surface[63], &mirror = g_Surface[64];
    if (sheet.bLost || mirror.bLost) {
        BuildShotSheet();
        sheet.bLost = mirror.bLost = 0;
    }
    if (ScrEffectRunning()) DDSetVirBackBuffer(1);
    AdvanceBackScroll();
    DrawBack(0);
    if (full == 0 && m_nPhase == PH_PAUSE && g_System.m_bHideObjectsOnPause) {
        DrawBack(1);
        DrawColorChange(freeze);
        return;
    }
    DrawPictures(0, freeze);
    DrawBlocks(0);
    const int layers = g_StageData.m_bUseZ ? 8 : 1;
    for (int L = 0; L < layers; L++) {
        if (HeroInLayer(L)) DrawHero(freeze);
        DrawItems(L, freeze);
        DrawCharas(L, freeze);
        DrawShots(L, freeze);
    }
    DrawBack(1);
    DrawBlocks(1);
    DrawSightMask();
    DrawPictures(1, freeze);
    DrawEffects(freeze);
    DrawMessages(freeze);
    DrawScrEffect(freeze);
    DrawHud();
    DrawTime(timerSound);
    if (notice) DrawNotice();
    AnimateColors();
    DrawColorChange(freeze);
}
