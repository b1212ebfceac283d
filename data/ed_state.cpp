// Start values of the stage editor's state and of the cursor record, and the layer, tool,
// brush and palette-clipboard operations of that state.
#include "data/ed_state.h"

// Holds the stage editor's selection and tool state and moves it between the three layers. A layer
// switch stores the brush of the layer left in m_aRange and loads the brush of the layer entered.
// It then re-derives the mouse mode from the tool, tells the host windows when a host is
// installed, and drops the palette-entry clipboard.
int32_t g_bEdTestPlay = 0;

// Leaves one blank entry. The pointer is taken after assign, because assign may move the vector's
// storage.
void cEdCursor::Reset() {
    m_vCursor.assign(1, EDCURSOR{});
    m_lpCursor = &m_vCursor[0];
    m_nValue = 0;
}

// m_aRange, m_nEditFrom, the undo store and the condition, flow and command clipboards are left as
// they are. Each brush vector keeps one record, matching the 1x1 selection.
void cEdState::Reset() {
    m_bStageOpen = m_bStageModified = m_bCommonModified = m_bWorldMapModified = 0;
    m_nLayer = m_nReturnLayer = 0;
    m_nTool = m_nMouseMode = m_nRightClickMode = 0;
    m_lpEditBlock = nullptr;
    m_lpEditChara = nullptr;
    m_lpEditItem = nullptr;
    m_lpBlockDataFrame = m_lpCharaDataFrame = m_lpItemDataFrame = nullptr;
    m_nEditPalette = 0;
    m_nEditIndex = 0;
    m_nSelX = m_nSelY = -1;
    m_nSelW = m_nSelH = 1;
    m_bPltClip = m_bPltClipCut = 0;
    m_bDragging = 0;
    m_spClipBlock.reset();
    m_spClipChara.reset();
    m_spClipItem.reset();
    m_vCopyBlock.clear();
    m_vCopyBlock.resize(1);
    m_vCopyChara.clear();
    m_vCopyChara.resize(1);
    m_vCopyItem.clear();
    m_vCopyItem.resize(1);
    m_strStagePath.clear();
}

void cEdState::SetLayer(int layer) {
    m_nReturnLayer = layer;
    ApplyLayer(layer);
}

void cEdState::SwitchLayerTemp(int layer) {
    m_nReturnLayer = m_nLayer;
    ApplyLayer(layer);
}

void cEdState::ApplyLayer(int layer) {
    // Out of range, only the clipboard is dropped and m_nLayer stays.
    if (layer < 0 || layer > 2) {
        ClearPaletteClip();
        return;
    }
    // Every layer keeps its own selected entry and brush size.
    if (layer != m_nLayer) {
        // Saved before m_nLayer changes, so it lands in the slot of the layer left. Going from 0
        // to 2 stores into m_aRange[0] and loads m_aRange[2].
        SaveBrush(m_nLayer);
        LoadBrush(layer);
    }
    m_nLayer = layer;
    if (m_pHost) m_pHost->ShowLayer(layer);
    // Re-applying the current tool resets the mouse mode, which ends a rectangle selection (mode
    // 5).
    SetTool(m_nTool);
    if (m_pHost) m_pHost->SetPaletteTool(layer, m_nTool);
    ClearPaletteClip();
}

void cEdState::NextLayer() { SetLayer(m_nLayer >= 2 ? 0 : m_nLayer + 1); }

void cEdState::SetTool(int tool) {
    static const int32_t kMouseMode[5] = {0, 1, 2, 3, 3};
    m_nTool = tool;
    if (tool >= 0 && tool < 5) m_nMouseMode = kMouseMode[tool];
}

void cEdState::SetRightClickMode(int mode) {
    m_nRightClickMode = mode;
    ClearPaletteClip();
}

void cEdState::ClearPaletteClip() {
    m_bPltClip = 0;
    m_bPltClipCut = 0;
    m_spClipBlock.reset();
    m_spClipChara.reset();
    m_spClipItem.reset();
}

void cEdState::SaveBrush(int layer) {
    if (layer < 0 || layer > 2) return;
    m_aRange[layer].nIndex = m_nEditIndex;
    m_aRange[layer].nWidth = m_nSelW;
    m_aRange[layer].nHeight = m_nSelH;
}

void cEdState::LoadBrush(int layer) {
    if (layer < 0 || layer > 2) return;
    m_nEditIndex = m_aRange[layer].nIndex;
    m_nSelW = m_aRange[layer].nWidth;
    m_nSelH = m_aRange[layer].nHeight;
}
