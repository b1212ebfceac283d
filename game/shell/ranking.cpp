// Ranking records and files, the insertion rule, number and time texts, and the items of the
// ranking and result windows.
#include "game/shell/ranking.h"
#include "common/edit_text.h"
#include "common/log.h"
#include "common/paths.h"
#include "common/text_helpers.h"
#include "data/file_name.h"
#include "game/objects/play_versions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// On file a table is at least its two counts and its entry count.
constexpr size_t kMinTableBytes = 12;

// The order flag of each genre's table, indexed by genre: only clear time (index 2) is 0, so it
// ranks ascending, and the other four rank descending.
const int kGenreHigher[kRankGenres] = {1, 1, 0, 1, 1};

// The tables and entries every ranking has, whatever the file held.
void Normalise(cVector<cRankTable>& tables, int version) {
    // A file may hold fewer or more than five tables: resize drops the extra ones, and only the
    // appended ones take their flag from kGenreHigher, so tables that were read keep their stored
    // flag. For example, a file with 3 tables gets tables 3 and 4 with flag 1.
    const size_t read = tables.size();
    tables.resize(kRankGenres);
    for (size_t g = read; g < tables.size(); g++) tables[g].m_bHigher = kGenreHigher[g];
    // In files older than kRankVerHpSpTables, the HP and SP tables are forced to descending
    // whatever flag was read for them.
    if (version < kRankVerHpSpTables) {
        tables[3].m_bHigher = 1;
        tables[4].m_bHigher = 1;
    }
    // Each table is trimmed or padded to twenty entries, and padded entries are unused.
    for (auto& t : tables) t.m_vEntry.resize(kRankEntries);
}

}  // namespace

// --- records

void cRankEntry::DeclareFields(int) {
    ClearFields();
    AddInt(&m_bUsed);
    AddInt(&m_nValue);
    AddString(&m_strName);
}

cRankTable::cRankTable() {
    // The entries are not a declared field: Read and Write handle them after the base record.
    cRankTable::DeclareFields(kDataVersion);
    m_vEntry.resize(kRankEntries);
}

void cRankTable::DeclareFields(int) {
    ClearFields();
    AddInt(&m_bHigher);
}

void cRankTable::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    // The base record (the order flag) comes first, then the entry vector, and Write keeps the
    // same order.
    ReadRecordVector(m_vEntry, fp, "ランキングの項目");
}

void cRankTable::Write(cFileStream* fp) {
    cDataRecord::Write(fp);
    WriteRecordVector(m_vEntry, fp);
}

void cRankTable::Reset() {
    cDataRecord::Reset();
    // The list is cleared before resizing so that all twenty entries are fresh unused ones and
    // none of the old ones are kept.
    m_vEntry.clear();
    m_vEntry.resize(kRankEntries);
}

// Scans from the top and returns the first unused slot or the first entry the value strictly
// beats, so used entries must come before unused ones. For example, with a higher-first table of
// 500, 300, 300 and then unused entries, 400 gives 1 and 300 gives 3. A full table that the value
// beats nowhere gives -1.
int cRankTable::FindPlace(int value) const {
    for (size_t i = 0; i < m_vEntry.size(); i++) {
        const cRankEntry& e = m_vEntry[i];
        if (!e.m_bUsed) return (int)i;
        if (m_bHigher ? value > e.m_nValue : value < e.m_nValue) return (int)i;
    }
    return -1;
}

int cRankTable::Insert(const char* name, int value) {
    const int place = FindPlace(value);
    if (place < 0) return -1;
    cRankEntry e;
    e.m_bUsed = 1;
    e.m_strName.Set(name);
    e.m_nValue = value;
    // The later entries shift down one place, and pop_back drops the last one so that a
    // twenty-entry table stays at twenty.
    m_vEntry.Insert((unsigned)place, e);
    m_vEntry.pop_back();
    return place;
}

cRankFile::cRankFile() { Reset(); }

void cRankFile::Reset() {
    m_vTable.clear();
    m_vTable.resize(kRankGenres);
    for (int g = 0; g < kRankGenres; g++) m_vTable[(size_t)g].m_bHigher = kGenreHigher[g];
}

void cRankFile::Read(cFileStream* fp) {
    // The file version decides in Normalise whether the HP and SP order flags are forced.
    const int version = g_nFileVersion;
    cDataRecord::Read(fp);
    m_vTable.clear();
    int32_t n = 0;
    // kMinTableBytes is passed as the least size of one table on file. When the count is refused,
    // no table is read and Normalise supplies five default ones.
    if (fp->ReadCount(n, kMinTableBytes, "ランキングの表")) {
        m_vTable.resize((size_t)n);
        for (auto& t : m_vTable) {
            // Reading stops at the first failure, and the remaining tables stay default.
            if (fp->Bad()) break;
            t.Read(fp);
        }
    }
    Normalise(m_vTable, version);
}

void cRankFile::Write(cFileStream* fp) {
    cDataRecord::Write(fp);
    WriteRecordVector(m_vTable, fp);
}

int cRankFile::LoadFile(const char* path) {
    // A missing file returns 0 without a log entry.
    if (!PlatFileExists(path)) return 0;
    cFileStream* fp = FileOpenRead(path);
    if (!fp) {
        ReportLog("ランキングファイル %s を読み込めません", path);
        return 0;
    }
    // The file is read into a separate object so that the current tables stay untouched unless the
    // whole file was read.
    cRankFile read;
    read.Read(fp);
    const bool whole = !fp->Bad();
    FileClose(fp);
    if (!whole) {
        ReportLog("ランキングファイル %s が壊れているので読み込みませんでした", path);
        return 0;
    }
    // Only the tables are taken over.
    m_vTable.swap(read.m_vTable);
    return 1;
}

int cRankFile::SaveFile(const char* path) {
    if (Save(path)) return 1;
    ReportLog("ランキングファイル %s を保存できませんでした", path);
    return 0;
}

// A genre out of range is treated as higher-first.
int RankGenreHigher(int genre) { return genre >= 0 && genre < kRankGenres ? kGenreHigher[genre] : 1; }

// --- the file of a stage

int MakeRankingPath(std::string& out, int category, const char* stageFile) {
    // The output is cleared first, so a refused category leaves it empty.
    out.clear();
    if (category < 0 || category >= kRankCategories) return 0;
    // A null stage file is taken as an empty name, and GetFileName removes its folder.
    std::string name = stageFile ? stageFile : "";
    GetFileName(name);
    out = g_FileName[FN_RANKING_STORY + category] + name + g_FileExt[3];
    return 1;
}

int LoadRanking(cRankFile& file, int category, const char* stageFile) {
    std::string path;
    if (MakeRankingPath(path, category, stageFile) && file.LoadFile(path.c_str())) return 1;
    // Any failure, whether a bad category or a missing or damaged file, leaves five empty tables.
    file.Reset();
    return 0;
}

int SaveRanking(cRankFile& file, int category, const char* stageFile) {
    std::string path;
    if (!MakeRankingPath(path, category, stageFile)) return 0;
    return file.SaveFile(path.c_str());
}

// --- texts

int DigitCount(int n) { return CountDigits((int32_t)n); }

void NumberToText(std::string& out, int value, int minDigits, bool zeroFill, bool plus) {
    IntToStr(out, (int32_t)value, minDigits, zeroFill, plus);
}

// There are 6000 units per minute and 100 per second. For example, 12345 gives 2 minutes, 123 % 60
// = 3 seconds and 45 hundredths, which is "02:03.45".
void TimeToText(std::string& out, int time) {
    std::string m, s, c;
    NumberToText(m, time / 6000, 2, true, false);
    NumberToText(s, time / 100 % 60, 2, true, false);
    NumberToText(c, time % 100, 2, true, false);
    out = m + ":" + s + "." + c;
}

// --- window items

namespace {

// Text items carry zero width and height.
RANKITEM Text(int x, int y, const std::string& text) { return {kRankItemText, x, y, 0, 0, cString(text)}; }

std::string Decimal(int v) {
    char buf[16];
    snprintf(buf, sizeof buf, "%d", v);
    return buf;
}

}  // namespace

cVector<RANKITEM> RankingItems(const cRankTable& table, int x, int y, int genre, const char* term,
                               const char* switchHint, int highlight) {
    cVector<RANKITEM> items;
    items.push_back({kRankItemBox, x + 1, y + 1, 270, 350, cString()});
    items.push_back(Text(x, y, std::string("ランキング    ") + (term ? term : "")));
    // Values are right-aligned to the digit count of the top entry, and clear times use 8, the
    // length of "mm:ss.cc".
    const int w = genre == kRankClearTime ? 8 : table.m_vEntry.empty() ? 1 : DigitCount(table.m_vEntry[0].m_nValue);
    for (size_t i = 0; i < table.m_vEntry.size(); i++) {
        const cRankEntry& e = table.m_vEntry[i];
        if (!e.m_bUsed) continue;
        // Entry i goes on row i + 1, directly under the title row at y.
        const int row = y + 16 * ((int)i + 1);
        items.push_back(Text(x + 16, row, Decimal((int)i + 1)));
        items.push_back(Text(x + 64, row, e.m_strName));
        if (genre == kRankClearTime) {
            std::string t;
            TimeToText(t, e.m_nValue);
            items.push_back(Text(x + 144, row, t));
        } else {
            // Each value is right-aligned at a 16-dot pitch. For example, with w = 5, the value
            // 12345 starts at x + 144 and the value 300 starts at x + 176, so both end in the same
            // column.
            items.push_back(Text(x + 16 * (w - DigitCount(e.m_nValue) + 9), row, Decimal(e.m_nValue)));
        }
    }
    if (switchHint)
        items.push_back(Text(x + 136 - 8 * CountChars(switchHint), y + 16 * ((int)table.m_vEntry.size() + 1), switchHint));
    // The mark goes on the same row as entry highlight.
    if (highlight >= 0) items.push_back({kRankItemMark, x, y + 16 + 16 * highlight, 16, 16, cString()});
    return items;
}

bool ResultGenreShown(int genre, bool bStartFile, const cIntVector& stageFlags, const cByteVector& categoryFlags) {
    // The genre must be inside the stage's flag list with a nonzero flag, and in a start-file play
    // the category flags are ignored.
    const bool stage = genre >= 0 && (size_t)genre < stageFlags.size() && stageFlags[(size_t)genre] != 0;
    if (bStartFile) return stage;
    return stage && (size_t)genre < categoryFlags.size() && categoryFlags[(size_t)genre] != 0;
}

cVector<RANKITEM> ResultItems(int x, int y, const RESULTVIEW& view) {
    cVector<RANKITEM> items;
    int shown = 0, labelWidth = 1, valueWidth = 1;
    for (int g = 0; g < kRankGenres; g++) {
        if (!view.bShown[g]) continue;
        shown++;
        labelWidth = std::max(labelWidth, CountChars(view.term[g] ? view.term[g] : ""));
        valueWidth = std::max(valueWidth, g == kRankClearTime ? 8 : DigitCount(view.nValue[g]));
    }
    // When no genre is shown, the list is empty and no box is drawn.
    if (!shown) return items;
    // The box is one row high per shown genre and as wide as label, value and three cells of
    // margin. For example, labelWidth 4 and valueWidth 8 give 16 × 15 = 240.
    items.push_back({kRankItemBox, x, y, 16 * (valueWidth + labelWidth + 3), 16 * shown, cString()});
    int row = 0;
    for (int g = 0; g < kRankGenres; g++) {
        if (!view.bShown[g]) continue;
        const int ry = y + 16 * row++;
        items.push_back(Text(x + 16, ry, view.term[g] ? view.term[g] : ""));
        std::string value;
        if (g == kRankClearTime) TimeToText(value, view.nValue[g]);
        else value = Decimal(view.nValue[g]);
        // The value column starts two cells after the widest label.
        items.push_back(Text(x + 16 * labelWidth + 32, ry, value));
    }
    // The marks fill the rows from the top, one per genre that entered its ranking.
    int badge = 0;
    for (int g = 0; g < kRankGenres; g++) {
        if (view.nPlace[g] != -1) items.push_back({kRankItemMark, x, y + 16 * badge++, 16, 16, cString()});
    }
    return items;
}
