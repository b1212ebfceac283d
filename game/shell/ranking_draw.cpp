// The ranking and result windows on a surface.
#include "game/shell/ranking_draw.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/font.h"
#include "game/shell/globals.h"
#include "game/objects/play_data.h"
#include "game/shell/scene_mgr.h"

namespace {
// The name of genre g is term kRankTermFirst + g.
constexpr int kRankTermFirst = 5;    // score; the other genres follow
constexpr int kRankSwitchTerm = 24;  // the genre-switch hint
}  // namespace

// Marks are drawn only when an accessory surface is given, and each one copies its 16 × 16 cell
// with kBltTransmit.
void DrawRankItems(DDSURFACEDATA* lpSD, const cVector<RANKITEM>& items, Font& font, DDSURFACEDATA* lpAccessory) {
    for (const RANKITEM& item : items) {
        switch (item.nKind) {
        case kRankItemBox: font.DrawBox(lpSD, item.x, item.y, item.w, item.h); break;
        case kRankItemText: font.Draw(lpSD, item.x, item.y, item.text.c_str()); break;
        case kRankItemMark:
            if (lpAccessory) DDBlt(lpSD, item.x, item.y, 16, 16, lpAccessory, 16, 48, kBltTransmit);
            break;
        }
    }
}

void DrawRanking(const cRankFile& file, DDSURFACEDATA* lpSD, int x, int y, int genre, int highlight) {
    const char* term = g_System.m_vTerm.CheckedAt(kRankTermFirst + genre).c_str();
    // The hint appears only when the current play kind's stock flags count at least two.
    const char* hint =
        g_System.CountStockFlags(g_SceneMgr.m_nPlayKind) >= 2 ? g_System.m_vTerm.CheckedAt(kRankSwitchTerm).c_str() : nullptr;
    DrawRankItems(lpSD, RankingItems(file.Table(genre), x, y, genre, term, hint, highlight), Font16,
                  &g_Surface[SF_ACCESSORY]);
}

void DrawResult(DDSURFACEDATA* lpSD, int x, int y, const cIntVector& places) {
    // A start-file play ranks what the stage ranks, whatever the category.
    static const cByteVector s_NoFlags;
    // In a start-file play the empty flags are passed, and ResultGenreShown does not consult them.
    const cByteVector& category =
        g_bStartFile ? s_NoFlags : g_System.m_vRankItem.CheckedAt(g_SceneMgr.m_nPlayKind).m_vGenre;
    // The values are listed in genre order: score, time left, clear time, HP and SP.
    const int values[kRankGenres] = {g_Play.m_nTotalScore, g_Play.m_nTimeLeft, g_Play.m_nClearTime, g_Play.m_nHpLeft,
                                     g_Play.m_nSpLeft};
    RESULTVIEW view = {};
    for (int g = 0; g < kRankGenres; g++) {
        view.bShown[g] = ResultGenreShown(g, g_bStartFile != 0, g_StageData.m_vRanking, category);
        view.term[g] = g_System.m_vTerm.CheckedAt(kRankTermFirst + g).c_str();
        view.nValue[g] = values[g];
        // When places has fewer than five entries, the missing genres get -1 and draw no mark.
        view.nPlace[g] = (size_t)g < places.size() ? places[(size_t)g] : -1;
    }
    DrawRankItems(lpSD, ResultItems(x, y, view), Font16, &g_Surface[SF_ACCESSORY]);
}
