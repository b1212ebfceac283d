// What the stage settings pages and the stage options compute without a window: the blocks a
// scroll limit hides, the memory estimate of a new size, the resize on apply, the change of the
// undo level count, the background list's lines and the table of hit-box rows.
#pragma once
#include "data/cstring.h"
#include "data/ed_state.h"
#include "data/stage.h"

#include <cstdint>
#include <functional>

// Blocks hidden by the left, right, top and bottom scroll limits of a stage of w x h cells;
// each limit first lowered to what that size allows.
void HiddenWidths(int w, int h, int left, int right, int top, int bottom, int out[4]);
void HiddenWidthText(cString& out, int blocks);

// The memory the entered size needs for its undo copies and what there is for them.
struct UNDO_ESTIMATE {
    uint64_t need = 0;   // two copies of the three layers of the new size
    uint64_t limit = 0;  // the current size's copy plus free memory
    int levels = 0;      // undo levels that fit beside it
};
UNDO_ESTIMATE EstimateUndo(int newW, int newH, int curPitch, int curH, uint64_t freeMem);
// "%9u KB\r\n%9u KB\r\n" with need and limit.
void EstimateText(cString& out, const UNDO_ESTIMATE& e);
// "※元に戻せる回数 %d → %d" when fewer levels fit than the stage asks for, else empty.
void UndoNoteText(cString& out, int stageLevels, int levels);

// The size that a resize to w x h gives: never below the smallest stage.
void ClampStageSize(int& w, int& h);

enum eResizeResult {
    kResizeSame,      // the entered size is the stage's: nothing done
    kResizeDone,
    kResizeNoMemory,  // a larger stage needs twice its snapshot in free memory
    kResizeFailed,    // SetSize failed; the stage is as it was
};
// Resizes the stage to the entered size (raised to the minimum, written back) at the anchors;
// the undo store is emptied first. wait(true) runs before the layers are rebuilt and
// wait(false) after.
eResizeResult ResizeStage(cEdStage& stage, cEdState& state, int& w, int& h, int anchorX, int anchorY,
                          const std::function<void(bool)>& wait);

enum eUndoLevelResult { kUndoLevelsSame, kUndoLevelsApplied, kUndoLevelsRefused };
// After the stage options wrote a new level count over oldLevels: more levels need twice
// their snapshots in free memory (else the count goes back); the store is built again.
eUndoLevelResult ApplyUndoLevels(cEdStage& stage, cEdState& state, int oldLevels);

// The line of one background in the settings page's list.
void BackgroundLine(cString& out, const cEdStageBack& back);

// One hit-box row of the second advanced page: its edits and up-downs, its position list
// (0 without), the largest size, and where the stage keeps it.
struct HITBOX_ROW {
    uint16_t wWidth, wWidthSpin, wHeight, wHeightSpin, wPos;
    int32_t nMax;
    int32_t nTable;  // 0 the hero's, 1 the enemy's, 2 the others'
    int32_t nIndex;  // the size's row in that table
    int32_t nPos;    // its entry in the table's position array, -1 without
};
constexpr int kHitBoxRows = 16;
extern const HITBOX_ROW g_HitBoxRows[kHitBoxRows];
int32_t* HitBoxSize(cEdStage& stage, const HITBOX_ROW& row);
int32_t* HitBoxPos(cEdStage& stage, const HITBOX_ROW& row);
// " (%d,%d,%s)" or " (%d,%d)": the defaults of a new stage, appended to the row's label.
void HitBoxDefaultText(cString& out, const HITBOX_ROW& row);

// The hero's display lists with their colour lists and the entry of the stage's arrays.
struct HITBOX_SHOW {
    uint16_t wShow, wColour;
    int32_t nIndex;
};
extern const HITBOX_SHOW g_HitBoxShows[4];

// The edge flag and distance of one side of a vanishing area (0 left, 1 right, 2 top, 3 bottom).
int32_t* VanishFlag(cEdVanishArea& area, int edge);
int32_t* VanishDistance(cEdVanishArea& area, int edge);
