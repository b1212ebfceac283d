// Rankings: the insertion rule per genre, the texts, the file layout and its older versions,
// damaged files, the file of a stage, and the items of the ranking and result windows.
#include "game/shell/ranking.h"
#include "common/paths.h"
#include "tests/support/test_support.h"

#include <string>
#include <vector>

namespace {

class RankingTest : public ScratchTest {};

// A table of the genre's order holding these values (the rest unused).
cRankTable TableOf(int genre, const std::vector<int>& values) {
    cRankTable t;
    t.m_bHigher = RankGenreHigher(genre);
    // Values fill entries from index 0 in the order given, without sorting, so callers pass them
    // already in the genre's order. More values than m_vEntry holds would index past its end. The
    // names o0, o1, … let the insert test see which entry moved where.
    for (size_t i = 0; i < values.size(); i++) {
        t.m_vEntry[i].m_bUsed = 1;
        t.m_vEntry[i].m_strName = "o" + std::to_string(i);
        t.m_vEntry[i].m_nValue = values[i];
    }
    return t;
}

// The version is written before the rankings, as in a file on disk, so the result is a full image
// that ReadImage can load. Comparing two of these images is how the tests compare whole rankings.
std::vector<uint8_t> Written(cRankFile& f, int version = kDataVersion) {
    cFileStream out("memory");
    out.WriteInt(version);
    f.Write(&out);
    return out.Bytes();
}

// Reads a whole file image (version header first) the way the loader does.
bool ReadImage(cRankFile& f, const std::vector<uint8_t>& bytes) {
    // Goes through a real file rather than a memory stream, so the loader's version check and its
    // report lines are exercised too. Only a return value of 1 counts as success.
    PutFile("rank.rkg", bytes);
    return f.LoadFile("rank.rkg") == 1;
}

// Builds one entry record in the layout the loader reads: a leading 2, the used flag, the value, a
// 1, and then the name through Bytes::str. The layout and file tests compare these bytes exactly,
// so the constants must stay as they are.
Bytes EntryBytes(int used, int value, const std::string& name) {
    Bytes b;
    b.i32(2).i32(used).i32(value).i32(1).str(name);
    return b;
}

// Builds one table record: a leading 1, the higher-is-better flag, a 0, the entry count, and then
// the entry records as given. The count is taken from the vector, so tables shorter or longer than
// 20 entries can be made on purpose.
Bytes TableBytes(int higher, const std::vector<Bytes>& entries) {
    Bytes b;
    b.i32(1).i32(higher).i32(0).i32((int32_t)entries.size());
    for (auto& e : entries) b.raw(e);
    return b;
}

}  // namespace

// A fresh cRankFile is expected to need no loading: every genre starts with its order flag, and
// genre 2 is the only one where lower is better.
TEST_F(RankingTest, NewRankingsHaveFiveEmptyTablesInTheirGenresOrder) {
    cRankFile f;
    ASSERT_EQ(f.m_vTable.size(), 5u);
    const int want[5] = {1, 1, 0, 1, 1};
    for (int g = 0; g < 5; g++) {
        EXPECT_EQ(f.m_vTable[(size_t)g].m_bHigher, want[g]);
        ASSERT_EQ(f.m_vTable[(size_t)g].m_vEntry.size(), 20u);
        for (auto& e : f.m_vTable[(size_t)g].m_vEntry) EXPECT_EQ(e.m_bUsed, 0);
    }
}

TEST_F(RankingTest, AResultEntersAtItsPlaceAndTiesRankAfterOlderResults) {
    std::vector<int> full;
    // Twenty values that fill the table exactly, so an entry that is not above the last one has
    // nowhere to go.
    for (int i = 0; i < 20; i++) full.push_back(1000 - i * 10);  // 1000 ... 810
    std::vector<int> times;
    for (int i = 0; i < 20; i++) times.push_back(5000 + i * 100);  // 5000 ... 6900
    struct Case {
        const char* name;
        int genre;
        std::vector<int> values;
        int value;
        // FindPlace and Insert must agree: both give the same index, or both give -1.
        int place;  // -1: the table stays as it was
    };
    // Ties go after existing entries. With {30, 20} and value 20, the place is 2, not 1. In the
    // full table a tie with the last entry, 810, would land at index 20, so it is refused, while
    // 811 takes index 19. For clear times the comparison is reversed: 5999 goes before 6000, and a
    // tie still goes after.
    const Case cases[] = {
        {"empty table", 0, {}, 5, 0},
        {"below all, room left", 0, {30, 20}, 10, 2},
        {"between", 0, {30, 20}, 25, 1},
        {"tie with higher-is-better", 0, {30, 20}, 20, 2},
        {"above all", 3, {30, 20}, 31, 0},
        {"full, all above", 0, full, 800, -1},
        {"full, tie with the last", 0, full, 810, -1},
        {"full, beats the last", 0, full, 811, 19},
        {"clear time 0:59.99 before 1:00.00", 2, {6000}, 5999, 0},
        {"clear time tie ranks after", 2, {6000}, 6000, 1},
        {"clear time, full, slower than all", 2, times, 7000, -1},
        {"clear time, full, fastest", 2, times, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        cRankTable t = TableOf(c.genre, c.values);
        EXPECT_EQ(t.FindPlace(c.value), c.place);
        // A copy taken before Insert, so the shift can be checked against the old order.
        cRankTable before = t;
        EXPECT_EQ(t.Insert("new", c.value), c.place);
        ASSERT_EQ(t.m_vEntry.size(), 20u);
        if (c.place < 0) {
            for (size_t i = 0; i < 20; i++) {
                EXPECT_EQ(t.m_vEntry[i].m_nValue, before.m_vEntry[i].m_nValue);
                EXPECT_EQ(t.m_vEntry[i].m_strName, before.m_vEntry[i].m_strName);
            }
            continue;
        }
        // The table stays at 20 entries after Insert, so an accepted value pushes the old last
        // entry out rather than growing the vector.
        const cRankEntry& e = t.m_vEntry[(size_t)c.place];
        EXPECT_EQ(e.m_bUsed, 1);
        EXPECT_EQ(e.m_strName, "new");
        EXPECT_EQ(e.m_nValue, c.value);
        // The entries after it moved down by one, the last one dropped.
        for (size_t i = (size_t)c.place + 1; i < 20; i++) EXPECT_EQ(t.m_vEntry[i].m_strName, before.m_vEntry[i - 1].m_strName);
    }
}

TEST_F(RankingTest, NumbersAndTimesAsTheWindowsWriteThem) {
    struct Case {
        int value, minDigits;
        bool zero, plus;
        const char* want;
    };
    // The width applies to digits only. The sign goes in front of the padding, so 7 gives "+007"
    // with zero padding and 100 gives "+  100" with space padding. Wider numbers are never cut,
    // and INT_MIN prints in full without overflowing.
    const Case numbers[] = {
        {7, 3, false, false, "  7"}, {7, 3, true, true, "+007"}, {-5, 2, true, false, "-05"},
        {0, 0, false, false, "0"},   {0, 3, false, false, "  0"}, {12345, 3, false, false, "12345"},
        {100, 5, false, true, "+  100"}, {-2147483647 - 1, 0, false, false, "-2147483648"},
    };
    for (const Case& c : numbers) {
        SCOPED_ROW(c.want);
        std::string out;
        NumberToText(out, c.value, c.minDigits, c.zero, c.plus);
        EXPECT_EQ(out, c.want);
    }
    struct Digits {
        int n, want;
    };
    // The sign does not count, 0 has one digit, and INT_MIN still gives 10.
    const Digits digits[] = {{0, 1}, {9, 1}, {10, 2}, {-10, 2}, {999999, 6}, {1000000000, 10}, {2147483647, 10},
                             {-2147483647 - 1, 10}};
    for (const Digits& d : digits) {
        SCOPED_ROW(d.n);
        EXPECT_EQ(DigitCount(d.n), d.want);
    }
    struct Time {
        int t;
        const char* want;
    };
    // Times are in hundredths of a second. For 12345 that is 123 seconds and 45 hundredths, which
    // prints as 02:03.45. For 600000 that is 100 minutes, and the minute field grows past two
    // digits instead of wrapping.
    const Time times[] = {{0, "00:00.00"}, {12345, "02:03.45"}, {5999, "00:59.99"}, {600000, "100:00.00"}, {99, "00:00.99"}};
    for (const Time& t : times) {
        SCOPED_ROW(t.want);
        std::string out;
        TimeToText(out, t.t);
        EXPECT_EQ(out, t.want);
    }
}

TEST_F(RankingTest, FileLayoutIsTheRecordEncodingOfTablesAndEntries) {
    cRankFile f;
    // A name in full-width characters checks that Bytes::str and the writer agree on multibyte
    // text.
    f.m_vTable[2].Insert("ＡＢ", 5999);
    Bytes want;
    // The header is the version, two zeros, and the table count of 5. Tables follow in genre
    // order, and every unused entry is still written out with zeros and an empty name.
    want.i32(kDataVersion).i32(0).i32(0).i32(5);
    const int flags[5] = {1, 1, 0, 1, 1};
    for (int g = 0; g < 5; g++) {
        std::vector<Bytes> entries(20, EntryBytes(0, 0, ""));
        if (g == 2) entries[0] = EntryBytes(1, 5999, "ＡＢ");
        want.raw(TableBytes(flags[g], entries));
    }
    EXPECT_EQ(Written(f), want.v);
    cRankFile back;
    // Reading the expected image back and writing it again must give the same bytes, so reading
    // and writing are inverses.
    ASSERT_TRUE(ReadImage(back, want));
    EXPECT_EQ(Written(back), want.v);
}

TEST_F(RankingTest, OlderAndOddFilesAreBroughtToFiveTablesOfTwentyEntries) {
    struct Case {
        const char* name;
        int version;
        std::vector<int> flags;  // tables in the file
        int entries;             // entries per table in the file
        int wantFlags[5];
    };
    // Before 180 the missing tables are added with their genre's default flag. In 180 only the
    // flags of tables 3 and 4 are replaced by defaults, and from 181 every stored flag is kept. In
    // 646 short tables are padded to 20 unused entries, and tables or entries past 5 × 20 are
    // dropped.
    const Case cases[] = {
        {"170 with three tables", 170, {1, 1, 0}, 20, {1, 1, 0, 1, 1}},
        {"180 with flags 0 on tables 3 and 4", 180, {1, 1, 0, 0, 0}, 20, {1, 1, 0, 1, 1}},
        {"180 keeps the first three flags", 180, {0, 1, 1, 0, 0}, 20, {0, 1, 1, 1, 1}},
        {"181 keeps every flag it holds", 181, {1, 1, 0, 0, 1}, 20, {1, 1, 0, 0, 1}},
        {"646 with two short tables", 646, {1, 0}, 3, {1, 0, 0, 1, 1}},
        {"646 with seven long tables", 646, {1, 1, 0, 1, 1, 0, 0}, 25, {1, 1, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        Bytes b;
        b.i32(c.version).i32(0).i32(0).i32((int32_t)c.flags.size());
        for (size_t t = 0; t < c.flags.size(); t++) {
            std::vector<Bytes> entries;
            // Each table's names carry its index, so a table read into the wrong slot shows up.
            for (int i = 0; i < c.entries; i++) entries.push_back(EntryBytes(1, 100 - i, "n" + std::to_string(t)));
            b.raw(TableBytes(c.flags[t], entries));
        }
        cRankFile f;
        ASSERT_TRUE(ReadImage(f, b));
        ASSERT_EQ(f.m_vTable.size(), 5u);
        for (size_t t = 0; t < 5; t++) {
            SCOPED_ROW(t);
            EXPECT_EQ(f.m_vTable[t].m_bHigher, c.wantFlags[t]);
            ASSERT_EQ(f.m_vTable[t].m_vEntry.size(), 20u);
            const bool read = t < c.flags.size();
            // Entry 0 is used only in tables that came from the file. Entry 19 is used only if the
            // file held at least 20 entries for that table.
            EXPECT_EQ(f.m_vTable[t].m_vEntry[0].m_bUsed, read ? 1 : 0);
            if (read) {
                EXPECT_EQ(f.m_vTable[t].m_vEntry[0].m_strName, "n" + std::to_string(t));
            }
            EXPECT_EQ(f.m_vTable[t].m_vEntry[19].m_bUsed, read && c.entries >= 20 ? 1 : 0);
        }
        // Written again in the current layout, it reads back the same.
        const std::vector<uint8_t> again = Written(f);
        // Whatever the source version, the converted rankings must come out stable in the current
        // layout.
        cRankFile g;
        ASSERT_TRUE(ReadImage(g, again));
        EXPECT_EQ(Written(g), again);
    }
}

TEST_F(RankingTest, DamagedFilesAreRefusedWithALogLineAndTheRankingsKept) {
    cRankFile good;
    good.m_vTable[0].Insert("abc", 1234);
    const std::vector<uint8_t> bytes = Written(good);
    cRankFile kept;
    // The kept rankings differ from the good file, so a load that half-succeeded before refusing
    // would show in the bytes.
    kept.m_vTable[1].Insert("old", 77);
    const std::vector<uint8_t> keptBytes = Written(kept);
    // Every cut short of the whole file, and counts that cannot fit.
    std::vector<std::vector<uint8_t>> bad;
    // Every length from 4 to 99 bytes is tried, and after that every 97th, so each early field is
    // cut while the test stays short. Starting at 4 leaves at least the version in place.
    for (size_t n = 4; n < bytes.size(); n += (n < 100 ? 1 : 97)) bad.emplace_back(bytes.begin(), bytes.begin() + (long)n);
    for (int32_t count : {-1, 1000000, 0x7fffffff}) {
        std::vector<uint8_t> b = bytes;
        // Offset 12 is just past the version and the two zeros of the header.
        memcpy(&b[12], &count, 4);  // the table count
        bad.push_back(b);
        b = bytes;
        // Offset 28 is the 16 header bytes plus table 0's first three fields, which places it on
        // table 0's entry count.
        memcpy(&b[12 + 16], &count, 4);  // the entry count of table 0
        bad.push_back(b);
    }
    for (size_t i = 0; i < bad.size(); i++) {
        SCOPED_ROW(i);
        // Each attempt starts from a copy of kept. A refused load must leave every table as it
        // was, not cleared and not partly filled.
        cRankFile f = kept;
        EXPECT_FALSE(ReadImage(f, bad[i]));
        EXPECT_EQ(Written(f), keptBytes);
    }
    bool logged = false;
    // At least one report line names the file, so the refusal is logged and not silent.
    for (auto& l : ReportLines()) logged |= l.find("rank.rkg") != std::string::npos;
    EXPECT_TRUE(logged);
    // A file of a newer program is not read either.
    std::vector<uint8_t> newer = bytes;
    // A version above kDataVersion is refused, even though the rest of the image is valid.
    int32_t v = kDataVersion + 1;
    memcpy(newer.data(), &v, 4);
    cRankFile f = kept;
    EXPECT_FALSE(ReadImage(f, newer));
    EXPECT_EQ(Written(f), keptBytes);
}

TEST_F(RankingTest, EachStageHasItsFilePerPlayCategory) {
    struct Case {
        int category;
        const char* stage;
        int ok;
        const char* path;
    };
    // Category 0 maps to story, 1 to challenge, and 2 to free. The stage's folders are dropped and
    // "rkg" is appended after its trailing dot. Any other category returns 0.
    const Case cases[] = {
        {0, "data\\stg4\\forest.", 1, "user_data\\story\\forest.rkg"},
        {1, "data\\stg4\\c07.", 1, "user_data\\challenge\\c07.rkg"},
        {2, "cave.", 1, "user_data\\free\\cave.rkg"},
        {3, "data\\stg4\\forest.", 0, ""},
        {-1, "data\\stg4\\forest.", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.path);
        // The path starts as "x", which shows that a failed call empties it rather than leaving it
        // untouched.
        std::string path = "x";
        EXPECT_EQ(MakeRankingPath(path, c.category, c.stage), c.ok);
        EXPECT_EQ(path, c.path);
    }
}

TEST_F(RankingTest, RegistrationsAreSavedAndLoadedPerStage) {
    // Only the free folder exists, so the save for category 0 later finds its folder missing.
    PlatCreateDirectory("user_data");
    PlatCreateDirectory("user_data\\free");
    cRankFile f, empty;
    // No file yet: empty tables.
    f.m_vTable[0].Insert("zzz", 1);
    EXPECT_EQ(LoadRanking(f, 2, "data\\stg4\\forest."), 0);
    EXPECT_EQ(Written(f), Written(empty));
    f.m_vTable[0].Insert("abc", 500);
    f.m_vTable[2].Insert("abc", 4321);
    ASSERT_EQ(SaveRanking(f, 2, "data\\stg4\\forest."), 1);
    EXPECT_TRUE(FileExists("user_data\\free\\forest.rkg"));
    // No temporary file is left behind after a successful save.
    EXPECT_FALSE(FileExists("user_data\\free\\forest.rkg.tmp~"));
    cRankFile g;
    ASSERT_EQ(LoadRanking(g, 2, "data\\stg4\\forest."), 1);
    EXPECT_EQ(Written(g), Written(f));
    // Replays have no rankings; a folder that is missing fails with a log line.
    EXPECT_EQ(SaveRanking(f, 3, "data\\stg4\\forest."), 0);
    EXPECT_EQ(SaveRanking(f, 0, "data\\stg4\\forest."), 0);
    bool logged = false;
    for (auto& l : ReportLines()) logged |= l.find("user_data\\story\\forest.rkg") != std::string::npos;
    EXPECT_TRUE(logged);
    // A damaged file on disk shows an empty ranking.
    std::vector<uint8_t> bytes = FileBytes("user_data\\free\\forest.rkg");
    // Unlike cRankFile::LoadFile, which keeps its rankings on failure, LoadRanking resets them to
    // empty when the file is damaged.
    bytes.resize(bytes.size() / 2);
    PutFile("user_data\\free\\forest.rkg", bytes);
    EXPECT_EQ(LoadRanking(g, 2, "data\\stg4\\forest."), 0);
    EXPECT_EQ(Written(g), Written(empty));
}

TEST_F(RankingTest, RankingWindowRowsNamesAndValues) {
    cRankTable t = TableOf(0, {12345, 678, 9});
    // The arguments are the table, the window origin (10, 20), the genre, the genre's label, a
    // hint text, and the row to highlight.
    cVector<RANKITEM> items = RankingItems(t, 10, 20, 0, "スコア", "Vキーでジャンルの切り替え", 1);
    auto find = [&](const std::string& text) -> const RANKITEM* {
        for (auto& i : items)
            if (i.nKind == kRankItemText && i.text == text) return &i;
        return nullptr;
    };
    ASSERT_EQ(items[0].nKind, kRankItemBox);
    // The box is drawn one pixel inside the origin.
    EXPECT_EQ(items[0].x, 11);
    EXPECT_EQ(items[0].y, 21);
    EXPECT_EQ(items[0].w, 270);
    EXPECT_EQ(items[0].h, 350);
    ASSERT_NE(find("ランキング    スコア"), nullptr);
    // Values right-aligned on the width of the first one (5 digits).
    struct Row {
        const char* value;
        int x, y;
    };
    // Rows sit 16 apart starting at y + 16, and each digit is 16 wide. The column width comes from
    // the first value: 678 has two digits fewer than 12345, so it starts 32 further right.
    const Row rows[] = {{"12345", 10 + 16 * 9, 36}, {"678", 10 + 16 * 11, 52}, {"9", 10 + 16 * 13, 68}};
    for (const Row& r : rows) {
        SCOPED_ROW(r.value);
        const RANKITEM* i = find(r.value);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->x, r.x);
        EXPECT_EQ(i->y, r.y);
    }
    ASSERT_NE(find("o2"), nullptr);
    EXPECT_EQ(find("o2")->x, 74);
    EXPECT_EQ(find("4"), nullptr);  // unused rows stay empty
    const RANKITEM* hint = find("Vキーでジャンルの切り替え");
    ASSERT_NE(hint, nullptr);
    // The hint has 13 characters, and each takes 8 pixels off x + 136, so the text ends at that
    // point.
    EXPECT_EQ(hint->x, 10 + 136 - 8 * 13);
    EXPECT_EQ(hint->y, 20 + 16 * 21);
    EXPECT_EQ(items.back().nKind, kRankItemMark);
    // Highlight 1 is the second row, at y + 32, and its mark is the last item.
    EXPECT_EQ(items.back().y, 20 + 16 + 16);

    // Clear times as times; no hint with one genre, no mark without a highlight.
    cRankTable times = TableOf(2, {5999});
    items = RankingItems(times, 0, 0, 2, "クリア時間", nullptr, -1);
    ASSERT_NE(find("00:59.99"), nullptr);
    // With the origin at 0, a clear time of 8 characters starts at 144.
    EXPECT_EQ(find("00:59.99")->x, 144);
    for (auto& i : items) EXPECT_NE(i.nKind, kRankItemMark);
}

TEST_F(RankingTest, ResultWindowShowsRankedGenresAndMarksFromTheTop) {
    cIntVector stage = {1, 0, 1, 1, 1};
    cByteVector category = {1, 1, 1, 0, 1};
    const bool wantPlay[5] = {true, false, true, false, true};
    const bool wantStartFile[5] = {true, false, true, true, true};
    // During play, a genre is shown only when both its stage flag and its category flag are
    // nonzero. When started from a file, only the stage flag counts, so genre 3 appears despite
    // category 0.
    for (int g = 0; g < 5; g++) {
        SCOPED_ROW(g);
        EXPECT_EQ(ResultGenreShown(g, false, stage, category), wantPlay[g]);
        EXPECT_EQ(ResultGenreShown(g, true, stage, category), wantStartFile[g]);
    }

    // Score and clear time shown, only the clear time ranked: the one mark on the first row.
    RESULTVIEW v = {{1, 0, 1, 0, 0}, {"スコア", "残り時間", "クリア時間", "残りHP", "残りSP"}, {420, 0, 5999, 0, 0},
                    {-1, -1, 3, -1, -1}};
    cVector<RANKITEM> items = ResultItems(100, 50, v);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0].nKind, kRankItemBox);
    // The height is 32, two rows of 16 for the two shown genres.
    EXPECT_EQ(items[0].w, 16 * (8 + 5 + 3));  // clear time 8 wide, "クリア時間" 5 characters
    EXPECT_EQ(items[0].h, 32);
    int marks = 0;
    for (auto& i : items) {
        if (i.nKind == kRankItemMark) {
            marks++;
            // The single mark sits at the origin, on the first row, even though the ranked clear
            // time is on the second row at y 66.
            EXPECT_EQ(i.x, 100);
            EXPECT_EQ(i.y, 50);
        }
        if (i.nKind == kRankItemText && i.text == "00:59.99") {
            // A value starts after its label at 16 per character and a 32-pixel gap: 5 × 16 + 32
            // past x.
            EXPECT_EQ(i.x, 100 + 16 * 5 + 32);
            EXPECT_EQ(i.y, 66);
        }
        if (i.nKind == kRankItemText && i.text == "420") {
            EXPECT_EQ(i.y, 50);
        }
    }
    EXPECT_EQ(marks, 1);
    // Nothing shown: nothing drawn.
    RESULTVIEW none = {};
    // A view with no genre shown gives no items at all, not even the box.
    EXPECT_TRUE(ResultItems(0, 0, none).empty());
}
