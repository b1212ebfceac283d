// The play frame's steps over the characters and items: the per-frame latches, lifetimes, the
// states saved at each sub-step, the run of block and ordinary characters, and the removal of
// objects beyond their auto-vanish areas.
#include "game/stage/stage_scene.h"

#include "data/system.h"
#include "game/objects/chara.h"
#include "game/objects/hero.h"
#include "game/objects/item_obj.h"
#include "game/shell/globals.h"

#include <climits>
#include <iterator>
#include <vector>

namespace {

cList<cChara>::iterator FindCharaNode(int nInstance) {
    for (auto it = g_CharaList.begin(); it != g_CharaList.end(); ++it)
        if (it->m_nInstance == nInstance) return it;
    return g_CharaList.end();
}

void RemoveIfThere(cScStage& stage, int nInstance) {
    auto it = FindCharaNode(nInstance);
    if (it != g_CharaList.end()) stage.RemoveChara(it);
}

// Finds the characters of a walk over the list by their instance numbers, in list order: while
// no character was removed, from the last one found (new characters only join at the end);
// after a removal, by a search from the start. Keeps a frame of many characters linear.
class cCharaWalk {
public:
    explicit cCharaWalk(const cScStage& stage)
        : m_Stage(stage), m_nRemovals(stage.m_nCharaRemovals), m_Last(g_CharaList.end()) {}
    cList<cChara>::iterator Find(int nInstance) {
        if (m_nRemovals == m_Stage.m_nCharaRemovals && m_Last != g_CharaList.end()) {
            for (auto it = m_Last; it != g_CharaList.end(); ++it)
                if (it->m_nInstance == nInstance) return m_Last = it;
        }
        m_nRemovals = m_Stage.m_nCharaRemovals;
        return m_Last = FindCharaNode(nInstance);
    }

private:
    const cScStage& m_Stage;
    uint32_t m_nRemovals;
    cList<cChara>::iterator m_Last;
};

// Instance numbers of the characters of one kind: deaths and hit-point checks take characters
// out of the list while it is walked.
std::vector<int> CharaIds(bool bBlock) {
    std::vector<int> ids;
    for (const cChara& c : g_CharaList)
        if ((c.m_Def.m_bBlock != 0) == bBlock) ids.push_back(c.m_nInstance);
    return ids;
}

}  // namespace

void cScStage::ResetFrameLatches() {
    // The riding flag is state that lasts while a character stands on a block character; only
    // the push is noted afresh in every frame.
    for (cHero& h : Player) {
        h.ResetTriggerLatches();
        h.m_bPushed = 0;
    }
    for (cChara& c : g_CharaList) {
        if (!c.m_bDead) c.ResetTriggerLatches();
        c.m_bPushed = 0;
    }
}

void cScStage::TickLifetimes() {
    for (auto it = g_CharaList.begin(); it != g_CharaList.end();) {
        auto next = std::next(it);
        if (!it->m_bDead && it->m_nSpare != INT_MAX && --it->m_nSpare < 0) RemoveChara(it);
        it = next;
    }
    for (auto it = g_ItemList.begin(); it != g_ItemList.end();) {
        if (it->m_nSpare != INT_MAX && --it->m_nSpare < 0) it = g_ItemList.erase(it);
        else ++it;
    }
}

void cScStage::SaveObjectStates() {
    for (cChara& c : g_CharaList) {
        c.TickInvincibility();
        c.ClearLRUD();
        c.SavePosition();
    }
    for (cHero& h : Player) {
        h.TickInvincibility();
        h.ClearLRUD();
        h.SavePosition();
        h.SaveFacing();
        h.SavePrevState();
    }
}

int cScStage::KillCharaByFrame(int nInstance) {
    auto it = FindCharaNode(nInstance);
    if (it == g_CharaList.end()) return 0;
    const int r = KillChara(&*it);
    if (g_System.m_bDeathEffectByStatus) {
        // Its death plays out in the drawing, unless the stage has ended.
        if (r == kStepCleared) {
            RemoveIfThere(*this, nInstance);
            return 1;
        }
        PlaySe(kSeEnemyDeath);
    } else {
        RemoveIfThere(*this, nInstance);
    }
    return r ? 1 : 0;
}

int cScStage::KillCharaByCollision(int nInstance) {
    auto it = FindCharaNode(nInstance);
    if (it == g_CharaList.end()) return 0;
    PlaySe(kSeEnemyDeath);
    const int r = KillChara(&*it);
    if (r == kStepCleared) RemoveIfThere(*this, nInstance);
    return r ? 1 : 0;
}

int cScStage::RunBlockCharas() {
    cCharaWalk walk(*this);
    for (int id : CharaIds(true)) {
        auto it = walk.Find(id);
        if (it == g_CharaList.end()) continue;
        cChara& c = *it;
        // m_bFrameFlag: activated for this sub-step.
        if (c.m_bDead || !c.m_bActive || !c.m_bFrameFlag) continue;
        c.FireTrigger(TRIG_ALWAYS);
        if (c.DoFrame(0)) {
            if (KillCharaByFrame(id)) return 1;
            continue;
        }
        if (m_bCheckHp && CheckHitPoints()) return 1;
        it = walk.Find(id);
        if (it == g_CharaList.end()) continue;
        const int wx = c.StepX();
        const int hx = HitBlocksX(&c);
        c.ApplyGravity();
        const int wy = c.StepY();
        const int hy = HitBlocksY(&c);
        if (hx == 2 || hy == 2 || wy == kWallFellOut) {
            if (KillCharaByCollision(id)) return 1;
        } else if (wx == kWallMapEdgeX || wy == kWallFlyEdgeY) {
            RemoveChara(it);
        } else {
            c.DecayInertiaX();
            c.DecayInertiaY();
        }
    }
    return 0;
}

int cScStage::RunCharas() {
    cCharaWalk walk(*this);
    for (int id : CharaIds(false)) {
        auto it = walk.Find(id);
        if (it == g_CharaList.end()) continue;
        cChara& c = *it;
        if (c.m_bDead || !c.m_bActive || !c.m_bFrameFlag) continue;
        c.FireTrigger(TRIG_ALWAYS);
        if (c.DoFrame(0)) {
            // A character told to vanish goes without dying.
            if (c.m_bVanished) RemoveChara(it);
            else if (KillCharaByFrame(id)) return 1;
            continue;
        }
        if (m_bCheckHp && CheckHitPoints()) return 1;
        it = walk.Find(id);
        if (it == g_CharaList.end()) continue;
        if (c.m_bRiding) RideCarrier(&c, g_CharaList);
        bool deadly = false, leaves = false;
        if (c.StepX() == kWallMapEdgeX) leaves = true;
        if (HitBlocksX(&c) == 2) deadly = true;
        c.ApplyGravity();
        const int wy = c.StepY();
        if (wy == kWallFellOut) deadly = true;
        if (wy == kWallFlyEdgeY) leaves = true;
        if (HitBlocksY(&c) == 2) deadly = true;
        if (HitBlockCharas(&c, g_CharaList) == 2) deadly = true;
        HitBlocksXBoth(&c);
        HitBlocksYBoth(&c);
        const bool squeezed = (c.m_bContactL && c.m_bContactR) || (c.m_bContactU && c.m_bContactD);
        if (squeezed || deadly) {
            if (KillCharaByCollision(id)) return 1;
        } else if (leaves) {
            RemoveChara(it);
        } else {
            c.DecayInertiaX();
            c.DecayInertiaY();
        }
    }
    return 0;
}

void cScStage::VanishOutside(int nKind) {
    if (nKind < 0 || nKind > 2) return;
    const cEdVanishArea& area = g_StageData.m_VanishArea[nKind];
    if (nKind == 2) {
        for (auto it = g_ItemList.begin(); it != g_ItemList.end();) {
            if (it->m_bActive && it->IsOutOfRange(area)) it = g_ItemList.erase(it);
            else ++it;
        }
        return;
    }
    const bool block = nKind == 1;
    for (auto it = g_CharaList.begin(); it != g_CharaList.end();) {
        auto next = std::next(it);
        if ((it->m_Def.m_bBlock != 0) == block && !it->m_bDead && it->m_bActive && it->IsOutOfRange(area))
            RemoveChara(it);
        it = next;
    }
}
