// Driving other programs from a test: finding their windows, waiting for them, real key input,
// running a console program, looking into its resources.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// The top-level window of a class (and, when given, a caption) that belongs to a process; null
// when none.
HWND FindProcessWindow(DWORD pid, const char* cls, const char* caption = nullptr);
// The first visible top-level window of which match (the window, its process, its class) holds;
// null when none.
HWND FindVisibleWindow(const std::function<bool(HWND, DWORD, const char*)>& match);
// Offered each message before it is translated and dispatched; true when it took the message
// (a dialog's keys, a request the test leaves alone).
using MsgFilter = std::function<bool(MSG&)>;
// Runs the messages waiting in this thread's queue now, as a program's loop does; never waits.
void PumpQueued(const MsgFilter& filter = nullptr);
// Runs this thread's messages until the queue is empty and a message posted to the thread behind
// them has come back (offered to the filter too, as any message of a loop): what was queued
// before has run. False after ms.
bool PumpIdle(const MsgFilter& filter = nullptr, DWORD ms = 5000);
// Waits until the condition holds, dispatching this thread's messages (through pump when given,
// as a test's own message loop would); false after ms.
bool WaitFor(const std::function<bool()>& cond, DWORD ms = 30000, const std::function<void()>& pump = nullptr);
// Makes the window the active foreground window, with the focus on focus when given (else where
// the window puts it), and waits until that holds and the X server's own focus change under Wine
// has been taken in: that change resyncs the key state, so keys sent before it would be lost.
// False after ms.
bool TakeFocus(HWND w, HWND focus = nullptr, const MsgFilter& filter = nullptr, DWORD ms = 5000);
// Makes a window of any process the foreground window and waits until its thread has made it
// active, so that keys sent next reach it.
bool Bring(HWND w);
// Sends one real key press or release through the system's input queue.
void SendKey(WORD vk, bool up);
// Runs a console program and waits for it; its exit code (-1 when it could not be started or did
// not end in time).
int RunProgram(const std::string& exe, const std::string& args, DWORD ms = 60000);
// The ids of which a program file carries no dialog template (all of them when the file cannot
// be loaded).
std::vector<int> MissingDialogs(const std::string& exe, const std::vector<int>& ids);

// A program started by a test or a benchmark; ended by force at destruction when still running.
struct cStartedProcess {
    PROCESS_INFORMATION pi = {};
    cStartedProcess() = default;
    cStartedProcess(const cStartedProcess&) = delete;
    cStartedProcess& operator=(const cStartedProcess&) = delete;
    ~cStartedProcess();
    // show: the first window's show command, or -1 for the system's default.
    bool Start(const std::string& exe, const std::string& args = "", int show = -1);
    DWORD Pid() const { return pi.dwProcessId; }
    bool Ended() const;
    // Its top-level window of a class (and caption); null when it ends first or after ms.
    HWND Window(const char* cls, const char* caption = nullptr, DWORD ms = 30000);
    // Its dialog with the caption, once it shows (a modal dialog shows after its start-up) and
    // answers messages: found by its caption alone, a dialog may still be making or filling its
    // controls. Null when the program ends first or after ms.
    HWND Dialog(const char* caption, DWORD ms = 30000);
    // Its exit code once it has ended; -1 after ms, when it is ended by force.
    int ExitCode(DWORD ms = 30000);
};
