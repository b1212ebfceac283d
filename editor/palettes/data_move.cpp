// The palette data move: the new order of the entries and what it does to the references.
#include "editor/palettes/data_move.h"
#include "data/palette_lists.h"

#include <numeric>

// order[n] is the old index of the entry that ends at n. An invalid operation returns the identity
// order: entry 0 never moves, and the target may be count, meaning the end.
std::vector<int> DataMoveOrder(int count, const DATA_MOVE& op) {
    std::vector<int> order((size_t)(count > 0 ? count : 0));
    std::iota(order.begin(), order.end(), 0);
    const int first = op.nFirst, last = op.nLast, target = op.nTarget;
    if (first < 1 || last >= count || last < first || target < 1 || target > count) return order;
    const std::vector<int> range(order.begin() + first, order.begin() + last + 1);
    switch (op.nMode) {
    case kDataMoveMove: {
        // Moving a range into itself, or to just after itself, changes nothing. For example, count
        // 10, first 3, last 5, target 8: the erase leaves 0 1 2 6 7 8 9, at is 5, and the result
        // is 0 1 2 6 7 3 4 5 8 9.
        if (target >= first && target <= last + 1) break;
        order.erase(order.begin() + first, order.begin() + last + 1);
        const int at = target < first ? target : target - (int)range.size();
        order.insert(order.begin() + at, range.begin(), range.end());
        break;
    }
    // A copy makes the list longer by the range's size. The target counts positions before the
    // insert.
    case kDataMoveCopy: order.insert(order.begin() + target, range.begin(), range.end()); break;
    case kDataMoveDelete: order.erase(order.begin() + first, order.begin() + last + 1); break;
    default: break;
    }
    return order;
}

namespace {

// A reference to entry n names after the operation the entry that had number order[n] (none
// beyond the end); before it, entry n (none beyond the old end).
bool Changes(const std::vector<int>& order, int oldCount, int n) {
    // Zero and negative numbers are no reference. For example, after deleting 3-5 of 10 entries, a
    // reference to 8 changes (8 becomes none), while one to 2 does not.
    if (n <= 0) return false;
    const int before = n < oldCount ? n : -1;
    const int after = n < (int)order.size() ? order[(size_t)n] : -1;
    return before != after;
}

template <class T>
int CountChanged(const cVector<T>& records, int kind, bool occupiedOnly, const std::vector<int>& order,
                 int oldCount) {
    // Only records inheriting from this kind of palette count. With occupiedOnly set, records
    // whose m_nGraphic is 0 are skipped.
    int n = 0;
    for (const T& r : records)
        if (r.m_nInheritKind == kind && (!occupiedOnly || r.m_nGraphic != 0) &&
            Changes(order, oldCount, r.m_nInheritIndex))
            n++;
    return n;
}

template <class T>
DATA_MOVE_REFS ChangedRefs(const cVector<T>& list, const cVector<T>& placed, const cVector<T>& stagePlt, int bStage,
                           const DATA_MOVE& op) {
    const int count = (int)list.size();
    const std::vector<int> order = DataMoveOrder(count, op);
    DATA_MOVE_REFS r;
    const int kind = bStage ? kInheritStage : kInheritCommon;
    // Only placed objects with a graphic are counted.
    r.nPlaced = CountChanged(placed, kind, true, order, count);
    // A stage palette entry's parent is always in the common palette; entry 0 is no entry.
    if (!bStage)
        for (size_t i = 1; i < stagePlt.size(); i++)
            if (stagePlt[i].m_nInheritKind == kInheritCommon && Changes(order, count, stagePlt[i].m_nInheritIndex))
                r.nEntries++;
    return r;
}

template <class T>
void Apply(cVector<T>& list, cEdState& st, int bStage, const DATA_MOVE& op) {
    // The edit index is clamped only when the edited palette is the one that changed. This relies
    // on bStage being 0 or 1.
    ReorderList(list, DataMoveOrder((int)list.size(), op));
    const int count = (int)list.size();
    if (st.m_nEditPalette == bStage && st.m_nEditIndex >= count) st.m_nEditIndex = count - 1;
}

}  // namespace

DATA_MOVE_REFS DataMoveChangedRefs(const cEdStage& stage, const cEdCommonPalette& common, int bStage, int nKind,
                                   const DATA_MOVE& op) {
    switch (nKind) {
    case 1:
        return ChangedRefs(bStage ? stage.m_vPltChara : common.m_vChara, stage.m_vChara, stage.m_vPltChara, bStage, op);
    case 2:
        return ChangedRefs(bStage ? stage.m_vPltItem : common.m_vItem, stage.m_vItem, stage.m_vPltItem, bStage, op);
    default:
        return ChangedRefs(bStage ? stage.m_vPltBlock : common.m_vBlock, stage.m_vBlock, stage.m_vPltBlock, bStage, op);
    }
}

void ApplyDataMove(cEdState& st, cEdStage& stage, cEdCommonPalette& common, int bStage, int nKind,
                   const DATA_MOVE& op) {
    // bStage is normalized here so that the comparison with m_nEditPalette in Apply holds.
    bStage = bStage ? 1 : 0;
    switch (nKind) {
    case 1: Apply(bStage ? stage.m_vPltChara : common.m_vChara, st, bStage, op); break;
    case 2: Apply(bStage ? stage.m_vPltItem : common.m_vItem, st, bStage, op); break;
    // Unknown kinds are treated as blocks, including for the relink below.
    default: nKind = 0; Apply(bStage ? stage.m_vPltBlock : common.m_vBlock, st, bStage, op); break;
    }
    // A stage palette change reapplies the stage inheritance. A common palette change relinks the
    // stage to the common palette.
    if (bStage) stage.ReapplyStageInherit(nKind);
    else stage.RelinkPalette(nKind);
    // No brush or held entry may carry a record from before the change.
    st.m_vCopyBlock.clear();
    st.m_vCopyChara.clear();
    st.m_vCopyItem.clear();
    // The selection size goes back to a single cell, since the copied records that filled it are
    // gone.
    st.m_nSelW = st.m_nSelH = 1;
    st.ClearPaletteClip();
    // Only the side whose list changed is marked modified.
    if (bStage) st.m_bStageModified = 1;
    else st.m_bCommonModified = 1;
}
