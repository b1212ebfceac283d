// The open, save and folder dialogs. A confirmed choice comes back as full paths.
#pragma once
#include "common/platform.h"
#include "common/types.h"

#include <string>
#include <vector>

// Set by the game's graphics layer while an 8-bit DirectDraw screen runs: called with TRUE
// before a file dialog (palette entry 0 black, so that the dialog stays readable) and with FALSE
// after it (entry 0 restored). Null everywhere else.
extern void (*g_pfnFileDialogPalette)(BOOL bBefore);
// Set by the game's graphics layer while Direct3D runs: the save dialog then asks no
// overwrite question.
extern int g_bFileDialogD3D;

// buf (bufLen bytes) receives the dialog's answer. With list, the chosen files are appended
// to it as full paths (one or several with multi). TRUE on OK.
BOOL OpenFileDialog(WndHandle owner, char* buf, int bufLen, const char* initialDir, const char* title,
                    const char* filter, const char* defExt, BOOL multi, std::vector<std::string>* list);
// buf: 260 bytes; with keepName its text is offered as the file name. TRUE on OK.
BOOL SaveFileDialog(WndHandle owner, char* buf, const char* initialDir, const char* title,
                    const char* filter, const char* defExt, BOOL keepName);
// out: 260 bytes; the folder chosen, starting at initialDir. TRUE on OK.
BOOL SelectFolder(WndHandle owner, char* out, const char* initialDir, const char* title);

// Appends the files of an open dialog's answer: one full path, or a folder followed by
// NUL-separated names and a second NUL, each name then joined to the folder.
void AppendChosenFiles(std::vector<std::string>& list, const char* buf, int bufLen);
