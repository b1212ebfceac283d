// The executors of the flow, stage, status, graphic, sound and code commands, and the flow
// table's entries of every kind from フローの操作 on.
#include "game/objects/cmd_exec.h"

#include "data/command.h"
#include "data/stage.h"
#include "game/graphics/dd_scene.h"
#include "game/graphics/dd_state.h"
#include "game/objects/chara.h"
#include "game/objects/chara_base.h"
#include "game/objects/code_lang.h"
#include "game/objects/hero.h"
#include "game/objects/movement.h"
#include "game/objects/run_flow.h"
#include "game/objects/game_data.h"
#include "game/objects/play_data.h"
#include "game/objects/run_tables.h"
#include "game/objects/stage_context.h"

#include <algorithm>
#include <vector>

namespace {

int Param(const cEdCommand& cmd, int i) { return cmd.m_Params.CheckedAt(i); }

cCharaBase* Hero() { return Player.empty() ? nullptr : &Player[0]; }

// フローの操作 on one flow of the character.
void ControlFlow(cCharaBase* c, cRunFlow& rf, int op) {
    // Op codes 0 to 5 are handled and any other is ignored. Ops 0, 1 and 5 also drop the flow's
    // animations, op 2 marks them to end, and op 3 clears those marks. Ops 2, 4 and 5 set
    // m_bStopFrame.
    switch (op) {
    case 0:  // 開始: a running flow starts again from its first command
        rf.Finish(c);
        // The animations go after Finish so that none from the old run remain when the flow starts
        // again.
        c->RemoveAnimationsOfFlow(rf.m_nSerial);
        rf.Start();
        break;
    case 1:  // 終了
        rf.Finish(c);
        c->RemoveAnimationsOfFlow(rf.m_nSerial);
        break;
    case 2:  // 一時停止
        rf.Pause();
        c->EndAnimationsOfFlow(rf.m_nSerial);
        rf.m_bStopFrame = 1;
        break;
    case 3:  // 再開
        rf.Resume();
        c->ResumeAnimationsOfFlow(rf.m_nSerial);
        break;
    case 4:  // 削除: taken out at the end of the character's frame
        rf.m_bRemove = 1;
        rf.m_bStopFrame = 1;
        c->m_bFlowRemove = 1;
        break;
    case 5:  // 永久停止
        rf.End(c);
        c->RemoveAnimationsOfFlow(rf.m_nSerial);
        rf.m_bStopFrame = 1;
        break;
    default:
        break;
    }
}

// Moves the character d dots in a normalised direction code.
void MoveByDirection(cCharaBase* c, int code, double d) {
    double dx = 0, dy = 0;
    const double diag = d * g_dInvSqrt2;
    // Codes 2 and 3 move along negative and positive x, 6 and 7 along negative and positive y, and
    // 8 to 11 on both axes by diag. Any other code leaves the character in place.
    switch (code) {
    case 2: dx = -d; break;
    case 3: dx = d; break;
    case 6: dy = -d; break;
    case 7: dy = d; break;
    case 8: dx = -diag, dy = -diag; break;
    case 9: dx = -diag, dy = diag; break;
    case 10: dx = diag, dy = -diag; break;
    case 11: dx = diag, dy = diag; break;
    default: return;
    }
    // Each axis is changed, and its AfterMove called, only when it moves; x is handled before y.
    if (dx != 0) {
        c->m_dX += dx;
        c->AfterMoveX();
    }
    if (dy != 0) {
        c->m_dY += dy;
        c->AfterMoveY();
    }
}

// The nearest candidate of a faction list, or of the faction lists' own nearest ones.
cCharaBase* NearestChara(cCharaBase* c, const cEdCommand& cmd) {
    // With parameter 2 at 0, only faction list parameter 1 is searched, and an index out of range
    // gives null. Otherwise the nearest in each non-empty list is collected, and the nearest among
    // those is returned. Parameters 3 to 9 and the caller's instance go through as filters.
    const double x = c->ScreenCentreX(), y = c->ScreenCentreY();
    auto find = [&](auto& list) -> cCharaBase* {
        return FindNearestChara(x, y, list, Param(cmd, 3), Param(cmd, 8), Param(cmd, 9), Param(cmd, 4), Param(cmd, 5),
                                Param(cmd, 6), Param(cmd, 7), c->m_nInstance);
    };
    auto& lists = g_lpStageContext->FactionCharas();
    if (!Param(cmd, 2)) {
        const int f = Param(cmd, 1);
        return f >= 0 && f < (int)lists.size() ? find(lists[(size_t)f]) : nullptr;
    }
    std::vector<cCharaBase*> best;
    for (auto& list : lists) {
        if (list.empty()) continue;
        if (cCharaBase* b = find(list)) best.push_back(b);
    }
    return best.empty() ? nullptr : find(best);
}

// With parameter 2 set, the faction lists are tried in order and the first match wins.
cCharaBase* FirstChara(cCharaBase* c, const cEdCommand& cmd) {
    auto find = [&](auto& list) -> cCharaBase* {
        return FindFirstChara(list, Param(cmd, 8), Param(cmd, 9), Param(cmd, 4), Param(cmd, 5), Param(cmd, 6),
                              Param(cmd, 7), c->m_nInstance);
    };
    auto& lists = g_lpStageContext->FactionCharas();
    if (!Param(cmd, 2)) {
        const int f = Param(cmd, 1);
        return f >= 0 && f < (int)lists.size() ? find(lists[(size_t)f]) : nullptr;
    }
    for (auto& list : lists) {
        if (cCharaBase* b = find(list)) return b;
    }
    return nullptr;
}

// --- the flow table's entries

int EntryFlowControl(cCharaBase* c, cRunCommand* rc) { return ExecFlowControl(c, *rc->m_lpCmd); }
int EntryStageClear(cCharaBase* c, cRunCommand* rc) {
    // ExecStageClear's result is stored as the end request, and the entry itself returns 0.
    g_lpStageContext->EndRequest() = ExecStageClear(c, *rc->m_lpCmd);
    return 0;
}
int EntryGameWait(cCharaBase* c, cRunCommand* rc) { return ExecGameWait(c, *rc->m_lpCmd); }
int EntryMessage(cCharaBase* c, cRunCommand* rc) {
    const cRunFlow* flow = g_lpStageContext->CurFlow();
    // The message flag comes from the current flow, or 0 when there is none.
    ExecMessage(c, *rc->m_lpCmd, flow ? flow->m_bMsgFlag : 0);
    return 0;
}
int EntryWarp(cCharaBase* c, cRunCommand* rc) { return ExecWarp(c, *rc->m_lpCmd); }
int EntrySetTarget(cCharaBase* c, cRunCommand* rc) { return ExecSetTarget(c, *rc->m_lpCmd); }
int EntryStatusOperation2(cCharaBase* c, cRunCommand* rc) { return ExecStatusOperation2(c, *rc->m_lpCmd); }
int EntryGetItem(cCharaBase* c, cRunCommand* rc) { return ExecGetItem(c, *rc->m_lpCmd); }
int EntryCode(cCharaBase* c, cRunCommand* rc) { return ExecCode(c, *rc->m_lpCmd); }
// Adapts executors that return nothing to the table's signature, always returning 0.
template <void (*F)(cCharaBase*, const cEdCommand&)> int Entry(cCharaBase* c, cRunCommand* rc) {
    F(c, *rc->m_lpCmd);
    return 0;
}
int EntryPlaySound(cCharaBase* c, cRunCommand* rc) {
    ExecPlaySound(*rc->m_lpCmd, c);
    return 0;
}
int EntryPlayBgm(cCharaBase*, cRunCommand* rc) {
    ExecPlayBgm(*rc->m_lpCmd);
    return 0;
}

}  // namespace

// Parameter 0 is the op and parameter 1 the scope. Scope 0 is the current flow (nothing happens
// without one); 1 is every other flow of the character, or all of them when none is current; 2 is
// the flows whose ID equals parameter 2, where ID 0 matches none. Always returns 0.
int ExecFlowControl(cCharaBase* lpChara, const cEdCommand& cmd) {
    const int op = Param(cmd, 0);
    cRunFlow* cur = g_lpStageContext->CurFlow();
    switch (Param(cmd, 1)) {
    case 0:  // このフロー
        if (cur) ControlFlow(lpChara, *cur, op);
        break;
    case 1:  // このフロー以外全て
        for (auto& rf : lpChara->m_vRunFlow) {
            if (&rf != cur) ControlFlow(lpChara, rf, op);
        }
        break;
    case 2: {  // IDで指定
        const int id = Param(cmd, 2);
        if (id == 0) break;
        for (auto& rf : lpChara->m_vRunFlow) {
            if (rf.m_lpFlow && rf.m_lpFlow->m_nID == id) ControlFlow(lpChara, rf, op);
        }
        break;
    }
    default:
        break;
    }
    return 0;
}

int ExecStageClear(cCharaBase*, const cEdCommand& cmd) {
    // Mode 0 goes to the next stage number, mode 1 to parameter 1, and any other mode to 0. The
    // function always returns 1.
    switch (Param(cmd, 0)) {
    case 0: g_lpStageContext->NextStage() = g_Play.m_nStage + 1; break;
    case 1: g_lpStageContext->NextStage() = Param(cmd, 1); break;
    default: g_lpStageContext->NextStage() = 0; break;
    }
    if (Param(cmd, 2)) {
        // Kept on the map whatever the command says.
        g_Play.m_nMapX = std::max(0, std::min(Param(cmd, 3), g_WorldMap.m_nWidth - 1));
        g_Play.m_nMapY = std::max(0, std::min(Param(cmd, 4), g_WorldMap.m_nHeight - 1));
        g_Play.m_nMapDir = 0;
    }
    return 1;
}

int ExecWarp(cCharaBase* lpChara, const cEdCommand& cmd) {
    cCharaBase* c = lpChara;
    const cEdMove* mv = cmd.m_pMove.get();
    // Returns 2 without a character or move data, and 0 when the target mode has no target. It
    // returns 1 after any screen-coordinate target warp, even one rolled back, and 2 otherwise.
    if (!c || !mv) return 2;
    // The pin is cleared first so that the computed position takes effect.
    c->m_bFixedScrX = c->m_bFixedScrY = 0;
    const double x0 = c->m_dX, y0 = c->m_dY, r0 = c->m_dRight, b0 = c->m_dBottom;
    // Distance is in dots: (distance + clones times clone distance) times 16. For example, 2 + 1
    // times 1 gives 48.
    const double d = ((double)mv->m_nDistance + (double)c->m_nClone * mv->m_nDistanceClone) * 16;
    const int type = mv->m_nDirMode;
    if (type == 0) {  // 方向と距離で指定
        MoveByDirection(c, NormaliseDirection(*c, mv->m_nDirection), d);
    } else if (type == 1) {  // ターゲットからの方向と距離で指定
        const cCharaBase* t = c->m_lpTarget;
        if (!t) return 0;
        // Centres this character's graphic on the target's graphic, allowing for both draw
        // offsets, before moving from there.
        c->m_dX = t->m_dX - t->m_nDrawOffX + t->m_nGraphW / 2 + c->m_nDrawOffX - c->m_nGraphW / 2;
        c->AfterMoveX();
        c->m_dY = t->m_dY - t->m_nDrawOffY + t->m_nGraphH / 2 + c->m_nDrawOffY - c->m_nGraphH / 2;
        c->AfterMoveY();
        MoveByDirection(c, NormaliseDirection(*t, mv->m_nDirection), d);
    } else {  // 目標座標で指定
        // Targets are given as 32-dot cells plus dots: cell 3 and dot 5 give 101.
        int tx = mv->m_nTargetX * 32 + mv->m_nTargetDotX;
        int ty = mv->m_nTargetY * 32 + mv->m_nTargetDotY;
        // Facing 1 mirrors whichever axes the move enables.
        if (c->m_nFacing == 1 && mv->m_bMirrorX) tx = -tx;
        if (c->m_nFacing == 1 && mv->m_bMirrorY) ty = -ty;
        switch (mv->m_nTargetType) {
        case 0:  // 相対座標
            c->m_dX += tx;
            c->AfterMoveX();
            c->m_dY += ty;
            c->AfterMoveY();
            break;
        case 1:  // 絶対座標
            c->SetCellX(mv->m_nTargetX);
            c->SetCellY(mv->m_nTargetY);
            c->m_dX += mv->m_nTargetDotX;
            c->AfterMoveX();
            c->m_dY += mv->m_nTargetDotY;
            c->AfterMoveY();
            break;
        default:  // 画面座標
            c->m_dX = c->m_nDrawOffX + g_lpStageContext->ScrollX().m_dPos + tx;
            c->AfterMoveX();
            c->m_dY = c->m_nDrawOffY + g_lpStageContext->ScrollY().m_dPos + ty;
            c->AfterMoveY();
            break;
        }
    }
    c->UpdateScreenPos();
    // A position outside the stage or a blocked one restores all four saved edges; y is re-applied
    // before x.
    if (!c->IsInsideStage(0) || g_lpStageContext->IsBlocked(c)) {
        // No warp into a wall, another character or out of the stage.
        c->m_dX = x0, c->m_dY = y0, c->m_dRight = r0, c->m_dBottom = b0;
        c->AfterMoveY();
        c->AfterMoveX();
        c->UpdateScreenPos();
    } else if (!c->m_bFly) {
        // Only a successful warp of a non-flying character clears its vertical speed.
        c->m_dVy = 0;
    }
    if (type == 2 && mv->m_nTargetType == 2) {
        // Pins the resulting screen position; Draw keeps the character there until a later warp
        // clears the pin.
        c->m_bFixedScrX = c->m_bFixedScrY = 1;
        c->m_nFixedScrX = c->m_nScrLeft;
        c->m_nFixedScrY = c->m_nScrTop;
        return 1;
    }
    return 2;
}

int ExecSetTarget(cCharaBase* lpChara, const cEdCommand& cmd) {
    cCharaBase* c = lpChara;
    // The old target loses its back-link before a new target is chosen. Mode 1 targets the
    // character itself.
    if (cCharaBase* old = c->m_lpTarget) {
        auto& by = old->m_vTargetedBy;
        by.erase(std::remove(by.begin(), by.end(), c), by.end());
    }
    cCharaBase* t = nullptr;
    switch (Param(cmd, 0)) {
    case 0: t = Hero(); break;
    case 1: t = c; break;
    case 2: t = NearestChara(c, cmd); break;
    case 3: t = FirstChara(c, cmd); break;
    default: break;
    }
    // An unknown mode, or no match, leaves the target null.
    c->m_lpTarget = t;
    // The back-link is added only once per character.
    if (t && std::find(t->m_vTargetedBy.begin(), t->m_vTargetedBy.end(), c) == t->m_vTargetedBy.end())
        t->m_vTargetedBy.push_back(c);
    return 0;
}

int ExecStatusOperation2(cCharaBase* lpChara, const cEdCommand& cmd) {
    const int v = Param(cmd, 2);
    const int state = Param(cmd, 1);
    // Parameter 0 picks system (2), the target (1) or the character itself (any other value).
    // Parameter 1 picks the state and parameter 2 the value.
    if (Param(cmd, 0) == 2) {  // システム
        if (state == 0) {
            g_StageData.m_bAutoScrollX = v;
            g_lpStageContext->ScrollX().SetAutoSpeed(v, g_StageData.m_nAutoScrollSpeedX);
        } else if (state == 1) {
            g_StageData.m_bAutoScrollY = v;
            g_lpStageContext->ScrollY().SetAutoSpeed(v, g_StageData.m_nAutoScrollSpeedY);
        }
        return 0;
    }
    cCharaBase* o = Param(cmd, 0) == 1 ? lpChara->m_lpTarget : lpChara;
    if (!o) return 0;
    const bool player = o->m_nOperation == 0;
    switch (state) {
    case 0:  // 消滅
        // Operation 0 loses its HP; others are only flagged as vanished. The stage's CheckHp is
        // set when the change falls on another character.
        if (player) o->m_nHp = 0;
        else o->m_bVanished = 1;
        if (o != lpChara) g_lpStageContext->CheckHp() = 1;
        break;
    case 1: o->m_Def.m_bTransparent = (int8_t)v; break;
    case 2: o->m_Def.m_bFixedFacing = (int8_t)v; break;
    case 3:  // 飛行: only the hero's ("※「飛行」の変更は主人公のみ有効")
        // Operation 0 is the condition under which the object is treated as a cHero.
        if (player) static_cast<cHero*>(o)->SetPosture(v, 1);
        break;
    case 4: o->m_Def.m_nInvincible = (int8_t)v; break;
    case 5: {  // 巨大化
        const int old = o->GiantScale();
        // SetScale receives the new scale and the one before it, before m_nGiant is overwritten.
        // The hero's posture is then re-applied with its flying setting.
        o->SetScale(v, old);
        o->m_Def.m_nGiant = (int8_t)v;
        if (player) static_cast<cHero*>(o)->SetPosture(o->m_Def.m_nFlying, 1);
        break;
    }
    case 6:
        // Both the definition and the live flag are set.
        o->m_Def.m_bScrollSync = (int8_t)v;
        o->m_bScrollSync = v;
        break;
    default:
        break;
    }
    return 0;
}

int ExecGetItem(cCharaBase*, const cEdCommand& cmd) {
    cHero* hero = Player.empty() ? nullptr : &Player[0];
    cEdItem* item = nullptr;
    // Mode 0 takes the common palette item and mode 1 the stage one; other modes do nothing. The
    // item's commands run on the hero, and their result becomes the end request and the return
    // value.
    switch (Param(cmd, 0)) {
    case 0: item = &g_CommonPalette.m_vItem.CheckedAt(Param(cmd, 1)); break;
    case 1: item = &g_StageData.m_vPltItem.CheckedAt(Param(cmd, 1)); break;
    default: return 0;
    }
    if (!hero || !item) return 0;
    g_lpStageContext->EndRequest() = hero->RunItemCommands(item->m_vCommand);
    return g_lpStageContext->EndRequest();
}

void ExecChangeGraphic(cCharaBase* lpChara, const cEdCommand& cmd) {
    lpChara->m_Def.m_nGraphicKind = (int8_t)Param(cmd, 0);
    lpChara->m_Def.m_nGraphic = (int16_t)Param(cmd, 1);
    // The live graphic number is set as well as the definition, so both match.
    lpChara->m_nGraphic = Param(cmd, 1);
    lpChara->m_Def.m_nFrame = (int16_t)Param(cmd, 2);
}

void ExecChangeBaseAnimeSet(cCharaBase* lpChara, const cEdCommand& cmd) {
    lpChara->SetBaseAnimeSet(Param(cmd, 0), 0);
}

void ExecPlayAnime(cCharaBase* lpChara, const cEdCommand& cmd) {
    CHARAANIME a;
    a.Player.SetData(ANIMESEQS{CheckedAt(g_AnimeRun, Param(cmd, 0))});
    a.Player.SetSeq(0, TRUE);
    const cRunFlow* flow = g_lpStageContext->CurFlow();
    // The serial links the animation to its flow so that flow control can end or remove it; -1
    // means no flow.
    a.nSerial = flow ? flow->m_nSerial : -1;
    // Added at the front, so UpdateAnimation visits it first when choosing the frame.
    lpChara->m_lAnime.push_front(a);
}

void ExecCharaEffect(cCharaBase* lpChara, const cEdCommand& cmd) {
    lpChara->m_nCharaEffect = (int16_t)Param(cmd, 0);
    lpChara->m_CharaEffect.StartChara(Param(cmd, 0), Param(cmd, 1), Param(cmd, 2));
}

void ExecScreenEffect(cCharaBase*, const cEdCommand& cmd) {
    g_lpStageContext->ScrEffect().StartScreen(Param(cmd, 0), Param(cmd, 1), Param(cmd, 2));
    // Setting it off flushes the virtual back buffer only when it was on.
    if (g_lpStageContext->ScrEffect().m_nId == 0 && lpDTCon) DDSetVirBackBuffer(FALSE);
}

void ExecChangeScreenColor(cCharaBase*, const cEdCommand& cmd) { g_lpStageContext->StartColorChange(cmd); }

void ExecChangeBackground(cCharaBase*, const cEdCommand& cmd) {
    // Background numbers count from 1, and a number out of range is ignored. Operation 0 shows it,
    // 1 hides it, 2 toggles it, and others do nothing.
    const int n = Param(cmd, 0) - 1;
    if (n < 0 || n >= (int)g_StageData.m_vBack.size()) return;
    int32_t& shown = g_StageData.m_vBack[(size_t)n].m_bShowAtStart;
    switch (Param(cmd, 1)) {
    case 0: shown = 1; break;
    case 1: shown = 0; break;
    case 2: shown = !shown; break;
    default: break;
    }
}

void ExecPlaySound(const cEdCommand& cmd, cCharaBase* lpChara) {
    // Silent off screen only when the command asks for it and a character is given; otherwise it
    // always plays.
    if (cmd.m_bSilentOffscreen && lpChara && !lpChara->IsOnScreen()) return;
    g_lpStageContext->PlayProjectSe(Param(cmd, 0));
}

void ExecPlayBgm(const cEdCommand& cmd) { g_lpStageContext->PlayBgm(Param(cmd, 0), Param(cmd, 1)); }

int ExecCode(cCharaBase* lpChara, const cEdCommand& cmd) { return RunCode(cmd.m_strText.c_str(), lpChara); }

// Fills slots 16 to 36 except 22 and leaves other slots untouched. It must run before flows reach
// these commands.
void RegisterCommandExecs() {
    CMDEXECFUNC* t = g_CmdExecTable;
    t[16] = EntryFlowControl;
    t[17] = EntryStageClear;
    t[18] = EntryGameWait;
    t[19] = EntryMessage;
    t[20] = EntryWarp;
    t[21] = EntrySetTarget;
    t[23] = EntryStatusOperation2;
    t[24] = EntryGetItem;
    t[25] = Entry<ExecChangeGraphic>;
    t[26] = Entry<ExecChangeBaseAnimeSet>;
    t[27] = Entry<ExecPlayAnime>;
    t[28] = Entry<ExecPlayEffect>;
    t[29] = Entry<ExecCharaEffect>;
    t[30] = Entry<ExecScreenEffect>;
    t[31] = Entry<ExecShowPicture>;
    t[32] = Entry<ExecChangeScreenColor>;
    t[33] = Entry<ExecChangeBackground>;
    t[34] = EntryPlaySound;
    t[35] = EntryPlayBgm;
    t[36] = EntryCode;
}
