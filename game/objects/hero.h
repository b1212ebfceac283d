// The hero: the player-operated character of the stage, kept in Player (entry 0).
#pragma once
#include "common/checked.h"
#include "data/command.h"
#include "game/objects/chara_base.h"

class cHero : public cCharaBase {
public:
    // --- Built by others (placeholders in game/stage/pending_draw.cpp until they land).
    void Draw(DDSURFACEDATA* lpSurface, int paused);
    void DrawSightMask(DDSURFACEDATA* lpSurface);

    // --- Items the hero takes (item_cmd.cpp): the run of an item's command list (0 go on,
    // 1 the stage is cleared, 2 the hero's HP is gone), and the フローの変更 commands that wait
    // until the hero's own flows of the frame have run.
    int RunItemCommands(cCommandList& cmds);
    cVector<cEdCommand> m_vItemCmd;
};

// The heroes of the running stage (one).
extern cVector<cHero> Player;
