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

// Calls f(i) for every cell of the live stage's grid that lies below n, row by row.
template <class F>
void ForCells(size_t n, F f) {
    const cEdStage* stage = LiveStage();
    const size_t width = (size_t)std::max(stage->m_nWidth, 0);
    for (int row = 0; row < stage->m_nHeight; row++) {
        const size_t first = (size_t)stage->CellIndex(0, row);
        if (first >= n) break;  // rows only go up
        const size_t end = std::min(n, first + width);
        for (size_t i = first; i < end; i++) f(i);
    }
}

// A walk over a layer reads one chip from each record, a cache line apart: the lines a few
// cells ahead are asked for early, so that the memory works on many of them at once.
template <class T>
inline void Ahead(const cVector<T>& a, const cVector<T>& b, size_t i, size_t n) {
    constexpr size_t kAhead = 16;
    if (i + kAhead < n) {
        __builtin_prefetch(&a[i + kAhead].m_nGraphic);
        __builtin_prefetch(&b[i + kAhead].m_nGraphic);
    }
}

// Occupied cells are copied whole; for an empty one only the destination's chip is cleared.
// Cells beyond either layer (a layer of another shape) are left alone. A destination cell
// that is empty already is not written: most of a stage is air.
template <class T>
void CopyLayer(cVector<T>& dst, const cVector<T>& src) {
    const size_t n = std::min(dst.size(), src.size());
    ForCells(n, [&](size_t i) {
        Ahead(src, dst, i, n);
        if (src[i].m_nGraphic != 0) dst[i] = src[i];
        else if (dst[i].m_nGraphic != 0) dst[i].m_nGraphic = 0;
    });
}

template <class T>
void RelinkLayer(cVector<T>& layer) {
    for (auto& r : layer)
        if (r.m_nGraphic != 0) r.ApplyInherit();
}

// The restore of an undo or redo in one pass over the layer: the current layer takes the
// snapshot's cells as a copy would (an empty snapshot cell only clears the chip) and is
// relinked, and the snapshot's buffer is left holding the layer as it was before, ready to be
// the other ring's newest entry. A cell occupied in the snapshot changes place with the
// current cell instead of being copied: no record is built or copied for it.
template <class T>
void ExchangeLayer(cVector<T>& cur, cVector<T>& snap) {
    const size_t n = std::min(cur.size(), snap.size());
    ForCells(n, [&](size_t i) {
        Ahead(cur, snap, i, n);
        T& c = cur[i];
        T& s = snap[i];
        if (s.m_nGraphic != 0) {
            std::swap(c, s);
            c.ApplyInherit();
        } else if (c.m_nGraphic != 0) {
            s = c;
            c.m_nGraphic = 0;
        }
    });
}

template <class T>
void ShapeRing(cVector<cVector<T>>& ring, int levels, size_t cells) {
    // Copies of one record, with room for what a snapshot copies into them: a snapshot then
    // allocates nothing.
    ring.assign((size_t)levels, cVector<T>());
    const T blank;
    for (auto& e : ring) e.assign(cells, blank);
}

// Entry last moves to the front and entries 0 .. last - 1 one place back: the ring's shift
// without copying any layer.
template <class T>
void RotateBack(cVector<T>& ring, int last) {
    std::rotate(ring.begin(), ring.begin() + last, ring.begin() + last + 1);
}

// The front entry moves to place last and entries 1 .. last one place forward.
template <class T>
void RotateFront(cVector<T>& ring, int last) {
    std::rotate(ring.begin(), ring.begin() + 1, ring.begin() + last + 1);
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
    // Entries 0 .. count - 1 move one place back (the oldest falls off a full ring); the
    // entry that falls off, or the first unused one, takes the new snapshot.
    for (int n = count - 1; n >= 0; n--)
        if (n + 1 < levels) flagRing[n + 1] = flagRing[n];
    const int last = std::min(count, levels - 1);
    RotateBack(ringBlock, last);
    RotateBack(ringChara, last);
    RotateBack(ringItem, last);
    flagRing[0] = flags;
    CopyLayers(ringBlock[0], ringChara[0], ringItem[0], block, chara, item, flags);
    if (count < levels) count++;
    return 1;
}

void cEdState::PushUndo(int flags, cVector<cEdBlock>& block, cVector<cEdChara>& chara, cVector<cEdItem>& item) {
    PushSnapshot(flags, m_vUndoBlock, m_vUndoChara, m_vUndoItem, block, chara, item, m_nUndoCount, m_vUndoFlags);
    m_nRedoCount = 0;
}

// The newest entry of one ring goes back into the layers, and the layers as they were become
// the newest entry of the other ring (unless a test play runs: then nothing is kept).
void cEdState::StepBack(cVector<cVector<cEdBlock>>& fromBlock, cVector<cVector<cEdChara>>& fromChara,
                        cVector<cVector<cEdItem>>& fromItem, cVector<int32_t>& fromFlags, int32_t& fromCount,
                        cVector<cVector<cEdBlock>>& toBlock, cVector<cVector<cEdChara>>& toChara,
                        cVector<cVector<cEdItem>>& toItem, cVector<int32_t>& toFlags, int32_t& toCount,
                        cVector<cEdBlock>& block, cVector<cEdChara>& chara, cVector<cEdItem>& item) {
    const int levels = std::min({(int)fromFlags.size(), (int)fromBlock.size(), (int)fromChara.size(),
                                 (int)fromItem.size()});
    if (levels <= 0 || fromCount <= 0) return;
    fromCount = std::min(fromCount, levels);
    const int flags = fromFlags[0];
    const int toLevels = std::min({(int)toFlags.size(), (int)toBlock.size(), (int)toChara.size(),
                                   (int)toItem.size()});
    // The exchange needs the layers and the entries of one shape (a resized stage whose store
    // is not built again yet takes the plain copy).
    const bool same = block.size() == fromBlock[0].size() && chara.size() == fromChara[0].size() &&
                      item.size() == fromItem[0].size();
    if (toLevels > 0 && !g_bEdTestPlay && same) {
        // The other ring's shift, then the exchange: the entry's buffer holds the layers as
        // they were and changes place with the other ring's free front entry.
        toCount = std::clamp(toCount, 0, toLevels);
        for (int n = toCount - 1; n >= 0; n--)
            if (n + 1 < toLevels) toFlags[n + 1] = toFlags[n];
        const int last = std::min(toCount, toLevels - 1);
        RotateBack(toBlock, last);
        RotateBack(toChara, last);
        RotateBack(toItem, last);
        toFlags[0] = flags;
        if (flags & kLayerBlock) ExchangeLayer(block, fromBlock[0]);
        if (flags & kLayerChara) ExchangeLayer(chara, fromChara[0]);
        if (flags & kLayerItem) ExchangeLayer(item, fromItem[0]);
        std::swap(fromBlock[0], toBlock[0]);
        std::swap(fromChara[0], toChara[0]);
        std::swap(fromItem[0], toItem[0]);
        if (toCount < toLevels) toCount++;
    } else {
        PushSnapshot(flags, toBlock, toChara, toItem, block, chara, item, toCount, toFlags);
        CopyLayers(block, chara, item, fromBlock[0], fromChara[0], fromItem[0], flags);
        RelinkLayers(block, chara, item, flags);
    }
    // This ring moves towards the front; its old front entry is free.
    for (int i = 1; i < fromCount; i++) fromFlags[i - 1] = fromFlags[i];
    RotateFront(fromBlock, fromCount - 1);
    RotateFront(fromChara, fromCount - 1);
    RotateFront(fromItem, fromCount - 1);
    fromCount--;
}

void cEdState::Undo(cVector<cEdBlock>& block, cVector<cEdChara>& chara, cVector<cEdItem>& item) {
    StepBack(m_vUndoBlock, m_vUndoChara, m_vUndoItem, m_vUndoFlags, m_nUndoCount, m_vRedoBlock, m_vRedoChara,
             m_vRedoItem, m_vRedoFlags, m_nRedoCount, block, chara, item);
}

void cEdState::Redo(cVector<cEdBlock>& block, cVector<cEdChara>& chara, cVector<cEdItem>& item) {
    StepBack(m_vRedoBlock, m_vRedoChara, m_vRedoItem, m_vRedoFlags, m_nRedoCount, m_vUndoBlock, m_vUndoChara,
             m_vUndoItem, m_vUndoFlags, m_nUndoCount, block, chara, item);
}
