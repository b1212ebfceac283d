// The editor program's entry point.
#include "editor/shell/win32/editor_main.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE hInst, HINSTANCE, LPSTR, int showCmd) { return EditorMain(hInst, showCmd); }
