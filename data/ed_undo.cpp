// Undo and redo of the stage layers: rings of whole-layer snapshots in the editor state, as
// many levels as the stage asks for and free memory allows.
#include "common/message_box.h"
#include "common/system_info.h"
#include "data/ed_state.h"
#include "data/stage.h"

#include <algorithm>

namespace {
// A fixed estimate per cell of a block, a character and an item record with their owned data.
constexpr uint64_t kUndoCellBytes = 459 + 1361 + 453;

uint64_t MachineFreeMem() {
    MEMORYFACTS m;
    GetMemoryFacts(&m);
    return m.availPhys > 0 ? (uint64_t)m.availPhys : 0;
}

// Occupied cells are copied whole; for an empty one only the destination's chip is cleared.
// Cells beyond either layer (a layer of another shape) are left alone.
template <class T>
void CopyLayer(cVector<T>& dst, const cVector<T>& src) {
    const cEdStage* stage = LiveStage();
    const size_t n = std::min(dst.size(), src.size());
    for (int row = 0; row < stage->m_nHeight; row++) {
        for (int col = 0; col < stage->m_nWidth; col++) {
            const size_t i = (size_t)stage->CellIndex(col, row);
            if (i >= n) continue;
            if (src[i].m_nGraphic != 0) dst[i] = src[i];
            else dst[i].m_nGraphic = 0;
        }
    }
}

template <class T>
void RelinkLayer(cVector<T>& layer) {
    for (auto& r : layer)
        if (r.m_nGraphic != 0) r.ApplyInherit();
}

template <class T>
void ShapeRing(cVector<cVector<T>>& ring, int levels, size_t cells) {
    ring.assign((size_t)levels, cVector<T>());
    for (auto& e : ring) e.resize(cells);
}
}  // namespace

uint64_t cEdState::UndoSize(int pitch, int height) {
    return (uint64_t)std::max(pitch, 0) * (uint64_t)std::max(height, 0) * kUndoCellBytes;
}

uint64_t cEdState::FreeMem() const { return m_pfnFreeMem ? m_pfnFreeMem() : MachineFreeMem(); }

void cEdState::ClearUndo() {
    m_vUndoBlock.clear();
    m_vUndoChara.clear();
    m_vUndoItem.clear();
    m_vRedoBlock.clear();
    m_vRedoChara.clear();
    m_vRedoItem.clear();
    m_vUndoFlags.clear();
    m_vRedoFlags.clear();
    m_nUndoCount = m_nRedoCount = 0;
}

void cEdState::InitUndo(int levels, int pitch, int height) {
    ClearUndo();
    if (levels <= 0 || pitch <= 0 || height <= 0) return;
    // One snapshot in use beside two rings of the levels. A shortage cuts the levels held in
    // memory only: the stage keeps its own count for a machine with more memory.
    const uint64_t size = UndoSize(pitch, height);
    const uint64_t free = FreeMem();
    if (free < size * (1 + 2 * (uint64_t)levels)) {
        levels = free < size ? 0 : (int)((free - size) / (2 * size));
        DebugErrorBoxf("元に戻せる回数を %d回 に強制変更！", levels);
        if (levels <= 0) return;
    }
    const size_t cells = (size_t)pitch * (size_t)height;
    ShapeRing(m_vUndoBlock, levels, cells);
    ShapeRing(m_vUndoChara, levels, cells);
    ShapeRing(m_vUndoItem, levels, cells);
    ShapeRing(m_vRedoBlock, levels, cells);
    ShapeRing(m_vRedoChara, levels, cells);
    ShapeRing(m_vRedoItem, levels, cells);
    m_vUndoFlags.assign((size_t)levels, 0);
    m_vRedoFlags.assign((size_t)levels, 0);
}

void cEdState::CopyLayers(cVector<cEdBlock>& dBlock, cVector<cEdChara>& dChara, cVector<cEdItem>& dItem,
                          const cVector<cEdBlock>& sBlock, const cVector<cEdChara>& sChara,
                          const cVector<cEdItem>& sItem, int flags) {
    if (flags & kLayerBlock) CopyLayer(dBlock, sBlock);
    if (flags & kLayerChara) CopyLayer(dChara, sChara);
    if (flags & kLayerItem) CopyLayer(dItem, sItem);
}

void cEdState::RelinkLayers(cVector<cEdBlock>& block, cVector<cEdChara>& chara, cVector<cEdItem>& item, int flags) {
    if (flags & kLayerBlock) RelinkLayer(block);
    if (flags & kLayerChara) RelinkLayer(chara);
    if (flags & kLayerItem) RelinkLayer(item);
}

int cEdState::PushSnapshot(int flags, cVector<cVector<cEdBlock>>& ringBlock, cVector<cVector<cEdChara>>& ringChara,
                           cVector<cVector<cEdItem>>& ringItem, cVector<cEdBlock>& block, cVector<cEdChara>& chara,
                           cVector<cEdItem>& item, int32_t& count, cVector<int32_t>& flagRing) {
    // The ring's own size bounds every index, whatever the caller's count says.
    const int levels = std::min({(int)flagRing.size(), (int)ringBlock.size(), (int)ringChara.size(),
                                 (int)ringItem.size()});
    if (levels <= 0 || g_bEdTestPlay) return 1;
    count = std::clamp(count, 0, levels);
    for (int n = count - 1; n >= 0; n--) {
        if (n + 1 >= levels) continue;  // the oldest entry falls off a full ring
        flagRing[n + 1] = flagRing[n];
        CopyLayers(ringBlock[n + 1], ringChara[n + 1], ringItem[n + 1], ringBlock[n], ringChara[n], ringItem[n],
                   flagRing[n]);
    }
    flagRing[0] = flags;
    CopyLayers(ringBlock[0], ringChara[0], ringItem[0], block, chara, item, flags);
    if (count < levels) count++;
    return 1;
}

void cEdState::PushUndo(int flags, cVector<cEdBlock>& block, cVector<cEdChara>& chara, cVector<cEdItem>& item) {
    PushSnapshot(flags, m_vUndoBlock, m_vUndoChara, m_vUndoItem, block, chara, item, m_nUndoCount, m_vUndoFlags);
    m_nRedoCount = 0;
}

void cEdState::Undo(cVector<cEdBlock>& block, cVector<cEdChara>& chara, cVector<cEdItem>& item) {
    const int levels = UndoLevels();
    if (levels <= 0 || m_nUndoCount <= 0) return;
    m_nUndoCount = std::min(m_nUndoCount, levels);
    const int flags = m_vUndoFlags[0];
    PushSnapshot(flags, m_vRedoBlock, m_vRedoChara, m_vRedoItem, block, chara, item, m_nRedoCount, m_vRedoFlags);
    CopyLayers(block, chara, item, m_vUndoBlock[0], m_vUndoChara[0], m_vUndoItem[0], flags);
    RelinkLayers(block, chara, item, flags);
    for (int i = 1; i < m_nUndoCount; i++) {
        m_vUndoFlags[i - 1] = m_vUndoFlags[i];
        CopyLayers(m_vUndoBlock[i - 1], m_vUndoChara[i - 1], m_vUndoItem[i - 1], m_vUndoBlock[i], m_vUndoChara[i],
                   m_vUndoItem[i], m_vUndoFlags[i]);
    }
    m_nUndoCount--;
}

void cEdState::Redo(cVector<cEdBlock>& block, cVector<cEdChara>& chara, cVector<cEdItem>& item) {
    const int levels = (int)m_vRedoFlags.size();
    if (levels <= 0 || m_nRedoCount <= 0) return;
    m_nRedoCount = std::min(m_nRedoCount, levels);
    const int flags = m_vRedoFlags[0];
    PushSnapshot(flags, m_vUndoBlock, m_vUndoChara, m_vUndoItem, block, chara, item, m_nUndoCount, m_vUndoFlags);
    CopyLayers(block, chara, item, m_vRedoBlock[0], m_vRedoChara[0], m_vRedoItem[0], flags);
    RelinkLayers(block, chara, item, flags);
    for (int i = 1; i < m_nRedoCount; i++) {
        m_vRedoFlags[i - 1] = m_vRedoFlags[i];
        CopyLayers(m_vRedoBlock[i - 1], m_vRedoChara[i - 1], m_vRedoItem[i - 1], m_vRedoBlock[i], m_vRedoChara[i],
                   m_vRedoItem[i], m_vRedoFlags[i]);
    }
    m_nRedoCount--;
}
