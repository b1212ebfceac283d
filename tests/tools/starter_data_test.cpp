// The starter's template data below default\: database, system data, project options, common
// variable names and world map, read through the programs' own readers.
#include "common/paths.h"
#include "data/database.h"
#include "data/database_list.h"
#include "data/effect_kind.h"
#include "data/prj_option.h"
#include "data/system.h"
#include "data/system_tables.h"
#include "data/var_name.h"
#include "data/world_map.h"
#include "tests/tools/starter_files.h"
#include "tools/host/starter/starter.h"
#include "tools/host/starter/template/database_ids.h"
#include "tools/host/starter/template/default_path.h"
#include "tools/host/starter/template/template.h"
#include "tools/host/starter/template/world_map_layout.h"

#include <functional>
#include <set>

namespace tpl = starter::tpl;

namespace {
// Builds the path of a file below the starter's default folder, so Default("System.dat") asks
// StarterFile for "default/System.dat".
std::string Default(const char* rel) { return StarterFile(std::string("default/") + rel); }

// Loads one database list from default/database and succeeds only when the reader returns true and
// LastReadComplete also reports the whole file was read, so a file whose records stop early fails
// here.
template <class T>
bool LoadList(cVector<T>& list, const char* name) {
    return LoadRecordListFile(list, Default((std::string("database/") + name).c_str()).c_str()) &&
           cDataRecord::LastReadComplete();
}

// Reads a file with the programs' reader and writes it again with their writer.
template <class T>
bool ListRoundTrip(const std::string& in, const std::string& out) {
    cVector<T> list;
    // A partial read would be written back shorter, so it is rejected before any writing and the
    // byte comparison only ever sees fully read lists.
    if (!LoadRecordListFile(list, in.c_str()) || !cDataRecord::LastReadComplete()) return false;
    // The writer reports success with a nonzero result; the caller compares the written file
    // against the original bytes.
    return SaveRecordListFile(list, out.c_str()) != 0;
}
// The same round trip for files that hold one record rather than a list, through the record's own
// Load and Save.
template <class T>
bool RecordRoundTrip(const std::string& in, const std::string& out) {
    T r;
    if (!r.Load(in.c_str()) || !cDataRecord::LastReadComplete()) return false;
    return r.Save(out.c_str()) != 0;
}
bool NamesRoundTrip(const std::string& in, const std::string& out) {
    cVector<cEdVarName> names;
    if (!LoadGValInfo(names, in.c_str()) || !cDataRecord::LastReadComplete()) return false;
    // The common variable names file must also hold exactly kCommonVarCount names; this is a
    // non-fatal expectation, so the file is still written and compared.
    EXPECT_EQ(names.size(), (size_t)kCommonVarCount);
    return SaveGValInfo(names, out.c_str()) != 0;
}

const char* const kNone = "なし";
}  // namespace

class StarterData : public ScratchTest {};

// Each case pairs a file below default with the reader and writer for its layout, so every
// template file goes through read, write and byte comparison.
TEST_F(StarterData, EveryFileReadsAndWritesBackUnchanged) {
    struct Case {
        const char* file;
        std::function<bool(const std::string&, const std::string&)> roundTrip;
    };
    const Case cases[] = {
        {"database/AnimeSet.dat", ListRoundTrip<cEdAnimeSet>},
        {"database/Anime.dat", ListRoundTrip<cEdAnime>},
        {"database/Bmp_CharaExc.dat", ListRoundTrip<cEdBmpCharaExc>},
        {"database/SwordType.dat", ListRoundTrip<cEdSwordType>},
        {"database/Effect.dat", ListRoundTrip<cEdEffect>},
        {"database/CharaEffect.dat", ListRoundTrip<cEdCharaEffect>},
        {"database/ScrEffect.dat", ListRoundTrip<cEdScrEffect>},
        {"database/Picture.dat", ListRoundTrip<cEdPicture>},
        {"database/Sound.dat", ListRoundTrip<cEdSound>},
        {"database/Bgm.dat", ListRoundTrip<cEdBgm>},
        {"System.dat", RecordRoundTrip<cEdSystem>},
        {"PrjOption.dat", RecordRoundTrip<cEdPrjOption>},
        {"WorldMap.dat", RecordRoundTrip<cEdWorldMap>},
        {"GValInfo.dat", NamesRoundTrip},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.file);
        std::string in = Default(c.file);
        std::vector<uint8_t> before = FileBytes(in.c_str());
        // At least eight bytes must exist before the version is read from the first four.
        ASSERT_GE(before.size(), 8u);
        // The first four bytes, read little-endian, must equal kDataVersion; bytes 34 12 00 00
        // would give 0x1234.
        EXPECT_EQ(before[0] | before[1] << 8 | before[2] << 16 | before[3] << 24, kDataVersion);
        ASSERT_TRUE(c.roundTrip(in, "again.dat"));
        // Byte-for-byte equality means the writer reproduces every field and count the reader took
        // in.
        EXPECT_TRUE(FileBytes("again.dat") == before);
    }
}

TEST(StarterDatabase, SoundsAndMusicNameTheStarterFiles) {
    cVector<cEdSound> sounds;
    cVector<cEdBgm> music;
    ASSERT_TRUE(LoadList(sounds, "Sound.dat"));
    ASSERT_TRUE(LoadList(music, "Bgm.dat"));
    // Each list holds one entry per starter file plus entry 0, the none entry with the kNone name
    // and an empty path.
    ASSERT_EQ(sounds.size(), (size_t)tpl::kSoundFileCount + 1);
    ASSERT_EQ(music.size(), (size_t)tpl::kBgmFileCount + 1);
    EXPECT_EQ(sounds[0].m_strName, kNone);
    EXPECT_EQ(sounds[0].m_strPath, "");
    EXPECT_EQ(music[0].m_strName, kNone);
    EXPECT_EQ(music[0].m_strPath, "");
    for (int i = 1; i <= tpl::kSoundFileCount; i++) {
        SCOPED_ROW(i);
        // Entry i names template file i-1 below wave, with the backslash the project data stores,
        // so entry 1 must be "wave\\" followed by kSoundFiles[0].
        EXPECT_EQ(sounds[(size_t)i].m_strPath, std::string("wave\\") + tpl::kSoundFiles[i - 1]);
        // StarterDataFile turns the stored project path into where the build placed the file.
        EXPECT_TRUE(FileExists(StarterDataFile(sounds[(size_t)i].m_strPath).c_str()));
    }
    for (int i = 1; i <= tpl::kBgmFileCount; i++) {
        SCOPED_ROW(i);
        EXPECT_EQ(music[(size_t)i].m_strPath, std::string("bgm\\") + tpl::kBgmFiles[i - 1]);
        EXPECT_TRUE(FileExists(StarterDataFile(music[(size_t)i].m_strPath).c_str()));
    }
}

TEST(StarterDatabase, NamesFitTheEditorAndBitmapPathsExist) {
    cVector<cEdAnimeSet> sets;
    cVector<cEdAnime> animes;
    cVector<cEdBmpCharaExc> bitmaps;
    cVector<cEdSwordType> swords;
    cVector<cEdEffect> effects;
    cVector<cEdCharaEffect> charaEffects;
    cVector<cEdScrEffect> scrEffects;
    cVector<cEdPicture> pictures;
    cVector<cEdSound> sounds;
    cVector<cEdBgm> music;
    ASSERT_TRUE(LoadList(sets, "AnimeSet.dat") && LoadList(animes, "Anime.dat") &&
                LoadList(bitmaps, "Bmp_CharaExc.dat") && LoadList(swords, "SwordType.dat") &&
                LoadList(effects, "Effect.dat") && LoadList(charaEffects, "CharaEffect.dat") &&
                LoadList(scrEffects, "ScrEffect.dat") && LoadList(pictures, "Picture.dat") &&
                LoadList(sounds, "Sound.dat") && LoadList(music, "Bgm.dat"));
    // Every list the editor shows from entry 1 has an entry to show.
    EXPECT_GE(sets.size(), 1u);
    EXPECT_GE(swords.size(), 1u);
    // These lists are shown from entry 1, so they need entry 0 plus at least one more.
    for (size_t n : {animes.size(), bitmaps.size(), effects.size(), charaEffects.size(), scrEffects.size(),
                     pictures.size(), sounds.size(), music.size()})
        EXPECT_GE(n, 2u);

    std::vector<std::string> names, paths;
    // Collects every record's name and whatever paths pathsOf returns for it; the generic lambdas
    // let one helper walk lists of different record types.
    auto take = [&](const auto& list, auto pathsOf) {
        for (const auto& r : list) {
            names.push_back(r.m_strName);
            for (const std::string& p : pathsOf(r)) paths.push_back(p);
        }
    };
    // Lists whose records name no file contribute names only.
    auto none = [](const auto&) { return std::vector<std::string>{}; };
    auto one = [](const auto& r) { return std::vector<std::string>{r.m_strPath}; };
    take(sets, none);
    take(animes, none);
    take(bitmaps, one);
    // Sword entries name two bitmaps, left and right, and both are checked.
    take(swords, [](const cEdSwordType& s) { return std::vector<std::string>{s.m_strLeftPath, s.m_strRightPath}; });
    take(effects, one);
    take(charaEffects, none);
    take(scrEffects, none);
    take(pictures, one);
    take(sounds, one);
    take(music, one);
    for (const std::string& n : names) {
        SCOPED_ROW(n);
        // The limit counts bytes through size(), so a double-byte character uses two of the
        // twelve.
        EXPECT_LE(n.size(), 12u);  // the editor's name fields
    }
    for (const std::string& p : paths) {
        SCOPED_ROW(p);
        // Empty paths are allowed, as the none entries have no file.
        EXPECT_TRUE(p.empty() || FileExists(StarterDataFile(p).c_str()));
    }
}

namespace {
// A bitmap a database entry names: below its list's folder, written by the tool.
bool LoadDataBmp(cStarterBmp& b, const std::string& path, const char* folder) {
    // rfind with start 0 returns 0 only when path begins with folder, so every entry must lie
    // below its list's folder.
    EXPECT_EQ(path.rfind(folder, 0), 0u) << path;
    std::string rel = path;
    for (char& c : rel) {
        EXPECT_GT((unsigned char)c, 0x20) << path;  // plain ASCII: the same name on every system
        // Backslashes become forward slashes so StarterFile can join the path with the starter
        // root.
        if (c == '\\') c = '/';
    }
    return b.Load(rel);
}
}  // namespace

TEST(StarterDatabase, BitmapEntriesCutTheirFramesFromInsideTheirBitmaps) {
    cVector<cEdBmpCharaExc> bitmaps;
    cVector<cEdSwordType> swords;
    cVector<cEdEffect> effects;
    cVector<cEdPicture> pictures;
    ASSERT_TRUE(LoadList(bitmaps, "Bmp_CharaExc.dat") && LoadList(swords, "SwordType.dat") &&
                LoadList(effects, "Effect.dat") && LoadList(pictures, "Picture.dat"));
    // The counts come from the template constants, so the data and the constants must change
    // together.
    ASSERT_EQ(bitmaps.size(), (size_t)tpl::kCharaExcCount);
    ASSERT_EQ(swords.size(), (size_t)tpl::kSwordCount);
    ASSERT_EQ(effects.size(), (size_t)tpl::kEffCount);
    ASSERT_EQ(pictures.size(), (size_t)tpl::kPicCount);
    // entry 0 of these lists is never loaded: the none entry, without a file
    EXPECT_EQ(bitmaps[0].m_strPath, "");
    EXPECT_EQ(effects[0].m_strPath, "");
    EXPECT_EQ(pictures[0].m_strPath, "");

    // Character bitmaps: frames 0-19 of the sheets, in cells of 32 x size dots, 16 / size a row.
    for (size_t i = 1; i < bitmaps.size(); i++) {
        SCOPED_ROW(bitmaps[i].m_strName);
        cStarterBmp b;
        ASSERT_TRUE(LoadDataBmp(b, bitmaps[i].m_strPath, "bmp\\chara_sp\\"));
        // A normal entry uses multiplier 1; a giant one scales the cell by m_nGiantSize, which
        // must be 1 to 10.
        int m = bitmaps[i].m_bGiant ? bitmaps[i].m_nGiantSize : 1;
        ASSERT_GE(m, 1);
        ASSERT_LE(m, 10);
        // With a giant size of 2 a cell is 64 dots and a row holds 8 cells, so frame 9 sits at x =
        // 64, y = 64.
        int perRow = 16 / m, cell = 32 * m;
        // The sheet width must be a whole number of cells so rows divide evenly.
        EXPECT_EQ(b.W() % cell, 0);
        for (int f = 0; f < 20; f++) {
            SCOPED_ROW(f);
            int x = (f % perRow) * cell, y = (f / perRow) * cell;
            ASSERT_LE(x + cell, b.W());
            ASSERT_LE(y + cell, b.H());
            // Filled only asks for some nonzero index in the cell, so an entirely blank frame
            // fails.
            EXPECT_TRUE(b.Filled(x, y, cell, cell));
        }
    }
    // The dragon entry is giant with size 2, which gives it 64-dot cells at 8 a row.
    EXPECT_EQ(bitmaps[tpl::kCharaExcDragon].m_bGiant, 1);
    EXPECT_EQ(bitmaps[tpl::kCharaExcDragon].m_nGiantSize, 2);

    // Swords: every entry is loaded; each position cuts the same rectangle from both bitmaps.
    for (const cEdSwordType& s : swords) {
        SCOPED_ROW(s.m_strName);
        cStarterBmp left, right;
        ASSERT_TRUE(LoadDataBmp(left, s.m_strLeftPath, "bmp\\sword\\"));
        ASSERT_TRUE(LoadDataBmp(right, s.m_strRightPath, "bmp\\sword\\"));
        // Left and right must be different files.
        EXPECT_NE(s.m_strLeftPath, s.m_strRightPath);
        ASSERT_FALSE(s.m_vPos.empty());
        for (const cEdSwordPos& p : s.m_vPos) {
            // Rows are keyed by source position; a rectangle at 12, 34 shows as 12034.
            SCOPED_ROW(p.m_nSrcX * 1000 + p.m_nSrcY);
            // Direction must lie in 0 to 3 and each position must show for at least one tick.
            EXPECT_GE(p.m_nDir, 0);
            EXPECT_LE(p.m_nDir, 3);
            EXPECT_GE(p.m_nTime, 1);
            EXPECT_GT(p.m_nWidth, 0);
            EXPECT_GT(p.m_nHeight, 0);
            // The same rectangle must fit inside both bitmaps and have content in each, so both
            // sheets must be at least as large as the furthest rectangle.
            for (const cStarterBmp* b : {&left, &right}) {
                ASSERT_GE(p.m_nSrcX, 0);
                ASSERT_GE(p.m_nSrcY, 0);
                ASSERT_LE(p.m_nSrcX + p.m_nWidth, b->W());
                ASSERT_LE(p.m_nSrcY + p.m_nHeight, b->H());
                EXPECT_TRUE(b->Filled(p.m_nSrcX, p.m_nSrcY, p.m_nWidth, p.m_nHeight));
            }
        }
    }

    // Effects: frame n at x = n * width of one row; every frame shows for a while.
    for (size_t i = 1; i < effects.size(); i++) {
        const cEdEffect& e = effects[i];
        SCOPED_ROW(e.m_strName);
        cStarterBmp b;
        ASSERT_TRUE(LoadDataBmp(b, e.m_strPath, "bmp\\effect\\"));
        ASSERT_GE(e.m_nWidth, 1);
        ASSERT_GE(e.m_nHeight, 1);
        // The bitmap is a single row of frames, so its height equals one frame's height.
        EXPECT_EQ(b.H(), e.m_nHeight);
        ASSERT_FALSE(e.m_vFrame.empty());
        for (const cEdEffectFrame& f : e.m_vFrame) {
            SCOPED_ROW(f.m_nFrame);
            EXPECT_GE(f.m_nTime, 1);
            ASSERT_GE(f.m_nFrame, 0);
            // Frame n covers x from n times width; with width 48, frame 2 spans x 96 to 143 and
            // needs a bitmap at least 144 wide.
            ASSERT_LE((f.m_nFrame + 1) * e.m_nWidth, b.W());
            EXPECT_TRUE(b.Filled(f.m_nFrame * e.m_nWidth, 0, e.m_nWidth, e.m_nHeight));
        }
    }

    // Pictures: keyed 8-bit bitmaps below the picture folder.
    for (size_t i = 1; i < pictures.size(); i++) {
        SCOPED_ROW(pictures[i].m_strName);
        cStarterBmp b;
        ASSERT_TRUE(LoadDataBmp(b, pictures[i].m_strPath, "bmp\\picture\\"));
        // Pictures must be 8 bits per pixel and at most 640 by 480.
        EXPECT_EQ(b.layout.bpp, 8);
        EXPECT_LE(b.W(), 640);
        EXPECT_LE(b.H(), 480);
    }
}

TEST(StarterDatabase, AnimationsPlayFramesOfTheCharacterSheets) {
    cVector<cEdAnimeSet> sets;
    cVector<cEdAnime> animes;
    ASSERT_TRUE(LoadList(sets, "AnimeSet.dat"));
    ASSERT_TRUE(LoadList(animes, "Anime.dat"));
    ASSERT_EQ(sets.size(), (size_t)tpl::kAnimeSetCount);
    ASSERT_EQ(animes.size(), (size_t)tpl::kAnimeCount);
    EXPECT_EQ(animes[0].m_strName, kNone);

    // The standard set: stand, walk, fly, fly and move.
    const cEdAnimeSet& standard = sets[tpl::kAnimeSetStandard];
    // Expected frame numbers for each of the four animations of the standard set, in the set's
    // order.
    const std::vector<int> expected[4] = {{0, 1}, {2, 3, 4, 5}, {12, 13}, {12, 13}};
    ASSERT_EQ(standard.m_vAnime.size(), 4u);
    for (int k = 0; k < 4; k++) {
        SCOPED_ROW(k);
        std::vector<int> frames;
        for (const cEdAnimeFrame& f : standard.m_vAnime[(size_t)k].m_vFrame) frames.push_back(f.m_nFrame);
        EXPECT_EQ(frames, expected[k]);
    }

    // Each named animation must start on the first frame the template gives it.
    struct Case {
        int id;
        int firstFrame;
    };
    const Case cases[] = {
        {tpl::kAnimeAttack, tpl::kFrAttack}, {tpl::kAnimeJump, tpl::kFrJump},
        {tpl::kAnimeFall, tpl::kFrFall},     {tpl::kAnimeDamage, tpl::kFrDamage},
        {tpl::kAnimeDefeated, tpl::kFrDefeated}, {tpl::kAnimeCrouch, tpl::kFrCrouch},
        {tpl::kAnimeLookUp, tpl::kFrLookUp}, {tpl::kAnimeClimb, tpl::kFrClimb},
        {tpl::kAnimeVictory, tpl::kFrVictory}, {tpl::kAnimeBlink, tpl::kFrBlink},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.id);
        const cEdAnime& a = animes[(size_t)c.id];
        ASSERT_FALSE(a.m_vFrame.empty());
        EXPECT_EQ(a.m_vFrame[0].m_nFrame, c.firstFrame);
        EXPECT_EQ(a.m_nSampleKind, 1);  // previewed on a character
        // Each of these animations names a sample numbered from 1.
        EXPECT_GE(a.m_nSampleNo, 1);
    }
    // Every frame lies on a 20-frame row and shows for a while.
    for (const cEdAnimeSet& s : sets)
        for (const cEdAnime& a : s.m_vAnime) animes.push_back(a);
    for (const cEdAnime& a : animes)
        for (const cEdAnimeFrame& f : a.m_vFrame) {
            SCOPED_ROW(a.m_strName);
            EXPECT_GE(f.m_nFrame, 0);
            // Frames below 20 match the 20 frames per sheet that the bitmap test requires.
            EXPECT_LT(f.m_nFrame, 20);
            EXPECT_GE(f.m_nTime, 1);
        }
}

TEST(StarterDatabase, EffectsHaveKindsAndParametersTheEditorAccepts) {
    cVector<cEdCharaEffect> chara;
    cVector<cEdScrEffect> screen;
    ASSERT_TRUE(LoadList(chara, "CharaEffect.dat"));
    ASSERT_TRUE(LoadList(screen, "ScrEffect.dat"));
    ASSERT_EQ(chara.size(), (size_t)tpl::kCharaEffCount);
    ASSERT_EQ(screen.size(), (size_t)tpl::kScrEffCount);
    // Records are held as base pointers so character and screen lists share one loop; param gives
    // a kind's limits for a parameter numbered from 1.
    struct Case {
        const char* list;
        std::vector<const cEdEffectKindRecord*> records;
        int kinds;
        const EFFECTPARAM& (*param)(int, int);
    };
    Case cases[] = {{"chara", {}, kCharaEffectKinds, CharaEffectParam}, {"screen", {}, kScrEffectKinds, ScrEffectParam}};
    for (auto& e : chara) cases[0].records.push_back(&e);
    for (auto& e : screen) cases[1].records.push_back(&e);
    for (const Case& c : cases) {
        SCOPED_ROW(c.list);
        // Entry 0 of each list has kind 0, the none entry; real entries use kinds 1 to the list's
        // kind count.
        EXPECT_EQ(c.records[0]->m_nKind, 0);
        for (size_t i = 1; i < c.records.size(); i++) {
            SCOPED_ROW(i);
            const cEdEffectKindRecord& e = *c.records[i];
            ASSERT_GE(e.m_nKind, 1);
            ASSERT_LE(e.m_nKind, c.kinds);
            // Parameters are numbered from 1 for the limit lookup but stored from index 0 in
            // m_anParam.
            for (int p = 1; p <= kEffectParams; p++) {
                const EFFECTPARAM& d = c.param(e.m_nKind, p);
                EXPECT_GE(e.m_anParam[p - 1], d.min);
                EXPECT_LE(e.m_anParam[p - 1], d.max);
            }
            EXPECT_GE(e.m_anParam[0], 1);  // every kind runs for a time
        }
    }
}

TEST(StarterSystemData, TitleSoundsMusicAndModes) {
    cEdSystem sys;
    ASSERT_TRUE(sys.Load(Default("System.dat").c_str()));
    cVector<cEdSound> sounds;
    cVector<cEdBgm> music;
    ASSERT_TRUE(LoadList(sounds, "Sound.dat"));
    ASSERT_TRUE(LoadList(music, "Bgm.dat"));

    EXPECT_EQ(sys.m_strTitle, starter::kGameTitle);
    EXPECT_EQ(sys.m_bTitleImage, 0);
    EXPECT_EQ(sys.m_nColourDepth, 0);
    EXPECT_EQ(sys.m_nWorldCount, tpl::kChallengeWorlds);
    // Every title menu item must be enabled.
    for (const cEdSysMenuItem& m : sys.m_vTitleMenu) EXPECT_EQ(m.m_bEnabled, 1);

    // The system sounds are the first entries of the sound list, slot by slot.
    ASSERT_EQ(sys.m_vSoundFile.size(), (size_t)::kSoundFileCount);
    // Slot i maps to sounds[i + 1], skipping the none entry, so the list needs more entries than
    // there are slots.
    ASSERT_GT(sounds.size(), (size_t)::kSoundFileCount);
    for (int i = 0; i < ::kSoundFileCount; i++) {
        SCOPED_ROW(i);
        EXPECT_EQ(sys.m_vSoundFile[(size_t)i], sounds[(size_t)i + 1].m_strPath);
        EXPECT_TRUE(FileExists(StarterDataFile(sys.m_vSoundFile[(size_t)i]).c_str()));
    }

    // Maps a system music slot to the template music id it must hold; story and challenge share
    // the world music.
    struct Case {
        int slot, bgm;
    };
    const Case cases[] = {{::kBgmTitle, tpl::kBgmTitle}, {::kBgmStory, tpl::kBgmWorld},
                          {::kBgmChallenge, tpl::kBgmWorld}, {::kBgmOption, tpl::kBgmFree}};
    ASSERT_EQ(sys.m_vBgm.size(), (size_t)::kBgmCount);
    for (const Case& c : cases) {
        SCOPED_ROW(c.slot);
        EXPECT_EQ(sys.m_vBgm[(size_t)c.slot], c.bgm);
        EXPECT_EQ(sys.m_vBgmLoop[(size_t)c.slot], 1);
        // The id must lie inside the music list and name a file, so no slot uses the none entry.
        ASSERT_LT((size_t)c.bgm, music.size());
        EXPECT_FALSE(music[(size_t)c.bgm].m_strPath.empty());
    }
}

namespace {
// The starter's world map, walked as the game's world-map scene walks it.
class cWorldWalk {
public:
    // Only a reference to the map is held, so the map must outlive the walker.
    explicit cWorldWalk(const cEdWorldMap& m) : map(m) {}
    const cEdWorldMap& map;
    // World 0 starts as cleared, so a page with world number 0 never stops the walker.
    std::set<int> cleared{0};

    // Linear search returning the first event at the cell, or null when there is none.
    const cEdWorldEvent* EventAt(int x, int y) const {
        for (const cEdWorldEvent& e : map.m_vEvent)
            if (e.m_nX == x && e.m_nY == y) return &e;
        return nullptr;
    }
    // Rows are 1 << m_nPitchShift cells apart in the grid; with shift 6, cell 3, 2 is entry 2 * 64
    // + 3 = 131.
    int Chip(int x, int y) const { return map.m_vGrid[((size_t)y << map.m_nPitchShift) + (size_t)x]; }
    // The pages of the starter need nothing: the first one shows.
    const cEdWorldEventPage* Page(int x, int y) const {
        const cEdWorldEvent* e = EventAt(x, y);
        // Null when the cell has no event or the event has no pages.
        return e && !e->m_vPage.empty() ? &e->m_vPage[0] : nullptr;
    }
    bool CanEnter(int x, int y) const {
        // Cells outside the map can never be entered, which keeps ReachableWorlds from indexing
        // outside seen.
        if (x < 0 || y < 0 || x >= map.m_nWidth || y >= map.m_nHeight) return false;
        const cEdWorldEventPage* p = Page(x, y);
        // An event cell can be entered unless its page has type 2, whatever chip lies below it.
        if (p) return p->m_nType != 2;
        // A cell without an event follows its chip's blocked flag.
        return !map.m_vChip[(size_t)Chip(x, y)].m_bBlocked;
    }
    // A world not yet cleared stops the walker: it plays the world or steps back.
    bool Stops(int x, int y) const {
        const cEdWorldEventPage* p = Page(x, y);
        // Only a type 0 page stops, and only while its world is not cleared and the page does not
        // let the walker pass uncleared.
        return p && p->m_nType == 0 && !cleared.count(p->m_nWorldNo) && !p->m_bPassUncleared;
    }
    // The worlds that stop the walker, reached from the start over the cells it may cross.
    std::set<int> ReachableWorlds() const {
        std::set<int> worlds;
        // One flag per cell in row-major order by map width, independent of the grid's pitch.
        std::vector<bool> seen((size_t)(map.m_nWidth * map.m_nHeight));
        // Depth-first search with an explicit stack; the order of visits does not change the
        // resulting set.
        std::vector<std::pair<int, int>> todo{{map.m_nStartX, map.m_nStartY}};
        seen[(size_t)(map.m_nStartY * map.m_nWidth + map.m_nStartX)] = true;
        while (!todo.empty()) {
            auto [x, y] = todo.back();
            todo.pop_back();
            // A stopping cell records its world and is not expanded, so anything behind an
            // uncleared world stays unreached.
            if (Stops(x, y)) {
                worlds.insert(Page(x, y)->m_nWorldNo);
                continue;
            }
            const int step[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (auto& d : step) {
                int nx = x + d[0], ny = y + d[1];
                // Cells are marked when pushed, so none is pushed twice.
                if (!CanEnter(nx, ny) || seen[(size_t)(ny * map.m_nWidth + nx)]) continue;
                seen[(size_t)(ny * map.m_nWidth + nx)] = true;
                todo.push_back({nx, ny});
            }
        }
        return worlds;
    }
};

// "data\stg4\stage1.stg4_646" -> "stage1"
std::string StageBase(const std::string& path) {
    std::string name = tpl::LeafName(path);
    return name.substr(0, name.find('.'));
}
}  // namespace

TEST(StarterWorldMap, MapPicturesAndEventsFitTheSheets) {
    cEdWorldMap map;
    ASSERT_TRUE(map.Load(Default("WorldMap.dat").c_str()));
    cStarterBmp chips, events;
    ASSERT_TRUE(chips.Load("bmp/WorldMapChip.bmp"));
    ASSERT_TRUE(events.Load("bmp/WorldEvent.bmp"));
    // With a chip sheet of 256 by 128 dots there would be 8 * 4 = 32 chip cells; event graphics
    // are rows of 32 dots.
    const int chipCells = (chips.W() / 32) * (chips.H() / 32), eventRows = events.H() / 32;

    EXPECT_EQ(map.m_nWidth, tpl::kWorldWidth);
    EXPECT_EQ(map.m_nHeight, tpl::kWorldHeight);
    EXPECT_EQ(map.m_nStartX, tpl::kWorldStartX);
    EXPECT_EQ(map.m_nStartY, tpl::kWorldStartY);
    for (const cEdWorldChip& c : map.m_vChip) {
        EXPECT_GE(c.m_nChipGraphic, 0);
        EXPECT_LT(c.m_nChipGraphic, chipCells);
    }
    for (int y = 0; y < map.m_nHeight; y++)
        for (int x = 0; x < map.m_nWidth; x++) {
            SCOPED_ROW(x * 100 + y);
            // Same grid layout as cWorldWalk::Chip; every cell must name an existing chip.
            int chip = map.m_vGrid[((size_t)y << map.m_nPitchShift) + (size_t)x];
            ASSERT_GE(chip, 0);
            ASSERT_LT((size_t)chip, map.m_vChip.size());
        }
    std::vector<const cEdWorldEvent*> all;
    for (const cEdWorldEvent& e : map.m_vEvent) all.push_back(&e);
    // Template events are checked with the placed events.
    for (const cEdWorldEvent& e : map.m_vTemplate) all.push_back(&e);
    for (const cEdWorldEvent* e : all)
        for (const cEdWorldEventPage& p : e->m_vPage) {
            SCOPED_ROW(e->m_szName);
            EXPECT_GE(p.m_nGraphic, 0);
            EXPECT_LT(p.m_nGraphic, eventRows);
            EXPECT_LE(p.m_szWorldName.size(), 20u);  // the editor's world-name field
        }
    // The background image file is checked only when the map uses one.
    EXPECT_TRUE(!map.m_bBackImage || FileExists(StarterDataFile(map.m_szBackImage).c_str()));
    EXPECT_GE(map.m_nBackColor, 16);
    EXPECT_LE(map.m_nBackColor, 207);
}

TEST(StarterWorldMap, TheRoadLeadsThroughTheStoryStagesInTurn) {
    cEdWorldMap map;
    ASSERT_TRUE(map.Load(Default("WorldMap.dat").c_str()));
    cWorldWalk walk(map);
    // The start cell must be enterable and must not itself stop the walker.
    ASSERT_TRUE(walk.CanEnter(map.m_nStartX, map.m_nStartY));
    ASSERT_FALSE(walk.Stops(map.m_nStartX, map.m_nStartY));

    // From the start only world 1 can be reached; once it is cleared, only world 2; and so on.
    for (int n = 1; n <= tpl::kStoryStageCount; n++) {
        SCOPED_ROW(n);
        // After worlds 1 to n-1 are cleared, exactly world n must be reachable.
        EXPECT_EQ(walk.ReachableWorlds(), std::set<int>{n});
        walk.cleared.insert(n);
    }
    // With every story world cleared, nothing on the map stops the walker.
    EXPECT_TRUE(walk.ReachableWorlds().empty());

    // World n plays story stage n; the last one ends the story.
    int worlds = 0;
    // Stage files are looked up only when the build wrote the stg4 folder.
    bool stagesWritten = FileExists(Default("stg4").c_str());
    for (const cEdWorldEvent& e : map.m_vEvent) {
        // Every event needs a first page; at throws otherwise, and the test fails.
        const cEdWorldEventPage& p = e.m_vPage.at(0);
        SCOPED_ROW(e.m_szName);
        int chip = walk.Chip(e.m_nX, e.m_nY);
        EXPECT_TRUE(chip == tpl::kWcRoad || chip == tpl::kWcBridge);  // events stand on the road
        // Only type 0 pages play a world and are counted.
        if (p.m_nType != 0) continue;
        worlds++;
        ASSERT_GE(p.m_nWorldNo, 1);
        ASSERT_LE(p.m_nWorldNo, tpl::kStoryStageCount);
        EXPECT_EQ(p.m_szStageFile.rfind("data\\stg4\\", 0), 0u);
        EXPECT_EQ(StageBase(p.m_szStageFile), tpl::kStoryStages[p.m_nWorldNo - 1]);
        // The last story world has m_nGameClear 2; every earlier one has 0.
        EXPECT_EQ(p.m_nGameClear, p.m_nWorldNo == tpl::kStoryStageCount ? 2 : 0);
        EXPECT_FALSE(p.m_szWorldName.empty());
        // the game finds the newest numbered file of that name in data\stg4 (copied from default)
        if (stagesWritten) {
            // Drops the leading data folder and joins the rest to default, so
            // "data\\stg4\\stage1.x" is looked for as default/ followed by "stg4\\stage1.x".
            std::string inDefault = StarterFile("default/") + p.m_szStageFile.substr(strlen("data\\"));
            std::string found;
            EXPECT_TRUE(FindLatestNumbered(found, inDefault, "stg4"));
        }
    }
    // Exactly one world event exists per story stage.
    EXPECT_EQ(worlds, tpl::kStoryStageCount);
}

TEST(StarterProjectFiles, OptionsAndCommonVariableNames) {
    cEdPrjOption option;
    ASSERT_TRUE(option.Load(Default("PrjOption.dat").c_str()));
    // The default character uses the hero row of the template.
    EXPECT_EQ(option.m_DefChara.m_nGraphic, tpl::kRowHero);
    EXPECT_EQ(option.m_bAutoGameProgram, 1);
    cVector<cEdVarName> names;
    ASSERT_TRUE(LoadGValInfo(names, Default("GValInfo.dat").c_str()));
    EXPECT_EQ(names.size(), (size_t)kCommonVarCount);
}
