// Stand-ins for what other parts of the game provide, until their code is in.
#include "game/objects/chara_base.h"
#include "game/objects/chara.h"
#include "game/objects/code_lang.h"
#include "game/objects/effect_obj.h"
#include "game/objects/hero.h"
#include "game/objects/message_window.h"
#include "game/objects/picture_obj.h"
#include "game/stage/pause_loop.h"
#include "game/stage/stage_scene.h"

// CODE: the wait record the holders set.
void STAGEWAIT::SetWaitMode(int nMode, int bWaitKey, int nFramesLeft, int bNoDelay) {
    this->nMode = nMode;
    bKey = bWaitKey;
    nFrames = nFramesLeft;
    nDelay = bWaitKey && nMode == 1 && !bNoDelay ? 10 : 0;
}

// CODE: message windows.
cMessageWindow::cMessageWindow(int nKind, const char* szText, int nArg1, int nArg2, int nArg3, int nPlace, int nCellX,
                               int nCellY, int nOffX, int nOffY, int bKeepInside, int bFollowScreen, int nDuration,
                               int nTime, int bPause, int nAnchor, int bConsecutive, int bEscapes, int bAutoUpdate,
                               int nInterval, int bFrame, int bUseId, int nId) {
    Reset(nKind, szText, nArg1, nArg2, nArg3, nPlace, nCellX, nCellY, nOffX, nOffY, bKeepInside, bFollowScreen,
          nDuration, nTime, bPause, nAnchor, bConsecutive, bEscapes, bAutoUpdate, nInterval, bFrame, bUseId, nId);
}
cMessageWindow::~cMessageWindow() {}
void cMessageWindow::Reset(int nKind, const char* szText, int, int, int, int nPlace, int, int, int, int, int, int,
                           int nDuration, int nTime, int bPause, int nAnchor, int bConsecutive, int bEscapes, int, int,
                           int, int bUseId, int nId) {
    m_nKind = nKind;
    m_strText = m_strSource = szText;
    m_nPlace = nPlace;
    m_nDuration = nDuration, m_nTime = nTime, m_bPause = bPause;
    m_nAnchor = nAnchor, m_bConsecutive = bConsecutive, m_bEscapes = bEscapes;
    m_bUseId = bUseId, m_nId = nId;
    MeasureMessageText(szText, &m_nWidth, &m_nHeight);
}
void ExpandMessageEscapes(std::string&) {}
void MeasureMessageText(const char* szText, int* pWidth, int* pHeight) {
    *pWidth = 8 * (int)std::string(szText).size() + 2;
    *pHeight = 18;
}

// CODE: effects and pictures.
cEffectObj::cEffectObj(int nId, double x, double y, int w, int h, int bPause, int) {
    m_nId = nId, m_dX = x, m_dY = y, m_nWidth = w, m_nHeight = h, m_bPause = bPause;
}
cPictureObj::cPictureObj(int nId, double x, double y, int w, int h, int bFollowScreen, int bFront, int, int nDuration,
                         int nTime, int bPause, int bUseId, int nPicId) {
    m_nId = nId, m_dX = x, m_dY = y, m_nWidth = w, m_nHeight = h, m_bFollowScreen = bFollowScreen;
    m_bFront = bFront, m_nDuration = nDuration, m_nTime = nTime, m_bPause = bPause, m_bUseId = bUseId;
    m_nPicId = nPicId;
}

// CODE: the hold and the code language.
void HoldGame(int) {}
int RunCode(const char*, cCharaBase*) { return 0; }


// HERO: postures and the test for blocks in the way.
void cHero::SetPosture(int nPosture, int) {
    m_Def.m_nFlying = (int8_t)nPosture;
    SetState(nPosture);
}
int cScStage::IsBlocked(cCharaBase* c) {
    if (c->m_bFly && c->m_nBlockMode == 0) return 0;
    for (const cChara& o : g_CharaList) {
        if (!o.m_Def.m_bBlock || o.m_bDead || !o.m_bActive || o.m_nInstance == c->m_nInstance) continue;
        if (o.m_dX <= c->m_dRight && o.m_dRight >= c->m_dX && o.m_dY <= c->m_dBottom && o.m_dBottom >= c->m_dY)
            return 1;
    }
    return 0;
}
