// Which music a WM_GAME_PLAYBGM request plays: the four system kinds from the System record,
// the stage's from the database number it carries.
#pragma once
#include "data/system.h"

struct BGMCHOICE {
    int nSlot;     // player slot = the kind
    int nNumber;   // database BGM number (index into the Bgm table)
    int bLoop;
    int bRestart;  // 0: leave the music alone when the slot already plays
    int bStop;     // stage music number 0: stop instead of playing
};

// Scene numbers of the switch that sent the request decide whether the world-map music
// restarts (it goes on between the world map and its menu).
BGMCHOICE ChooseBgm(const cEdSystem& sys, int nKind, int nNumber, int bStageLoop, int nScene, int nPrevScene);
