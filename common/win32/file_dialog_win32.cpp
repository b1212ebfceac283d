// The common file dialogs and the folder browser.
#include "common/file_dialog.h"
#include "common/paths.h"
#include "common/system_info.h"

#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <cstring>

namespace {
// A hook that does nothing makes Vista and later show the classic dialog, which keeps to the
// palette entries the 8-bit screen leaves it.
UINT_PTR CALLBACK EmptyHook(HWND, UINT, WPARAM, LPARAM) { return 0; }

// Does nothing unless a palette callback is set. The empty hook goes in only from Windows 6.0 on,
// and the callback is called with TRUE before the dialog and with FALSE by EndPaletteGuard after
// it.
void SetUpPaletteGuard(OPENFILENAMEA& ofn) {
    if (!g_pfnFileDialogPalette) return;
    if (IsOSAtLeast(6, 0)) {
        ofn.Flags |= OFN_ENABLEHOOK;
        ofn.lpfnHook = EmptyHook;
    }
    g_pfnFileDialogPalette(TRUE);
}
void EndPaletteGuard() {
    if (g_pfnFileDialogPalette) g_pfnFileDialogPalette(FALSE);
}

// Explorer style, no network button, existing files only, the current directory left unchanged,
// and no read-only box.
const DWORD kDialogFlags = OFN_EXPLORER | OFN_NONETWORKBUTTON | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;

// The settings both file dialogs share; the callers add their flags.
OPENFILENAMEA FileDialogOf(WndHandle owner, char* buf, DWORD bufLen, const char* initialDir, const char* title,
                           const char* filter, const char* defExt) {
    OPENFILENAMEA ofn;
    memset(&ofn, 0, sizeof ofn);
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = (HWND)owner;
    // The instance is taken from the owner window when there is one.
    ofn.hInstance = owner ? (HINSTANCE)GetWindowLongPtrA((HWND)owner, GWLP_HINSTANCE) : nullptr;
    ofn.lpstrFilter = filter;
    ofn.lpstrFile = buf;
    ofn.nMaxFile = bufLen;
    ofn.nMaxFileTitle = MAX_PATH;
    ofn.lpstrInitialDir = initialDir;
    ofn.lpstrTitle = title;
    ofn.lpstrDefExt = defExt;
    return ofn;
}
}  // namespace

BOOL OpenFileDialog(WndHandle owner, char* buf, int bufLen, const char* initialDir, const char* title,
                    const char* filter, const char* defExt, BOOL multi, std::vector<std::string>* list) {
    // The buffer is cleared, so the dialog opens with no file name. The chosen files are appended
    // to list only when the dialog succeeds.
    memset(buf, 0, (size_t)bufLen);
    OPENFILENAMEA ofn = FileDialogOf(owner, buf, (DWORD)bufLen, initialDir, title, filter, defExt);
    ofn.Flags = kDialogFlags | (multi ? OFN_ALLOWMULTISELECT : 0);
    SetUpPaletteGuard(ofn);
    BOOL ok = GetOpenFileNameA(&ofn);
    EndPaletteGuard();
    if (!ok) return FALSE;
    if (list) AppendChosenFiles(*list, buf, bufLen);
    return TRUE;
}

BOOL SaveFileDialog(WndHandle owner, char* buf, const char* initialDir, const char* title,
                    const char* filter, const char* defExt, BOOL keepName) {
    // With keepName, the buffer's contents become the proposed name. The buffer is taken to hold
    // MAX_PATH bytes.
    if (!keepName) memset(buf, 0, MAX_PATH);
    OPENFILENAMEA ofn = FileDialogOf(owner, buf, MAX_PATH, initialDir, title, filter, defExt);
    // The overwrite question is left out while g_bFileDialogD3D is set.
    ofn.Flags = kDialogFlags | OFN_ALLOWMULTISELECT | (g_bFileDialogD3D ? 0 : OFN_OVERWRITEPROMPT);
    SetUpPaletteGuard(ofn);
    BOOL ok = GetSaveFileNameA(&ofn);
    EndPaletteGuard();
    return ok ? TRUE : FALSE;
}

namespace {
int CALLBACK BrowseCallback(HWND hwnd, UINT msg, LPARAM lParam, LPARAM lpData) {
    // lpData is the start folder as a path string, which the TRUE argument says.
    if (msg == BFFM_INITIALIZED) {
        SendMessageA(hwnd, BFFM_SETSELECTIONA, TRUE, lpData);
    } else if (msg == BFFM_SELCHANGED) {
        // Starts empty, so a choice with no file-system path shows a blank status line.
        char path[MAX_PATH] = "";
        SHGetPathFromIDListA((PCIDLIST_ABSOLUTE)lParam, path);
        SendMessageA(hwnd, BFFM_SETSTATUSTEXTA, 0, (LPARAM)path);
    }
    return 0;
}
}  // namespace

BOOL SelectFolder(WndHandle owner, char* out, const char* initialDir, const char* title) {
    memset(out, 0, MAX_PATH);
    char start[MAX_PATH];
    // A null start folder becomes an empty one before it is made absolute and handed to the
    // callback through lParam.
    lstrcpynA(start, initialDir ? initialDir : "", MAX_PATH);
    ToAbsolutePath(start);
    char display[MAX_PATH];
    BROWSEINFOA bi;
    memset(&bi, 0, sizeof bi);
    bi.hwndOwner = (HWND)owner;
    bi.pszDisplayName = display;
    bi.lpszTitle = title;
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    bi.lpfn = BrowseCallback;
    bi.lParam = (LPARAM)start;
    PIDLIST_ABSOLUTE pidl = SHBrowseForFolderA(&bi);
    if (!pidl) return FALSE;
    // A choice that has no file-system path is no answer.
    BOOL ok = SHGetPathFromIDListA(pidl, out);
    // The item list from the browser is the caller's to free, with the shell's task allocator.
    CoTaskMemFree(pidl);
    if (!ok) out[0] = 0;
    return ok ? TRUE : FALSE;
}
