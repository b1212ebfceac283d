// The project-wide editors opened from the stage window: database, system settings, project
// options, world map and the bitmap conversion tool.
#pragma once
#include "editor/database/bmp_convert_dlg.h"
#include "editor/database/database_frame.h"
#include "editor/database/system_frame.h"
#include "editor/database/world_map_wnd.h"

// The stage window's side of these editors, installed by the shell: the stage window's slot that
// holds each editor it opens, its close notices and the window the world map's tool windows open
// beside. The defaults stand for "no stage window".
class cEdProjectEditorLinks {
public:
    virtual ~cEdProjectEditorLinks() {}
    // The slot when owner is the stage window, else null.
    virtual cEdDatabaseFrame** DatabaseFrameSlot(WND_CLASS* owner) { return nullptr; }
    virtual cEdSystemFrame** SystemFrameSlot(WND_CLASS* owner) { return nullptr; }
    virtual cEdProjectOptionFrame** ProjectOptionFrameSlot(WND_CLASS* owner) { return nullptr; }
    virtual WND_CLASS* StageWindow() { return nullptr; }
    // The world-map editor the stage window holds, or null.
    virtual cEdWorldMapWnd* StageWorldMapWnd() { return nullptr; }
    virtual void OnDatabaseClosed() {}
    virtual void OnSystemClosed() {}
    virtual void OnProjectOptionClosed() {}
    virtual void OnWorldMapClosed() {}
};
cEdProjectEditorLinks& ProjectEditorLinks();
void SetProjectEditorLinks(cEdProjectEditorLinks* links);
