// A stage: three layers of placed blocks, charas and items on a grid of 32-dot cells, the
// stage's own palette, its settings, background layers and variable names. The editor keeps the
// layers as grids; the game keeps them as flat lists of the placed records.
#pragma once
#include "common/checked.h"
#include "common/record.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/cstring.h"
#include "data/item.h"
#include "data/record_lists.h"
#include "data/sheet_geometry.h"
#include "data/var_name.h"

#include <cstdint>

// Ends every stage file that was written completely.
constexpr int32_t kStageTrailer = 123456789;
// Stage sizes in cells.
constexpr int kStageMinWidth = 20, kStageMinHeight = 15, kStageMaxSize = 512;
constexpr int kStageVarCount = 255;
constexpr int kDefaultHitLevel = 10, kMaxHitLevel = 19;

// Automatic removal of objects that are far outside the screen.
class cEdVanishArea final : public cDataRecord {
public:
    int32_t m_bLeft = 0, m_bRight = 0, m_bTop = 0, m_bBottom = 0;
    int32_t m_nLeft = 0, m_nRight = 0, m_nTop = 0, m_nBottom = 0;  // blocks beyond the edge

    cEdVanishArea() { Init(); }
    cEdVanishArea(const cEdVanishArea& o) = default;
    cEdVanishArea& operator=(const cEdVanishArea& o) = default;
    void Init() { Reset(); }
    void Set(int l, int r, int t, int b, int nl, int nr, int nt, int nb);
    void DeclareFields(int nVersion) override;
    const cFieldLayout* SharedLayout(int nVersion) override { return SharedLayoutOf(*this, nVersion); }
};

// One background layer of a stage.
class cEdStageBack final : public cDataRecord {
public:
    int32_t m_bShowAtStart = 0;
    int32_t m_bUseColour = 0;
    int32_t m_nColour = 0;
    int32_t m_bFront = 0;
    double m_dScrollX = 0;
    double m_dScrollY = 0;
    int32_t m_bAutoScrollX = 0;
    int32_t m_bAutoScrollY = 0;
    cString m_strImage;
    double m_dAutoPosX = 0;  // the game's auto-scroll offsets
    double m_dAutoPosY = 0;

    cEdStageBack() { Init(); }
    cEdStageBack(const cEdStageBack& o) = default;
    cEdStageBack& operator=(const cEdStageBack& o) = default;
    void Init();
    void DeclareFields(int nVersion) override;
    const cFieldLayout* SharedLayout(int nVersion) override { return SharedLayoutOf(*this, nVersion); }
};

enum eStageLayout {
    kStageGrid,  // the editor's: every cell of width x height, rows of m_nPitch records
    kStageFlat,  // the game's: only the placed records, in file order
};

class cEdStage : public cDataRecord {
public:
    cString m_strName;
    cVector<cEdBlock> m_vBlock;
    cVector<cEdChara> m_vChara;
    cVector<cEdItem> m_vItem;
    cVector<cEdBlock> m_vPltBlock;
    cVector<cEdChara> m_vPltChara;
    cVector<cEdItem> m_vPltItem;
    cVector<cEdStageBack> m_vBack;
    cVector<cEdVarName> m_vVarName;
    int32_t m_nWidth = 0;
    int32_t m_nPitch = 0;
    int32_t m_nPitchShift = 0;
    int32_t m_nHeight = 0;
    int32_t m_bScrollMinX = 0, m_bScrollMaxX = 0, m_bScrollMinY = 0, m_bScrollMaxY = 0;
    int32_t m_nScrollMinX = 0, m_nScrollMaxX = 0, m_nScrollMinY = 0, m_nScrollMaxY = 0;
    int32_t m_nFrameRate = 0;
    int32_t m_bTimeLimit = 0;
    int32_t m_nTimeLimit = 0;
    int32_t m_nWarnTime = 0;
    int32_t m_bAutoScrollX = 0, m_bAutoScrollY = 0;
    int32_t m_nAutoScrollSpeedX = 0, m_nAutoScrollSpeedY = 0;
    double m_dGravitySetting = 0;
    int32_t m_nHitLevel = 0;
    int32_t m_nShotHitPrecision = 0;
    int32_t m_nBgm = 0;
    int32_t m_bBgmLoop = 0;
    int32_t m_bBgmKeep = 0;
    int32_t m_bUseZ = 0;
    int32_t m_bStockLoad = 0;
    int32_t m_bStockSave = 0;
    int32_t m_bSkipClearWait = 0;
    int32_t m_bShowStatus = 0;
    int32_t m_bShowStageX = 0, m_bShowReady = 0, m_bShowClear = 0, m_bShowGameOver = 0;
    cIntVector m_vRanking;  // score, time left, clear time, HP left, SP left
    // Enemies that are not blocks, enemies that are blocks, items, the player's shots, enemy shots.
    cEdVanishArea m_VanishArea[5];
    // Width and height: walking and flying against blocks, walking and flying against charas,
    // against shots, against items.
    int32_t m_aHeroBox[6][2] = {};
    int32_t m_aHeroBoxPos[4] = {};     // 0 centre, 1 bottom
    int32_t m_aHeroBoxShow[4] = {};    // 0 hidden, 1 shown, 2 frame only
    int32_t m_aHeroBoxColour[4] = {};
    int32_t m_aEnemyBox[5][2] = {};
    int32_t m_aEnemyBoxPos[4] = {};
    // Item against charas; player's shot against charas, against shots; enemy shot likewise.
    int32_t m_aOtherBox[5][2] = {};
    int32_t m_nUndoLevels = 0;
    int32_t m_nWheelDir = 0;  // editor only: 0 horizontal, 1 vertical
    cString m_strPath;        // the file of the last threaded load
    int32_t m_bLatest = 0;
    int32_t m_bLoaded = 0;
    int32_t m_nPixelWidth = 0;
    int32_t m_nPixelHeight = 0;
    int32_t m_nFrameFactor6 = 0;
    int32_t m_nFrameFactor = 0;
    double m_dFrameScale = 0;
    double m_dFrameScaleSq = 0;
    double m_dSpeedLimitFrame = 0;
    double m_dGravity = 0;
    double m_dSpeedLimit = 0;
    int32_t m_nFrameFactor8 = 0;
    int32_t m_bNoDamageOffscreen = 0;
    int32_t m_nImmuneTimePlayer = 0;
    int32_t m_nInvincibleTimePlayer = 0;
    int32_t m_nImmuneTimeComputer = 0;
    int32_t m_nInvincibleTimeComputer = 0;
    // Game only: the nearest-character searches of aimed movement look on screen only. No
    // editor setting writes it; a stage leaves it off.
    int32_t m_bNearestOnScreen = 0;

    explicit cEdStage(eStageLayout layout = kStageGrid);
    cEdStage(const cEdStage&) = default;
    cEdStage& operator=(const cEdStage&) = default;

    eStageLayout Layout() const { return m_eLayout; }
    void DeclareFields(int nVersion) override;
    void Read(cFileStream* fp) override;
    void Write(cFileStream* fp) override;

    void Reset();
    int SetSize(int width, int height, int anchorX, int anchorY);
    static void CalcPitch(int width, int32_t& pitch, int32_t& shift);
    void SetHitLevel(int level);
    void Validate();

    int CellIndex(int column, int row) const { return (row << m_nPitchShift) + column; }
    // Grid: the first player chara in row-major order; false (-1, -1) when there is none.
    bool FindHero(int& column, int& row) const;
    // Flat lists: index of the first placed player chara, or -1.
    int FindHeroIndex() const;
    bool HasHero() const;
    void PutChara(int cell, cEdChara& rec);
    void PutCharaAt(int column, int row, cEdChara& rec);
    void RemoveExtraHeroes();

    // nKind: 0 blocks, 1 charas, 2 items.
    void RelinkPalette(int nKind);
    void ReapplyStageInherit(int nKind);
    void RelinkAll(bool bRefs);
    void CopySettings(const cEdStage& src, bool bRelease);
    // Takes over everything a load read into src, src's wheel direction included (src is left
    // empty); the path and flags of the load stay.
    void TakeLoaded(cEdStage& src);

    // The game's flat lists: emptied, storage released, n default records.
    void ResetBlockList(int n);
    void ResetCharaList(int n);
    void ResetItemList(int n);

    int LoadPalette(const char* path, bool bRemoveCR);
    // The three lists of a stage palette file from an open stream; the palette changes only
    // when they were read whole (0 otherwise).
    int ReadPalette(cFileStream* fp, bool bRemoveCR);
    int SavePalette(const char* path);

    // The container written from two stages: the settings of one and the stage palette and the
    // placements of the other, in the game's placement form.
    static void WriteTwoObject(cFileStream* fp, cEdStage& settings, cEdStage& placement);

private:
    eStageLayout m_eLayout = kStageGrid;

    void ClampScroll();
    void ReadLayers(cFileStream* fp);
    void WriteGridLayers(cFileStream* fp);
    void WriteFlatLayers(cFileStream* fp);
    void ReadSettingsTail(cFileStream* fp);
    void WriteSettingsHead(cFileStream* fp);
    void WriteSettingsTail(cFileStream* fp);
    void Upgrade(int nVersion);
};

// The stage whose palette placed records inherit from and whose speed members Validate keeps
// current: the editor's g_Stage unless the program points it elsewhere (the game's stage).
extern cEdStage g_Stage;
cEdStage* LiveStage();
// Makes stage the live one and points the stage palette lists at its palette.
void SetLiveStage(cEdStage* stage);

// Points the live stage at another object for its lifetime (a stage being loaded, so that its
// records inherit from their own palette), and back.
class cLiveStageScope {
public:
    explicit cLiveStageScope(cEdStage* stage);
    ~cLiveStageScope();
    cLiveStageScope(const cLiveStageScope&) = delete;
    cLiveStageScope& operator=(const cLiveStageScope&) = delete;
private:
    cEdStage* m_pOld;
};

// The repair of a stage file below data\stg4\ (path relative, beginning ".\") from its copy in
// data\work\: a broken file is replaced, a missing one put back. Always 1.
int CheckStageFile(const char* path);
// Whether a stage file is whole: 1 complete, 0 broken (a version with the trailer, without it),
// -1 not a stage file that can be judged (missing, unreadable, newer than this program). Of
// the file, or of its bytes already read whole.
int StageFileState(const char* path);
int StageFileState(const std::vector<uint8_t>& bytes);
// The game's report of a broken stage file: an error box, and the game closes.
void ReportBrokenStage(const char* path);
// The game's check: a broken stage file is reported and the game closes; 0 then, else 1.
int CheckStageTrailer(const char* path);
// Loads a stage file into g_Stage on a worker thread; 1 on success.
int LoadStageThreaded(const char* path, bool bLatest, cEdStage* pTarget);
