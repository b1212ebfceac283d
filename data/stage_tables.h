// Option texts of the stage settings, each ended by an empty entry.
#pragma once
#include "data/cstring.h"

extern const cString g_szScrollMode[3];        // m_bAutoScrollX, m_bAutoScrollY
extern const cString g_szResizeAnchorX[3];     // anchorX of SetSize
extern const cString g_szResizeAnchorY[3];     // anchorY of SetSize
extern const cString g_szHitLevel[20];         // m_nHitLevel: value = index + 1
extern const cString g_szShotHitPrecision[7];  // m_nShotHitPrecision
extern const cString g_szBoxPos[3];            // m_aHeroBoxPos, m_aEnemyBoxPos
extern const cString g_szBoxPosShort[3];       // the default hints beside the hit-box rows
extern const cString g_szBoxShow[4];           // m_aHeroBoxShow
extern const cString g_szBoxColour[9];         // m_aHeroBoxColour
extern const cString g_szWheelDir[3];          // m_nWheelDir
