// Start values of the stage editor's state and of the cursor record.
#include "data/ed_state.h"

void cEdCursor::Reset() {
    m_vCursor.assign(1, EDCURSOR{});
    m_lpCursor = &m_vCursor[0];
    m_nValue = 0;
}

void cEdState::Reset() {
    m_bStageOpen = m_bStageModified = m_bCommonModified = m_bWorldMapModified = 0;
    m_nLayer = m_nReturnLayer = 0;
    m_nTool = m_nMouseMode = m_nRightClickMode = 0;
    m_lpEditBlock = nullptr;
    m_lpEditChara = nullptr;
    m_lpEditItem = nullptr;
    m_lpBlockDataFrame = m_lpCharaDataFrame = m_lpItemDataFrame = nullptr;
    m_lpEditPalette = nullptr;
    m_nEditIndex = 0;
    m_nSelX = m_nSelY = -1;
    m_nSelW = m_nSelH = 1;
    m_anPaletteState[0] = m_anPaletteState[3] = 0;
    m_anViewState[0] = 0;
    m_spPasteBlock.reset();
    m_spPasteChara.reset();
    m_spPasteItem.reset();
    m_vCopyBlock.clear();
    m_vCopyBlock.resize(1);
    m_vCopyChara.clear();
    m_vCopyChara.resize(1);
    m_vCopyItem.clear();
    m_vCopyItem.resize(1);
    m_strStagePath.clear();
}
