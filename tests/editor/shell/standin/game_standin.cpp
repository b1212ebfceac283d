// A stand-in of the game for the editor's tests: it finds the editor's root window and sends it
// one test-play notice from a window of its own, as the game does. As the game, it runs as one
// copy: a second one started meanwhile ends with 3 where the game would ask. With "linger" it
// stays after its notice, as a game still closing, until the event "game_standin_go" is set.
//   game_standin <code> [nosender | badsize] [linger]
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR cmdLine, int) {
    const int code = atoi(cmdLine);
    const bool noSender = strstr(cmdLine, "nosender") != nullptr;
    const bool badSize = strstr(cmdLine, "badsize") != nullptr;
    HANDLE single = CreateMutexA(nullptr, FALSE, "game_standin");
    if (GetLastError() == ERROR_ALREADY_EXISTS) return 3;
    HWND editor = FindWindowA("Brenvale4", "Brenvale4");
    if (!editor) return 2;
    HWND own = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, inst, nullptr);
    int32_t value = 1;
    int64_t wide = 1;
    COPYDATASTRUCT cd = {};
    cd.dwData = (ULONG_PTR)code;
    cd.cbData = badSize ? sizeof wide : sizeof value;
    cd.lpData = badSize ? (void*)&wide : (void*)&value;
    SendMessageA(editor, WM_COPYDATA, noSender ? 0 : (WPARAM)own, (LPARAM)&cd);
    if (own) DestroyWindow(own);
    if (strstr(cmdLine, "linger")) {
        if (HANDLE go = OpenEventA(SYNCHRONIZE, FALSE, "game_standin_go")) {
            WaitForSingleObject(go, 30000);
            CloseHandle(go);
        }
    }
    CloseHandle(single);
    return 0;
}
