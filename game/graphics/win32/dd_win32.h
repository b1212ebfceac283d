// Windows side of the graphics layer: the Direct3D and DirectDraw containers, the back-end
// parts of surface records and the device objects.
#pragma once
#include "common/platform.h"
#include "game/graphics/dd_pixel.h"
#include "game/graphics/dd_state.h"

#include <windows.h>
#include <d3d9.h>
#include <d3dx9.h>
#include <ddraw.h>

#include <string>
#include <vector>

struct DTCON {
    D3DFORMAT fmtBackBuffer;
    D3DFORMAT fmtTexture;
    D3DPRESENT_PARAMETERS d3dpp;
    UINT nAdapter;
    D3DDEVTYPE devType;
    D3DFORMAT fmtAdapter;
    D3DCAPS9 caps;
    int bPow2;
    int bSquareOnly;
    int bDynamicTexture;
    int bVirBackBuffer;
    DDSURFACEDATA* lpTargetSD;
    int bFlushVir;
    RGBTRIPLE rgbTransmit;
    RGBTRIPLE rgbTransmitFile;
    D3DCOLOR dwTransparent;
    D3DCOLOR dwTransmitOpaque;
    WORD wTransmit_16;
    WORD wTransmitOpaque_16;
    int bInScene;
    D3DCOLOR dwDiffuse;
    D3DTEXTUREOP nColorOp;
    D3DTEXTUREOP nAlphaOp;
    int nNextIndex;
    int nNextFontIndex;
    std::string strTexError;
};

struct DDCON {
    RGBTRIPLE rgbKey32;
    RGBTRIPLE rgbKey16;
    int nNextFontIndex;
};

struct DTDATA {
    int nIndex;
    IDirect3DSurface9* lpSurface;
    IDirect3DSurface9* lpSystemSurface;
    IDirect3DVertexBuffer9* lpVB;
    IDirect3DTexture9* lpTexture;
    D3DSURFACE_DESC desc;
    int nMemType;
    int bTransmit;
    int bRenderTarget;
    uint8_t* lpPalIndex;
};

struct DDOBJ {
    IDirectDrawSurface7* lpDDS;
    uint8_t* lpPalIndex;
};

// A pre-transformed, coloured, textured vertex.
struct DTVERTEX {
    float x, y, z, rhw;
    D3DCOLOR diffuse;
    float u, v;
};
static_assert(sizeof(DTVERTEX) == 28, "quad vertices are 28 bytes");
constexpr DWORD kQuadFVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr UINT kQuadBytes = 4 * sizeof(DTVERTEX);

extern HWND g_hDDWnd;
extern IDirectDraw7* g_lpDD;
extern IDirectDrawClipper* g_lpDDClipper;
extern IDirectDrawPalette* g_lpDDPalette;
extern IDirect3D9* g_lpD3D;
extern IDirect3DDevice9* g_lpD3DDevice;
extern RECT g_rcWindow;
// Every Direct3D surface, so that a lost device can rebuild them.
extern std::vector<DDSURFACEDATA*> g_SurfaceList;

// Four corners of a rectangle (top-left, bottom-left, top-right, bottom-right) with texture
// coordinates of a source rectangle on a texture of tw x th (tw 0: no texture).
void DDQuadVertices(DTVERTEX* v, float x, float y, float w, float h, D3DCOLOR c, float sx, float sy,
                    float sw, float sh, float tw, float th);
// Draws the quads an open sprite batch holds and keeps it open: whatever draws or reads
// pixels outside the batch calls it first, so that everything lands in call order.
void DDFlushSpriteBatch();
// Writes four vertices into a surface's own vertex buffer.
BOOL DDWriteQuad(IDirect3DVertexBuffer9* lpVB, const DTVERTEX* v);
IDirect3DVertexBuffer9* DDCreateQuadBuffer(UINT nBytes);
// The DirectDraw surface of a record, or null.
inline IDirectDrawSurface7* DDSurfaceOf(const DDSURFACEDATA* lpSD) {
    return lpSD && lpSD->lpDDObj ? lpSD->lpDDObj->lpDDS : nullptr;
}
// Removes a record from the restore list.
void DDForgetSurface(const DDSURFACEDATA* lpSD);
// Loads a bitmap file as a DIB section (null when it cannot be loaded).
HBITMAP DDLoadBitmapFile(const char* szFile, BITMAP* lpBm);
// DirectDraw fill of a pixel value, clipped to the surface.
void DDFillPixelValue(DDSURFACEDATA* lpSD, int x, int y, int w, int h, DWORD dwValue);
// The tests' faults, seen by the back ends.
HRESULT DDPresentResult(HRESULT hr);
HRESULT DDTestCooperativeLevel();
