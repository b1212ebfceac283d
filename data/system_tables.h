// Indices of the system data's lists, the default texts of its terms and menus, the System.ini
// key list, and the colour-depth and font-name tables.
#pragma once
#include "data/cstring.h"

// m_vStockFlags and m_vStockReset.
enum eSysStock {
    kStockGraphic, kStockAnimeSet, kStockZ, kStockTransparent, kStockCharaEffect,
    kStockFixedDir, kStockFlying, kStockInvincible, kStockGiant, kStockAutoScrollSync,
    kStockView, kStockHP, kStockSP, kStockMaxHP, kStockMaxSP,
    kStockBodyRange, kStockBodyPower, kStockBodyImpact, kStockDefence, kStockImpactResist,
    kStockInertiaStop, kStockBehaviour, kStockTime, kStockLives, kStockBgm,
    kStockCount
};

// m_vSoundFile: the game's system sound effects.
enum eSysSound {
    kSeCursor, kSeDecide, kSeCancel, kSeError, kSeMenu, kSeSave, kSePage, kSeDamage,
    kSePlayerDeath, kSeEnemyDeath, kSeBlockJump, kSeMessageNotice, kSeMessageNext,
    kSeWarningCount, kSeStageClear, kSeClear1Up, kSeRanking,
    kSoundFileCount
};
// The game's sound slots: the system sounds, then the database's sounds, whose record 0 is
// none: database sound n plays in slot kSeProjectBase + n.
constexpr int kSeProjectBase = kSoundFileCount - 1;

// m_vBgm and m_vBgmLoop.
enum eSysBgm { kBgmTitle, kBgmStory, kBgmChallenge, kBgmOption, kBgmCount };

// m_vTerm.
enum eSysTerm {
    kTermWorld, kTermStage, kTermScore, kTermHighScore, kTermTotalScore,
    kTermRankScore, kTermRankTime, kTermRankClearTime, kTermRankHP, kTermRankSP,
    kTermPlay, kTermPlayCancel, kTermSave, kTermSaveCancel,
    kTermAutoSaveOn, kTermAutoSaveOff, kTermNoSaveSlot, kTermToTitle, kTermToTitleCancel,
    kTermPauseQuit, kTermPauseContinue, kTermPauseRetry, kTermDeathRetry, kTermDeathToMap,
    kTermHelpGenre, kTermHelpTitle, kTermHelpQuit, kTermHelpRanking,
    kTermCount
};

// m_vStatusItem.
enum eSysStatus { kStatusWorldScore, kStatusScore, kStatusHP, kStatusSP, kStatusLives, kStatusCount };

// m_vRankItem, m_vLives and m_vInfiniteLives; and the genres of a ranking.
enum eSysPlayMode { kPlayStory, kPlayChallenge, kPlayFree, kPlayFourth, kPlayModeCount };
enum eSysRankGenre { kGenreScore, kGenreTime, kGenreClearTime, kGenreHP, kGenreSP, kGenreCount };

// The menus.
enum { kTitleMenuCount = 7, kMapMenuCount = 4, kOptionMenuCount = 6 };
enum eSysOptionMenu { kOptionColour, kOptionBgm, kOptionSe, kOptionRanking, kOptionRankName, kOptionBack };

// m_vIniKey.
enum eSysIniKey {
    kIniDirect3D, kIniWindowMode, kIniBpp, kIniVSync, kIniD3DFontCache, kIniDDFontCache,
    kIniDDVideoStretch, kIniShowFps, kIniFreeStage,
    kIniKeyCount
};

struct SYSINIKEYDEF {
    const char* key;
    int kind;  // 0 number, 1 text
    int value;
    const char* row;  // the settings page's row name
};
extern const SYSINIKEYDEF g_SysIniKeyDef[kIniKeyCount];

// Default texts; plain arrays so that the constructor of a global cEdSystem may use them
// whatever the order of static initialisation.
extern const char* const g_szSysTermDefault[kTermCount];
extern const char* const g_szTitleMenuDefault[kTitleMenuCount];
extern const char* const g_szMapMenuDefault[kMapMenuCount];
extern const char* const g_szOptionMenuDefault[kOptionMenuCount];
extern const char* const g_szStatusLabelDefault[kStatusCount];

// Option-text tables, each ended by an empty entry.
extern const cString g_szColourDepth[];
extern const cString g_szFontNames[];  // 122 face names; 60 is the default
constexpr int kDefaultFont = 60;
