// The database container: built-in defaults, the editor's load with its fallbacks and
// write-back, the game's load, and saving.
#include "data/database.h"
#include "data/file_name.h"
#include "tests/data/database_bytes.h"

namespace {
// File names in list index order: index 0 is AnimeSet.dat and index 9 is Bgm.dat. Every index used
// by the helpers and tests below refers to this order.
const char* const kListFiles[kDatabaseLists] = {"AnimeSet.dat", "Anime.dat",       "Bmp_CharaExc.dat", "SwordType.dat",
                                                "Effect.dat",   "CharaEffect.dat", "ScrEffect.dat",    "Picture.dat",
                                                "Sound.dat",    "Bgm.dat"};

// The ten files the built-in database makes, as the layouts define them.
std::vector<std::vector<uint8_t>> DefaultImages() {
    // One image per list, placed at the index of its name in kListFiles.
    std::vector<std::vector<uint8_t>> img(kDatabaseLists);
    Bytes b;
    PutDefaultAnimeSet(b);
    img[0] = ListFile(646, 1, b);
    b = {};
    PutAnime(b, 646, "なし", {{}});
    PutAnime(b, 646, "アクションA", {{}});
    img[1] = ListFile(646, 2, b);
    b = {};
    PutBmpCharaExc(b, 646, "", "");
    PutBmpCharaExc(b, 646, "", "");
    img[2] = ListFile(646, 2, b);
    b = {};
    // A sword type's first position has time 1 while later ones start at 0, so the expected
    // position is set by hand.
    SwordPosV first;
    first.time = 1;
    PutSwordType(b, 646, "", "", "", {first});
    img[3] = ListFile(646, 1, b);
    b = {};
    PutEffect(b, 646, "", "", {});
    PutEffect(b, 646, "", "", {});
    img[4] = ListFile(646, 2, b);
    // Written before the none entries are fixed: both records still have kind 1.
    b = {};
    PutKindRecord(b, "", 1);
    PutKindRecord(b, "", 1);
    img[5] = ListFile(646, 2, b);
    // Screen effects share the character effect layout, so list 6 gets the same image as list 5.
    img[6] = ListFile(646, 2, b);
    b = {};
    PutMedia(b, 646, "", "");
    PutMedia(b, 646, "", "");
    // Pictures, sounds and music share one media layout, so lists 7 to 9 hold identical images.
    img[7] = img[8] = img[9] = ListFile(646, 2, b);
    return img;
}

// A small file of list i whose first record is named `name`, at version v.
std::vector<uint8_t> NamedListFile(int i, const std::string& name, int v = 646) {
    Bytes b;
    switch (i) {
    case 0: PutAnimeSetBase(b, v, name); b.i32(4); for (int k = 0; k < 4; k++) PutAnime(b, v, "a", {{}}); break;
    case 1: PutAnime(b, v, name, {{}}); break;
    case 2: PutBmpCharaExc(b, v, name, "p"); break;
    case 3: PutSwordType(b, v, name, "", "", {{}}); break;
    case 4: PutEffect(b, v, name, "", {}); break;
    case 5:
    // Kind 3 is not 0, so it shows whether a load forced the first record to kind 0.
    case 6: PutKindRecord(b, name, 3); break;
    default: PutMedia(b, v, name, "p"); break;
    }
    return ListFile(v, 1, b);
}

// The list at index i must hold at least one record.
std::string FirstName(cEdDatabase& db, int i) {
    switch (i) {
    case 0: return db.m_vAnimeSet[0].m_strName;
    case 1: return db.m_vAnime[0].m_strName;
    case 2: return db.m_vBmpCharaExc[0].m_strName;
    case 3: return db.m_vSwordType[0].m_strName;
    case 4: return db.m_vEffect[0].m_strName;
    case 5: return db.m_vCharaEffect[0].m_strName;
    case 6: return db.m_vScrEffect[0].m_strName;
    case 7: return db.m_vPicture[0].m_strName;
    case 8: return db.m_vSound[0].m_strName;
    default: return db.m_vBgm[0].m_strName;
    }
}

// Both paths use backslash separators with the file name from kListFiles.
std::string DataPath(int i) { return std::string("data\\database\\") + kListFiles[i]; }
std::string DefaultPath(int i) { return std::string("default\\database\\") + kListFiles[i]; }

// SetUp creates data\database so that data files can be written. Only tests that need the template
// folder call MakeTemplate.
class Database : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        PlatCreateDirectory("data");
        PlatCreateDirectory("data\\database");
    }
    void MakeTemplate() {
        PlatCreateDirectory("default");
        PlatCreateDirectory("default\\database");
    }
};
}  // namespace

TEST_F(Database, PathsFollowTheListOrder) {
    for (int i = 0; i < kDatabaseLists; i++) {
        SCOPED_ROW(i);
        EXPECT_EQ(DatabaseFileName(i), DataPath(i));
        EXPECT_EQ(DatabaseDefaultName(i), DefaultPath(i));
    }
}

TEST_F(Database, BuiltInDefaults) {
    cEdDatabase db;
    EXPECT_EQ(db.m_vAnimeSet.size(), 1u);
    EXPECT_EQ(db.m_vSwordType.size(), 1u);
    ASSERT_EQ(db.m_vAnime.size(), 2u);
    EXPECT_EQ(db.m_vAnime[0].m_strName, "なし");
    EXPECT_EQ(db.m_vAnime[1].m_strName, "アクションA");
    for (size_t n : {db.m_vBmpCharaExc.size(), db.m_vEffect.size(), db.m_vCharaEffect.size(), db.m_vScrEffect.size(),
                     db.m_vPicture.size(), db.m_vSound.size(), db.m_vBgm.size()})
        EXPECT_EQ(n, 2u);
    // A fresh database is not written as one record.
    cFileStream out("x");
    db.Write(&out);
    EXPECT_EQ(out.Bytes(), (std::vector<uint8_t>)Bytes().i32(0).i32(0));
}

TEST_F(Database, DefaultsWrittenToAnEmptyDataFolder) {
    cEdDatabase db;
    // With neither data nor template files, LoadAll still returns 1 and writes every list's
    // built-in records out in the 646 layout.
    EXPECT_EQ(db.LoadAll(), 1);
    auto img = DefaultImages();
    for (int i = 0; i < kDatabaseLists; i++) {
        SCOPED_ROW(kListFiles[i]);
        EXPECT_EQ(FileBytes(DataPath(i).c_str()), img[i]);
    }
    // In memory the first effect record is already kind 0, while the file written during the load,
    // img[5], still holds kind 1.
    EXPECT_EQ(db.m_vCharaEffect[0].m_nKind, 0);
    EXPECT_EQ(db.m_vCharaEffect[1].m_nKind, 1);
    EXPECT_EQ(db.m_vScrEffect[0].m_nKind, 0);
    EXPECT_EQ(db.m_vAnime[1].m_strName, "アクションA");
    // Saved, the none entries go out with kind 0.
    ASSERT_EQ(db.SaveAll(), 1);
    Bytes b;
    PutKindRecord(b, "", 0);
    PutKindRecord(b, "", 1);
    // After saving, both effect files hold kind 0 in their first record.
    EXPECT_EQ(FileBytes(DataPath(5).c_str()), ListFile(646, 2, b));
    EXPECT_EQ(FileBytes(DataPath(6).c_str()), ListFile(646, 2, b));
    // The animation set file comes out of the save unchanged.
    EXPECT_EQ(FileBytes(DataPath(0).c_str()), img[0]);
}

TEST_F(Database, TemplateFillsAnEmptyDataFolder) {
    MakeTemplate();
    // The template files are written at version 600, below the current layout.
    for (int i = 0; i < kDatabaseLists; i++) PutFile(DefaultPath(i).c_str(), NamedListFile(i, "雛形", 600));
    cEdDatabase db;
    EXPECT_EQ(db.LoadAll(), 1);
    for (int i = 0; i < kDatabaseLists; i++) {
        SCOPED_ROW(kListFiles[i]);
        EXPECT_EQ(FirstName(db, i), "雛形");
        auto bytes = FileBytes(DataPath(i).c_str());
        ASSERT_GE(bytes.size(), 8u);
        EXPECT_EQ(bytes[0] | bytes[1] << 8, 646);
        // The template file itself is never rewritten.
        EXPECT_EQ(FileBytes(DefaultPath(i).c_str()), NamedListFile(i, "雛形", 600));
    }
    // The none entries are fixed in memory; the template's kind 3 went to data\ as it was.
    EXPECT_EQ(db.m_vCharaEffect[0].m_nKind, 0);
    EXPECT_EQ(db.m_vScrEffect[0].m_nKind, 0);
}

TEST_F(Database, EachListFallsBackOnItsOwn) {
    MakeTemplate();
    // Only list 1 has a data file; list 7 has only a template, and list 8 has neither.
    PutFile(DataPath(1).c_str(), NamedListFile(1, "作業"));
    PutFile(DefaultPath(1).c_str(), NamedListFile(1, "雛形"));
    PutFile(DefaultPath(7).c_str(), NamedListFile(7, "雛形"));
    auto dataAnime = FileBytes(DataPath(1).c_str());
    cEdDatabase db;
    db.LoadAll();
    EXPECT_EQ(FirstName(db, 1), "作業");
    EXPECT_EQ(db.m_vAnime.size(), 1u);
    // A data file that loads is not written back during LoadAll.
    EXPECT_EQ(FileBytes(DataPath(1).c_str()), dataAnime);
    EXPECT_EQ(FirstName(db, 7), "雛形");
    EXPECT_EQ(FileBytes(DataPath(7).c_str()), NamedListFile(7, "雛形"));
    // With no file anywhere, list 8 falls back to the built-in image.
    EXPECT_EQ(FileBytes(DataPath(8).c_str()), DefaultImages()[8]);
}

TEST_F(Database, OldDataFileIsUpgradedInMemoryAndWrittenOnlyBySave) {
    Bytes b;
    PutMedia(b, 150, "古い絵", "bmp\\old.bmp");
    std::vector<uint8_t> old = ListFile(150, 1, b);
    PutFile(DataPath(7).c_str(), old);
    cEdDatabase db;
    db.LoadAll();
    // Loading a version 150 file leaves it untouched on disk; only SaveAll writes it in the 646
    // layout.
    EXPECT_EQ(FileBytes(DataPath(7).c_str()), old);
    EXPECT_EQ(db.m_vPicture.size(), 1u);
    ASSERT_EQ(db.SaveAll(), 1);
    Bytes w;
    PutMedia(w, 646, "古い絵", "bmp\\old.bmp");
    EXPECT_EQ(FileBytes(DataPath(7).c_str()), ListFile(646, 1, w));
}

TEST_F(Database, NoneEntriesAreForcedToKindZero) {
    Bytes b;
    PutKindRecord(b, "なし", 3);
    PutKindRecord(b, "点滅", 6, {10, 2, 0, 0, 0});
    PutFile(DataPath(5).c_str(), ListFile(646, 2, b));
    PutFile(DataPath(6).c_str(), ListFile(646, 2, b));
    cEdDatabase db;
    db.LoadAll();
    // Only the first record is forced to kind 0; the second keeps its stored kind 6.
    EXPECT_EQ(db.m_vCharaEffect[0].m_nKind, 0);
    EXPECT_EQ(db.m_vCharaEffect[1].m_nKind, 6);
    EXPECT_EQ(db.m_vScrEffect[0].m_nKind, 0);
    EXPECT_EQ(db.m_vScrEffect[1].m_nKind, 6);
    db.m_vCharaEffect[0].m_nKind = 5;
    db.SaveAll();
    // SaveAll applies the same rule, so the 5 set by hand is back to 0.
    EXPECT_EQ(db.m_vCharaEffect[0].m_nKind, 0);
}

// A stored count of 0 would leave no none entry: the built-in records take its place.
TEST_F(Database, EmptyEffectListsGetTheirNoneEntry) {
    // A valid header with a count of 0 and no records.
    PutFile(DataPath(5).c_str(), ListFile(646, 0, Bytes()));
    PutFile(DataPath(6).c_str(), ListFile(646, 0, Bytes()));
    cEdDatabase db;
    EXPECT_EQ(db.LoadAll(), 1);
    ASSERT_EQ(db.m_vCharaEffect.size(), 2u);
    ASSERT_EQ(db.m_vScrEffect.size(), 2u);
    EXPECT_EQ(db.m_vCharaEffect[0].m_nKind, 0);
    EXPECT_EQ(db.m_vScrEffect[0].m_nKind, 0);
    // The files stay as read; the game's load mends its lists the same way.
    cEdDatabase game;
    EXPECT_EQ(game.LoadAllForGame(), 1);
    EXPECT_EQ(game.m_vCharaEffect.size(), 2u);
}

// A data\ file of a newer program is refused and must not be replaced by the fallback.
TEST_F(Database, NewerDataFileIsLeftAlone) {
    Bytes b;
    PutMedia(b, 646, "新しい", "p");
    // The record is in the 646 layout, but the header says 700, newer than the current layout.
    std::vector<uint8_t> newer = ListFile(700, 1, b);
    PutFile(DataPath(9).c_str(), newer);
    cEdDatabase db;
    EXPECT_EQ(db.LoadAll(), 1);
    EXPECT_EQ(FileBytes(DataPath(9).c_str()), newer);
    // The refused file leaves the list with its two built-in records.
    EXPECT_EQ(db.m_vBgm.size(), 2u);
}

TEST_F(Database, GameReadsDataOnlyAndStopsAtTheFirstMissingFile) {
    MakeTemplate();
    for (int i = 0; i < kDatabaseLists; i++) {
        // Every data file is written except list 4, and every template exists, so a template may
        // not be taken in place of the missing file.
        if (i != 4) PutFile(DataPath(i).c_str(), NamedListFile(i, "読込"));
        PutFile(DefaultPath(i).c_str(), NamedListFile(i, "雛形"));
    }
    cRecordingPlatform plat;
    cEdDatabase db;
    // The game's load returns 0 and shows one box naming the missing file.
    EXPECT_EQ(db.LoadAllForGame(), 0);
    ASSERT_EQ(plat.boxes.size(), 1u);
    EXPECT_EQ(plat.boxes[0].text, "data\\database\\Effect.dat のロードに失敗！");
    EXPECT_EQ(plat.boxes[0].caption, "エラー");
    EXPECT_EQ(plat.boxes[0].type, mb::Ok);
    // Lists 0 to 3 come before the missing one and were read.
    for (int i = 0; i < 4; i++) EXPECT_EQ(FirstName(db, i), "読込");
    EXPECT_EQ(FirstName(db, 5), "");  // not read
    // The unread list 5 still holds its two built-in records.
    EXPECT_EQ(db.m_vCharaEffect.size(), 2u);
    EXPECT_FALSE(FileExists(DataPath(4).c_str()));  // the game writes nothing

    PutFile(DataPath(4).c_str(), NamedListFile(4, "読込"));
    cEdDatabase all;
    // With every file present the load returns 1 and adds no box.
    EXPECT_EQ(all.LoadAllForGame(), 1);
    EXPECT_EQ(plat.boxes.size(), 1u);
    for (int i = 0; i < kDatabaseLists; i++) EXPECT_EQ(FirstName(all, i), "読込");
    // The game's load forces the first effect record to kind 0 as well.
    EXPECT_EQ(all.m_vCharaEffect[0].m_nKind, 0);
}

TEST_F(Database, GameMissingFirstFile) {
    cRecordingPlatform plat;
    cEdDatabase db;
    // With nothing on disk the first list in order is the one named, and no file is created.
    EXPECT_EQ(db.LoadAllForGame(), 0);
    ASSERT_EQ(plat.boxes.size(), 1u);
    EXPECT_EQ(plat.boxes[0].text, "data\\database\\AnimeSet.dat のロードに失敗！");
    EXPECT_FALSE(FileExists(DataPath(0).c_str()));
}

// A failed write is never reported as success, and the first failure is named.
TEST_F(Database, SaveAllReportsTheFirstFailedFile) {
    cRecordingPlatform plat;
    cEdDatabase db;
    // The first save succeeds and creates every file the later comparisons need.
    ASSERT_EQ(db.SaveAll(), 1);
    EXPECT_TRUE(plat.boxes.empty());
    auto before = FileBytes(DataPath(9).c_str());
    auto soundBefore = FileBytes(DataPath(8).c_str());

    // A folder in the way of a file's temporary copy makes that one write fail.
    PlatCreateDirectory((DataPath(3) + ".tmp~").c_str());
    PlatCreateDirectory((DataPath(8) + ".tmp~").c_str());
    db.m_vBgm[0].m_strName = "変更";
    db.m_vSound[0].m_strName = "変更";
    // Lists 3 and 8 both fail; the box names SwordType.dat, the earlier of the two in list order.
    EXPECT_EQ(db.SaveAll(), 0);
    ASSERT_EQ(plat.boxes.size(), 1u);
    EXPECT_EQ(plat.boxes[0].text, "data\\database\\SwordType.dat の保存に失敗！");
    EXPECT_EQ(plat.boxes[0].caption, "エラー");
    // The others were written; the failed ones kept their previous file.
    EXPECT_NE(FileBytes(DataPath(9).c_str()), before);
    EXPECT_EQ(FileBytes(DataPath(8).c_str()), soundBefore);
    int named = 0;
    // The report names both failed files, not only the first.
    for (auto& line : ReportLines()) named += line.find("SwordType.dat") != std::string::npos || line.find("Sound.dat") != std::string::npos;
    EXPECT_GE(named, 2);
}

TEST_F(Database, WriteBackFailureIsIgnored) {
    // The folder blocks the write-back of list 2 during the load.
    PlatCreateDirectory((DataPath(2) + ".tmp~").c_str());
    cEdDatabase db;
    // LoadAll still returns 1, list 2 keeps its built-in records and is not on disk, and the lists
    // after it are still written.
    EXPECT_EQ(db.LoadAll(), 1);
    EXPECT_FALSE(FileExists(DataPath(2).c_str()));
    EXPECT_TRUE(FileExists(DataPath(3).c_str()));
    EXPECT_EQ(db.m_vBmpCharaExc.size(), 2u);
}
