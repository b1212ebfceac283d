// Editor configuration: layout, version gates, clamping and shared palette visibility.
#include "data/edit_config.h"
#include "data/data_versions.h"
#include "data/file_name.h"
#include "tests/support/test_support.h"

namespace {

class EditConfigTest : public ScratchTest {
protected:
    cRecordingPlatform plat;  // its full-screen size is the default 1024 x 740
};

// A file image in the documented order for version v: ints numbered from 100 upward so that
// every field lands visibly; the resize ints are 1 and 1, bar heights 33 and 44.
std::vector<uint8_t> Image(int v, bool withWindows) {
    // Ints and strings are gathered into two lists because the file stores the version, a counted
    // int list, then a counted string list. Each version gate only adds entries to one list or the
    // other.
    std::vector<int32_t> ints;
    std::vector<std::string> strs;
    // Versions below kCfgVerDropOldText carry an extra leading string that the loader must read
    // and discard.
    if (v < kCfgVerDropOldText) strs.push_back("dropped-old");
    if (v >= kCfgVerLastStage) strs.push_back("last.stg4");
    if (v >= kCfgVerBarHeights) { ints.push_back(33); ints.push_back(44); }
    if (v >= kCfgVerWindowPos) { strs.push_back("tmpl"); ints.push_back(2); strs.push_back("pal.plt4"); }
    if (v >= kCfgVerFramePages) { ints.push_back(3); ints.push_back(4); ints.push_back(5); }
    if (v >= kCfgVerResize) { ints.push_back(1); ints.push_back(1); }
    // A string written only from kCfgVerWindowPos up to below kCfgVerDropSpareText. It sits before
    // "out", so a loader that kept it would report the wrong m_szConvOutDir.
    if (v >= kCfgVerWindowPos && v < kCfgVerDropSpareText) strs.push_back("dropped-130");
    // Five ints, the last being 7. VersionGates expects m_nConvTransparent to be 7 and
    // m_bConvOverwrite to be 1 for every version.
    for (int i = 0; i < 5; i++) ints.push_back(i == 4 ? 7 : 1);
    // Only versions from kCfgVerConvLines carry these; their third value, 12, is the
    // m_nConvLineOut that VersionGates expects, and older files fall back to 15.
    if (v >= kCfgVerConvLines) { ints.push_back(1); ints.push_back(2); ints.push_back(12); }
    ints.push_back(1);
    strs.push_back("out");
    Bytes b;
    b.i32(v).i32((int32_t)ints.size());
    for (int x : ints) b.i32(x);
    b.i32((int32_t)strs.size());
    for (auto& s : strs) b.str(s);
    if (withWindows) {
        // Writes one record per window slot: 6 from kCfgVerWindowVisible (else 5), the valid flag
        // from kCfgVerWindowValid, then x = i*10, y = i and a 200 by 100 size. Next comes the
        // visibility i % 2 when present, then a trailing 0.
        for (int i = 0; i < WP_COUNT; i++) {
            b.i32(v >= kCfgVerWindowVisible ? 6 : 5);
            if (v >= kCfgVerWindowValid) b.i32(1);
            b.i32(i * 10).i32(i).i32(200).i32(100);
            if (v >= kCfgVerWindowVisible) b.i32(i % 2);
            b.i32(0);
        }
    }
    return b;
}

// A default config must save as version 646 with 17 ints and 4 strings. The first two ints, 20 and
// 28, are the bar heights that VersionGates also expects from files older than kCfgVerBarHeights.
TEST_F(EditConfigTest, DefaultsWriteTheCurrentLayout) {
    cEditConfig c;
    ASSERT_EQ(c.Save("EditConfig.dat"), 1);
    Bytes want;
    want.i32(646).i32(17).i32(20).i32(28).i32(1).i32(0).i32(0).i32(0).i32(0).i32(0)
        .i32(0).i32(1).i32(1).i32(1).i32(0).i32(0).i32(1).i32(15).i32(0);
    want.i32(4).str("").str(g_FileName[FN_DEFAULT_STAGE]).str("").str("bmp\\convert");
    // Each default window record is 6, not valid, a zero placement, visible, then the trailing 0.
    for (int i = 0; i < WP_COUNT; i++) want.i32(6).i32(0).i32(0).i32(0).i32(0).i32(0).i32(1).i32(0);
    EXPECT_EQ(FileBytes("EditConfig.dat"), (std::vector<uint8_t>)want);
}

// Each row is a version on one side of a gate. The resize values become 1 from 198, the template
// string is read from 130, and the bar heights are read from 288; below those gates the defaults
// stay.
TEST_F(EditConfigTest, VersionGates) {
    struct Case { int v; int resize; int status, tool; std::string last, tmpl, out; bool windows; };
    Case cases[] = {
        {72, 0, 20, 28, "", g_FileName[FN_DEFAULT_STAGE], "out", false},
        {120, 0, 20, 28, "last.stg4", g_FileName[FN_DEFAULT_STAGE], "out", false},
        {129, 0, 20, 28, "last.stg4", g_FileName[FN_DEFAULT_STAGE], "out", false},
        {130, 0, 20, 28, "last.stg4", "tmpl", "out", true},
        {131, 0, 20, 28, "last.stg4", "tmpl", "out", true},
        {197, 0, 20, 28, "last.stg4", "tmpl", "out", true},
        {198, 1, 20, 28, "last.stg4", "tmpl", "out", true},
        {287, 1, 20, 28, "last.stg4", "tmpl", "out", true},
        {288, 1, 33, 44, "last.stg4", "tmpl", "out", true},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.v);
        // Only images from kCfgVerWindowPos on include window records. Older files leave WP_GROUP
        // not valid.
        PutFile("old.dat", Image(c.v, c.v >= kCfgVerWindowPos));
        cEditConfig e;
        ASSERT_EQ(e.Load("old.dat"), 1);
        EXPECT_EQ(e.m_nResizeX, c.resize);
        EXPECT_EQ(e.m_nResizeY, c.resize);
        EXPECT_EQ(e.m_nStatusBarHeight, c.status);
        EXPECT_EQ(e.m_nToolBarHeight, c.tool);
        EXPECT_EQ(e.m_szLastStage, c.last);
        EXPECT_EQ(e.m_szNewStageTemplate, c.tmpl);
        EXPECT_EQ(e.m_szConvOutDir, c.out);  // the dropped strings never shift the list
        EXPECT_EQ(e.m_bConvOverwrite, 1);
        EXPECT_EQ(e.m_nConvTransparent, 7);
        EXPECT_EQ(e.m_WindowPos[WP_GROUP].m_bValid, c.windows ? 1 : 0);
        EXPECT_EQ(e.m_nConvLineOut, c.v >= kCfgVerConvLines ? 12 : 15);
        // Saved again, it has the current layout.
        ASSERT_EQ(e.Save("new.dat"), 1);
        cEditConfig again;
        again.Load("new.dat");
        EXPECT_EQ(cDataRecord::Compare(again, e), 1);
        std::vector<uint8_t> b = FileBytes("new.dat");
        ASSERT_GE(b.size(), 8u);
        // The version is stored little-endian in the first four bytes, so bytes 0 and 1 give 646.
        // Byte 4 is the low byte of the int count, 17.
        EXPECT_EQ(b[0] | b[1] << 8, 646);
        EXPECT_EQ(b[4], 17);
    }
}

TEST_F(EditConfigTest, PlacementsAreClampedToTheScreen) {
    struct Case { int x, y, wantX, wantY; };
    // Positions are clamped to 0..1024 by 0..740, the platform's full-screen size, with both ends
    // included. For example, -50,-1 becomes 0,0, 5000,9000 becomes 1024,740, and 1024,740 itself
    // is kept.
    Case cases[] = {{-50, -1, 0, 0}, {5000, 9000, 1024, 740}, {1024, 740, 1024, 740}, {10, 20, 10, 20}};
    for (auto& c : cases) {
        SCOPED_ROW(c.x);
        cEditConfig e;
        e.m_WindowPos[WP_STAGE].m_nX = c.x;
        e.m_WindowPos[WP_STAGE].m_nY = c.y;
        e.Save("c.dat");
        cEditConfig r;
        r.Load("c.dat");
        EXPECT_EQ(r.m_WindowPos[WP_STAGE].m_nX, c.wantX);
        EXPECT_EQ(r.m_WindowPos[WP_STAGE].m_nY, c.wantY);
    }
}

TEST_F(EditConfigTest, PalettesShareVisibility) {
    // Hiding the common block palette must also hide the common chara and item palettes after
    // loading. The stage item palette's own 0 is replaced by the stage block palette's 1, and the
    // stage window keeps its own flag.
    cEditConfig e;
    e.m_WindowPos[WP_COMMON_BLOCK].m_bVisible = 0;
    e.m_WindowPos[WP_STAGE_ITEM].m_bVisible = 0;  // follows the stage block palette
    e.Save("v.dat");
    cEditConfig r;
    r.Load("v.dat");
    EXPECT_EQ(r.m_WindowPos[WP_COMMON_CHARA].m_bVisible, 0);
    EXPECT_EQ(r.m_WindowPos[WP_COMMON_ITEM].m_bVisible, 0);
    EXPECT_EQ(r.m_WindowPos[WP_STAGE_ITEM].m_bVisible, 1);
    EXPECT_EQ(r.m_WindowPos[WP_STAGE].m_bVisible, 1);
}

}  // namespace

namespace {
// A destroyed window's placement: the record becomes valid and keeps its visibility.
TEST(EdWindowPos, SetMakesThePlacementValid) {
    // A fresh placement is not valid. Set records the rectangle and marks it valid but leaves
    // m_bVisible as it was.
    cEdWindowPos p;
    p.m_bVisible = 0;
    ASSERT_EQ(p.m_bValid, 0);
    p.Set(12, 34, 640, 480);
    EXPECT_EQ(p.m_bValid, 1);
    EXPECT_EQ(p.m_nX, 12);
    EXPECT_EQ(p.m_nY, 34);
    EXPECT_EQ(p.m_nW, 640);
    EXPECT_EQ(p.m_nH, 480);
    EXPECT_EQ(p.m_bVisible, 0);
}
}  // namespace
