// Stage loading for play: the newest numbered file of a series, the trailer check, the read
// into the live stage and its pristine copy (on the loader thread on Windows), the hero check.
#pragma once
#include "common/thread.h"
#include "data/stage.h"

// The stage being played, whose settings status commands may change, and the pristine settings
// of the loaded stage that every start or retry copies back. Both keep flat placement lists.
// Of g_StageData, m_strPath is the file last loaded, m_bLatest whether its name was resolved to
// the newest numbered file and m_bLoaded whether that load succeeded. The start-up makes
// g_StageData the live stage (SetLiveStage).
extern cEdStage g_StageData;
extern cEdStage g_PlayStage;
// The loader thread.
extern cThread thLoad;

// Loads a stage for play into g_StageData and, when pTarget is given, its settings into
// pTarget (g_PlayStage). bResolveNewest: name is a stage reference whose newest numbered file
// is loaded. 1 when the stage was loaded and has a hero; otherwise 0 and g_StageData and
// pTarget stay as they were.
int LoadStageFile(const char* name, int bResolveNewest, cEdStage* pTarget);
// Reads the file of g_StageData.m_strPath into the stage given (g_StageData when null); sets
// its m_bLoaded and returns nonzero when the file was read whole. A broken file (its trailer
// missing) is not read; LoadStageFile reports it.
unsigned LoadStageProc(void* arg);
// Runs LoadStageProc for the stage: on thLoad on Windows while the calling thread's messages
// are dispatched, on the calling thread natively. false when a quit request ended the wait (it
// stays posted for the caller's own message loop).
bool RunStageLoader(cEdStage* stage);
