// Database records: defaults, layouts and the upgrades of every older version.
#include "data/database_records.h"
#include "data/data_versions.h"
#include "data/effect_kind.h"
#include "tests/data/database_bytes.h"

class DatabaseRecords : public ScratchTest {};

// The defaults checked here are the ones the byte helpers in database_bytes.h also assume (shifts
// 4 and 8, fly 0, frame time 1, sample kind 1, giant size 2), so the expected file images and the
// constructors stay in step.
TEST_F(DatabaseRecords, NewRecordsHoldTheirDefaults) {
    cEdAnimeSet set;
    EXPECT_EQ(set.m_nInvincibleShift, 4);
    EXPECT_EQ(set.m_nBlockShift, 8);
    EXPECT_EQ(set.m_nFlyShift, 0);
    // A new animation set already holds four animations, each with a single frame.
    ASSERT_EQ(set.m_vAnime.size(), 4u);
    const char* names[] = {"立ち", "立ち移動", "飛行", "飛行移動"};
    for (int i = 0; i < 4; i++) {
        SCOPED_ROW(i);
        EXPECT_EQ(set.m_vAnime[i].m_strName, names[i]);
        ASSERT_EQ(set.m_vAnime[i].m_vFrame.size(), 1u);
        EXPECT_EQ(set.m_vAnime[i].m_vFrame[0].m_nTime, 1);
    }

    cEdAnime anime;
    EXPECT_EQ(anime.m_nSampleNo, 0);
    EXPECT_EQ(anime.m_nSampleKind, 1);
    EXPECT_EQ(anime.m_nSampleFrame, 0);
    ASSERT_EQ(anime.m_vFrame.size(), 1u);
    EXPECT_EQ(anime.m_vFrame[0].m_nFrame, 0);
    EXPECT_EQ(anime.m_vFrame[0].m_nTime, 1);
    EXPECT_EQ(anime.m_vFrame[0].m_bExecCommand, 0);

    cEdBmpCharaExc exc;
    EXPECT_EQ(exc.m_nGiantSize, 2);
    EXPECT_EQ(exc.m_bGiant, 0);

    cEdSwordType sword;
    ASSERT_EQ(sword.m_vPos.size(), 1u);
    EXPECT_EQ(sword.m_vPos[0].m_nTime, 1);
    EXPECT_EQ(sword.m_vPos[0].m_bFlipX, 1);
    EXPECT_EQ(sword.m_vPos[0].m_bFlipY, 0);
    cEdSwordPos pos;
    EXPECT_EQ(pos.m_nTime, 0);  // only a sword type's first position gets 1

    cEdEffect effect;
    EXPECT_TRUE(effect.m_vFrame.empty());
    EXPECT_EQ(effect.m_nWidth, 32);
    EXPECT_EQ(effect.m_nHeight, 32);
    // An effect starts with no frames, yet a frame made on its own has display time 1, the same
    // value PutEffect writes into each frame's first field.
    cEdEffectFrame ef;
    EXPECT_EQ(ef.m_nTime, 1);

    cEdCharaEffect ce;
    cEdScrEffect se;
    EXPECT_EQ(ce.m_nKind, 1);
    EXPECT_EQ(se.m_nKind, 1);
    // Parameter i of both records is added and expected to be 0, the value PutKindRecord's default
    // parameter list writes.
    for (int i = 0; i < 5; i++) EXPECT_EQ(ce.m_anParam[i] + se.m_anParam[i], 0);

    cEdPicture pic;
    cEdSound snd;
    cEdBgm bgm;
    EXPECT_TRUE(pic.m_strName.empty() && pic.m_strPath.empty() && pic.m_bNameFromFile == 0);
    EXPECT_TRUE(snd.m_strName.empty() && snd.m_strPath.empty() && snd.m_bNameFromFile == 0);
    EXPECT_TRUE(bgm.m_strName.empty() && bgm.m_strPath.empty() && bgm.m_bNameFromFile == 0);

    // The check on index 3 pins the last of the four direction options.
    EXPECT_EQ(OptionCount(g_szSwordDir), 4);
    EXPECT_EQ(g_szSwordDir[3], "下");
}

// Copy construction and assignment must copy the nested animation and frame vectors, so later
// edits and a Reset of the source leave b and c as they were.
TEST_F(DatabaseRecords, CopiesAreIndependent) {
    cEdAnimeSet a;
    a.m_strName = "親";
    a.m_vAnime[1].m_vFrame[0].m_nFrame = 7;
    cEdAnimeSet b = a;
    cEdAnimeSet c;
    c = a;
    a.m_vAnime[1].m_vFrame[0].m_nFrame = 9;
    // Reset brings a back to its defaults; c.m_nBlockShift still being 8 shows c kept the default
    // and not a value from elsewhere.
    a.Reset();
    EXPECT_EQ(b.m_strName, "親");
    EXPECT_EQ(c.m_strName, "親");
    EXPECT_EQ(b.m_vAnime[1].m_vFrame[0].m_nFrame, 7);
    EXPECT_EQ(c.m_vAnime[1].m_vFrame[0].m_nFrame, 7);
    EXPECT_EQ(c.m_nBlockShift, 8);

    // A copy writes its own members, not those of the record it came from.
    cFileStream fa("a"), fc("c");
    c.Write(&fc);
    // fresh gets the same two edits as a had before copying, so its bytes are the image c must
    // produce.
    cEdAnimeSet fresh;
    fresh.m_strName = "親";
    fresh.m_vAnime[1].m_vFrame[0].m_nFrame = 7;
    fresh.Write(&fa);
    EXPECT_EQ(fa.Bytes(), fc.Bytes());
}

// Animation sets: the fly shift arrives at 119, the flying animations are named from 128.
TEST_F(DatabaseRecords, AnimeSetGates) {
    // v is the file version, want the names the loaded set must end with, and fly the fly shift it
    // must hold.
    struct Case {
        int v;
        int stored;                 // animations in the file
        std::vector<std::string> want;
        int fly;
    };
    // At 118 the layout has no fly field, so the 5 given to PutAnimeSetBase is never written and
    // the set keeps 0. Before 128 a set ends with exactly four animations: at 118 and 119 the two
    // stored ones are followed by two filled in, at 120 the fifth stored one is dropped, and up to
    // 127 positions 2 and 3 keep their stored frames but take the fixed flying names.
    Case cases[] = {
        {118, 2, {"a0", "a1", "飛行", "飛行移動"}, 0},
        {119, 2, {"a0", "a1", "飛行", "飛行移動"}, 5},
        {120, 5, {"a0", "a1", "飛行", "飛行移動"}, 5},
        {127, 4, {"a0", "a1", "飛行", "飛行移動"}, 5},
        {128, 4, {"a0", "a1", "a2", "a3"}, 5},
        {128, 5, {"a0", "a1", "a2", "a3", "a4"}, 5},  // newer files are kept as stored
    };
    for (auto& c : cases) {
        SCOPED_ROW(std::to_string(c.v) + "/" + std::to_string(c.stored));
        Bytes body;
        // Invincible shift 3 and block shift 6 differ from the defaults 4 and 8, so the checks
        // show they came from the file.
        PutAnimeSetBase(body, c.v, "セット", 3, 6, 5);
        body.i32(c.stored);
        // Each stored animation gets one frame {2, 3, 1}, which tells a stored frame apart from a
        // filled-in default one.
        for (int i = 0; i < c.stored; i++) PutAnime(body, c.v, "a" + std::to_string(i), {{2, 3, 1}});
        cVector<cEdAnimeSet> list;
        // The list is loaded from a file of version c.v and saved again, always in the 646 layout.
        auto out = ReadAndResave(list, ListFile(c.v, 1, body));
        ASSERT_EQ(list.size(), 1u);
        const cEdAnimeSet& s = list[0];
        EXPECT_EQ(s.m_nInvincibleShift, 3);
        EXPECT_EQ(s.m_nBlockShift, 6);
        EXPECT_EQ(s.m_nFlyShift, c.fly);
        ASSERT_EQ(s.m_vAnime.size(), c.want.size());

        Bytes want;
        // The saved image uses c.fly because the 646 layout always holds the fly field.
        PutAnimeSetBase(want, 646, "セット", 3, 6, c.fly);
        want.i32((int32_t)c.want.size());
        for (size_t i = 0; i < c.want.size(); i++) {
            EXPECT_EQ(s.m_vAnime[i].m_strName, c.want[i]);
            // Positions below c.stored came from the file and keep its frame even when renamed.
            bool stored = (int)i < c.stored;
            // A filled-in animation has one frame of display time 1.
            PutAnime(want, 646, c.want[i], {stored ? AnimeFrameV{2, 3, 1} : AnimeFrameV{}});
        }
        EXPECT_EQ(out, ListFile(646, 1, want));
    }
}

// Animations: the preview sample fields are stored from 55.
TEST_F(DatabaseRecords, AnimeSampleGate) {
    // One version just below the sample gate and the gate itself.
    for (int v : {kDbVerAnimeSample - 1, kDbVerAnimeSample}) {
        SCOPED_ROW(v);
        Bytes body;
        // Sample number 12, kind 3 and frame 5 reach the file only from the gate on; below it
        // PutAnime writes a single 0 in their place.
        PutAnime(body, v, "歩き", {{1, 2, 0}, {3, 4, 1}}, 12, 3, 5);
        cVector<cEdAnime> list;
        auto out = ReadAndResave(list, ListFile(v, 1, body));
        ASSERT_EQ(list.size(), 1u);
        const cEdAnime& a = list[0];
        // Below the gate the loaded record keeps the constructor's 0, 1 and 0.
        int16_t no = v >= kDbVerAnimeSample ? 12 : 0, frame = v >= kDbVerAnimeSample ? 5 : 0;
        int8_t kind = v >= kDbVerAnimeSample ? 3 : 1;
        EXPECT_EQ(a.m_nSampleNo, no);
        EXPECT_EQ(a.m_nSampleKind, kind);
        EXPECT_EQ(a.m_nSampleFrame, frame);
        ASSERT_EQ(a.m_vFrame.size(), 2u);
        // The second frame's command flag must survive both layouts.
        EXPECT_EQ(a.m_vFrame[1].m_bExecCommand, 1);
        Bytes want;
        PutAnime(want, 646, "歩き", {{1, 2, 0}, {3, 4, 1}}, no, kind, frame);
        EXPECT_EQ(out, ListFile(646, 1, want));
    }
}

// The name-from-file flag: stored from 151 (152 for dedicated bitmaps), meaningful from 153.
TEST_F(DatabaseRecords, NameFromFileGates) {
    struct Case { int v; int want; };
    // Each record is written with flag 1. At 150 the layout has no flag at all, at 151 and 152 the
    // 1 is in the file but loads as 0, and from 153 it is kept; the resaved 646 image then holds
    // whatever was loaded.
    Case cases[] = {{150, 0}, {151, 0}, {152, 0}, {153, 1}, {646, 1}};
    for (auto& c : cases) {
        SCOPED_ROW(c.v);
        {
            Bytes b;
            PutMedia(b, c.v, "絵", "bmp\\e.bmp", 1);
            cVector<cEdPicture> l;
            auto out = ReadAndResave(l, ListFile(c.v, 1, b));
            EXPECT_EQ(l[0].m_bNameFromFile, c.want);
            EXPECT_EQ(l[0].m_strPath, "bmp\\e.bmp");
            Bytes w;
            PutMedia(w, 646, "絵", "bmp\\e.bmp", c.want);
            EXPECT_EQ(out, ListFile(646, 1, w));
        }
        {
            Bytes b;
            PutMedia(b, c.v, "音", "wave\\a.wav", 1);
            cVector<cEdSound> l;
            auto out = ReadAndResave(l, ListFile(c.v, 1, b));
            EXPECT_EQ(l[0].m_bNameFromFile, c.want);
            EXPECT_EQ(l[0].m_strName, "音");
            EXPECT_EQ(l[0].m_strPath, "wave\\a.wav");
            Bytes w;
            PutMedia(w, 646, "音", "wave\\a.wav", c.want);
            EXPECT_EQ(out, ListFile(646, 1, w));
        }
        {
            Bytes b;
            PutMedia(b, c.v, "曲", "bgm\\a.mid", 1);
            cVector<cEdBgm> l;
            auto out = ReadAndResave(l, ListFile(c.v, 1, b));
            EXPECT_EQ(l[0].m_bNameFromFile, c.want);
            Bytes w;
            PutMedia(w, 646, "曲", "bgm\\a.mid", c.want);
            EXPECT_EQ(out, ListFile(646, 1, w));
        }
        {
            Bytes b;
            // The effect uses width 64, height 48 and giant 1, not the defaults, so the checks on
            // width and giant show the fields after the flag stay aligned whether or not the flag
            // was stored.
            PutEffect(b, c.v, "炎", "bmp\\f.bmp", {{1, 2}}, 1, 64, 48, 1);
            cVector<cEdEffect> l;
            auto out = ReadAndResave(l, ListFile(c.v, 1, b));
            EXPECT_EQ(l[0].m_bNameFromFile, c.want);
            EXPECT_EQ(l[0].m_nWidth, 64);
            EXPECT_EQ(l[0].m_bGiant, 1);
            Bytes w;
            PutEffect(w, 646, "炎", "bmp\\f.bmp", {{1, 2}}, c.want, 64, 48, 1);
            EXPECT_EQ(out, ListFile(646, 1, w));
        }
        {
            // Mirror flags 0 and 1 are the reverse of a position's defaults 1 and 0, and every
            // other field is nonzero.
            SwordPosV p{1, 2, 0, 1, 3, 4, 5, 6, 7, 8};
            Bytes b;
            PutSwordType(b, c.v, "剣", "l.bmp", "r.bmp", {p}, 1);
            cVector<cEdSwordType> l;
            auto out = ReadAndResave(l, ListFile(c.v, 1, b));
            EXPECT_EQ(l[0].m_bNameFromFile, c.want);
            EXPECT_EQ(l[0].m_strRightPath, "r.bmp");
            Bytes w;
            PutSwordType(w, 646, "剣", "l.bmp", "r.bmp", {p}, c.want);
            EXPECT_EQ(out, ListFile(646, 1, w));
        }
    }
}

// Dedicated bitmaps: the flag is stored from 152, the giant fields from 172.
TEST_F(DatabaseRecords, BmpCharaExcGates) {
    struct Case { int v; int flag, giant, size; };
    // The record is written with flag 1, giant 1 and size 7. At 151 the layout has no flag, at 152
    // it is stored but loads as 0, from 153 it is kept, and until 171 the giant fields are absent,
    // so 0 and 2 remain; only 172 keeps all three.
    Case cases[] = {{151, 0, 0, 2}, {152, 0, 0, 2}, {153, 1, 0, 2}, {171, 1, 0, 2}, {172, 1, 1, 7}};
    for (auto& c : cases) {
        SCOPED_ROW(c.v);
        Bytes b;
        PutBmpCharaExc(b, c.v, "巨人", "bmp\\g.bmp", 1, 1, 7);
        cVector<cEdBmpCharaExc> l;
        auto out = ReadAndResave(l, ListFile(c.v, 1, b));
        EXPECT_EQ(l[0].m_bNameFromFile, c.flag);
        EXPECT_EQ(l[0].m_bGiant, c.giant);
        EXPECT_EQ(l[0].m_nGiantSize, c.size);
        Bytes w;
        PutBmpCharaExc(w, 646, "巨人", "bmp\\g.bmp", c.flag, c.giant, c.size);
        EXPECT_EQ(out, ListFile(646, 1, w));
    }
}

// Sword positions: the two mirror flags are stored from 138.
TEST_F(DatabaseRecords, SwordPosFlipGate) {
    for (int v : {kDbVerSwordFlip - 1, kDbVerSwordFlip}) {
        SCOPED_ROW(v);
        // The stored flags 0 and 1 differ from the defaults 1 and 0, so a lost flag shows in the
        // result.
        SwordPosV stored{-3, 4, 0, 1, 2, 10, 20, 30, 40, 5};
        Bytes b;
        // Two positions are written so that index 1 lies beyond the one position a new sword type
        // starts with.
        PutSwordType(b, v, "", "", "", {stored, stored});
        cVector<cEdSwordType> l;
        auto out = ReadAndResave(l, ListFile(v, 1, b));
        ASSERT_EQ(l[0].m_vPos.size(), 2u);
        SwordPosV want = stored;
        if (v < kDbVerSwordFlip) want.fx = 1, want.fy = 0;  // fresh list elements keep their defaults
        EXPECT_EQ(l[0].m_vPos[1].m_bFlipX, want.fx);
        EXPECT_EQ(l[0].m_vPos[1].m_bFlipY, want.fy);
        EXPECT_EQ(l[0].m_vPos[1].m_nOffsetX, -3);
        // The time field comes after the gated flags, so reading it back shows the layout stays
        // aligned below the gate.
        EXPECT_EQ(l[0].m_vPos[1].m_nTime, 5);
        Bytes w;
        PutSwordType(w, 646, "", "", "", {want, want});
        EXPECT_EQ(out, ListFile(646, 1, w));
    }
}

// Effects of the wave and circle kinds get their roughness defaults when older than 511.
TEST_F(DatabaseRecords, EffectRoughnessGate) {
    struct Case { bool screen; int v, kind; std::vector<int> want; };
    // The stored parameters are 1, 2, 3, 99 and 77, so each upgrade shows as a changed entry among
    // otherwise untouched ones.
    const std::vector<int> stored = {1, 2, 3, 99, 77};
    // Below 511, character effects of kinds 4 and 5 get parameter 4 set to 2 and kind 10 gets
    // parameter 3 set to 2, while screen effects of kinds 6 and 7 get parameter 4 set to 8 and 10,
    // and kind 10 gets parameter 3 set to 8. Any other kind, and every kind at 511, keeps what was
    // stored.
    Case cases[] = {
        {false, 510, 4, {1, 2, 3, 99, 2}},
        {false, 510, 5, {1, 2, 3, 99, 2}},
        {false, 510, 10, {1, 2, 3, 2, 77}},
        {false, 510, 6, stored},
        {false, 511, 4, stored},
        {false, 511, 10, stored},
        {true, 510, 6, {1, 2, 3, 99, 8}},
        {true, 510, 7, {1, 2, 3, 99, 10}},
        {true, 510, 10, {1, 2, 3, 8, 77}},
        {true, 510, 4, stored},
        {true, 511, 6, stored},
        {true, 511, 10, stored},
    };
    for (auto& c : cases) {
        SCOPED_ROW(std::string(c.screen ? "scr " : "chara ") + std::to_string(c.v) + " kind " + std::to_string(c.kind));
        Bytes b;
        // PutKindRecord has no version gate, so the same record bytes serve both lists at either
        // version.
        PutKindRecord(b, "効果", c.kind, stored);
        std::vector<uint8_t> out;
        std::vector<int> got;
        if (c.screen) {
            cVector<cEdScrEffect> l;
            out = ReadAndResave(l, ListFile(c.v, 1, b));
            // m_anParam is a plain array of five; copying it into a vector lets it be compared
            // with want in one check.
            got.assign(l[0].m_anParam, l[0].m_anParam + 5);
        } else {
            cVector<cEdCharaEffect> l;
            out = ReadAndResave(l, ListFile(c.v, 1, b));
            got.assign(l[0].m_anParam, l[0].m_anParam + 5);
        }
        EXPECT_EQ(got, c.want);
        Bytes w;
        PutKindRecord(w, "効果", c.kind, c.want);
        // Saving writes the upgraded parameters, so the upgrade holds in the file once the list is
        // saved.
        EXPECT_EQ(out, ListFile(646, 1, w));
    }
}

// A list read over records already there keeps what the file's version does not store.
TEST_F(DatabaseRecords, ReadListResizesOverExistingRecords) {
    // The list starts with three records. Record 0 gets giant values that a version 160 file does
    // not store, and record 2 lies past the file's count.
    cVector<cEdBmpCharaExc> l(3);
    l[0].m_bGiant = 1;
    l[0].m_nGiantSize = 9;
    l[2].m_strName = "消える";
    Bytes b;
    PutBmpCharaExc(b, 160, "a", "p", 1);
    PutBmpCharaExc(b, 160, "b", "q", 1);
    PutFile("in.dat", ListFile(160, 2, b));
    ASSERT_EQ(LoadRecordListFile(l, "in.dat"), 1);
    // The list is cut to the file's count, so the third record is gone.
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].m_strName, "a");
    // Version 160 stores the flag but not the giant fields, so record 0 keeps the 1 and 9 set
    // before loading.
    EXPECT_EQ(l[0].m_bGiant, 1);
    EXPECT_EQ(l[0].m_nGiantSize, 9);
    // Record 1 had no edits and so keeps its constructor's giant size of 2.
    EXPECT_EQ(l[1].m_nGiantSize, 2);
}

// A list file cut short or holding an impossible count is read as far as it goes.
TEST_F(DatabaseRecords, DamagedListFilesAreReadSafely) {
    // One complete animation set at 646 whose four animations each have one frame, so any cut
    // leaves a damaged image.
    Bytes full;
    PutAnimeSetBase(full, 646, "x");
    full.i32(4);
    for (int i = 0; i < 4; i++) PutAnime(full, 646, "n" + std::to_string(i), {{5, 6, 0}});
    std::vector<uint8_t> file = ListFile(646, 1, full);
    // Cut points run from byte 4 in steps of 7, at 4, 11, 18 and so on; each one leaves the file
    // shorter than the whole.
    for (size_t cut = 4; cut < file.size(); cut += 7) {
        SCOPED_ROW(cut);
        PutFile("cut.dat", std::vector<uint8_t>(file.begin(), file.begin() + (long)cut));
        cVector<cEdAnimeSet> l;
        EXPECT_EQ(LoadRecordListFile(l, "cut.dat"), 1);
        // A file cut short must never leave a set holding more animations than the four it stored.
        for (auto& s : l) EXPECT_LE(s.m_vAnime.size(), 4u);
    }
    Bytes huge;
    // The header gives version 646 and a count of 0x7fffffff, with no records after it.
    huge.i32(646).i32(0x7fffffff);
    PutFile("huge.dat", huge);
    cVector<cEdPicture> pics(2);
    EXPECT_EQ(LoadRecordListFile(pics, "huge.dat"), 1);
    // The impossible count must not resize the list, which keeps its two records, and the problem
    // is written to the report.
    EXPECT_EQ(pics.size(), 2u);
    EXPECT_FALSE(ReportLines().empty());
}

TEST_F(DatabaseRecords, RemoveCrWhenTheGameReads) {
    Bytes b;
    // The name holds a CR LF pair, which g_bRemoveCR decides whether to keep.
    PutMedia(b, 646, "一行目\r\n二行目", "p");
    PutFile("cr.dat", ListFile(646, 1, b));
    for (int remove : {0, 1}) {
        SCOPED_ROW(remove);
        g_bRemoveCR = remove;
        cVector<cEdPicture> l;
        EXPECT_EQ(LoadRecordListFile(l, "cr.dat"), 1);
        EXPECT_EQ(l[0].m_strName, remove ? "一行目\n二行目" : "一行目\r\n二行目");
    }
    // g_bRemoveCR is global, so it is set back to 0 so that later tests read names unchanged.
    g_bRemoveCR = 0;
}

TEST_F(DatabaseRecords, MissingFileIsNotRead) {
    cVector<cEdBgm> l(2);
    // A missing file returns 0 and leaves the list's two records in place.
    EXPECT_EQ(LoadRecordListFile(l, "none.dat"), 0);
    EXPECT_EQ(l.size(), 2u);
}
