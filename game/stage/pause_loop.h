// The loops that hold the game while a command waits (messages, game waits, effects, pictures,
// the extra-life notices of a clear) or the ranking window is open, and how a holder runs them.
#pragma once

// The pause thread's routine (the argument is the running stage scene): draws the frozen stage
// until the stage's wait record is worked off or the thread is told to quit.
unsigned PauseLoop(void* lpStage);
// The ranking thread's routine: the ranking window until the decide button.
unsigned RankingLoop(void* lpStage);

// Runs PauseLoop for the running stage and returns when it has ended: on Windows on the pause
// thread while the caller waits (bPostApp: a WM_APP is posted to it first); natively at once
// on the calling thread with the scripted input.
void HoldGame(int bPostApp);
// Runs RankingLoop the same way on the ranking thread.
void HoldRanking();

// The loops' contacts with their thread's message queue: 1 when WM_QUIT was taken, 2 when
// another message was taken (and dropped), 0 when none was waiting.
int PauseTakeMessage();
// Posts WM_QUIT to the pause thread itself.
void PausePostQuit();
// A frame of the pause loop has read its input (natively the scripted input moves on).
void PauseFrameTaken();
