// Loading Vox.dll by its full path in the program's folder: the current folder of the editor
// is the project folder, which must never supply a library.
#include "common/vox.h"

#include <windows.h>

#include <cwchar>

void* VoxLoadLibrary(VOXCREATE* create) {
    *create = nullptr;
    wchar_t path[MAX_PATH + 16];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return nullptr;
    wchar_t* slash = wcsrchr(path, L'\\');
    if (!slash) return nullptr;
    wcscpy(slash + 1, L"Vox.dll");
    HMODULE h = LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!h) return nullptr;
    *create = reinterpret_cast<VOXCREATE>(reinterpret_cast<void*>(GetProcAddress(h, "CreateVox")));
    return h;
}

int VoxFreeLibrary(void* lib) { return lib ? FreeLibrary((HMODULE)lib) : 0; }
