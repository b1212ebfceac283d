/*
 * Works out what the shot, sword and summon dialogs show and store without touching a window, so
 * each result can be checked directly. The table lookups fall back to row 0 for a choice out of
 * range. SetNewShotCommand makes a fresh shot record before it sets fields by kind.
 */
#include "editor/commands/cmd_shot_rules.h"

#include "data/palette_tables.h"
#include "data/sheet_geometry.h"

#include <algorithm>

SHOT_PARAM_VIEW ShotParamView(const PARAM_LABEL& d, int16_t current, int remembered, int chosen) {
    SHOT_PARAM_VIEW v;
    v.strLabel = d.strLabel;
    v.nMin = d.nMin;
    v.nMax = d.nMax;
    v.bEnabled = !d.strLabel.empty();
    // std::clamp needs nMin <= nMax; with a range of 0 to 100, a current value of 500 shows as
    // 100.
    v.nValue = std::clamp(current, d.nMin, d.nMax);
    // A choice that changed since the last update resets the value to the default; a remembered
    // value of -1 keeps the clamped value.
    if (remembered != -1 && remembered != chosen) v.nValue = d.nStart;
    return v;
}

const PARAM_LABEL* FormationParams(int f) { return g_ShotFormParamDef[f >= 0 && f < 6 ? f : 0]; }
const PARAM_LABEL* MoveTypeParams(int m) { return g_ShotMoveParamDef[m >= 0 && m < 10 ? m : 0]; }

FORMATION_CHECKS FormationChecks(int f) {
    FORMATION_CHECKS c{true, -1, false};
    // Formations 3 and 5 force the aim check on and formation 4 forces it off, and all three
    // disable the check.
    if (f == 3 || f == 5) c = {false, 1, false};
    else if (f == 4) c = {false, 0, false};
    c.bPosByAngleEnabled = f == 0 || f == 2;
    return c;
}

int16_t SwordStoredTime(int swingTime) { return (int16_t)std::clamp(swingTime, 1, 9999); }

void ShotPreviewCell(int g, int* x, int* y) {
    *x = ShotCellX(g);
    *y = ShotCellY(g);
}

void SetNewShotCommand(cEdCommand& c, int kind) {
    c.NewShot();
    cEdShot& s = *c.m_pShot;
    c.m_nAnime = 1;
    c.m_nSound = 1;
    switch (kind) {
    // Kind 12 alone keeps whatever m_nTime the command already had.
    case 11:
        c.m_nTime = 1;
        s.m_nGraphic = 1;
        s.m_nSpeed = 20;
        s.m_nPower = 1;
        s.m_bPassBlock = 1;
        s.m_nZ = 3;
        s.m_nEffect = 1;
        break;
    case 12:
        s.m_nPower = 10;
        s.m_bPassBlock = 1;
        s.m_bPassChara = 1;
        s.m_bShotBreaks = 0;
        s.m_nZ = 3;
        s.m_nEffect = 1;
        break;
    case 13:
    case 14:
    case 15:
        c.m_nTime = 1;
        s.m_nSummonIndex = 1;
        if (kind == 13) {
            s.m_bFailOnHero = 0;
            s.m_bFailOnEnemy = 1;
        } else {
            s.m_bZeroScore = 1;
            s.m_bLifeTime = 1;
            s.m_nLifeTime = 100;
        }
        break;
    default: break;
    }
}

const cString* ItemSourceTable(int editFrom) { return editFrom == 2 ? g_szObtainItemCommon : g_szObtainItem; }
const cString* SummonSourceTable(int editFrom) { return editFrom == 2 ? g_szPaletteSrcCommon : g_szPaletteSrc; }
