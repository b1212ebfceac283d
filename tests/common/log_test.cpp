// Report and EC logs, the start-up lines and the system report's formats.
#include "common/log.h"
#include "common/message_box.h"
#include "common/system_info.h"
#include "tests/support/test_support.h"

#include <cstring>

namespace {

// The class adds nothing to ScratchTest; each test here reads back, through ReportLines, the
// report file that fixture sets up.
class LogTest : public ScratchTest {};

// The first argument is a format and the arguments after it are copied as data, so the % in "100%
// done" and in "50%s" reaches the report unchanged. Only %% written in the format turns into one
// %. Each call appends one line, in call order.
TEST_F(LogTest, ReportLinesKeepPercentSignsAndAppend) {
    EXPECT_TRUE(ReportLog("%s", "100% done"));
    EXPECT_TRUE(ReportLog("n=%d", 5));
    EXPECT_TRUE(ReportLogEC("rate %d%% of %s", 50, "50%s"));
    EXPECT_EQ(ReportLines(), (std::vector<std::string>{"100% done", "n=5", "rate 50% of 50%s"}));
}

// The 3000 x's plus the % from %% would make 3001 characters. The report line is cut to 1023
// bytes, which drops the % as well, and the EC log receives the same cut text.
TEST_F(LogTest, ReportLogECCutsAt1023BytesAndPassesTheTextOn) {
    ECLogInit(TRUE, "EC_Test.txt");
    std::string longText(3000, 'x');
    EXPECT_TRUE(ReportLogEC("%s%%", longText.c_str()));
    auto lines = ReportLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string(1023, 'x'));
    std::string ec = FileText("EC_Test.txt");
    EXPECT_EQ(ec.substr(0, 1023), std::string(1023, 'x'));
    // If the first character that is not an x sits at 1023, the EC file holds exactly the cut text
    // before its line ending, not all 3000 characters.
    EXPECT_EQ(ec.find_first_not_of('x'), 1023u);
}

TEST_F(LogTest, ReportInitEmptiesTheFileAndMissingFileDropsLines) {
    // The path is kept so the test can check that a failed init leaves it alone.
    std::string path = g_szReportPath;
    ReportLog("old");
    // Calling init again on the same path empties the file, so the "old" line written above is
    // gone.
    ASSERT_TRUE(ReportLogInit(path.c_str()));
    EXPECT_TRUE(ReportLines().empty());
    // The folder does not exist, so init fails and g_szReportPath still names the earlier, working
    // file.
    EXPECT_FALSE(ReportLogInit("no_such_folder\\Report.txt"));
    EXPECT_EQ(std::string(g_szReportPath), path);  // kept on failure
    // Once the report file is deleted, every report writer returns FALSE instead of creating the
    // file again.
    ASSERT_TRUE(PlatDeleteFile(path.c_str()));
    EXPECT_FALSE(ReportLog("x"));
    EXPECT_FALSE(ReportLogEC("x"));
    EXPECT_FALSE(ReportSystemInfo());
    cRecordingPlatform plat;
    // ReportLogError fails in the same way, and the empty box list shows it does not reach the
    // message box either.
    EXPECT_FALSE(ReportLogError("x"));
    EXPECT_TRUE(plat.boxes.empty());  // nothing shown when the report is gone
}

TEST_F(LogTest, ECLogOffLeavesNoFileAndFirstLineEmptiesAnOlderFile) {
    // With the EC log off, ECLog, ECLogf and the EC half of ReportLogEC write nothing at all, so
    // the file is never created.
    ECLogInit(FALSE, "EC_Test.txt");
    ECLog("a");
    ECLogf("%d", 1);
    ReportLogEC("b");
    EXPECT_FALSE(FileExists("EC_Test.txt"));

    // An older EC file with "old" in it; after the log is switched on and written to, that text
    // must be gone.
    PutFile("EC_Test.txt", {'o', 'l', 'd', '\n'});
    ECLogInit(TRUE, "EC_Test.txt");
    // ECLog takes its text as is, keeping "100%". ECLogf formats its arguments, and the "50%d"
    // argument passes through as data.
    ECLog("first 100%");
    ECLogf("second %s", "50%d");
    std::string t = FileText("EC_Test.txt");
    EXPECT_EQ(t.find("old"), std::string::npos);
    EXPECT_NE(t.find("first 100%"), std::string::npos);
    EXPECT_NE(t.find("second 50%d"), std::string::npos);
    // Lines are appended in call order.
    EXPECT_LT(t.find("first"), t.find("second"));
}

TEST_F(LogTest, ReportLogErrorShowsTheSameTextInAnErrorBox) {
    cRecordingPlatform plat;
    // The same formatted text goes to the report and into one Ok box with the error caption. The %
    // inside the path argument is kept in both.
    EXPECT_TRUE(ReportLogError("%s の読み込みに失敗", "bmp\\100%.bmp"));
    EXPECT_EQ(ReportLines(), std::vector<std::string>{"bmp\\100%.bmp の読み込みに失敗"});
    ASSERT_EQ(plat.boxes.size(), 1u);
    EXPECT_EQ(plat.boxes[0].text, "bmp\\100%.bmp の読み込みに失敗");
    EXPECT_EQ(plat.boxes[0].caption, "エラー");
    EXPECT_EQ(plat.boxes[0].type, mb::Ok);
}

TEST_F(LogTest, ECLogQuitLogsAndClosesTheWindow) {
    cRecordingPlatform plat;
    ECLogInit(TRUE, "EC_Test.txt");
    // ECLogQuit writes the formatted line and posts one close message to the given window;
    // plat.posts counts those messages.
    ECLogQuit(plat.MainWindow(), "fault %d", 3);
    EXPECT_EQ(plat.posts, 1);
    EXPECT_NE(FileText("EC_Test.txt").find("fault 3"), std::string::npos);
    ECLogInit(FALSE, "EC_Test.txt");
    ECLogQuit(plat.MainWindow(), "off");
    EXPECT_EQ(plat.posts, 2);  // closes even with the log off
}

// Builds SYSTEMFACTS for the report tests. snprintf cuts each string to its field. The four memory
// values are total, total/2, total*2 and total/4, in the order of the Mem Total, Mem Free, Vir
// Total and Vir Free lines.
SYSTEMFACTS Facts(const char* os, const char* vendor, const char* brand, double hz, double mem, int disk) {
    SYSTEMFACTS f = {};
    snprintf(f.os, sizeof f.os, "%s", os);
    snprintf(f.cpu.vendor, sizeof f.cpu.vendor, "%s", vendor);
    snprintf(f.cpu.brand, sizeof f.cpu.brand, "%s", brand);
    f.cpu.hz = hz;
    f.mem = {mem, mem / 2, mem * 2, mem / 4};
    f.diskFree = disk;
    return f;
}

TEST_F(LogTest, SystemReportLines) {
    struct Case { const char* name; SYSTEMFACTS f; std::vector<std::string> lines; };
    // Case 1: 536870912 bytes / 1048576 = 512, printed with three decimals as "512.000MB". The
    // free value of 268435456 prints as a whole "256MB". A clock of 2999999999 Hz prints as
    // "2999", so the MHz figure is cut, not rounded. Case 2: 1572864 gives "1.500MB". Its free
    // value of 786432, which is 0.75MB, prints as "  1", rounded and padded to three characters,
    // and 0.375MB prints as "  0". Empty vendor and brand leave only the separating spaces in "CPU
    // :   450".
    Case cases[] = {
        {"XP SP3, 2 GB free disk",
         Facts("Windows XP Service Pack 3 PID 2 Build 2600", "GenuineIntel", "Intel(R) Pentium(R) 4", 2999999999.0,
               536870912.0, 2147483647),
         {"OS : Windows XP Service Pack 3 PID 2 Build 2600", "CPU : GenuineIntel Intel(R) Pentium(R) 4 2999",
          "Mem Total : 512.000MB", "Mem Free : 256MB", "Vir Total : 1024.000MB", "Vir Free : 128MB",
          "HD Free : 2048MB"}},
        {"no CPUID",
         Facts("Windows 98  PID 1 Build 2222", "", "", 450000000.0, 1572864.0, 0),
         {"OS : Windows 98  PID 1 Build 2222", "CPU :   450", "Mem Total : 1.500MB", "Mem Free :   1MB",
          "Vir Total : 3.000MB", "Vir Free :   0MB", "HD Free :   0MB"}},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        std::string report = g_szReportPath;
        // Init again for each case so the lines from the previous case are cleared before
        // ReportLines compares.
        ReportLogInit(report.c_str());
        EXPECT_TRUE(ReportSystemFacts(c.f));
        EXPECT_EQ(ReportLines(), c.lines);
    }
}

// Every name is base name, then the service-pack text (so an empty one leaves two spaces), then
// PID and build. NT versions not in the table fall back to "Windows NT major.minor", and unknown
// platforms to "Windows (platform n)". Platforms 0 and 1 report major 1 with the 9x minor kept (0
// for 3.1 and 95). Platform 3 reports 5.1.
TEST(SystemInfo, OSNamesAndVersionPairs) {
    struct Case { int platform, major, minor, build; const char* csd; const char* name; int outMajor, outMinor; };
    Case cases[] = {
        {0, 3, 10, 100, "", "Windows 3.1  PID 0 Build 100", 1, 0},
        {1, 4, 0, 950, "B", "Windows 95 B PID 1 Build 950", 1, 0},
        {1, 4, 10, 2222, "A", "Windows 98 A PID 1 Build 2222", 1, 10},
        {1, 4, 90, 3000, " ", "Windows Me   PID 1 Build 3000", 1, 90},
        {2, 3, 51, 1057, "", "Windows NT 3.51  PID 2 Build 1057", 3, 51},
        {2, 4, 0, 1381, "Service Pack 6", "Windows NT 4.0 Service Pack 6 PID 2 Build 1381", 4, 0},
        {2, 5, 0, 2195, "", "Windows 2000  PID 2 Build 2195", 5, 0},
        {2, 5, 1, 2600, "Service Pack 3", "Windows XP Service Pack 3 PID 2 Build 2600", 5, 1},
        {2, 5, 2, 3790, "", "Windows XP Professional x64 Edition ?  PID 2 Build 3790", 5, 2},
        {2, 6, 0, 6002, "Service Pack 2", "Windows Vista Service Pack 2 PID 2 Build 6002", 6, 0},
        {2, 6, 1, 7601, "Service Pack 1", "Windows 7 Service Pack 1 PID 2 Build 7601", 6, 1},
        {2, 6, 2, 9200, "", "Windows NT 6.2  PID 2 Build 9200", 6, 2},
        {2, 10, 0, 19045, "", "Windows NT 10.0  PID 2 Build 19045", 10, 0},
        {3, 1, 0, 1, "", "Windows (platform 3) 1.0  PID 3 Build 1", 5, 1},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        char name[256];
        // The outputs start at -1, so a case passes only if DescribeOS wrote both of them.
        int ma = -1, mi = -1;
        DescribeOS(name, &ma, &mi, c.platform, c.major, c.minor, c.build, c.csd);
        EXPECT_STREQ(name, c.name);
        EXPECT_EQ(ma, c.outMajor);
        EXPECT_EQ(mi, c.outMinor);
        // All three outputs may be null, and the call must still work with every input row.
        DescribeOS(nullptr, nullptr, nullptr, c.platform, c.major, c.minor, c.build, c.csd);  // all optional
    }
    // Windows 9x counts below every NT version.
    struct AtLeast { int ma, mi; BOOL want; };
    // 9x versions come out as major 1, so 1.10 ranks below 5.0, and so does NT 4.0. Every version
    // 5.0 and above passes.
    AtLeast rows[] = {{1, 10, FALSE}, {4, 0, FALSE}, {5, 0, TRUE}, {5, 1, TRUE}, {6, 0, TRUE}, {6, 1, TRUE}};
    for (auto& r : rows) {
        SCOPED_ROW(std::to_string(r.ma) + "." + std::to_string(r.mi));
        EXPECT_EQ(VersionAtLeast(r.ma, r.mi, 5, 0), r.want);
    }
}

// A made-up processor: leaf -> EAX, EBX, ECX, EDX.
struct FakeLeaf { uint32_t leaf, r[4]; };
// Leaves answered by FakeCpuid, searched in order; the first match wins.
std::vector<FakeLeaf> g_fakeLeaves;
// When false, FakeCpuid reports that the processor has no CPUID instruction.
bool g_fakeHasCpuid = true;
// Returns false without CPUID. A listed leaf copies its four registers. Any other leaf yields all
// zeros, so an unlisted range reads as a highest leaf of 0.
bool FakeCpuid(uint32_t leaf, uint32_t regs[4]) {
    if (!g_fakeHasCpuid) return false;
    for (auto& l : g_fakeLeaves) {
        if (l.leaf == leaf) {
            memcpy(regs, l.r, sizeof l.r);
            return true;
        }
    }
    memset(regs, 0, 16);
    return true;
}
// Copies four characters into a register value in memory order. On a little-endian machine the
// first character becomes the low byte, which is how CPUID leaf 0 lays out the vendor text.
uint32_t Text4(const char* t) {
    uint32_t v;
    memcpy(&v, t, 4);
    return v;
}

TEST(SystemInfo, CpuidDecoding) {
    CPUINFO info;
    // The 0x55 fill means each field checked below was cleared by DecodeCPUInfo itself, even when
    // CPUID is missing.
    memset(&info, 0x55, sizeof info);
    g_fakeHasCpuid = false;
    DecodeCPUInfo(&info, FakeCpuid);
    EXPECT_STREQ(info.vendor, "");
    EXPECT_STREQ(info.brand, "");
    EXPECT_EQ(info.mmx | info.sse | info.sse2 | info.amd3dnow | info.amd3dnowExt, 0);

    // "AuthenticAMD": EBX "Auth", EDX "enti", ECX "cAMD".
    g_fakeHasCpuid = true;
    // 48 characters, padded with spaces to fill the three 16-byte brand leaves, plus the
    // terminator.
    const char brand[49] = "AMD Athlon(tm) XP 2000+                         ";
    // Leaf 0 gives EAX=1 as the highest standard leaf, and the vendor is read as EBX, EDX, ECX.
    // Leaf 1 EDX sets bit 23 (MMX) and bit 25 (SSE). 0x80000000 allows extended leaves up to
    // 0x80000004. 0x80000001 EDX bits 31 and 30 set the 3DNow flags.
    g_fakeLeaves = {
        {0, {1, Text4("Auth"), Text4("cAMD"), Text4("enti")}},
        {1, {0, 0, 0, (1u << 23) | (1u << 25)}},
        {0x80000000u, {0x80000004u, 0, 0, 0}},
        {0x80000001u, {0, 0, 0, (1u << 31) | (1u << 30)}},
    };
    // Leaves 0x80000002 to 0x80000004 each carry 16 bytes of the brand text.
    for (uint32_t i = 0; i < 3; i++) {
        FakeLeaf l = {0x80000002u + i, {}};
        memcpy(l.r, brand + 16 * i, 16);
        g_fakeLeaves.push_back(l);
    }
    DecodeCPUInfo(&info, FakeCpuid);
    EXPECT_STREQ(info.vendor, "AuthenticAMD");
    EXPECT_STREQ(info.brand, brand);
    EXPECT_EQ(info.mmx, 1);
    EXPECT_EQ(info.sse, 1);
    // Bit 26 of leaf 1 EDX was not set, so SSE2 stays off.
    EXPECT_EQ(info.sse2, 0);
    EXPECT_EQ(info.amd3dnow, 1);
    EXPECT_EQ(info.amd3dnowExt, 1);

    // Highest leaf 0: nothing but an empty description.
    g_fakeLeaves = {{0, {0, Text4("Genu"), Text4("ntel"), Text4("ineI")}}};
    DecodeCPUInfo(&info, FakeCpuid);
    EXPECT_STREQ(info.vendor, "");
    // No extended leaves: vendor and flags only.
    g_fakeLeaves = {{0, {1, Text4("Genu"), Text4("ntel"), Text4("ineI")}}, {1, {0, 0, 0, 1u << 26}}};
    DecodeCPUInfo(&info, FakeCpuid);
    EXPECT_STREQ(info.vendor, "GenuineIntel");
    EXPECT_STREQ(info.brand, "");
    EXPECT_EQ(info.sse2, 1);
}

TEST_F(LogTest, StartLogsWritesVersionAndSystemReport) {
    PutFile("EC_Game.txt", {'o', 'l', 'd'});
    // StartLogs opens the report and writes the app version line and then the system report.
    ASSERT_TRUE(StartLogs("Report_Game.txt", "EC_Game.txt"));
    EXPECT_TRUE(FileExists("Report_Game.txt"));
    EXPECT_NE(std::string(g_szReportPath), "Report_Game.txt");  // made absolute
    auto lines = ReportLines();
    // One version line followed by the seven system lines.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "App : ver 646");
    const char* heads[] = {"OS : ", "CPU : ", "Mem Total : ", "Mem Free : ", "Vir Total : ", "Vir Free : ", "HD Free : "};
    for (int i = 0; i < 7; i++) {
        SCOPED_ROW(heads[i]);
        EXPECT_EQ(lines[i + 1].rfind(heads[i], 0), 0u);
    }
    // lines[3] is Mem Total; only its "MB" ending is checked, since the real machine's numbers
    // differ.
    EXPECT_EQ(lines[3].substr(lines[3].size() - 2), "MB");
    // The EC log starts switched off, so the older EC file keeps its text.
    EXPECT_EQ(FileText("EC_Game.txt"), "old");  // the EC log starts switched off
    EXPECT_EQ(g_ECLog.enabled, 0);
    // A report in a missing folder makes StartLogs fail.
    EXPECT_FALSE(StartLogs("no_such_folder\\Report_Game.txt", "EC_Game.txt"));
}

}  // namespace
