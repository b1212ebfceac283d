// What the editor's idle step and activation ask of the editors of other modules, which install
// their answers while their window is open.
#pragma once
#include <windows.h>

// The defaults stand for "not open".
class cEdShellLinks {
public:
    virtual ~cEdShellLinks() {}
    // The database window shows a page with an animated preview (animation sets, animations).
    virtual BOOL DatabaseAnimating() { return FALSE; }
    virtual void DatabaseTick() {}
    // The world-map editor: its window, whether it was minimised, and hiding or showing it with
    // its tool windows.
    virtual HWND WorldMapWindow() { return nullptr; }
    virtual BOOL WorldMapMinimized() { return FALSE; }
    virtual void HideWorldMap() {}
    virtual void ShowWorldMap() {}
};
cEdShellLinks& EdShellLinks();
void SetEdShellLinks(cEdShellLinks* links);
