// Contacts of one sub-step between shots and characters, characters and characters, shots and
// shots, and the hero and the items; the death, killing and removal of characters; taking an
// item.
#include "game/stage/stage_scene.h"

#include "game/objects/chara.h"
#include "game/objects/hero.h"
#include "game/objects/item_obj.h"
#include "game/objects/shot_obj.h"
#include "game/shell/globals.h"

#include <algorithm>
#include <vector>

namespace {
// Only objects on screen meet, unless the stage lets every object meet.
bool TakesPart(const cGameObj& o) { return o.m_bOnScreen || !g_StageData.m_bNoDamageOffscreen; }

// Linear search of an instance-id list; an empty list gives false.
bool Contains(const cList<int32_t>& l, int32_t n) { return std::find(l.begin(), l.end(), n) != l.end(); }

// A shot out of its faction list (every list: a bad faction was filed under the first) and out
// of the stage's list, which destroys it.
void DropShot(cScStage& st, cShotObj* lpShot) {
    for (auto& l : st.m_vFactionShots) l.remove(lpShot);
    // The shot is found by address among the stage's own elements and only the first match is
    // erased, so the caller must not use lpShot, or any iterator to it in a faction list, after
    // this call.
    for (auto it = st.m_lShots.begin(); it != st.m_lShots.end(); ++it) {
        if (&*it == lpShot) {
            st.m_lShots.erase(it);
            return;
        }
    }
}

// Only the first player counts as the hero; null when there is none, and the callers below accept
// that null.
cHero* Hero() { return Player.empty() ? nullptr : &Player.CheckedAt(0); }
}  // namespace

// The order is shots on characters, then characters on characters, then shots on shots; any result
// other than kStepGoOn from the first two skips the rest. With a nonzero precision, shots are
// tested only on sub-steps flagged in m_vCheckShotHits, read at m_nSubStep - 1, so sub-steps count
// from 1; with precision 0 they are tested on every sub-step.
int cScStage::HitCharas() {
    const bool shotsNow =
        g_StageData.m_nShotHitPrecision == 0 || CheckedAt(m_vCheckShotHits, m_nSubStep - 1) != 0;
    if (shotsNow) {
        const int r = HitShotsOnCharas();
        if (r != kStepGoOn) return r;
    }
    const int r = HitCharasOnCharas();
    if (r != kStepGoOn) return r;
    HitShotsOnShots();
    return kStepGoOn;
}

// Shots against characters.
int cScStage::HitShotsOnCharas() {
    const int nLists = (int)m_vFactionShots.size();
    const int nCharaLists = (int)m_vFactionCharas.size();
    // Shot list s and character list c are taken as the same faction when s == c, so shots never
    // meet characters at their own index.
    for (int s = 0; s < nLists; s++) {
        cList<cShotObj*>& shots = m_vFactionShots[(size_t)s];
        if (shots.empty()) continue;
        // A shot that hit goes after it has met every list: it hurts each faction it meets.
        std::vector<cShotObj*> used;
        for (int c = 0; c < nCharaLists; c++) {
            cList<cCharaBase*>& charas = m_vFactionCharas[(size_t)c];
            if (c == s || charas.empty()) continue;
            for (cShotObj* J : shots) {
                if (!TakesPart(*J)) continue;
                for (cCharaBase* K : charas) {
                    // Characters with m_nInvincible 2 are passed over entirely, before any overlap
                    // test or trigger.
                    if (!TakesPart(*K) || !K->m_bActive || K->m_bDead || K->m_Def.m_nInvincible == 2) continue;
                    if (!K->m_ShotBox.Intersects(J->m_HitBox)) continue;
                    // Each character's instance is hit at most once by a shot that remembers it in
                    // m_lHitCharas.
                    if (Contains(J->m_lHitCharas, K->m_nInstance)) continue;
                    K->FireTrigger(TRIG_HIT_SHOT);
                    const cEdShot& p = J->m_Shot;
                    // A shot with no power, impact or item palette, or a target that IsInvincible,
                    // only fires the trigger; it is not recorded in m_lHitCharas, so the trigger
                    // fires again on every sub-step the two overlap.
                    if ((p.m_nPower == 0 && p.m_nImpact == 0 && p.m_nItemPalette == 0) || K->IsInvincible()) continue;
                    // TakeShotHit returning true means the character died; only m_nOperation 1
                    // gets the enemy-death sound. Only a clear or the hero's death stops the pass;
                    // other results of RunDeath are ignored here.
                    if (K->TakeShotHit(*J)) {
                        if (K->m_nOperation == 1) PlaySe(kSeEnemyDeath);
                        int r = RunDeath(K);
                        if (r == kStepCleared || r == kStepHeroDied) return r;
                    } else {
                        PlaySe(kSeDamage);
                        K->StartInvincibility();
                    }
                    // The pass flag is chosen by whether the target is a block character.
                    const int pierce = K->m_Def.m_bBlock ? p.m_bPassBlockChara : p.m_bPassChara;
                    // Objects that are not shots, and piercing shots, stay in play and remember K;
                    // other shots are queued once in used and keep hurting every character they
                    // overlap in this pass before being dropped.
                    if (!J->m_bShot || pierce == 1) J->m_lHitCharas.push_back(K->m_nInstance);
                    else if (std::find(used.begin(), used.end(), J) == used.end()) used.push_back(J);
                    // A temporary item is built from the palette entry and taken by the hero at
                    // once; m_bActive is set because PickUpItem refuses inactive items, and with
                    // no hero nothing happens.
                    if (p.m_nItemPalette != 0) {
                        if (const cEdItem* def = FindPaletteItem(p.m_nItemPalette, p.m_nItemIndex)) {
                            cEdItem copy = *def;
                            cItemObj item;
                            item.Setup(-1, copy, 0);
                            item.m_bActive = 1;
                            int r = PickUpItem(&item, Hero());
                            if (r) return r;
                        }
                    }
                }
            }
        }
        // Dropping only after the character loops keeps the iteration over shots valid, since
        // DropShot removes from that same list.
        for (cShotObj* J : used) DropShot(*this, J);
    }
    return kStepGoOn;
}

// Characters against characters of other factions; both are hurt before either dies.
int cScStage::HitCharasOnCharas() {
    const int nCharaLists = (int)m_vFactionCharas.size();
    auto meets = [](const cCharaBase* c) {
        return TakesPart(*c) && !c->m_Def.m_bBlock && c->m_bActive && !c->m_bDead;
    };
    // Pairs with i < j meet each pair of factions once and never a faction with itself; block
    // characters never take part.
    for (int i = 0; i < nCharaLists; i++) {
        for (int j = i + 1; j < nCharaLists; j++) {
            cList<cCharaBase*>& li = m_vFactionCharas[(size_t)i];
            cList<cCharaBase*>& lj = m_vFactionCharas[(size_t)j];
            if (li.empty() || lj.empty()) continue;
            for (cCharaBase* L : li) {
                if (!meets(L)) continue;
                for (cCharaBase* N : lj) {
                    if (!meets(N) || !L->m_BodyBox.Intersects(N->m_BodyBox)) continue;
                    L->FireTrigger(TRIG_HIT_CHARA);
                    N->FireTrigger(TRIG_HIT_CHARA);
                    // Each side is hurt only when the other has ram power or impact and it is not
                    // immune to that instance; both damages are applied before any death runs, so
                    // two characters that ram each other are both hit.
                    const bool hurtL = (N->m_Def.m_nRamPower != 0 || N->m_Def.m_nRamImpact != 0) &&
                                       !L->IsImmuneTo(N->m_nInstance);
                    const int dL = hurtL ? L->TakeBodyHit(*N) : 0;
                    const bool hurtN = (L->m_Def.m_nRamPower != 0 || L->m_Def.m_nRamImpact != 0) &&
                                       !N->IsImmuneTo(L->m_nInstance);
                    const int dN = hurtN ? N->TakeBodyHit(*L) : 0;
                    if (hurtL || hurtN) PlaySe(kSeDamage);
                    const struct {
                        bool hurt;
                        int dead;
                        cCharaBase *victim, *attacker;
                    } hits[2] = {{hurtL, dL, L, N}, {hurtN, dN, N, L}};
                    // A victim that survives gains immunity to its attacker's instance, so the
                    // same pair does not hurt each other again on the next sub-step.
                    for (const auto& h : hits) {
                        if (!h.hurt) continue;
                        if (h.dead) {
                            if (h.victim->m_nOperation == 1) PlaySe(kSeEnemyDeath);
                            int r = RunDeath(h.victim);
                            if (r == kStepCleared || r == kStepHeroDied) return r;
                        } else {
                            h.victim->AddImmunity(h.attacker->m_nInstance);
                        }
                    }
                }
            }
        }
    }
    return kStepGoOn;
}

// Shots against shots: a clashing shot meeting another is erased, the weaker of two
// clashing ones (both when equal).
void cScStage::HitShotsOnShots() {
    const int nLists = (int)m_vFactionShots.size();
    for (int i = 0; i < nLists; i++) {
        for (int j = i + 1; j < nLists; j++) {
            cList<cShotObj*>& li = m_vFactionShots[(size_t)i];
            cList<cShotObj*>& lj = m_vFactionShots[(size_t)j];
            if (li.empty() || lj.empty()) continue;
            // The iterators are advanced before DropShot, which removes the shot from this very
            // list and would otherwise leave the iterator on an erased element.
            for (auto qi = li.begin(); qi != li.end();) {
                cShotObj* Q = *qi;
                bool eraseQ = false;
                for (auto pi = lj.begin(); pi != lj.end();) {
                    cShotObj* P = *pi;
                    // Nothing happens unless at least one of the two carries the break flag and
                    // they overlap.
                    const bool q = Q->m_Shot.m_bShotBreaks != 0, p = P->m_Shot.m_bShotBreaks != 0;
                    if ((!q && !p) || !Q->OverlapsRect(P->m_dX, P->m_dY, P->m_dRight, P->m_dBottom)) {
                        ++pi;
                        continue;
                    }
                    bool eraseP = false;
                    // With both breaking, values decide: sq 3 and sp 2 erase only P; sq 2 and sp 2
                    // erase both. eraseQ only accumulates, so Q keeps meeting the rest of lj and
                    // can erase several P before it goes.
                    if (q && p) {
                        const int sq = Q->m_Shot.m_nBreakValue, sp = P->m_Shot.m_nBreakValue;
                        eraseP = sp <= sq;
                        eraseQ = eraseQ || sp >= sq;
                    } else if (q) {
                        eraseQ = true;
                    } else {
                        eraseP = true;
                    }
                    ++pi;
                    if (eraseP) DropShot(*this, P);
                }
                ++qi;
                if (eraseQ) DropShot(*this, Q);
            }
        }
    }
}

// Take modes: 0 is removed from g_ItemList once taken, 1 is taken once per touch, 2 is never taken
// here; carried items are skipped.
int cScStage::HitItems() {
    cHero* hero = Hero();
    if (!hero) return kStepGoOn;
    for (auto it = g_ItemList.begin(); it != g_ItemList.end();) {
        cItemObj& item = *it;
        const int type = item.m_ItemDef.m_nTakeMode;
        if (!item.m_bActive || item.m_bCarried || type == 2) {
            ++it;
            continue;
        }
        if (!item.OverlapsRect(hero->m_ItemBox.dLeft, hero->m_ItemBox.dTop, hero->m_ItemBox.dRight,
                               hero->m_ItemBox.dBottom)) {
            // Left behind: it can be taken again the next time it is touched.
            if (type == 1) hero->m_lTouchedItems.remove(item.m_nInstance);
            ++it;
            continue;
        }
        hero->FireTrigger(TRIG_HIT_ITEM);
        // A mode-1 item already in m_lTouchedItems is not taken again until the hero has left it.
        if (type == 1) {
            if (Contains(hero->m_lTouchedItems, item.m_nInstance)) {
                ++it;
                continue;
            }
            hero->m_lTouchedItems.push_back(item.m_nInstance);
        }
        int r = PickUpItem(&item, hero);
        // The item is erased only after PickUpItem has used it, and before returning r, so a taken
        // mode-0 item is gone even when its commands end the step.
        if (type == 0) it = g_ItemList.erase(it);
        else ++it;
        if (r) return r;
    }
    return kStepGoOn;
}

int cScStage::PickUpItem(cItemObj* lpItem, cHero* lpHero) {
    if (!lpItem || !lpHero) return kStepGoOn;
    cEdItem& def = lpItem->m_ItemDef;
    // An item with m_nGraphic 0, take mode 2 or not active is not taken and runs no commands.
    if (def.m_nGraphic == 0 || def.m_nTakeMode == 2 || !lpItem->m_bActive) return kStepGoOn;
    if (def.m_bShowOnTake) lpHero->ShowItemMessage(def.m_nGraphicKind, def.m_nGraphic, def.m_nFrame);
    PlayProjectSe(def.m_nTakeSound);
    // The result of the item's commands is passed back unchanged; nonzero stops the callers.
    return lpHero->RunItemCommands(def.m_vCommand);
}

int cScStage::RunDeath(cCharaBase* lpChara) {
    // Operation 0 marks the hero's character: its death is reported as kStepHeroDied without
    // calling Die. Die runs once only, as dead characters are skipped.
    if (lpChara->m_nOperation == 0) return kStepHeroDied;
    if (!lpChara->m_bDead) {
        int r = lpChara->Die();
        if (r) return r;
    }
    return kStepGoOn;
}

// A clear records the ranking and enters PH_CLEAR; the hero's death plays its sound and, when
// HeroDie returns 1, also ends in PH_CLEAR. Other results are only returned.
int cScStage::KillChara(cCharaBase* lpChara) {
    int r = RunDeath(lpChara);
    if (r == kStepCleared) {
        CheckRanking();
        m_nPhase = PH_CLEAR;
    } else if (r == kStepHeroDied) {
        PlaySe(kSePlayerDeath);
        if (HeroDie() == 1) {
            CheckRanking();
            m_nPhase = PH_CLEAR;
        }
    }
    return r;
}

int cScStage::HeroDie() {
    cHero* hero = Hero();
    return hero ? hero->Die() : 0;
}

// A hero with HP at or below 0 returns 1 before any character is looked at.
int cScStage::CheckHitPoints() {
    if (cHero* hero = Hero()) {
        if (hero->m_nHp <= 0) {
            PlaySe(kSePlayerDeath);
            if (HeroDie() == 1) {
                CheckRanking();
                m_nPhase = PH_CLEAR;
            }
            return 1;
        }
    }
    for (auto it = g_CharaList.begin(); it != g_CharaList.end();) {
        // The iterator is moved past the node first, because RemoveChara erases it.
        auto node = it++;
        if (node->m_bVanished) {
            RemoveChara(node);
        } else if (node->m_nHp <= 0) {
            int r = KillChara(&*node);
            it = std::next(node);  // the death flows may have summoned characters behind it
            RemoveChara(node);
            // The node is removed before returning, so a killed character never stays in
            // g_CharaList.
            if (r) return 1;
        }
    }
    return 0;
}

// Every pointer to the character held by players, characters and shots is cleared, and owner ids
// of non-shot objects set to -1, before c leaves its target's m_vTargetedBy and every faction
// list; the erase comes last because c is read until then.
void cScStage::RemoveChara(cList<cChara>::iterator node) {
    cChara* c = &*node;
    for (auto& h : Player)
        if (h.m_lpTarget == c) h.m_lpTarget = nullptr;
    for (auto& o : g_CharaList)
        if (o.m_lpTarget == c) o.m_lpTarget = nullptr;
    for (auto& s : m_lShots) {
        if (!s.m_bShot && s.m_nOwnerId == c->m_nInstance) s.m_nOwnerId = -1;
        // A shot aiming at it would otherwise keep a dangling target.
        if (s.m_lpTarget == c) s.m_lpTarget = nullptr;
    }
    if (c->m_lpTarget) {
        auto& by = c->m_lpTarget->m_vTargetedBy;
        by.erase(std::remove(by.begin(), by.end(), static_cast<cCharaBase*>(c)), by.end());
    }
    for (auto& l : m_vFactionCharas) l.remove(c);
    m_nCharaRemovals++;
    g_CharaList.erase(node);
}
