// The world map scene: the story's map character walks cell by cell over the project's world
// map, shows the world under it, asks before a world's stage is entered and opens the
// world-map menu on cancel. What must outlast a stage (the position, facing, the world being
// played) lives in the play state.
#pragma once
#include "common/cursor_stack.h"
#include "game/shell/scene_mgr.h"

class cEdWorldEvent;
class cEdWorldEventPage;

// Index of a cell in the world map's chip grid; the column and row are kept inside the map,
// and a negative row gives the column alone.
int MapCellIndex(int nColumn, int nRow);

class cScWorldMap : public cScene {
public:
    cScWorldMap();
    ~cScWorldMap() override;
    cScWorldMap(const cScWorldMap&) = delete;
    cScWorldMap& operator=(const cScWorldMap&) = delete;

    void Run() override;
    void Init() override;
    void FadeIn() override;
    void FadeOut() override;
    void Move();
    void Confirm();

    // The event's first page whose conditions all hold, or null.
    static cEdWorldEventPage* ActivePage(cEdWorldEvent* lpEvent);
    static bool IsCleared(const cEdWorldEventPage* lpPage);
    static bool IsPassable(const cEdWorldEventPage* lpPage);

    // One move of the map character by the direction bits.
    void StepOnMap(CURSOR& cur, int nDir);
    // The world under the cursor: its stage file, best score and ranking.
    void LoadEntryInfo();
    // The play state set up to play the world under the cursor (its stage already loaded).
    void SetUpEntryPlay();

    void DrawMap();
    void DrawRankingSurface();
    void DrawScene(bool bWindows);

    int m_nViewX = 0, m_nViewY = 0;
    cEdWorldEvent* m_lpEvent = nullptr;
    cEdWorldEventPage* m_lpPage = nullptr;
    CURSOR m_SavedPos = {};
    int m_nEntryX = -1, m_nEntryY = -1;  // the cell whose world information was loaded last
    int m_nFacing = 0;                   // 0 down, 1 up, 2 left, 3 right
    int m_nBestScore = 0;
    int m_nDrawnViewX = 0, m_nDrawnViewY = 0;
    int m_nWalkCount = 0;
    int m_bStageLoaded = 0;  // the confirmation's stage could be read

    static constexpr int kCharaX = 288, kCharaY = 224;
    static constexpr int kConfirmY = 260;
    static constexpr int kRankX = 367, kRankY = 64;

private:
    void FindEventAtCursor();
    // The C and V keys: the ranking window on and off, the next genre.
    void RankingKeys(int nButtons);
};

cScene* MakeWorldMapScene();
