// Collision of characters with the block map: the strongest cell along an edge decides, a solid
// one pushes the character back to the cell boundary and starts its block flows, a deadly one
// (or any block for a character that dies on blocks) tells the caller to kill it.
#include "game/objects/chara.h"
#include "game/objects/hero.h"
#include "game/objects/block_map.h"
#include "game/stage/stage_scene.h"

#include <climits>
#include <cstdlib>

namespace {
// Truncates toward zero into int32: -3.7 gives -3, NaN gives 0, and values at or beyond the range
// clamp to INT32_MIN or INT32_MAX.
int32_t Trunc(double d) {
    if (!(d > -2147483648.0)) return d != d ? 0 : INT32_MIN;
    if (d >= 2147483647.0) return INT32_MAX;
    return (int32_t)d;
}

// The cell index of a map column and row; a place off the map gives an index the checked access
// refuses.
int CellIndex(int nColumn, int nRow, int nShift) {
    // 64-bit arithmetic keeps a large row from overflowing; outside int range it gives -1. With
    // shift 7, row 3 column 5 is 3 * 128 + 5 = 389.
    const int64_t i = (int64_t)nRow * ((int64_t)1 << nShift) + nColumn;
    return i < INT_MIN || i > INT_MAX ? -1 : (int)i;
}

// A scene without a block map (none built yet) has no blocks.
int KindOf(int nCell, int nFaction) {
    // The kind is what IsSolidFor gives for the faction: 0 lets it through, 1 stops it, 2 stops
    // other characters but is reported as 2 for a player.
    return g_BlockMap.empty() ? 0 : g_BlockMap.CheckedAt(nCell).IsSolidFor(nFaction);
}
// Null without a block map; the foot-block pointers below take this value.
cEdBlock* CellAt(int nCell) { return g_BlockMap.empty() ? nullptr : &g_BlockMap.CheckedAt(nCell); }

// Block mode 0 flyers skip the block map; mode 2 flyers return 2 on any stopping cell; mode 1
// flyers test both sides of each axis.
bool PassesBlocks(const cCharaBase* c) { return c->m_bFly && c->m_nBlockMode == 0; }
bool DiesOnBlocks(const cCharaBase* c) { return c->m_bFly && c->m_nBlockMode == 2; }

// Along a horizontal row: the strongest kind wins, among equals the point nearest the centre,
// the earlier one on a tie.
struct ROWPICK {
    // nBest starts at -1 so the first point always wins; nDist is the distance from the edge's
    // centre.
    int nBest = -1, nCell = 0;
    int64_t nDist = INT32_MAX;
    void Take(int nCell2, int nKind, int64_t nDist2) {
        if (nKind > nBest || (nKind == nBest && nDist2 < nDist)) {
            nBest = nKind;
            nCell = nCell2;
            nDist = nDist2;
        }
    }
};
}  // namespace

// Samples GiantScale() + 1 points along the edge, spaced by the base size minus one, in 32-pixel
// cells; x2 or y2 only sets the centre of a horizontal edge. With scale 1, base height 32 and y1 =
// 100 the points are 100 and 131, rows 3 and 4.
int cScStage::FindHitBlock(cCharaBase* c, int x1, int y1, int x2, int y2) {
    const int n = c->GiantScale() + 1;
    if (n <= 0) return 0;
    if (x1 == x2) {
        const int column = x1 >> 5;
        int best = -1, cell = 0;
        int64_t y = y1;
        // Along a vertical edge the strongest kind wins, the topmost point on a tie.
        for (int i = 0; i < n; i++, y += c->m_nBaseHeight - 1) {
            const int at = CellIndex(column, (int)(y >> 5), m_ScrollX.m_nShift);
            const int kind = KindOf(at, c->m_nFaction);
            if (kind > best) best = kind, cell = at;
        }
        return cell;
    }
    if (y1 == y2) {
        const int row = y1 >> 5;
        const int64_t centre = ((int64_t)x1 + x2) >> 1;
        ROWPICK pick;
        int64_t x = x1;
        for (int i = 0; i < n; i++, x += c->m_nBaseWidth - 1) {
            const int at = CellIndex((int)(x >> 5), row, m_ScrollX.m_nShift);
            pick.Take(at, KindOf(at, c->m_nFaction), std::llabs(x - centre));
        }
        return pick.nCell;
    }
    // An edge that is neither vertical nor horizontal gives cell 0, as does n <= 0.
    return 0;
}

// The points across the bottom edge are spread evenly, the last pinned to the right edge: scale 2
// and width 64 give 3 points at left, left + 32 and right, and among equal kinds the one nearest
// the centre wins.
int cScStage::FindHitBlockBelow(cCharaBase* c) {
    const int k = c->GiantScale();
    const int count = (k & 1) ? k + 2 : k + 1;
    const int step = c->m_nWidth / (count - 1);
    const int row = Trunc(c->m_dBottom) >> 5;
    const int64_t left = Trunc(c->m_dX), right = Trunc(c->m_dRight);
    const int64_t centre = (left + right) >> 1;
    ROWPICK pick;
    for (int i = 0; i < count; i++) {
        const int64_t x = i == count - 1 ? right : left + (int64_t)i * step;
        const int at = CellIndex((int)(x >> 5), row, m_ScrollX.m_nShift);
        pick.Take(at, KindOf(at, c->m_nFaction), std::llabs(x - centre));
    }
    return pick.nCell;
}

// Takes cell coordinates, not pixels; the strongest kind wins, the earlier corner in the order
// top-left, top-right, bottom-left, bottom-right on a tie.
int cScStage::FindHitBlockAtCorners(int nLeft, int nTop, int nRight, int nBottom, int nFaction) {
    const int corners[4][2] = {{nLeft, nTop}, {nRight, nTop}, {nLeft, nBottom}, {nRight, nBottom}};
    int best = -1, cell = 0;
    for (const auto& p : corners) {
        const int at = CellIndex(p[0], p[1], m_ScrollX.m_nShift);
        const int kind = KindOf(at, nFaction);
        if (kind > best) best = kind, cell = at;
    }
    return cell;
}

int cScStage::HitBlockLeft(cCharaBase* c) {
    if (PassesBlocks(c)) return 0;
    const int x = Trunc(c->m_dX);
    const int kind = KindOf(FindHitBlock(c, x, Trunc(c->m_dY), x, Trunc(c->m_dBottom)), c->m_nFaction);
    // A kind-2 cell returns 2 for a player before any move; for other characters it is a wall like
    // kind 1.
    if (kind == 2 && c->m_nOperation == 0) return 2;
    if (kind != 1 && kind != 2) return 0;
    if (DiesOnBlocks(c)) return 2;
    c->m_bContactL = 1;
    // Moves to the next cell boundary: x = 70 has 70 & 31 = 6, so m_dX grows by 26 to 96.
    c->m_dX += 32 - (x & 31);
    c->m_dAx = 0;
    c->AfterMoveX();
    c->m_nWallSide = 0;
    c->m_bTurnBack = 1;
    c->FireTrigger(TRIG_BLOCK);
    c->FireTrigger(TRIG_BLOCK_LR);
    c->FireTrigger(TRIG_BLOCK_L);
    return 0;
}

int cScStage::HitBlockRight(cCharaBase* c) {
    if (PassesBlocks(c)) return 0;
    const int x = Trunc(c->m_dRight);
    const int kind = KindOf(FindHitBlock(c, x, Trunc(c->m_dY), x, Trunc(c->m_dBottom)), c->m_nFaction);
    if (kind == 2 && c->m_nOperation == 0) return 2;
    if (kind != 1 && kind != 2) return 0;
    if (DiesOnBlocks(c)) return 2;
    c->m_bContactR = 1;
    // Moves m_dX back by (x & 31) + 1: for x = 70 that is 7, the edge's distance past the boundary
    // at 64 plus one.
    c->m_dX -= (x & 31) + 1;
    c->m_dAx = 0;
    c->AfterMoveX();
    c->m_nWallSide = 1;
    c->m_bTurnBack = 1;
    c->FireTrigger(TRIG_BLOCK);
    c->FireTrigger(TRIG_BLOCK_LR);
    c->FireTrigger(TRIG_BLOCK_R);
    return 0;
}

int cScStage::HitBlockUp(cCharaBase* c) {
    if (PassesBlocks(c)) return 0;
    const int y = Trunc(c->m_dY);
    const int kind = KindOf(FindHitBlock(c, Trunc(c->m_dX), y, Trunc(c->m_dRight), y), c->m_nFaction);
    if (kind == 2 && c->m_nOperation == 0) return 2;
    if (kind != 1 && kind != 2) return 0;
    if (DiesOnBlocks(c)) return 2;
    c->HitCeiling();
    return 0;
}

int cScStage::HitBlockDown(cCharaBase* c) {
    if (PassesBlocks(c)) return 0;
    const int y = Trunc(c->m_dBottom);
    const int cell = FindHitBlock(c, Trunc(c->m_dX), y, Trunc(c->m_dRight), y);
    // Set before the kind is known; cleared again when nothing is there.
    c->m_lpFootBlock = CellAt(cell);
    const int kind = KindOf(cell, c->m_nFaction);
    const bool player = c->m_nOperation == 0;
    if (kind == 0) {
        c->m_lpFootBlock = nullptr;
        c->m_nLandCount += 1;
        // Only a run of frames without ground counts as falling: a step over a gap does not.
        if (c->m_nLandCount >= g_StageData.m_nFrameFactor8) {
            if (!player) {
                c->m_bAirborne = 1;
            } else if (!c->m_bJumpLock) {
                if (cHero* h = dynamic_cast<cHero*>(c)) h->m_bFalling = 1;
                c->m_bAirborne = 1;
            }
        }
        return 0;
    }
    if (kind == 1) {
        if (DiesOnBlocks(c)) return 2;
        // A player's foot block is chosen again across the whole bottom edge instead of the edge
        // sample.
        if (player) c->m_lpFootBlock = CellAt(FindHitBlockBelow(c));
        c->m_lpLastFootBlock = c->m_lpFootBlock;
        c->LandOnBlock();
        return 0;
    }
    if (kind == 2) {
        // The last foot block is recorded even when the touch kills.
        c->m_lpLastFootBlock = c->m_lpFootBlock;
        if (player || DiesOnBlocks(c)) return 2;
        c->LandOnBlock();
    }
    return 0;
}

int cScStage::HitBlocksX(cCharaBase* c) {
    if (PassesBlocks(c)) return 0;
    // Mode 1 flyers test both sides, right first, and report 2 if either does; others test the
    // side they move toward first (left when vx is 0) and stop at a 2.
    if (c->m_bFly && c->m_nBlockMode == 1) {
        const int r = HitBlockRight(c);
        const int l = HitBlockLeft(c);
        return r == 2 || l == 2 ? 2 : 0;
    }
    if (c->m_dVx > 0) {
        if (HitBlockRight(c) == 2) return 2;
        return HitBlockLeft(c);
    }
    if (HitBlockLeft(c) == 2) return 2;
    return HitBlockRight(c);
}

int cScStage::HitBlocksY(cCharaBase* c) {
    if (PassesBlocks(c)) return 0;
    // Cleared first so a frame without ground leaves no foot block.
    c->m_lpFootBlock = nullptr;
    if (c->m_bFly && c->m_nBlockMode == 1) {
        const int d = HitBlockDown(c);
        const int u = HitBlockUp(c);
        return d == 2 || u == 2 ? 2 : 0;
    }
    // Falling (vy > 0) tests the floor first, otherwise the ceiling.
    if (c->m_dVy > 0) {
        if (HitBlockDown(c) == 2) return 2;
        return HitBlockUp(c);
    }
    if (HitBlockUp(c) == 2) return 2;
    return HitBlockDown(c);
}

int cScStage::HitBlocksXBoth(cCharaBase* c) {
    if (PassesBlocks(c)) return 0;
    // Right then left regardless of speed.
    if (HitBlockRight(c) == 2) return 2;
    return HitBlockLeft(c) == 2 ? 2 : 0;
}

int cScStage::HitBlocksYBoth(cCharaBase* c) {
    if (PassesBlocks(c)) return 0;
    const bool player = c->m_nOperation == 0;
    const int bottom = Trunc(c->m_dBottom);
    const int edge = FindHitBlock(c, Trunc(c->m_dX), bottom, Trunc(c->m_dRight), bottom);
    const int down = KindOf(edge, c->m_nFaction);
    // Unlike HitBlocksY, floor and ceiling are both handled, so a character can land and hit the
    // ceiling in one call.
    if (down == 1 || down == 2) {
        if (down == 1 && DiesOnBlocks(c)) return 2;
        cEdBlock* landing = CellAt(player ? FindHitBlockBelow(c) : edge);
        c->m_lpFootBlock = c->m_lpLastFootBlock = landing;
        if (down == 2 && (player || DiesOnBlocks(c))) return 2;
        c->LandOnBlock();
    }
    const int top = Trunc(c->m_dY);
    const int up = KindOf(FindHitBlock(c, Trunc(c->m_dX), top, Trunc(c->m_dRight), top), c->m_nFaction);
    // A kind-2 ceiling kills a player; other characters treat it as solid.
    if (up == 2 && player) return 2;
    if (up == 1 || up == 2) {
        if (DiesOnBlocks(c)) return 2;
        c->HitCeiling();
    }
    return 0;
}

void cScStage::KeepHeroInViewX(cHero* h) {
    // Only with auto scroll on that axis or for a flying hero; the view is 640 pixels wide, so
    // with the scroll at 1000 and width 32 the right limit puts x at 1607.
    if (!m_ScrollX.m_bAuto && !h->m_bFly) return;
    h->UpdateScreenPos();
    if (h->m_nScrLeft + h->m_nDrawOffX < 0) {
        h->m_bContactL = 1;
        h->m_dX = m_ScrollX.m_dPos;
        h->AfterMoveX();
    } else if (h->m_nScrRight - h->m_nDrawOffX + 1 >= 640) {
        h->m_bContactR = 1;
        h->m_dX = m_ScrollX.m_dPos + 640 - h->m_nWidth - 1;
        h->AfterMoveX();
    }
}

// The same for the 480-pixel height, with the scroll's vertical position.
int cScStage::KeepHeroInViewY(cHero* h) {
    if (!m_ScrollY.m_bAuto && !h->m_bFly) return 0;
    h->UpdateScreenPos();
    if (h->m_nScrTop + h->m_nDrawOffY < 0) {
        h->m_bContactU = 1;
        h->m_dY = m_ScrollY.m_dPos;
        h->AfterMoveY();
        return 0;
    }
    if (h->m_nScrBottom - h->m_nDrawOffY + 1 >= 480) {
        h->m_bContactD = 1;
        h->m_dY = m_ScrollY.m_dPos + 480 - h->m_nHeight - 1;
        h->AfterMoveY();
        // The view's lower edge pushing a walking hero means it falls out of the view.
        return h->m_bFly ? 0 : 2;
    }
    return 0;
}

// Blocked when any of the four corner cells has a nonzero kind or a block character overlaps it;
// the corners come from the character's stored cell fields.
int cScStage::IsBlocked(cCharaBase* c) {
    if (PassesBlocks(c)) return 0;
    const int cell = FindHitBlockAtCorners(c->m_nCellX, c->m_nCellY, c->m_nCellRight, c->m_nCellBottom, c->m_nFaction);
    if (KindOf(cell, c->m_nFaction) != 0) return 1;
    return OverlapsBlockChara(c, g_CharaList);
}

// The same filters and inclusive overlap as Counts and Overlap in the block-character code.
int cScStage::OverlapsBlockChara(cCharaBase* c, cList<cChara>& list) {
    if (PassesBlocks(c)) return 0;
    for (const cChara& o : list) {
        if (!o.m_Def.m_bBlock || o.m_bDead || !o.m_bActive || o.m_nInstance == c->m_nInstance) continue;
        if (o.m_dX <= c->m_dRight && o.m_dRight >= c->m_dX && o.m_dY <= c->m_dBottom && o.m_dBottom >= c->m_dY)
            return 1;
    }
    return 0;
}
