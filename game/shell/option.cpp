// The player's options record.
#include "game/shell/option.h"

const char* const g_szRankingMode[4] = {"手動登録（登録名入力）", "手動登録（登録名固定）", "自動登録（登録名入力）",
                                        "自動登録（登録名固定）"};

cOption::cOption() {
    DeclareFields(kDataVersion);
    // Reset runs first, so the three values set after it are the ones a new record starts with.
    Reset();
    m_bBgm = 1;
    m_nVolume = 7;
    m_strName = "aaa";
}

void cOption::DeclareFields(int) {
    // The version is ignored, so every version declares the same five fields in this order.
    ClearFields();
    AddInt(&m_nPalette);
    AddInt(&m_bBgm);
    AddInt(&m_nVolume);
    AddInt(&m_nRankingMode);
    AddString(&m_strName);
}
