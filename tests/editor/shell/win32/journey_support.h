// Driving the built editor.exe and game.exe from a test as a user does: their windows found by
// process, class and caption, real mouse and keys, dialog buttons, and the stage view's cells.
#pragma once
#include "tests/support/win32/process_windows.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// A program of the build tree (a path below it, e.g. "editor\\shell\\editor.exe").
std::string BuiltProgram(const char* rel);

// A button press or a menu command, as the control or the menu sends it, once its window takes
// input.
void Press(HWND dlg, int id);
void Command(HWND wnd, int id);
// The visible top-level windows of a process, one a line (class, caption, disabled), for a
// failure's message.
std::string ShownWindows(DWORD pid);

// A window's text as the window itself gives it (a status bar: its first part).
std::string TextOf(HWND w);
std::string Caption(HWND w);

// A visible top-level window of a process whose class is cls and whose caption passes the test.
HWND FindWindowOf(DWORD pid, const char* cls, const std::function<bool(const std::string&)>& caption);
// The game's window: of the window class both programs use, in another process than the editor.
HWND FindGameWindow(DWORD editorPid);

void MouseButton(DWORD flags);
// A click of the left button where the cursor is.
void LeftClick();
// A key pressed and released through the system's input queue.
void Key(WORD vk);

// The screen's pixels inside a rectangle (every second one each way).
std::vector<COLORREF> Pixels(const RECT& r);

bool LogHas(const char* log, const std::string& text);
// The editor's report of a test play whose end it learnt otherwise than by the game's notice.
bool EndNoticeMissed();

// The running editor as the user sees it: its stage window, palette windows and dialogs.
struct cEditor : cStartedProcess {
    // The stage window (its caption begins with the program's name).
    HWND Stage();
    HWND Palette(const char* caption);
};

// The game the editor started for a test play, found by its window.
struct cGame {
    HWND wnd = nullptr;
    HANDLE process = nullptr;
    cGame() = default;
    cGame(const cGame&) = delete;
    cGame& operator=(const cGame&) = delete;
    ~cGame();
    bool Find(DWORD editorPid);
    bool Ended() const;
    // Keeps the game in front, where alone it runs its frames, until it has ended.
    bool PlayToItsEnd(DWORD ms = 240000);
    // The same until the condition holds or the game has ended.
    bool PlayUntil(const std::function<bool()>& cond, DWORD ms = 240000);
    int ExitCode();
};

constexpr int kCell = 32;

// Clicks a palette window's entry and waits until the palette names it in its status bar.
bool PickEntry(HWND palette, int n);

// The stage window's view as the mouse meets it; the view shows the stage from its top-left
// cell (a new stage of one screen's height, its hero near the left edge).
struct cView {
    HWND stage, status;
    explicit cView(HWND w);
    RECT Cell(int col, int row) const;
    // Inside the cell, clear of the tool's outline.
    RECT Inside(int col, int row) const;
    // Puts the cursor over a cell and waits until the status bar shows that cell.
    bool Hover(int col, int row) const;
    // A click with the pen on a cell; true once the cell shows the new chip.
    bool Click(int col, int row) const;
    // A pen stroke along a row from one column to another; true once each cell shows the new chip.
    bool Drag(int row, int from, int to) const;
};

// Closes the stage window and waits until the editor has ended; true when it asked no question
// (nothing was unsaved) and ended with 0.
bool CloseWithoutQuestion(cEditor& ed, HWND stage);

// A journey's stage: a stone floor from column 0 to floorEnd on the ground row, and the hero,
// an enemy and the goal on the row above, from the common palettes.
struct STAGE_PLAN {
    int row, floorEnd, stone;
    int hero, heroCol, enemy, enemyCol, goal, goalCol;
};
// Draws the plan onto the open stage with the pen, layer by layer; fails the test on the way
// when a step does not show.
void PlaceStage(cEditor& ed, HWND stage, const STAGE_PLAN& p);
// ファイル > 名前を付けて保存: the name typed into the save dialog; true once the stage window's
// caption names the saved file (relative, e.g. "data\\stg4\\kit.stg4_646").
bool SaveStageAs(cEditor& ed, HWND stage, const char* name, const std::string& file);

// A fresh project in the current folder: the starter's pictures, sounds and template without
// data\ or anything a play left, and the two programs beside it, where the editor looks for
// the game. False (and a failure) when a program is missing.
bool PutStarterProject();
