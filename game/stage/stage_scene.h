// The stage scene that plays one stage, as far as the game objects read it: its two scroll
// axes. The scene's phases, lists and counters join it with the scene itself.
#pragma once
#include "data/stage.h"
#include "game/stage/scroll.h"

#include <cstdint>

class cCharaBase;
class cRunFlow;
class cRunCommand;

class cScStage {
public:
    cScroll m_ScrollX;  // horizontal axis, view 640 dots
    cScroll m_ScrollY;  // vertical axis, view 480 dots
    // The flow context: what the flow runtime is running, valid only while a character fires a
    // trigger or runs its frame; executors, conditions and the code language read it.
    cCharaBase* m_lpCurChara = nullptr;
    cRunFlow* m_lpCurFlow = nullptr;
    cRunCommand* m_lpCurCmd = nullptr;
    int32_t m_bItemMsg = 0;  // an item command's message has been shown this frame
};

// The running stage scene (null while no stage runs).
extern cScStage* g_lpStage;
// The stage being played (its settings may change during play).
extern cEdStage g_StageData;

// The stage's speed scale; a stage not yet validated counts as the base speed.
inline double StageFrameScale() { return g_StageData.m_dFrameScale > 0 ? g_StageData.m_dFrameScale : 1.0; }
