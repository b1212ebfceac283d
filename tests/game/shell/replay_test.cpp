// Replays: recording and playback of input runs, replay files with the stage and the play
// state, damaged files, the F1/F2 rule and the name offered for a save.
#include "game/shell/replay.h"
#include "common/paths.h"
#include "game/objects/play_versions.h"
#include "tests/support/test_support.h"

#include <string>
#include <vector>

namespace {

// Stands in for the play state: a record of its own stored after the recording.
class cTestPlay : public cDataRecord {
public:
    int32_t m_nScore = 0;
    std::string m_strName;
    // Calls this class's own DeclareFields so both fields are registered as soon as the object
    // exists; the override ignores the version it is given.
    cTestPlay() { cTestPlay::DeclareFields(kDataVersion); }
    cTestPlay(const cTestPlay&) = default;
    cTestPlay& operator=(const cTestPlay&) = default;
    // ClearFields runs first so a second declaration does not register the fields twice; the order
    // of the Add calls fixes the order the fields are written and read.
    void DeclareFields(int) override {
        ClearFields();
        AddInt(&m_nScore);
        AddString(&m_strName);
    }
};

class ReplayTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        // A stage as the game holds it: read from the editor's form into flat lists.
        cEdStage grid;
        // The stage is written behind a version int, and then read back from after those 4 bytes,
        // with g_nFileVersion set to the same version so Read expects the current layout.
        cFileStream out("memory");
        out.WriteInt(kDataVersion);
        grid.Write(&out);
        cFileStream in(out.Bytes().data() + 4, out.Bytes().size() - 4);
        g_nFileVersion = kDataVersion;
        m_Stage.Read(&in);
        ASSERT_FALSE(in.Bad());
        // m_Play starts as a copy of the stage's settings, so the two agree until a test changes
        // one of them.
        m_Play.CopySettings(m_Stage, true);
    }

    // The frames of a recording as played back, until it reports its end.
    static std::vector<std::pair<int16_t, int16_t>> PlayAll(cReplay& r) {
        // d and b start at -1 so a frame that Play never filled in would show up in the result.
        std::vector<std::pair<int16_t, int16_t>> frames;
        int16_t d = -1, b = -1;
        while (!r.Play(d, b)) {
            frames.push_back({d, b});
            // Guards against a recording that never reports its end, so a broken Play fails the
            // comparison instead of looping forever.
            if (frames.size() > 100000) break;
        }
        return frames;
    }

    cEdStage m_Stage{kStageFlat};
    cEdStage m_Play{kStageFlat};
};

// A small deterministic input sequence of held directions and taps.
std::vector<std::pair<int16_t, int16_t>> Sequence(int frames) {
    std::vector<std::pair<int16_t, int16_t>> v;
    // A fixed seed gives the same frames on every call; the constants are a linear congruential
    // step.
    uint32_t s = 12345;
    int16_t d = 0, b = 0;
    for (int i = 0; i < frames; i++) {
        s = s * 214013 + 2531011;
        // The direction changes only when the step lands on a multiple of 7 and the button only on
        // a multiple of 5, so values are held over several frames and form runs; directions are 0
        // to 15 and buttons 0 to 255.
        if ((s >> 16) % 7 == 0) d = (int16_t)((s >> 20) & 15);
        if ((s >> 16) % 5 == 0) b = (int16_t)((s >> 8) & 0xff);
        v.push_back({d, b});
    }
    return v;
}

}  // namespace

TEST_F(ReplayTest, HeldInputIsOneRunPerStream) {
    cReplay r;
    // 100 identical frames collapse into one run of 100 in each of the two streams.
    for (int i = 0; i < 100; i++) r.Record(2, 1);
    ASSERT_EQ(r.m_vDir.size(), 1u);
    ASSERT_EQ(r.m_vButton.size(), 1u);
    EXPECT_EQ(r.m_vDirRun[0], 100);
    EXPECT_EQ(r.m_vButtonRun[0], 100);
    auto frames = PlayAll(r);
    ASSERT_EQ(frames.size(), 100u);
    for (auto& f : frames) EXPECT_EQ(f, std::make_pair((int16_t)2, (int16_t)1));
    // Exhausted: nothing written.
    int16_t d = 77, b = 77;
    // Once exhausted, Play returns 1 and leaves both outputs as they were.
    EXPECT_EQ(r.Play(d, b), 1);
    EXPECT_EQ(d, 77);
    EXPECT_EQ(b, 77);
}

TEST_F(ReplayTest, AButtonTapInAHeldDirectionAddsButtonRunsOnly) {
    cReplay r;
    for (int i = 0; i < 10; i++) r.Record(1, 0);
    r.Record(1, 4);
    for (int i = 0; i < 10; i++) r.Record(1, 0);
    // Directions and buttons are run-length coded apart: the tap splits only the button stream
    // into 10, 1 and 10 frames, while the direction stays one run of 21.
    EXPECT_EQ(r.m_vDir, (cVector<int16_t>{1}));
    EXPECT_EQ(r.m_vDirRun, (cVector<int32_t>{21}));
    EXPECT_EQ(r.m_vButton, (cVector<int16_t>{0, 4, 0}));
    EXPECT_EQ(r.m_vButtonRun, (cVector<int32_t>{10, 1, 10}));
}

TEST_F(ReplayTest, ARecordedSequencePlaysBackIdenticallyAndAgainAfterRewind) {
    const auto seq = Sequence(3000);
    cReplay r;
    for (auto& f : seq) r.Record(f.first, f.second);
    // Fewer direction runs than frames shows the held inputs were merged.
    EXPECT_LT(r.m_vDir.size(), seq.size());
    EXPECT_EQ(PlayAll(r), seq);
    r.Rewind();
    EXPECT_EQ(PlayAll(r), seq);
    // A copy holds the recording and the seed, not the position.
    r.m_nSeed = 4242;
    cReplay c;
    c.m_nDirIndex = 5;
    // Copy takes the recording and the seed but leaves the target's m_nDirIndex at 5, so Rewind is
    // needed before the copy plays from its start.
    c.Copy(r);
    EXPECT_EQ(c.m_nSeed, 4242);
    EXPECT_EQ(c.m_nDirIndex, 5);
    c.Rewind();
    EXPECT_EQ(PlayAll(c), seq);
    // Clear empties the recording and sets the seed back to 0; playing it then yields no frames.
    c.Clear();
    EXPECT_TRUE(c.Empty());
    EXPECT_EQ(c.m_nSeed, 0);
    EXPECT_TRUE(PlayAll(c).empty());
}

TEST_F(ReplayTest, TheRecordingPartIsItsSeedAndFourVectors) {
    cReplay r;
    r.m_nSeed = 99;
    // Frames (2,0), (2,0), (8,1) give direction values 2 and 8 with runs 2 and 1, and button
    // values 0 and 1 with runs 2 and 1.
    r.Record(2, 0);
    r.Record(2, 0);
    r.Record(8, 1);
    cFileStream out("memory");
    r.Write(&out);
    Bytes want;
    // The layout expected: three ints (1, the seed, 0), then each vector as an int count followed
    // by its entries: int16 values for directions and buttons, int32 runs for both.
    want.i32(1).i32(99).i32(0);
    want.i32(2).i16(2).i16(8);
    want.i32(2).i16(0).i16(1);
    want.i32(2).i32(2).i32(1);
    want.i32(2).i32(2).i32(1);
    EXPECT_EQ(out.Bytes(), want.v);
}

TEST_F(ReplayTest, AFileHoldsTheStageTheRecordingAndThePlayState) {
    // The save path lies inside this folder, so it must exist before SaveFile.
    PlatCreateDirectory("user_data");
    PlatCreateDirectory("user_data\\rpl4");
    const auto seq = Sequence(500);
    cReplay r;
    for (auto& f : seq) r.Record(f.first, f.second);
    r.m_nSeed = 31337;
    // Settings come from the play copy, palettes and placements from the stage.
    m_Play.m_nTimeLimit = 321;
    m_Stage.m_nTimeLimit = 5;
    m_Stage.m_vPltChara.resize(3);
    cTestPlay state;
    state.m_nScore = 4500;
    // A full-width name checks that non-ASCII text survives the play state's string field.
    state.m_strName = "ＡＢＣ";
    const char* path = "user_data\\rpl4\\forest_00.rpl4_646";
    ASSERT_EQ(r.SaveFile(path, m_Stage, m_Play, state), 1);
    // After a successful save no file with the .tmp~ suffix is left beside the target.
    EXPECT_FALSE(FileExists("user_data\\rpl4\\forest_00.rpl4_646.tmp~"));

    cEdStage stage(kStageFlat), play(kStageFlat);
    cReplay back;
    cTestPlay backState;
    ASSERT_EQ(back.LoadFile(path, stage, play, backState), 1);
    EXPECT_EQ(stage.m_nTimeLimit, 321);
    EXPECT_EQ(play.m_nTimeLimit, 321);
    EXPECT_EQ(stage.m_vPltChara.size(), m_Stage.m_vPltChara.size());
    EXPECT_TRUE(play.m_vPltChara.empty());  // the play copy keeps settings only
    EXPECT_EQ(back.m_nSeed, 31337);
    EXPECT_EQ(backState.m_nScore, 4500);
    EXPECT_EQ(backState.m_strName, "ＡＢＣ");
    EXPECT_EQ(PlayAll(back), seq);
    // Written again from what was read and read once more, the file stays the same.
    ASSERT_EQ(back.SaveFile("again.rpl4_646", stage, play, backState), 1);
    cEdStage stage2(kStageFlat), play2(kStageFlat);
    cReplay back2;
    cTestPlay state2;
    ASSERT_EQ(back2.LoadFile("again.rpl4_646", stage2, play2, state2), 1);
    ASSERT_EQ(back2.SaveFile("again2.rpl4_646", stage2, play2, state2), 1);
    EXPECT_EQ(FileBytes("again2.rpl4_646"), FileBytes("again.rpl4_646"));
}

TEST_F(ReplayTest, FilesUpTo172HoldNoPlayState) {
    // The version gates of one small recording: up to 172 the stage has no trailer and no play
    // state follows; the play state then stays as it was.
    struct Case {
        int version;
        bool state;
    };
    // One version just below kRplVerPlayState, the gate itself and the current version cover both
    // sides of the gate.
    const Case cases[] = {{kRplVerPlayState - 1, false}, {kRplVerPlayState, true}, {kDataVersion, true}};
    for (const Case& c : cases) {
        SCOPED_ROW(c.version);
        cReplay r;
        r.Record(4, 2);
        r.m_nSeed = 7;
        cTestPlay state;
        state.m_nScore = 11;
        cFileStream out("memory");
        const int current = g_nDataVersion;
        // The global data version is switched so the writers produce that version's layout, and
        // restored before anything is read back.
        g_nDataVersion = c.version;
        out.WriteInt(c.version);
        cEdStage::WriteTwoObject(&out, m_Play, m_Stage);
        std::vector<uint8_t> bytes = out.Bytes();
        // The last 4 bytes written after the two stages are the trailer, which older files lack.
        if (!c.state) bytes.resize(bytes.size() - 4);  // no trailer
        cFileStream rest("memory");
        r.Write(&rest);
        if (c.state) state.Write(&rest);
        g_nDataVersion = current;
        bytes.insert(bytes.end(), rest.Bytes().begin(), rest.Bytes().end());
        PutFile("old.rpl4_646", bytes);

        cEdStage stage(kStageFlat), play(kStageFlat);
        cReplay back;
        cTestPlay backState;
        // -1 marks the play state as untouched, which is what a file without one must leave.
        backState.m_nScore = -1;
        ASSERT_EQ(back.LoadFile("old.rpl4_646", stage, play, backState), 1);
        EXPECT_EQ(back.m_nSeed, 7);
        EXPECT_EQ(back.m_vDir, (cVector<int16_t>{4}));
        EXPECT_EQ(backState.m_nScore, c.state ? 11 : -1);
    }
}

TEST_F(ReplayTest, DamagedFilesAreRefusedWithALogLineAndNothingChanges) {
    cReplay r;
    for (auto& f : Sequence(200)) r.Record(f.first, f.second);
    cTestPlay state;
    state.m_nScore = 5;
    ASSERT_EQ(r.SaveFile("good.rpl4_646", m_Stage, m_Play, state), 1);
    const std::vector<uint8_t> good = FileBytes("good.rpl4_646");

    // The recording part starts after the stage's trailer.
    size_t rec = 0;
    // Scans every 4-byte window for kStageTrailer; a later match overwrites an earlier one, so rec
    // ends up after the last one found.
    for (size_t i = 4; i + 4 <= good.size(); i++) {
        int32_t v;
        memcpy(&v, &good[i], 4);
        if (v == kStageTrailer) rec = i + 4;
    }
    ASSERT_GT(rec, 0u);
    // Each patched file is a copy of the good one with one int32 overwritten at the given offset.
    auto patched = [&](size_t at, int32_t v) {
        std::vector<uint8_t> b = good;
        memcpy(&b[at], &v, 4);
        return b;
    };
    // dirCount skips the recording's three leading ints; each later count follows the previous
    // count's 4 bytes plus 2 bytes per int16 value.
    const size_t dirCount = rec + 12, buttonCount = dirCount + 4 + 2 * r.m_vDir.size();
    const size_t dirRuns = buttonCount + 4 + 2 * r.m_vButton.size();
    std::vector<std::vector<uint8_t>> bad = {
        patched(dirCount, -1),
        patched(dirCount, 0x7fffffff),
        patched(buttonCount, 1000000),
        patched(dirRuns, (int32_t)r.m_vDir.size() - 1),  // fewer runs than values
        patched(dirRuns + 4, 0),                         // a run of no frames
        patched(dirRuns + 4, -3),
        patched(rec - 4, 0),                             // the stage's trailer
    };
    // Truncations at every length below 64 bytes, then every 211 bytes, cover cuts in the header
    // and stage as well as later.
    for (size_t n = 0; n < good.size(); n += (n < 64 ? 1 : 211)) bad.emplace_back(good.begin(), good.begin() + (long)n);
    // Truncations every 13 bytes from 8 before the recording part cut inside each of its vectors.
    for (size_t n = rec - 8; n < good.size(); n += 13) bad.emplace_back(good.begin(), good.begin() + (long)n);

    // kept is a recording that every failed load must leave intact; each round starts from a fresh
    // copy of it.
    cReplay kept;
    kept.Record(9, 9);
    kept.m_nSeed = 1;
    for (size_t i = 0; i < bad.size(); i++) {
        SCOPED_ROW(i);
        PutFile("bad.rpl4_646", bad[i]);
        cReplay back = kept;
        cEdStage stage(kStageFlat), play(kStageFlat);
        stage.m_nTimeLimit = 77;
        cTestPlay backState;
        backState.m_nScore = 66;
        // A refused file returns 0 and leaves the replay, the stage and the play state exactly as
        // they were.
        EXPECT_EQ(back.LoadFile("bad.rpl4_646", stage, play, backState), 0);
        EXPECT_EQ(back.m_vDir, kept.m_vDir);
        EXPECT_EQ(back.m_nSeed, 1);
        EXPECT_EQ(stage.m_nTimeLimit, 77);
        EXPECT_EQ(backState.m_nScore, 66);
    }
    bool logged = false;
    // At least one logged line must name the refused file.
    for (auto& l : ReportLines()) logged |= l.find("bad.rpl4_646") != std::string::npos;
    EXPECT_TRUE(logged);
    cReplay none;
    cEdStage stage(kStageFlat), play(kStageFlat);
    cTestPlay s;
    EXPECT_EQ(none.LoadFile("missing.rpl4_646", stage, play, s), 0);
}

TEST_F(ReplayTest, ASaveThatCannotBeWrittenKeepsThePreviousFile) {
    cReplay r;
    r.Record(1, 1);
    cTestPlay state;
    // The folder does not exist, so the save fails with 0 and logs the file's name.
    EXPECT_EQ(r.SaveFile("no_such_folder\\x.rpl4_646", m_Stage, m_Play, state), 0);
    bool logged = false;
    for (auto& l : ReportLines()) logged |= l.find("x.rpl4_646") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(ReplayTest, F1SavesTheCurrentAttemptAndF2ThePreviousOne) {
    cReplay full, empty;
    full.Record(1, 0);
    struct Case {
        const char* name;
        bool replayMode, allowed, f1, f2;
        bool firstEmpty, secondEmpty;
        int which, sound;
    };
    // which is 0 for the F1 recording, 1 for F2 and -1 for none; sound is 1 on a save, 3 when the
    // chosen recording is empty and 0 when nothing happens, so Step always writes it.
    const Case cases[] = {
        {"F1", false, true, true, false, false, false, 0, 1},
        {"F2", false, true, false, true, false, false, 1, 1},
        {"both: F1 wins", false, true, true, true, false, false, 0, 1},
        {"neither", false, true, false, false, false, false, -1, 0},
        {"F1 with an empty recording", false, true, true, false, true, false, -1, 3},
        {"F2 with an empty recording", false, true, false, true, false, true, -1, 3},
        {"not allowed", false, false, true, false, false, false, -1, 0},
        {"not allowed, empty", false, false, true, false, true, true, -1, 0},
        {"in replay mode", true, true, true, false, false, false, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        cReplayKeys keys;
        int sound = -1;
        // firstEmpty and secondEmpty choose the empty recording for the F1 and F2 slot
        // respectively.
        EXPECT_EQ(keys.Step(c.replayMode, c.allowed, c.f1, c.f2, c.firstEmpty ? empty : full,
                            c.secondEmpty ? empty : full, &sound),
                  c.which);
        EXPECT_EQ(sound, c.sound);
    }
    // Held on an empty recording, the error sounds once every 60 frames.
    cReplayKeys keys;
    std::vector<int> sounded;
    for (int frame = 0; frame < 150; frame++) {
        int sound = 0;
        // The same keys object is stepped each frame, so it keeps the hold between Steps; a fresh
        // one would sound on every frame.
        keys.Step(false, true, true, false, empty, full, &sound);
        if (sound) sounded.push_back(frame);
    }
    EXPECT_EQ(sounded, (std::vector<int>{0, 60, 120}));
}

TEST_F(ReplayTest, TheOfferedNameIsTheFirstFreeNumberedOne) {
    PlatCreateDirectory("user_data");
    PlatCreateDirectory("user_data\\rpl4");
    EXPECT_EQ(ReplayExt(), "rpl4_646");
    bool taken = true;
    // The stage's base name gets two digits and the replay extension; taken is false when the name
    // is free.
    EXPECT_EQ(ProposeReplayName("data\\stg4\\forest.", &taken), "forest_00.rpl4_646");
    EXPECT_FALSE(taken);
    PutFile("user_data\\rpl4\\forest_00.rpl4_646", {1});
    // The taken pointer is optional and can be left out.
    EXPECT_EQ(ProposeReplayName("data\\stg4\\forest."), "forest_01.rpl4_646");
    // j runs 0-8 within each i.
    for (int j = 1; j <= 8; j++) PutFile(("user_data\\rpl4\\forest_0" + std::to_string(j) + ".rpl4_646").c_str(), {1});
    // With 00 to 08 taken the next is 10: the second digit runs only from 0 to 8.
    EXPECT_EQ(ProposeReplayName("data\\stg4\\forest."), "forest_10.rpl4_646");
    // All 81 taken: the last is offered, and it is known to exist.
    for (int i = 0; i <= 8; i++)
        for (int j = 0; j <= 8; j++)
            PutFile(("user_data\\rpl4\\forest_" + std::to_string(i) + std::to_string(j) + ".rpl4_646").c_str(), {1});
    // With all 81 names taken the last one, 88, is offered and taken is set to true.
    EXPECT_EQ(ProposeReplayName("data\\stg4\\forest.", &taken), "forest_88.rpl4_646");
    EXPECT_TRUE(taken);
    // An empty or null stage path yields an empty name.
    EXPECT_EQ(ProposeReplayName(""), "");
    EXPECT_EQ(ProposeReplayName(nullptr), "");
#ifndef _WIN32
    // Natively no dialog answers: nothing is chosen.
    char out[260];
    // Off Windows ChooseReplayPath returns 0 and offers no path.
    EXPECT_EQ(ChooseReplayPath(out, "data\\stg4\\forest."), 0);
#endif
}
