// Building the block map of an attempt.
#include "game/objects/block_map.h"

#include "data/stage.h"
#include "game/objects/scroll.h"

#include <new>

// Rebuilt from scratch per attempt: a row-major grid whose row stride is 1 << x.m_nShift, cleared
// to empty cells, then each stage block written at its position shifted by the margins.
cVector<cEdBlock> g_BlockMap;

bool BuildBlockMap(const cEdStage& stage, const cScroll& x, const cScroll& y) {
    g_BlockMap.clear();
    const long long cells = (long long)y.m_nCells * (long long)x.m_nPitch;
    if (cells <= 0) return true;
    cEdBlock empty;
    empty.m_nGraphic = 0;
    empty.m_nBlockType = 0;
    empty.m_bSummonProof = 0;
    try {
        g_BlockMap.assign((size_t)cells, empty);
    } catch (const std::bad_alloc&) {
        g_BlockMap.clear();
        return false;
    }
    for (const cEdBlock& b : stage.m_vBlock) {
        // E.g. margin 10, shift 8: block (3,2) lands at ((2+10)<<8)+3+10 = 3085.
        const int index = ((b.m_nY + y.m_nMargin) << x.m_nShift) + b.m_nX + x.m_nMargin;
        g_BlockMap.CheckedAt(index) = b;
    }
    return true;
}
