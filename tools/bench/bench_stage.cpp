// Loads stages for play as the game does (the largest stage of the starter project, and the
// largest stage the format allows with every cell of its three layers filled), saves and loads
// the latter as the editor does, and prints each time beside a plain read or write of the same
// bytes in the same run.
//   bench_stage [--starter DIR] [width height [rounds]]
#include "common/file_stream.h"
#include "common/log.h"
#include "common/paths.h"
#include "common/platform.h"
#include "data/stage.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

double Now() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + ts.tv_nsec * 1e-9;
}

// The best of rounds runs of f, in seconds.
template <class F>
double Best(int rounds, F f) {
    double best = 1e30;
    for (int i = 0; i < rounds; i++) {
        double t0 = Now();
        f();
        double t = Now() - t0;
        if (t < best) best = t;
    }
    return best;
}

// The baselines: the bytes of the file in one fread or fwrite, nothing else.
bool PlainRead(const char* path, std::vector<uint8_t>& out) {
    FILE* fp = PlatFileOpen(path, "rb");
    if (!fp) return false;
    fseek(fp, 0, SEEK_END);
    long size = ftell(fp);
    fseek(fp, 0, SEEK_SET);
    out.resize(size > 0 ? (size_t)size : 0);
    bool ok = fread(out.data(), 1, out.size(), fp) == out.size();
    fclose(fp);
    return ok;
}

void PlainWrite(const char* path, const std::vector<uint8_t>& bytes) {
    FILE* fp = fopen(path, "wb");
    if (!fp) return;
    fwrite(bytes.data(), 1, bytes.size(), fp);
    fclose(fp);
}

// The game's load for play: the file read once, the trailer check on its bytes, the placed
// records read into a flat stage of its own (whose records inherit from its own palette), the
// hero check, and the hand-over to the live stage and its pristine settings.
cEdStage s_Live(kStageFlat), s_Pristine(kStageFlat);
bool PlayLoad(const char* path) {
    cEdStage loaded(kStageFlat);
    {
        cLiveStageScope scope(&loaded);
        cFileStream* fp = cDataRecord::FileOpenRead(path);
        if (!fp) return false;
        if (StageFileState(fp->Bytes()) == 0) {
            delete fp;
            return false;
        }
        loaded.Read(fp);
        const bool whole = !fp->Bad();
        cDataRecord::FileClose(fp);
        if (!whole) return false;
    }
    if (!loaded.HasHero()) return false;
    s_Live.TakeLoaded(loaded);
    s_Pristine.CopySettings(s_Live, true);
    return true;
}

// The largest file of the starter project's stage folder (default\stg4), or empty.
std::string LargestStarterStage(const std::string& starter) {
    std::vector<std::string> files;
    const std::string folder = starter + "/default/stg4";
    ListFiles(files, folder.c_str(), "stg4_646");
    std::string best;
    size_t bestSize = 0;
    for (const std::string& f : files) {
        std::vector<uint8_t> bytes;
        if (ReadWholeFile(f.c_str(), bytes) && bytes.size() > bestSize) {
            bestSize = bytes.size();
            best = f;
        }
    }
    return best;
}

// Times the play load of a file against a plain read of it; false when it cannot be loaded.
bool ReportPlayLoad(const char* label, const char* path, int rounds) {
    struct sGameReads {  // the game removes carriage returns from the strings it reads
        int old = g_bRemoveCR;
        sGameReads() { g_bRemoveCR = 1; }
        ~sGameReads() { g_bRemoveCR = old; }
    } game;
    std::vector<uint8_t> bytes;
    if (!PlainRead(path, bytes) || !PlayLoad(path)) {
        fprintf(stderr, "%s: %s cannot be loaded for play\n", label, path);
        return false;
    }
    double read = Best(rounds, [&] {
        std::vector<uint8_t> again;
        PlainRead(path, again);
    });
    double load = Best(rounds, [&] {
        if (!PlayLoad(path)) { fprintf(stderr, "play load failed\n"); exit(1); }
    });
    printf("%s: %s, %.1f KB, %zu placed records\n", label, path, bytes.size() / 1024.0,
           s_Live.m_vBlock.size() + s_Live.m_vChara.size() + s_Live.m_vItem.size());
    printf("  plain read     %10.6f s\n", read);
    printf("  load for play  %10.6f s  %6.1f x read\n", load, load / read);
    return true;
}

void Fill(cEdStage& s, int w, int h) {
    s.m_strName = "ベンチマーク";
    s.SetSize(w, h, 0, 0);
    s.m_vPltBlock.resize(64);
    s.m_vPltChara.resize(64);
    s.m_vPltItem.resize(64);
    for (int i = 1; i < 64; i++) {
        s.m_vPltBlock[(size_t)i].m_nGraphic = (int16_t)i;
        s.m_vPltChara[(size_t)i].m_nGraphic = (int16_t)i;
        s.m_vPltChara[(size_t)i].m_vFlow.resize(2);
        s.m_vPltItem[(size_t)i].m_nGraphic = (int16_t)i;
        s.m_vPltItem[(size_t)i].m_vCommand.resize(1);
    }
    cEdBlock b;
    b.m_szName = "壁";
    cEdChara c;
    c.m_szName = "敵";
    c.m_nInheritKind = 2;
    c.m_bbInherit[9] = 1;  // the graphic from the stage palette
    cEdItem it;
    it.m_szName = "コイン";
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            size_t i = (size_t)s.CellIndex(x, y);
            b.m_nGraphic = (int16_t)(1 + (x + y) % 63);
            s.m_vBlock[i] = b;
            c.m_nInheritIndex = (int16_t)(1 + x % 63);
            c.m_nGraphic = 1;
            s.m_vChara[i] = c;
            it.m_nGraphic = (int16_t)(1 + y % 63);
            s.m_vItem[i] = it;
        }
    }
    s.m_vChara[0].m_nControl = 0;
    s.m_vBack.resize(8);
}

}  // namespace

int main(int argc, char** argv) {
    int w = kStageMaxSize, h = kStageMaxSize, rounds = 3;
    // The starter project of the build tree this program was built in.
    std::string self = argv[0];
    size_t slash = self.find_last_of('/');
    std::string starter = (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/../../starter";
    if (argc >= 3 && std::string(argv[1]) == "--starter") {
        starter = argv[2];
        argc -= 2;
        argv += 2;
    }
    if (argc >= 3) {
        w = atoi(argv[1]);
        h = atoi(argv[2]);
    }
    if (argc >= 4) rounds = atoi(argv[3]);
    if (w < 1 || w > kStageMaxSize || h < 1 || h > kStageMaxSize || rounds < 1) {
        fprintf(stderr, "bench_stage [--starter DIR] [width height [rounds]] (1..%d)\n", kStageMaxSize);
        return 2;
    }
    ReportLogInit("Report_Bench.txt");

    // Small files: the best of many rounds.
    const std::string largest = LargestStarterStage(starter);
    if (largest.empty()) fprintf(stderr, "no starter stage below %s/default/stg4\n", starter.c_str());
    else if (!ReportPlayLoad("largest starter stage", largest.c_str(), 200)) return 1;

    const char* path = "bench.stg4_646";
    const char* copyPath = "bench_copy.bin";

    double t0 = Now();
    Fill(g_Stage, w, h);
    printf("stage %d x %d, %zu placed records, filled in %.3f s\n", w, h, g_Stage.m_vBlock.size() * 3, Now() - t0);

    double save = Best(rounds, [&] {
        if (!g_Stage.Save(path)) { fprintf(stderr, "save failed\n"); exit(1); }
    });
    std::vector<uint8_t> bytes;
    if (!PlainRead(path, bytes)) { fprintf(stderr, "read failed\n"); return 1; }
    double copy = Best(rounds, [&] { PlainWrite(copyPath, bytes); });
    double read = Best(rounds, [&] {
        std::vector<uint8_t> again;
        PlainRead(path, again);
    });

    double load = Best(rounds, [&] {
        cEdStage s;
        cLiveStageScope live(&s);
        if (!s.Load(path) || !cDataRecord::LastReadComplete()) { fprintf(stderr, "load failed\n"); exit(1); }
    });
    double threaded = Best(rounds, [&] {
        if (!LoadStageThreaded(path, false, nullptr)) { fprintf(stderr, "threaded load failed\n"); exit(1); }
    });

    printf("file %.1f MB\n", bytes.size() / 1048576.0);
    if (!ReportPlayLoad("largest stage", path, rounds)) return 1;
    printf("plain copy     %8.3f s\n", copy);
    printf("plain read     %8.3f s\n", read);
    printf("save           %8.3f s  %6.1f x copy\n", save, save / copy);
    printf("load           %8.3f s  %6.1f x read\n", load, load / read);
    printf("threaded load  %8.3f s  %6.1f x read\n", threaded, threaded / read);
    PlatDeleteFile(path);
    PlatDeleteFile(copyPath);
    return 0;
}
