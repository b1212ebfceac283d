// The null back end of the native builds: surfaces keep their sizes, missing files fail as
// they do on Windows, and the recorder sees what was drawn and played.
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_fade.h"
#include "game/graphics/dd_init.h"
#include "game/graphics/ds_sound.h"
#include "game/graphics/font.h"
#include "game/graphics/native/null_renderer.h"
#include "tests/game/graphics/wave_builder.h"
#include "tests/support/test_support.h"

#include <cstring>

namespace {
// A 24-bit bitmap file of w x h pixels whose top-left pixel is (r, g, b).
std::vector<uint8_t> Bitmap24(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    // Rows are padded to a multiple of 4 bytes: w = 40 gives 120 bytes as it stands, w = 1 gives
    // (3 + 3) & ~3 = 4.
    int stride = (w * 3 + 3) & ~3;
    Bytes f;
    // File header: the two marker bytes, the whole file size, a zero reserved field and pixel data
    // at offset 54, which is the 14-byte file header plus the 40-byte info header.
    f.u8('B').u8('M').i32(54 + stride * h).i32(0).i32(54);
    // Info header of 40 bytes. The height is positive, so rows run bottom-up. It has 1 plane, 24
    // bits, compression 0 and the padded image size, then resolution and colour-count fields.
    f.i32(40).i32(w).i32(h).i16(1).i16(24).i32(0).i32(stride * h).i32(2835).i32(2835).i32(0).i32(0);
    std::vector<uint8_t> rows((size_t)stride * h);
    uint8_t* top = &rows[(size_t)(h - 1) * stride];  // bottom-up: the top row is stored last
    // Each pixel is stored blue, green, red, so the top-left pixel reads back as (r, g, b).
    top[0] = b, top[1] = g, top[2] = r;
    return f.raw(rows);
}

// Each test starts the graphics layer through Start. TearDown releases it, so a failed assertion
// still leaves nothing running for the next test.
class NullRendererTest : public ScratchTest {
protected:
    // Starts at 640 x 480 with 32 bits, using the fixture's three-row surface table. bD3D chooses
    // the back end, and the remaining numbers are passed as they stand.
    void Start(int bD3D) {
        ASSERT_TRUE(DDInit(bD3D, nullptr, 640, 480, 32, 1, 1, 1, 60, 1, m_Surfaces, m_Defs, 3, 0));
    }
    // The recorder is detached before DDRelease. A recorder set up inside a test body is already
    // gone by now, and the release must not report into it.
    void TearDown() override {
        SetNullRecorder(nullptr);
        DDRelease();
        ScratchTest::TearDown();
    }
    DDSURFACEDATA m_Surfaces[3] = {};
    DDSURFACEDEF m_Defs[3] = {};
    // The table test reads its boxes list to see which messages were shown.
    cRecordingPlatform m_Plat;
};
}  // namespace

TEST_F(NullRendererTest, SurfacesHaveTheirSizesAndMissingBitmapsFail) {
    // Both back ends must behave the same, so every check runs once with bD3D 0 and once with 1.
    for (int bD3D : {0, 1}) {
        SCOPED_ROW(bD3D);
        Start(bD3D);
        // lpDTCon is set only on the Direct3D path.
        EXPECT_EQ(bD3D != 0, lpDTCon != nullptr);
        EXPECT_TRUE(NullCreated(&g_BackBuffer));
        EXPECT_EQ(640, g_BackBuffer.nWidth);
        EXPECT_EQ(480, g_BackBuffer.nHeight);

        // A surface made without a file keeps the size it was asked for, and DDHasFile reports it
        // as having no file.
        DDSURFACEDATA blank{};
        ASSERT_TRUE(DDCreateSurface(&blank, 96, 40, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, FALSE));
        EXPECT_TRUE(NullCreated(&blank));
        EXPECT_EQ(96, blank.nWidth);
        EXPECT_EQ(40, blank.nHeight);
        EXPECT_FALSE(DDHasFile(&blank));

        PutFile("pic.bmp", Bitmap24(40, 24, 1, 2, 3));
        DDSURFACEDATA pic{};
        // Width and height come from the bitmap's header (40 x 24), and the file name is kept on
        // the surface.
        EXPECT_EQ(DDCS_OK, DDCreateSurfaceFromFile(&pic, "pic.bmp", 1, 32, 0, 0, nullptr, 0, 0, 0, FALSE));
        EXPECT_EQ(40, pic.nWidth);
        EXPECT_EQ(24, pic.nHeight);
        EXPECT_STREQ("pic.bmp", pic.szFileName);

        DDSURFACEDATA none{};
        EXPECT_EQ(DDCS_LOADIMAGE_ERR, DDCreateSurfaceFromFile(&none, "missing.bmp", 1, 32, 0, 0, nullptr, 0, 0, 0, FALSE));
        EXPECT_FALSE(NullCreated(&none));
        std::vector<uint8_t> cut = Bitmap24(40, 24, 1, 2, 3);
        // Thirty bytes keep the width, height, plane and bit-count fields but stop before
        // compression. The info header is therefore incomplete, and the load must fail rather than
        // read past the end.
        cut.resize(30);  // the info header cut short
        PutFile("cut.bmp", cut);
        // none is reused here, because the failed load above left it uncreated.
        EXPECT_EQ(DDCS_LOADIMAGE_ERR, DDCreateSurfaceFromFile(&none, "cut.bmp", 1, 32, 0, 0, nullptr, 0, 0, 0, FALSE));

        DDReleaseSurface(&blank);
        DDReleaseSurface(&pic);
        // Releasing a surface clears what NullCreated reports.
        EXPECT_FALSE(NullCreated(&blank));
        // Released inside the loop so the next pass starts fresh; TearDown's DDRelease then runs
        // on an already released layer.
        DDRelease();
    }
}

// Each row reloads table row 0 with a different file. "E" asks for a blank of the row's 8 x 8
// size.
TEST_F(NullRendererTest, LoadingTheTableStopsAtAMissingRequiredBitmap) {
    Start(1);
    PutFile("a.bmp", Bitmap24(32, 16, 0, 0, 0));
    struct Case { const char* file; int optional; BOOL ok; int boxes; };
    const Case cases[] = {
        {"a.bmp", 0, TRUE, 0},
        {"E", 0, TRUE, 0},        // blank of the row's size
        {"gone.bmp", 1, TRUE, 0}, // an optional row's failure is skipped
        {"gone.bmp", 0, FALSE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.file);
        // Boxes are cleared per row so the count covers only this row's load.
        m_Plat.boxes.clear();
        // The name is written through snprintf so it never overruns the fixed szFileName field.
        snprintf(m_Defs[0].szFileName, sizeof m_Defs[0].szFileName, "%s", c.file);
        m_Defs[0].bOptional = c.optional;
        m_Defs[0].nWidth = 8;
        m_Defs[0].nHeight = 8;
        // The list of table rows to load, here only row 0.
        const int rows[] = {0};
        EXPECT_EQ(c.ok, DDLoadSurfaces(m_Surfaces, rows, 1));
        // This is an assertion, so boxes[0] below is only read when exactly one message was shown.
        // That message must name the missing file.
        ASSERT_EQ(c.boxes, (int)m_Plat.boxes.size());
        if (c.boxes) {
            EXPECT_NE(std::string::npos, m_Plat.boxes[0].text.find("gone.bmp"));
        }
    }
}

TEST_F(NullRendererTest, RecorderSeesBlitsTextAndSounds) {
    Start(1);
    cNullRecorder rec;
    SetNullRecorder(&rec);
    // never is left uncreated on purpose, to show that a blit from it draws nothing.
    DDSURFACEDATA sheet{}, never{};
    ASSERT_TRUE(DDCreateSurface(&sheet, 64, 64, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, FALSE));

    // A drawn blit returns 1. The recorder keeps destination, source, position, width and source
    // x.
    EXPECT_EQ(1, DDBlt(&g_BackBuffer, 10, 20, 32, 16, &sheet, 8, 4, kBltTransmit));
    EXPECT_EQ(0, DDBlt(&g_BackBuffer, 0, 0, 8, 8, &never, 0, 0, kBltTransmit));  // no surface: nothing drawn
    // x 700 is past the 640-wide back buffer, so clipping leaves nothing to draw.
    EXPECT_EQ(0, DDBlt(&g_BackBuffer, 700, 0, 8, 8, &sheet, 0, 0, kBltTransmit)); // clipped away
    // Exactly one record, so the two failed blits above recorded nothing.
    ASSERT_EQ(1, rec.Count("DDBlt"));
    const NULLCALL& b = *rec.Last("DDBlt");
    EXPECT_EQ(&g_BackBuffer, b.lpDst);
    EXPECT_EQ(&sheet, b.lpSrc);
    EXPECT_EQ(10, b.x);
    EXPECT_EQ(20, b.y);
    EXPECT_EQ(32, b.w);
    EXPECT_EQ(8, b.sx);

    // Fonts measure on their cell grid; the text is recorded where it was drawn.
    FONTDEF def{};
    strcpy(def.szFace, "ＭＳ ゴシック");
    def.nHeight = 16, def.nPitch = 8, def.nLineHeight = 16, def.nColor = 5;
    def.nFrameSurface = def.nSymbolSurface = -1;
    Font font;
    CreateFonts(&font, &def, 1);
    int w, h;
    // Width is the longest line times the pitch: 3 x 8 = 24. Height is the line count times the
    // line height: 2 x 16 = 32.
    font.Measure("ab\ncde", &w, &h);
    EXPECT_EQ(24, w);
    EXPECT_EQ(32, h);
    EXPECT_EQ(1, font.Draw(&g_BackBuffer, 100, 50, "SCORE"));
    const NULLCALL* t = rec.Last("Font::Draw");
    ASSERT_NE(nullptr, t);
    EXPECT_EQ("SCORE", t->text);
    EXPECT_EQ(100, t->x);
    // The recorded width is the string measured on the grid: 5 characters x 8 = 40.
    EXPECT_EQ(40, t->w);
    font.Release();

    // Sound: a missing file fails, a loaded effect plays its copies in turn.
    ASSERT_TRUE(DS_Init(nullptr, 22050, 8, 1));
    // One channel at 22050 Hz with 8 bits and 16 samples, matching the rate and depth given to
    // DS_Init.
    PutFile("se.wav", Riff("WAVE", {Chunk("fmt ", FormatData(1, 1, 22050, 8)), Chunk("data", Samples(16))}));
    SEDATA se{}, bad{};
    EXPECT_FALSE(DS_CreateSE(&bad, "nothing.wav", 2, 0));
    // Two copies are made, and the starting volume -500 reads back from copy 1 as well.
    ASSERT_TRUE(DS_CreateSE(&se, "se.wav", 2, -500));
    EXPECT_EQ(-500, DS_GetVolume(&se, 1));
    for (int i = 0; i < 3; i++) DS_Play(&se, 0);
    // Every DS_Play is recorded. x holds the copy index and text holds the file name.
    ASSERT_EQ(3, rec.Count("DS_Play"));
    EXPECT_EQ(0, rec.Last("DS_Play")->x);  // copies 0, 1, then 0 again
    EXPECT_EQ("se.wav", rec.Last("DS_Play")->text);
    // The effect is freed before DS_Release, and the surface last.
    DS_ReleaseSE(&se);
    DS_Release();
    DDReleaseSurface(&sheet);
}

TEST_F(NullRendererTest, FadesEndAfterTheirSteps) {
    for (int bD3D : {0, 1}) {
        SCOPED_ROW(bD3D);
        Start(bD3D);
        // The first DDFadeOut call sits in the loop condition, so counting starts at 1. The cap of
        // 100 turns a fade that never finishes into a failed expectation instead of a hang.
        int calls = 1;
        while (!DDFadeOut(g_PaletteWork, 0, 255, 0, 0, 0, 30.0, g_Palette, false) && calls < 100) calls++;
        EXPECT_EQ(4, calls);  // levels 90, 60, 30 and 0 drawn, then done
        DDRelease();
    }
}
