// System data: the defaults' file image, the tables, reading and writing, and every upgrade
// of older files at the version just below and at its threshold.
#include "data/database.h"
#include "data/data_versions.h"
#include "data/database_refs.h"
#include "data/system.h"
#include "data/system_tables.h"
#include "tests/support/test_support.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class SystemTest : public ScratchTest {};

using Texts = std::vector<std::string>;

// As std::string vectors, whole lists compare with EXPECT_EQ and print on failure.
Texts TextsOf(const cVector<cString>& v) { return Texts(v.begin(), v.end()); }
Texts KeysOf(const cEdSystem& s) {
    Texts t;
    for (auto& k : s.m_vIniKey) t.push_back(k.m_strKey);
    return t;
}
Texts MenuTexts(const cVector<cEdSysMenuItem>& v) {
    Texts t;
    for (auto& m : v) t.push_back(m.m_strText);
    return t;
}
// Numbered("t", 3) gives t0, t1, t2, the names Baseline gives old terms and keys.
Texts Numbered(const char* prefix, int n) {
    Texts t;
    for (int i = 0; i < n; i++) t.push_back(prefix + std::to_string(i));
    return t;
}

// Puts the current g_nDataVersion in front as the four-byte header, the image ReadFromBytes
// expects.
std::vector<uint8_t> WriteToBytes(cEdSystem& s) {
    cFileStream out("unused");
    out.WriteInt(g_nDataVersion);
    s.Write(&out);
    return out.Bytes();
}

// Reads a whole file image (version header first) as Load does.
void ReadFromBytes(cEdSystem& s, const std::vector<uint8_t>& file) {
    ASSERT_GE(file.size(), 4u);
    int32_t v;
    memcpy(&v, file.data(), 4);
    // Set before Read because it is the version Read goes by to pick the layout.
    g_nFileVersion = v;
    cFileStream in(file.data() + 4, file.size() - 4, "System.dat");
    s.Read(&in);
    EXPECT_FALSE(in.Bad());
    // The stream must be neither bad nor left with unread bytes, so a reader that skips or
    // over-reads any field fails here.
    EXPECT_EQ(in.Left(), 0u);
}

// ------------------------------------------------------------------ the file of defaults

TEST_F(SystemTest, DefaultsWriteTheirExactImage) {
    // Header 646, then the count of plain fields: 14 + 10 + 4 + 9 = 37 on the lines below, the
    // transparent colour taking three one-byte entries.
    Bytes b;
    b.i32(646).i32(37);
    // 1UP at clear, score per 1UP, hide on pause, symbols, font, even spacing, test-play flows,
    // replay keys, title image, share lives, death to map, lives on map, worlds, all open
    b.i32(0).i32(100).i32(1).i32(0).i32(60).i32(0).i32(0).i32(1).i32(1).i32(1).i32(1).i32(1).i32(40).i32(1);
    // story high, total, reset, retry; challenge high, total, reset, retry; free reset; test reset
    b.i32(1).i32(1).i32(1).i32(1).i32(1).i32(1).i32(1).i32(1).i32(1).i32(0);
    b.i32(0).u8(0).u8(0).u8(0);  // colour depth, transparent colour
    // old auto scroll, old giant fly, death effect, invincible effect, its speed, colour
    // animation, old flow check, old thunder, old block summon
    b.i32(0).i32(0).i32(0).i32(0).i32(16).i32(0).i32(0).i32(0).i32(0);
    b.i32(1).str("");  // title
    // Twenty-five stock flags as bytes, then 25 reset flags with only 11 and 12 set.
    const int stock[25] = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0};
    b.i32(25);
    for (int x : stock) b.u8((uint8_t)x);
    b.i32(25);
    for (int i = 0; i < 25; i++) b.u8(i == 11 || i == 12 ? 1 : 0);
    const char* labels[5] = {"スコア", "スコア", "HP", "SP", "人"};
    const int digits[5] = {4, 3, 0, 0, 2};
    b.i32(5);
    // Each status item is a count of 6, six ints in OldFile's order (shown, symbol, digits,
    // show-number, bar threshold, bar unit), then a string count of 1 and the label.
    for (int i = 0; i < 5; i++) b.i32(6).i32(1).i32(1).i32(digits[i]).i32(0).i32(0).i32(0).i32(1).str(labels[i]);
    // Lives 5, 5, 5, 99, then infinite lives all 1, each list behind its count of 4.
    b.i32(4).i32(5).i32(5).i32(5).i32(99);
    b.i32(4).i32(1).i32(1).i32(1).i32(1);
    b.i32(4);
    // Four rank items, each a 1, its ranking flag, a 0, a genre count of 5 and five genre bytes;
    // the first three are on with every genre, the fourth off.
    for (int i = 0; i < 4; i++) {
        b.i32(1).i32(i < 3 ? 1 : 0).i32(0).i32(5);
        for (int g = 0; g < 5; g++) b.u8(i < 3 ? 1 : 0);
    }
    const char* terms[28] = {
        "ワールド", "ステージ", "スコア", "ハイスコア", "トータルスコア", "スコア", "残り時間", "クリア時間",
        "残りHP", "残りSP", "ステージに挑む", "やっぱりやめる", "セーブする", "やっぱりやめる",
        "オートセーブＯＮ", "オートセーブＯＦＦ", "保存先が不明です！一度は「セーブ」して下さい！",
        "タイトルへ戻る", "やっぱりやめる", "しゅうりょう", "つづける", "リトライ", "リトライ", "マップへ戻る",
        "Vキーでジャンルの切り替え", "スペースキーでタイトルへ戻る", "スペースキーで終了", "F3キーでランキングへ登録"};
    b.i32(28);
    for (auto t : terms) b.str(t);
    b.i32(17);
    for (int i = 0; i < 17; i++) b.str("");
    b.i32(4).i32(0).i32(0).i32(0).i32(0);
    b.i32(4).u8(1).u8(1).u8(1).u8(1);
    // Each menu entry is three ints, the middle one its enabled flag, then its text.
    auto menu = [&](std::vector<const char*> texts) {
        b.i32((int32_t)texts.size());
        for (auto t : texts) b.i32(1).i32(1).i32(1).str(t);
    };
    menu({"はじめから", "つづきから", "チャレンジ", "フリー", "リプレイ", "オプション", "しゅうりょう"});
    menu({"セーブ", "オートセーブ", "もどる", "タイトルへ"});
    menu({g_szOptionMenuDefault[0], "BGM", "SE", "ランキング登録", "ランキング登録名", "もどる"});
    struct Key { const char* key; int kind, value; };
    const Key keys[9] = {{"Direct3D", 0, 2}, {"WindowMode", 0, 0}, {"Bpp", 0, 0}, {"VSync", 0, 2},
                         {"D3D_FontCache", 0, 0}, {"DD_FontCache", 0, 1}, {"DD_VideoStretch", 0, 0},
                         {"ShowFps", 0, 1}, {"FreeStage", 1, 0}};
    b.i32(9);
    // Nine System.ini keys, each a count of 2 ints (kind, default value) and a count of 2 strings
    // (key, default text).
    for (auto& k : keys) b.i32(2).i32(k.kind).i32(k.value).i32(2).str(k.key).str("");

    cEdSystem s;
    // Save must write exactly this image, so any change in field order or width shows here.
    ASSERT_EQ(s.Save("System.dat"), 1);
    EXPECT_EQ(FileBytes("System.dat"), b.v);
}

// MakeSystemDefaults puts defaults back over changed members: the title empties, the 28 terms
// return, and the font index again names "ＭＳ Ｐゴシック"; the fourth rank item is off with no genres.
TEST_F(SystemTest, DefaultsAfterChangesAndTheirTables) {
    cEdSystem s;
    s.m_strTitle = "x";
    s.m_vTerm.clear();
    s.m_nFont = 3;
    s.MakeSystemDefaults();
    EXPECT_EQ(s.m_strTitle, "");
    ASSERT_EQ(s.m_vTerm.size(), 28u);
    EXPECT_EQ(s.m_vTerm[0], "ワールド");
    EXPECT_EQ(s.m_vTerm[1], "ステージ");
    ASSERT_EQ(s.m_vIniKey.size(), 9u);
    EXPECT_EQ(s.m_vIniKey[0].m_strKey, "Direct3D");
    EXPECT_EQ(s.m_vIniKey[0].m_nDefault, 2);
    EXPECT_EQ(s.m_vIniKey[8].m_nKind, 1);
    EXPECT_EQ(g_szFontNames[s.m_nFont], "ＭＳ Ｐゴシック");
    EXPECT_EQ(s.m_vRankItem[kPlayFourth].m_bRanking, 0);
    EXPECT_EQ(s.m_vRankItem[kPlayFourth].m_vGenre, cByteVector(5, 0));

    EXPECT_EQ(OptionCount(g_szFontNames), 122);
    EXPECT_EQ(g_szFontNames[0], "System");
    EXPECT_EQ(g_szFontNames[59], "ＭＳ ゴシック");
    // In Shift-JIS entry 86 is eight bytes: "HG" takes 2, the five half-width katakana 5, and "E"
    // 1.
    EXPECT_EQ(g_szFontNames[86], "HGｺﾞｼｯｸE");
    EXPECT_EQ(g_szFontNames[121], "Sydnie");
    // The set would shrink on any duplicate name.
    std::set<std::string> unique(g_szFontNames, g_szFontNames + 122);
    EXPECT_EQ(unique.size(), 122u);
    EXPECT_EQ(OptionCount(g_szColourDepth), 2);
    EXPECT_EQ(g_szColourDepth[1], "1677万色(24bit) カラーパレットなし");
    // Half-width katakana are single bytes in Shift-JIS.
    EXPECT_EQ(std::string(g_szFontNames[86]).size(), 8u);
}

// Changes a member in nearly every section, so a read or write mismatch anywhere breaks the round
// trip; reading and writing again must reproduce the bytes.
TEST_F(SystemTest, ChangedDataRoundTripsByteForByte) {
    cEdSystem s;
    s.m_strTitle = "ブレンヴェイル";
    s.m_vStockFlags[3] = 1;
    s.m_vStatusItem[2].m_nBarThreshold = 50;
    s.m_vStatusItem[4].m_bShowNumber = 1;
    s.m_vLives[1] = 9;
    s.m_vRankItem[1].m_vGenre[2] = 0;
    s.m_vTerm[27] = "F3";
    s.m_vSoundFile[16] = "wave\\rank.wav";
    s.m_vBgm[2] = 3;
    s.m_vBgmLoop[0] = 0;
    s.m_vOptionMenu[5].m_bEnabled = 0;
    s.m_vIniKey[8].m_strDefault = "stg4\\a.stg4_646";
    s.m_byKeyG = 177;
    s.m_bOldBlockSummon = 1;
    std::vector<uint8_t> first = WriteToBytes(s);

    cEdSystem r;
    ReadFromBytes(r, first);
    EXPECT_EQ(r.m_strTitle, "ブレンヴェイル");
    EXPECT_EQ(r.m_vSoundFile[16], "wave\\rank.wav");
    EXPECT_EQ(r.m_vIniKey[8].m_strDefault, "stg4\\a.stg4_646");
    EXPECT_EQ(r.m_byKeyG, 177);
    EXPECT_EQ(WriteToBytes(r), first);
}

TEST_F(SystemTest, MusicOutsideTheDatabaseBecomesZero) {
    cEdSystem s;
    s.m_vBgm = {12, 9, 10, -1};
    // Validate(10) allows music 0 to 9: 12, 10 and -1 become 0 and 9 stays.
    s.Validate(10);
    EXPECT_EQ(s.m_vBgm, (cIntVector{0, 9, 0, 0}));

    // Writing and reading check against the project's database.
    cEdDatabase db;
    db.m_vBgm.resize(10);
    // Kept so the global reference can be restored at the end.
    const cEdDatabase* old = ReferenceDatabase();
    SetReferenceDatabase(&db);
    s.m_vBgm = {12, 9, 3, 10};
    std::vector<uint8_t> file = WriteToBytes(s);
    // Writing checks against the 10-track database and changes s itself: 12 and 10 become 0.
    EXPECT_EQ(s.m_vBgm, (cIntVector{0, 9, 3, 0}));
    cEdSystem r;
    r.m_vBgm = {12, 12, 12, 12};
    // Shrinking to four tracks before reading shows Read checks again: 9 becomes 0, 3 stays, and
    // r's earlier 12s are overwritten.
    db.m_vBgm.resize(4);
    ReadFromBytes(r, file);
    EXPECT_EQ(r.m_vBgm, (cIntVector{0, 0, 3, 0}));
    SetReferenceDatabase(old);
}

// ------------------------------------------------------------------ files of older versions

// What an older file holds; written in the layout of its version as the game once wrote it.
struct OldSystem {
    struct Status { int show, symbol, digits, showNumber, threshold, unit; std::string label; };
    struct Rank { int on; std::vector<uint8_t> genre; };
    struct Menu { int on; std::string text; };
    struct Key { int kind; std::string key; int value; std::string text; };
    std::map<std::string, int> raw;
    std::string title = "old";
    std::vector<uint8_t> stock, stockReset, loop;
    std::vector<Status> status;
    std::vector<int> lives, infinite, bgm;
    std::vector<Rank> rank;
    Texts terms, sounds;
    std::vector<Menu> title_menu, map_menu, option_menu;
    std::vector<Key> keys;
};

// The plain fields in file order: name, first version that stores it, first that does not,
// width.
struct RawField { const char* name; int from, until, size; };
// Order matches the file. A field is stored from `from` up to but not including `until`, where
// 9999 means still stored; only Dropped has an end, and KeyR, KeyG and KeyB are one byte.
const RawField kRawFields[] = {
    {"1UpOnClear", kSysVer1UpOnClear, 9999, 4}, {"1UpScore", 0, 9999, 4}, {"HideOnPause", 0, 9999, 4},
    {"Symbols", 0, 9999, 4}, {"Font", kSysVerFont, 9999, 4}, {"EvenSpacing", kSysVerEvenSpacing, 9999, 4},
    {"TestPlayFlows", kSysVerTestPlayFlows, 9999, 4}, {"ReplayKeys", kSysVerReplayKeys, 9999, 4},
    {"TitleImage", kSysVerTitleImage, 9999, 4}, {"ShareLives", 0, 9999, 4},
    {"DeathToMap", kSysVerDeathToMap, 9999, 4}, {"LivesOnMap", kSysVerDeathToMap, 9999, 4},
    {"WorldCount", 0, 9999, 4}, {"AllWorldsOpen", 0, 9999, 4}, {"StoryHigh", kSysVerScoreSwitches, 9999, 4},
    {"StoryTotal", kSysVerScoreSwitches, 9999, 4}, {"StoryReset", kSysVerResetVars, 9999, 4},
    {"StoryRetry", kSysVerRetry, 9999, 4}, {"ChallengeHigh", kSysVerScoreSwitches, 9999, 4},
    {"ChallengeTotal", kSysVerScoreSwitches, 9999, 4}, {"ChallengeReset", kSysVerResetVars, 9999, 4},
    {"ChallengeRetry", kSysVerRetry, 9999, 4}, {"FreeReset", kSysVerResetVars, 9999, 4},
    {"TestReset", kSysVerTestResetVars, 9999, 4}, {"ColourDepth", kSysVerColourDepth, 9999, 4},
    {"KeyR", kSysVerColourDepth, 9999, 1}, {"KeyG", kSysVerColourDepth, 9999, 1},
    {"KeyB", kSysVerColourDepth, 9999, 1}, {"OldAutoScroll", kSysVerOldAutoScrollMoves, 9999, 4},
    {"Dropped", kSysVerSpareSwitch, kSysVerDropSpareSwitch, 4}, {"OldGiantFly", kSysVerOldGiantFlyPos, 9999, 4},
    {"DeathEffect", kSysVerDeathEffectByStatus, 9999, 4}, {"InvincibleEffect", kSysVerInvincibleEffect, 9999, 4},
    {"EffectSpeed", kSysVerEffectSpeed, 9999, 4}, {"ColourAnimation", kSysVerColourAnimation, 9999, 4},
    {"OldFlowCheck", kSysVerOldFlowCheck, 9999, 4}, {"OldThunder", kSysVerOldThunderShot, 9999, 4},
    {"OldBlockSummon", kSysVerOldBlockSummon, 9999, 4},
};

// Half-open: at v equal to until the field is already gone.
bool Stored(const RawField& f, int v) { return v >= f.from && v < f.until; }

// Builds version v's image: header, count of stored plain fields, their values in table order,
// then each list gated by its version threshold.
std::vector<uint8_t> OldFile(int v, const OldSystem& o) {
    Bytes b;
    b.i32(v);
    int n = 0;
    for (auto& f : kRawFields) n += Stored(f, v);
    b.i32(n);
    for (auto& f : kRawFields) {
        if (!Stored(f, v)) continue;
        int value = o.raw.at(f.name);
        if (f.size == 1) b.u8((uint8_t)value);
        else b.i32(value);
    }
    b.i32(1).str(o.title);
    b.i32((int32_t)o.stock.size()).raw(o.stock);
    if (v >= kSysVerStockReset) b.i32((int32_t)o.stockReset.size()).raw(o.stockReset);
    b.i32((int32_t)o.status.size());
    for (auto& s : o.status) {
        // Field count is 3, plus 1 with show-number, plus 2 with bars: 6 at the current version.
        b.i32(3 + (v >= kSysVerStatusNumber) + 2 * (v >= kSysVerStatusBars)).i32(s.show).i32(s.symbol).i32(s.digits);
        if (v >= kSysVerStatusNumber) b.i32(s.showNumber);
        if (v >= kSysVerStatusBars) b.i32(s.threshold).i32(s.unit);
        b.i32(1).str(s.label);
    }
    b.i32((int32_t)o.lives.size());
    for (int x : o.lives) b.i32(x);
    if (v >= kSysVerDeathToMap) {
        b.i32((int32_t)o.infinite.size());
        for (int x : o.infinite) b.i32(x);
    }
    if (v >= kSysVerRankItems) {
        b.i32((int32_t)o.rank.size());
        for (auto& r : o.rank) b.i32(1).i32(r.on).i32(0).i32((int32_t)r.genre.size()).raw(r.genre);
    }
    b.i32((int32_t)o.terms.size());
    for (auto& t : o.terms) b.str(t);
    b.i32((int32_t)o.sounds.size());
    for (auto& t : o.sounds) b.str(t);
    b.i32((int32_t)o.bgm.size());
    for (int x : o.bgm) b.i32(x);
    if (v >= kSysVerBgmLoop) b.i32((int32_t)o.loop.size()).raw(o.loop);
    // The three menus share one layout: 1, enabled flag, 1, text.
    for (auto* m : {&o.title_menu, &o.map_menu, &o.option_menu}) {
        b.i32((int32_t)m->size());
        for (auto& e : *m) b.i32(1).i32(e.on).i32(1).str(e.text);
    }
    b.i32((int32_t)o.keys.size());
    for (auto& k : o.keys) b.i32(2).i32(k.kind).i32(k.value).i32(2).str(k.key).str(k.text);
    return b.v;
}

// A file of version v with the lists of the sizes that version had and recognisable contents.
OldSystem Baseline(int v) {
    OldSystem o;
    int i = 0;
    for (auto& f : kRawFields) {
        // Ints get 1000 plus their table position and bytes 200 plus it (KeyR at position 25 gives
        // 225), so every value is distinct and shows where it landed.
        o.raw[f.name] = f.size == 1 ? 200 + i : 1000 + i;
        i++;
    }
    // Stock lists hold 22 flags before kSysVerStockBodyPower, then 23, 24 and 25, valued 10 + k.
    int stock = v < kSysVerStockBodyPower ? 22 : v < kSysVerStockMaxSP ? 23 : v < kSysVerStockScrollSync ? 24 : 25;
    for (int k = 0; k < stock; k++) o.stock.push_back((uint8_t)(10 + k));
    for (int k = 0; k < 25; k++) o.stockReset.push_back((uint8_t)(100 + k));
    for (int k = 0; k < 5; k++) o.status.push_back({1, 0, k + 1, 0, 7, 0, "s" + std::to_string(k)});
    o.lives = {3, 4, 5, 6};
    o.infinite = {7, 8, 9, 10};
    for (int k = 0; k < 4; k++) o.rank.push_back({k & 1, {1, 0, 1, 0, 1}});
    // Terms number 21, 24, 26 or 28 by version; the map menu 3 before autosave, else 4; keys 6, 7,
    // 8 or 9.
    int terms = v < kSysVerAutoSave ? 21 : v < kSysVerRankHpSp ? 24 : v < kSysVerDeathTerms ? 26 : 28;
    o.terms = Numbered("t", terms);
    o.sounds = Numbered("w", 17);
    o.bgm = {0, 0, 0, 0};
    o.loop = {0, 1, 0, 1};
    for (int k = 0; k < 7; k++) o.title_menu.push_back({k & 1, "m" + std::to_string(k)});
    for (int k = 0; k < (v < kSysVerAutoSave ? 3 : 4); k++) o.map_menu.push_back({k & 1, "p" + std::to_string(k)});
    for (int k = 0; k < 6; k++) o.option_menu.push_back({k & 1, "o" + std::to_string(k)});
    int keys = v < kSysVerDirect3DKey ? 6 : v < kSysVerVideoStretchKey ? 7 : v < kSysVerFontCacheKeys ? 8 : 9;
    for (int k = 0; k < keys; k++) o.keys.push_back({0, "k" + std::to_string(k), 10 + k, ""});
    return o;
}

// Every plain field lands in its member when the file stores it, and takes the value its
// upgrade (or, without one, its default) gives when the file is older.
TEST_F(SystemTest, PlainFieldsOfEveryVersion) {
    // Pairs a member pointer with the value expected when the file lacks the field.
    struct Member { int32_t cEdSystem::*p; int absent; };
    const std::map<std::string, Member> ints = {
        {"1UpOnClear", {&cEdSystem::m_b1UpOnClear, 1}}, {"1UpScore", {&cEdSystem::m_n1UpScore, 0}},
        {"HideOnPause", {&cEdSystem::m_bHideObjectsOnPause, 0}}, {"Symbols", {&cEdSystem::m_bSymbols, 0}},
        {"Font", {&cEdSystem::m_nFont, 60}}, {"EvenSpacing", {&cEdSystem::m_bEvenSpacing, 0}},
        {"TestPlayFlows", {&cEdSystem::m_bTestPlayFlowsAlways, 0}}, {"ReplayKeys", {&cEdSystem::m_bReplayKeys, 1}},
        {"TitleImage", {&cEdSystem::m_bTitleImage, 0}}, {"ShareLives", {&cEdSystem::m_bShareLives, 0}},
        {"DeathToMap", {&cEdSystem::m_bDeathToMap, 0}}, {"LivesOnMap", {&cEdSystem::m_bLivesOnMap, 0}},
        {"WorldCount", {&cEdSystem::m_nWorldCount, 0}}, {"AllWorldsOpen", {&cEdSystem::m_bAllWorldsOpen, 0}},
        {"StoryHigh", {&cEdSystem::m_bStoryHighScore, 1}}, {"StoryTotal", {&cEdSystem::m_bStoryTotalScore, 1}},
        {"StoryReset", {&cEdSystem::m_bStoryResetVars, 1}}, {"StoryRetry", {&cEdSystem::m_bStoryRetry, 0}},
        {"ChallengeHigh", {&cEdSystem::m_bChallengeHighScore, 1}},
        {"ChallengeTotal", {&cEdSystem::m_bChallengeTotalScore, 1}},
        {"ChallengeReset", {&cEdSystem::m_bChallengeResetVars, 1}},
        {"ChallengeRetry", {&cEdSystem::m_bChallengeRetry, 0}}, {"FreeReset", {&cEdSystem::m_bFreeResetVars, 1}},
        {"TestReset", {&cEdSystem::m_bTestResetVars, 1}}, {"ColourDepth", {&cEdSystem::m_nColourDepth, 0}},
        {"OldAutoScroll", {&cEdSystem::m_bOldAutoScrollMoves, 1}},
        {"OldGiantFly", {&cEdSystem::m_bOldGiantFlyPos, 1}}, {"DeathEffect", {&cEdSystem::m_bDeathEffectByStatus, 0}},
        {"InvincibleEffect", {&cEdSystem::m_bInvincibleEffect, 0}}, {"EffectSpeed", {&cEdSystem::m_nEffectSpeed, 16}},
        {"OldFlowCheck", {&cEdSystem::m_bOldFlowCheck, 1}}, {"OldThunder", {&cEdSystem::m_bOldThunderShot, 1}},
    };
    const std::map<std::string, std::pair<uint8_t cEdSystem::*, int>> bytes = {
        {"KeyR", {&cEdSystem::m_byKeyR, 0}}, {"KeyG", {&cEdSystem::m_byKeyG, 177}}, {"KeyB", {&cEdSystem::m_byKeyB, 0}}};

    // Beside the fixed versions, each from and until other than 0 and 9999 adds the version below
    // and the version itself; the set drops repeats.
    std::set<int> versions = {100, kSysVerNewBlockSummon - 1, kSysVerNewBlockSummon, 620, kDataVersion - 1, kDataVersion};
    for (auto& f : kRawFields) {
        for (int edge : {f.from, f.until}) {
            if (edge > 0 && edge < 9999) {
                versions.insert(edge - 1);
                versions.insert(edge);
            }
        }
    }
    for (int v : versions) {
        SCOPED_ROW(v);
        OldSystem o = Baseline(v);
        cEdSystem s;
        ReadFromBytes(s, OldFile(v, o));
        EXPECT_EQ(s.m_strTitle, "old");
        for (auto& f : kRawFields) {
            SCOPED_TRACE(f.name);
            const std::string name = f.name;
            // Dropped has no member; its bytes are checked only by ReadFromBytes ending with none
            // left.
            if (name == "Dropped") continue;
            if (name == "ColourAnimation") {
                // Without a stored value, colour animation is 1 when colour depth is 0, else 0.
                int want = Stored(f, v) ? o.raw.at(name) : (s.m_nColourDepth == 0 ? 1 : 0);
                EXPECT_EQ(s.m_bColourAnimation, want);
            } else if (name == "OldBlockSummon") {
                // Without a stored value, old block summon is 1 before kSysVerNewBlockSummon and 0
                // from it.
                EXPECT_EQ(s.m_bOldBlockSummon, Stored(f, v) ? o.raw.at(name) : (v < kSysVerNewBlockSummon ? 1 : 0));
            } else if (bytes.count(name)) {
                auto& m = bytes.at(name);
                EXPECT_EQ(s.*(m.first), Stored(f, v) ? o.raw.at(name) : m.second);
            } else {
                auto& m = ints.at(name);
                EXPECT_EQ(s.*(m.p), Stored(f, v) ? o.raw.at(name) : m.absent);
            }
        }
        // Whatever the version, saving writes the current layout, which reads back the same.
        std::vector<uint8_t> saved = WriteToBytes(s);
        cEdSystem again;
        ReadFromBytes(again, saved);
        EXPECT_EQ(WriteToBytes(again), saved);
    }
}

// Puts ColourAnimation's first stored version at 289: at 288 it follows the depth, at 289 the
// file's 55 is read as it stands, and at 186 depth 0 gives 1.
TEST_F(SystemTest, ColourAnimationFollowsTheColourDepthOfOlderFiles) {
    struct Case { int v, depth, want; };
    const Case cases[] = {{288, 0, 1}, {288, 1, 0}, {289, 0, 55}, {289, 1, 55}, {186, 0, 1}};
    for (auto& c : cases) {
        SCOPED_ROW(std::to_string(c.v) + "/" + std::to_string(c.depth));
        OldSystem o = Baseline(c.v);
        o.raw["ColourDepth"] = c.depth;
        o.raw["ColourAnimation"] = 55;
        cEdSystem s;
        ReadFromBytes(s, OldFile(c.v, o));
        EXPECT_EQ(s.m_bColourAnimation, c.want);
    }
}

// The list upgrades, each read at the version just below its threshold and at it.
TEST_F(SystemTest, ListUpgradesAtTheirThresholds) {
    const Texts autosave = {"オートセーブＯＮ", "オートセーブＯＦＦ", "保存先が不明です！一度は「セーブ」して下さい！"};
    struct Case {
        const char* what;
        int v;
        std::function<void(OldSystem&)> change;
        std::function<void(const cEdSystem&)> check;
    };
    // Each helper returns a checker; stock compares flag by flag so a failure names the index.
    auto stock = [](std::vector<int> want) {
        return [want](const cEdSystem& s) {
            ASSERT_EQ(s.m_vStockFlags.size(), want.size());
            for (size_t i = 0; i < want.size(); i++) EXPECT_EQ(s.m_vStockFlags[i], want[i]) << "flag " << i;
        };
    };
    auto terms = [](Texts want) { return [want](const cEdSystem& s) { EXPECT_EQ(TextsOf(s.m_vTerm), want); }; };
    auto keys = [](Texts want, int d3d) {
        return [want, d3d](const cEdSystem& s) {
            EXPECT_EQ(KeysOf(s), want);
            EXPECT_EQ(s.m_vIniKey[0].m_nDefault, d3d);
        };
    };
    // Stock worked through: at 167 the 22 flags read 10 to 31; slot 16 opens set, then 14 and 9
    // open clear, reaching 25, and the set flag ends at 18 because two slots open before it. At
    // 210 nothing opens and the 25 flags read 10 to 34.
    const Case cases[] = {
        // Each step opens its slot in the list as it stood then: 16 (set) before 168, 14 (clear)
        // before 201, 9 (clear) before 210.
        {"stock 168", 167, nullptr,
         stock({10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 19, 20, 21, 22, 23, 0, 24, 25, 1, 26, 27, 28, 29, 30, 31})},
        {"stock 168", 168, nullptr,
         stock({10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 19, 20, 21, 22, 23, 0, 24, 25, 26, 27, 28, 29, 30, 31, 32})},
        {"stock 201", 200, nullptr,
         stock({10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 19, 20, 21, 22, 23, 0, 24, 25, 26, 27, 28, 29, 30, 31, 32})},
        {"stock 201", 201, nullptr,
         stock({10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33})},
        {"stock 210", 209, nullptr,
         stock({10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33})},
        {"stock 210", 210, nullptr,
         stock({10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34})},

        // Autosave: map-menu entry 1 and three terms at 12 (which later openings move on).
        {"map menu 169", 168, nullptr,
         [](const cEdSystem& s) {
             // At 168 the three-entry map menu gets オートセーブ at index 1, enabled; old p1 (enabled)
             // moves to 2 and p2 to 3. A four-entry menu at 168 still ends with four, p3 left out.
             EXPECT_EQ(MenuTexts(s.m_vMapMenu), (Texts{"p0", "オートセーブ", "p1", "p2"}));
             EXPECT_EQ(s.m_vMapMenu[1].m_bEnabled, 1);
             EXPECT_EQ(s.m_vMapMenu[2].m_bEnabled, 1);  // the old entry 1
             EXPECT_EQ(s.m_vMapMenu[3].m_bEnabled, 0);
         }},
        {"map menu of four 169", 168, [](OldSystem& o) { o.map_menu.push_back({1, "p3"}); },
         [](const cEdSystem& s) { EXPECT_EQ(MenuTexts(s.m_vMapMenu), (Texts{"p0", "オートセーブ", "p1", "p2"})); }},
        {"map menu 169", 169, nullptr,
         [](const cEdSystem& s) { EXPECT_EQ(MenuTexts(s.m_vMapMenu), (Texts{"p0", "p1", "p2", "p3"})); }},
        {"terms 169", 168, nullptr,
         terms({"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "残りHP", "残りSP", "t8", "t9", "t10", "t11",
                autosave[0], autosave[1], autosave[2], "t12", "t13", "t14", "t15", "t16", "リトライ",
                "マップへ戻る", "t17", "t18", "t19", "t20"})},
        {"terms 169 and 181", 169, nullptr,
         terms({"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "残りHP", "残りSP", "t8", "t9", "t10", "t11",
                "t12", "t13", "t14", "t15", "t16", "t17", "t18", "t19", "リトライ", "マップへ戻る", "t20", "t21",
                "t22", "t23"})},
        {"terms 181", 180, nullptr,
         terms({"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "残りHP", "残りSP", "t8", "t9", "t10", "t11",
                "t12", "t13", "t14", "t15", "t16", "t17", "t18", "t19", "リトライ", "マップへ戻る", "t20", "t21",
                "t22", "t23"})},
        {"terms 181", 181, nullptr,
         terms({"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9", "t10", "t11", "t12", "t13", "t14",
                "t15", "t16", "t17", "t18", "t19", "t20", "t21", "リトライ", "マップへ戻る", "t22", "t23", "t24",
                "t25"})},
        {"terms 193", 192, nullptr,
         terms({"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9", "t10", "t11", "t12", "t13", "t14",
                "t15", "t16", "t17", "t18", "t19", "t20", "t21", "リトライ", "マップへ戻る", "t22", "t23", "t24",
                "t25"})},
        {"terms 193", 193, nullptr, terms(Numbered("t", 28))},

        // Ranking genres 3 and 4 (remaining HP, SP) come in off; files store rankings from 186.
        {"rank 181", 180, nullptr,
         [](const cEdSystem& s) {
             // Before 181 genres 3 and 4 come in off, so the first three items read 1, 1, 1, 0, 0
             // and item 3 all 0. The terms cases show 残りHP and 残りSP entering at index 8 before
             // 181, リトライ and マップへ戻る at 22 before 193, and the autosave three after t11 before 169.
             for (int i = 0; i < 3; i++) EXPECT_EQ(s.m_vRankItem[i].m_vGenre, (cByteVector{1, 1, 1, 0, 0}));
             EXPECT_EQ(s.m_vRankItem[3].m_vGenre, cByteVector(5, 0));
         }},
        {"rank 181", 181, nullptr,
         [](const cEdSystem& s) { EXPECT_EQ(s.m_vRankItem[0].m_vGenre, cByteVector(5, 1)); }},
        {"rank from the file at 186", 185, nullptr,
         [](const cEdSystem& s) {
             // Before 186 the file has no rank items, so item 1 keeps its default: ranking on with
             // all five genres.
             EXPECT_EQ(s.m_vRankItem[1].m_bRanking, 1);
             EXPECT_EQ(s.m_vRankItem[1].m_vGenre, cByteVector(5, 1));
         }},
        {"rank from the file at 186", 186, nullptr,
         [](const cEdSystem& s) {
             // From 186 the flags come from the file: k & 1, so item 0 off, item 1 on, genres 1,
             // 0, 1, 0, 1.
             EXPECT_EQ(s.m_vRankItem[0].m_bRanking, 0);
             EXPECT_EQ(s.m_vRankItem[1].m_bRanking, 1);
             EXPECT_EQ(s.m_vRankItem[1].m_vGenre, (cByteVector{1, 0, 1, 0, 1}));
         }},

        {"infinite lives 191", 190, nullptr,
         [](const cEdSystem& s) { EXPECT_EQ(s.m_vInfiniteLives, (cIntVector{0, 0, 0, 1})); }},
        {"infinite lives 191", 191, nullptr,
         [](const cEdSystem& s) { EXPECT_EQ(s.m_vInfiniteLives, (cIntVector{7, 8, 9, 10})); }},
        {"music loop 202", 201, nullptr,
         [](const cEdSystem& s) { EXPECT_EQ(s.m_vBgmLoop, (cByteVector{1, 1, 1, 1})); }},
        {"music loop 202", 202, nullptr,
         [](const cEdSystem& s) { EXPECT_EQ(s.m_vBgmLoop, (cByteVector{0, 1, 0, 1})); }},

        // System.ini keys: Direct3D at 0 (with the vertical sync capped at 2), then the video
        // stretch and the two font caches at 4.
        {"keys 286", 285, [](OldSystem& o) { o.keys[2].value = 5; },
         [&keys](const cEdSystem& s) {
             // At 285 the six keys k0 to k5 get Direct3D at 0, default 1, and three keys at 4; ten
             // entries are cut to nine, so k5 falls away. Old k2, now at 3, held 5 and is capped
             // at 2; k3 at 7 keeps 13.
             keys({"Direct3D", "k0", "k1", "k2", "D3D_FontCache", "DD_FontCache", "DD_VideoStretch", "k3", "k4"},
                  1)(s);
             EXPECT_EQ(s.m_vIniKey[3].m_nDefault, 2);
             EXPECT_EQ(s.m_vIniKey[5].m_nDefault, 1);
             EXPECT_EQ(s.m_vIniKey[7].m_nDefault, 13);
         }},
        {"keys 286, sync below 3", 285, [](OldSystem& o) { o.keys[2].value = 1; },
         [](const cEdSystem& s) { EXPECT_EQ(s.m_vIniKey[3].m_nDefault, 1); }},
        {"keys 286", 286, [](OldSystem& o) { o.keys[3].value = 5; },
         [&keys](const cEdSystem& s) {
             // At 286 the first key and its 10 come from the file, and k3 keeps 5 uncapped; seven
             // keys plus three are cut to nine, dropping k6.
             keys({"k0", "k1", "k2", "k3", "D3D_FontCache", "DD_FontCache", "DD_VideoStretch", "k4", "k5"}, 10)(s);
             EXPECT_EQ(s.m_vIniKey[3].m_nDefault, 5);
         }},
        {"keys 567", 566, nullptr,
         keys({"k0", "k1", "k2", "k3", "D3D_FontCache", "DD_FontCache", "DD_VideoStretch", "k4", "k5"}, 10)},
        {"keys 567", 567, nullptr,
         keys({"k0", "k1", "k2", "k3", "D3D_FontCache", "DD_FontCache", "k4", "k5", "k6"}, 10)},
        {"keys 568", 568, nullptr, keys(Numbered("k", 9), 10)},
        {"full key list at 566", 566, [](OldSystem& o) { o.keys.push_back({1, "k7", 0, "x"}); o.keys.push_back({0, "k8", 0, ""}); },
         keys({"k0", "k1", "k2", "k3", "D3D_FontCache", "DD_FontCache", "DD_VideoStretch", "k4", "k5"}, 10)},

        {"stock reset 501", 500, nullptr,
         [](const cEdSystem& s) { EXPECT_EQ(s.m_vStockReset, cByteVector(25, 0)); }},
        {"stock reset 501", 501, nullptr,
         [](const cEdSystem& s) {
             // Before 501 every reset flag is 0; from 501 they come from the file, 100 + 24 = 124
             // at the end.
             ASSERT_EQ(s.m_vStockReset.size(), 25u);
             EXPECT_EQ(s.m_vStockReset[24], 124);
         }},

        // Status items: the number shown from 204, the HP and SP bars from 587.
        {"status number 204", 203, nullptr,
         [](const cEdSystem& s) {
             // Before 204 every item shows its number.
             for (auto& i : s.m_vStatusItem) EXPECT_EQ(i.m_bShowNumber, 1);
         }},
        {"status number 204", 204, [](OldSystem& o) { o.status[2].showNumber = 1; },
         [](const cEdSystem& s) {
             // From 204 each item's show-number comes from the file.
             EXPECT_EQ(s.m_vStatusItem[1].m_bShowNumber, 0);
             EXPECT_EQ(s.m_vStatusItem[2].m_bShowNumber, 1);
         }},
        {"status bars 587", 586, [](OldSystem& o) { o.status.resize(3); },
         [](const cEdSystem& s) {
             // At 586 a file of three items still gives five: items 2 and 3 get bar threshold 33
             // with unit 1, item 0 threshold 0, and items 3 and 4, missing from the file, come in
             // blank (empty label, 0 digits).
             ASSERT_EQ(s.m_vStatusItem.size(), 5u);
             EXPECT_EQ(s.m_vStatusItem[0].m_nBarThreshold, 0);
             for (int i : {2, 3}) {
                 EXPECT_EQ(s.m_vStatusItem[i].m_nBarThreshold, 33);
                 EXPECT_EQ(s.m_vStatusItem[i].m_nBarUnit, 1);
             }
             EXPECT_EQ(s.m_vStatusItem[2].m_strLabel, "s2");
             EXPECT_EQ(s.m_vStatusItem[3].m_strLabel, "");
             EXPECT_EQ(s.m_vStatusItem[4].m_nDigits, 0);
         }},
        {"status bars 587", 587, [](OldSystem& o) { o.status[3].unit = 0; },
         [](const cEdSystem& s) {
             // From 587 the threshold and unit come from the file (Baseline's 7, and 0), and item
             // 4's digits are 4 + 1 = 5.
             EXPECT_EQ(s.m_vStatusItem[3].m_nBarThreshold, 7);
             EXPECT_EQ(s.m_vStatusItem[3].m_nBarUnit, 0);
             EXPECT_EQ(s.m_vStatusItem[4].m_nDigits, 5);
         }},
    };
    // Each case: the version's baseline, its change if any, a read, then its check.
    for (auto& c : cases) {
        SCOPED_ROW(std::string(c.what) + " at " + std::to_string(c.v));
        OldSystem o = Baseline(c.v);
        if (c.change) c.change(o);
        cEdSystem s;
        ReadFromBytes(s, OldFile(c.v, o));
        c.check(s);
    }
}

// A version-100 file loaded and saved is rewritten whole: bytes 0 and 1 read little-endian give
// 646, byte 4 holds 37, and every list has its current length.
TEST_F(SystemTest, SavingAnUpgradedFileWritesTheCurrentLayout) {
    PutFile("System.dat", OldFile(100, Baseline(100)));
    cEdSystem s;
    ASSERT_EQ(s.Load("System.dat"), 1);
    ASSERT_EQ(s.Save("System.dat"), 1);
    std::vector<uint8_t> saved = FileBytes("System.dat");
    ASSERT_GE(saved.size(), 8u);
    EXPECT_EQ(saved[0] | saved[1] << 8, 646);
    EXPECT_EQ(saved[4], 37);  // the current number of plain fields
    cEdSystem r;
    ASSERT_EQ(r.Load("System.dat"), 1);
    EXPECT_EQ(WriteToBytes(r), saved);
    EXPECT_EQ(r.m_vTerm.size(), 28u);
    EXPECT_EQ(r.m_vIniKey.size(), 9u);
    EXPECT_EQ(r.m_vStockFlags.size(), 25u);
}

// A file cut anywhere reads what it holds, logs where it stopped, and leaves a record that
// still writes the current layout.
TEST_F(SystemTest, CutFilesNeverCrash) {
    cEdSystem d;
    std::vector<uint8_t> full = WriteToBytes(d);
    // Cuts the current image at every third length from 4 (header only) to one short of full; each
    // read must flag the stream and still leave a record that writes more than the header and
    // field count.
    for (size_t len = 4; len < full.size(); len += 3) {
        // Reset each pass, since Read goes by it.
        g_nFileVersion = 646;
        cFileStream in(full.data() + 4, len - 4, "System.dat");
        cEdSystem s;
        s.Read(&in);
        EXPECT_TRUE(in.Bad()) << len;
        std::vector<uint8_t> out = WriteToBytes(s);
        EXPECT_GT(out.size(), 8u);
    }
    bool logged = false;
    // At least one report line must name the file.
    for (auto& l : ReportLines()) logged |= l.find("System.dat") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(SystemTest, HugeCountsAreRefused) {
    cEdSystem d;
    std::vector<uint8_t> full = WriteToBytes(d);
    // The stock-flag count follows the plain fields and the title.
    size_t at = 4 + 4 + 34 * 4 + 3 + 4 + 4;
    ASSERT_EQ(full[at], 25);
    // full[at] is the low byte of the little-endian count, so byte at + 3 is its high byte:
    // 0x7f000019 = 2130706457. The read refuses it, flags the stream, and the stock flags keep
    // their 25.
    full[at + 3] = 0x7f;
    g_nFileVersion = 646;
    cFileStream in(full.data() + 4, full.size() - 4, "System.dat");
    cEdSystem s;
    s.Read(&in);
    EXPECT_TRUE(in.Bad());
    EXPECT_EQ(s.m_vStockFlags.size(), 25u);
}

}  // namespace
