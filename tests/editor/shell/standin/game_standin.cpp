// A stand-in of the game for the editor's tests: it finds the editor's root window and sends it
// one test-play notice from a window of its own, as the game does.
//   game_standin <code> [nosender | badsize]
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR cmdLine, int) {
    const int code = atoi(cmdLine);
    const bool noSender = strstr(cmdLine, "nosender") != nullptr;
    const bool badSize = strstr(cmdLine, "badsize") != nullptr;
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
    return 0;
}
