// Damage, invincibility and death of characters: body and shot hits, the invincibility time and
// the per-attacker immunity, the death with its score, dropped item and unlinking, and the
// animations one flow started.
#include "game/objects/chara_base.h"
#include "data/stage.h"
#include "game/objects/effect_obj.h"
#include "game/objects/hero.h"
#include "game/objects/item_obj.h"
#include "game/objects/shot_obj.h"
#include "game/objects/game_data.h"
#include "game/objects/play_data.h"
#include "game/objects/stage_context.h"

#include <algorithm>

namespace {
// kMaxDamage is the ceiling of one positive hit after defence (HitDamage); kMaxScore is the
// ceiling of the play score that Die adds to.
constexpr int kMaxDamage = 999999;
constexpr int kMaxScore = 999999;

// A frame factor of zero or below counts as 1, so stage times are never multiplied by zero or
// turned negative by it.
int FrameFactor() { return g_StageData.m_nFrameFactor > 0 ? g_StageData.m_nFrameFactor : 1; }

// Frames from a stage time in 1/60 s, kept within int32.
int32_t TimeFrames(int32_t nTime) {
    // The product is taken in 64 bits and then clamped. For example, INT32_MAX times a factor of 2
    // gives INT32_MAX instead of wrapping.
    int64_t f = (int64_t)nTime * FrameFactor();
    return (int32_t)std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, f));
}

// The HP change of one hit: a positive power is lowered by the defence and limited per hit;
// zero or a negative power (which heals) is used as it stands.
int32_t HitDamage(int32_t nPower, int32_t nDefence) {
    // Zero or negative power comes back unchanged. For example, power -30 gives -30, which Negate
    // turns into a gain of 30 HP.
    if (nPower <= 0) return nPower;
    int64_t d = (int64_t)nPower - nDefence;
    // Examples: power 50 with defence 80 gives -30, clamped to 0; power 2,000,000 with defence 0
    // gives 999999.
    return (int32_t)std::max<int64_t>(0, std::min<int64_t>(kMaxDamage, d));
}

// -INT32_MIN does not fit in int32, so that one value maps to INT32_MAX.
int32_t Negate(int32_t n) { return n == INT32_MIN ? INT32_MAX : -n; }

void AddHitEffect(int nEffect, const HITBOX& victim, const HITBOX& attacker, int nScale) {
    // Effect number 0 means no effect. Without a stage context there is no effect list to append
    // to.
    if (nEffect == 0 || !g_lpStageContext) return;
    cEffectObj e;
    e.AtHit(nEffect, victim, attacker, nScale);
    g_lpStageContext->Effects().push_back(e);
}
}  // namespace

// Operation 0 takes the player time and any other value the computer time. The count is replaced,
// not added to.
void cCharaBase::StartInvincibility() {
    m_nInvincibleCount = TimeFrames(m_nOperation == 0 ? g_StageData.m_nInvincibleTimePlayer
                                                      : g_StageData.m_nInvincibleTimeComputer);
}

// Every call also restarts the general invincibility. A new entry is appended even when this
// attacker already has one, so duplicates live on until each expires.
void cCharaBase::AddImmunity(int nAttacker) {
    StartInvincibility();
    IMMUNITY e;
    e.nAttacker = nAttacker;
    e.nFrames = TimeFrames(m_nOperation == 0 ? g_StageData.m_nImmuneTimePlayer : g_StageData.m_nImmuneTimeComputer);
    m_lImmunity.push_back(e);
    m_nImmunityCount = (int32_t)m_lImmunity.size();
}

// Run once per frame. For example, an immunity entry with 3 frames survives two ticks and is
// removed on the third. m_nImmunityCount is refreshed to the list size afterwards.
void cCharaBase::TickInvincibility() {
    if (m_nInvincibleCount > 0) m_nInvincibleCount--;
    else m_nInvincibleCount = 0;
    for (auto& e : m_lImmunity) e.nFrames--;
    m_lImmunity.remove_if([](const IMMUNITY& e) { return e.nFrames <= 0; });
    m_nImmunityCount = (int32_t)m_lImmunity.size();
}

// While invincibility frames remain, every attacker is refused. Otherwise only an attacker with a
// live entry is.
int cCharaBase::IsImmuneTo(int nAttacker) const {
    if (m_nInvincibleCount > 0) return 1;
    for (const auto& e : m_lImmunity)
        if (e.nAttacker == nAttacker) return 1;
    return 0;
}

int cCharaBase::TakeBodyHit(const cCharaBase& a) {
    const int32_t power = a.m_Def.m_nRamPower;
    // The HP change is the negated HitDamage, so a positive power lowers HP and a negative power
    // raises it.
    int r = ChangeHp(Negate(HitDamage(power, m_Def.m_nDefence)), 0, 1);
    AddHitEffect(a.m_Def.m_nRamEffect, m_BodyBox, a.m_BodyBox, a.GiantScale());
    KnockbackFromChara(a);
    // The raw power is tested, not the damage. A hit fully absorbed by defence, or a healing one,
    // still fires TRIG_DAMAGE.
    if (power != 0) FireTrigger(TRIG_DAMAGE);
    if (a.m_Def.m_nRamImpact != 0) FireTrigger(TRIG_IMPACT);
    return r;
}

int cCharaBase::TakeShotHit(const cShotObj& s) {
    const int32_t power = s.m_Shot.m_nPower;
    int r = ChangeHp(Negate(HitDamage(power, m_Def.m_nDefence)), 0, 1);
    // A shot giant value below 1 draws the hit effect at scale 1.
    AddHitEffect(s.m_Shot.m_nEffect, m_ShotBox, s.m_HitBox, s.m_Shot.m_nGiant < 1 ? 1 : s.m_Shot.m_nGiant);
    KnockbackFromShot(s);
    if (power != 0) FireTrigger(TRIG_DAMAGE);
    if (s.m_Shot.m_nImpact != 0) FireTrigger(TRIG_IMPACT);
    return r;
}

void cCharaBase::KnockbackFromShot(const cShotObj& s) {
    // A moving shot pushes along its velocity. A stationary one pushes horizontally by its facing
    // sign.
    if (s.m_dVx != 0 || s.m_dVy != 0) Knockback(s.m_Shot.m_nImpact, s.m_dVx, s.m_dVy);
    else Knockback(s.m_Shot.m_nImpact, s.FacingSign(), 0);
}

// Steps run in order: death trigger, one DoFrame(1), score, then the carried item handed to the
// first player. It returns 1 when the stage is clearing or the pickup returned 1; in that case the
// links stay and m_bDead is not set. Otherwise it unlinks, marks death and returns 0.
int cCharaBase::Die() {
    FireTrigger(TRIG_DEATH);
    DoFrame(1);
    // For example, a score of 999990 plus 50 gives 999999, and a negative character score cannot
    // take the total below 0.
    int64_t score = (int64_t)g_Play.m_nScore + m_Def.m_nScore;
    g_Play.m_nScore = (int32_t)std::max<int64_t>(0, std::min<int64_t>(kMaxScore, score));

    int picked = 0;
    if (const cEdItem* carried = GetCarriedItem()) {
        if (g_lpStageContext && !Player.empty()) {
            // The temporary item object is set up from a local copy of the carried definition.
            cEdItem def = *carried;
            cItemObj item;
            item.Setup(-1, def, 1);
            picked = g_lpStageContext->PickUpItem(&item, &Player.CheckedAt(0));
        }
    }
    // A clear reached through the death flows or the item: the stage ends as it stands.
    const bool clearing = g_lpStageContext && (g_lpStageContext->EndRequest() == 1 || g_lpStageContext->InClearPhase());
    if (clearing || picked == 1) return 1;

    // Only characters still aiming here lose their target, so none keeps a pointer to this
    // character after its death.
    for (cCharaBase* c : m_vTargetedBy)
        if (c && c->m_lpTarget == this) c->m_lpTarget = nullptr;
    m_vTargetedBy.clear();
    if (m_lpTarget) {
        auto& by = m_lpTarget->m_vTargetedBy;
        by.erase(std::remove(by.begin(), by.end(), this), by.end());
        m_lpTarget = nullptr;
    }
    // Owner id -1 detaches the shots from this character.
    for (cShotObj* s : m_vAttachedShots)
        if (s) s->m_nOwnerId = -1;
    m_vAttachedShots.clear();

    m_bDead = 1;
    m_nCharaEffect = m_Def.m_nDeathEffect;
    // The effect runner is reset before the death effect starts. A death effect of 0 or below
    // leaves it reset.
    m_CharaEffect = EFFECTRUN();
    if (m_nCharaEffect > 0) m_CharaEffect.StartChara(m_nCharaEffect, m_Def.m_nDeathEffectRun, 0);
    return 0;
}

// Animations of this flow that have already finished are removed. The rest get bEndMark, which
// ResumeAnimationsOfFlow clears again.
void cCharaBase::EndAnimationsOfFlow(int nSerial) {
    for (auto it = m_lAnime.begin(); it != m_lAnime.end();) {
        if (it->nSerial != nSerial) {
            ++it;
            continue;
        }
        // The sequencer stays on -4 once the animation is over.
        if (it->Player.GetFrame() == -4) {
            // erase returns the following element, so the loop goes on without skipping one.
            it = m_lAnime.erase(it);
            continue;
        }
        it->bEndMark = 1;
        ++it;
    }
}

void cCharaBase::ResumeAnimationsOfFlow(int nSerial) {
    for (auto& a : m_lAnime)
        if (a.nSerial == nSerial) a.bEndMark = 0;
}
