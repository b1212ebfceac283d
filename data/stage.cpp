// The stage model: defaults, resizing, the speed members of the hit level, validation and the
// single-player rule of chara placement.
#include "data/stage.h"
#include "common/log.h"
#include "common/message_box.h"
#include "data/common_palette.h"
#include "data/data_versions.h"
#include "data/database_refs.h"
#include "data/inherit.h"
#include "data/palette_lists.h"
#include "data/prj_option.h"

#include <utility>

// --- removal areas and background layers

void cEdVanishArea::Set(int l, int r, int t, int b, int nl, int nr, int nt, int nb) {
    m_bLeft = l;
    m_bRight = r;
    m_bTop = t;
    m_bBottom = b;
    m_nLeft = nl;
    m_nRight = nr;
    m_nTop = nt;
    m_nBottom = nb;
}

// Files before kStgVerVanishSides store only the left switch; the other three keep what they held
// before the read.
void cEdVanishArea::DeclareFields(int v) {
    ClearFields();
    AddInt(&m_bLeft);
    if (v >= kStgVerVanishSides) {
        AddInt(&m_bRight);
        AddInt(&m_bTop);
        AddInt(&m_bBottom);
    }
    AddInt(&m_nLeft);
    AddInt(&m_nRight);
    AddInt(&m_nTop);
    AddInt(&m_nBottom);
}

void cEdStageBack::Init() {
    Reset();
    m_bShowAtStart = 1;
    m_nColour = 16;
    m_dScrollX = 0.1;
    m_dScrollY = 0.1;
}

void cEdStageBack::DeclareFields(int v) {
    ClearFields();
    if (v >= kStgVerBackAutoPos) AddInt(&m_bShowAtStart);
    AddInt(&m_bUseColour);
    AddInt(&m_nColour);
    AddInt(&m_bFront);
    if (v >= kStgVerBackScroll) {
        AddDouble(&m_dScrollX);
        AddDouble(&m_dScrollY);
        AddInt(&m_bAutoScrollX);
        AddInt(&m_bAutoScrollY);
    } else {
        AddInt(&g_nDummy);
        AddInt(&g_nDummy);
    }
    if (v >= kStgVerBackAutoPos) {
        AddDouble(&m_dAutoPosX);
        AddDouble(&m_dAutoPosY);
    } else if (v >= kStgVerBackScroll) {
        AddInt(&g_nDummy);
        AddInt(&g_nDummy);
    }
    AddString(&m_strImage);
}

// --- the live stage

extern cEdStage* g_pLiveStage;  // data/globals.cpp

cEdStage* LiveStage() { return g_pLiveStage; }

// Points g_StagePaletteLists at this stage's three palette lists, or empties it for null, so that
// setting a live stage also switches the stage palettes.
void SetLiveStage(cEdStage* stage) {
    g_pLiveStage = stage;
    if (stage) g_StagePaletteLists = {&stage->m_vPltBlock, &stage->m_vPltChara, &stage->m_vPltItem};
    else g_StagePaletteLists = PALETTE_LISTS();
}

// Saves the stage that was live and restores it on leaving, so nested scopes unwind in reverse
// order.
cLiveStageScope::cLiveStageScope(cEdStage* stage) : m_pOld(LiveStage()) { SetLiveStage(stage); }
cLiveStageScope::~cLiveStageScope() { SetLiveStage(m_pOld); }

// --- the stage

cEdStage::cEdStage(eStageLayout layout) : m_eLayout(layout) {
    // m_eLayout is set before Reset runs, because Reset skips the grid for a flat layout.
    Reset();
}

// The Add calls give the order on file. Members behind a version check are read only from files at
// or above it; otherwise they keep the values they had before the read.
void cEdStage::DeclareFields(int v) {
    ClearFields();
    AddString(&m_strName);
    AddInt(&m_nWidth);
    AddInt(&m_nPitch);
    AddInt(&m_nPitchShift);
    AddInt(&m_nHeight);
    AddInt(&m_bScrollMinX);
    AddInt(&m_bScrollMaxX);
    AddInt(&m_bScrollMinY);
    AddInt(&m_bScrollMaxY);
    AddInt(&m_nScrollMinX);
    AddInt(&m_nScrollMaxX);
    AddInt(&m_nScrollMinY);
    AddInt(&m_nScrollMaxY);
    AddInt(&m_nFrameRate);
    AddInt(&m_bTimeLimit);
    AddInt(&m_nTimeLimit);
    AddInt(&m_nWarnTime);
    AddInt(&m_bAutoScrollX);
    AddInt(&m_bAutoScrollY);
    AddInt(&m_nAutoScrollSpeedX);
    AddInt(&m_nAutoScrollSpeedY);
    AddDouble(&m_dGravitySetting);
    AddInt(&m_nHitLevel);
    AddInt(&m_nShotHitPrecision);
    AddInt(&m_nBgm);
    if (v >= kStgVerBgmLoop) AddInt(&m_bBgmLoop);
    if (v >= kStgVerBgmKeep) AddInt(&m_bBgmKeep);
    AddInt(&m_bUseZ);
    AddInt(&m_bStockLoad);
    AddInt(&m_bStockSave);
    if (v >= kStgVerShowStatus) AddInt(&m_bShowStatus);
    if (v >= kStgVerSkipClearWait) AddInt(&m_bSkipClearWait);
    AddInt(&m_bShowStageX);
    if (v >= kStgVerShowReady) AddInt(&m_bShowReady);
    AddInt(&m_bShowClear);
    AddInt(&m_bShowGameOver);
    // Hit boxes: one entry per value.
    auto pairs = [this](int32_t (*box)[2], int from, int to) {
        for (int i = from; i <= to; i++) {
            AddInt(&box[i][0]);
            AddInt(&box[i][1]);
        }
    };
    auto ints = [this](int32_t* a, int from, int to) {
        for (int i = from; i <= to; i++) AddInt(&a[i]);
    };
    if (v >= kStgVerFirstBoxes) pairs(m_aHeroBox, 0, 1);
    pairs(m_aHeroBox, 2, 2);
    if (v >= kStgVerFourthBox) pairs(m_aHeroBox, 3, 3);
    pairs(m_aHeroBox, 4, 5);
    if (v >= kStgVerFirstBoxes) ints(m_aHeroBoxPos, 0, 1);
    if (v >= kStgVerFourthBox) ints(m_aHeroBoxPos, 2, 3);
    if (v >= kStgVerFirstBoxes) ints(m_aHeroBoxShow, 0, 0);
    ints(m_aHeroBoxShow, 1, 3);
    if (v >= kStgVerFirstBoxes) ints(m_aHeroBoxColour, 0, 0);
    ints(m_aHeroBoxColour, 1, 3);
    if (v >= kStgVerFirstBoxes) pairs(m_aEnemyBox, 0, 1);
    pairs(m_aEnemyBox, 2, 2);
    if (v >= kStgVerFourthBox) pairs(m_aEnemyBox, 3, 3);
    pairs(m_aEnemyBox, 4, 4);
    if (v >= kStgVerFirstBoxes) ints(m_aEnemyBoxPos, 0, 1);
    if (v >= kStgVerFourthBox) ints(m_aEnemyBoxPos, 2, 3);
    pairs(m_aOtherBox, 0, 4);
    AddInt(&m_nUndoLevels);
    AddInt(&m_nPixelWidth);
    AddInt(&m_nPixelHeight);
    // The members that SetHitLevel derives are stored as well; m_nFrameFactor6 is not among them.
    AddInt(&m_nFrameFactor);
    AddDouble(&m_dFrameScale);
    AddDouble(&m_dFrameScaleSq);
    AddDouble(&m_dSpeedLimitFrame);
    AddDouble(&m_dGravity);
    AddDouble(&m_dSpeedLimit);
    AddInt(&m_nFrameFactor8);
    AddInt(&m_bNoDamageOffscreen);
    AddInt(&m_nImmuneTimePlayer);
    AddInt(&m_nInvincibleTimePlayer);
    AddInt(&m_nImmuneTimeComputer);
    AddInt(&m_nInvincibleTimeComputer);
}

// Clears the three grid layers and leaves each stage palette with one default record, entry 0. The
// speed members that follow m_nHitLevel are left for SetHitLevel, which Validate calls.
void cEdStage::Reset() {
    cDataRecord::Reset();
    m_vBlock.clear();
    m_vChara.clear();
    m_vItem.clear();
    m_vPltBlock.assign(1, cEdBlock());
    m_vPltChara.assign(1, cEdChara());
    m_vPltItem.assign(1, cEdItem());

    m_bTimeLimit = 0;
    m_nTimeLimit = 200;
    m_nWarnTime = 20;
    m_dGravitySetting = 0.4;
    m_nFrameRate = 60;
    m_nHitLevel = kDefaultHitLevel;
    m_nShotHitPrecision = 0;
    m_bUseZ = 1;
    m_bNoDamageOffscreen = 1;
    m_bShowStatus = 1;
    m_bSkipClearWait = 0;
    m_bShowStageX = 0;
    m_bShowReady = 1;
    m_bShowClear = 1;
    m_bShowGameOver = 1;
    m_nInvincibleTimePlayer = 0;
    m_nImmuneTimePlayer = 30;
    m_nInvincibleTimeComputer = 0;
    m_nImmuneTimeComputer = 30;

    m_vBack.assign(1, cEdStageBack());
    m_vBack[0].m_bUseColour = 1;
    m_vRanking.assign(5, 1);

    for (auto& a : m_VanishArea) a.Init();
    // Area 3 has all four side switches on with distances 0; area 4 is the same with distances 10.
    m_VanishArea[3].Set(1, 1, 1, 1, 0, 0, 0, 0);
    m_VanishArea[4].Set(1, 1, 1, 1, 10, 10, 10, 10);

    static const int32_t hero[6][2] = {{16, 24}, {16, 16}, {16, 24}, {16, 16}, {12, 8}, {16, 16}};
    static const int32_t enemy[5][2] = {{16, 24}, {16, 16}, {12, 24}, {12, 16}, {30, 30}};
    static const int32_t other[5][2] = {{28, 28}, {16, 16}, {16, 16}, {16, 16}, {16, 16}};
    static const int32_t pos[4] = {1, 0, 1, 0};
    for (int i = 0; i < 6; i++) for (int k = 0; k < 2; k++) m_aHeroBox[i][k] = hero[i][k];
    for (int i = 0; i < 5; i++) for (int k = 0; k < 2; k++) m_aEnemyBox[i][k] = enemy[i][k];
    for (int i = 0; i < 5; i++) for (int k = 0; k < 2; k++) m_aOtherBox[i][k] = other[i][k];
    for (int i = 0; i < 4; i++) {
        m_aHeroBoxPos[i] = pos[i];
        m_aEnemyBoxPos[i] = pos[i];
        m_aHeroBoxShow[i] = 0;
        m_aHeroBoxColour[i] = 0;
    }
    m_nUndoLevels = 1;
    if (m_eLayout == kStageFlat) return;  // the game keeps its size and names until a load
    // The layers were just cleared, so SetSize builds blank ones of the minimum size and has no
    // player to keep.
    SetSize(kStageMinWidth, kStageMinHeight, 0, 0);
    m_vVarName.clear();
    m_vVarName.resize(kStageVarCount);
}

// shift counts how often width - 1 halves before reaching 0, so pitch is the smallest power of two
// not below width: 20 gives shift 5 and pitch 32, 33 gives 6 and 64, and 1 gives 0 and 1.
void cEdStage::CalcPitch(int width, int32_t& pitch, int32_t& shift) {
    shift = 0;
    for (int w = width - 1; w > 0; w /= 2) shift++;
    pitch = 1 << shift;
}

namespace {

// A cell counts as empty while its graphic is 0.
template <class T>
bool Occupied(const T& r) { return r.m_nGraphic != 0; }

// The player is an occupied chara with control 0.
bool IsHero(const cEdChara& c) { return c.m_nGraphic != 0 && c.m_nControl == 0; }

// The overlap of an old and a new layer after a resize: the offset of the first kept row (or
// column) in each.
void AnchorOffsets(int oldSize, int newSize, int anchor, int& oldOff, int& newOff) {
    // Anchor 1 lines up the far ends and any other value lines up the starts. Growing 20 rows to
    // 25 puts old row 0 at new row 5; shrinking to 15 keeps old rows 5 to 19.
    oldOff = newOff = 0;
    if (anchor != 1) return;
    if (newSize > oldSize) newOff = newSize - oldSize;
    else oldOff = oldSize - newSize;
}

// Copies rather than moves: until the new layers are swapped in, the old ones stay whole.
template <class T>
void MoveOverlap(cVector<T>& dst, const cVector<T>& src, int rows, int cols, int oldShift, int newShift,
                 int oldRow, int newRow, int oldCol, int newCol) {
    // A cell's index is its row shifted by the layer's pitch shift plus its column, so each kept
    // row is copied as one run of cols records.
    for (int i = 0; i < rows; i++) {
        size_t from = ((size_t)(i + oldRow) << oldShift) + (size_t)oldCol;
        size_t to = ((size_t)(i + newRow) << newShift) + (size_t)newCol;
        for (int j = 0; j < cols; j++) dst[to + (size_t)j] = src[from + (size_t)j];
    }
}

}  // namespace

// Sets only upper limits: the minimum scroll keeps at least 20 columns and 15 rows before the far
// edge, and the maximum stays on the last cell.
void cEdStage::ClampScroll() {
    if (m_nScrollMinX > m_nWidth - 20) m_nScrollMinX = m_nWidth - 20;
    if (m_nScrollMaxX > m_nWidth - 1) m_nScrollMaxX = m_nWidth - 1;
    if (m_nScrollMinY > m_nHeight - 15) m_nScrollMinY = m_nHeight - 15;
    if (m_nScrollMaxY > m_nHeight - 1) m_nScrollMaxY = m_nHeight - 1;
}

int cEdStage::SetSize(int width, int height, int anchorX, int anchorY) {
    ECLogf("SetSize In");
    // A size of 0 or below is refused with 0, and the stage is left unchanged.
    if (width <= 0 || height <= 0) {
        DebugErrorBoxf("%s", "SetSize()で 0 を指定しました！");
        return 0;
    }
    if (m_eLayout == kStageFlat) {
        // The game's lists hold no grid; only the size changes.
        m_nWidth = width;
        m_nHeight = height;
        m_nPixelWidth = width * kCellDots;
        m_nPixelHeight = height * kCellDots;
        CalcPitch(width, m_nPitch, m_nPitchShift);
        ClampScroll();
        return 1;
    }
    int oldW = m_nWidth, oldH = m_nHeight, oldShift = m_nPitchShift;
    int oldRow = 0, newRow = 0, oldCol = 0, newCol = 0;
    AnchorOffsets(oldH, height, anchorY, oldRow, newRow);
    AnchorOffsets(oldW, width, anchorX, oldCol, newCol);

    // A player that the new size cuts away is kept in the top-left cell.
    cEdChara lostHero;
    bool heroLost = false;
    int hx, hy;
    // The player's cell is mapped through the same offsets as the layers. If it falls outside the
    // new size, a copy is taken now and written to cell 0 after the swap, over whatever lands
    // there.
    if (!m_vChara.empty() && FindHero(hx, hy)) {
        int nx = hx - oldCol + newCol, ny = hy - oldRow + newRow;
        if (nx < 0 || ny < 0 || nx >= width || ny >= height) {
            lostHero = m_vChara.CheckedAt(CellIndex(hx, hy));
            heroLost = true;
        }
    }

    // The new layers are made before anything changes: a shortage of memory leaves the stage
    // as it was.
    int32_t pitch = 0, shift = 0;
    CalcPitch(width, pitch, shift);
    // Multiplies pitch cells per row by height rows: width 20 and height 15 give 32 * 15 = 480.
    size_t cells = (size_t)pitch * (size_t)height;
    // Copies of one empty record: a copy does not declare its fields again.
    cVector<cEdBlock> newBlock;
    cVector<cEdChara> newChara;
    cVector<cEdItem> newItem;
    newBlock.assign(cells, cEdBlock());
    newChara.assign(cells, cEdChara());
    newItem.assign(cells, cEdItem());

    // Old layers that do not have the old shape (only a damaged state has them) are dropped.
    bool keep = !m_vBlock.empty();
    // Copying needs old layers of exactly 2^oldShift * oldH cells, with the width inside the pitch
    // and the shift at most 9; otherwise the new layers stay blank.
    bool shaped = keep && oldW > 0 && oldH > 0 && oldShift >= 0 && oldShift <= 9 && oldW <= (1 << oldShift);
    size_t oldCells = shaped ? ((size_t)1 << oldShift) * (size_t)oldH : 0;
    if (shaped && m_vBlock.size() == oldCells && m_vChara.size() == oldCells && m_vItem.size() == oldCells) {
        int rows = std::min(oldH, height), cols = std::min(oldW, width);
        MoveOverlap(newBlock, m_vBlock, rows, cols, oldShift, shift, oldRow, newRow, oldCol, newCol);
        MoveOverlap(newChara, m_vChara, rows, cols, oldShift, shift, oldRow, newRow, oldCol, newCol);
        MoveOverlap(newItem, m_vItem, rows, cols, oldShift, shift, oldRow, newRow, oldCol, newCol);
    }
    m_vBlock.swap(newBlock);
    m_vChara.swap(newChara);
    m_vItem.swap(newItem);
    m_nWidth = width;
    m_nHeight = height;
    m_nPixelWidth = width * kCellDots;
    m_nPixelHeight = height * kCellDots;
    m_nPitch = pitch;
    m_nPitchShift = shift;
    if (heroLost) m_vChara[0] = lostHero;
    ClampScroll();
    return 1;
}

// Levels 11 to 19 use level - 10 as the base b and a per-frame speed limit of 60; other levels use
// the level itself and 6 * b. Level 4 with gravity 0.4 gives a limit of 24 per frame,
// m_dSpeedLimit 6 and gravity 0.4 / 16 = 0.025. Level 12 gives b 2, limits 60 and 30, and gravity
// 0.1.
void cEdStage::SetHitLevel(int level) {
    m_nHitLevel = level;
    int b = (level > 10 && level < 20) ? level - 10 : level;
    m_nFrameFactor = b;
    m_dFrameScale = b;
    m_dFrameScaleSq = (double)b * b;
    // Wide products: a damaged file may hold any level until Validate brings it in range.
    m_nFrameFactor6 = (int32_t)(6LL * b);
    m_dSpeedLimitFrame = (level <= 10 || level >= 20) ? 6.0 * b : 60.0;
    m_dSpeedLimit = m_dSpeedLimitFrame / b;
    m_dGravity = m_dGravitySetting / ((double)b * b);
    m_nFrameFactor8 = (int32_t)(8LL * b);
}

namespace {

// A stage palette list gets its empty entry 0 and a first user entry made as the project says.
template <class T>
void GrowPalette(cVector<T>& v, int kind, const T* projectDefault) {
    // A list that already has two entries is left alone. A shorter one is padded with default
    // records to two, so entry 0 of a one-entry list keeps its value.
    if (v.size() >= 2) return;
    v.resize(2);
    cEdPrjOption* opt = g_pNormalizeDefaults;
    if (!opt || !projectDefault) return;  // the game: plain default records
    // With project defaults, entry 1 copies the project's default record and takes its inherit
    // parent and settings from the options.
    v[1] = *projectDefault;
    SetInheritParent(v[1], opt->DefParent(kRoleStage, kind), 1, opt->DefInherit(kRoleStage, kind));
}

template <class T>
void ValidateAll(cVector<T>& v, bool bRefs) {
    for (auto& r : v) {
        r.Validate();
        if (bRefs) r.CheckPaletteRefs();
    }
}

}  // namespace

void cEdStage::Validate() {
    ClampScroll();
    if (m_nHitLevel < 1 || m_nHitLevel > kMaxHitLevel) {
        // Level 0 would divide by zero and a level beyond the table has no meaning.
        ReportLog("当たり判定レベル %d は範囲外なので %d にしました", (int)m_nHitLevel, kDefaultHitLevel);
        m_nHitLevel = kDefaultHitLevel;
    }
    // While another stage is live, the live stage's own level sets the live stage's speed members,
    // and this stage's are not recomputed.
    cEdStage* live = LiveStage() ? LiveStage() : this;
    live->SetHitLevel(live->m_nHitLevel);
    if (!InDatabaseList(m_nBgm, eDbList::Bgm)) m_nBgm = 0;
    cEdPrjOption* opt = g_pNormalizeDefaults;
    // The palettes grow before RelinkAll, so a new entry 1 is validated along with the rest.
    GrowPalette(m_vPltBlock, kKindBlock, opt ? &opt->m_DefBlock : nullptr);
    GrowPalette(m_vPltChara, kKindChara, opt ? &opt->m_DefChara : nullptr);
    GrowPalette(m_vPltItem, kKindItem, opt ? &opt->m_DefItem : nullptr);
    RelinkAll(true);
}

void cEdStage::RelinkAll(bool bRefs) {
    ValidateAll(m_vPltBlock, bRefs);
    ValidateAll(m_vPltChara, bRefs);
    ValidateAll(m_vPltItem, bRefs);
    ValidateAll(m_vBlock, bRefs);
    ValidateAll(m_vChara, bRefs);
    ValidateAll(m_vItem, bRefs);
}

bool cEdStage::FindHero(int& column, int& row) const {
    // A stage with no player, or a flat layout, gives -1, -1 and false. The scan goes row by row
    // from the top and skips cells beyond a layer shorter than the grid.
    column = row = -1;
    if (m_eLayout == kStageFlat) return false;
    for (int y = 0; y < m_nHeight; y++) {
        for (int x = 0; x < m_nWidth; x++) {
            size_t i = (size_t)CellIndex(x, y);
            if (i < m_vChara.size() && IsHero(m_vChara[i])) {
                column = x;
                row = y;
                return true;
            }
        }
    }
    return false;
}

// Scans the list in storage order whatever the layout; HasHero searches a flat stage this way.
int cEdStage::FindHeroIndex() const {
    for (size_t i = 0; i < m_vChara.size(); i++) {
        if (IsHero(m_vChara[i])) return (int)i;
    }
    return -1;
}

bool cEdStage::HasHero() const {
    if (m_eLayout == kStageFlat) return FindHeroIndex() >= 0;
    int x, y;
    return FindHero(x, y);
}

void cEdStage::PutChara(int cell, cEdChara& rec) {
    if (rec.m_bbInherit.size() > 1) rec.m_bbInherit[1] = 0;  // the group of m_nControl
    // Both tests are made before any cell changes, so moving the current player below does not
    // alter them.
    bool curHero = IsHero(m_vChara.CheckedAt(cell));
    bool recHero = IsHero(rec);
    if (curHero) {
        // The player moves out of the way to the first empty cell, or to cell 0.
        int to = 0;
        bool found = false;
        // Searches row by row for the first empty cell other than the target. With none, the
        // player goes to cell 0, over whatever is there, unless cell 0 is the target itself.
        for (int y = 0; y < m_nHeight && !found; y++) {
            for (int x = 0; x < m_nWidth; x++) {
                int i = CellIndex(x, y);
                if (i != cell && !Occupied(m_vChara.CheckedAt(i))) {
                    to = i;
                    found = true;
                    break;
                }
            }
        }
        if (to != cell) m_vChara.CheckedAt(to) = m_vChara.CheckedAt(cell);
    }
    // Placing a player replaces the first player found in a row-major scan with stage palette
    // entry 0, or with a default record when the palette is empty.
    if (recHero) {
        bool done = false;
        for (int y = 0; y < m_nHeight && !done; y++) {
            for (int x = 0; x < m_nWidth; x++) {
                cEdChara& c = m_vChara.CheckedAt(CellIndex(x, y));
                if (IsHero(c)) {
                    c = m_vPltChara.empty() ? cEdChara() : m_vPltChara[0];
                    done = true;
                    break;
                }
            }
        }
    }
    m_vChara.CheckedAt(cell) = rec;
}

void cEdStage::PutCharaAt(int column, int row, cEdChara& rec) { PutChara(CellIndex(column, row), rec); }

void cEdStage::RemoveExtraHeroes() {
    int count = 0;
    for (auto& c : m_vChara) count += IsHero(c) ? 1 : 0;
    // Players are cleared in row-major order until one is left, so the last one in scan order
    // stays: three players lose the first two.
    if (count < 2) return;
    for (int y = 0; y < m_nHeight && count > 1; y++) {
        for (int x = 0; x < m_nWidth && count > 1; x++) {
            cEdChara& c = m_vChara.CheckedAt(CellIndex(x, y));
            if (!IsHero(c)) continue;
            // Setting graphic 0 after Init makes Occupied and IsHero false for the cell.
            c.Init();
            c.m_nGraphic = 0;
            count--;
        }
    }
}

namespace {

template <class T>
void ApplyWhere(cVector<T>& v, int kind) {
    // Only occupied records of the given inherit kind take their inherited values again.
    for (auto& r : v) {
        if (Occupied(r) && r.m_nInheritKind == kind) r.ApplyInherit();
    }
}

}  // namespace

// Kinds 0, 1 and 2 are blocks, charas and items; any other kind does nothing. Stage palette
// entries that inherit from the common palette are refreshed first, so cells that inherit from the
// stage palette then take entries already refreshed.
void cEdStage::RelinkPalette(int nKind) {
    switch (nKind) {
    case 0:
        ApplyWhere(m_vPltBlock, kInheritCommon);
        ApplyWhere(m_vBlock, kInheritCommon);
        ApplyWhere(m_vBlock, kInheritStage);
        break;
    case 1:
        ApplyWhere(m_vPltChara, kInheritCommon);
        ApplyWhere(m_vChara, kInheritCommon);
        ApplyWhere(m_vChara, kInheritStage);
        break;
    case 2:
        ApplyWhere(m_vPltItem, kInheritCommon);
        ApplyWhere(m_vItem, kInheritCommon);
        ApplyWhere(m_vItem, kInheritStage);
        break;
    }
}

// Refreshes only placed records that inherit from the stage palette; the palette itself is left as
// it is.
void cEdStage::ReapplyStageInherit(int nKind) {
    switch (nKind) {
    case 0: ApplyWhere(m_vBlock, kInheritStage); break;
    case 1: ApplyWhere(m_vChara, kInheritStage); break;
    case 2: ApplyWhere(m_vItem, kInheritStage); break;
    }
}

namespace {

// Swapping with an empty temporary hands the old storage to the temporary, which frees it at the
// end of the statement.
template <class T>
void Release(cVector<T>& v) { cVector<T>().swap(v); }

// n copies of one default record: a copy is cheaper than building each one anew.
template <class T>
void ResetList(cVector<T>& v, int n) {
    // An n of 0 or less leaves the released list empty.
    if (n > 0) v.assign((size_t)n, T());
}

}  // namespace

// Takes the record fields and the background, variable-name, vanish-area and ranking lists, but
// never the grid or the palettes. With bRelease, this stage's grid and palettes are freed to empty
// lists, not the one-entry palettes that Reset makes.
void cEdStage::CopySettings(const cEdStage& src, bool bRelease) {
    if (this == &src) return;
    Copy(src);
    m_vBack = src.m_vBack;
    m_vVarName = src.m_vVarName;
    for (int i = 0; i < 5; i++) m_VanishArea[i] = src.m_VanishArea[i];
    m_vRanking = src.m_vRanking;
    if (!bRelease) return;
    Release(m_vBlock);
    Release(m_vChara);
    Release(m_vItem);
    Release(m_vPltBlock);
    Release(m_vPltChara);
    Release(m_vPltItem);
}

void cEdStage::TakeLoaded(cEdStage& src) {
    if (this == &src) return;
    Copy(src);
    m_nFrameFactor6 = src.m_nFrameFactor6;
    m_nWheelDir = src.m_nWheelDir;
    // The lists are swapped, not copied, so src ends up holding this stage's former lists.
    m_vBlock.swap(src.m_vBlock);
    m_vChara.swap(src.m_vChara);
    m_vItem.swap(src.m_vItem);
    m_vPltBlock.swap(src.m_vPltBlock);
    m_vPltChara.swap(src.m_vPltChara);
    m_vPltItem.swap(src.m_vPltItem);
    m_vBack.swap(src.m_vBack);
    m_vVarName.swap(src.m_vVarName);
    m_vRanking.swap(src.m_vRanking);
    for (int i = 0; i < 5; i++) m_VanishArea[i] = src.m_VanishArea[i];
}

void cEdStage::ResetBlockList(int n) {
    // The old storage is released first, so the old and new lists never both hold memory.
    Release(m_vBlock);
    ResetList(m_vBlock, n);
}

void cEdStage::ResetCharaList(int n) {
    Release(m_vChara);
    ResetList(m_vChara, n);
}

void cEdStage::ResetItemList(int n) {
    Release(m_vItem);
    ResetList(m_vItem, n);
}
