// The palette data move without its dialog: which entry lands where for a move, a copy and
// insert or a delete of a range, the references whose entry that changes, and the operation
// with its follow-up on the stage and the editor state.
#pragma once
#include "data/common_palette.h"
#include "data/ed_state.h"
#include "data/stage.h"

#include <vector>

enum { kDataMoveMove = 0, kDataMoveCopy = 1, kDataMoveDelete = 2 };

// What the dialog asks for: entries first..last (1..count-1) moved or copied before target
// (1..count; count = to the end), or deleted.
struct DATA_MOVE {
    int nMode = kDataMoveMove;
    int nFirst = 1, nLast = 1, nTarget = 1;
};

// For each entry number of the list after the operation, the number it had before. A range
// outside the list, last before first, or a move onto itself (a target from first to last + 1)
// leaves the list as it is.
std::vector<int> DataMoveOrder(int count, const DATA_MOVE& op);

// The list rebuilt in that order.
template <class T>
void ReorderList(cVector<T>& list, const std::vector<int>& order) {
    cVector<T> out;
    out.reserve(order.size());
    for (int from : order) out.push_back(list[(size_t)from]);
    list.swap(out);
}

// References that name another entry (or none) after the operation: placed objects of the open
// stage, and the stage palette's entries when the common palette changes.
struct DATA_MOVE_REFS {
    int nPlaced = 0;
    int nEntries = 0;
    bool Any() const { return nPlaced || nEntries; }
};
// bStage: the stage palette's list (else the common palette's); nKind 0 blocks, 1 characters,
// 2 items.
DATA_MOVE_REFS DataMoveChangedRefs(const cEdStage& stage, const cEdCommonPalette& common, int bStage, int nKind,
                                   const DATA_MOVE& op);

// The operation on the list, then: the selected entry kept inside the list, the inheritance
// that refers to the list applied again (nothing is renumbered), the brushes and the palette
// clipboard emptied, and the palette marked modified.
void ApplyDataMove(cEdState& st, cEdStage& stage, cEdCommonPalette& common, int bStage, int nKind,
                   const DATA_MOVE& op);
