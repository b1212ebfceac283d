// The editor's undo store on a square stage: building the layers and the rings, the snapshot a
// pen stroke takes, its undo and redo, each beside the 1/60 s of a frame.
//   bench_undo [size [levels [rounds]]]
#include "common/log.h"
#include "data/ed_state.h"
#include "data/stage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double Now() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + ts.tv_nsec * 1e-9;
}

void Row(const char* what, double s) {
    printf("  %-34s %10.3f ms%s\n", what, s * 1e3, s > 1.0 / 60 ? "  over a frame" : "");
}

}  // namespace

int main(int argc, char** argv) {
    // Size is clamped to 1..kStageMaxSize (default 512), levels to 0..9 (default 1), and rounds to
    // at least 1.
    const int n = argc > 1 ? std::clamp(atoi(argv[1]), 1, kStageMaxSize) : 512;
    const int levels = argc > 2 ? std::clamp(atoi(argv[2]), 0, 9) : 1;
    const int rounds = argc > 3 ? std::max(atoi(argv[3]), 1) : 5;
    ReportLogInit("Report_Bench.txt");
    printf("stage %d x %d, %d undo level(s)\n", n, n, levels);

    double t0 = Now();
    cEdStage s;
    cLiveStageScope live(&s);
    s.Reset();
    s.SetSize(n, n, 0, 0);
    Row("stage layers", Now() - t0);
    // The lower half bricks, one character.
    cEdBlock brick;
    brick.m_nGraphic = 5;
    brick.m_szName = "レンガ";
    for (int y = n / 2; y < n; y++)
        for (int x = 0; x < n; x++) s.m_vBlock[(size_t)s.CellIndex(x, y)] = brick;
    s.m_vChara[(size_t)s.CellIndex(n / 2, n / 2 - 1)].m_nGraphic = 1;

    cEdState st;
    // Free memory always reads as 2^40 bytes, so the store sees the same figure on every machine.
    st.m_pfnFreeMem = [] { return (uint64_t)1 << 40; };
    t0 = Now();
    st.InitUndo(levels, s.m_nPitch, s.m_nHeight);
    Row("undo store", Now() - t0);

    // Each timing keeps the fastest round; 1e30 ensures the first round replaces it.
    double push = 1e30, undo = 1e30, redo = 1e30, paint = 1e30;
    for (int r = 0; r < rounds; r++) {
        t0 = Now();
        st.PushUndo(kLayerAll, s.m_vBlock, s.m_vChara, s.m_vItem);
        push = std::min(push, Now() - t0);
        t0 = Now();
        // Row n/4 lies in the empty upper half, since bricks fill only rows n/2 and below. For n =
        // 512 that is row 128, so the stroke is a real change for undo to remove.
        for (int x = 0; x < n; x++) s.m_vBlock[(size_t)s.CellIndex(x, n / 4)] = brick;
        paint = std::min(paint, Now() - t0);
        t0 = Now();
        st.Undo(s.m_vBlock, s.m_vChara, s.m_vItem);
        undo = std::min(undo, Now() - t0);
        t0 = Now();
        st.Redo(s.m_vBlock, s.m_vChara, s.m_vItem);
        redo = std::min(redo, Now() - t0);
        // Undoing again after the redo puts the stage back as it was, so every round starts from
        // the same layers and the row should end up empty.
        st.Undo(s.m_vBlock, s.m_vChara, s.m_vItem);
    }
    // Each layer's share of a snapshot, into the newest undo entry.
    double layer[3] = {1e30, 1e30, 1e30};
    // This runs only while the store reports an undo level; otherwise the three layer rows print
    // the unset 1e30.
    for (int r = 0; r < rounds && st.UndoLevels() > 0; r++) {
        for (int k = 0; k < 3; k++) {
            t0 = Now();
            // The mask 1 << k copies one layer per pass: 1 blocks, 2 characters, 4 items, in the
            // order the rows are printed.
            cEdState::CopyLayers(st.m_vUndoBlock[0], st.m_vUndoChara[0], st.m_vUndoItem[0], s.m_vBlock, s.m_vChara,
                                 s.m_vItem, 1 << k);
            layer[k] = std::min(layer[k], Now() - t0);
        }
    }
    printf("best of %d rounds:\n", rounds);
    Row("snapshot of the blocks (half full)", layer[0]);
    Row("snapshot of the characters", layer[1]);
    Row("snapshot of the items", layer[2]);
    Row("snapshot of all layers (pen down)", push);
    Row("a row painted", paint);
    Row("undo", undo);
    Row("redo", redo);
    size_t left = 0;
    // Any cell of row n/4 still painted means the last undo did not restore the row, and the
    // program then exits with 1.
    for (int x = 0; x < n; x++) left += s.m_vBlock[(size_t)s.CellIndex(x, n / 4)].m_nGraphic != 0;
    printf("  cells left painted after the undo: %zu\n", left);
    return left ? 1 : 0;
}
