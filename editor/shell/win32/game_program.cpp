// The game program of a test play: the configured program or the one found beside the editor,
// checked by its string resource without running it, and started as a process of its own.
#include "editor/shell/win32/game_program.h"
#include "common/log.h"
#include "common/message_box.h"
#include "common/paths.h"
#include "editor/core/globals.h"
#include "editor/shell/win32/editor_main.h"

#include <cstdio>
#include <cstring>

DWORD g_dwEdGameProcessId = 0;
DWORD g_dwEdGameCloseMs = 10000;

namespace {
// The configured programs the user allowed to start from outside the editor's and the
// project's folders, one question per program and run.
std::string s_strConfirmed;

std::string Lower(std::string s) {
    CharLowerBuffA(s.data(), (DWORD)s.size());
    return s;
}

std::string CurrentFolder() {
    char dir[MAX_PATH] = {};
    DWORD n = GetCurrentDirectoryA(sizeof dir, dir);
    if (n == 0 || n >= sizeof dir) return "";
    std::string s = dir;
    if (s.back() != '\\') s += '\\';
    return s;
}

bool Inside(const std::string& path, const std::string& folder) {
    if (folder.empty() || path.size() <= folder.size()) return false;
    return Lower(path.substr(0, folder.size())) == Lower(folder);
}
}  // namespace

std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    if (n == 0 || n >= sizeof path) return "";
    GetDirName(path);
    return path;
}

BOOL ReadProgramTag(const char* exe, std::wstring& tag) {
    tag.clear();
    // As an image resource only: no code of the file runs, nothing of it is initialised.
    HMODULE h = LoadLibraryExA(exe, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!h) h = LoadLibraryExA(exe, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!h) return FALSE;
    BOOL found = FALSE;
    // String 1 is entry 1 of block (1 >> 4) + 1; entries are a length and that many UTF-16 units.
    HRSRC res = FindResourceA(h, MAKEINTRESOURCEA((1 >> 4) + 1), MAKEINTRESOURCEA(6));  // RT_STRING
    if (res) {
        HGLOBAL mem = LoadResource(h, res);
        const WORD* p = mem ? (const WORD*)LockResource(mem) : nullptr;
        const DWORD size = SizeofResource(h, res);
        const WORD* end = p ? (const WORD*)((const BYTE*)p + size) : nullptr;
        for (int entry = 0; p && p < end; entry++) {
            const WORD len = *p++;
            if (len > end - p) break;
            if (entry == (1 & 15)) {
                tag.assign((const wchar_t*)p, len);
                found = TRUE;
                break;
            }
            p += len;
        }
    }
    FreeLibrary(h);
    return found;
}

int SearchGameProgram(std::string& path) {
    path.clear();
    // Only beside the editor: a project folder is the user's data, not a place to run from.
    const std::string folder = ProgramFolder();
    if (folder.empty()) return 0;
    WIN32_FIND_DATAA fd;
    HANDLE find = FindFirstFileA((folder + "*.exe").c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE) return 0;
    int found = 0;
    do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const std::string candidate = folder + fd.cFileName;
        std::wstring tag;
        if (ReadProgramTag(candidate.c_str(), tag) && tag == L"GAME") {
            path = candidate;
            found = 1;
        }
    } while (!found && FindNextFileA(find, &fd));
    FindClose(find);
    return found;
}

int FindGameProgram(std::string& path) {
    if (g_PrjOption.m_bAutoGameProgram) return SearchGameProgram(path);
    path.clear();
    const char* configured = g_PrjOption.m_szGameProgram.Str();
    char full[MAX_PATH] = {};
    DWORD n = configured[0] ? GetFullPathNameA(configured, sizeof full, full, nullptr) : 0;
    if (n == 0 || n >= sizeof full || !IsExt(full, "exe")) return 0;
    DWORD attr = GetFileAttributesA(full);
    if (attr == INVALID_FILE_ATTRIBUTES || (attr & FILE_ATTRIBUTE_DIRECTORY)) return 0;
    const std::string program = full;
    if (!Inside(program, ProgramFolder()) && !Inside(program, CurrentFolder()) &&
        Lower(program) != Lower(s_strConfirmed)) {
        char text[MAX_PATH + 128];
        snprintf(text, sizeof text, "テストプレイに次のプログラムを起動します。よろしいですか？\n%s", full);
        if (MesBox(g_hwnd, text, "テストプレイの確認", mb::YesNo | mb::IconQuestion) != mb::IdYes) return 0;
        s_strConfirmed = program;
    }
    path = program;
    return 1;
}

BOOL StartGameProgram(const char* exe, const char* stage, HANDLE* process) {
    std::string cmd = std::string("\"") + exe + "\"";
    if (stage && stage[0]) cmd += std::string(" ") + stage;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOW;  // the game's mark of a test play
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(exe, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        ReportLog("%s を起動できませんでした (%lu)", exe, (unsigned long)GetLastError());
        return FALSE;
    }
    g_dwEdGameProcessId = pi.dwProcessId;
    CloseHandle(pi.hThread);
    if (process) *process = pi.hProcess;
    else CloseHandle(pi.hProcess);
    return TRUE;
}

int ReadIniInt(const char* path, int* value) {
    FILE* fp = fopen(path, "rb");
    if (!fp) return 0;
    int c;
    while ((c = fgetc(fp)) != EOF && c != '=') {}
    do c = fgetc(fp);
    while (c == ' ' || c == '\t');
    char text[64];
    size_t n = 0;
    while (c != EOF && c != ' ' && c != '\t' && c != '/' && c != '\n' && c != '\r' && c != 0 && n + 1 < sizeof text) {
        text[n++] = (char)c;
        c = fgetc(fp);
    }
    text[n] = 0;
    fclose(fp);
    *value = atoi(text);
    return 1;
}
