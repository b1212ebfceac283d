// Spawning at a map cell (placed characters and items), the summons of characters, items and
// blocks, the activation of objects in each sub-step, and the action and item of the block
// under the hero.
#include "game/stage/stage_scene.h"

#include "data/shot.h"
#include "data/system.h"
#include "game/objects/chara.h"
#include "game/objects/hero.h"
#include "game/objects/item_obj.h"
#include "game/shell/globals.h"
#include "game/objects/block_map.h"

#include <climits>

namespace {
// Truncates toward zero but saturates: NaN gives 0, anything at or below INT_MIN gives INT_MIN, at
// or above INT_MAX gives INT_MAX; 116.5 gives 116, -3.7 gives -3.
int32_t Trunc(double d) {
    if (!(d > INT_MIN)) return d != d ? 0 : INT_MIN;
    if (d >= (double)INT_MAX) return INT_MAX;
    return (int32_t)d;
}

void Shift(cGameObj& o, double dx, double dy) {
    o.m_dX += dx, o.m_dRight += dx;
    o.m_dY += dy, o.m_dBottom += dy;
}

// Moves a new object by its spawn offsets; false when that puts it outside the stage (the
// caller drops it), else it is held inside the stage with its hit boxes laid out.
bool PlaceShifted(cGameObj& o, double dx, double dy) {
    Shift(o, dx, dy);
    if (!o.IsInsideStage(1)) return false;
    // Clamping runs only after the inside test passes; the hit boxes are laid out last, from the
    // clamped position.
    o.ClampX(2);
    o.ClampY(2);
    o.UpdateHitBoxX();
    o.UpdateHitBoxY();
    return true;
}

// Callers loop i from 0 to this value inclusive, so m_nClones 2 makes three objects and any value,
// negative ones included, makes at least one.
int Clones(const cEdChara& def) { return def.m_nClones < 0 ? 0 : def.m_nClones; }

// Sub-steps of a command time in tenths of a second.
int32_t LifeSteps(int nTenths) { return (int32_t)nTenths * g_StageData.m_nFrameFactor * 6; }

// Resizes the latches to the block map's size when the two differ; assign clears every latch, not
// only the new ones.
uint8_t& LatchOf(int nCell) {
    if (g_BlockCondLatch.size() != g_BlockMap.size()) g_BlockCondLatch.assign(g_BlockMap.size(), 0);
    return g_BlockCondLatch.CheckedAt(nCell);
}

// A new record in a cell starts with its latch clear.
void PutBlock(int nCell, const cEdBlock& block) {
    g_BlockMap.CheckedAt(nCell) = block;
    LatchOf(nCell) = 0;
}
}  // namespace

void cScStage::SpawnCharas(cList<cChara>& list, int nCellX, int nCellY, int& nCounter, const cEdChara& place,
                           const cItemObj* lpItem) {
    const cEdChara def = place;
    // The cell's centre in pixels with the scroll margin added: cell 3 with a margin of 2 gives (3
    // + 2) * 32 + 16 = 176.
    const double x = (double)((nCellX + m_ScrollX.m_nMargin) * 32 + 16);
    const double y = (double)((nCellY + m_ScrollY.m_nMargin) * 32 + 16);
    for (int i = 0; i <= Clones(def); i++) {
        list.emplace_back();
        cChara& c = list.back();
        c.Setup(nCounter, &def, nullptr, x, y, i);
        if (lpItem) {
            c.m_CarriedItem = lpItem->m_ItemDef;
            c.m_bCarries = 1;
        }
        c.SetCellPosition(nCellX, nCellY);
        // A clone pushed outside the stage is removed again and does not advance nCounter, so the
        // counter grows only by the characters kept.
        if (!PlaceShifted(c, def.OffsetX(i, def.m_bFaceRight), def.OffsetY(i, def.m_bFaceRight))) {
            list.pop_back();
            continue;
        }
        nCounter++;
    }
}

// One item, no clones; one outside the stage is dropped without advancing nCounter.
void cScStage::SpawnItems(cList<cItemObj>& list, int nCellX, int nCellY, int& nCounter, const cEdItem& place) {
    cEdItem def = place;
    list.emplace_back();
    cItemObj& item = list.back();
    item.Setup(nCounter, def, 0);
    item.SetCellPosition(nCellX, nCellY);
    if (!PlaceShifted(item, def.m_nOffsetX, def.m_nOffsetY)) {
        list.pop_back();
        return;
    }
    nCounter++;
}

// Returns 0 when at least one clone was placed and 1 when none was; the copy takes the summon's
// facing, its faction and, when the shot asks, a zero score.
int cScStage::SummonChara(cList<cChara>& list, double x, double y, int nFaction, int nDir, const cEdShot& shot,
                          const cEdChara& def, int& nCounter) {
    cEdChara copy = def;
    copy.m_bFaceRight = (int8_t)nDir;
    copy.m_nFaction = (int8_t)nFaction;
    if (shot.m_bZeroScore) copy.m_nScore = 0;
    int placed = 0;
    for (int i = 0; i <= Clones(copy); i++) {
        list.emplace_back();
        cChara& c = list.back();
        c.Setup(nCounter, &copy, nullptr, x + m_ScrollX.m_nMargin * 32 + 16, y + m_ScrollY.m_nMargin * 32 + 16, i);
        // The edges are then set from x and y without the margin, plus the draw offsets; right and
        // bottom are inclusive, so a width of 32 gives m_dX + 31.
        c.m_dX = x + c.m_nDrawOffX;
        c.m_dY = y + c.m_nDrawOffY;
        c.m_dRight = c.m_dX + c.m_nWidth - 1;
        c.m_dBottom = c.m_dY + c.m_nHeight - 1;
        // A character summoned into a wall or a block character does not appear.
        if (!PlaceShifted(c, copy.OffsetX(i, nDir), copy.OffsetY(i, nDir)) || IsBlocked(&c)) {
            list.pop_back();
            continue;
        }
        if (shot.m_bLifeTime) c.m_nSpare = LifeSteps(shot.m_nLifeTime);
        m_vFactionCharas.CheckedAt(c.m_nFaction).push_back(&c);
        nCounter++;
        placed++;
    }
    return placed ? 0 : 1;
}

// Unlike SpawnItems, the item is never dropped: it is clamped only when inside the stage, added to
// the list either way, and 0 is always returned.
int cScStage::SummonItem(cList<cItemObj>& list, double x, double y, const cEdShot& shot, const cEdItem& def,
                         int& nCounter) {
    cEdItem copy = def;
    cItemObj item;
    item.Setup(nCounter, copy, 0);
    item.m_dX = item.m_nDrawOffX + x;
    item.m_dY = item.m_nDrawOffY + y;
    item.m_dRight = item.m_dX + item.m_nGraphW - 1;
    item.m_dBottom = item.m_dY + item.m_nGraphH - 1;
    Shift(item, copy.m_nOffsetX, copy.m_nOffsetY);
    if (item.IsInsideStage(1)) {
        item.ClampX(2);
        item.ClampY(2);
    }
    if (shot.m_bLifeTime) item.m_nSpare = LifeSteps(shot.m_nLifeTime);
    list.push_back(item);
    nCounter++;
    return 0;
}

int cScStage::SummonBlock(double x, double y, const cEdShot& shot, const cEdBlock& block) {
    const cEdBlock put = block;  // the block may be a cell of the map itself
    // x = 100 gives Trunc(116.5) = 116 and 116 >> 5 = column 3; the index is row-major, with rows
    // 1 << m_nShift cells wide.
    const int column = Trunc(x + 16.5) >> 5, row = Trunc(y + 16.5) >> 5;
    const int index = (row << m_ScrollX.m_nShift) + column;
    cEdBlock& cell = g_BlockMap.CheckedAt(index);
    // Returning 1 refuses the summon: the old rule refuses at any summon-proof cell, the other
    // only when that cell also has a graphic whose conditions hold.
    if (g_System.m_bOldBlockSummon) {
        if (cell.m_bSummonProof) return 1;
    } else if (cell.m_nGraphic != 0 && CheckBlockConditions(cell) && cell.m_bSummonProof) {
        return 1;
    }
    const bool cancels = shot.m_bFailOnHero || shot.m_bFailOnEnemy;
    // Puts the block in; with a cancel option a cell that holds someone keeps what it had.
    auto place = [&]() -> int {
        if (!cancels) {
            PutBlock(index, put);
            // Without cancel options FlagObjectsInBlock cannot return 1; it is still called to
            // give those inside their crush immunity.
            return FlagObjectsInBlock(index, column, row, shot);
        }
        // Saved before PutBlock overwrites them, so a cancelled summon (-1) puts back the old
        // record and latch.
        const cEdBlock kept = g_BlockMap.CheckedAt(index);
        const uint8_t keptLatch = LatchOf(index);
        PutBlock(index, put);
        if (FlagObjectsInBlock(index, column, row, shot) == 1) {
            g_BlockMap.CheckedAt(index) = kept;
            LatchOf(index) = keptLatch;
            return -1;
        }
        return 0;
    };
    // Mode 1 puts palette block 0 instead of the given one; any mode other than 0, 1 or 2 only
    // returns m_nSummonMode - 2, e.g. 3 gives 1.
    switch (shot.m_nSummonMode) {
    case 0: {
        const int r = place();
        return cancels ? 0 : r;
    }
    case 1:
        PutBlock(index, g_StageData.m_vPltBlock.CheckedAt(0));
        return 0;
    case 2:
        // Mode 2 changes a cell at most once while m_vSummonCells lists it; another summon there
        // returns 1.
        for (int32_t done : m_vSummonCells)
            if (done == index) return 1;
        // A cell showing a block whose conditions hold is replaced with palette block 0; otherwise
        // the given block is put, and the cell is recorded unless that was cancelled.
        if (cell.m_nGraphic != 0 && CheckBlockConditions(cell)) {
            PutBlock(index, g_StageData.m_vPltBlock.CheckedAt(0));
            m_vSummonCells.push_back(index);
        } else if (place() != -1) {
            m_vSummonCells.push_back(index);
        }
        return 0;
    default:
        return shot.m_nSummonMode - 2;
    }
}

// Marks the hero and the active living characters that the block is solid for and that overlap it,
// and returns 1 at the first one met whose side has a fail option, leaving the rest unmarked.
int cScStage::FlagObjectsInBlock(int nCell, int nCellX, int nCellY, const cEdShot& shot) {
    // The edges stop 0.1 short of the next cell: cell 2 spans 64 to 95.9.
    const double left = 32.0 * nCellX, right = left + 32 - 0.1;
    const double top = 32.0 * nCellY, bottom = top + 32 - 0.1;
    cEdBlock& cell = g_BlockMap.CheckedAt(nCell);
    auto inside = [&](cCharaBase& c) {
        return cell.IsSolidFor(c.m_nFaction) != 0 && c.OverlapsRect(left, top, right, bottom);
    };
    if (!Player.empty()) {
        cHero& hero = Player.CheckedAt(0);
        if (!hero.m_bDead && inside(hero)) {
            hero.m_nCrushImmune = 2;
            if (shot.m_bFailOnHero) return 1;
        }
    }
    for (cChara& c : g_CharaList) {
        if (c.m_bDead || !c.m_bActive || !inside(c)) continue;
        c.m_nCrushImmune = 2;
        if (shot.m_bFailOnEnemy) return 1;
    }
    return 0;
}

void cScStage::UpdateActivation() {
    if (!Player.empty()) {
        cHero& hero = Player.CheckedAt(0);
        hero.m_bActive = hero.m_bOnScreen = hero.m_bFrameFlag = 1;
    }
    // The 60 group flags are cleared, then filled by the characters that pass their conditions,
    // then read by TryActivate in the next loop, so all characters must be marked before any is
    // tried.
    m_vGroupActive.assign(60, 0);
    for (cChara& c : g_CharaList) {
        if (CheckCharaConditions(c)) {
            c.m_bActive = 1;
            c.m_bOnScreen = c.IsOnScreen();
            c.UpdateActivation(m_vGroupActive);
        } else {
            c.m_bActive = c.m_bOnScreen = 0;
        }
    }
    // The activated flag: the character takes part in this sub-step.
    for (cChara& c : g_CharaList) c.m_bFrameFlag = c.m_bActive && c.TryActivate(m_vGroupActive) ? 1 : 0;
    for (cItemObj& item : g_ItemList) {
        if (CheckItemConditions(item)) {
            item.m_bActive = 1;
            item.m_bOnScreen = item.IsOnScreen();
        } else {
            item.m_bActive = item.m_bOnScreen = 0;
        }
    }
    for (cShotObj& shot : m_lShots) {
        shot.m_bActive = 1;
        shot.m_bOnScreen = shot.IsOnScreen();
    }
}

// An action starts only on a block solid for the hero while no ground effect runs (m_nGroundSteps
// 0); any action but 2 lifts a jump ban. Always returns 0.
int cScStage::BlockActionUnderHero(cHero* lpHero) {
    if (!lpHero || lpHero->m_bFly) return 0;
    cHero& h = *lpHero;
    cEdBlock* cell = h.m_lpFootBlock;
    if (cell && h.m_nGroundSteps == 0 && cell->IsSolidFor(h.m_nFaction) != 0) {
        const int x = cell->m_nActionX;
        if (cell->m_nAction != 2) h.m_bJumpForbidden = 0;
        switch (cell->m_nAction) {
        case 1:  // ジャンプ
            PlaySe(kSeBlockJump);
            h.m_dVy = h.JumpSpeedForHeight(x * 16.0);
            h.m_bJumping = 1;
            h.m_bAirborne = 1;
            break;
        case 2: h.m_bJumpForbidden = 1; break;  // ジャンプ禁止
        case 3:                                  // 移動速度変更
            h.m_nGroundEffect = 3;
            // A percentage: 50 gives 0.5, multiplied into m_dVx in each of the next m_nFrameFactor
            // sub-steps.
            h.m_dGroundFactor = x * 0.01;
            h.m_nGroundSteps = g_StageData.m_nFrameFactor;
            break;
        case 4:  // 左移動
        case 5:  // 右移動
            h.m_nGroundEffect = cell->m_nAction;
            // Tenths, scaled: 20 gives 2 / StageFrameScale() per sub-step; acceleration against
            // the push is cut to zero below.
            h.m_dGroundFactor = x * 0.1 / StageFrameScale();
            h.m_nGroundSteps = g_StageData.m_nFrameFactor;
            break;
        default: break;
        }
    }
    if (h.m_nGroundSteps > 0) {
        switch (h.m_nGroundEffect) {
        case 3: h.m_dVx *= h.m_dGroundFactor; break;
        case 4:
            h.m_dVx -= h.m_dGroundFactor;
            if (h.m_dAx > 0) h.m_dAx = 0;
            break;
        case 5:
            h.m_dVx += h.m_dGroundFactor;
            if (h.m_dAx < 0) h.m_dAx = 0;
            break;
        default: break;
        }
        if (--h.m_nGroundSteps == 0) {
            h.m_nGroundEffect = 0;
            // Pressed onto the ground so that the next block under the hero is found.
            if (h.m_dVy >= 0) h.m_dVy += 1;
        }
    }
    return 0;
}

// The block's item is given again on the same block only after 60 * m_nFrameFactor sub-steps; a
// non-zero PickUpItem result is returned at once, without starting that cooldown.
int cScStage::BlockItemUnderHero(cHero* lpHero) {
    if (!lpHero || lpHero->m_bFly) return kStepGoOn;
    cHero& h = *lpHero;
    cEdBlock* cell = h.m_lpFootBlock;
    bool took = false;
    if (cell && h.m_nItemCooldown == 0 && cell->IsSolidFor(h.m_nFaction) != 0) {
        if (const cEdItem* def = FindPaletteItem(cell->m_nItemKind, cell->m_nItemIndex)) {
            cEdItem copy = *def;
            cItemObj item;
            item.Setup(-1, copy, 0);
            item.m_bActive = 1;
            const int r = PickUpItem(&item, &Player.CheckedAt(0));
            if (r) return r;
            h.m_nItemCooldown = g_StageData.m_nFrameFactor * 60;
            took = true;
        }
    } else if (h.m_nItemCooldown > 0) {
        // The cooldown also runs down in the air and on blocks that are not solid for the hero.
        h.m_nItemCooldown--;
    }
    // Landing or stepping onto another block clears the cooldown, so that block's item is given in
    // the next sub-step.
    if (!took && cell) {
        if (!h.m_lpItemCell) {
            h.m_nItemCooldown = 0;  // just landed
        } else if (cell != h.m_lpItemCell) {
            h.m_nItemCooldown = 0;
            if (h.m_dVy >= 0) h.m_dVy += 1;
        }
    }
    h.m_lpItemCell = cell;
    return kStepGoOn;
}
