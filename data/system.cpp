// System data: records, file layout and the upgrades of older files.
#include "data/system.h"
#include "data/data_versions.h"
#include "data/database_refs.h"
#include "data/list_io.h"
#include "data/system_tables.h"

// ---------------------------------------------------------------- sub-records

cEdSysMenuItem::cEdSysMenuItem() {
    // Fields are declared for the current version, so a new item already has every field that a
    // current file holds.
    DeclareFields(kDataVersion);
    Init();
}

// The declaration order is the order in which the fields are read and written.
void cEdSysMenuItem::DeclareFields(int nVersion) {
    ClearFields();
    AddInt(&m_bEnabled);
    AddString(&m_strText);
}

void cEdSysMenuItem::Init() {
    // After Reset the entry is switched on, so Init yields an enabled item whose text is whatever
    // Reset left.
    Reset();
    m_bEnabled = 1;
}

cEdSysStatusItem::cEdSysStatusItem() { DeclareFields(kDataVersion); }

void cEdSysStatusItem::DeclareFields(int nVersion) {
    ClearFields();
    AddInt(&m_bShow);
    AddInt(&m_bSymbol);
    AddInt(&m_nDigits);
    // Files older than kSysVerStatusNumber hold no show-number field, and files older than
    // kSysVerStatusBars hold no bar fields; the label comes last in every version.
    if (nVersion >= kSysVerStatusNumber) AddInt(&m_bShowNumber);
    if (nVersion >= kSysVerStatusBars) {
        AddInt(&m_nBarThreshold);
        AddInt(&m_nBarUnit);
    }
    AddString(&m_strLabel);
}

void cEdSysStatusItem::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    // Such files hold no value for this field, so it is set to 1 rather than keeping whatever it
    // held before the read.
    if (g_nFileVersion < kSysVerStatusNumber) m_bShowNumber = 1;
}

cEdSysIniKey::cEdSysIniKey() { DeclareFields(kDataVersion); }

void cEdSysIniKey::DeclareFields(int nVersion) {
    ClearFields();
    AddInt(&m_nKind);
    AddString(&m_strKey);
    AddInt(&m_nDefault);
    AddString(&m_strDefault);
}

void cEdSysIniKey::Set(const char* key, int value) {
    // Kind 0 keeps its value in m_nDefault; m_strDefault is left as it was.
    m_nKind = 0;
    m_strKey.Set(key);
    m_nDefault = value;
}

void cEdSysIniKey::SetText(const char* key, const char* value) {
    // Kind 1 keeps its value in m_strDefault; m_nDefault is left as it was.
    m_nKind = 1;
    m_strKey.Set(key);
    m_strDefault.Set(value);
}

// Each rank item starts with one zero byte per genre, so CountStockFlags counts no genre until
// some are switched on.
cEdSysRankItem::cEdSysRankItem() : m_vGenre(kGenreCount, 0) { DeclareFields(kDataVersion); }

void cEdSysRankItem::DeclareFields(int nVersion) {
    ClearFields();
    AddInt(&m_bRanking);
}

void cEdSysRankItem::Read(cFileStream* fp) {
    // The genre bytes follow the declared fields and sit outside the versioned field list; Write
    // keeps the same order.
    cDataRecord::Read(fp);
    ReadByteVector(m_vGenre, fp);
}

void cEdSysRankItem::Write(cFileStream* fp) {
    cDataRecord::Write(fp);
    WriteByteVector(m_vGenre, fp);
}

// ---------------------------------------------------------------- cEdSystem

cEdSystem::cEdSystem() {
    DeclareFields(kDataVersion);
    MakeSystemDefaults();
}

// Each gate names the file version that added a field. A field is declared only for versions that
// hold it, and the order here is the order on disk, so fields an older file lacks are skipped and
// keep their values until Upgrade sets them.
void cEdSystem::DeclareFields(int v) {
    ClearFields();
    AddString(&m_strTitle);
    if (v >= kSysVer1UpOnClear) AddInt(&m_b1UpOnClear);
    AddInt(&m_n1UpScore);
    AddInt(&m_bHideObjectsOnPause);
    AddInt(&m_bSymbols);
    if (v >= kSysVerFont) AddInt(&m_nFont);
    if (v >= kSysVerEvenSpacing) AddInt(&m_bEvenSpacing);
    if (v >= kSysVerTestPlayFlows) AddInt(&m_bTestPlayFlowsAlways);
    if (v >= kSysVerReplayKeys) AddInt(&m_bReplayKeys);
    if (v >= kSysVerTitleImage) AddInt(&m_bTitleImage);
    AddInt(&m_bShareLives);
    if (v >= kSysVerDeathToMap) {
        AddInt(&m_bDeathToMap);
        AddInt(&m_bLivesOnMap);
    }
    AddInt(&m_nWorldCount);
    AddInt(&m_bAllWorldsOpen);
    if (v >= kSysVerScoreSwitches) {
        AddInt(&m_bStoryHighScore);
        AddInt(&m_bStoryTotalScore);
        if (v >= kSysVerResetVars) AddInt(&m_bStoryResetVars);
        if (v >= kSysVerRetry) AddInt(&m_bStoryRetry);
        AddInt(&m_bChallengeHighScore);
        AddInt(&m_bChallengeTotalScore);
        if (v >= kSysVerResetVars) {
            AddInt(&m_bChallengeResetVars);
            if (v >= kSysVerRetry) AddInt(&m_bChallengeRetry);
            AddInt(&m_bFreeResetVars);
        }
    }
    if (v >= kSysVerTestResetVars) AddInt(&m_bTestResetVars);
    if (v >= kSysVerColourDepth) {
        AddInt(&m_nColourDepth);
        AddByte(&m_byKeyR);
        AddByte(&m_byKeyG);
        AddByte(&m_byKeyB);
    }
    if (v >= kSysVerOldAutoScrollMoves) AddInt(&m_bOldAutoScrollMoves);
    // Reading into g_nDummy keeps the later fields aligned for files in that version range; other
    // versions do not declare it.
    if (v >= kSysVerSpareSwitch && v < kSysVerDropSpareSwitch) AddInt(&g_nDummy);  // a switch that later versions dropped
    if (v >= kSysVerOldGiantFlyPos) AddInt(&m_bOldGiantFlyPos);
    if (v >= kSysVerDeathEffectByStatus) AddInt(&m_bDeathEffectByStatus);
    if (v >= kSysVerInvincibleEffect) AddInt(&m_bInvincibleEffect);
    if (v >= kSysVerEffectSpeed) AddInt(&m_nEffectSpeed);
    if (v >= kSysVerColourAnimation) AddInt(&m_bColourAnimation);
    if (v >= kSysVerOldFlowCheck) AddInt(&m_bOldFlowCheck);
    if (v >= kSysVerOldThunderShot) AddInt(&m_bOldThunderShot);
    if (v >= kSysVerOldBlockSummon) AddInt(&m_bOldBlockSummon);
}

void cEdSystem::MakeSystemDefaults() {
    Reset();
    m_n1UpScore = 100;
    m_bHideObjectsOnPause = 1;
    m_bSymbols = 0;
    m_nFont = kDefaultFont;
    m_bReplayKeys = 1;
    m_bTitleImage = 1;
    m_bStoryResetVars = 1;
    m_bChallengeResetVars = 1;
    m_bFreeResetVars = 1;
    m_bStoryRetry = 1;
    m_bChallengeRetry = 1;
    m_nEffectSpeed = 16;

    // Nine of the kStockCount entries are carried from stage to stage by default; the others start
    // at 0.
    m_vStockFlags.assign(kStockCount, 0);
    for (int i : {kStockGraphic, kStockAnimeSet, kStockMaxHP, kStockMaxSP, kStockBodyPower, kStockBodyImpact,
                  kStockImpactResist, kStockInertiaStop, kStockBehaviour})
        m_vStockFlags[(size_t)i] = 1;
    m_vStockReset.assign(kStockCount, 0);
    // By default only HP and SP are reset after the player's death.
    m_vStockReset[kStockHP] = 1;
    m_vStockReset[kStockSP] = 1;

    // Digits in eSysStatus order: world score 4, score 3, HP and SP 0, lives 2.
    static const int digits[kStatusCount] = {4, 3, 0, 0, 2};
    m_vStatusItem.assign(kStatusCount, cEdSysStatusItem());
    for (int i = 0; i < kStatusCount; i++) {
        cEdSysStatusItem& s = m_vStatusItem[(size_t)i];
        s.m_bShow = 1;
        s.m_bSymbol = 1;
        s.m_strLabel.Set(g_szStatusLabelDefault[i]);
        s.m_nDigits = digits[i];
    }

    m_vRankItem.assign(kPlayModeCount, cEdSysRankItem());
    // Only story, challenge and free get ranking with every genre on. The fourth mode keeps
    // ranking off and the zeroed genres from the constructor, so CountStockFlags returns 0 for it.
    for (int i = 0; i < kPlayFourth; i++) {
        m_vRankItem[(size_t)i].m_bRanking = 1;
        m_vRankItem[(size_t)i].m_vGenre.assign(kGenreCount, 1);
    }

    // Fills a menu with n enabled entries taken from a default text array, which must hold at
    // least n texts.
    auto menu = [](cVector<cEdSysMenuItem>& v, const char* const* texts, int n) {
        v.assign((size_t)n, cEdSysMenuItem());
        for (int i = 0; i < n; i++) {
            v[(size_t)i].m_bEnabled = 1;
            v[(size_t)i].m_strText.Set(texts[i]);
        }
    };
    menu(m_vTitleMenu, g_szTitleMenuDefault, kTitleMenuCount);
    menu(m_vMapMenu, g_szMapMenuDefault, kMapMenuCount);
    menu(m_vOptionMenu, g_szOptionMenuDefault, kOptionMenuCount);

    m_bShareLives = 1;
    m_bDeathToMap = 1;
    m_bLivesOnMap = 1;
    m_nWorldCount = 40;
    m_bAllWorldsOpen = 1;
    // Lives per play mode in eSysPlayMode order: 5 for each of the first three modes and 99 for
    // the fourth.
    m_vLives = {5, 5, 5, 99};
    m_vInfiniteLives = {1, 1, 1, 1};

    m_bStoryHighScore = 1;
    m_bStoryTotalScore = 1;
    m_bChallengeHighScore = 1;
    m_bChallengeTotalScore = 1;

    // Copies the kTermCount default texts; Upgrade opens slots in this list for older files.
    m_vTerm.assign(g_szSysTermDefault, g_szSysTermDefault + kTermCount);
    m_vSoundFile.assign(kSoundFileCount, cString());
    m_vBgm.assign(kBgmCount, 0);
    m_vBgmLoop.assign(kBgmCount, 1);

    m_vIniKey.assign(kIniKeyCount, cEdSysIniKey());
    for (int i = 0; i < kIniKeyCount; i++) {
        const SYSINIKEYDEF& d = g_SysIniKeyDef[i];
        // Number keys take their default from the table. Text keys get an empty default text, and
        // the table's value is not used for them.
        if (d.kind == 0) m_vIniKey[(size_t)i].Set(d.key, d.value);
        else m_vIniKey[(size_t)i].SetText(d.key, "");
    }
}

void cEdSystem::Validate() { Validate(DatabaseListSize(eDbList::Bgm)); }

// The music count is the size of the database's music list at the time of the call.
void cEdSystem::Validate(int nBgmCount) {
    // Negative indices and indices at or past nBgmCount become 0; with a count of 0, every entry
    // becomes 0.
    for (auto& b : m_vBgm)
        if (b < 0 || b >= nBgmCount) b = 0;
}

void cEdSystem::Read(cFileStream* fp) {
    const int v = g_nFileVersion;
    cDataRecord::Read(fp);
    ReadByteVector(m_vStockFlags, fp);
    // Lists whose version gate fails are not read and keep their previous contents until Upgrade
    // fills them.
    if (v >= kSysVerStockReset) ReadByteVector(m_vStockReset, fp);
    ReadRecordVector(m_vStatusItem, fp, "ステータス項目");
    ReadIntVector(m_vLives, fp);
    if (v >= kSysVerDeathToMap) ReadIntVector(m_vInfiniteLives, fp);
    if (v >= kSysVerRankItems) ReadRecordVector(m_vRankItem, fp, "ランキング");
    listio::ReadTexts(fp, m_vTerm, "用語");
    listio::ReadTexts(fp, m_vSoundFile, "効果音");
    ReadIntVector(m_vBgm, fp);
    if (v >= kSysVerBgmLoop) ReadByteVector(m_vBgmLoop, fp);
    ReadRecordVector(m_vTitleMenu, fp, "タイトルメニュー");
    ReadRecordVector(m_vMapMenu, fp, "マップメニュー");
    ReadRecordVector(m_vOptionMenu, fp, "オプションメニュー");
    ReadRecordVector(m_vIniKey, fp, "System.iniのキー");
    // Upgrade runs only for older files, and only after every list is read, so it can shift
    // entries that the file did hold.
    if (v < kDataVersion) Upgrade(v);
    // Validate runs after Upgrade, so music indices from every file, current ones included, are
    // checked against the database.
    Validate();
}

// Each step updates files that lack one feature. The steps must keep their order, because a later
// OpenSlot or OpenSlotAt moves entries that an earlier step placed.
void cEdSystem::Upgrade(int v) {
    if (v < kSysVerTestPlayFlows) m_bTestPlayFlowsAlways = 0;
    if (v < kSysVerTitleImage) m_bTitleImage = 0;
    if (v < kSysVerScoreSwitches) {
        m_bStoryHighScore = m_bStoryTotalScore = 1;
        m_bChallengeHighScore = m_bChallengeTotalScore = 1;
    }
    if (v < kSysVerStockBodyPower) {
        // Resizing first makes kStockBodyPower a valid index even when the file's list was short.
        m_vStockFlags.resize(kStockCount, 0);
        OpenSlot(m_vStockFlags, kStockBodyPower);
        m_vStockFlags[kStockBodyPower] = 1;
    }
    if (v < kSysVerAutoSave) {
        m_vMapMenu.resize(kMapMenuCount);
        listio::OpenSlotAt(m_vMapMenu, 1);
        m_vMapMenu[1].m_bEnabled = 1;
        m_vMapMenu[1].m_strText.Set("オートセーブ");
        // Opened one by one at 12, so they end as ON, OFF, the warning.
        m_vTerm.resize(kTermCount);
        for (const char* t : {"保存先が不明です！一度は「セーブ」して下さい！", "オートセーブＯＦＦ", "オートセーブＯＮ"}) {
            // Each pass opens slot 12 and pushes the texts opened before it up one place. The
            // later kSysVerRankHpSp step opens kTermRankHP and kTermRankSP (8 and 9) below them,
            // which moves the three texts to kTermAutoSaveOn, kTermAutoSaveOff and kTermNoSaveSlot
            // (14 to 16).
            listio::OpenSlotAt(m_vTerm, 12);
            m_vTerm[12].Set(t);
        }
    }
    if (v < kSysVerEvenSpacing) m_bEvenSpacing = 0;
    if (v < kSysVerRankHpSp) {
        for (auto& r : m_vRankItem) {
            r.m_vGenre.resize(kGenreCount, 0);
            // Older ranking records had no HP or SP genre, so both start off.
            r.m_vGenre[kGenreHP] = 0;
            r.m_vGenre[kGenreSP] = 0;
        }
        m_vTerm.resize(kTermCount);
        listio::OpenSlotAt(m_vTerm, kTermRankHP);
        m_vTerm[kTermRankHP].Set("残りHP");
        listio::OpenSlotAt(m_vTerm, kTermRankSP);
        m_vTerm[kTermRankSP].Set("残りSP");
    }
    if (v < kSysVerReplayKeys) m_bReplayKeys = 1;
    if (v < kSysVer1UpOnClear) m_b1UpOnClear = 1;
    if (v < kSysVerColourDepth) {
        // Files from before colour depth existed are taken as 8-bit with a palette.
        m_nColourDepth = 0;
        m_byKeyR = 0;
        m_byKeyG = 177;
        m_byKeyB = 0;
    }
    if (v < kSysVerResetVars) m_bStoryResetVars = m_bChallengeResetVars = m_bFreeResetVars = 1;
    if (v < kSysVerDeathToMap) {
        // These files had no infinite-lives list, so the first three modes get finite lives and
        // the fourth gets infinite lives.
        m_vInfiniteLives.resize(kPlayModeCount);
        m_vInfiniteLives[0] = m_vInfiniteLives[1] = m_vInfiniteLives[2] = 0;
        m_vInfiniteLives[3] = 1;
        m_bDeathToMap = 0;
        m_bLivesOnMap = 0;
    }
    if (v < kSysVerTestResetVars) m_bTestResetVars = 1;
    if (v < kSysVerDeathTerms) {
        m_vTerm.resize(kTermCount);
        listio::OpenSlotAt(m_vTerm, kTermDeathRetry);
        m_vTerm[kTermDeathRetry].Set("リトライ");
        listio::OpenSlotAt(m_vTerm, kTermDeathToMap);
        m_vTerm[kTermDeathToMap].Set("マップへ戻る");
    }
    if (v < kSysVerStockMaxSP) {
        m_vStockFlags.resize(kStockCount, 0);
        OpenSlot(m_vStockFlags, kStockMaxSP);
        m_vStockFlags[kStockMaxSP] = 0;
    }
    if (v < kSysVerBgmLoop) m_vBgmLoop.assign(kBgmCount, 1);
    if (v < kSysVerFont) m_nFont = kDefaultFont;
    if (v < kSysVerStockScrollSync) {
        m_vStockFlags.resize(kStockCount, 0);
        OpenSlot(m_vStockFlags, kStockAutoScrollSync);
        m_vStockFlags[kStockAutoScrollSync] = 0;
    }
    if (v < kSysVerOldAutoScrollMoves) m_bOldAutoScrollMoves = 1;
    if (v < kSysVerRetry) m_bStoryRetry = m_bChallengeRetry = 0;
    if (v < kSysVerOldGiantFlyPos) m_bOldGiantFlyPos = 1;
    if (v < kSysVerDeathEffectByStatus) m_bDeathEffectByStatus = 0;
    if (v < kSysVerDirect3DKey) {
        m_vIniKey.resize(kIniKeyCount);
        listio::OpenSlotAt(m_vIniKey, 0);
        m_vIniKey[0].Set("Direct3D", 1);
        // Opening slot 0 moved the old entries up one place, so index 3 now holds the key that was
        // at 2; its default is capped at 2.
        if (m_vIniKey[3].m_nDefault >= 3) m_vIniKey[3].m_nDefault = 2;
    }
    if (v < kSysVerInvincibleEffect) m_bInvincibleEffect = 0;
    // This runs after the colour-depth step, so a file that predates both gets 1, because its
    // depth was just set to 0.
    if (v < kSysVerColourAnimation) m_bColourAnimation = m_nColourDepth == 0 ? 1 : 0;
    if (v < kSysVerStockReset) m_vStockReset.assign(kStockCount, 0);
    if (v < kSysVerEffectSpeed) m_nEffectSpeed = 16;
    if (v < kSysVerOldFlowCheck) m_bOldFlowCheck = 1;
    if (v < kSysVerOldThunderShot) m_bOldThunderShot = 1;
    if (v < kSysVerVideoStretchKey) {
        m_vIniKey.resize(kIniKeyCount);
        listio::OpenSlotAt(m_vIniKey, 4);
        // The font-cache step below opens slots 4 and 5 in front of this key, which leaves it at 6
        // (kIniDDVideoStretch), as in g_SysIniKeyDef.
        m_vIniKey[4].Set("DD_VideoStretch", 0);
    }
    if (v < kSysVerFontCacheKeys) {
        m_vIniKey.resize(kIniKeyCount);
        listio::OpenSlotAt(m_vIniKey, 4);
        m_vIniKey[4].Set("D3D_FontCache", 0);
        listio::OpenSlotAt(m_vIniKey, 5);
        m_vIniKey[5].Set("DD_FontCache", 1);
    }
    if (v < kSysVerStatusBars) {
        m_vStatusItem.resize(kStatusCount);
        // Only HP and SP get a threshold of 33 with unit 1, which is percent.
        for (int i : {kStatusHP, kStatusSP}) {
            m_vStatusItem[(size_t)i].m_nBarThreshold = 33;
            m_vStatusItem[(size_t)i].m_nBarUnit = 1;
        }
    }
    // Files older than kSysVerNewBlockSummon get 1; files from that version up to
    // kSysVerOldBlockSummon get 0.
    if (v < kSysVerOldBlockSummon) m_bOldBlockSummon = v < kSysVerNewBlockSummon ? 1 : 0;
}

void cEdSystem::Write(cFileStream* fp) {
    // Validate runs first, so no out-of-range music index is written.
    Validate();
    // Every field and list is written at the current version, in the order Read takes them; Read's
    // version gates only concern older files.
    cDataRecord::Write(fp);
    WriteByteVector(m_vStockFlags, fp);
    WriteByteVector(m_vStockReset, fp);
    WriteRecordVector(m_vStatusItem, fp);
    WriteIntVector(m_vLives, fp);
    WriteIntVector(m_vInfiniteLives, fp);
    WriteRecordVector(m_vRankItem, fp);
    listio::WriteTexts(fp, m_vTerm);
    listio::WriteTexts(fp, m_vSoundFile);
    WriteIntVector(m_vBgm, fp);
    WriteByteVector(m_vBgmLoop, fp);
    WriteRecordVector(m_vTitleMenu, fp);
    WriteRecordVector(m_vMapMenu, fp);
    WriteRecordVector(m_vOptionMenu, fp);
    WriteRecordVector(m_vIniKey, fp);
}

int cEdSystem::CountStockFlags(int nCategory) const {
    // CheckedAt guards the category index. The result is the number of nonzero genre bytes; with
    // the defaults, story gives 5 and the fourth mode gives 0.
    const cEdSysRankItem& r = m_vRankItem.CheckedAt(nCategory);
    if (!r.m_bRanking) return 0;
    int n = 0;
    for (int8_t g : r.m_vGenre)
        if (g) n++;
    return n;
}
