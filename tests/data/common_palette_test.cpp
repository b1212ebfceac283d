// Common palette: the two-entry minimum, entry 0 and inheritance flags after reading.
#include "data/common_palette.h"
#include "data/prj_option.h"
#include "tests/support/test_support.h"

namespace {

// Fixture that gives each default record in opt a distinct name and points the global
// g_pNormalizeDefaults at it, so tests can tell padded entries filled from these defaults apart
// from plain default-constructed records.
class CommonPaletteTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        opt.m_DefBlock.m_szName = "既定ブロック";
        opt.m_DefChara.m_szName = "既定キャラ";
        opt.m_DefItem.m_szName = "既定アイテム";
        g_pNormalizeDefaults = &opt;
    }
    void TearDown() override {
        // Cleared before the base teardown, because opt dies with the fixture and later tests must
        // not find the global still pointing at it.
        g_pNormalizeDefaults = nullptr;
        ScratchTest::TearDown();
    }
    cEdPrjOption opt;
};

// Reads a little-endian 32-bit word at off, e.g. bytes 02 00 00 00 give 2; the top byte is widened
// to uint32_t first so a byte of 0x80 or more is not shifted into the sign bit of int; off + 3
// must lie inside b.
int32_t At(const std::vector<uint8_t>& b, size_t off) { return (int32_t)(b[off] | b[off + 1] << 8 | b[off + 2] << 16 | (uint32_t)b[off + 3] << 24); }

TEST_F(CommonPaletteTest, FreshPaletteIsWrittenWithTwoEntriesEach) {
    cEdCommonPalette p;
    // A fresh palette holds a single block, yet the file below records a block count of 2, so the
    // entry needed for two is added on the way to the file.
    EXPECT_EQ(p.m_vBlock.size(), 1u);
    ASSERT_EQ(p.Save("c.cplt4"), 1);
    std::vector<uint8_t> b = FileBytes("c.cplt4");
    EXPECT_EQ(At(b, 0), 646);
    EXPECT_EQ(At(b, 4), 0);
    EXPECT_EQ(At(b, 8), 0);
    EXPECT_EQ(At(b, 12), 2);  // block count
    cEdCommonPalette r;
    ASSERT_EQ(r.Load("c.cplt4"), 1);
    ASSERT_EQ(r.m_vChara.size(), 2u);
    // Entry 1 of each list is the added one, and it carries the names set in SetUp because the
    // global points at opt.
    EXPECT_EQ(r.m_vBlock[1].m_szName, "既定ブロック");
    EXPECT_EQ(r.m_vChara[1].m_szName, "既定キャラ");
    EXPECT_EQ(r.m_vItem[1].m_szName, "既定アイテム");
    // Saved again, the file is the same.
    ASSERT_EQ(r.Save("d.cplt4"), 1);
    EXPECT_EQ(FileBytes("d.cplt4"), b);
}

// Normalize first brings each list up to two entries, so the push_back below makes index 2.
TEST_F(CommonPaletteTest, ReadResetsEntryZeroAndInheritance) {
    cEdCommonPalette p;
    p.Normalize();
    p.m_vBlock[0].m_szName = "edited";
    p.m_vChara.push_back(cEdChara());
    p.m_vChara[2].m_szName = "third";
    p.m_vChara[2].m_bbInherit.Fill(1);
    ASSERT_EQ(p.Save("c.cplt4"), 1);
    cEdCommonPalette r;
    ASSERT_EQ(r.Load("c.cplt4"), 1);
    // Entry 0 edited before saving comes back equal to a default-constructed block, while the
    // added third chara keeps its name and has every inheritance flag back at 0.
    EXPECT_EQ(r.m_vBlock[0].m_szName, cEdBlock().m_szName);
    ASSERT_EQ(r.m_vChara.size(), 3u);
    EXPECT_EQ(r.m_vChara[2].m_szName, "third");
    for (int8_t f : r.m_vChara[2].m_bbInherit) EXPECT_EQ(f, 0);
}

TEST_F(CommonPaletteTest, DamagedFilesStillGiveTwoEntries) {
    struct Case { const char* name; std::vector<uint8_t> bytes; };
    // The rows cover lists that are all empty, a file cut after its three header words, and a
    // block count of 2^30; each must load with 1 and leave two entries per list.
    Case cases[] = {
        {"empty lists", Bytes().i32(646).i32(0).i32(0).i32(0).i32(0).i32(0)},
        {"cut after the base part", Bytes().i32(646).i32(0).i32(0)},
        {"impossible count", Bytes().i32(646).i32(0).i32(0).i32(1 << 30)},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        PutFile("bad.cplt4", c.bytes);
        cEdCommonPalette r;
        EXPECT_EQ(r.Load("bad.cplt4"), 1);
        EXPECT_EQ(r.m_vBlock.size(), 2u);
        EXPECT_EQ(r.m_vChara.size(), 2u);
        EXPECT_EQ(r.m_vItem.size(), 2u);
    }
}

TEST_F(CommonPaletteTest, GameFillsWithPlainDefaults) {
    // With the global null, added entries are plain default records: the name of cEdBlock() and
    // graphic 0.
    g_pNormalizeDefaults = nullptr;
    cEdCommonPalette p;
    p.Normalize();
    EXPECT_EQ(p.m_vBlock[1].m_szName, cEdBlock().m_szName);
    EXPECT_EQ(p.m_vBlock[1].m_nGraphic, 0);
}

}  // namespace
