// The stage editor's working state (layer, tool, selection, brushes, paste buffers, undo
// store) and the cursor record shared by the stage and world-map editors.
#pragma once
#include "common/checked.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/command.h"
#include "data/condition.h"
#include "data/cstring.h"
#include "data/flow.h"
#include "data/item.h"

#include <cstdint>
#include <memory>

class cEdAnime;
class WND_CLASS;

// One cursor entry: the cell under the mouse and that cell's top-left dot in the view.
struct EDCURSOR {
    int32_t nCellX = 0, nCellY = 0;
    int32_t nDotX = 0, nDotY = 0;
};

class cEdCursor {
public:
    EDCURSOR* m_lpCursor = nullptr;  // the current entry
    int32_t m_nValue = 0;            // used by the world-map editor
    cVector<EDCURSOR> m_vCursor;

    cEdCursor() { Reset(); }
    cEdCursor(const cEdCursor&) = delete;
    cEdCursor& operator=(const cEdCursor&) = delete;
    void Reset();
};

class cEdState {
public:
    cString m_strStagePath;  // empty while no stage is open
    int32_t m_bStageOpen = 0;
    int32_t m_bStageModified = 0;
    int32_t m_bCommonModified = 0;
    int32_t m_bWorldMapModified = 0;
    int32_t m_nLayer = 0;        // 0 blocks, 1 characters, 2 items
    int32_t m_nReturnLayer = 0;  // where an entry editor opened from another layer goes back to
    int32_t m_nTool = 0;         // 0 pen, 1 line, 2 rectangle, 3 fill, 4 parameter edit
    int32_t m_nMouseMode = 0;    // 5 while a rectangle selection runs
    int32_t m_nRightClickMode = 0;
    // The brushes: selection width x height records each.
    cVector<cEdBlock> m_vCopyBlock;
    cVector<cEdChara> m_vCopyChara;
    cVector<cEdItem> m_vCopyItem;
    cEdBlock* m_lpEditBlock = nullptr;
    cEdChara* m_lpEditChara = nullptr;
    cEdItem* m_lpEditItem = nullptr;
    // 0 placed object, 1 stage-palette entry, 2 common-palette entry, 3 project-option default
    int32_t m_nEditFrom = 0;
    WND_CLASS* m_lpBlockDataFrame = nullptr;
    WND_CLASS* m_lpCharaDataFrame = nullptr;
    WND_CLASS* m_lpItemDataFrame = nullptr;
    int32_t m_nGraphicListKind = 0, m_nGraphicListNo = 0;
    int32_t m_bItemCommands = 0;
    int32_t m_anCmdContext[3] = {};
    cVector<cEdCondition> m_vClipCondition;
    cVector<cEdFlow> m_vClipFlow;
    cVector<cEdCondition> m_vClipFlowCondition;
    cVector<cEdKeyCond> m_vClipKeyCond;
    cVector<cEdCommand> m_vClipCommand;
    cVector<cEdCommand> m_vClipItemCommand;
    cEdAnime* m_lpEditAnime = nullptr;
    std::shared_ptr<cEdBlock> m_spPasteBlock;
    std::shared_ptr<cEdChara> m_spPasteChara;
    std::shared_ptr<cEdItem> m_spPasteItem;
    int32_t m_anPaletteState[4] = {};
    WND_CLASS* m_lpEditPalette = nullptr;
    int32_t m_nEditIndex = 0;
    int32_t m_nSelX = -1, m_nSelY = -1;
    int32_t m_nSelW = 1, m_nSelH = 1;
    int32_t m_anViewState[7] = {};
    // Undo and redo rings: for each level a whole layer of each kind.
    cVector<cVector<cEdBlock>> m_vUndoBlock;
    cVector<cVector<cEdChara>> m_vUndoChara;
    cVector<cVector<cEdItem>> m_vUndoItem;
    cVector<cVector<cEdBlock>> m_vRedoBlock;
    cVector<cVector<cEdChara>> m_vRedoChara;
    cVector<cVector<cEdItem>> m_vRedoItem;
    cVector<int32_t> m_vUndoFlags;  // 1 blocks, 2 characters, 4 items
    cVector<int32_t> m_vRedoFlags;
    int32_t m_nUndoCount = 0;
    int32_t m_nRedoCount = 0;

    cEdState() { Reset(); }
    cEdState(const cEdState&) = delete;
    cEdState& operator=(const cEdState&) = delete;
    void Reset();
};
