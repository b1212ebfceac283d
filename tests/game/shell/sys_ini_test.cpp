// System.ini: the project's defaults, the line rules of the reader, the safe forms (long keys and
// values, CR LF) and the start-up step that falls back to the defaults.
#include "game/graphics/sys_ini.h"
#include "common/log.h"

#include "tests/support/test_support.h"

#include <algorithm>
#include <functional>

namespace {

// A literal with its NUL bytes, without the terminating one.
template <size_t N>
std::string Text(const char (&s)[N]) { return std::string(s, N - 1); }

// Holds one System record whose m_vIniKey records give each setting its key name and defaults. As
// used below, record 0 is Direct3D, 2 is Bpp, 3 is VSync, 6 is DD_VideoStretch, 7 is ShowFps and 8
// is FreeStage.
class SysIniTest : public ScratchTest {
protected:
    cEdSystem m_Sys;
    const cVector<cEdSysIniKey>& Keys() { return m_Sys.m_vIniKey; }

    static void Put(const std::string& text) {
        PutFile("System.ini", std::vector<uint8_t>(text.begin(), text.end()));
    }
    // The 0x55 fill means any field SetSysIniDefaults leaves unset reads as 0x55 bytes rather than
    // a lucky zero.
    SYSINIDATA Defaults() {
        SYSINIDATA ini;
        memset(&ini, 0x55, sizeof ini);
        SetSysIniDefaults(ini, Keys());
        return ini;
    }
};

// Compares the eight numeric settings by SysIniValue index and FreeStage as a string. The
// const_cast is needed only because SysIniValue takes a non-const reference.
void ExpectSame(const SYSINIDATA& got, const SYSINIDATA& want) {
    for (int i = 0; i < 8; i++) {
        SCOPED_ROW(i);
        EXPECT_EQ(SysIniValue(const_cast<SYSINIDATA&>(got), i), SysIniValue(const_cast<SYSINIDATA&>(want), i));
    }
    EXPECT_STREQ(got.FreeStage, want.FreeStage);
}

TEST_F(SysIniTest, DefaultsOfANewProject) {
    SYSINIDATA ini = Defaults();
    EXPECT_EQ(ini.Direct3D, 2);
    EXPECT_EQ(ini.WindowMode, 0);
    EXPECT_EQ(ini.Bpp, 0);
    EXPECT_EQ(ini.VSync, 2);
    EXPECT_EQ(ini.D3D_FontCache, 0);
    EXPECT_EQ(ini.DD_FontCache, 1);
    EXPECT_EQ(ini.DD_VideoStretch, 0);
    EXPECT_EQ(ini.ShowFps, 1);
    EXPECT_STREQ(ini.FreeStage, "");

    // Record 3's number and record 8's string are the defaults that VSync and FreeStage take.
    m_Sys.m_vIniKey[3].m_nDefault = 1;
    m_Sys.m_vIniKey[8].m_strDefault = "data\\stg4\\a.stg4";
    ini = Defaults();
    EXPECT_EQ(ini.VSync, 1);
    EXPECT_STREQ(ini.FreeStage, "data\\stg4\\a.stg4");
}

TEST_F(SysIniTest, Lines) {
    // 3000 bytes outruns the key buffer, and path259 is 255 + 4 = 259 characters, the longest
    // FreeStage that is kept.
    const std::string longName(3000, 'K');
    const std::string path259 = std::string(255, 'p') + ".stg";
    struct Case {
        const char* name;
        std::string text;
        int result;
        std::function<void(SYSINIDATA&)> change;  // what differs from the defaults
    };
    const Case cases[] = {
        {"one key and Exit", "Direct3D=0\nExit\n", 1, [](SYSINIDATA& i) { i.Direct3D = 0; }},
        {"no Exit: the end of the file fails", "Direct3D=0\n", 0, [](SYSINIDATA& i) { i.Direct3D = 0; }},
        {"Exit without its line feed", "Direct3D=0\nExit", 1, [](SYSINIDATA& i) { i.Direct3D = 0; }},
        {"Exit with blanks, CR and tabs", "Bpp=16\n \tEx it\r\nBpp=8\n", 1, [](SYSINIDATA& i) { i.Bpp = 16; }},
        {"exit is case-sensitive", "Bpp=16\nexit\n", 0, [](SYSINIDATA& i) { i.Bpp = 16; }},
        {"a NUL byte ends the file", Text("Bpp=16\n\0Bpp=8\n"), 1, [](SYSINIDATA& i) { i.Bpp = 16; }},
        {"a NUL byte ends a value only", Text("Bpp=16\0Bpp=8\nExit\n"), 1, [](SYSINIDATA& i) { i.Bpp = 8; }},
        {"comment after the value", "ShowFps=2 / top left\nExit\n", 1, [](SYSINIDATA& i) { i.ShowFps = 2; }},
        {"comment right after the value", "ShowFps=2// no blank\nExit\n", 1, [](SYSINIDATA& i) { i.ShowFps = 2; }},
        {"comment line", "/ Direct3D=0 is DirectDraw\nExit\n", 1, nullptr},
        {"blanks around the key", " Window Mode\t =1\nExit\n", 1, [](SYSINIDATA& i) { i.WindowMode = 1; }},
        {"blank after = empties the value", "ShowFps= 2\nExit\n", 1, [](SYSINIDATA& i) { i.ShowFps = 0; }},
        {"the later line wins", "VSync=0\nVSync=1\nExit\n", 1, [](SYSINIDATA& i) { i.VSync = 1; }},
        {"keys are case-sensitive", "direct3d=0\nExit\n", 1, nullptr},
        {"unknown key", "Sound=1\nExit\n", 1, nullptr},
        {"like atoi", "Bpp=-8x\nVSync=+1\nShowFps=abc\nDD_FontCache=\nExit\n", 1,
         [](SYSINIDATA& i) { i.Bpp = -8; i.VSync = 1; i.ShowFps = 0; i.DD_FontCache = 0; }},
        {"numbers beyond the int range", "Bpp=99999999999999999999\nVSync=-99999999999999999999\nExit\n", 1,
         [](SYSINIDATA& i) { i.Bpp = INT32_MAX; i.VSync = INT32_MIN; }},
        {"a stage path", "FreeStage=data\\stg4\\b.stg4\nExit\n", 1,
         [](SYSINIDATA& i) { strcpy(i.FreeStage, "data\\stg4\\b.stg4"); }},
        {"one character is too short", "FreeStage=a\nExit\n", 1, nullptr},
        {"two characters", "FreeStage=ab\nExit\n", 1, [](SYSINIDATA& i) { strcpy(i.FreeStage, "ab"); }},
        {"259 characters", "FreeStage=" + path259 + "\nExit\n", 1,
         [&](SYSINIDATA& i) { strcpy(i.FreeStage, path259.c_str()); }},
        {"260 characters are too long", "FreeStage=" + path259 + "x\nExit\n", 1, nullptr},
        {"CR LF lines", "Direct3D=1\r\nFreeStage=data\\stg4\\c.stg4\r\nExit\r\n", 1,
         [](SYSINIDATA& i) { i.Direct3D = 1; strcpy(i.FreeStage, "data\\stg4\\c.stg4"); }},
        {"CR LF: two characters and a CR", "FreeStage=ab\r\nExit\r\n", 1, [](SYSINIDATA& i) { strcpy(i.FreeStage, "ab"); }},
        {"CR LF: one character and a CR", "FreeStage=a\r\nExit\r\n", 1, nullptr},
        {"a long key matches nothing", longName + "=5\nBpp=32\nExit\n", 1, [](SYSINIDATA& i) { i.Bpp = 32; }},
        {"a long value matches nothing", "Bpp=" + std::string(3000, '1') + "\nVSync=1\nExit\n", 1,
         [](SYSINIDATA& i) { i.VSync = 1; }},
        {"a long path matches nothing", "FreeStage=" + std::string(5000, 'p') + "\nExit\n", 1, nullptr},
        {"a long key without end", std::string(5000, 'K'), 0, nullptr},
        {"empty file", "", 0, nullptr},
    };
    // A failed load still keeps what it read: the no-Exit case returns 0 yet sets Direct3D to 0,
    // so want gets the change whatever the result.
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        Put(c.text);
        // Both start from fresh defaults, so each case sees only the effect of its own lines.
        SYSINIDATA got = Defaults(), want = Defaults();
        EXPECT_EQ(LoadSysIni("System.ini", got, Keys()), c.result);
        if (c.change) c.change(want);
        ExpectSame(got, want);
    }
}

// The key buffer holds 2047 bytes: a key of that length is still found, one byte more is not.
TEST_F(SysIniTest, LongestKey) {
    // Record 7 (ShowFps) gets a 2047-byte key and record 6 (DD_VideoStretch) gets a 2048-byte one.
    m_Sys.m_vIniKey[7].m_strKey = std::string(2047, 'K');
    m_Sys.m_vIniKey[6].m_strKey = std::string(2048, 'L');
    Put(std::string(2047, 'K') + "=2\n" + std::string(2048, 'L') + "=1\nExit\n");
    SYSINIDATA ini = Defaults();
    EXPECT_EQ(LoadSysIni("System.ini", ini, Keys()), 1);
    EXPECT_EQ(ini.ShowFps, 2);
    // The 2048-byte key matched nothing, so DD_VideoStretch keeps its default of 0.
    EXPECT_EQ(ini.DD_VideoStretch, 0);
}

// The record's position decides the setting: a renamed key, a duplicate name, a tenth record.
TEST_F(SysIniTest, KeyRecords) {
    // With record 0 renamed, "D3D=1" sets Direct3D, and the old name "Direct3D=0" becomes an
    // unknown key.
    m_Sys.m_vIniKey[0].m_strKey = "D3D";
    m_Sys.m_vIniKey[2].m_strKey = "VSync";  // the same name as record 3: only record 2 is set
    // A tenth record has no setting behind it: its Extra line is read and the load still succeeds.
    m_Sys.m_vIniKey.resize(10);
    m_Sys.m_vIniKey[9].Set("Extra", 5);
    Put("D3D=1\nDirect3D=0\nVSync=16\nExtra=7\nExit\n");
    SYSINIDATA ini = Defaults();
    EXPECT_EQ(LoadSysIni("System.ini", ini, Keys()), 1);
    EXPECT_EQ(ini.Direct3D, 1);
    // VSync=16 lands on record 2, so Bpp becomes 16 while VSync keeps its default of 2.
    EXPECT_EQ(ini.Bpp, 16);
    EXPECT_EQ(ini.VSync, 2);
}

// Reading stops after 10000 lines as if the file had ended well.
TEST_F(SysIniTest, TenThousandLines) {
    std::string text;
    for (int i = 0; i < 9999; i++) text += "x\n";
    Put(text + "Bpp=8\nBpp=16\n");
    SYSINIDATA ini = Defaults();
    // The load succeeds here even though there is no Exit line.
    EXPECT_EQ(LoadSysIni("System.ini", ini, Keys()), 1);
    EXPECT_EQ(ini.Bpp, 8);
}

TEST_F(SysIniTest, StartUpFallsBackToTheDefaults) {
    SYSINIDATA ini = Defaults();
    // ReadSysIniSettings puts the defaults back whenever loading fails and logs the failure line
    // once for each failure.
    EXPECT_EQ(ReadSysIniSettings("System.ini", ini, Keys()), 0);  // no file
    ExpectSame(ini, Defaults());
    std::vector<std::string> lines = ReportLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "System.ini の読み込みに失敗しました！"), 1);

    Put("Direct3D=0\nWindowMode=1\n");  // no Exit: what was read is dropped
    // LoadSysIni alone would keep Direct3D=0 here; the start-up step drops it.
    EXPECT_EQ(ReadSysIniSettings("System.ini", ini, Keys()), 0);
    ExpectSame(ini, Defaults());

    Put("Direct3D=0\nExit\n");
    EXPECT_EQ(ReadSysIniSettings("System.ini", ini, Keys()), 1);
    EXPECT_EQ(ini.Direct3D, 0);
    // WindowMode is not in this file, so it keeps its default of 0.
    EXPECT_EQ(ini.WindowMode, 0);
    lines = ReportLines();
    // The second failure logged the line again, and the successful read added none.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "System.ini の読み込みに失敗しました！"), 2);
}

// A System record with fewer than nine key records: each missing one is logged, the game is
// asked to close and record 0 stands in; the file is still read against the records there are.
TEST_F(SysIniTest, MissingKeyRecords) {
    cRecordingPlatform plat;
    m_Sys.m_vIniKey.resize(7);
    m_Sys.m_vIniKey[0].m_strDefault = "ab";
    SYSINIDATA ini;
    SetSysIniDefaults(ini, Keys());
    // One post for each missing record, 7 and 8.
    EXPECT_EQ(plat.posts, 2);
    std::vector<std::string> lines = ReportLines();
    char want[64];
    for (int i : {7, 8}) {
        // Each report line gives the missing index, the seven records there are and the record
        // size.
        snprintf(want, sizeof want, "err V[%d] ( 7 , %d )", i, (int)sizeof(cEdSysIniKey));
        EXPECT_EQ(std::count(lines.begin(), lines.end(), want), 1) << want;
    }
    EXPECT_EQ(ini.ShowFps, 2);  // record 0's default
    // FreeStage also takes record 0's string default, "ab".
    EXPECT_STREQ(ini.FreeStage, "ab");

    Put("ShowFps=0\nBpp=8\nExit\n");
    // ShowFps=0 matches nothing because record 7 is missing. Bpp=8 still applies through record 2,
    // and no further post is made.
    EXPECT_EQ(LoadSysIni("System.ini", ini, Keys()), 1);
    EXPECT_EQ(ini.Bpp, 8);
    EXPECT_EQ(ini.ShowFps, 2);
    EXPECT_EQ(plat.posts, 2);

    cRecordingPlatform none;
    cVector<cEdSysIniKey> empty;
    // With no records at all, each of the nine lookups posts, and Direct3D gets 0.
    SetSysIniDefaults(ini, empty);
    EXPECT_EQ(none.posts, 9);
    EXPECT_EQ(ini.Direct3D, 0);
}

}  // namespace
