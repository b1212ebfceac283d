// Stand-ins for what other parts of the game provide, until they arrive: each one is replaced
// by the real function of its owner.
#include "data/common_palette.h"
#include "data/stage.h"
#include "game/objects/cmd_exec.h"
#include "game/objects/item_obj.h"
#include "game/shell/globals.h"
#include "game/stage/stage_scene.h"

// SPAWN (items): the item object, its set-up and placement, and the stage's item list.
cList<cItemObj> g_ItemList;

namespace {
const ANIMESTEP s_ItemSeq[] = {{0, 15, 1}, {1, 15, 1}, {ANIME_LOOP, 0, 1}};
}  // namespace

const ANIMESTEP* const g_ItemAnimTable[] = {s_ItemSeq, nullptr};

cItemObj::cItemObj() : m_ItemDef() {}

void cItemObj::Setup(int nInstance, cEdItem& def, int bCarried) {
    if (def.m_nGiant == 0) def.m_nGiant = 1;
    m_ItemDef = def;
    const int w = g_StageData.m_aOtherBox[0][0], h = g_StageData.m_aOtherBox[0][1];
    Init(nInstance, 0, 0, 0, m_ItemDef.m_nGraphic, g_ItemAnimTable, 0, 16 - w / 2, 16 - h / 2, w, h, 32, 32, 0, 1, 0);
    m_bScrollSync = 0;
    m_bCarried = bCarried;
    if (bCarried) m_bActive = 1;
    else SetScale(GiantScale(), 1);
}

int cItemObj::SetCellPosition(int nColumn, int nRow) {
    m_dX = (double)(nColumn + g_lpStage->m_ScrollX.m_nMargin) * 32 + m_nBaseDrawOffX + 0.5;
    m_dY = (double)(nRow + g_lpStage->m_ScrollY.m_nMargin) * 32 + m_nBaseDrawOffY;
    KeepPlaceOnScale(GiantScale(), 1);
    ClampX(2);
    return ClampY(2);
}

void cItemObj::KeepFeetOnScale(int nNew, int nOld) {
    if (nNew == nOld) return;
    m_dY -= (double)(nNew - nOld) * (m_nBaseHeight + m_nBaseDrawOffY);
    ClampY(2);
}

const cEdItem* FindPaletteItem(int nKind, int nIndex) {
    const cVector<cEdItem>* list =
        nKind == 1 ? &g_CommonPalette.m_vItem : nKind == 2 ? &g_StageData.m_vPltItem : nullptr;
    if (!list || nIndex < 0 || (size_t)nIndex >= list->size()) return nullptr;
    return &(*list)[(size_t)nIndex];
}

// COMMANDS (command executors): the bodies the item commands call do nothing yet; a clear
// reports 1 as the real one does.
int ExecFlowControl(cCharaBase*, const cEdCommand&) { return 0; }
int ExecStageClear(cCharaBase*, const cEdCommand&) { return 1; }
int ExecGameWait(cCharaBase*, const cEdCommand&) { return 0; }
void ExecMessage(cCharaBase*, const cEdCommand&, int) {}
int ExecWarp(cCharaBase*, const cEdCommand&) { return 2; }
int ExecSetTarget(cCharaBase*, const cEdCommand&) { return 0; }
int ExecStatusOperation2(cCharaBase*, const cEdCommand&) { return 0; }
int ExecGetItem(cCharaBase*, const cEdCommand&) { return 0; }
void ExecChangeGraphic(cCharaBase*, const cEdCommand&) {}
void ExecChangeBaseAnimeSet(cCharaBase*, const cEdCommand&) {}
void ExecPlayAnime(cCharaBase*, const cEdCommand&) {}
void ExecPlayEffect(cCharaBase*, const cEdCommand&) {}
void ExecCharaEffect(cCharaBase*, const cEdCommand&) {}
void ExecScreenEffect(cCharaBase*, const cEdCommand&) {}
void ExecShowPicture(cCharaBase*, const cEdCommand&) {}
void ExecChangeScreenColor(cCharaBase*, const cEdCommand&) {}
void ExecChangeBackground(cCharaBase*, const cEdCommand&) {}
void ExecPlaySound(const cEdCommand&, cCharaBase*) {}
void ExecPlayBgm(const cEdCommand&) {}
int ExecCode(cCharaBase*, const cEdCommand&) { return 0; }
