// Project options: layout, version gates and the upgrade of the default inheritance flags.
#include "data/data_versions.h"
#include "data/edit_config.h"
#include "data/prj_option.h"
#include "tests/support/test_support.h"

#include <functional>

namespace {

class PrjOptionTest : public ScratchTest {};

// Serialises a record to an in-memory stream, so records are compared by the bytes they write
// rather than field by field.
std::vector<uint8_t> RecordBytes(cDataRecord& r) {
    cFileStream w("x");
    r.Write(&w);
    return w.Bytes();
}

TEST_F(PrjOptionTest, DefaultsAndLayout) {
    cEdPrjOption o;
    EXPECT_EQ(o.m_DefBlock.m_nGraphic, 1);
    EXPECT_EQ(o.m_DefChara.m_nGraphic, 1);
    EXPECT_EQ(o.m_DefItem.m_nGraphic, 1);
    EXPECT_EQ(o.m_bAutoGameProgram, 1);
    // The nine parent entries come in three runs of three, one run per role: stage entries take
    // parent 0, common-to-placed 1 and stage-to-placed 2.
    int parents[9] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
    for (int i = 0; i < 9; i++) EXPECT_EQ(o.m_nDefParent[i], parents[i]) << i;
    // Placements take everything but appearance conditions (and the chara's facing, group and
    // held item) from their parent; new stage entries take nothing.
    EXPECT_EQ(o.DefInherit(kRoleStage, kKindChara), cByteVector(37, 0));
    // The kind decides the vector length (37 for charas, 11 for blocks, 13 for items), while the
    // role decides only the values.
    cByteVector chara(37, 1);
    for (int g : {4, 5, 33, 35}) chara[g] = 0;
    EXPECT_EQ(o.DefInherit(kRoleCommonToPlaced, kKindChara), chara);
    cByteVector block(11, 1);
    block[1] = 0;
    EXPECT_EQ(o.DefInherit(kRoleStageToPlaced, kKindBlock), block);
    EXPECT_EQ(o.DefInherit(kRoleStageToPlaced, kKindItem).size(), 13u);

    ASSERT_EQ(o.Save("PrjOption.dat"), 1);
    Bytes want;
    // The expected file starts with version 646 and an entry count of 5. Each three-int parent run
    // counts as one entry, so the 9 parent ints, the automatic program flag and the migration are
    // 11 ints but 5 entries. Then come the ints, one string (the empty game program), the three
    // default records, and the nine flag vectors, each a length followed by one byte per flag.
    want.i32(646).i32(5).i32(0).i32(0).i32(0).i32(1).i32(1).i32(1).i32(2).i32(2).i32(2).i32(1).i32(0).i32(1).str("");
    cEdPrjOption fresh;
    want.raw(RecordBytes(fresh.m_DefBlock)).raw(RecordBytes(fresh.m_DefChara)).raw(RecordBytes(fresh.m_DefItem));
    for (auto& v : fresh.m_bbDefInherit) {
        want.i32((int32_t)v.size());
        for (int8_t b : v) want.u8((uint8_t)b);
    }
    EXPECT_EQ(FileBytes("PrjOption.dat"), (std::vector<uint8_t>)want);

    cEdPrjOption r;
    // The value is set to 2 beforehand, so the check shows that Load overwrote it with the 0 that
    // was saved.
    r.m_nStageMigration = 2;
    ASSERT_EQ(r.Load("PrjOption.dat"), 1);
    EXPECT_EQ(r.m_nStageMigration, 0);
    EXPECT_EQ(RecordBytes(r), RecordBytes(fresh));
}

// An old file (before 120, so without default records): base part, optional window placements, flag vectors.
struct OldFile {
    // Version written in the header; it decides every gated part of the image.
    int version;
    std::vector<std::vector<int8_t>> vectors;  // in file order
    // Written only from kPrjVerStageMigration on.
    int32_t migration = 0;
};

// Builds such a file by hand from the version gates, so the reader is checked against a layout
// that the code under test did not write.
std::vector<uint8_t> OldImage(const OldFile& f) {
    Bytes b;
    const int v = f.version;
    std::vector<int32_t> ints;
    // Files before kPrjVerEditorPartsOut carry one more int and three more strings. The reader has
    // to step over them: the game program must still be found as the last string.
    if (v < kPrjVerEditorPartsOut) ints.push_back(77);
    if (v >= kPrjVerDefParent) {
        ints.insert(ints.end(), {0, 0, 0});
        if (v >= kPrjVerCommonToPlaced) ints.insert(ints.end(), {1, 1, 1});
        ints.insert(ints.end(), {2, 2, 2});
    }
    ints.push_back(0);  // automatic game program off
    if (v >= kPrjVerStageMigration) ints.push_back(f.migration);
    // The entry count treats each three-int parent run as one entry. With three runs, the nine
    // parent ints stand for three entries, so 6 is taken off; with two runs, 4 is taken off.
    b.i32(v).i32(v >= kPrjVerDefParent ? (int32_t)ints.size() - (v >= kPrjVerCommonToPlaced ? 6 : 4) : (int32_t)ints.size());
    for (int32_t x : ints) b.i32(x);
    std::vector<std::string> strs;
    if (v < kPrjVerEditorPartsOut) strs = {"a", "b", "c"};
    strs.push_back("game.exe");
    b.i32((int32_t)strs.size());
    for (auto& s : strs) b.str(s);
    if (v >= kPrjVerWindowPos && v < kPrjVerEditorPartsOut)
        for (int i = 0; i < WP_COUNT; i++) {
            // Each window placement is a record of its own. Its field count grows from 4 to 5 to 6
            // as the valid and visible flags come in, and it ends with a zero.
            b.i32(v >= kCfgVerWindowVisible ? 6 : v >= kCfgVerWindowValid ? 5 : 4);
            if (v >= kCfgVerWindowValid) b.i32(1);
            b.i32(5).i32(6).i32(7).i32(8);
            if (v >= kCfgVerWindowVisible) b.i32(1);
            b.i32(0);
        }
    for (auto& vec : f.vectors) {
        b.i32((int32_t)vec.size());
        for (int8_t x : vec) b.u8((uint8_t)x);
    }
    return b;
}

// The flag insertion as documented: insert at i, keep the kind's count.
cByteVector Inserted(cByteVector v, size_t count, size_t i, int8_t value) {
    v.insert(v.begin() + (long)i, value);
    // Resizing after the insertion drops the last flag once the vector is already full: 37 flags
    // with one inserted become 38 and are cut back to 37.
    v.resize(count, 0);
    return v;
}

// A 36-flag chara vector gains one flag per upgrade, at 14, 3, 27, 24 and 21, in that order. Each
// index applies to the vector as already grown, so the first insertion brings it to 37 and each
// later one pushes the last flag out. Blocks grow from 10 to 11 at index 5, and items from 12 to
// 13 at index 7. The new flag is 0 for the stage role and 1 for both placed roles.
TEST_F(PrjOptionTest, Version87ChainOfCharaInsertions) {
    std::vector<int8_t> chara36(36);
    // Every third flag is on, so an insertion at the wrong place shifts the pattern visibly.
    for (int i = 0; i < 36; i++) chara36[(size_t)i] = (int8_t)(i % 3 == 0 ? 1 : 0);
    std::vector<int8_t> block10(10, 1), item12(12, 0);
    OldFile f{87, {block10, chara36, item12, block10, chara36, item12, block10, chara36, item12}};
    PutFile("p.dat", OldImage(f));
    cEdPrjOption o;
    ASSERT_EQ(o.Load("p.dat"), 1);
    EXPECT_EQ(o.m_szGameProgram, "game.exe");
    EXPECT_EQ(o.m_bAutoGameProgram, 0);
    for (int role = 0; role < 3; role++) {
        SCOPED_ROW(role);
        int8_t val = role == kRoleStage ? 0 : 1;
        cByteVector want(chara36.begin(), chara36.end());
        for (size_t at : {14, 3, 27, 24, 21}) want = Inserted(want, 37, at, val);
        EXPECT_EQ(o.DefInherit(role, kKindChara), want);
        EXPECT_EQ(o.DefInherit(role, kKindBlock), Inserted(cByteVector(block10.begin(), block10.end()), 11, 5, val));
        EXPECT_EQ(o.DefInherit(role, kKindItem), Inserted(cByteVector(item12.begin(), item12.end()), 13, 7, val));
    }
}

// A version-60 file holds six vectors, those of the stage and stage-to-placed roles.
TEST_F(PrjOptionTest, Version60HasNoCommonToPlacedEntries) {
    std::vector<int8_t> chara(37, 0), block(11, 0), item(13, 0);
    OldFile f{60, {block, chara, item, block, chara, item}};
    PutFile("p.dat", OldImage(f));
    cEdPrjOption o;
    ASSERT_EQ(o.Load("p.dat"), 1);
    // The missing role still gets its parent 1 and the stored role keeps 2.
    EXPECT_EQ(o.DefParent(kRoleCommonToPlaced, kKindChara), 1);
    EXPECT_EQ(o.DefParent(kRoleStageToPlaced, kKindChara), 2);
    // The defaults of the missing role went through the same upgrades as the stored ones.
    cByteVector want = DefaultInheritFlags(kRoleCommonToPlaced, kKindChara);
    for (size_t at : {14, 3, 27, 24, 21}) want = Inserted(want, 37, at, 1);
    EXPECT_EQ(o.DefInherit(kRoleCommonToPlaced, kKindChara), want);
    EXPECT_EQ(o.DefInherit(kRoleStageToPlaced, kKindChara).size(), 37u);
}

TEST_F(PrjOptionTest, WindowPlacementsOnlyInVersions71To129) {
    for (int v : {70, 71, 72, 100, 119}) {  // no default records before 120
        SCOPED_ROW(v);
        std::vector<int8_t> chara(37, 0), block(11, 0), item(13, 0);
        OldFile f{v, {block, chara, item, block, chara, item, block, chara, item}};
        // Files before kPrjVerCommonToPlaced hold only six vectors.
        if (v < kPrjVerCommonToPlaced) f.vectors.resize(6);
        PutFile("p.dat", OldImage(f));
        cEdPrjOption o;
        ASSERT_EQ(o.Load("p.dat"), 1);
        // Every version, with or without window placements, must be read to its last byte.
        EXPECT_TRUE(cDataRecord::LastReadComplete());
        EXPECT_EQ(o.m_szGameProgram, "game.exe");
        EXPECT_EQ(o.DefInherit(kRoleStageToPlaced, kKindItem).size(), 13u);
    }
}

TEST_F(PrjOptionTest, MigrationFrom142AndDefaultRecordsNeverInherit) {
    for (int v : {kPrjVerStageMigration - 1, kPrjVerStageMigration}) {
        SCOPED_ROW(v);
        cEdPrjOption src;
        src.m_nStageMigration = 2;
        src.m_DefChara.m_bbInherit.Fill(1);
        // Written in the layout of version v (the records write theirs too).
        g_nDataVersion = v;
        cFileStream w("x");
        w.WriteInt(v);
        src.Write(&w);
        // The version is restored at once, so the file is loaded in the current version.
        g_nDataVersion = kDataVersion;
        PutFile("p.dat", w.Bytes());
        cEdPrjOption o;
        ASSERT_EQ(o.Load("p.dat"), 1);
        // The migration is stored only from kPrjVerStageMigration on; an older file gives 0
        // despite the 2 that was written.
        EXPECT_EQ(o.m_nStageMigration, v < kPrjVerStageMigration ? 0 : 2);
        // The default chara was written with every flag set, yet it reads back with none in both
        // layouts, so default records take nothing by inheritance.
        EXPECT_EQ(o.m_DefChara.m_bbInherit, cByteVector(o.m_DefChara.m_bbInherit.size(), 0));
    }
}

}  // namespace
