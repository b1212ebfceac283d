// The music front end with the real Vox.dll: where the library comes from, and Ogg music
// playing through it.
#include "common/bgm.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/process_windows.h"

#include <windows.h>

#include <string>

namespace {

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring s(path);
    return s.substr(0, s.rfind(L'\\') + 1);
}

class BgmWin32Test : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        auto bytes = FileBytes(AssetPath("tone.ogg").c_str());
        ASSERT_FALSE(bytes.empty());
        PutFile("tone.ogg", bytes);
    }
    char m_szOgg[1][kOggNameSize] = {{"bgm\\Free.ogg"}};
    char m_szMid[1][kMidNameSize] = {{"bgm\\Free.mid"}};
    cRecordingPlatform m_Plat;
};

TEST_F(BgmWin32Test, PlayerLibraryComesFromTheProgramFolderOnly) {
    // A library of that name in the current folder (the editor's project folder) is never used.
    PutFile("Vox.dll", {'M', 'Z', 0, 0});
    cBGM bgm;
    BGMINIT init = {1, &m_szOgg[0][0], &m_szMid[0][0], 1};
    ASSERT_TRUE(bgm.Init(init));
    EXPECT_TRUE(m_Plat.boxes.empty());
    HMODULE h = GetModuleHandleW(L"Vox.dll");
    ASSERT_NE(h, nullptr);
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(h, path, MAX_PATH);
    EXPECT_EQ(_wcsicmp(path, (ProgramFolder() + L"Vox.dll").c_str()), 0);
    bgm.Release();
    EXPECT_EQ(GetModuleHandleW(L"Vox.dll"), nullptr);  // freed at release
}

TEST_F(BgmWin32Test, OggSlotPlaysThroughTheLibrary) {
    cBGM bgm;
    BGMINIT init = {2, &m_szOgg[0][0], &m_szMid[0][0], 1};
    ASSERT_TRUE(bgm.Init(init));
    ASSERT_EQ(bgm.Vox().Count(), 2);
    ASSERT_TRUE(bgm.SetFile(0, "tone.ogg"));
    ASSERT_TRUE(bgm.Play(1, 0, TRUE, FALSE, FALSE));
    EXPECT_EQ(bgm.ChannelKind(1), cBGM::kOgg);
    cVox* v = bgm.Vox().Object(1);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->IsPlaying());
    EXPECT_TRUE(WaitFor([&] { return v->GetPosition() > v->GetLength(); }, 10000)) << v->GetPosition();  // looping
    EXPECT_TRUE(v->IsPlaying());
    bgm.Stop();
    EXPECT_FALSE(v->IsPlaying());
}

}  // namespace
