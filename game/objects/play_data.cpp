// The play state record and its files: the story slots and Challenge.dat, with the upgrade of
// every older layout, the stage records, the retry roll-back and the hero's stock.
#include "game/objects/play_data.h"
#include "common/log.h"
#include "common/paths.h"
#include "data/file_name.h"
#include "data/stage.h"
#include "data/system.h"
#include "data/world_map.h"
#include "game/objects/game_flags.h"
#include "game/objects/play_versions.h"

#include <cstdio>
#include <cstring>
#include <memory>

// --- the list records

void cPlayHero::DeclareFields(int) {
    // Each declaration starts from a cleared list, so the fields are not added a second time.
    ClearFields();
    AddInt(&m_nHP);
    AddInt(&m_nSP);
    AddInt(&m_nTime);
    AddInt(&m_nLives);
    AddInt(&m_nBgm);
}

void cPlayHero::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    // The character record is read only while the stream is still good, so a failed base read does
    // not carry on into its bytes.
    if (!fp->Bad()) m_Chara.Read(fp);
}

void cPlayHero::Write(cFileStream* fp) {
    cDataRecord::Write(fp);
    // The character record is written after the base fields, the order Read expects.
    m_Chara.Write(fp);
}

void cPlayName::DeclareFields(int) {
    ClearFields();
    AddInt(&m_nScore);
    AddString(&m_szName);
}

void cChallengeRecord::DeclareFields(int) {
    ClearFields();
    AddInt(&m_bClear);
    AddInt(&m_nScore);
}

void cSlotInfo::DeclareFields(int) {
    ClearFields();
    AddInt(&m_bUsed);
}

cString cSlotInfo::DateText() const {
    cString text;
    // An unused slot gives empty text; a used one gives a four-digit year and two-digit month,
    // day, hour and minute, ending in a newline, without seconds.
    if (!m_bUsed) return text;
    const SAVETIME& t = m_stSaveTime;
    text.Format("%04d/%02d/%02d %02d:%02d\n", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
    return text;
}

// --- the play state

cPlayData::cPlayData() {
    // Declared at the current version, so a new play state has the newest layout before Reset
    // fills it.
    cPlayData::DeclareFields(kDataVersion);
    Reset();
}

void cPlayData::DeclareFields(int v) {
    ClearFields();
    AddInt(&m_bStock);
    AddInt(&m_nMapX);
    AddInt(&m_nMapY);
    AddInt(&m_nMapEventField);
    AddInt(&m_nRound);
    AddInt(&m_nStage);
    AddInt(&m_nPart);
    AddInt(&m_nLivesAtStart);
    AddInt(&m_nLives);
    AddInt(&m_nScore);
    AddInt(&m_nTotalScore);
    AddInt(&m_nBestTotal);
    AddInt(&m_nTimeLeft);
    AddInt(&m_nClearTime);
    // Fields newer than version v are left out, so an older file is read in its own layout; Read
    // gives them values after the read.
    if (v >= kSaveVerHpSpLeft) {
        AddInt(&m_nHpLeft);
        AddInt(&m_nSpLeft);
    }
    AddInt(&m_bSeries);
    AddInt(&m_nBgm);
    if (v >= kSaveVerBgmLoop) AddInt(&m_bBgmLoop);
    if (v >= kSaveVerMapReturn) {
        // The map direction and previous position sit inside the map-return group, so a version
        // before kSaveVerMapReturn declares none of them.
        if (v >= kSaveVerMapDir) AddInt(&m_nMapDir);
        AddInt(&m_bMapReturn);
        if (v >= kSaveVerMapPrevPos) {
            AddInt(&m_nMapPrevX);
            AddInt(&m_nMapPrevY);
        }
    }
    AddInt(&m_nChallengeOpen);
    AddInt(&m_nSlot);
    if (v >= kSaveVerAutoSave) AddInt(&m_bAutoSave);
    AddInt(&m_bShowRanking);
    AddInt(&m_nRankGenre);
    AddString(&m_szStageFile);
    AddString(&m_szName);
}

void cPlayData::Reset() {
    cDataRecord::Reset();
    // Reset gives the lists their fixed sizes, with a single hero record in the stock.
    m_vStockValid.assign(kStockCount, 0);
    m_vStock.assign(1, cPlayHero());
    m_vEntryClear.assign(kEntryCount, 0);
    // The first entry counts as cleared from the start; NextRound clears it again.
    m_vEntryClear[0] = 1;
    m_vCommonVars.assign(kCommonVars, 0);
    m_vStageRecord.clear();
    m_vChallenge.clear();
    m_nChallengeOpen = 1;
    // -1 is outside every slot index.
    m_nSlot = -1;
    m_szName = "aaa";
    // -1 makes MapEvent and MapEventPage return null until an event is named.
    m_nMapEvent = -1;
    m_nMapPage = 0;
}

namespace {

// A list shorter than the play state always keeps (only a damaged file has one) is filled up,
// so that an index the game takes for granted never closes it.
template <class V, class T>
bool FillUp(V& v, size_t n, const T& value) {
    // It only grows a list and reports whether it did: a list of 3 with n 5 gets two copies of
    // value, and a longer list is left as it is.
    if (v.size() >= n) return false;
    v.resize(n, value);
    return true;
}

}  // namespace

void cPlayData::Read(cFileStream* fp) {
    // The layout version comes from g_nFileVersion, not from the stream.
    const int v = g_nFileVersion;
    cDataRecord::Read(fp);
    m_nMapEventField = 0;  // an address of the program that wrote the file: meaningless here
    // The save time follows the declared fields as raw bytes; if they are missing the stream is
    // failed and the time keeps its old value.
    if (const uint8_t* p = fp->Take(sizeof m_stSaveTime)) memcpy(&m_stSaveTime, p, sizeof m_stSaveTime);
    else fp->Fail("ファイルが途中で終わっています");
    // Files older than kSaveVerStockValid have no valid-flag list; the upgrade below supplies one.
    if (v >= kSaveVerStockValid) ReadIntVector(m_vStockValid, fp);
    ReadRecordVector(m_vStock, fp, "ストック");
    ReadRecordVector(m_vStageRecord, fp, "ステージの記録");
    ReadRecordVector(m_vChallenge, fp, "チャレンジの記録");
    ReadIntVector(m_vEntryClear, fp);
    ReadIntVector(m_vCommonVars, fp);

    // Each field missing from the older layout gets an explicit value; BGM looping is on, and the
    // stock groups all count as valid rather than as none, as they do after Reset.
    if (v < kDataVersion) {
        if (v < kSaveVerBgmLoop) m_bBgmLoop = 1;
        if (v < kSaveVerAutoSave) m_bAutoSave = 0;
        if (v < kSaveVerHpSpLeft) m_nHpLeft = m_nSpLeft = 0;
        if (v < kSaveVerMapReturn) m_bMapReturn = 0;
        if (v < kSaveVerMapPrevPos) m_nMapPrevX = m_nMapPrevY = 0;
        if (v < kSaveVerMapDir) m_nMapDir = 0;
        if (v < kSaveVerStockValid) m_vStockValid.assign(kStockCount, 1);
    }
    // Uses |= so every FillUp runs; with || the later lists would stay short once one was filled.
    bool filled = FillUp(m_vStockValid, kStockCount, 0);
    filled |= FillUp(m_vStock, 1, cPlayHero());
    filled |= FillUp(m_vEntryClear, kEntryCount, 0);
    filled |= FillUp(m_vCommonVars, kCommonVars, 0);
    // A short list is logged only when the stream is good; a failed read leaves them short anyway.
    if (filled && !fp->Bad()) ReportLog("%s のプレイデータのリストが短いので補いました", fp->Name().c_str());
    // Validate runs last, so the map position, challenge list and ranking genre are in range after
    // any read.
    Validate();
}

void cPlayData::Write(cFileStream* fp) {
    // Validate runs first, so the file gets the same corrected ranges that a read gives.
    Validate();
    m_nMapEventField = 0;
    cDataRecord::Write(fp);
    // The order matches Read; the valid-flag list is always written, since the file is written in
    // the current layout.
    fp->WriteBytes(&m_stSaveTime, sizeof m_stSaveTime);
    WriteIntVector(m_vStockValid, fp);
    WriteRecordVector(m_vStock, fp);
    WriteRecordVector(m_vStageRecord, fp);
    WriteRecordVector(m_vChallenge, fp);
    WriteIntVector(m_vEntryClear, fp);
    WriteIntVector(m_vCommonVars, fp);
}

void cPlayData::Validate() {
    // Each axis is checked on its own; only the one out of range goes back to the map's start.
    if (m_nMapX < 0 || m_nMapX >= g_WorldMap.m_nWidth) m_nMapX = g_WorldMap.m_nStartX;
    if (m_nMapY < 0 || m_nMapY >= g_WorldMap.m_nHeight) m_nMapY = g_WorldMap.m_nStartY;
    // A negative world count is taken as 0; the challenge list is then cut or padded to exactly
    // that count.
    int n = g_System.m_nWorldCount > 0 ? g_System.m_nWorldCount : 0;
    m_vChallenge.resize((size_t)n);
    // The open count is only capped: 7 with 5 worlds becomes 5, but it is never raised.
    if (m_nChallengeOpen > n) m_nChallengeOpen = n;
    // Only a damaged or edited file holds another: the first genre, before any step or drawing.
    if (m_nRankGenre < 0 || m_nRankGenre >= kGenreCount) {
        ReportLog("プレイデータのランキングの種類 %d が範囲外なので 0 にしました", (int)m_nRankGenre);
        m_nRankGenre = 0;
    }
}

cEdWorldEvent* cPlayData::MapEvent() const {
    // Null for any index outside the event list, including the -1 from Reset.
    if (m_nMapEvent < 0 || (size_t)m_nMapEvent >= g_WorldMap.m_vEvent.size()) return nullptr;
    return &g_WorldMap.m_vEvent[(size_t)m_nMapEvent];
}

cEdWorldEventPage* cPlayData::MapEventPage() const {
    cEdWorldEvent* ev = MapEvent();
    // Null when there is no event or the page index is outside its pages.
    if (!ev || m_nMapPage < 0 || (size_t)m_nMapPage >= ev->m_vPage.size()) return nullptr;
    return &ev->m_vPage[(size_t)m_nMapPage];
}

// --- stage file names and records

cString StageRecordName(const char* name, int* pSeries) {
    // A null name is treated as empty, and the series flag is 0 unless a "-1" is found.
    cString s = name ? name : "";
    if (pSeries) *pSeries = 0;
    // Neither '-' nor '1' is ever the second byte of a double-byte character.
    for (size_t i = s.size(); i-- > 0;) {
        if (s[i] == '-' && i + 1 < s.size() && s[i + 1] == '1') {
            s.resize(i);
            s += '.';
            if (pSeries) *pSeries = 1;
            return s;
        }
    }
    // Otherwise everything through the last dot is kept: "stage3.dat" becomes "stage3.", and a
    // name with no dot gives empty.
    size_t dot = s.rfind('.');
    if (dot == std::string::npos) s.clear();
    else s.resize(dot + 1);
    return s;
}

void cPlayData::SetStageFile(const char* name) {
    int series = 0;
    // The record name is stored, not the file name itself.
    m_szStageFile = StageRecordName(name, &series);
    m_bSeries = series;
}

void cPlayData::SetStageScore(const char* name, int score) {
    const char* key = name ? name : "";
    for (auto& r : m_vStageRecord) {
        // Names are compared byte for byte, and the first match is the one used.
        if (strcmp(r.m_szName.c_str(), key) != 0) continue;
        // Only a higher score replaces the old one, and the best total grows by the gain: 300 to
        // 500 adds 200.
        if (r.m_nScore < score) {
            m_nBestTotal += score - r.m_nScore;
            r.m_nScore = score;
        }
        return;
    }
    // An unknown name is appended, and its whole score is added to the best total.
    cPlayName rec;
    rec.m_szName = key;
    rec.m_nScore = score;
    m_vStageRecord.push_back(rec);
    m_nBestTotal += score;
}

int cPlayData::GetStageScore(const char* name) const {
    const char* key = name ? name : "";
    for (auto& r : m_vStageRecord) {
        if (strcmp(r.m_szName.c_str(), key) == 0) return r.m_nScore;
    }
    // A name with no record scores 0.
    return 0;
}

void cPlayData::RecalcStageTotal() {
    int32_t total = 0;
    for (auto& r : m_vStageRecord) {
        // Records whose name is not a stage file of the world map are kept but left out of the
        // total.
        if (g_WorldMap.HasStageFile(r.m_szName.c_str())) total += r.m_nScore;
    }
    m_nBestTotal = total;
}

// --- stage start and retry

void cPlayData::MarkStageStart() {
    // ResetForRetry goes back to these values.
    m_vCommonVarsAtStart = m_vCommonVars;
    m_nLivesAtStageStart = m_nLives;
    m_nTotalScoreAtStart = m_nTotalScore;
}

int cPlayData::ResetForRetry(int full, int nPlayKind) {
    // A full retry always restores the variables; otherwise the system setting for the start file
    // or the play kind decides, and an unlisted kind leaves them as they are.
    bool vars = full != 0;
    if (!full) {
        if (g_bStartFile) vars = g_System.m_bTestResetVars != 0;
        else if (nPlayKind == kPlayStory) vars = g_System.m_bStoryResetVars != 0;
        else if (nPlayKind == kPlayChallenge) vars = g_System.m_bChallengeResetVars != 0;
        else if (nPlayKind == kPlayFree) vars = g_System.m_bFreeResetVars != 0;
        else if (nPlayKind == kPlayFourth) vars = true;
    }
    // Before the first stage start there is nothing to go back to.
    if (vars && !m_vCommonVarsAtStart.empty()) m_vCommonVars = m_vCommonVarsAtStart;
    // Lives go back only on a full retry, but the total score always does.
    if (full) m_nLives = m_nLivesAtStageStart;
    m_nTotalScore = m_nTotalScoreAtStart;
    return m_nTotalScore;
}

// --- the stock

namespace {

// An index past the end counts as off; a negative one becomes huge when cast to size_t, so it is
// off too.
bool StockFlag(const cByteVector& flags, int g) { return (size_t)g < flags.size() && flags[(size_t)g] != 0; }

// The character-record settings of the stock groups kept there; null for the groups kept in the
// stock's own ints.
using STOCKCOPY = void (*)(cEdChara& d, const cEdChara& s);
// One entry per stock group in group order; the default branches below call the entry of their
// group, so a null entry must belong to a group with its own case.
constexpr STOCKCOPY kStockCopy[kStockCount] = {
    [](cEdChara& d, const cEdChara& s) {
        // The graphic group carries the kind, graphic and frame together.
        d.m_nGraphicKind = s.m_nGraphicKind;
        d.m_nGraphic = s.m_nGraphic;
        d.m_nFrame = s.m_nFrame;
    },
    [](cEdChara& d, const cEdChara& s) { d.m_nAnimeSet = s.m_nAnimeSet; },
    [](cEdChara& d, const cEdChara& s) { d.m_nZ = s.m_nZ; },
    [](cEdChara& d, const cEdChara& s) { d.m_bTransparent = s.m_bTransparent; },
    [](cEdChara& d, const cEdChara& s) {
        d.m_nStartEffect = s.m_nStartEffect;
        d.m_nStartEffectRun = s.m_nStartEffectRun;
        d.m_bStartEffectLoop = s.m_bStartEffectLoop;
    },
    [](cEdChara& d, const cEdChara& s) { d.m_bFixedFacing = s.m_bFixedFacing; },
    [](cEdChara& d, const cEdChara& s) { d.m_nFlying = s.m_nFlying; },
    [](cEdChara& d, const cEdChara& s) {
        d.m_nInvincible = s.m_nInvincible;
        d.m_nInvincibleEffect = s.m_nInvincibleEffect;
    },
    [](cEdChara& d, const cEdChara& s) { d.m_nGiant = s.m_nGiant; },
    [](cEdChara& d, const cEdChara& s) { d.m_bScrollSync = s.m_bScrollSync; },
    [](cEdChara& d, const cEdChara& s) {
        d.m_nSightShape = s.m_nSightShape;
        d.m_nSightRange = s.m_nSightRange;
    },
    nullptr,
    nullptr,
    [](cEdChara& d, const cEdChara& s) { d.m_nHP = s.m_nHP; },
    [](cEdChara& d, const cEdChara& s) { d.m_nSP = s.m_nSP; },
    [](cEdChara& d, const cEdChara& s) { d.m_nRamRange = s.m_nRamRange; },
    [](cEdChara& d, const cEdChara& s) { d.m_nRamPower = s.m_nRamPower; },
    [](cEdChara& d, const cEdChara& s) { d.m_nRamImpact = s.m_nRamImpact; },
    [](cEdChara& d, const cEdChara& s) { d.m_nDefence = s.m_nDefence; },
    [](cEdChara& d, const cEdChara& s) { d.m_nImpactResist = s.m_nImpactResist; },
    [](cEdChara& d, const cEdChara& s) { d.m_nStopEase = s.m_nStopEase; },
    [](cEdChara& d, const cEdChara& s) { d.m_vFlow = s.m_vFlow; },
    nullptr,
    nullptr,
    nullptr,
};

}  // namespace

void cPlayData::StoreClearStatus(int hero, const cEdChara& chara, int hp, int sp, int16_t effectKind,
                                 int effectParam, uint8_t effectFlag, int timeLeft, int lives, int bgm) {
    // Set even when the system marks no group, which makes ApplyStock and GetHeroStatus run.
    m_bStock = 1;
    cPlayHero& h = m_vStock.CheckedAt(hero);
    for (int g = 0; g < kStockCount; g++) {
        // Only the groups the system marks are stored, and each stored group is then marked valid.
        if (!StockFlag(g_System.m_vStockFlags, g)) continue;
        switch (g) {
        case kStockCharaEffect:
            // The effect that runs at the clear, not the one the definition starts with.
            h.m_Chara.m_nStartEffect = effectKind;
            h.m_Chara.m_nStartEffectRun = (int8_t)effectParam;
            h.m_Chara.m_bStartEffectLoop = (int8_t)effectFlag;
            break;
        case kStockHP: h.m_nHP = hp; break;
        case kStockSP: h.m_nSP = sp; break;
        case kStockTime: h.m_nTime = timeLeft; break;
        case kStockLives: h.m_nLives = lives; break;
        case kStockBgm: h.m_nBgm = bgm; break;
        default: kStockCopy[g](h.m_Chara, chara); break;
        }
        m_vStockValid.CheckedAt(g) = 1;
    }
}

void cPlayData::ApplyStock(int hero, cEdChara& chara, cEdStage& stage) {
    // Nothing applies until a clear has stored the stock.
    if (!m_bStock) return;
    cPlayHero& h = m_vStock.CheckedAt(hero);
    for (int g = 0; g < kStockCount; g++) {
        // A group needs both the system flag and its valid flag, so a group dropped after a death
        // is skipped.
        if (!StockFlag(g_System.m_vStockFlags, g) || !m_vStockValid.CheckedAt(g)) continue;
        switch (g) {
        case kStockHP:
        case kStockSP: break;  // the hero takes them at its set-up (GetHeroStatus)
        case kStockTime: stage.m_nTimeLimit = h.m_nTime; break;
        case kStockLives: m_nLives = h.m_nLives; break;
        case kStockBgm: stage.m_nBgm = h.m_nBgm; break;
        case kStockGraphic:
            kStockCopy[g](chara, h.m_Chara);
            // A stored graphic kind of 0 is raised to 1 after the copy.
            if (chara.m_nGraphicKind == 0) chara.m_nGraphicKind = 1;
            break;
        default: kStockCopy[g](chara, h.m_Chara); break;
        }
    }
}

void cPlayData::GetHeroStatus(int hero, int& hp, int& sp) {
    if (!m_bStock) return;
    cPlayHero& h = m_vStock.CheckedAt(hero);
    // A value that is not stored leaves the caller's hp or sp as it was.
    if (StockFlag(g_System.m_vStockFlags, kStockHP) && m_vStockValid.CheckedAt(kStockHP)) hp = h.m_nHP;
    if (StockFlag(g_System.m_vStockFlags, kStockSP) && m_vStockValid.CheckedAt(kStockSP)) sp = h.m_nSP;
}

void cPlayData::DropStockAfterDeath() {
    for (int g = 0; g < kStockCount; g++) {
        // Only the valid flags are cleared; the stored values stay, but they are skipped until a
        // clear stores them again.
        if (StockFlag(g_System.m_vStockReset, g)) m_vStockValid.CheckedAt(g) = 0;
    }
}

// --- world clear and the ranking genre

void cPlayData::NextRound() {
    m_nRound++;
    // Every entry is cleared, including the first one that Reset marks.
    m_vEntryClear.Fill(0);
    m_nMapX = g_WorldMap.m_nStartX;
    m_nMapY = g_WorldMap.m_nStartY;
}

void cPlayData::StepRankingGenre(int category, int step) {
    const cEdSysRankItem& item = g_System.m_vRankItem.CheckedAt(category);
    constexpr int kGenres = kGenreCount;
    // Out of range counts as the first genre, before any arithmetic on it and even when no
    // genre is shown, since the drawing takes it as an index.
    if (m_nRankGenre < 0 || m_nRankGenre >= kGenres) m_nRankGenre = 0;
    auto on = [&](int g) { return g >= 0 && g < kGenres && StockFlag(item.m_vGenre, g); };
    int count = 0;
    for (int g = 0; g < kGenres; g++) count += on(g) ? 1 : 0;
    // With no genre on, the genre is only brought into range.
    if (count == 0) return;
    // One step past either end goes to the other end.
    auto wrap = [](int g) { return g < 0 ? kGenres - 1 : g >= kGenres ? 0 : g; };
    int g = m_nRankGenre;
    // Step 0 moves forward to the first genre that is on, staying put if the current one is.
    if (step == 0) {
        while (!on(g)) g = wrap(g + 1);
    } else {
        // Moving count times from a set genre comes back to it.
        int dir = step > 0 ? 1 : -1;
        // The step is taken modulo the genres that are on, in 64 bits so negating the lowest int
        // cannot overflow: with 0, 2 and 4 on, step 5 gives 2 moves, from 0 to 2 to 4.
        int moves = (int)((step > 0 ? (int64_t)step : -(int64_t)step) % count);
        // A multiple of count from a genre that is off would make no move at all, so it makes
        // count moves and lands on one that is on.
        if (moves == 0 && !on(g)) moves = count;
        for (int k = 0; k < moves; k++) {
            do g = wrap(g + dir);
            while (!on(g));
        }
    }
    m_nRankGenre = g;
}

// --- save files

void cPlayData::MakeSlotPath(char* out, int slot) {
    // Slot numbers start at 1 with two digits: slot 0 gives the story save name followed by
    // "01.dat".
    snprintf(out, kMaxPath, "%s%02d.dat", g_FileName[FN_STORY_SAVE].c_str(), slot + 1);
}

int cPlayData::SaveTo(const char* path) {
    if (Save(path)) return 1;
    ReportLog("%s に保存できませんでした (前のファイルはそのままです)", path);
    return 0;
}

int cPlayData::SaveSlot(int slot) {
    if (slot < 0 || (size_t)slot >= g_SlotList.size()) {
        g_SlotList.CheckedAt(slot);  // reported as a bad index; nothing is written
        return 0;
    }
    // The time is set before the write so that the file holds it; a failed write puts the old time
    // back.
    const SAVETIME before = m_stSaveTime;
    GetSaveTime(m_stSaveTime);
    char path[kMaxPath];
    MakeSlotPath(path, slot);
    if (!SaveTo(path)) {
        m_stSaveTime = before;
        return 0;
    }
    // The slot list changes only after a successful write.
    cSlotInfo& info = g_SlotList[(size_t)slot];
    info.m_bUsed = 1;
    info.m_stSaveTime = m_stSaveTime;
    return 1;
}

int cPlayData::SaveChallenge() { return SaveTo(g_FileName[FN_CHALLENGE_SAVE].c_str()); }

void cPlayData::TakeOver(cPlayData& src) {
    // Copy takes the declared fields; the lists are swapped, so src comes out holding this
    // object's old lists.
    Copy(src);
    m_stSaveTime = src.m_stSaveTime;
    m_vStockValid.swap(src.m_vStockValid);
    m_vStock.swap(src.m_vStock);
    m_vEntryClear.swap(src.m_vEntryClear);
    m_vCommonVars.swap(src.m_vCommonVars);
    m_vStageRecord.swap(src.m_vStageRecord);
    m_vChallenge.swap(src.m_vChallenge);
    m_nMapEvent = -1;  // entering an event names it again
    m_nMapPage = 0;
}

void cPlayData::ApplyLivesRule(int category) {
    // With infinite lives both counts become kUnlimitedLives; otherwise a saved unlimited count is
    // replaced by the category's number of lives.
    if (g_System.m_vInfiniteLives.CheckedAt(category)) {
        m_nLivesAtStart = m_nLives = kUnlimitedLives;
    } else if (m_nLives == kUnlimitedLives) {
        // Saved while lives were unlimited.
        m_nLives = g_System.m_vLives.CheckedAt(category);
    }
}

int cPlayData::LoadFrom(const char* path, int category) {
    // The file is loaded into a separate object, so a failed or incomplete load leaves this one
    // untouched.
    auto loaded = std::make_unique<cPlayData>();
    if (!loaded->Load(path)) return 0;
    // A load that succeeds but reads incomplete is still discarded.
    if (!LastReadComplete()) {
        ReportLog("%s は壊れているので読み込みませんでした", path);
        return 0;
    }
    TakeOver(*loaded);
    ApplyLivesRule(category);
    return 1;
}

int cPlayData::LoadSlot(int slot) {
    char path[kMaxPath];
    MakeSlotPath(path, slot);
    // Slots are always loaded under the story rule for lives.
    return LoadFrom(path, kPlayStory);
}

int cPlayData::LoadChallenge() { return LoadFrom(g_FileName[FN_CHALLENGE_SAVE].c_str(), kPlayChallenge); }

void ScanSlots(cVector<cSlotInfo>& list) {
    // One object is reused for every slot; after the loop it holds whatever the last load left in
    // it.
    auto play = std::make_unique<cPlayData>();
    for (size_t i = 0; i < list.size(); i++) {
        char path[kMaxPath];
        cPlayData::MakeSlotPath(path, (int)i);
        cSlotInfo& info = list[i];
        // A slot that could not be loaded is not offered.
        info.m_bUsed = play->Load(path) && cDataRecord::LastReadComplete() ? 1 : 0;
        // An unused slot keeps its old time, but DateText ignores it.
        if (info.m_bUsed) info.m_stSaveTime = play->m_stSaveTime;
    }
}

cVector<SLOTROW> SlotListRows(const cVector<cSlotInfo>& list, int y, int first, int rows) {
    cVector<SLOTROW> out;
    for (int i = 0; i < rows; i++) {
        SLOTROW row;
        // Rows are 16 apart: a y of 40 gives 40, 56, 72.
        row.y = y + 16 * i;
        // Every row except the last gets the line.
        row.line = i < rows - 1;
        row.slot = first + i;
        row.shown = row.slot >= 0 && (size_t)row.slot < list.size();
        if (row.shown) {
            row.number.Format("%d", row.slot + 1);
            row.date = list[(size_t)row.slot].DateText();
        }
        out.push_back(row);
        // The first row past the list is still appended, unshown, and then the list ends: a list
        // of 3 with first 2 and rows 4 gives two rows.
        if (!row.shown) break;
    }
    return out;
}
