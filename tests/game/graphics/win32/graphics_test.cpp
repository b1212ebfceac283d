// Both back ends in a real 640x480 window: fills, copies with and without the transparent
// colour, stretches, mirrors, batches and character sheets, read back through locks.
#include "tests/game/graphics/win32/graphics_fixture.h"

#include "common/log.h"
#include "common/message_box.h"
#include "game/graphics/dd_dialog.h"
#include "game/graphics/dd_mosaic.h"
#include "game/graphics/win32/dd_win32.h"

namespace {
constexpr uint32_t kKey = 0xFF00FF, kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// Palette entries the tests fill with.
void SetTestPalette() {
    g_Palette[1] = {0, 255, 0, 0};    // green
    g_Palette[2] = {255, 0, 0, 0};    // red
    g_Palette[3] = {0, 0, 255, 0};    // blue
    g_Palette[4] = {255, 255, 255, 0};
}

// An 8x8 picture: left half the key colour, right half red, with a blue pixel at (6, 1).
void PutKeyedPicture(const char* path) {
    cPicture p(8, 8, kRed);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 4; x++) p.at(x, y) = kKey;
    p.at(6, 1) = kBlue;
    PutBitmap24(path, p);
}
}  // namespace

class DrawTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        ASSERT_TRUE(Start(D3D()));
        SetTestPalette();
        DDSetTransmit(255, 0, 255);
        DDFill(&g_BackBuffer, 1);
    }
    // Two 4×4 sheets, a red and a blue one, for the sprite-batch cases.
    void MakeRedAndBlue(DDSURFACEDATA& sa, DDSURFACEDATA& sb) {
        cPicture a(4, 4, kRed), b(4, 4, kBlue);
        PutBitmap24("a.bmp", a);
        PutBitmap24("b.bmp", b);
        ASSERT_EQ(0, DDCreateSurfaceFromFile(&sa, "a.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, FALSE));
        ASSERT_EQ(0, DDCreateSurfaceFromFile(&sb, "b.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, FALSE));
    }
};

TEST_P(DrawTest, StartsInWindowMode) {
    EXPECT_EQ(1, g_bDDInit);
    EXPECT_EQ(1, g_nScreenMode);
    EXPECT_EQ(&DDMesBox, g_pfnDDMesBox);
    EXPECT_EQ(D3D() != 0, lpDTCon != nullptr);
    EXPECT_EQ(D3D() == 0, lpDDCon != nullptr);
    EXPECT_EQ(640, g_BackBuffer.nWidth);
    EXPECT_EQ(480, g_BackBuffer.nHeight);
    if (D3D()) {
        EXPECT_EQ(640, g_VirBackBuffer.nWidth);
        EXPECT_EQ(480, g_WorkSD.nHeight);
        EXPECT_STREQ("VirBackBuffer", g_VirBackBuffer.szSurfaceType);
        EXPECT_STREQ("WorkSD", g_WorkSD.szSurfaceType);
        auto lines = ReportLines();
        EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "Device HAL-HARD"));
        EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "X8R8G8B8"));
    } else {
        EXPECT_NE(nullptr, DDSurfaceOf(&g_Primary));
        EXPECT_EQ(640, g_rcWindow.right - g_rcWindow.left);
        EXPECT_EQ(16, g_SurfaceFormat.nShiftR);
        EXPECT_EQ(255, g_SurfaceFormat.nMaxB);
    }
    DDEnd();
    EXPECT_EQ(nullptr, lpDTCon);
    EXPECT_EQ(nullptr, lpDDCon);
    EXPECT_EQ(nullptr, g_lpD3DDevice);
    EXPECT_EQ(nullptr, g_lpDD);
    EXPECT_TRUE(m_pPlat->boxes.empty());  // everything was released
}

TEST_P(DrawTest, FillsClipToTheSurface) {
    struct Case { int x, y, w, h; uint32_t pal; int px, py; uint32_t expect; };
    const Case cases[] = {
        {10, 10, 20, 20, 2, 15, 15, kRed},
        {10, 10, 20, 20, 2, 30, 30, kGreen},       // outside the rectangle
        {-50, 100, 800, 10, 3, 0, 105, kBlue},      // left of 0 and past the right edge
        {-50, 100, 800, 10, 3, 639, 105, kBlue},
        {630, 470, 50, 50, 4, 639, 479, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.px * 1000 + c.py);
        DDFillRect(&g_BackBuffer, c.x, c.y, c.w, c.h, c.pal);
        EXPECT_EQ(c.expect, PixelAt(&g_BackBuffer, c.px, c.py));
    }
    // A blank surface and an RGB fill.
    DDSURFACEDATA sd{};
    ASSERT_TRUE(DDCreateSurface(&sd, 40, 30, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, FALSE));
    DDFill(&sd, 3);
    DDFillRectRGB(&sd, 5, 5, 5, 5, D3D() ? 0xFFFF0000 : kRed);
    EXPECT_EQ(kBlue, PixelAt(&sd, 0, 0));
    EXPECT_EQ(kRed, PixelAt(&sd, 7, 7));
    DDReleaseSurface(&sd);
}

TEST_P(DrawTest, BlankSurfacesStartTransparent) {
    DDSURFACEDATA sd{};
    ASSERT_TRUE(DDCreateSurface(&sd, 16, 16, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, FALSE));
    int alpha = -1;
    if (D3D()) {
        EXPECT_EQ(kKey, PixelAt(&sd, 3, 3, &alpha));  // the transparent colour, opaque
        EXPECT_EQ(255, alpha);
        EXPECT_STREQ("OffScreen", sd.szSurfaceType);
        EXPECT_STREQ("E", sd.szFileName);
        EXPECT_NE(g_SurfaceList.end(), std::find(g_SurfaceList.begin(), g_SurfaceList.end(), &sd));
        // Palette entry 0 makes a keyed texture transparent.
        DDFill(&sd, 0);
        PixelAt(&sd, 3, 3, &alpha);
        EXPECT_EQ(0, alpha);
    } else {
        EXPECT_EQ(0u, PixelAt(&sd, 3, 3));  // palette entry 0
    }
    DDReleaseSurface(&sd);
    EXPECT_EQ(nullptr, sd.lpDT);
    EXPECT_EQ(nullptr, sd.lpDDObj);
    EXPECT_EQ(g_SurfaceList.end(), std::find(g_SurfaceList.begin(), g_SurfaceList.end(), &sd));
    DDReleaseSurface(&sd);  // never created again: nothing happens
}

TEST_P(DrawTest, KeyedAndOpaqueBlitsFromABitmap) {
    PutKeyedPicture("keyed.bmp");
    DDSURFACEDATA sd{};
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&sd, "keyed.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, FALSE));
    EXPECT_EQ(8, sd.nWidth);
    EXPECT_EQ(8, sd.nHeight);
    EXPECT_STREQ("keyed.bmp", sd.szFileName);
    EXPECT_EQ(1, DDBlt(&g_BackBuffer, 100, 100, 8, 8, &sd, 0, 0, kBltTransmit));
    EXPECT_EQ(1, DDBlt(&g_BackBuffer, 200, 100, 8, 8, &sd, 0, 0, kBltOpaque));
    struct Case { int x, y; uint32_t expect; };
    const Case cases[] = {
        {100, 100, kGreen}, {103, 107, kGreen}, {104, 100, kRed}, {106, 101, kBlue},  // keyed
        {200, 100, kKey},   {204, 100, kRed},   {206, 101, kBlue},                     // opaque
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.x * 1000 + c.y);
        EXPECT_EQ(c.expect, PixelAt(&g_BackBuffer, c.x, c.y));
    }
    // A copy that clips to nothing draws nothing.
    EXPECT_EQ(0, DDBlt(&g_BackBuffer, 640, 0, 8, 8, &sd, 0, 0, kBltOpaque));
    DDReleaseSurface(&sd);
}

TEST_P(DrawTest, OpaqueCopyOntoAKeyedSurfaceKeepsItsTransparency) {
    PutKeyedPicture("keyed.bmp");
    DDSURFACEDATA pic{}, tex{};
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&pic, "keyed.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, FALSE));
    ASSERT_TRUE(DDCreateSurface(&tex, 16, 8, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, FALSE));
    DDFill(&tex, 3);
    DDBlt(&tex, 0, 0, 8, 8, &pic, 0, 0, kBltOpaque);
    int alpha = -1;
    if (D3D()) {
        PixelAt(&tex, 1, 1, &alpha);
        EXPECT_EQ(0, alpha);
    }
    EXPECT_EQ(kRed, PixelAt(&tex, 5, 5));
    EXPECT_EQ(kBlue, PixelAt(&tex, 12, 2));
    // Drawn keyed, the copied key pixels show what lies below.
    DDBlt(&g_BackBuffer, 50, 50, 16, 8, &tex, 0, 0, kBltTransmit);
    EXPECT_EQ(kGreen, PixelAt(&g_BackBuffer, 51, 51));
    EXPECT_EQ(kRed, PixelAt(&g_BackBuffer, 55, 51));
    EXPECT_EQ(kBlue, PixelAt(&g_BackBuffer, 62, 51));
    DDReleaseSurface(&tex);
    DDReleaseSurface(&pic);
}

TEST_P(DrawTest, NegativeDestinationCopiesTheVisiblePart) {
    PutKeyedPicture("keyed.bmp");
    DDSURFACEDATA sd{};
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&sd, "keyed.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, FALSE));
    EXPECT_EQ(1, DDBlt(&g_BackBuffer, -4, 0, 8, 8, &sd, 0, 0, kBltOpaque));
    EXPECT_EQ(kRed, PixelAt(&g_BackBuffer, 0, 0));   // source column 4
    EXPECT_EQ(kBlue, PixelAt(&g_BackBuffer, 2, 1));  // source column 6
    EXPECT_EQ(kGreen, PixelAt(&g_BackBuffer, 4, 0));
    DDReleaseSurface(&sd);
}

TEST_P(DrawTest, StretchAndTint) {
    // Quadrants of 8x8: the key colour, red, blue, white. (DirectDraw under Wine filters
    // stretched copies, so the checks look at the middle of each block.)
    cPicture q(16, 16);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) q.at(x, y) = y < 8 ? (x < 8 ? kKey : kRed) : (x < 8 ? kBlue : kWhite);
    PutBitmap24("quads.bmp", q);
    DDSURFACEDATA qs{};
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&qs, "quads.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, FALSE));
    EXPECT_EQ(1, DDStretchBlt(&g_BackBuffer, 300, 200, 32, 32, &qs, 0, 0, 16, 16, kBltTransmit));
    EXPECT_EQ(1, DDStretchBlt(&g_BackBuffer, 400, 200, 8, 8, &qs, 0, 0, 16, 16, kBltOpaque));
    struct Case { int x, y; uint32_t expect; };
    const Case cases[] = {
        {308, 208, kGreen}, {324, 208, kRed}, {308, 224, kBlue}, {324, 224, kWhite},  // twice the size
        {402, 202, kKey},   {406, 202, kRed}, {402, 206, kBlue}, {406, 206, kWhite},  // half the size
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.x * 1000 + c.y);
        EXPECT_EQ(c.expect, PixelAt(&g_BackBuffer, c.x, c.y));
    }
    DDReleaseSurface(&qs);
    PutKeyedPicture("keyed.bmp");
    DDSURFACEDATA sd{};
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&sd, "keyed.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, FALSE));
    if (D3D()) {
        // Direct3D samples the nearest pixel: every source pixel becomes a 2x2 block.
        EXPECT_EQ(1, DDStretchBlt(&g_BackBuffer, 300, 100, 16, 16, &sd, 0, 0, 8, 8, kBltTransmit));
        EXPECT_EQ(kGreen, PixelAt(&g_BackBuffer, 307, 115));
        EXPECT_EQ(kRed, PixelAt(&g_BackBuffer, 308, 100));
        EXPECT_EQ(kBlue, PixelAt(&g_BackBuffer, 312, 102));
        EXPECT_EQ(kBlue, PixelAt(&g_BackBuffer, 313, 103));
        EXPECT_EQ(kRed, PixelAt(&g_BackBuffer, 314, 103));
        // A negative source width mirrors: column 6 (blue) lands at 1.
        EXPECT_EQ(1, DDStretchBlt(&g_BackBuffer, 400, 100, 8, 8, &sd, 8, 0, -8, 8, kBltTransmit));
        EXPECT_EQ(kBlue, PixelAt(&g_BackBuffer, 401, 101));
        EXPECT_EQ(kRed, PixelAt(&g_BackBuffer, 400, 100));
        EXPECT_EQ(kGreen, PixelAt(&g_BackBuffer, 405, 100));
        // A tint modulates the picture by the diffuse colour, then both are reset.
        DDCOLORPAIR tint = {0xFF00FF00, D3DTOP_MODULATE};
        EXPECT_EQ(1, DDBltTint(&g_BackBuffer, 500, 100, 8, 8, &sd, 0, 0, kBltTransmit, &tint));
        EXPECT_EQ(0u, PixelAt(&g_BackBuffer, 505, 100));  // red x green = black
        EXPECT_EQ(0xFFFFFFFFu, lpDTCon->dwDiffuse);
        EXPECT_EQ(D3DTOP_MODULATE, lpDTCon->nColorOp);
    } else {
        DDCOLORPAIR tint = {0xFF00FF00, 4};
        EXPECT_EQ(1, DDBltTint(&g_BackBuffer, 500, 100, 8, 8, &sd, 0, 0, kBltTransmit, &tint));
        EXPECT_EQ(kRed, PixelAt(&g_BackBuffer, 505, 100));  // DirectDraw draws it plain
    }
    DDReleaseSurface(&sd);
}

TEST_P(DrawTest, MirroredCells) {
    // Two cells of 4 columns: a gradient of blue levels, mirrored inside each cell.
    cPicture p(8, 2, kRed);
    for (int x = 0; x < 8; x++) p.at(x, 0) = (uint32_t)(x * 32);
    PutBitmap24("cells.bmp", p);
    DDSURFACEDATA sd{};
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&sd, "cells.bmp", 0, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 4, 0, FALSE));
    EXPECT_EQ(4, sd.nMirrorWidth);
    struct Case { int x; uint32_t expect; };
    const Case cases[] = {{0, 3 * 32}, {3, 0}, {4, 7 * 32}, {7, 4 * 32}};
    for (const Case& c : cases) {
        SCOPED_ROW(c.x);
        EXPECT_EQ(c.expect, PixelAt(&sd, c.x, 0));
        EXPECT_EQ(kRed, PixelAt(&sd, c.x, 1));
    }
    DDReleaseSurface(&sd);
}

TEST_P(DrawTest, CopiesFromSystemMemoryAndIntoLoadedPictures) {
    DDSURFACEDATA sys{}, pic{};
    ASSERT_TRUE(DDCreateSurface(&sys, 8, 8, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, FALSE));
    DDFillRectRGB(&sys, 0, 0, 8, 8, D3D() ? 0xFF0000FF : kBlue);
    DDBlt(&g_BackBuffer, 20, 300, 8, 8, &sys, 0, 0, kBltOpaque);
    EXPECT_EQ(kBlue, PixelAt(&g_BackBuffer, 27, 307));
    PutKeyedPicture("keyed.bmp");
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&pic, "keyed.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, FALSE));
    DDFillRect(&pic, 4, 4, 4, 4, 4);
    EXPECT_EQ(kWhite, PixelAt(&pic, 5, 5));
    DDBlt(&pic, 0, 0, 2, 2, &sys, 0, 0, kBltOpaque);
    EXPECT_EQ(kBlue, PixelAt(&pic, 1, 1));
    DDReleaseSurface(&pic);
    DDReleaseSurface(&sys);
}

TEST_P(DrawTest, FillBatchDrawsInCallOrder) {
    DDBeginFillBatch();
    DDFillRect(&g_BackBuffer, 0, 0, 30, 30, 2);
    DDFillRect(&g_BackBuffer, 10, 10, 30, 30, 3);
    DDFillRect(&g_BackBuffer, 20, 20, 30, 30, 4);
    DDEndFillBatch();
    EXPECT_EQ(kRed, PixelAt(&g_BackBuffer, 5, 5));
    EXPECT_EQ(kBlue, PixelAt(&g_BackBuffer, 15, 15));
    EXPECT_EQ(kWhite, PixelAt(&g_BackBuffer, 25, 25));
    EXPECT_EQ(kWhite, PixelAt(&g_BackBuffer, 45, 45));
    EXPECT_EQ(kGreen, PixelAt(&g_BackBuffer, 55, 55));
}

TEST_P(DrawTest, SortedSpriteBatchDrawsBySource) {
    DDSURFACEDATA sa{}, sb{};
    ASSERT_NO_FATAL_FAILURE(MakeRedAndBlue(sa, sb));
    DDBeginSpriteBatch(TRUE);
    EXPECT_EQ(D3D() ? 100000 : 0, DDFindBatchTexture(&sa));
    EXPECT_EQ(D3D() ? 200000 : 0, DDFindBatchTexture(&sb));
    EXPECT_EQ(D3D() ? 100000 : 0, DDFindBatchTexture(&sa));
    DDBlt(&g_BackBuffer, 10, 200, 4, 4, &sb, 0, 0, kBltTransmit);
    DDBlt(&g_BackBuffer, 10, 200, 4, 4, &sa, 0, 0, kBltTransmit);
    DDBlt(&g_BackBuffer, 20, 200, 4, 4, &sa, 0, 0, kBltTransmit);
    DDBlt(&g_BackBuffer, 22, 200, 4, 4, &sb, 0, 0, kBltTransmit);
    DDEndSpriteBatch();
    // Direct3D draws every quad of a before those of b; DirectDraw draws at once, in call order.
    EXPECT_EQ(D3D() ? kBlue : kRed, PixelAt(&g_BackBuffer, 11, 201));
    EXPECT_EQ(kRed, PixelAt(&g_BackBuffer, 20, 201));
    EXPECT_EQ(kBlue, PixelAt(&g_BackBuffer, 23, 201));
    DDReleaseSurface(&sa);
    DDReleaseSurface(&sb);
}

TEST_P(DrawTest, SpriteBatchKeepsCallOrder) {
    DDSURFACEDATA sa{}, sb{};
    ASSERT_NO_FATAL_FAILURE(MakeRedAndBlue(sa, sb));
    DDBeginSpriteBatch(FALSE);
    DDBlt(&g_BackBuffer, 10, 220, 4, 4, &sa, 0, 0, kBltTransmit);
    DDFillRect(&g_BackBuffer, 10, 220, 2, 2, 4);  // over the copy queued before it
    DDBlt(&g_BackBuffer, 30, 220, 4, 4, &sa, 0, 0, kBltTransmit);
    for (int x : {70, 71, 72}) DDBlt(&g_BackBuffer, x, 220, 4, 4, x == 71 ? &sb : &sa, 0, 0, kBltTransmit);
    DDBeginSpriteBatch(FALSE);  // an inner batch loses nothing of the outer one
    DDBlt(&g_BackBuffer, 30, 220, 4, 4, &sb, 0, 0, kBltTransmit);
    DDEndSpriteBatch();
    DDEndSpriteBatch();
    EXPECT_EQ(kWhite, PixelAt(&g_BackBuffer, 10, 220));
    EXPECT_EQ(kRed, PixelAt(&g_BackBuffer, 13, 223));
    EXPECT_EQ(kBlue, PixelAt(&g_BackBuffer, 31, 221));
    EXPECT_EQ(kRed, PixelAt(&g_BackBuffer, 70, 221));
    EXPECT_EQ(kBlue, PixelAt(&g_BackBuffer, 71, 221));
    EXPECT_EQ(kRed, PixelAt(&g_BackBuffer, 75, 221));
    DDReleaseSurface(&sa);
    DDReleaseSurface(&sb);
}

TEST_P(DrawTest, CharacterSheet) {
    // 16 cells of 4x4 per row, 16 rows; each cell a colour of its own.
    cPicture sheet(64, 64);
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) sheet.at(x, y) = (uint32_t)((y / 4) * 16 << 16 | (x / 4) * 16 << 8 | 0x80);
    PutBitmap24("font.bmp", sheet);
    DDSURFACEDATA sd{};
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&sd, "font.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, FALSE));
    auto cell = [](int col, int row) { return (uint32_t)(row * 16 << 16 | col * 16 << 8 | 0x80); };
    DDDrawChars(&g_BackBuffer, 100, 300, 4, 4, &sd, "AB\nC\xB1\xC1");
    EXPECT_EQ(cell(1, 4), PixelAt(&g_BackBuffer, 101, 301));  // A
    EXPECT_EQ(cell(2, 4), PixelAt(&g_BackBuffer, 105, 301));  // B
    EXPECT_EQ(cell(3, 4), PixelAt(&g_BackBuffer, 101, 305));  // C under A
    EXPECT_EQ(cell(1, 1), PixelAt(&g_BackBuffer, 105, 305));  // 0xB1 from row 1
    EXPECT_EQ(cell(1, 8), PixelAt(&g_BackBuffer, 109, 305));  // 0xC1 from row 8
    DDDrawCharsf(&g_BackBuffer, 200, 300, 4, 4, &sd, "%d", 7);
    EXPECT_EQ(cell(7, 3), PixelAt(&g_BackBuffer, 201, 301));
    DDReleaseSurface(&sd);
}

TEST_P(DrawTest, VirtualBackBuffer) {
    if (!D3D()) {
        DDSetVirBackBuffer(TRUE);  // DirectDraw has none: drawing stays on the back buffer
        DDFillRect(&g_BackBuffer, 0, 0, 10, 10, 2);
        EXPECT_EQ(kRed, PixelAt(&g_BackBuffer, 1, 1));
        return;
    }
    DDSetVirBackBuffer(TRUE);
    EXPECT_EQ(&g_BackBuffer, lpDTCon->lpTargetSD);
    DDFillRect(&g_BackBuffer, 0, 0, 10, 10, 2);
    EXPECT_EQ(kRed, PixelAt(&g_BackBuffer, 1, 1));  // read through the redirection
    EXPECT_EQ(kRed, PixelAt(&g_VirBackBuffer, 1, 1));
    // The real back buffer does not have it yet.
    D3DLOCKED_RECT lr;
    ASSERT_EQ(D3D_OK, g_BackBuffer.lpDT->lpSurface->LockRect(&lr, nullptr, D3DLOCK_READONLY));
    uint32_t real = *(uint32_t*)lr.pBits & 0xFFFFFF;
    g_BackBuffer.lpDT->lpSurface->UnlockRect();
    EXPECT_EQ(kGreen, real);
    DDSetVirBackBuffer(FALSE);  // copies the texture onto the back buffer once
    EXPECT_EQ(&g_VirBackBuffer, lpDTCon->lpTargetSD);
    EXPECT_EQ(kRed, PixelAt(&g_BackBuffer, 1, 1));
    DDFillRect(&g_BackBuffer, 0, 0, 10, 10, 3);
    DDSetVirBackBuffer(TRUE);  // switching on again does not clear it
    EXPECT_EQ(kRed, PixelAt(&g_BackBuffer, 1, 1));
    DDSetVirBackBuffer(FALSE);
}

TEST_P(DrawTest, MirrorRecordsShowTheirSourceMirrored) {
    if (!D3D()) return;  // mirror records belong to Direct3D
    cPicture p(8, 2, kRed);
    p.at(0, 0) = kBlue;
    PutBitmap24("src.bmp", p);
    DDSURFACEDATA src{}, mir{};
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&src, "src.bmp", 0, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, FALSE));
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&mir, "src.bmp", 0, 32, 0, DTMEMORYTYPE_VIDEO_RT, &src, 0, 4, 0, FALSE));
    EXPECT_EQ(nullptr, mir.lpDT->lpTexture);
    DDBlt(&g_BackBuffer, 0, 400, 4, 2, &mir, 0, 0, kBltOpaque);
    EXPECT_EQ(kBlue, PixelAt(&g_BackBuffer, 3, 400));
    EXPECT_EQ(kRed, PixelAt(&g_BackBuffer, 0, 400));
    DDReleaseSurface(&mir);
    DDReleaseSurface(&src);
}

// A render target whose picture cannot be copied into its system copy is not locked: the copy
// holds an older picture. The pixel effect on it is skipped.
TEST_P(DrawTest, RenderTargetThatCannotBeCopiedIsNotLocked) {
    if (!D3D()) return;  // system copies belong to Direct3D
    DDSURFACEDATA sd{};
    ASSERT_TRUE(DDCreateSurface(&sd, 16, 16, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, FALSE));
    ASSERT_TRUE(sd.lpDT->bRenderTarget);
    ECLogInit(TRUE, "EC_Test.txt");
    g_DDTestFaults.bFailRenderTargetCopy = 1;
    {
        cSurfaceLock lock;
        EXPECT_FALSE(lock.Lock(&sd));
        EXPECT_EQ(nullptr, lock.m_lpSD);
    }
    EXPECT_FALSE(DDMosaic(&sd, 0, 0, 16, 16, 4, &g_BackBuffer, 0, 0, 0));
    EXPECT_NE(std::string::npos, FileText("EC_Test.txt").find("FAILED( lpDevice->GetRenderTargetData("));
    g_DDTestFaults.bFailRenderTargetCopy = 0;
    ECLogInit(FALSE, "");
    EXPECT_EQ(kKey, PixelAt(&sd, 0, 0));  // untouched, and locked again once the copy works
    DDReleaseSurface(&sd);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, DrawTest, ::testing::Values(1, 0), BackEndName);
