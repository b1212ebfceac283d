// The project's system data, data\System.dat: title and font, play modes, status window,
// menus, terms, system sounds and music, colour depth, compatibility switches and the keys
// with which the game reads System.ini. Older files are upgraded as they are read.
#pragma once
#include "common/checked.h"
#include "common/record.h"
#include "data/cstring.h"
#include "data/record_lists.h"

#include <cstdint>

// One entry of the title, world-map or options menu.
class cEdSysMenuItem : public cDataRecord {
public:
    int32_t m_bEnabled = 0;  // the entry is offered
    cString m_strText;

    cEdSysMenuItem();
    void DeclareFields(int nVersion) override;
    void Init();
};

// One item of the status window: world score, score, HP, SP, remaining lives.
class cEdSysStatusItem : public cDataRecord {
public:
    int32_t m_bShow = 0;
    int32_t m_bSymbol = 0;
    cString m_strLabel;
    int32_t m_bShowNumber = 0;    // HP and SP
    int32_t m_nDigits = 0;        // scores 1-9, lives 1-2
    int32_t m_nBarThreshold = 0;  // HP or SP bar changes colour at or below this
    int32_t m_nBarUnit = 0;       // 0 value, 1 percent

    cEdSysStatusItem();
    void DeclareFields(int nVersion) override;
    void Read(cFileStream* fp) override;
};

// A key of System.ini and the value the game takes when the key is missing.
class cEdSysIniKey : public cDataRecord {
public:
    int32_t m_nKind = 0;  // 0 number, 1 text
    cString m_strKey;
    int32_t m_nDefault = 0;
    cString m_strDefault;

    cEdSysIniKey();
    void DeclareFields(int nVersion) override;
    void Set(const char* key, int value);
    void SetText(const char* key, const char* value);
};

// Ranking setting of one play category, with the genres that are ranked.
class cEdSysRankItem : public cDataRecord {
public:
    int32_t m_bRanking = 0;
    cByteVector m_vGenre;  // score, remaining time, clear time, remaining HP, remaining SP

    cEdSysRankItem();
    void DeclareFields(int nVersion) override;
    void Read(cFileStream* fp) override;
    void Write(cFileStream* fp) override;
};
// The editor pages know the ranking record by this name too.
using cEdSysStockItem = cEdSysRankItem;

class cEdSystem : public cDataRecord {
public:
    cString m_strTitle;
    cByteVector m_vStockFlags;  // carried from stage to stage (25)
    cByteVector m_vStockReset;  // reset after the player's death (25)
    int32_t m_b1UpOnClear = 0;
    int32_t m_n1UpScore = 0;
    int32_t m_bHideObjectsOnPause = 0;
    int32_t m_bSymbols = 0;
    int32_t m_nFont = 0;
    int32_t m_bEvenSpacing = 0;
    int32_t m_bReplayKeys = 0;
    int32_t m_bTestPlayFlowsAlways = 0;
    cVector<cEdSysStatusItem> m_vStatusItem;  // 5
    int32_t m_bTitleImage = 0;
    cVector<cEdSysMenuItem> m_vTitleMenu;   // 7
    cVector<cEdSysMenuItem> m_vMapMenu;     // 4
    cVector<cEdSysMenuItem> m_vOptionMenu;  // 6
    int32_t m_bShareLives = 0;
    int32_t m_bDeathToMap = 0;
    int32_t m_bLivesOnMap = 0;
    int32_t m_nWorldCount = 0;
    int32_t m_bAllWorldsOpen = 0;
    cIntVector m_vLives;          // story, challenge, free, a fourth
    cIntVector m_vInfiniteLives;  // the same four
    cVector<cEdSysRankItem> m_vRankItem;  // the same four
    int32_t m_bStoryHighScore = 0;
    int32_t m_bStoryTotalScore = 0;
    int32_t m_bStoryResetVars = 0;
    int32_t m_bStoryRetry = 0;
    int32_t m_bChallengeHighScore = 0;
    int32_t m_bChallengeTotalScore = 0;
    int32_t m_bChallengeResetVars = 0;
    int32_t m_bChallengeRetry = 0;
    int32_t m_bFreeResetVars = 0;
    int32_t m_bTestResetVars = 0;
    int32_t m_nColourDepth = 0;  // 0 8-bit with palette, 1 24-bit
    uint8_t m_byKeyR = 0, m_byKeyG = 0, m_byKeyB = 0;  // transparent colour of 24-bit bitmaps
    cVector<cString> m_vSoundFile;  // 17
    cIntVector m_vBgm;        // title, story, challenge, options
    cByteVector m_vBgmLoop;    // the same four
    cVector<cString> m_vTerm;       // 28
    cVector<cEdSysIniKey> m_vIniKey;  // 9
    int32_t m_bOldAutoScrollMoves = 0;
    int32_t m_bOldGiantFlyPos = 0;
    int32_t m_bDeathEffectByStatus = 0;
    int32_t m_bInvincibleEffect = 0;
    int32_t m_nEffectSpeed = 0;
    int32_t m_bColourAnimation = 0;
    int32_t m_bOldFlowCheck = 0;
    int32_t m_bOldThunderShot = 0;
    int32_t m_bOldBlockSummon = 0;

    cEdSystem();
    void DeclareFields(int nVersion) override;
    void Read(cFileStream* fp) override;
    void Write(cFileStream* fp) override;

    // The built-in defaults, used by the constructor and when no file can be loaded.
    void MakeSystemDefaults();
    // Music indices outside the database's music table become 0.
    void Validate();
    void Validate(int nBgmCount);
    // Genres a ranking category (0-3) shows: 0 while its ranking is off.
    int CountStockFlags(int nCategory) const;

private:
    void Upgrade(int v);
};

// Each program defines it among its own global objects.
extern cEdSystem g_System;
