// Block characters: the sub-step of the characters that act as moving blocks, and what they do
// to the others: carrying riders, stopping heads and sides, pushing aside and crushing.
#include "game/stage/stage_scene.h"

#include "data/system.h"
#include "game/objects/chara.h"
#include "game/objects/hero.h"
#include "game/shell/globals.h"

#include <cmath>
#include <vector>

namespace {
// Edges are inclusive: Overlap counts r and b as covered, so a rectangle with l == r or t == b is
// a line or a point that still tests as touching.
struct RECT4 {
    double l, t, r, b;
};

RECT4 RectOf(const cGameObj& o) { return {o.m_dX, o.m_dY, o.m_dRight, o.m_dBottom}; }
RECT4 SavedRectOf(const cCharaBase& c) { return {c.SavedX(), c.SavedY(), c.SavedRight(), c.SavedBottom()}; }

// Touching edges count: {0,0,31,31} and {31,0,60,31} overlap because 31 <= 31 on both sides.
bool Overlap(const RECT4& a, const RECT4& b) { return a.l <= b.r && b.l <= a.r && a.t <= b.b && b.t <= a.b; }

// How deep two overlapping rectangles reach into each other along each axis.
void Depth(const RECT4& c, const RECT4& b, double* dx, double* dy) {
    *dx = (c.r >= b.l && b.l > c.l) ? c.r - b.l + 1 : b.r - c.l + 1;
    *dy = (c.b >= b.t && b.t > c.t) ? c.b - b.t + 1 : b.b - c.t + 1;
}
// Returns 0 exactly when the rectangles miss, because an overlap makes either branch of Depth at
// least 1, so callers use DepthX() == 0 as a no-overlap test. For c spanning 0..31 and b spanning
// 20..50, the first branch gives 31 - 20 + 1 = 12.
double DepthX(const RECT4& c, const RECT4& b) {
    if (!Overlap(c, b)) return 0;
    double dx, dy;
    Depth(c, b, &dx, &dy);
    return dx;
}

// Such a character ignores block characters entirely: every cScStage entry point below that checks
// it returns 0 before looking at the list.
bool FliesThrough(const cCharaBase& c) { return c.m_bFly && c.m_nBlockMode == 0; }

// A block character that counts against c: alive, active and not c itself.
bool Counts(const cChara& b, const cCharaBase& c) {
    return b.m_Def.m_bBlock && !b.m_bDead && b.m_bActive && b.m_nInstance != c.m_nInstance;
}

// Linear search by instance number, null when none matches; it doesn't apply Counts, so a dead or
// inactive block character is still found.
cChara* FindBlockChara(cList<cChara>& list, int nInstance) {
    for (auto& b : list)
        if (b.m_nInstance == nInstance) return &b;
    return nullptr;
}

// A candidate push: the new coordinate, the block character that gives it and its speed along
// the push's axis.
struct PUSH {
    // Until set is true, pos, id and v hold nothing meaningful; every reader checks set first.
    bool set = false;
    double pos = 0;
    int id = -1;
    double v = 0;
    // keep: the greater (pushes toward +) or the smaller wins.
    void Offer(double p, const cChara& b, double speed, bool greater) {
        // A tie keeps the earlier offer. With greater set, offers of 101 then 121 leave 121, so
        // the character clears the block character that reaches farthest; a later 121 keeps the
        // first one's id and speed.
        if (set && (greater ? p <= pos : p >= pos)) return;
        set = true, pos = p, id = b.m_nInstance, v = speed;
    }
};

// Only the jump state of HitCeiling and LandOnBlock, without their moves or triggers.
void CeilingState(cCharaBase& c) { c.m_bRiseEnded = c.m_bJumping = c.m_bCeiling = 1; }
void LandState(cCharaBase& c) {
    c.m_nLandCount = c.m_bAirborne = c.m_bJumping = c.m_bRiseEnded = c.m_bKnockedBack = 0;
    if (c.m_nOperation == 1) c.m_bCeiling = 0;
}

// Records the block character's rectangle now; RideCarrier later adds the block character's
// movement since this moment to the rider's speed.
void SetRide(cCharaBase& c, const cChara& b) {
    c.m_nRideId = b.m_nInstance;
    c.m_dRideRefX = b.m_dX, c.m_dRideRefY = b.m_dY, c.m_dRideRefRight = b.m_dRight, c.m_dRideRefBottom = b.m_dBottom;
}

// The hero trigger fires only for a rider with operation 0, the chara trigger for every rider.
void FireRidden(cChara& b, const cCharaBase& rider) {
    if (rider.m_nOperation == 0) b.FireTrigger(TRIG_RIDDEN_HERO);
    b.FireTrigger(TRIG_RIDDEN_CHARA);
}

// A side push from the very block character it rides doesn't mark it pushed; one from any other,
// or any push while not riding, does.
bool NeedsPushedFlag(const cCharaBase& c, int nGiver) { return nGiver != c.m_nRideId || !c.m_bRiding; }

// What the overlaps of a walking character with the block characters ask of it.
struct WALKCONTACTS {
    // Each direction keeps the winning offer over all overlapping block characters; down is filled
    // by land directly rather than through Offer.
    PUSH left, right, up, down;
    bool contact = false;
    cChara* landing = nullptr;  // the block character it lands on
};

// Told apart by where the character and each block character were in the previous sub-step:
// landing on top, a head against the underside, or a side.
WALKCONTACTS WalkingContacts(cCharaBase* c, cList<cChara>& list) {
    WALKCONTACTS k;
    PUSH &left = k.left, &right = k.right, &up = k.up, &down = k.down;
    bool& contact = k.contact;
    cChara*& landing = k.landing;
    // The speed and depth thresholds below are divided by this scale.
    const double S = StageFrameScale();
    const int h = c->m_nHeight, w = c->m_nWidth;
    const RECT4 rc = RectOf(*c);
    // For h = 32, upper covers the top 16 pixels and lower the bottom 10 (32 / 3 truncated), lower
    // inset one pixel on each side.
    const RECT4 upper = {rc.l, rc.t, rc.r, rc.t + (int)(h / 2.0)};
    const RECT4 lower = {rc.l + 1, rc.b - (int)(h / 3.0), rc.r - 1, rc.b};
    // M joins the previous columns with the current rows, so DepthX(M, bPrev) asks whether the
    // character's old columns overlapped the block character's old columns.
    const RECT4 P = SavedRectOf(*c);
    const RECT4 M = {P.l, rc.t, P.r, rc.b};
    auto land = [&](cChara& b) {
        if (b.m_dVy < 0) c->m_bContactD = 1;
        // Among several block characters below, the highest top (smallest y) wins and becomes the
        // ridden one; an equal later one is ignored. One moving up (negative vy) marks the bottom
        // contact.
        if (!down.set || b.m_dY - h < down.pos) {
            down.set = true, down.pos = b.m_dY - h, down.id = b.m_nInstance, down.v = b.m_dVy;
            landing = &b;
            SetRide(*c, b);
        }
    };
    auto side = [&](cChara& b, const RECT4& lineL, const RECT4& lineR, bool leftFirst, bool both) {
        const RECT4 rb = RectOf(b);
        auto testL = [&] {
            if (!Overlap(lineL, rb)) return false;
            c->m_bContactL = 1;
            // Left pushes go one and a half pixels past the block's right edge, right pushes half
            // a pixel short of its left edge: a right edge of 100 puts x at 101.5.
            left.Offer(rb.r + 1.5, b, b.m_dVx, true);
            return true;
        };
        auto testR = [&] {
            if (!Overlap(lineR, rb)) return false;
            c->m_bContactR = 1;
            right.Offer(rb.l - w - 0.5, b, b.m_dVx, false);
            return true;
        };
        // With both, both sides are tested; otherwise the side toward the movement (left when vx <
        // 0) is tried first and the other only if it misses.
        if (both) {
            testR();
            testL();
        } else if (leftFirst) {
            if (!testL()) testR();
        } else {
            if (!testR()) testL();
        }
    };
    for (auto& b : list) {
        if (!Counts(b, *c)) continue;
        const RECT4 rb = RectOf(b);
        if (!Overlap(rc, rb)) continue;
        contact = true;
        const RECT4 bPrev = SavedRectOf(b);
        double udx = 0, udy = 0;
        if (Overlap(upper, rb)) Depth(upper, rb, &udx, &udy);
        const double pdx = DepthX(P, rb);
        const double mdx = DepthX(M, bPrev);
        // Landing needs a fall faster than 2/S, old columns overlapping and the old top above the
        // block character's old top; with S = 1, vy = 5, P.t = 100 and bPrev.t = 130 it lands.
        if (c->m_dVy > 2 / S && mdx != 0 && P.t < bPrev.t) {
            land(b);
        } else if ((udx - udy > 0.4 / S && rc.b > rb.b) || (mdx != 0 && P.t > bPrev.t && pdx == 0)) {
            if (b.m_dVy > 0) c->m_bContactU = 1;
            up.Offer(rb.b + 1, b, b.m_dVy, true);
            // A rider carried upward into an underside thus ends with both up and down contact
            // set, which HitBlockCharasWalking treats as crushed.
            if (c->m_bRiding && c->m_dVy < 0) c->m_bContactD = 1;
        } else if (udx != 0) {
            const int half = h / 2;
            side(b, {rc.l, rc.t, rc.l, rc.t + half}, {rc.r, rc.t, rc.r, rc.t + half}, c->m_dVx < 0, false);
        } else {
            double dx, dy;
            Depth(rc, rb, &dx, &dy);
            if (dy > dx) side(b, {rc.l, rc.t, rc.l, rc.b}, {rc.r, rc.t, rc.r, rc.b}, false, true);
            else if (Overlap(lower, rb)) land(b);
        }
    }
    return k;
}

// Out of the walls of the block map that a push may have put it into.
void NudgeOutOfWalls(cCharaBase* c) {
    // The flags are copied into the table before any step; contact L means a push to the right, so
    // that nudge goes back left, toward the block character.
    const struct {
        int32_t flag;
        double* pos;
        double step;
        bool x;
    } nudges[4] = {{c->m_bContactL, &c->m_dX, -0.1, true},
                   {c->m_bContactR, &c->m_dX, 0.1, true},
                   {c->m_bContactU, &c->m_dY, -0.1, false},
                   {c->m_bContactD, &c->m_dY, 0.1, false}};
    for (const auto& n : nudges) {
        if (!n.flag) continue;
        // Each set flag moves it at most 15 steps of 0.1, 1.5 pixels in all, stopping as soon as
        // TouchesBlockAtCells no longer holds.
        for (int i = 0; i < 15 && c->TouchesBlockAtCells(); i++) {
            *n.pos += n.step;
            if (n.x) c->AfterMoveX();
            else c->AfterMoveY();
        }
    }
}
}  // namespace

// The block character's horizontal movement since SetRide is added to vx while vy is replaced by
// its vertical movement: ref x 200 and current x 203 add 3. The refs are not refreshed here; it
// returns 0 in every case, also when not riding, flying or when the ride id isn't found.
int cScStage::RideCarrier(cCharaBase* c, cList<cChara>& list) {
    if (!c->m_bRiding || c->m_bFly) return 0;
    cChara* b = FindBlockChara(list, c->m_nRideId);
    if (!b) return 0;
    c->m_dVx += b->m_dX - c->m_dRideRefX;
    c->m_dVy = b->m_dY - c->m_dRideRefY;
    FireRidden(*b, *c);
    return 0;
}

// nExcluded lets HitBlockCharasWalking test a push position while ignoring the block character
// that gives the push.
int cScStage::OverlapsOtherBlockChara(cCharaBase* c, cList<cChara>& list, int nExcluded) {
    if (FliesThrough(*c)) return 0;
    const RECT4 rc = RectOf(*c);
    for (auto& b : list)
        if (Counts(b, *c) && b.m_nInstance != nExcluded && Overlap(rc, RectOf(b))) return 1;
    return 0;
}

// bVertical 1 tests only lines along the top and bottom edges, 0 only along the left and right
// edges, each line inset one pixel at both ends.
void cScStage::ResolveOnOtherAxis(cCharaBase* c, cList<cChara>& list, int bVertical) {
    PUSH left, right, up, down;
    const RECT4 rc = RectOf(*c);
    for (auto& b : list) {
        if (!Counts(b, *c)) continue;
        const RECT4 rb = RectOf(b);
        if (DepthX(rc, rb) == 0) continue;
        if (bVertical) {
            if (Overlap({rc.l + 1, rc.t, rc.r - 1, rc.t}, rb)) {
                c->m_bContactU = 1;
                up.Offer(rb.b + 1, b, b.m_dVy, true);
            }
            if (Overlap({rc.l + 1, rc.b, rc.r - 1, rc.b}, rb)) {
                c->m_bContactD = 1;
                down.Offer(rb.t - c->m_nHeight, b, b.m_dVy, false);
            }
        } else {
            if (Overlap({rc.l, rc.t + 1, rc.l, rc.b - 1}, rb)) {
                c->m_bContactL = 1;
                left.Offer(rb.r + 1, b, b.m_dVx, true);
            }
            if (Overlap({rc.r, rc.t + 1, rc.r, rc.b - 1}, rb)) {
                c->m_bContactR = 1;
                right.Offer(rb.l - c->m_nWidth, b, b.m_dVx, false);
            }
        }
    }
    // Up is applied before down, so when both are set the down push stands; likewise right over
    // left below.
    for (PUSH* p : {&up, &down}) {
        if (!p->set) continue;
        c->m_dY = p->pos;
        c->AfterMoveY();
    }
    for (PUSH* p : {&left, &right}) {
        if (!p->set) continue;
        if (NeedsPushedFlag(*c, p->id)) c->m_bPushed = 1;
        c->m_dX = p->pos;
        c->AfterMoveX();
    }
}

// Tests a strip from the character's bottom to 5 pixels below against the ridden block character;
// 0 when the ride id isn't in the list.
int cScStage::OnRiddenBlockChara(cCharaBase* c, cList<cChara>& list) {
    cChara* b = FindBlockChara(list, c->m_nRideId);
    return b && Overlap({c->m_dX, c->m_dBottom, c->m_dRight, c->m_dBottom + 5.0}, RectOf(*b)) ? 1 : 0;
}

// The same strip against every block character that counts.
int cScStage::OnAnyBlockChara(cCharaBase* c, cList<cChara>& list) {
    const RECT4 strip = {c->m_dX, c->m_dBottom, c->m_dRight, c->m_dBottom + 5.0};
    for (auto& b : list)
        if (Counts(b, *c) && Overlap(strip, RectOf(b))) return 1;
    return 0;
}

// Crushed when each of the four corners, either where it is now or where it was in adRect, lies
// inside some counting block character; one free corner gives 0.
int cScStage::IsCrushed(cCharaBase* c, cList<cChara>& list, const double adRect[4]) {
    if (FliesThrough(*c)) return 0;
    const RECT4 r0 = {adRect[0], adRect[1], adRect[2], adRect[3]};
    const RECT4 rc = RectOf(*c);
    auto corner = [](const RECT4& r, int k, double* x, double* y) {
        *x = (k & 1) ? r.r : r.l;
        *y = (k & 2) ? r.b - 1 : r.t;
    };
    // Bit 0 of k picks the right edge, bit 1 the bottom edge raised one pixel: k = 3 is (r, b -
    // 1).
    for (int k = 0; k < 4; k++) {
        double cx, cy, ox, oy;
        corner(rc, k, &cx, &cy);
        corner(r0, k, &ox, &oy);
        bool found = false;
        for (auto& b : list) {
            if (!Counts(b, *c)) continue;
            const RECT4 rb = RectOf(b);
            if (Overlap({cx, cy, cx, cy}, rb) || Overlap({ox, oy, ox, oy}, rb)) {
                found = true;
                break;
            }
        }
        if (!found) return 0;
    }
    return 1;
}

// Flying characters go to the two-axis push, all others to the walking contacts.
int cScStage::HitBlockCharas(cCharaBase* c, cList<cChara>& list) {
    if (FliesThrough(*c)) return 0;
    return c->m_bFly ? HitBlockCharasFlying(c, list) : HitBlockCharasWalking(c, list);
}

// A flying character is pushed out along the axis it reaches less deep into a block character.
int cScStage::HitBlockCharasFlying(cCharaBase* c, cList<cChara>& list) {
    PUSH left, right, up, down;
    bool contact = false;
    const RECT4 rc = RectOf(*c);
    for (auto& b : list) {
        if (!Counts(b, *c)) continue;
        const RECT4 rb = RectOf(b);
        if (!Overlap(rc, rb)) continue;
        double dx, dy;
        Depth(rc, rb, &dx, &dy);
        contact = true;
        // The shallower axis decides, and a tie goes to the horizontal push.
        if (dx <= dy) {
            if (Overlap({rc.l, rc.t + 1, rc.l, rc.b - 1}, rb)) {
                c->m_bContactL = 1;
                left.Offer(rb.r + 1, b, b.m_dVx, true);
            }
            if (Overlap({rc.r, rc.t + 1, rc.r, rc.b - 1}, rb)) {
                c->m_bContactR = 1;
                right.Offer(rb.l - c->m_nWidth, b, b.m_dVx, false);
            }
        } else {
            if (Overlap({rc.l + 1, rc.t, rc.r - 1, rc.t}, rb)) {
                c->m_bContactU = 1;
                up.Offer(rb.b + 1, b, b.m_dVy, true);
            }
            if (Overlap({rc.l + 1, rc.b, rc.r - 1, rc.b}, rb)) {
                c->m_bContactD = 1;
                down.Offer(rb.t - c->m_nHeight, b, b.m_dVy, false);
            }
        }
    }
    if (contact) c->FireTrigger(TRIG_HIT_BLOCKCHARA);
    // Block mode 2 dies on any push instead of being moved.
    if (c->m_nBlockMode == 2) return left.set || right.set || up.set || down.set ? kStepHeroDied : 0;
    const struct {
        PUSH* p;
        bool horizontal;
        int32_t* flag;
        bool away;
    } order[4] = {
        {&left, true, &c->m_bContactL, left.v < 0 && c->m_dVx >= 0},
        {&right, true, &c->m_bContactR, right.v > 0 && c->m_dVx <= 0},
        {&up, false, &c->m_bContactU, up.v < 0 && c->m_dVy >= 0},
        {&down, false, &c->m_bContactD, down.v > 0 && c->m_dVy <= 0},
    };
    // Applied left, right, up, down, so on each axis the later push overrides; each set push
    // zeroes that axis's acceleration. A push counts as away when the block character moves away
    // while the character isn't moving toward it, e.g. a left push with v < 0 and vx >= 0.
    for (const auto& o : order) {
        if (!o.p->set) continue;
        (o.horizontal ? c->m_dAx : c->m_dAy) = 0;
        // A block character moving away leaves the overlap to the other axis.
        if (o.away) {
            *o.flag = 0;
            // A horizontal push moving away is resolved on the top and bottom lines instead, a
            // vertical one on the side lines.
            ResolveOnOtherAxis(c, list, o.horizontal ? 1 : 0);
        } else if (o.horizontal) {
            c->m_dX = o.p->pos;
            c->m_bPushed = 1;
            c->AfterMoveX();
        } else {
            c->m_dY = o.p->pos;
            c->AfterMoveY();
        }
    }
    return 0;
}

int cScStage::HitBlockCharasWalking(cCharaBase* c, cList<cChara>& list) {
    // The rectangle before any push; IsCrushed checks its corners too, so a squeeze that moved the
    // character still counts.
    const double entry[4] = {c->m_dX, c->m_dY, c->m_dRight, c->m_dBottom};
    // Restored when squeezed from both sides under a head push, before pushBelow.
    const double entryX = c->m_dX;
    const RECT4 rc = RectOf(*c);
    const RECT4 upper = {rc.l, rc.t, rc.r, rc.t + (int)(c->m_nHeight / 2.0)};
    WALKCONTACTS k = WalkingContacts(c, list);
    PUSH &left = k.left, &right = k.right, &up = k.up, &down = k.down;
    cChara* landing = k.landing;

    // Pushed below the first block character over the upper half.
    auto pushBelow = [&](bool flagU) {
        for (auto& b : list) {
            if (!Counts(b, *c)) continue;
            const RECT4 rb = RectOf(b);
            if (!Overlap(upper, rb) || DepthX(upper, rb) == 0) continue;
            // flagU is true only in the both-sides-and-head case, so only there a block character
            // moving down sets the up contact.
            if (flagU && b.m_dVy > 0) c->m_bContactU = 1;
            c->m_dAy = 0;
            CeilingState(*c);
            c->m_dVy = b.m_dVy;
            c->m_dY = rb.b + 1;
            c->AfterMoveY();
            break;
        }
        // Clearing both side contacts keeps the sideways squeeze handled here from counting as a
        // crush at the check below.
        c->m_bContactL = c->m_bContactR = 0;
    };
    bool landed = false;
    bool sidesDone = false;
    // Only one of: a head push without ground, a squeeze from both sides without ground, or a
    // landing not squeezed from both sides.
    if (up.set && !down.set) {
        bool blocked = false;
        // Only a block character moving up (v < 0) has its push position checked; if that spot is
        // inside blocks or another block character, the character stays and the head push is
        // dropped.
        if (up.v < 0) {
            // Tried first where the push would put it: not into the blocks or other block characters.
            const double y = c->m_dY;
            c->m_dY = up.pos;
            blocked = c->TouchesBlockAtCorners() || OverlapsOtherBlockChara(c, list, up.id);
            c->m_dY = y;
        }
        if (!blocked) {
            c->m_dY = up.pos;
            CeilingState(*c);
            c->m_dAy = 0;
            c->m_dVy = up.v;
            c->AfterMoveY();
            // Once under the block character, the block map above and below is checked too; its
            // result is ignored.
            HitBlocksYBoth(c);
        }
    } else if (left.set && right.set && !down.set) {
        pushBelow(false);
        sidesDone = true;
    } else if (down.set && !(left.set && right.set)) {
        // Landing on a block character that moves down while already touching map cells drops the
        // ride instead.
        if (landing && landing->m_dVy > 0 && c->TouchesBlockAtCells()) {
            c->m_bRiding = 0;
        } else {
            c->m_dAy = 0;
            landed = true;
            // The ridden triggers fire here only on the step riding starts.
            if (!c->m_bRiding) {
                c->m_bRiding = 1;
                if (landing) FireRidden(*landing, *c);
            }
            c->m_dY = down.pos;
            c->AfterMoveY();
            c->m_dVy = 0;
            LandState(*c);
        }
    }
    if (!sidesDone) {
        for (PUSH* p : {&left, &right}) {
            if (!p->set) continue;
            c->m_dAx = 0;
            if (NeedsPushedFlag(*c, p->id)) c->m_bPushed = 1;
            c->m_dX = p->pos;
            c->AfterMoveX();
        }
        // Squeezed from both sides with a head push and no ground: the side pushes are undone by
        // restoring the entry x, then it is pushed below, this time with the up contact.
        if (left.set && right.set && up.set && !down.set) {
            c->m_dX = entryX;
            c->AfterMoveX();
            pushBelow(true);
        }
    }

    if (k.contact || c->m_bRiding) {
        c->FireTrigger(TRIG_HIT_BLOCKCHARA);
        if (c->m_bRiding) c->FireTrigger(TRIG_ON_BLOCKCHARA);
    }
    // Opposite contacts on either axis, or all corners covered, kill it before any nudge or ride
    // update.
    if ((c->m_bContactL && c->m_bContactR) || (c->m_bContactU && c->m_bContactD) || IsCrushed(c, list, entry))
        return kStepHeroDied;

    NudgeOutOfWalls(c);

    if (c->m_bRiding && !landed) {
        // Still riding without a landing this step: the ride holds while the vertical inertia
        // isn't negative and the 5-pixel strip touches the ridden or any block character; SetRide
        // then refreshes the refs from the one named by m_nRideId, even if only another is under
        // it.
        if (c->m_dInertiaY >= 0 && (OnRiddenBlockChara(c, list) || OnAnyBlockChara(c, list))) {
            if (cChara* b = FindBlockChara(list, c->m_nRideId)) {
                c->m_nLandCount = 0;
                c->m_bKnockedBack = 0;
                SetRide(*c, *b);
            }
        } else {
            c->StopJump(1);
        }
    }
    return 0;
}
