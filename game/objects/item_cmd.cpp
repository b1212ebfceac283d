// Item commands: the stage, status and presentation commands of flows under their item numbers,
// and フローの変更; the hero's run of an item's list.
#include "game/objects/item_cmd.h"

#include "data/command.h"
#include "game/objects/cmd_exec.h"
#include "game/objects/hero.h"
#include "game/objects/status_ops.h"
#include "game/objects/stage_context.h"

namespace {
enum { kFlowAdd = 0, kFlowChange = 1, kFlowDelete = 2 };

int Nothing(cCharaBase*, const cEdCommand&) { return 0; }
int ChangeFlow(cCharaBase* c, const cEdCommand& cmd) {
    ExecChangeFlow(c, cmd, 0);
    return 0;
}
int StageClear(cCharaBase* c, const cEdCommand& cmd) {
    ExecStageClear(c, cmd);
    return 1;
}
int GameWait(cCharaBase* c, const cEdCommand& cmd) {
    ExecGameWait(c, cmd);
    return 0;
}
// Every message after the first of one list is consecutive.
int Message(cCharaBase* c, const cEdCommand& cmd) {
    ExecMessage(c, cmd, g_lpStageContext->ItemMsgShown());
    g_lpStageContext->ItemMsgShown() = 1;
    return 0;
}
int Warp(cCharaBase* c, const cEdCommand& cmd) {
    ExecWarp(c, cmd);
    return 0;
}
int SetTarget(cCharaBase* c, const cEdCommand& cmd) {
    ExecSetTarget(c, cmd);
    return 0;
}
int StatusOperation(cCharaBase* c, const cEdCommand& cmd) {
    ExecStatusOperation(c, cmd);
    return 0;
}
int StatusOperation2(cCharaBase* c, const cEdCommand& cmd) {
    ExecStatusOperation2(c, cmd);
    return 0;
}
int GetItem(cCharaBase* c, const cEdCommand& cmd) {
    // A clear inside the other item's list reaches the stage through its end request.
    ExecGetItem(c, cmd);
    return 0;
}
template <void (*F)(cCharaBase*, const cEdCommand&)>
int Show(cCharaBase* c, const cEdCommand& cmd) {
    F(c, cmd);
    return 0;
}
int PlaySound(cCharaBase* c, const cEdCommand& cmd) {
    ExecPlaySound(cmd, c);
    return 0;
}
int PlayBgm(cCharaBase*, const cEdCommand& cmd) {
    ExecPlayBgm(cmd);
    return 0;
}
int Code(cCharaBase* c, const cEdCommand& cmd) {
    ExecCode(c, cmd);
    return 0;
}
}  // namespace

const ITEMCMDFUNC g_ItemCmdExecTable[kItemCmdKindCount] = {
    Nothing,                        // 0
    ChangeFlow,                     // 1 フローの変更
    StageClear,                     // 2 ステージクリア
    GameWait,                       // 3 ゲームウエイト
    Message,                        // 4 メッセージ
    Warp,                           // 5 ワープ
    SetTarget,                      // 6 ターゲットの設定
    StatusOperation,                // 7 ステータスの操作
    StatusOperation2,               // 8 ステータスの操作2
    GetItem,                        // 9 アイテムの取得
    Show<ExecChangeGraphic>,        // 10 グラフィックの変更
    Show<ExecChangeBaseAnimeSet>,   // 11 基本アニメセットの変更
    Show<ExecPlayAnime>,            // 12 アニメの実行
    Show<ExecPlayEffect>,           // 13 エフェクトの実行
    Show<ExecCharaEffect>,          // 14 キャラエフェクトの実行
    Show<ExecScreenEffect>,         // 15 画面エフェクトの実行
    Show<ExecShowPicture>,          // 16 ピクチャーの表示
    Show<ExecChangeScreenColor>,    // 17 画面の色を変更
    Show<ExecChangeBackground>,     // 18 背景の変更
    PlaySound,                      // 19 効果音の再生
    PlayBgm,                        // 20 BGMの再生
    Code,                           // 21 コードの実行
};

int RunItemCommand(cCharaBase* lpChara, const cEdCommand& cmd) {
    const int kind = cmd.m_nKind;
    if (kind < 0 || kind >= kItemCmdKindCount) return 0;
    return g_ItemCmdExecTable[kind](lpChara, cmd);
}

void ExecChangeFlow(cCharaBase* lpChara, const cEdCommand& cmd, int bDeferred) {
    // The hero's flow lists never change while its flows are being run.
    if (!bDeferred && !Player.empty() && g_lpStageContext && g_lpStageContext->CurChara() == &Player.CheckedAt(0)) {
        Player.CheckedAt(0).m_vItemCmd.push_back(cmd);
        return;
    }
    const int facing = lpChara->m_Def.m_bFaceRight ? 1 : 0;
    switch (cmd.m_Params.CheckedAt(0)) {
    case kFlowAdd:
        lpChara->InsertFlows(cmd.m_Flows, facing, 1, -1);
        break;
    case kFlowChange: {
        // The new flows take the place of the first removed one, else they are appended.
        const int at = lpChara->DeleteFlows(cmd.m_Params.CheckedAt(1));
        lpChara->InsertFlows(cmd.m_Flows, facing, 1, at);
        break;
    }
    case kFlowDelete:
        lpChara->DeleteFlows(cmd.m_Params.CheckedAt(1));
        break;
    default:
        break;
    }
}

// --- The hero takes an item: its list runs in order until a command stops it or the hero's
// HP is gone (2).
int cHero::RunItemCommands(cCommandList& cmds) {
    g_lpStageContext->ItemMsgShown() = 0;
    for (int i = 0; i < (int)cmds.size(); i++) {
        const int r = RunItemCommand(this, cmds.CheckedAt(i));
        if (m_nHp < 1) return 2;
        if (r) return r;
    }
    return m_nHp < 1 ? 2 : 0;
}
