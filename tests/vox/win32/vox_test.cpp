// Vox.dll as the programs use it: loaded from the program's folder, its player object reached
// through the positions of its operations, playing Ogg files made by the project's host tool
// through the wave output (the null sound device under Wine).
#include "common/vox.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/process_windows.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace {

// The object's operations by position, as a program that knows only the table calls them.
struct cVoxByPosition {
    void* obj;
    void** Table() const { return *static_cast<void***>(obj); }
    template <class R, class... A>
    R Call(int pos, A... a) {
        return reinterpret_cast<R (*)(void*, A...)>(Table()[pos])(obj, a...);
    }
    uint8_t Load(const char* path) { return Call<uint8_t>(0, path); }
    void Play() { Call<void>(1); }
    void Stop() { Call<void>(2); }
    void Close() { Call<void>(3); }
    void SetLoop(int32_t n) { Call<void>(4, n); }
    bool IsPlaying() { return Call<uint8_t>(5) != 0; }
    uint32_t Position() { return Call<uint32_t>(6); }
    uint32_t Length() { return Call<uint32_t>(7); }
    uint32_t Rate() { return Call<uint32_t>(8); }
    void Delete() { Call<void>(9); }
};

class VoxTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        wchar_t path[MAX_PATH];
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        std::wstring dll(path);
        dll = dll.substr(0, dll.rfind(L'\\') + 1) + L"Vox.dll";
        m_hDll = LoadLibraryW(dll.c_str());
        ASSERT_NE(m_hDll, nullptr);
        m_pfnCreate = reinterpret_cast<VOXCREATE>(reinterpret_cast<void*>(GetProcAddress(m_hDll, "CreateVox")));
        ASSERT_NE(m_pfnCreate, nullptr);
        m_Vox.obj = m_pfnCreate();
        ASSERT_NE(m_Vox.obj, nullptr);
        for (const char* name : {"tone.ogg", "tone_mono.ogg"}) {
            std::string src = AssetPath(name);
            ASSERT_FALSE(src.empty()) << "B4_ASSET_DIR is not set";
            auto bytes = FileBytes(src.c_str());
            ASSERT_FALSE(bytes.empty()) << src;
            PutFile(name, bytes);
        }
    }
    void TearDown() override {
        if (m_Vox.obj) m_Vox.Delete();
        if (m_hDll) FreeLibrary(m_hDll);
        ScratchTest::TearDown();
    }
    HMODULE m_hDll = nullptr;
    VOXCREATE m_pfnCreate = nullptr;
    cVoxByPosition m_Vox = {};
};

TEST_F(VoxTest, LoadTakesOnlyOggVorbisFiles) {
    PutFile("midi.ogg", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96});
    PutFile("empty.ogg", {});
    auto cut = FileBytes("tone.ogg");
    cut.resize(60);
    PutFile("cut.ogg", cut);
    struct Case {
        int line;
        const char* path;
        bool ok;
        uint32_t rate, length;
    } cases[] = {
        {__LINE__, "tone.ogg", true, 22050, 1000},
        {__LINE__, "tone_mono.ogg", true, 44100, 500},
        {__LINE__, "none.ogg", false, 0, 0},
        {__LINE__, "midi.ogg", false, 0, 0},
        {__LINE__, "empty.ogg", false, 0, 0},
        {__LINE__, "cut.ogg", false, 0, 0},
        {__LINE__, "", false, 0, 0},
    };
    for (auto& c : cases) {
        SCOPED_ROW_AT(c.line, c.path);
        m_Vox.Close();
        EXPECT_EQ(m_Vox.Load(c.path) != 0, c.ok);
        EXPECT_EQ(m_Vox.Rate(), c.rate);
        EXPECT_NEAR((double)m_Vox.Length(), (double)c.length, 30.0);
        m_Vox.Play();  // nothing loaded: nothing plays
        EXPECT_EQ(m_Vox.IsPlaying(), c.ok);
        m_Vox.Stop();
        EXPECT_FALSE(m_Vox.IsPlaying());
    }
    EXPECT_EQ(m_Vox.Load(nullptr), 0);
}

TEST_F(VoxTest, PlaysOnceToTheEnd) {
    struct Case {
        int line;
        const char* path;
        int32_t loops;
        uint32_t passes;
    } cases[] = {{__LINE__, "tone.ogg", 0, 1}, {__LINE__, "tone_mono.ogg", 0, 1}, {__LINE__, "tone_mono.ogg", 2, 3}};
    for (auto& c : cases) {
        SCOPED_ROW_AT(c.line, std::string(c.path) + " " + std::to_string(c.loops));
        ASSERT_NE(m_Vox.Load(c.path), 0);
        m_Vox.SetLoop(c.loops);
        m_Vox.Play();
        EXPECT_TRUE(m_Vox.IsPlaying());
        // The pace is the sound device's (the null device of the tests runs ahead of the clock).
        ASSERT_TRUE(WaitFor([&] { return !m_Vox.IsPlaying(); }, 10000));
        uint32_t whole = m_Vox.Length() * c.passes;
        EXPECT_NEAR((double)m_Vox.Position(), (double)whole, 30.0 * c.passes);
    }
}

TEST_F(VoxTest, EndlessLoopPlaysUntilStopped) {
    ASSERT_NE(m_Vox.Load("tone_mono.ogg"), 0);
    m_Vox.SetLoop(kVoxLoopEndless);
    m_Vox.Play();
    ASSERT_TRUE(WaitFor([&] { return m_Vox.Position() > 2 * m_Vox.Length(); }, 5000)) << m_Vox.Position();
    EXPECT_TRUE(m_Vox.IsPlaying());
    // Stop returns in the middle of the endless loop.
    auto stopped = std::make_shared<std::atomic<bool>>(false);
    void* obj = m_Vox.obj;
    std::thread stopper([obj, stopped] {
        cVoxByPosition{obj}.Stop();
        *stopped = true;
    });
    if (!WaitFor([&] { return stopped->load(); }, 10000)) {
        // Still inside the library: the player and the library stay as they are.
        stopper.detach();
        m_Vox.obj = nullptr;
        m_hDll = nullptr;
        FAIL() << "Stop did not return";
    }
    stopper.join();
    EXPECT_FALSE(m_Vox.IsPlaying());
    // Nothing it queued plays on: while a second player goes through more sound than the
    // stopped one could have had queued, its position stays.
    const uint32_t pos = m_Vox.Position();
    cVoxByPosition other{m_pfnCreate()};
    ASSERT_NE(other.obj, nullptr);
    ASSERT_NE(other.Load("tone_mono.ogg"), 0);
    other.SetLoop(kVoxLoopEndless);
    other.Play();
    EXPECT_TRUE(WaitFor([&] { return other.Position() >= 1000; }, 10000)) << other.Position();
    other.Delete();
    EXPECT_EQ(m_Vox.Position(), pos);
    EXPECT_FALSE(m_Vox.IsPlaying());
}

TEST_F(VoxTest, PlayAgainStartsOverAndCloseEndsPlayback) {
    ASSERT_NE(m_Vox.Load("tone.ogg"), 0);
    m_Vox.SetLoop(0);
    m_Vox.Play();
    ASSERT_TRUE(WaitFor([&] { return m_Vox.Position() >= 300; }, 3000));
    m_Vox.Play();
    EXPECT_LT(m_Vox.Position(), 300u);
    EXPECT_TRUE(m_Vox.IsPlaying());
    m_Vox.Close();
    EXPECT_FALSE(m_Vox.IsPlaying());
    m_Vox.Play();  // closed: nothing to play
    EXPECT_FALSE(m_Vox.IsPlaying());
    // A new file after Close.
    ASSERT_NE(m_Vox.Load("tone_mono.ogg"), 0);
    m_Vox.Play();
    EXPECT_TRUE(m_Vox.IsPlaying());
}

TEST_F(VoxTest, DeleteWhilePlayingAndManyPlayersAtOnce) {
    void* more[3];
    for (auto& p : more) {
        p = m_pfnCreate();
        ASSERT_NE(p, nullptr);
        cVoxByPosition v{p};
        ASSERT_NE(v.Load("tone.ogg"), 0);
        v.SetLoop(kVoxLoopEndless);
        v.Play();
    }
    for (auto& p : more) {
        cVoxByPosition v{p};
        EXPECT_TRUE(WaitFor([&] { return v.Position() > 0; }, 10000));
    }
    for (auto& p : more) {
        cVoxByPosition v{p};
        EXPECT_TRUE(v.IsPlaying());
        v.Delete();
    }
}

}  // namespace
