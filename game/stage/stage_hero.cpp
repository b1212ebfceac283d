// The stage scene's side of the hero: its state for the play phase and the trace, its frame
// of flows, and its movement with the block collision and the view in a sub-step.
#include "common/log.h"
#include "game/objects/chara.h"
#include "game/objects/hero.h"
#include "game/stage/stage_scene.h"

namespace {
// The hero's life ends in this sub-step; the reason goes to the error log.
int HeroDiesOf(const char* lpWhy) {
    ECLogf("%s", lpWhy);
    return kStepHeroDied;
}

bool Squeezed(const cHero& h) { return (h.m_bContactL && h.m_bContactR) || (h.m_bContactU && h.m_bContactD); }

// Pressed from opposite sides: the hero goes back to where the sub-step began.
int Crushed(cHero& h, const char* lpWhy) {
    ECLogf("Player[P1].LRUD = %d,%d,%d,%d", h.m_bContactL, h.m_bContactR, h.m_bContactU, h.m_bContactD);
    h.RestorePosition();
    return HeroDiesOf(lpWhy);
}
}  // namespace

int cScStage::HeroDead() const { return !Player.empty() && Player.front().m_bDead ? 1 : 0; }

int cScStage::GetHeroState(STAGEOBJSTATE& out) const {
    if (Player.empty()) return 0;
    const cHero& h = Player.front();
    out.nId = h.m_nInstance;
    out.dX = h.m_dX, out.dY = h.m_dY;
    out.dVx = h.m_dVx, out.dVy = h.m_dVy;
    out.nHP = h.m_nHp;
    out.bDead = h.m_bDead;
    return 1;
}

void cScStage::StartHeroAnime() {
    if (Player.empty()) return;
    cHero& h = Player.CheckedAt(0);
    h.m_Anime.SetSeq(h.m_bFly ? 2 : 0, TRUE);
}

// With the layered setting the hero is drawn in the layer of its Z, else in the one layer.
int cScStage::HeroInLayer(int nLayer) const {
    if (!g_StageData.m_bUseZ) return 1;
    return !Player.empty() && Player.front().m_Def.m_nZ == nLayer ? 1 : 0;
}

int cScStage::HeroIgnoresDir() const { return !Player.empty() && Player.front().m_bIgnoreDir ? 1 : 0; }
int cScStage::HeroIgnoresButtons() const { return !Player.empty() && Player.front().m_bIgnoreButtons ? 1 : 0; }

int cScStage::RunHeroFrame() {
    if (Player.empty()) return 0;
    cHero& h = Player.CheckedAt(0);
    h.FireTrigger(TRIG_ALWAYS);
    return h.DoFrame(0);
}

int cScStage::MoveHero() {
    if (Player.empty()) return kStepGoOn;
    cHero& h = Player.CheckedAt(0);
    if (m_bCheckHp && CheckHitPoints()) return kStepEndFrame;
    BlockActionUnderHero(&h);
    if (h.m_bRiding) RideCarrier(&h, g_CharaList);

    h.StepX();
    KeepHeroInViewX(&h);
    if (HitBlocksX(&h) == 2) return HeroDiesOf("Dead 1");
    KeepHeroInViewX(&h);

    h.ApplyGravity();
    if (h.StepY() == kWallFellOut) return HeroDiesOf("Dead 2");
    if (KeepHeroInViewY(&h) == 2) return HeroDiesOf("Dead 3");
    if (HitBlocksY(&h) == 2) return HeroDiesOf("Dead 4");
    if (KeepHeroInViewY(&h) == 2) return HeroDiesOf("Dead 5");

    const bool immune = h.m_nCrushImmune != 0;
    if (Squeezed(h) && !immune) return Crushed(h, "Dead SP");
    if (HitBlockCharas(&h, g_CharaList) == 2 && !h.m_bDead && !immune) return HeroDiesOf("Dead 6");
    if ((h.m_bContactL || h.m_bContactR) && HitBlocksXBoth(&h) == 2 && !h.m_bDead && !immune)
        return HeroDiesOf("Dead 7");
    if ((h.m_bContactU || h.m_bContactD) && HitBlocksYBoth(&h) == 2 && !h.m_bDead && !immune)
        return HeroDiesOf("Dead 8");
    if (Squeezed(h) && !immune) return Crushed(h, "Dead 9");
    h.DecayInertiaX();
    h.DecayInertiaY();
    return kStepGoOn;
}
