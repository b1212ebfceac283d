// Rankings: per stage and play category five tables of twenty results, one per genre, kept in
// the stage's ranking file; the number and time texts of the game's windows; what the ranking
// and result windows draw.
#pragma once
#include "common/checked.h"
#include "common/record.h"
#include "data/cstring.h"
#include "data/record_lists.h"

#include <cstdint>
#include <string>

// Genres: score, remaining time, clear time (1/100 s, lower is better), remaining HP and SP.
constexpr int kRankGenres = 5;
constexpr int kRankClearTime = 2;
constexpr int kRankEntries = 20;
// Play categories with a ranking file: story, challenge, free play (3, replay, has none).
constexpr int kRankCategories = 3;

class cRankEntry : public cDataRecord {
public:
    int32_t m_bUsed = 0;
    cString m_strName;
    int32_t m_nValue = 0;

    cRankEntry() { cRankEntry::DeclareFields(kDataVersion); }
    cRankEntry(const cRankEntry&) = default;
    cRankEntry& operator=(const cRankEntry&) = default;
    void DeclareFields(int nVersion) override;
};

class cRankTable : public cDataRecord {
public:
    int32_t m_bHigher = 0;  // 1: higher values rank first
    cVector<cRankEntry> m_vEntry;

    cRankTable();
    cRankTable(const cRankTable&) = default;
    cRankTable& operator=(const cRankTable&) = default;
    void DeclareFields(int nVersion) override;
    void Read(cFileStream* fp) override;
    void Write(cFileStream* fp) override;
    // Order flag 0 and twenty unused entries.
    void Reset();

    // Where a value would enter, or -1; an equal value ranks after the older one.
    int FindPlace(int value) const;
    // Enters a result at its place; the table keeps its length. Returns the place or -1.
    int Insert(const char* name, int value);
};

class cRankFile : public cDataRecord {
public:
    cVector<cRankTable> m_vTable;

    cRankFile();
    cRankFile(const cRankFile&) = default;
    cRankFile& operator=(const cRankFile&) = default;
    void Read(cFileStream* fp) override;
    void Write(cFileStream* fp) override;
    // Five empty tables with the genres' order flags.
    void Reset();
    // The table of a genre (checked: a bad genre is logged and table 0 used).
    cRankTable& Table(int genre) { return m_vTable.CheckedAt(genre); }
    const cRankTable& Table(int genre) const { return m_vTable.CheckedAt(genre); }

    // Reads a ranking file; one that is missing, damaged or short is refused (0, logged when it
    // exists) and the rankings stay as they were.
    int LoadFile(const char* path);
    // Writes through the atomic save; 0 (logged) when the file could not be written, the
    // previous file then kept.
    int SaveFile(const char* path);
};

// The order flag of a genre's table: clear time ranks ascending, the others descending.
int RankGenreHigher(int genre);

// "<category folder><stage file name without folder>rkg"; the stage file name is kept as the
// play state keeps it (base with a trailing dot). 0 for a category without a ranking file.
int MakeRankingPath(std::string& out, int category, const char* stageFile);
// The rankings of a stage; a file that cannot be read gives empty tables (0).
int LoadRanking(cRankFile& file, int category, const char* stageFile);
// 1 when written; 0 for category 3 or a failed write (logged, the previous file kept).
int SaveRanking(cRankFile& file, int category, const char* stageFile);

// Number of decimal digits of n, 1-10; the sign is ignored.
int DigitCount(int n);
// At least minDigits digits (blank- or zero-filled), "-" before a negative value and, with
// plus, "+" before the others.
void NumberToText(std::string& out, int value, int minDigits, bool zeroFill, bool plus);
// "mm:ss.cc" of a time in 1/100 s; minutes grow past two digits when needed.
void TimeToText(std::string& out, int time);

// What the ranking and result windows draw: a framed box, a text of the 16-dot font, or the
// new-record mark (the 16 x 16 cell at (16, 48) of the accessory picture).
enum eRankItemKind { kRankItemBox, kRankItemText, kRankItemMark };
struct RANKITEM {
    int nKind;
    int x, y, w, h;  // w and h: boxes only
    cString text;
};

// The ranking window of one table. term: the genre's name; switchHint: the genre-switch hint,
// null when fewer than two genres are ranked; highlight: the row to mark or -1.
cVector<RANKITEM> RankingItems(const cRankTable& table, int x, int y, int genre, const char* term,
                               const char* switchHint, int highlight);

// The stage result window: per genre whether it is shown, its name, the play's value and the
// ranking place it took (-1 none).
struct RESULTVIEW {
    int bShown[kRankGenres];
    const char* term[kRankGenres];
    int nValue[kRankGenres];
    int nPlace[kRankGenres];
};
// A genre is shown when the stage ranks it and, outside a start-file play, the play category
// ranks it too.
bool ResultGenreShown(int genre, bool bStartFile, const cIntVector& stageFlags, const cByteVector& categoryFlags);
cVector<RANKITEM> ResultItems(int x, int y, const RESULTVIEW& view);

extern cRankFile g_RankFile;
