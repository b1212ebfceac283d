// A 640x480 game window with one back end started, and bitmap files written by the tests.
#pragma once
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_init.h"
#include "game/graphics/dd_lock.h"
#include "game/graphics/dd_scene.h"
#include "game/graphics/dd_state.h"
#include "tests/support/test_support.h"

#include <cstdint>
#include <string>
#include <vector>

// A picture of 24-bit colours (0xRRGGBB), row 0 at the top.
struct cPicture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    cPicture(int w_, int h_, uint32_t fill = 0) : w(w_), h(h_), px((size_t)w_ * h_, fill) {}
    uint32_t& at(int x, int y) { return px[(size_t)y * w + x]; }
};
// Writes a 24-bit bottom-up bitmap file.
void PutBitmap24(const char* path, const cPicture& pic);
// Writes an 8-bit bitmap: indices row 0 at the top, and a 256-entry colour table.
void PutBitmap8(const char* path, int w, int h, const std::vector<uint8_t>& indices,
                const std::vector<uint32_t>& colors);

// The pixel at (x, y) of a surface as 0xRRGGBB (16-bit pixels widened), or 0xFFFFFFFF when
// the surface cannot be locked; alpha in *pAlpha (0-255) when asked.
uint32_t PixelAt(DDSURFACEDATA* lpSD, int x, int y, int* pAlpha = nullptr);

class GraphicsTest : public ScratchTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the back end (Direct3D when bD3D) in window mode at the given depth.
    bool Start(int bD3D, int nBpp = 32);
    bool D3D() const { return GetParam() != 0; }
    void* m_hWnd = nullptr;
    cRecordingPlatform* m_pPlat = nullptr;
    DDSURFACEDATA m_Surface[8] = {};
    DDSURFACEDEF m_Def[8] = {};
};

std::string BackEndName(const ::testing::TestParamInfo<int>& info);
