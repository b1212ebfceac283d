// Record base: byte layouts, version upgrades, CR removal, surplus entries, safe saves.
#include "common/checked.h"
#include "common/log.h"
#include "common/record.h"
#include "tests/support/test_support.h"

namespace {

// A record whose layout changed: version 100 had a, b and one string; 200 added c (dropped
// nothing), 300 dropped the old int z (stored in versions below 300).
class cSample : public cDataRecord {
public:
    int a = 0, b = 0, c = 0;
    short s3[3] = {};
    double d = 0;
    char flag = 0;
    std::string name, text;

    // Fields are declared before Init, so Reset inside Init has the registry to work on. Init's c
    // = 7 and "default" are what old or damaged files leave in place.
    cSample() { DeclareFields(kDataVersion); Init(); }
    cSample(const cSample& o) : cDataRecord(o) { *this = o; }
    cSample& operator=(const cSample& o) {
        cDataRecord::operator=(o);
        a = o.a; b = o.b; c = o.c; d = o.d; flag = o.flag;
        for (int i = 0; i < 3; i++) s3[i] = o.s3[i];
        name = o.name; text = o.text;
        return *this;
    }
    // Reset clears every registered field. The test at 410 shows a back to 0 and name "", so the
    // defaults here must be set after it.
    void Init() { Reset(); c = 7; name = "default"; }
    // Registration order is file order. At 646 the numeric runs are a, b, c, s3, d and flag, six
    // in all, and the strings are name and text, matching the header counts 6 and 2. At 100 the
    // runs are a, g_nDummy and b.
    void DeclareFields(int v) override {
        // Clearing first makes a redeclare for another version replace the registry rather than
        // add to it. After a version-100 load, 299 expects 6 again.
        ClearFields();
        AddInt(&a);
        if (v < 300) AddInt(&g_nDummy);
        AddInt(&b);
        if (v >= 200) { AddInt(&c); AddShort(s3, 3); AddDouble(&d); AddByte(&flag); }
        AddString(&name);
        if (v >= 200) AddString(&text);
    }
};

// A record with nothing registered writes two zero counts (see 256).
class cEmpty : public cDataRecord {};

// A class with shared layouts; a record with stray set registers an int outside itself.
int s_nOutside = 0;
class cShared final : public cDataRecord {
public:
    int a = 0, b = 0;
    std::string name;
    bool stray = false;  // registers s_nOutside: a registry no other record can share

    cShared() { Init(); }
    void Init() { Reset(); b = 7; }
    // SharedLayoutOf gives one layout per version for the whole class. The test shows two records
    // getting the same pointer, and null for versions outside the table or when stray is set.
    const cFieldLayout* SharedLayout(int v) override { return SharedLayoutOf(*this, v); }
    void DeclareFields(int v) override {
        ClearFields();
        AddInt(&a);
        if (v < 300) AddInt(&g_nDummy);
        // With stray set, the second run points at a global outside the record, so the layout
        // cannot serve other records.
        AddInt(stray ? &s_nOutside : &b);
        AddString(&name);
    }
};

class RecordTest : public ScratchTest {};

// A string is written as its length counting the NUL, then its bytes: "abc" is 4 then a, b, c, 0.
// An empty string is only the length 1, with no byte after it. The block starts with the string
// count 2.
TEST_F(RecordTest, ByteLayoutsOfTheBasePart) {
    cEmpty e;
    cFileStream w("x");
    e.Write(&w);
    EXPECT_EQ(w.Bytes(), (std::vector<uint8_t>)Bytes().i32(0).i32(0));

    struct Case { std::string text; std::vector<uint8_t> bytes; };
    Case cases[] = {
        {"", Bytes().i32(1)},
        {"abc", {4, 0, 0, 0, 'a', 'b', 'c', 0}},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.text);
        cSample s;
        s.name = c.text;
        cFileStream ws("x");
        s.WriteStrings(&ws);
        s.DeclareFields(kDataVersion);
        std::vector<uint8_t> strings = ws.Bytes();
        std::vector<uint8_t> want = Bytes().i32(2).raw(c.bytes).i32(1);
        EXPECT_EQ(strings, want);
    }
}

// The header is the version 646 and the numeric run count 6. Each run follows in its own width:
// i32 for a, b and c, three i16 for s3, f64 for d and u8 for flag. Then come the string count 2
// and the strings.
TEST_F(RecordTest, SaveWritesHeaderAndCurrentLayout) {
    cSample s;
    s.a = 1; s.b = 2; s.c = 3; s.s3[2] = -1; s.d = 0.5; s.flag = 9; s.name = "n"; s.text = "";
    ASSERT_EQ(s.Save("rec.dat"), 1);
    std::vector<uint8_t> want = Bytes().i32(646).i32(6).i32(1).i32(2).i32(3).i16(0).i16(0).i16(-1).f64(0.5).u8(9)
                                    .i32(2).str("n").str("");
    EXPECT_EQ(FileBytes("rec.dat"), want);

    cSample r;
    ASSERT_EQ(r.Load("rec.dat"), 1);
    EXPECT_EQ(cDataRecord::Compare(r, s), 1);
}

TEST_F(RecordTest, OldVersionsKeepDefaultsAndSaveAsCurrent) {
    // Version 100: a, dropped z, b, one string.
    PutFile("old.dat", Bytes().i32(100).i32(3).i32(11).i32(99).i32(22).i32(1).str("old"));
    cSample r;
    ASSERT_EQ(r.Load("old.dat"), 1);
    // Load sets g_nFileVersion to the version in the file. The three runs fill a = 11, g_nDummy =
    // 99 and b = 22.
    EXPECT_EQ(g_nFileVersion, 100);
    EXPECT_EQ(r.a, 11);
    EXPECT_EQ(r.b, 22);
    EXPECT_EQ(r.c, 7);  // not stored in version 100: keeps its default
    EXPECT_EQ(r.name, "old");
    EXPECT_EQ(r.m_Field.size(), 6u);  // declared for the current version again
    ASSERT_EQ(r.Save("new.dat"), 1);
    std::vector<uint8_t> b = FileBytes("new.dat");
    ASSERT_GE(b.size(), 8u);
    // 646 is 0x286, so b[0] is 0x86 and b[1] is 0x02, and 0x86 | 0x02 << 8 gives back 646.
    EXPECT_EQ(b[0] | b[1] << 8, 646);
    EXPECT_EQ(b[4], 6);
}

TEST_F(RecordTest, RemoveCROnlyWhenAsked) {
    for (int remove : {0, 1}) {
        SCOPED_ROW(remove);
        PutFile("t.dat", Bytes().i32(646).i32(0).i32(2).str("a\r\nb").str("\r\n"));
        // The flag is a global read during Load. It is cleared at once so later loads keep their
        // CR bytes.
        g_bRemoveCR = remove;
        cSample r;
        r.Load("t.dat");
        g_bRemoveCR = 0;
        EXPECT_EQ(r.name, remove ? "a\nb" : "a\r\nb");
        EXPECT_EQ(r.text, remove ? "\n" : "\r\n");
    }
}

TEST_F(RecordTest, SurplusEntriesAreReportedAndSkipped) {
    cRecordingPlatform plat;
    // Six runs registered for 646; the file has seven, then one surplus string.
    Bytes f;
    f.i32(646).i32(7).i32(1).i32(2).i32(3).i16(4).i16(5).i16(6).f64(1.0).u8(1).i32(0x7777)
        .i32(3).str("n").str("t").str("surplus");
    PutFile("s.dat", f);
    cSample r;
    ASSERT_EQ(r.Load("s.dat"), 1);
    EXPECT_EQ(r.a, 1);  // the first run is not written over
    EXPECT_EQ(r.name, "n");
    EXPECT_EQ(r.text, "t");
    EXPECT_EQ(plat.posts, 4);
    auto lines = ReportLines();
    int surplus = 0;
    char want[64];
    // The expected line is built at run time because sizeof(FIELDDATA) depends on the build.
    // Exactly three lines of that text must appear.
    snprintf(want, sizeof want, "err V[6] ( 6 , %d )", (int)sizeof(FIELDDATA));
    for (auto& l : lines) surplus += l == want;
    EXPECT_EQ(surplus, 3);
}

TEST_F(RecordTest, DamagedFilesNeverCrashOrTrustCounts) {
    struct Case { const char* name; std::vector<uint8_t> bytes; int a; std::string text; };
    // Load still returns 1 on every row. Values read before the damage stay, such as a = 5 in row
    // two, and unread strings keep "default". A string without a NUL takes its three stated bytes.
    Case cases[] = {
        {"ends inside the field count", Bytes().i32(646).u8(6), 0, "default"},
        {"ends inside a run", Bytes().i32(646).i32(6).i32(5).i16(1), 5, "default"},
        {"huge string count", Bytes().i32(646).i32(0).i32(0x7fffffff), 0, "default"},
        {"huge string length", Bytes().i32(646).i32(0).i32(1).i32(0x7ffffff0).raw({'x'}), 0, "default"},
        {"zero string length", Bytes().i32(646).i32(0).i32(1).i32(0), 0, "default"},
        {"negative field count", Bytes().i32(646).i32(-5), 0, "default"},
        {"string without NUL", Bytes().i32(646).i32(0).i32(1).i32(3).raw({'x', 'y', 'z'}), 0, "xyz"},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        PutFile("bad.dat", c.bytes);
        cSample r;
        EXPECT_EQ(r.Load("bad.dat"), 1);
        EXPECT_EQ(r.a, c.a);
        EXPECT_EQ(r.name, c.text);
    }
}

TEST_F(RecordTest, NewerAndHeaderlessFilesAreRefused) {
    PutFile("newer.dat", Bytes().i32(647).i32(0).i32(0));
    PutFile("short.dat", {1, 2});
    cSample r;
    // Set to a marker first, so the test sees that none of the refused loads touches it.
    g_nFileVersion = 123;
    EXPECT_EQ(r.Load("newer.dat"), 0);
    EXPECT_EQ(r.Load("short.dat"), 0);
    EXPECT_EQ(r.Load("missing.dat"), 0);
    ASSERT_TRUE(PlatCreateDirectory("folder.dat"));
    EXPECT_EQ(r.Load("folder.dat"), 0);
    EXPECT_EQ(g_nFileVersion, 123);
    EXPECT_EQ(FileBytes("newer.dat").size(), 12u);  // left untouched
}

TEST_F(RecordTest, FailedSaveKeepsThePreviousFile) {
    cSample good;
    good.a = 42;
    ASSERT_EQ(good.Save("keep.dat"), 1);
    std::vector<uint8_t> before = FileBytes("keep.dat");
    // A folder standing where the temporary file must go makes the write fail.
    ASSERT_TRUE(PlatCreateDirectory("keep.dat.tmp~"));
    cSample other;
    other.a = 1;
    // Save reports failure, and the earlier file must keep every byte.
    EXPECT_EQ(other.Save("keep.dat"), 0);
    EXPECT_EQ(FileBytes("keep.dat"), before);
}

TEST_F(RecordTest, CompareResetCopyAndAssignment) {
    cSample a, b;
    EXPECT_EQ(cDataRecord::Compare(a, b), 1);
    // Compare sees each element of s3 and the case of name, so one short or one letter's case
    // makes the records differ.
    b.s3[2] = 1;
    EXPECT_EQ(cDataRecord::Compare(a, b), 0);
    b.s3[2] = 0;
    b.name = "DEFAULT";
    EXPECT_EQ(cDataRecord::Compare(a, b), 0);

    cSample src;
    src.a = 5; src.text = "t";
    // The copy holds its own values: changing src afterwards leaves copy.a at 5.
    cSample copy(src);
    src.a = 6;
    EXPECT_EQ(copy.a, 5);
    EXPECT_EQ(cDataRecord::Compare(copy, copy), 1);

    cSample x;
    x = src;
    // Reset clears only x; src, assigned from earlier, keeps a = 6.
    x.Reset();
    EXPECT_EQ(src.a, 6);
    EXPECT_EQ(x.a, 0);
    EXPECT_EQ(x.name, "");

    cSample y;
    y.Copy(src);
    EXPECT_EQ(y.a, 6);
    EXPECT_EQ(y.text, "t");
}

TEST_F(RecordTest, SharedLayoutsServeEveryRecordOfTheClass) {
    cShared x, y;
    const cFieldLayout* l = x.SharedLayout(kDataVersion);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(y.SharedLayout(kDataVersion), l);
    // The layout holds two numeric runs, a and b, at the current version, while the record's own
    // registry stays empty.
    EXPECT_EQ(l->fields.size(), 2u);
    EXPECT_EQ(x.m_Field.size(), 0u);  // no registry of its own
    EXPECT_EQ(x.b, 7);

    // An old file: the dropped int goes to the scratch global, the members to each record.
    PutFile("old.dat", Bytes().i32(100).i32(3).i32(11).i32(99).i32(22).i32(1).str("old"));
    ASSERT_EQ(x.Load("old.dat"), 1);
    EXPECT_EQ(x.a, 11);
    EXPECT_EQ(x.b, 22);
    EXPECT_EQ(x.name, "old");
    // Loading fills only the record that loads, even though the layout is shared; y keeps a = 0.
    EXPECT_EQ(y.a, 0);
    ASSERT_EQ(x.Save("new.dat"), 1);
    EXPECT_EQ(FileBytes("new.dat"), (std::vector<uint8_t>)Bytes().i32(646).i32(2).i32(11).i32(22).i32(1).str("old"));
    y.Copy(x);
    EXPECT_EQ(cDataRecord::Compare(x, y), 1);
    y.Reset();
    EXPECT_EQ(y.a, 0);
    EXPECT_EQ(y.name, "");

    // Versions outside the table and registries that name other objects are declared each time.
    EXPECT_EQ(x.SharedLayout(-1), nullptr);
    EXPECT_EQ(x.SharedLayout(kDataVersion + 1), nullptr);
    cShared stray;
    stray.stray = true;
    // Version 200 still stores the dropped int. The stray file's runs 1, 2 and 3 go to a, g_nDummy
    // and s_nOutside, and it has zero strings.
    EXPECT_EQ(stray.SharedLayout(200), nullptr);
    PutFile("stray.dat", Bytes().i32(200).i32(3).i32(1).i32(2).i32(3).i32(0));
    ASSERT_EQ(stray.Load("stray.dat"), 1);
    EXPECT_EQ(stray.a, 1);
    EXPECT_EQ(s_nOutside, 3);
}

TEST_F(RecordTest, LoadOfEmptyPathTriesErr) {
    cSample s;
    s.a = 3;
    ASSERT_EQ(s.Save("err"), 1);
    cSample r;
    // An empty path loads the file named "err" saved just above, so a comes back as 3.
    EXPECT_EQ(r.Load(""), 1);
    EXPECT_EQ(r.a, 3);
}

TEST_F(RecordTest, LoadLatestTakesTheHighestNumber) {
    cSample s;
    s.a = 645; s.Save("stage.stg4_645");
    s.a = 646; s.Save("stage.stg4_646");
    cSample r;
    EXPECT_EQ(r.LoadLatest("stage.stg4", "stg4"), 1);
    EXPECT_EQ(r.a, 646);
    // Without any numbered file for the name, LoadLatest returns 0.
    EXPECT_EQ(r.LoadLatest("other.stg4", "stg4"), 0);
}

TEST_F(RecordTest, EmptyStringAtTheEndOfAFileReadsWhole) {
    cSample s;
    s.name = "n";
    s.text = "";  // the file's last bytes are its length 1
    ASSERT_EQ(s.Save("rec.dat"), 1);
    cSample r;
    ASSERT_EQ(r.Load("rec.dat"), 1);
    // The empty text at the end is only its length 1, and reading it still counts as a complete
    // read.
    EXPECT_TRUE(cDataRecord::LastReadComplete());
    EXPECT_EQ(r.name, "n");
}

}  // namespace
