// The in-place stage save cut short: a child process saves with a file-size limit, so that the
// write of each step in turn fails or ends the process, as a full disk or a crash would. The
// stage in place must be the previous file or the new one, whole, before and after the repair
// of the next start.
#include "data/file_name.h"
#include "editor/shell/stage_files.h"
#include "tests/support/test_support.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr char kPath[] = "data\\stg4\\a.stg4_646";
constexpr char kWork[] = "data\\work\\a.stg4_646";

// A stage told apart by the block at (2, 2); blocks that vary on every cell make a long file.
void MakeStage(cEdStage& s, int mark, bool varied) {
    s = cEdStage();
    ASSERT_TRUE(s.SetSize(40, 30, 0, 0));
    if (varied) {
        for (int y = 0; y < 30; y++)
            for (int x = 0; x < 40; x++) s.m_vBlock.CheckedAt(s.CellIndex(x, y)).m_nGraphic = (int16_t)(x * 31 + y);
    }
    s.m_vBlock.CheckedAt(s.CellIndex(2, 2)).m_nGraphic = (int16_t)mark;
}

class StageSaveCutTest : public ScratchTest {
protected:
    cRecordingPlatform plat;
    std::vector<uint8_t> m_Old, m_New;

    void SetUp() override {
        ScratchTest::SetUp();
        for (const char* f : {"data", "data\\stg4", "data\\work"}) PlatCreateDirectory(f);
        // The new stage is the larger file, so that one limit can let the backup through and
        // cut the save.
        MakeStage(g_Stage, 2, true);
        ASSERT_TRUE(g_Stage.Save("new.bin"));
        m_New = FileBytes("new.bin");
        cEdStage old;
        MakeStage(old, 1, false);
        ASSERT_TRUE(old.Save("old.bin"));
        m_Old = FileBytes("old.bin");
        ASSERT_LT(m_Old.size() + 100, m_New.size());
    }
    void TearDown() override {
        g_Stage = cEdStage();
        ScratchTest::TearDown();
    }

    // Saves g_Stage in place in a child whose files may not grow past limit bytes; the write
    // past it fails (refused) or ends the child. The child's wait status.
    int SaveCut(rlim_t limit, bool refused) {
        fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            const rlimit none = {0, 0}, cut = {limit, limit};
            setrlimit(RLIMIT_CORE, &none);
            signal(SIGXFSZ, refused ? SIG_IGN : SIG_DFL);
            setrlimit(RLIMIT_FSIZE, &cut);
            const int ok = SaveStageInPlace(g_Stage, kPath);
            _exit(ok == 1 ? 0 : 1);
        }
        int status = -1;
        EXPECT_GT(pid, 0);
        if (pid > 0) {
            EXPECT_EQ(waitpid(pid, &status, 0), pid);
        }
        return status;
    }
};

}  // namespace

TEST_F(StageSaveCutTest, ACutAtEachStepLeavesTheOldOrTheNewFileInPlace) {
    const rlim_t o = m_Old.size(), n = m_New.size();
    const rlim_t limits[] = {0, 1, o / 2, o - 1, o, o + 1, (o + n) / 2, n - 1, n, RLIM_INFINITY};
    for (bool refused : {false, true}) {
        for (rlim_t limit : limits) {
            SCOPED_ROW(std::to_string(limit) + (refused ? " refused" : " killed"));
            PutFile(kPath, m_Old);
            std::filesystem::remove(PlatNativePath(kWork));
            const int status = SaveCut(limit, refused);
            const bool saved = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            const bool failed = WIFEXITED(status) && WEXITSTATUS(status) == 1;
            const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
            EXPECT_TRUE(saved || failed || killed) << "status " << status;
            // Whole, and only the new stage when the save said so.
            const std::vector<uint8_t> inPlace = FileBytes(kPath);
            EXPECT_TRUE(inPlace == m_Old || inPlace == m_New) << inPlace.size() << " bytes in place";
            if (saved || failed) {
                EXPECT_EQ(inPlace, saved ? m_New : m_Old);
                EXPECT_FALSE(FileExists(kWork));
            }
            EXPECT_EQ(saved, limit >= n);
            // The next start's repair finds nothing to do, or puts a whole file back.
            CheckStageFile(kPath);
            const std::vector<uint8_t> repaired = FileBytes(kPath);
            EXPECT_TRUE(repaired == m_Old || repaired == m_New) << repaired.size() << " bytes after the repair";
        }
    }
}
