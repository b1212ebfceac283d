// What the effects share in the back ends: their view of the layer's state for the pixel
// paths, the lock of a destination and a source, and the Direct3D quads they draw.
#pragma once
#include "game/graphics/dd_effect_pixel.h"
#include "game/graphics/dd_lock.h"
#include "game/graphics/win32/dd_win32.h"

#include <functional>

// The pixel effects' view of the running back end, for a locked destination.
DDFXENV DDFxEnv(const cSurfaceLock& dst);
// Locks the destination, then the source. False when either lock failed; the holders then
// release what they hold (the source's first).
bool DDFxLock(cSurfaceLock& dst, DDSURFACEDATA* lpDstSD, cSurfaceLock& src, DDSURFACEDATA* lpSrcSD);
// Direct3D: the effect can be a textured quad (the destination is a render target and the
// source texture is not in system memory), seen through mirrors and the virtual back buffer.
bool DDFxUseQuad(DDSURFACEDATA* lpDstSD, DDSURFACEDATA* lpSrcSD);

enum DDFXQUAD { DDFXQUAD_NOVERTICES, DDFXQUAD_NOTARGET, DDFXQUAD_DRAWN };
// Writes the four vertices into lpVB, makes lpDstSD the render target, lets stage() set the
// texture stages, draws the strip and sets the default render target back.
DDFXQUAD DDFxDrawQuad(DDSURFACEDATA* lpDstSD, IDirect3DVertexBuffer9* lpVB, const DTVERTEX* v,
                      const std::function<void(IDirect3DDevice9*)>& stage);
