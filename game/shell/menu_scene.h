// What the menu scenes share: the filtered input of a frame, their fades, the pointers of
// bmp\Accessory.bmp and the one extra surface a menu draws into.
#pragma once

class cInput;
struct DDSURFACEDATA;

// Button bits of the menus after the press-edge filter.
constexpr int kMenuDecide = 1, kMenuCancel = 2, kMenuC = 4, kMenuV = 8;

// Player 1's input of this frame through the auto-repeat filter and the press-edge filter of
// the buttons in nMask.
cInput& MenuInput(int nMask);

// One step of the screen fade at the scene manager's speed; true when it has completed.
bool MenuFadeIn();
bool MenuFadeOut();

// A cell of bmp\Accessory.bmp drawn with transparency on the back buffer.
void DrawAccessory(int x, int y, int sx, int sy, int size);
// The 16 x 16 list pointer and the selected-row mark, the 32 x 32 menu pointer.
void DrawListPointer(int x, int y);
void DrawRowMark(int x, int y);
void DrawMenuPointer(int x, int y);

// Releases and empties g_MenuSurface; then makes its one surface (null when that failed).
void ReleaseMenuSurface();
DDSURFACEDATA* CreateMenuSurface(int nWidth, int nHeight, int bColorKey);
// The surface made by CreateMenuSurface, or null.
DDSURFACEDATA* MenuSurface();

// Loads rows of g_Surface; a failure asks the main window to close (false).
bool LoadMenuSurfaces(const int* lpRows, int nCount);
void ReleaseMenuSurfaces(const int* lpRows, int nCount);

void PostCloseGame();

// Enters the title, world map, world-map menu, challenge and options scenes in the scene
// factory (the start-up calls it, so that the program holds them).
void RegisterMenuScenes();
