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
class cPropSheet;
class WND_CLASS;

// One cursor entry: the cell under the mouse and that cell's top-left dot in the view.
struct EDCURSOR {
    int32_t nCellX = 0, nCellY = 0;
    int32_t nDotX = 0, nDotY = 0;
};

// The brush a layer remembers: a word that stays 0, the palette entry, the brush size in cells.
struct EDRANGE {
    int32_t nReserved = 0;
    int32_t nIndex = 0;
    int32_t nWidth = 1, nHeight = 1;
    void Init() { *this = EDRANGE{}; }
};

// Layer flags of undo snapshots and of the operations that take them.
enum { kLayerBlock = 1, kLayerChara = 2, kLayerItem = 4, kLayerAll = 7 };

// What the state's layer switch updates in the editor's windows. The editor installs its own;
// without one (tests, tools) only the state changes.
class cEdStateHost {
public:
    virtual ~cEdStateHost() {}
    // The layer became current: its menu item and tool-bar button checked, only its tool
    // windows shown.
    virtual void ShowLayer(int layer) {}
    // The layer's stage and common palette windows take the tool.
    virtual void SetPaletteTool(int layer, int tool) {}
};

// Set while a test play of the game runs: edits made then take no undo snapshot.
extern int32_t g_bEdTestPlay;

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
    // The open entry editor (at most one is set).
    cPropSheet* m_lpBlockDataFrame = nullptr;
    cPropSheet* m_lpCharaDataFrame = nullptr;
    cPropSheet* m_lpItemDataFrame = nullptr;
    int32_t m_nGraphicListKind = 0, m_nGraphicListNo = 0;
    int32_t m_bItemCommands = 0;
    // The flows of the item command the flow-change dialog has opened the flow page on.
    cFlowList* m_lpItemFlowList = nullptr;
    int32_t m_anCmdContext[3] = {};
    cVector<cEdCondition> m_vClipCondition;
    cVector<cEdFlow> m_vClipFlow;
    cVector<cEdCondition> m_vClipFlowCondition;
    cVector<cEdKeyCond> m_vClipKeyCond;
    cVector<cEdCommand> m_vClipCommand;
    cVector<cEdCommand> m_vClipItemCommand;
    cEdAnime* m_lpEditAnime = nullptr;
    // The palette-entry clipboard (one entry of one kind).
    std::shared_ptr<cEdBlock> m_spClipBlock;
    std::shared_ptr<cEdChara> m_spClipChara;
    std::shared_ptr<cEdItem> m_spClipItem;
    int32_t m_bPltClip = 0;
    int32_t m_nPltClipIndex = 0;
    int32_t m_nPltClipPalette = 0;  // 1 stage, 0 common
    int32_t m_bPltClipCut = 0;      // 1 cut (a move), 0 copied
    int32_t m_nEditPalette = 0;     // side of the selected entry: 1 stage, 0 common palette
    int32_t m_nEditIndex = 0;
    int32_t m_nSelX = -1, m_nSelY = -1;
    int32_t m_nSelW = 1, m_nSelH = 1;
    int32_t m_bDragging = 0;
    int32_t m_nLineX = 0, m_nLineY = 0;
    int32_t m_nRectX1 = 0, m_nRectY1 = 0;
    int32_t m_nRectW = 0, m_nRectH = 0;
    EDRANGE m_aRange[3];  // the brush each layer remembers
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

    // The editor's windows; null while there are none.
    cEdStateHost* m_pHost = nullptr;
    // Free physical memory in bytes for the undo store; null asks the machine.
    uint64_t (*m_pfnFreeMem)() = nullptr;

    cEdState() {
        for (auto& r : m_aRange) r.Init();
        Reset();
    }
    cEdState(const cEdState&) = delete;
    cEdState& operator=(const cEdState&) = delete;
    void Reset();

    // Layers: 0 blocks, 1 characters, 2 items.
    void SetLayer(int layer);
    void SwitchLayerTemp(int layer);
    void ApplyLayer(int layer);
    void NextLayer();
    // Tools: 0 pen, 1 line, 2 rectangle, 3 fill, 4 parameter edit.
    void SetTool(int tool);
    void SetRightClickMode(int mode);
    void ClearPaletteClip();
    void SaveBrush(int layer);
    void LoadBrush(int layer);

    // Undo and redo (data/ed_undo.cpp). Layer vectors hold pitch x height cells.
    static uint64_t UndoSize(int pitch, int height);
    // Free physical memory in bytes, from m_pfnFreeMem when one is set.
    uint64_t FreeMem() const;
    void InitUndo(int levels, int pitch, int height);
    void ClearUndo();
    // Levels held in memory (the stage's count, or fewer when memory was short).
    int UndoLevels() const { return (int)m_vUndoFlags.size(); }
    int PushSnapshot(int flags, cVector<cVector<cEdBlock>>& ringBlock, cVector<cVector<cEdChara>>& ringChara,
                     cVector<cVector<cEdItem>>& ringItem, cVector<cEdBlock>& block, cVector<cEdChara>& chara,
                     cVector<cEdItem>& item, int32_t& count, cVector<int32_t>& flagRing);
    // Before an edit: the layers onto the undo ring; a new edit ends the redo history.
    void PushUndo(int flags, cVector<cEdBlock>& block, cVector<cEdChara>& chara, cVector<cEdItem>& item);
    void Undo(cVector<cEdBlock>& block, cVector<cEdChara>& chara, cVector<cEdItem>& item);
    void Redo(cVector<cEdBlock>& block, cVector<cEdChara>& chara, cVector<cEdItem>& item);
    static void CopyLayers(cVector<cEdBlock>& dBlock, cVector<cEdChara>& dChara, cVector<cEdItem>& dItem,
                           const cVector<cEdBlock>& sBlock, const cVector<cEdChara>& sChara,
                           const cVector<cEdItem>& sItem, int flags);
    static void RelinkLayers(cVector<cEdBlock>& block, cVector<cEdChara>& chara, cVector<cEdItem>& item, int flags);

private:
    // Undo (from the undo ring to the redo ring) and redo (the other way round).
    void StepBack(cVector<cVector<cEdBlock>>& fromBlock, cVector<cVector<cEdChara>>& fromChara,
                         cVector<cVector<cEdItem>>& fromItem, cVector<int32_t>& fromFlags, int32_t& fromCount,
                         cVector<cVector<cEdBlock>>& toBlock, cVector<cVector<cEdChara>>& toChara,
                         cVector<cVector<cEdItem>>& toItem, cVector<int32_t>& toFlags, int32_t& toCount,
                         cVector<cEdBlock>& block, cVector<cEdChara>& chara, cVector<cEdItem>& item);
};
