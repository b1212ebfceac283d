// The play state: world-map position, cleared entries, common variables, lives and scores,
// stage and challenge records and the hero's stock; the story slots and Challenge.dat hold it.
#pragma once
#include "common/checked.h"
#include "common/record.h"
#include "data/chara.h"
#include "data/cstring.h"
#include "data/record_lists.h"
#include "data/system_tables.h"

#include <cstdint>

class cEdStage;
class cEdWorldEvent;
class cEdWorldEventPage;
struct DDSURFACEDATA;

// The local time of a save, as it stands in the file: eight uint16 (year, month, day of the
// week, day, hour, minute, second, milliseconds).
struct SAVETIME {
    uint16_t wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
};
static_assert(sizeof(SAVETIME) == 16, "the save time is 16 bytes on file");

// The local time now (win32/ and native/ each give it).
void GetSaveTime(SAVETIME& t);

constexpr int kSlotCount = 99;
constexpr int kEntryCount = 1000;
constexpr int kCommonVars = 256;
constexpr int32_t kUnlimitedLives = 999999;

// One hero's stock: the stored character settings and five values of its own.
class cPlayHero : public cDataRecord {
public:
    cEdChara m_Chara;
    int32_t m_nHP = 0;
    int32_t m_nSP = 0;
    int32_t m_nTime = 0;   // remaining time
    int32_t m_nLives = 0;
    int32_t m_nBgm = 0;

    cPlayHero() { cPlayHero::DeclareFields(kDataVersion); }
    cPlayHero(const cPlayHero&) = default;
    cPlayHero& operator=(const cPlayHero&) = default;
    void DeclareFields(int nVersion) override;
    void Read(cFileStream* fp) override;
    void Write(cFileStream* fp) override;
};

// The best score of one cleared stage file (its base with a trailing dot).
class cPlayName : public cDataRecord {
public:
    cString m_szName;
    int32_t m_nScore = 0;

    cPlayName() { cPlayName::DeclareFields(kDataVersion); }
    cPlayName(const cPlayName&) = default;
    cPlayName& operator=(const cPlayName&) = default;
    void DeclareFields(int nVersion) override;
};

// One challenge world: cleared, and its best score.
class cChallengeRecord : public cDataRecord {
public:
    int32_t m_bClear = 0;
    int32_t m_nScore = 0;

    cChallengeRecord() { cChallengeRecord::DeclareFields(kDataVersion); }
    cChallengeRecord(const cChallengeRecord&) = default;
    cChallengeRecord& operator=(const cChallengeRecord&) = default;
    void DeclareFields(int nVersion) override;
};

// The header of one story slot, kept in memory only.
class cSlotInfo : public cDataRecord {
public:
    int32_t m_bUsed = 0;
    SAVETIME m_stSaveTime = {};

    cSlotInfo() { cSlotInfo::DeclareFields(kDataVersion); }
    cSlotInfo(const cSlotInfo&) = default;
    cSlotInfo& operator=(const cSlotInfo&) = default;
    void DeclareFields(int nVersion) override;
    // The save time as the slot list shows it; empty while the slot is not in use.
    cString DateText() const;
    void SlotDateText(DDSURFACEDATA* lpSD, int x, int y) const;
};

class cPlayData : public cDataRecord {
public:
    int32_t m_bStock = 0;
    cIntVector m_vStockValid;  // per stock group: the stored value is valid
    cVector<cPlayHero> m_vStock;
    int32_t m_nMapX = 0, m_nMapY = 0;
    // The world-map event whose stage is played: an index into the map's event list, -1 none.
    // The file keeps an int32 in its place, written as 0 and never read back.
    int32_t m_nMapEvent = -1;  // the event whose stage is played (its index), -1 none
    int32_t m_nMapPage = 0;    // and the page of it that was entered
    cIntVector m_vEntryClear;
    int32_t m_nRound = 0;
    cIntVector m_vCommonVars;
    cString m_szStageFile;  // the stage file's base with a trailing dot
    int32_t m_nStage = 0;
    int32_t m_nPart = 0;
    int32_t m_nLivesAtStart = 0;
    int32_t m_nLives = 0;
    int32_t m_nScore = 0;
    int32_t m_nTotalScore = 0;
    int32_t m_nBestTotal = 0;
    int32_t m_nTimeLeft = 0;
    int32_t m_nClearTime = 0;
    int32_t m_nHpLeft = 0;
    int32_t m_nSpLeft = 0;
    int32_t m_bSeries = 0;
    int32_t m_nBgm = 0;
    int32_t m_bBgmLoop = 0;
    int32_t m_nMapDir = 0;  // 0 down, 1 up, 2 left, 3 right
    int32_t m_bMapReturn = 0;
    int32_t m_nMapPrevX = 0, m_nMapPrevY = 0;
    cVector<cPlayName> m_vStageRecord;
    int32_t m_nChallengeOpen = 0;
    cVector<cChallengeRecord> m_vChallenge;
    cIntVector m_vCommonVarsAtStart;
    int32_t m_nLivesAtStageStart = 0;
    int32_t m_nTotalScoreAtStart = 0;
    int32_t m_nSlot = -1;
    int32_t m_bAutoSave = 0;
    SAVETIME m_stSaveTime = {};
    cString m_szName;
    int32_t m_bShowRanking = 0;
    int32_t m_nRankGenre = 0;

    cPlayData();
    cPlayData(const cPlayData&) = default;
    cPlayData& operator=(const cPlayData&) = default;

    void DeclareFields(int nVersion) override;
    void Read(cFileStream* fp) override;
    void Write(cFileStream* fp) override;
    void Reset();
    void Validate();

    // The world-map event of m_nMapEvent, or null.
    cEdWorldEvent* MapEvent() const;
    // The page of that event that was entered, or null.
    cEdWorldEventPage* MapEventPage() const;

    void SetStageFile(const char* name);

    // Writes the slot's file through the atomic save; the slot header is marked only when the
    // file was written. 0 (reported, the previous file kept) on failure.
    int SaveSlot(int slot);
    // Read whole, the slot's file replaces the play state (1); otherwise it stays (0).
    int LoadSlot(int slot);
    int LoadChallenge();
    int SaveChallenge();
    static void MakeSlotPath(char* out, int slot);

    void SetStageScore(const char* name, int score);
    int GetStageScore(const char* name) const;
    void RecalcStageTotal();

    void MarkStageStart();
    // nPlayKind: the scene manager's play category (eSysPlayMode; kPlayFourth is a replay).
    int ResetForRetry(int full, int nPlayKind);

    void ApplyStock(int hero, cEdChara& chara, cEdStage& stage);
    void GetHeroStatus(int hero, int& hp, int& sp);
    void StoreClearStatus(int hero, const cEdChara& chara, int hp, int sp, int16_t effectKind, int effectParam,
                          uint8_t effectFlag, int timeLeft, int lives, int bgm);
    void DropStockAfterDeath();

    void NextRound();
    void StepRankingGenre(int category, int step);

private:
    int32_t m_nMapEventField = 0;  // the file's place of the event

    int LoadFrom(const char* path, int category);
    int SaveTo(const char* path);
    void TakeOver(cPlayData& src);
    void ApplyLivesRule(int category);
};

// A stage file name in the form stage records are kept by: the base with a trailing dot, a
// numbered series' "-1" cut away (series set to 1).
cString StageRecordName(const char* name, int* pSeries = nullptr);

// Refreshes every slot header from the slot files.
void ScanSlots(cVector<cSlotInfo>& list);
// One row of the slot list: the slot number, and the date when the slot is in use.
struct SLOTROW {
    int y;
    int slot;
    cString number;
    cString date;
    bool line;   // a separator under the row
    bool shown;  // the row names a slot (the list stops after the first that does not)
};
// The rows the list shows from slot first on, at most rows of them, top at y.
cVector<SLOTROW> SlotListRows(const cVector<cSlotInfo>& list, int y, int first, int rows);
void DrawSlotList(DDSURFACEDATA* lpSD, int x, int y, cVector<cSlotInfo>& list, int first, int rows);

extern cPlayData g_Play;
extern cPlayData g_ReplayPlay;
extern cPlayData g_ReplayPlay2;
extern cVector<cSlotInfo> g_SlotList;
