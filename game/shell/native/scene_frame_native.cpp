// The frame's back-end steps natively: there is no screen to wait for, restore or present,
// and no palette; the headless runs draw through the graphics layer's own stand-ins.
#include "game/shell/scene_mgr.h"

void WaitFrame() {}
void DrawFpsText(int, const char*) {}
void cSceneMgr::Present() {}
int cSceneMgr::RestoreLostSurfaces() { return 1; }
bool RestoreSurface(DDSURFACEDATA*) { return true; }
bool RestoreFontSurfaces(DDSURFACEDATA*, int) { return true; }
void AnimateColors() {}
int LoadHbtPalette(int) { return 1; }
