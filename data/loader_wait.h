// The wait of the window thread for a loader thread. Messages that arrive meanwhile are taken
// from the queue: the editor drops them (no window procedure runs during a load), the game
// dispatches them (its window stays responsive).
#pragma once
#include "common/thread.h"

// Waits until thread has ended. false when a quit request arrived first: the request is then
// posted again, so that the caller's own message loop still ends.
bool WaitLoaderThread(cThread& thread, bool bDispatch);

// A quit request to the calling thread (PostQuitMessage), and its removal from the queue
// (true when one was pending).
void PostQuitRequest(int code);
bool TakeQuitRequest(int& code);
