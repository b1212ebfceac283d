// Glyph caches: whether the surface of cells exists on the running back end.
#include "game/graphics/dd_draw.h"
#include "game/graphics/font.h"
#include "game/graphics/win32/dd_win32.h"

bool FastFont::Created() const {
    if (m_SD.lpDT) return m_SD.lpDT->lpTexture != nullptr;
    return DDSurfaceOf(&m_SD) != nullptr;
}
