// Fades to and from a colour, palette blending and rotation, the per-pixel fade of screens
// without a palette, and the Direct3D colour tint.
#pragma once
#include "game/graphics/dd_pixel.h"
#include "game/graphics/dd_surface.h"

// One fade step per frame; true on the call that completes the fade. Direct3D always fades
// to and from black.
bool DDFadeIn(PALENTRY* lpPalWork, int nFirst, int nLast, int nRed, int nGreen, int nBlue, double dStep,
              const PALENTRY* lpPalSrc, bool bFinish);
bool DDFadeOut(PALENTRY* lpPalWork, int nFirst, int nLast, int nRed, int nGreen, int nBlue, double dStep,
               const PALENTRY* lpPalSrc, bool bFinish);

// Entries nFirst..nLast of lpSrc blended toward the colour into lpDst (factor 256 keeps the
// source, 0 gives the colour); their flags become 1.
void DDBlendPalette(PALENTRY* lpDst, int nFirst, int nLast, int nFactor, uint8_t bRed, uint8_t bGreen,
                    uint8_t bBlue, const PALENTRY* lpSrc);
// DirectDraw on an 8-bit screen: the 256 entries set on the screen palette.
void DDSetScreenPalette(const PALENTRY* lpPal);
// lpSrc copied to lpDst (they may be the same), then entries nFirst..nLast rotated by nCount
// places: direction 0 toward higher indices, 1 toward lower ones.
void DDRotatePalette(PALENTRY* lpDst, int nFirst, int nLast, int nCount, int nDirection, const PALENTRY* lpSrc);

// DirectDraw: every pixel of lpDstSD becomes the same pixel of lpSrcSD blended toward the colour.
BOOL DDFade_UnPal(DDSURFACEDATA* lpDstSD, int nFactor, uint8_t bRed, uint8_t bGreen, uint8_t bBlue,
                  DDSURFACEDATA* lpSrcSD);

// Direct3D: the whole destination tinted with the colour at opacity (255 - nAlpha) / 255.
int DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nAlpha, uint8_t bRed,
                  uint8_t bGreen, uint8_t bBlue);
int DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD,
                  int nAlpha, uint8_t bRed, uint8_t bGreen, uint8_t bBlue);

// The fade levels in degrees, kept between calls: a fade-in runs 0 -> 90, a fade-out 90 -> 0.
extern double g_dFadeInLevelD3D, g_dFadeInLevelDD, g_dFadeOutLevelD3D, g_dFadeOutLevelDD;

// Blend factor of a level for the DirectDraw fades (0-256) and quad opacity of the Direct3D
// fades (255-0).
int DDFadeFactor(double dLevel);
int DDFadeOpacity(double dLevel);
// Moves a level on after its step was drawn; true (and the level back at its start) when the
// step just drawn was the last one.
bool DDAdvanceFadeIn(double* pLevel, double dStep);
bool DDAdvanceFadeOut(double* pLevel, double dStep);

// The per-pixel fade of 16- and 32-bit pixels: dst = src blended toward the colour by nFactor.
void DDFadePixels(const PIXELBUF& dst, const PIXELBUF& src, int nFactor, uint8_t bRed, uint8_t bGreen,
                  uint8_t bBlue, const PIXELFMT& f);
