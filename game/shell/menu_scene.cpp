// The parts every menu scene shares.
#include "game/shell/menu_scene.h"

#include "common/checked.h"
#include "common/platform.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_fade.h"
#include "game/graphics/dd_state.h"
#include "game/graphics/dd_surface.h"
#include "game/shell/globals.h"
#include "game/shell/input.h"
#include "game/shell/challenge_scene.h"
#include "game/shell/map_menu_scene.h"
#include "game/shell/option_scene.h"
#include "game/shell/scene_mgr.h"
#include "game/shell/title_scene.h"
#include "game/shell/world_map_scene.h"

// The auto-repeat filter runs before the press-edge filter, and only the buttons in nMask are
// edge-filtered. A scene's Run calls it before its phases, so they read the filtered g_Input[0].
cInput& MenuInput(int nMask) {
    cInput& in = CheckedAt(g_Input, 0);
    in.AutoRepeat();
    in.PressEdge(nMask);
    return in;
}

bool MenuFadeIn() {
    // Fades all 256 palette entries at the scene manager's speed.
    return DDFadeIn(g_PaletteWork, 0, 255, 0, 0, 0, g_SceneMgr.m_nFadeSpeed, g_Palette, false);
}

bool MenuFadeOut() {
    return DDFadeOut(g_PaletteWork, 0, 255, 0, 0, 0, g_SceneMgr.m_nFadeSpeed, g_Palette, false);
}

void DrawAccessory(int x, int y, int sx, int sy, int size) {
    DDBlt(&g_BackBuffer, x, y, size, size, &g_Surface[SF_ACCESSORY], sx, sy, kBltTransmit);
}

// The cells sit at x 64 and 80 of the top row of the accessory bitmap; the 32-pixel menu pointer
// sits at 0,0.
void DrawListPointer(int x, int y) { DrawAccessory(x, y, 64, 0, 16); }
void DrawRowMark(int x, int y) { DrawAccessory(x, y, 80, 0, 16); }
void DrawMenuPointer(int x, int y) { DrawAccessory(x, y, 0, 0, 32); }

void ReleaseMenuSurface() {
    DDReleaseSurfaceVec(g_MenuSurface);
    // Both vectors are emptied after the release, so MenuSurface gives null until the next
    // CreateMenuSurface.
    g_MenuSurface.clear();
    g_MenuSurfaceDef.clear();
}

DDSURFACEDATA* CreateMenuSurface(int nWidth, int nHeight, int bColorKey) {
    // The previous surface is released first, so a menu holds only one extra surface at a time.
    ReleaseMenuSurface();
    if (!DDCreateSurfaceVec(g_MenuSurface, g_MenuSurfaceDef, nWidth, nHeight, bColorKey, 1, 0, nullptr)) return nullptr;
    return MenuSurface();
}

DDSURFACEDATA* MenuSurface() { return g_MenuSurface.empty() ? nullptr : &g_MenuSurface[0]; }

bool LoadMenuSurfaces(const int* lpRows, int nCount) {
    // The caller must stop its own start-up on false, since the close has only been posted.
    if (DDLoadSurfaces(g_Surface, lpRows, nCount)) return true;
    PostCloseGame();
    return false;
}

void ReleaseMenuSurfaces(const int* lpRows, int nCount) {
    for (int i = 0; i < nCount; i++) DDReleaseSurface(&g_Surface[lpRows[i]]);
}

void PostCloseGame() { Platform().PostCloseMainWindow(); }

// Each entry maps a scene number to the function that creates its scene.
void RegisterMenuScenes() {
    g_SceneFactory[SCENE_TITLE] = MakeTitleScene;
    g_SceneFactory[SCENE_WORLDMAP] = MakeWorldMapScene;
    g_SceneFactory[SCENE_MAPMENU] = MakeMapMenuScene;
    g_SceneFactory[SCENE_CHALLENGE] = MakeChallengeScene;
    g_SceneFactory[SCENE_OPTION] = MakeOptionScene;
}
