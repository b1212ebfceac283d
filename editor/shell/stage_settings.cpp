// The stage settings' arithmetic and tables.
#include "editor/shell/stage_settings.h"
#include "common/log.h"
#include "data/stage_tables.h"
#include "editor/shell/app/stage_dialogs_res.h"

#include <algorithm>
#include <climits>
#include <new>

// The left and top values are clamped so that at least the minimum width and height remain. The
// right and bottom values are the last columns kept, clamped to the last index. For example, with
// w 20 and right 15, out[1] is 20 - 15 - 1 = 4 hidden columns.
void HiddenWidths(int w, int h, int left, int right, int top, int bottom, int out[4]) {
    left = std::min(left, w - kStageMinWidth);
    right = std::min(right, w - 1);
    top = std::min(top, h - kStageMinHeight);
    bottom = std::min(bottom, h - 1);
    out[0] = left;
    out[1] = w - right - 1;
    out[2] = top;
    out[3] = h - bottom - 1;
}

void HiddenWidthText(cString& out, int blocks) { out.Format("隠れる幅 %d(bl)", blocks); }

// The sizes are clamped in place, so callers see the corrected values.
void ClampStageSize(int& w, int& h) {
    w = std::clamp(w, kStageMinWidth, kStageMaxSize);
    h = std::clamp(h, kStageMinHeight, kStageMaxSize);
}

// For example, if s is 100 KB, the current size's UndoSize is 100 KB and 450 KB are free, then the
// limit is 550 KB, the need is 200 KB and the levels are (550 - 200) / 100 = 3. An s of 0 gives 0
// levels.
UNDO_ESTIMATE EstimateUndo(int newW, int newH, int curPitch, int curH, uint64_t freeMem) {
    // The size that applying would give, in the layers' own row pitch.
    ClampStageSize(newW, newH);
    int32_t pitch = 0, shift = 0;
    cEdStage::CalcPitch(newW, pitch, shift);
    const uint64_t s = cEdState::UndoSize(pitch, newH);
    UNDO_ESTIMATE e;
    e.need = 2 * s;
    e.limit = cEdState::UndoSize(curPitch, curH) + freeMem;
    // Nothing fits when the need is beyond the limit.
    e.levels = e.limit >= e.need && s ? (int)std::min<uint64_t>((e.limit - e.need) / s, INT_MAX) : 0;
    return e;
}

void EstimateText(cString& out, const UNDO_ESTIMATE& e) {
    // Bytes are converted to KB by shifting right ten bits, and the result is capped at UINT_MAX
    // for the unsigned format.
    auto kb = [](uint64_t bytes) { return (unsigned)std::min<uint64_t>(bytes >> 10, UINT_MAX); };
    out.Format("%9u KB\r\n%9u KB\r\n", kb(e.need), kb(e.limit));
}

// The note appears only when the estimate lowers the stage's undo levels. Otherwise the text is
// cleared.
void UndoNoteText(cString& out, int stageLevels, int levels) {
    if (levels < stageLevels) out.Format("※元に戻せる回数 %d → %d", stageLevels, levels);
    else out.clear();
}

// w and h are clamped in place, so the caller gets the size that was actually tried.
eResizeResult ResizeStage(cEdStage& stage, cEdState& state, int& w, int& h, int anchorX, int anchorY,
                          const std::function<void(bool)>& wait) {
    ClampStageSize(w, h);
    // An unchanged size returns before anything else, and the undo store is kept.
    if (w == stage.m_nWidth && h == stage.m_nHeight) return kResizeSame;
    // The undo store is emptied before the memory check. Any result other than kResizeSame
    // therefore leaves it empty.
    state.ClearUndo();
    int32_t pitch = 0, shift = 0;
    cEdStage::CalcPitch(w, pitch, shift);
    const uint64_t s = cEdState::UndoSize(pitch, h);
    // Shrinking or keeping both dimensions skips the free-memory check. Growing either dimension
    // needs twice the new undo size free.
    const bool smaller = w <= stage.m_nWidth && h <= stage.m_nHeight;
    if (!smaller && state.FreeMem() < 2 * s) return kResizeNoMemory;
    // The wait callback brackets SetSize on every path. This includes a bad_alloc, which is caught
    // and then counted as failure.
    if (wait) wait(true);
    int ok = 0;
    try {
        ok = stage.SetSize(w, h, anchorX, anchorY);
    } catch (const std::bad_alloc&) {
        ok = 0;
    }
    if (wait) wait(false);
    if (!ok) {
        ReportLog("ステージサイズを %d x %d に変更できませんでした", w, h);
        return kResizeFailed;
    }
    return kResizeDone;
}

// Lowering the undo levels is always applied. Raising them needs twice the added levels' size
// free; for example, going from 3 to 5 levels with s of 1 MB needs 4 MB free.
eUndoLevelResult ApplyUndoLevels(cEdStage& stage, cEdState& state, int oldLevels) {
    const int levels = stage.m_nUndoLevels;
    if (levels == oldLevels) return kUndoLevelsSame;
    if (levels > oldLevels) {
        const uint64_t s = cEdState::UndoSize(stage.m_nPitch, stage.m_nHeight);
        if (state.FreeMem() < 2 * (uint64_t)(levels - oldLevels) * s) {
            // On refusal the stage's value is put back, so the stage and the undo store stay in
            // agreement.
            stage.m_nUndoLevels = oldLevels;
            return kUndoLevelsRefused;
        }
    }
    state.InitUndo(levels, stage.m_nPitch, stage.m_nHeight);
    return kUndoLevelsApplied;
}

// The line starts with a mark for whether the background is shown at start. It is then followed by
// either its colour number or its image name.
void BackgroundLine(cString& out, const cEdStageBack& back) {
    out = back.m_bShowAtStart ? "○" : "‐";
    cString rest;
    if (back.m_bUseColour) rest.Format(" 色番号%d", (int)back.m_nColour);
    else rest = " " + back.m_strImage;
    out += rest;
}

const HITBOX_ROW g_HitBoxRows[kHitBoxRows] = {
    {1312, 1313, 11232, 11177, 1314, 32, 0, 0, 0},  // hero, walking against blocks
    {1315, 1316, 11237, 11182, 1317, 32, 0, 1, 1},  // hero, flying against blocks
    {1270, 1271, 11224, 11169, 1286, 32, 0, 2, 2},  // hero, walking against charas
    {1304, 1305, 11230, 11175, 1306, 32, 0, 3, 3},  // hero, flying against charas
    {1272, 1273, 11225, 11170, 0, 32, 0, 5, -1},    // hero against items
    {1276, 1277, 11226, 11171, 0, 32, 0, 4, -1},    // hero against shots
    {1320, 1321, 11238, 11183, 1322, 32, 1, 0, 0},  // enemy, walking against blocks
    {1323, 1324, 11239, 11184, 1325, 32, 1, 1, 1},  // enemy, flying against blocks
    {1280, 1281, 11227, 11172, 1310, 32, 1, 2, 2},  // enemy, walking against charas
    {1307, 1309, 11231, 11176, 1311, 32, 1, 3, 3},  // enemy, flying against charas
    {1288, 1289, 11229, 11174, 0, 32, 1, 4, -1},    // enemy against shots
    {1282, 1283, 11228, 11173, 0, 32, 2, 0, -1},    // item against charas
    {1284, 1285, 11233, 11178, 0, 16, 2, 1, -1},    // hero's shot against charas
    {1294, 1295, 11234, 11179, 0, 16, 2, 2, -1},    // hero's shot against shots
    {1296, 1297, 11235, 11180, 0, 16, 2, 3, -1},    // enemy's shot against charas
    {1298, 1299, 11236, 11181, 0, 16, 2, 4, -1},    // enemy's shot against shots
};

const HITBOX_SHOW g_HitBoxShows[4] = {
    {IDC_SH_SHOW_BLOCK, IDC_SH_COLOUR_BLOCK, 0},
    {IDC_SH_SHOW_CHARA, IDC_SH_COLOUR_CHARA, 1},
    {IDC_SH_SHOW_ITEM, IDC_SH_COLOUR_ITEM, 3},
    {IDC_SH_SHOW_SHOT, IDC_SH_COLOUR_SHOT, 2},
};

// Each row's index is clamped to its array's range. Any table value other than 0 or 1 reads the
// other-box array, so there is never an out-of-range read. The pointer gives the width and height
// pair.
int32_t* HitBoxSize(cEdStage& stage, const HITBOX_ROW& row) {
    switch (row.nTable) {
    case 0: return stage.m_aHeroBox[std::clamp(row.nIndex, 0, 5)];
    case 1: return stage.m_aEnemyBox[std::clamp(row.nIndex, 0, 4)];
    default: return stage.m_aOtherBox[std::clamp(row.nIndex, 0, 4)];
    }
}

// Only hero and enemy rows whose position lies in 0 to 3 have a position. Every other row gets
// null.
int32_t* HitBoxPos(cEdStage& stage, const HITBOX_ROW& row) {
    if (row.nPos < 0 || row.nPos > 3 || row.nTable > 1) return nullptr;
    return row.nTable == 0 ? &stage.m_aHeroBoxPos[row.nPos] : &stage.m_aEnemyBoxPos[row.nPos];
}

void HitBoxDefaultText(cString& out, const HITBOX_ROW& row) {
    cEdStage d(kStageFlat);  // the settings of a new stage, without layers
    const int32_t* size = HitBoxSize(d, row);
    const int32_t* pos = HitBoxPos(d, row);
    // The position name is added only when the value is a valid index into the short position
    // names.
    if (pos && *pos >= 0 && *pos < OptionCount(g_szBoxPosShort))
        out.Format(" (%d,%d,%s)", (int)size[0], (int)size[1], g_szBoxPosShort[*pos].c_str());
    else
        out.Format(" (%d,%d)", (int)size[0], (int)size[1]);
}

// Edges 0 to 3 are left, right, top and bottom. Any other value is clamped to the nearest of
// these.
int32_t* VanishFlag(cEdVanishArea& area, int edge) {
    int32_t* flags[4] = {&area.m_bLeft, &area.m_bRight, &area.m_bTop, &area.m_bBottom};
    return flags[std::clamp(edge, 0, 3)];
}

// Uses the same edge order and clamping as VanishFlag, so the two calls with one edge give that
// edge's flag and its distance.
int32_t* VanishDistance(cEdVanishArea& area, int edge) {
    int32_t* dist[4] = {&area.m_nLeft, &area.m_nRight, &area.m_nTop, &area.m_nBottom};
    return dist[std::clamp(edge, 0, 3)];
}
