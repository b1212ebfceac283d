// New plays: a story from the world map's start, or a single stage file.
#include "game/shell/free_play.h"
#include "common/paths.h"
#include "game/objects/game_flags.h"
#include "game/shell/globals.h"
#include "game/objects/play_data.h"
#include "game/stage/stage_load.h"

#include <cstdio>

namespace {

// Play categories of the lives settings: story, challenge, free.
void SetLives(int category) {
    // Unlimited lives set both counts to kUnlimitedLives; otherwise the life in play is not
    // counted as remaining: 5 gives 5 at start and 4 left.
    if (g_System.m_vInfiniteLives.CheckedAt(category)) {
        g_Play.m_nLivesAtStart = g_Play.m_nLives = kUnlimitedLives;
        return;
    }
    const int n = g_System.m_vLives.CheckedAt(category);
    g_Play.m_nLivesAtStart = n;
    g_Play.m_nLives = n - 1;
}
}  // namespace

void ResetPlayData() {
    g_Play.Reset();
    g_Play.m_nMapX = g_WorldMap.m_nStartX;
    g_Play.m_nMapY = g_WorldMap.m_nStartY;
    g_Play.m_nRound = 0;
    SetLives(0);
}

int StartFreePlay(const char* path, int bResolve) {
    char buf[260];
    // The path is copied into a 260-byte buffer, so a longer one is cut.
    snprintf(buf, sizeof buf, "%s", path);
    g_Play.Reset();
    if (!LoadStageFile(buf, bResolve, &g_PlayStage)) return 0;
    g_Play.m_nStage = 1;
    g_Play.m_nPart = 1;
    // A stage file given at start always plays with unlimited lives; otherwise the free category
    // (2) decides.
    if (g_bStartFile || g_System.m_vInfiniteLives.CheckedAt(2)) {
        g_Play.m_nLivesAtStart = g_Play.m_nLives = kUnlimitedLives;
    } else {
        SetLives(2);
    }
    // The play data keeps the loaded path in relative form.
    cString rel = buf;
    ToRelativePath(rel);
    g_Play.SetStageFile(rel.Str());
    return 1;
}
