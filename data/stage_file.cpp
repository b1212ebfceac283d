// Stage files and stage palette files: reading every older layout, writing the current one with
// its trailer, the repair of a file whose save was cut short, and the load on a worker thread.
#include "common/file_stream.h"
#include "common/log.h"
#include "common/message_box.h"
#include "common/paths.h"
#include "common/platform.h"
#include "common/sjis.h"
#include "data/data_versions.h"
#include "data/file_name.h"
#include "data/loader_wait.h"
#include "data/palette_lists.h"
#include "data/stage.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A placed record on file: its int32 cell index and at least a record's two counts.
constexpr size_t kMinPlacedBytes = 4 + kMinRecordBytes;
// How often a long read looks whether its thread was asked to end.
constexpr int kStopCheckEvery = 1024;

bool StopRequested(cFileStream* fp, int i) {
    if ((i % kStopCheckEvery) != 0 || !ThreadStopRequested()) return false;
    fp->Fail("読み込みを中止しました");
    return true;
}

// Grid layer: each record goes into the cell its index names; an index outside the stage (or
// in the padding columns) ends the read.
template <class T>
void ReadGridLayer(cVector<T>& layer, int width, int pitch, cFileStream* fp, const char* what) {
    int32_t n = 0;
    if (!fp->ReadCount(n, kMinPlacedBytes, what)) return;
    for (int32_t i = 0; i < n && !fp->Bad(); i++) {
        if (StopRequested(fp, i)) return;
        int32_t cell = 0;
        if (!fp->ReadInt(cell)) return;
        if (cell < 0 || (size_t)cell >= layer.size() || (cell & (pitch - 1)) >= width) {
            char why[64];
            snprintf(why, sizeof why, "%s のセル番号 %d が不正です", what, (int)cell);
            fp->Fail(why);
            return;
        }
        layer[(size_t)cell].Read(fp);
    }
}

// The game's flat list: the records in file order; the cell index is not kept.
template <class T>
void ReadFlatLayer(cVector<T>& list, void (cEdStage::*reset)(int), cEdStage& stage, cFileStream* fp, const char* what) {
    int32_t n = 0;
    if (!fp->ReadCount(n, kMinPlacedBytes, what)) n = 0;
    (stage.*reset)(n);
    for (int32_t i = 0; i < n && !fp->Bad(); i++) {
        if (StopRequested(fp, i)) break;
        int32_t cell = 0;
        if (!fp->ReadInt(cell)) break;
        list[(size_t)i].Read(fp);
    }
    // Records a cut read never reached are not placements.
    if (fp->Bad()) (stage.*reset)(0);
}

template <class T>
void InitFirst(cVector<T>& v) {
    // A damaged file may leave the list empty; Validate then gives it its entries.
    if (!v.empty()) v[0].Init();
}

// Cells of a grid layer that hold a record, row by row; each gets its parent's values first.
template <class T>
std::vector<int32_t> OccupiedCells(cVector<T>& layer, int width, int height, int shift) {
    std::vector<int32_t> cells;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            int32_t i = (y << shift) + x;
            if ((size_t)i >= layer.size()) continue;
            T& r = layer[(size_t)i];
            if (r.m_nGraphic == 0) continue;
            r.ApplyInherit();
            cells.push_back(i);
        }
    }
    return cells;
}

template <class T>
void WriteCells(cVector<T>& layer, const std::vector<int32_t>& cells, int shift, cFileStream* fp) {
    fp->WriteInt((int32_t)cells.size());
    for (int32_t i : cells) {
        T& r = layer[(size_t)i];
        r.m_nX = (int16_t)(i & ((1 << shift) - 1));
        r.m_nY = (int16_t)(i >> shift);
        fp->WriteInt(i);
        r.Write(fp);
    }
}

// The game's placement form: every record with the cell index 0.
template <class T>
void WritePlaced(std::vector<T*> placed, cFileStream* fp) {
    fp->WriteInt((int32_t)placed.size());
    for (T* r : placed) {
        fp->WriteInt(0);
        r->Write(fp);
    }
}

template <class T>
std::vector<T*> PlacedRecords(cVector<T>& layer, const cEdStage& s) {
    std::vector<T*> out;
    if (s.Layout() == kStageFlat) {
        for (auto& r : layer) out.push_back(&r);
        return out;
    }
    for (int y = 0; y < s.m_nHeight; y++) {
        for (int x = 0; x < s.m_nWidth; x++) {
            size_t i = (size_t)s.CellIndex(x, y);
            if (i < layer.size() && layer[i].m_nGraphic != 0) out.push_back(&layer[i]);
        }
    }
    return out;
}

}  // namespace

void cEdStage::Read(cFileStream* fp) {
    const int version = g_nFileVersion;
    const int32_t oldW = m_nWidth, oldH = m_nHeight, oldPitch = m_nPitch, oldShift = m_nPitchShift;
    const int32_t oldPixelW = m_nPixelWidth, oldPixelH = m_nPixelHeight;
    cDataRecord::Read(fp);
    ReadIntVector(m_vRanking, fp);
    for (auto& a : m_VanishArea) a.Read(fp);
    ReadRecordVector(m_vPltBlock, fp, "ブロックパレット");
    ReadRecordVector(m_vPltChara, fp, "キャラパレット");
    ReadRecordVector(m_vPltItem, fp, "アイテムパレット");
    InitFirst(m_vPltBlock);
    InitFirst(m_vPltChara);
    InitFirst(m_vPltItem);

    if (!fp->Bad() && (m_nWidth < 1 || m_nWidth > kStageMaxSize || m_nHeight < 1 || m_nHeight > kStageMaxSize)) {
        char why[80];
        snprintf(why, sizeof why, "ステージの大きさ %d x %d が不正です", (int)m_nWidth, (int)m_nHeight);
        fp->Fail(why);
    }
    if (fp->Bad()) {
        // The layers were not read: they keep the shape they have.
        m_nWidth = oldW;
        m_nHeight = oldH;
        m_nPitch = oldPitch;
        m_nPitchShift = oldShift;
        m_nPixelWidth = oldPixelW;
        m_nPixelHeight = oldPixelH;
    } else {
        ReadLayers(fp);
    }
    ReadRecordVector(m_vBack, fp, "背景");
    ReadRecordVector(m_vVarName, fp, "変数名");
    if (version >= kStgVerTrailer) {
        int32_t trailer = 0;
        fp->ReadInt(trailer);  // not examined here: CheckStageFile does that before a load
    }
    if (version < kDataVersion) Upgrade(version);
    Validate();
}

void cEdStage::ReadLayers(cFileStream* fp) {
    if (m_eLayout == kStageFlat) {
        SetSize(m_nWidth, m_nHeight, 0, 0);
        ReadFlatLayer(m_vBlock, &cEdStage::ResetBlockList, *this, fp, "ブロック");
        ReadFlatLayer(m_vChara, &cEdStage::ResetCharaList, *this, fp, "キャラ");
        ReadFlatLayer(m_vItem, &cEdStage::ResetItemList, *this, fp, "アイテム");
        return;
    }
    cVector<cEdBlock>().swap(m_vBlock);
    cVector<cEdChara>().swap(m_vChara);
    cVector<cEdItem>().swap(m_vItem);
    SetSize(m_nWidth, m_nHeight, 0, 0);
    ReadGridLayer(m_vBlock, m_nWidth, m_nPitch, fp, "ブロック");
    ReadGridLayer(m_vChara, m_nWidth, m_nPitch, fp, "キャラ");
    ReadGridLayer(m_vItem, m_nWidth, m_nPitch, fp, "アイテム");
}

void cEdStage::Upgrade(int v) {
    if (v < kStgVerFourthBox) {
        m_aHeroBox[3][0] = m_aHeroBox[2][0];
        m_aHeroBox[3][1] = m_aHeroBox[2][1];
        m_aEnemyBox[3][0] = m_aEnemyBox[2][0];
        m_aEnemyBox[3][1] = m_aEnemyBox[2][1];
        m_aHeroBoxPos[2] = m_aHeroBoxPos[3] = 0;
        m_aEnemyBoxPos[2] = m_aEnemyBoxPos[3] = 0;
    }
    if (v < kStgVerBgmLoop) m_bBgmLoop = 1;
    if (v < kStgVerRankHpSp) {
        m_vRanking.resize(5, 0);
        m_vRanking[3] = 0;
        m_vRanking[4] = 0;
    }
    if (v < kStgVerShowStatus) m_bShowStatus = 1;
    if (v < kStgVerSkipClearWait) m_bSkipClearWait = 0;
    if (v < kStgVerBgmKeep) m_bBgmKeep = 0;
    if (v < kStgVerFirstBoxes) {
        m_aHeroBox[0][0] = 16;
        m_aHeroBox[0][1] = 24;
        m_aHeroBox[1][0] = 16;
        m_aHeroBox[1][1] = 16;
        m_aHeroBoxPos[0] = 1;
        m_aHeroBoxPos[1] = 0;
        m_aHeroBoxShow[0] = 0;
        m_aHeroBoxColour[0] = 5;
        m_aEnemyBox[0][0] = 16;
        m_aEnemyBox[0][1] = 30;
        m_aEnemyBox[1][0] = 16;
        m_aEnemyBox[1][1] = 30;
        m_aEnemyBoxPos[0] = 1;
        m_aEnemyBoxPos[1] = 1;
    }
    if (v < kStgVerWheelDir) m_nWheelDir = 0;
    if (v < kStgVerShowReady) m_bShowReady = 0;
}

void cEdStage::WriteSettingsHead(cFileStream* fp) {
    cDataRecord::Write(fp);
    WriteIntVector(m_vRanking, fp);
    for (auto& a : m_VanishArea) a.Write(fp);
}

void cEdStage::WriteSettingsTail(cFileStream* fp) {
    WriteRecordVector(m_vBack, fp);
    WriteRecordVector(m_vVarName, fp);
}

void cEdStage::Write(cFileStream* fp) {
    Validate();
    WriteSettingsHead(fp);
    WriteRecordVector(m_vPltBlock, fp);
    WriteRecordVector(m_vPltChara, fp);
    WriteRecordVector(m_vPltItem, fp);
    if (m_eLayout == kStageFlat) WriteFlatLayers(fp);
    else WriteGridLayers(fp);
    WriteSettingsTail(fp);
    fp->WriteInt(kStageTrailer);
}

void cEdStage::WriteGridLayers(cFileStream* fp) {
    // Which cells are written is decided once, so every count matches the records after it.
    std::vector<int32_t> blocks = OccupiedCells(m_vBlock, m_nWidth, m_nHeight, m_nPitchShift);
    std::vector<int32_t> charas = OccupiedCells(m_vChara, m_nWidth, m_nHeight, m_nPitchShift);
    std::vector<int32_t> items = OccupiedCells(m_vItem, m_nWidth, m_nHeight, m_nPitchShift);
    WriteCells(m_vBlock, blocks, m_nPitchShift, fp);

    // A computer chara that holds the item under it names that item by its place in the item
    // section.
    std::vector<int32_t> itemOrdinal(m_vItem.size(), -1);
    for (size_t k = 0; k < items.size(); k++) itemOrdinal[(size_t)items[k]] = (int32_t)k;
    for (int32_t i : charas) {
        cEdChara& c = m_vChara[(size_t)i];
        c.m_nHeldItem = -1;
        if (c.m_nControl == 1 && c.m_bHoldItem && (size_t)i < itemOrdinal.size()) c.m_nHeldItem = itemOrdinal[(size_t)i];
    }
    WriteCells(m_vChara, charas, m_nPitchShift, fp);
    WriteCells(m_vItem, items, m_nPitchShift, fp);
}

void cEdStage::WriteFlatLayers(cFileStream* fp) {
    WritePlaced(PlacedRecords(m_vBlock, *this), fp);
    WritePlaced(PlacedRecords(m_vChara, *this), fp);
    WritePlaced(PlacedRecords(m_vItem, *this), fp);
}

void cEdStage::WriteTwoObject(cFileStream* fp, cEdStage& settings, cEdStage& placement) {
    placement.Validate();
    settings.WriteSettingsHead(fp);
    WriteRecordVector(placement.m_vPltBlock, fp);
    WriteRecordVector(placement.m_vPltChara, fp);
    WriteRecordVector(placement.m_vPltItem, fp);
    placement.WriteFlatLayers(fp);
    settings.WriteSettingsTail(fp);
    fp->WriteInt(kStageTrailer);
}

// --- stage palette files

int cEdStage::LoadPalette(const char* path, bool bRemoveCR) {
    cFileStream* fp = FileOpenRead(path);
    if (!fp) return 0;
    int ok = ReadPalette(fp, bRemoveCR);
    FileClose(fp);
    if (!ok) ReportLog("ステージパレット %s が壊れているので読み込みませんでした", path);
    return ok;
}

int cEdStage::ReadPalette(cFileStream* fp, bool bRemoveCR) {
    // Read aside, so that a damaged file leaves the palette as it was.
    cVector<cEdBlock> blocks;
    cVector<cEdChara> charas;
    cVector<cEdItem> items;
    ReadRecordVector(blocks, fp, "ブロックパレット");
    ReadRecordVector(charas, fp, "キャラパレット");
    ReadRecordVector(items, fp, "アイテムパレット");
    if (fp->Bad()) return 0;
    if (bRemoveCR) {
        for (auto& r : blocks) r.RemoveCR();
        for (auto& r : charas) r.RemoveCR();
        for (auto& r : items) r.RemoveCR();
    }
    m_vPltBlock.swap(blocks);
    m_vPltChara.swap(charas);
    m_vPltItem.swap(items);
    ReapplyStageInherit(0);
    ReapplyStageInherit(1);
    ReapplyStageInherit(2);
    return 1;
}

int cEdStage::SavePalette(const char* path) {
    cFileStream* fp = FileOpenWrite(path);
    if (!fp) return 0;
    WriteRecordVector(m_vPltBlock, fp);
    WriteRecordVector(m_vPltChara, fp);
    WriteRecordVector(m_vPltItem, fp);
    return FileClose(fp) ? 1 : 0;
}

// --- broken-file repair

namespace {

bool SameLetters(const char* a, const char* b, size_t n) {
    for (size_t i = 0; i < n; i++) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = (char)(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = (char)(y - 'A' + 'a');
        if (x == '/') x = '\\';
        if (y == '/') y = '\\';
        if (x != y) return false;
    }
    return true;
}

// The path below the project folder when it names a file inside data\stg4\ (no drive, no
// parent steps); empty otherwise.
std::string StageFolderTarget(const char* path) {
    std::string p = path ? path : "";
    if (p.size() >= 2 && p[0] == '.' && (p[1] == '\\' || p[1] == '/')) p.erase(0, 2);
    char folder[kMaxPath];
    snprintf(folder, sizeof folder, "%s", g_FileName[FN_DEFAULT_STAGE].c_str());
    GetDirName(folder);  // data\stg4\ .
    size_t n = strlen(folder);
    if (p.size() <= n || !SameLetters(p.c_str(), folder, n)) return "";
    bool ok = true;
    size_t start = n;
    const char* s = p.c_str();
    ForEachSjisChar(s, [&](int i) {
        if ((size_t)i < n) return;
        char c = s[i];
        if (c == ':') ok = false;
        if (c == '\\' || c == '/') {
            std::string part(s + start, (size_t)i - start);
            if (part.empty() || part == "." || part == "..") ok = false;
            start = (size_t)i + 1;
        }
    });
    std::string last(s + start);
    if (last.empty() || last == "." || last == "..") ok = false;
    return ok ? p : "";
}

// Puts the work copy in place of the target; the copy is removed once the target holds it.
bool RestoreFromWork(const char* work, const char* target) {
    if (PlatReplaceFile(work, target)) return true;
    // Another volume: copy through a temporary file, then drop the work copy.
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(work, bytes) || !WriteWholeFile(target, bytes.data(), bytes.size())) return false;
    PlatDeleteFile(work);
    return true;
}

void ReportNotRestored(const char* path) {
    char text[1024];
    snprintf(text, sizeof text, "破損ファイル %s を復旧できませんでした！\n※ファイルはそのまま残してあります。", path);
    MesBoxActive(text, "ファイルの復旧", mb::Ok);
}

}  // namespace

int StageFileState(const char* path) {
    cThreadFileWork work;
    FILE* fp = PlatFileOpen(path, "rb");
    if (!fp) return -1;
    setvbuf(fp, nullptr, _IONBF, 0);  // two ints: no buffer to fill
    int32_t version = 0, trailer = 0;
    int state = -1;
    if (fread(&version, 4, 1, fp) == 1 && version <= kDataVersion) {
        if (version < kStgVerTrailerChecked) state = 1;
        else state = (fseek(fp, -4, SEEK_END) == 0 && ftell(fp) >= 4 && fread(&trailer, 4, 1, fp) == 1 &&
                      trailer == kStageTrailer) ? 1 : 0;
    }
    fclose(fp);
    return state;
}

int StageFileState(const std::vector<uint8_t>& bytes) {
    int32_t version = 0, trailer = 0;
    if (bytes.size() < 4) return -1;
    memcpy(&version, bytes.data(), 4);
    if (version > kDataVersion) return -1;
    if (version < kStgVerTrailerChecked) return 1;
    // As the file's own check: the trailer is the last four bytes, after at least the header.
    if (bytes.size() < 8) return 0;
    memcpy(&trailer, bytes.data() + bytes.size() - 4, 4);
    return trailer == kStageTrailer ? 1 : 0;
}

int CheckStageFile(const char* path) {
    if (!path) return 1;
    // A save cut off after the file in place was moved aside (as earlier saves did) leaves only
    // the work copy: it is put back. Without one, the load reports the missing file.
    const bool missing = !PlatFileExists(path);
    if (!missing && StageFileState(path) != 0) return 1;
    std::string target = StageFolderTarget(path);
    if (target.empty()) {
        if (missing) return 1;
        ReportLog("破損ファイル %s はステージフォルダの外にあるので復旧しません", path);
        ReportNotRestored(path);
        return 1;
    }
    std::string name = target;
    GetFileName(name);
    std::string work = std::string(g_FileName[FN_WORK]) + name;
    if (StageFileState(work.c_str()) != 1) {
        if (missing) return 1;
        ReportLog("破損ファイル %s の完全なバックアップ %s がありません", path, work.c_str());
        ReportNotRestored(path);
        return 1;
    }
    if (!RestoreFromWork(work.c_str(), target.c_str()) || StageFileState(target.c_str()) != 1) {
        if (missing) {
            ReportLog("見つからないステージファイル %s をバックアップ %s から戻せませんでした", path, work.c_str());
            char text[1024];
            snprintf(text, sizeof text, "ステージファイル %s をバックアップ %s から復旧できませんでした！", path, work.c_str());
            MesBoxActive(text, "ファイルの復旧", mb::Ok);
            return 1;
        }
        ReportLog("破損ファイル %s をバックアップ %s から戻せませんでした", path, work.c_str());
        ReportNotRestored(path);
        return 1;
    }
    if (missing) ReportLog("見つからないステージファイル %s をバックアップ %s から戻しました", path, work.c_str());
    char text[1024];
    snprintf(text, sizeof text,
             missing ? "ステージファイル %s が見つからないのでバックアップから復旧しました！\n※ただし、前回の更新内容が保存されていない可能性があります…"
                     : "破損ファイル %s を復旧しました！\n※ただし、前回の更新内容が保存されていない可能性があります…",
             path);
    MesBoxActive(text, "ファイルの復旧", mb::Ok);
    return 1;
}

void ReportBrokenStage(const char* path) {
    ErrorBoxf("ステージファイル %s が破損しています！", path ? path : "");
    Platform().PostCloseMainWindow();
}

int CheckStageTrailer(const char* path) {
    if (!path || StageFileState(path) != 0) return 1;
    ReportBrokenStage(path);
    return 0;
}

// --- threaded load

namespace {

struct sStageLoad {
    cEdStage* stage;
    std::string path;
    int loaded;
};

unsigned StageLoadProc(void* arg) {
    auto* job = (sStageLoad*)arg;
    // Ending the thread waits for the read instead of cutting it off.
    cThreadFileWork work;
    cFileStream* fp = cDataRecord::FileOpenRead(job->path.c_str());
    if (!fp) return 0;
    job->stage->Read(fp);
    bool complete = !fp->Bad();
    cDataRecord::FileClose(fp);
    job->loaded = complete ? 1 : 0;
    return (unsigned)job->loaded;
}

}  // namespace

int LoadStageThreaded(const char* path, bool bLatest, cEdStage* pTarget) {
    cEdStage& stage = g_Stage;
    stage.m_bLatest = bLatest ? 1 : 0;
    if (bLatest) {
        std::string found;
        if (!FindLatestNumbered(found, path ? path : "", "stg4")) return 0;
        stage.m_strPath = found;
    } else {
        stage.m_strPath.Set(path);
    }
    CheckStageFile(stage.m_strPath.c_str());
    stage.m_bLoaded = 0;

    // The file goes into a stage of its own and replaces the live one only when read whole.
    auto loaded = std::make_unique<cEdStage>();
    loaded->m_nWheelDir = stage.m_nWheelDir;
    sStageLoad job{loaded.get(), stage.m_strPath, 0};
    bool quit = false;
    {
        cLiveStageScope live(loaded.get());
        cThread thread;
        if (thread.Start(StageLoadProc, &job)) {
            quit = !WaitLoaderThread(thread, false);
            if (quit) ECLogf("msg.message == WM_QUIT");
            thread.Exit();
        } else {
            ReportLog("ステージ読み込みのスレッドを作れませんでした");
        }
    }
    if (quit) return 0;
    if (!job.loaded) {
        ErrorBoxf("ステージファイル %s の読み込みに失敗しました！", stage.m_strPath.c_str());
        return 0;
    }
    stage.TakeLoaded(*loaded);
    stage.m_bLoaded = 1;
    if (pTarget) pTarget->CopySettings(stage, true);
    return 1;
}
