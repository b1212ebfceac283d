// The stage scene that plays one stage, as far as the game objects read it: its two scroll
// axes. The scene's phases, lists and counters join it with the scene itself.
#pragma once
#include "data/stage.h"
#include "game/stage/scroll.h"

class cScStage {
public:
    cScroll m_ScrollX;  // horizontal axis, view 640 dots
    cScroll m_ScrollY;  // vertical axis, view 480 dots
};

// The running stage scene (null while no stage runs).
extern cScStage* g_lpStage;
// The stage being played (its settings may change during play).
extern cEdStage g_StageData;

// The stage's speed scale; a stage not yet validated counts as the base speed.
inline double StageFrameScale() { return g_StageData.m_dFrameScale > 0 ? g_StageData.m_dFrameScale : 1.0; }
