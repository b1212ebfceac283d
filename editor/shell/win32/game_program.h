// The game program that a test play starts: finding it, starting it, and knowing the process
// whose notices the root window accepts.
#pragma once
#include "common/types.h"

#include <windows.h>

#include <string>

// Process id of the game started for the running test play; 0 when none was started.
extern DWORD g_dwEdGameProcessId;
// How long a test play waits for the game of the previous one, which has reported its end, to
// close (milliseconds).
extern DWORD g_dwEdGameCloseMs;

// The game program's full path for a test play: the project options' program, or with the
// automatic search on, the first game program in the editor's own folder. 1 on success, else
// the path is emptied and 0 returned.
int FindGameProgram(std::string& path);
// The first "*.exe" of the editor's folder (in listing order) whose string resource 1 is
// "GAME", read with the file opened as data; its full path. 0 when there is none.
int SearchGameProgram(std::string& path);
// Reads string resource 1 of an executable without running any of its code; FALSE when the
// file has none or cannot be opened.
BOOL ReadProgramTag(const char* exe, std::wstring& tag);
// The folder of the running program, with its final backslash.
std::string ProgramFolder();

// Starts the game shown (the game takes SW_SHOW for a test play) with the stage path as its
// command line (empty: the whole game), in the current folder, and remembers the process.
// process, when given, receives the game's process handle, which the caller closes.
BOOL StartGameProgram(const char* exe, const char* stage, HANDLE* process = nullptr);

// The integer after the first "=" of a text file; 0 when the file cannot be opened.
int ReadIniInt(const char* path, int* value);
