// What the game's threads ask of the first thread: sound effects, music, the dialogs and the
// device reset. On Windows each request is queued and the window procedure carries it out while
// the sender waits; natively a test or the headless runner answers them.
#pragma once
#include <cstdint>

// Private window messages of the main window; the numbers are fixed.
constexpr unsigned WM_GAME_NAMEDLG = 1025;
constexpr unsigned WM_GAME_OPENSTAGE = 1026;
constexpr unsigned WM_GAME_OPENREPLAY = 1027;
constexpr unsigned WM_GAME_SAVEREPLAY = 1028;
constexpr unsigned WM_GAME_PLAYSE = 1029;
constexpr unsigned WM_GAME_PLAYBGM = 1030;
constexpr unsigned WM_GAME_RESETDEVICE = 1124;

// Music kinds of WM_GAME_PLAYBGM: the four system music entries (eSysBgm), then the stage's.
constexpr int kBgmStage = 4;

class cGameHost {
public:
    virtual ~cGameHost() {}
    // Carries out one request and returns when it is done; the dialog requests return
    // g_bDlgResult (or 1 for the name dialog).
    virtual int Request(unsigned msg, uintptr_t wParam, intptr_t lParam) = 0;
};

// The host in use: the first thread's on Windows once the window exists; natively, until a
// test installs its own, one that carries out nothing.
cGameHost& GameHost();
cGameHost* SetGameHost(cGameHost* host);

// The senders' side.
void RequestPlaySe(int slot);
void RequestPlayBgm(int kind, int number = 0);
int RequestNameDialog();
int RequestOpenStage();
int RequestOpenReplay();
int RequestSaveReplay(int second);
void RequestResetDevice();
