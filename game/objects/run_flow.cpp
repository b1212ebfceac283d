// Flows and commands at run time: starting, stepping, finishing, and the executor dispatch.
#include "game/objects/run_flow.h"
#include "common/message_box.h"
#include "data/stage.h"
#include "game/objects/chara_base.h"
#include "game/objects/cmd_exec.h"
#include "game/objects/shot_fire.h"
#include "game/objects/shot_obj.h"
#include "game/objects/move_exec.h"
#include "game/objects/movement.h"
#include "game/objects/stage_context.h"

#include <cstdint>

namespace {
// ウエイト: the command only lasts its time.
int ExecWait(cCharaBase*, cRunCommand*) { return 0; }

// Converts to int32 by truncating toward zero and saturating instead of overflowing: NaN gives 0,
// anything at or below -2147483648 gives INT32_MIN and anything at or above 2147483647 gives
// INT32_MAX, so -3.7 gives -3 and 1e10 gives INT32_MAX.
int32_t Trunc32(double d) {
    if (!(d > -2147483648.0)) return d != d ? 0 : INT32_MIN;
    if (d >= 2147483647.0) return INT32_MAX;
    return (int32_t)d;
}
}  // namespace

// Indexed by cEdCommand::m_nKind. Entries past 22 start null under aggregate initialization until
// RegisterCommandExecs fills them. While an entry is null, DispatchCommand skips the command, but
// cRunCommand::Step still counts its time down.
CMDEXECFUNC g_CmdExecTable[kCmdKindCount] = {
    ExecWait,                // 0
    ExecWait,                // 1 ウエイト
    ExecLinearMove,          // 2 直線移動
    ExecGroundPatrolMove,    // 3 地上折り返し移動
    ExecCircularMove,        // 4 円移動
    ExecChargeMove,          // 5 突撃移動
    ExecHomingMove,          // 6 誘導移動
    ExecAvoidOffscreenMove,  // 7 画面外回避移動
    ExecCancelMove,          // 8 移動の無効化
    ExecChangeDirection,     // 9 向き変更
    ExecJump,                // 10 ジャンプ
    ExecShot,                // 11 ショット
    ExecSword,               // 12 剣
    ExecSummonBlock,         // 13 ブロック召喚
    ExecSummonChara,         // 14 キャラ召喚
    ExecSummonItem,          // 15 アイテム召喚
    nullptr,                 // 16
    nullptr,                 // 17
    nullptr,                 // 18
    nullptr,                 // 19
    nullptr,                 // 20
    nullptr,                 // 21
    ExecStatusOperationCmd,  // 22 ステータスの操作
};
// Kinds 16-21 and 23-36: the flow, stage, status and presentation commands (cmd_exec.cpp).
static const bool s_bCommandExecs = (RegisterCommandExecs(), true);
MOVEPREPFUNC g_MovePrepTable[kCmdKindCount] = {
    nullptr,                 // 0
    nullptr,                 // 1
    PrepLinearMove,          // 2 直線移動
    PrepGroundPatrolMove,    // 3 地上折り返し移動
    PrepCircularMove,        // 4 円移動
    PrepChargeMove,          // 5 突撃移動
    PrepHomingMove,          // 6 誘導移動
    PrepAvoidOffscreenMove,  // 7 画面外回避移動
    nullptr,                 // 8
    nullptr,                 // 9
    PrepJump,                // 10 ジャンプ
};
FLOWCONDFUNC g_pfnCheckFlowConditions = nullptr;

// A run flow with no editor flow behind it also counts as having an empty condition list, so it
// may start.
int CheckFlowConditions(cRunFlow* lpFlow, cCharaBase* lpChara) {
    if (g_pfnCheckFlowConditions) return g_pfnCheckFlowConditions(lpFlow, lpChara);
    return !lpFlow->m_lpFlow || lpFlow->m_lpFlow->m_Conditions.empty() ? 1 : 0;
}

void DispatchCommand(cCharaBase* lpChara, cRunCommand* lpRunCmd) {
    if (!lpRunCmd || !lpRunCmd->m_lpCmd) return;
    int kind = lpRunCmd->m_lpCmd->m_nKind;
    if (kind < 0 || kind >= kCmdKindCount) return;
    if (CMDEXECFUNC f = g_CmdExecTable[kind]) f(lpChara, lpRunCmd);
}

bool IsPlainMessage(const cEdCommand& cmd) {
    return cmd.m_nKind == 19 && cmd.m_Params.CheckedAt(15) == 0 && cmd.m_Params.CheckedAt(6) == 0;
}

void cRunCommand::Reset() {
    m_nRemain = m_nTime;
    m_bDone = 0;
    m_nTick = m_bStarted = 0;
    for (auto& w : m_anWork) w = 0;
    m_dAngleAcc = m_dAngleSum = 0;
}

// The command is made current before dispatch so that its executor can reach it through the stage
// context. The count falls after the frame runs: time 3 gives 2, 1, 0 and returns 1 on the third
// call. Time 0 goes to -1, is clamped to 0 and returns 1 at once. The clamp matters because
// cRunFlow::Step treats a remainder of 0 as not started and resets the command.
int cRunCommand::Step() {
    g_lpStageContext->CurCmd() = this;
    DispatchCommand(g_lpStageContext->CurChara(), this);
    m_nRemain--;
    if (m_nRemain <= 0) {
        m_nRemain = 0;
        return 1;
    }
    return 0;
}

// The distance is the base plus one clone step per clone index, times 16 unless the unit code is
// 1. Distance 10, clone step 2 and nClone 3 give 16, or 256 after scaling. Mode 1 then sets speed
// = 256 / time, and mode 2 sets time = 256 / speed, truncated and saturated.
void cRunCommand::SetupDuration(const cEdCommand& cmd, int nClone) {
    const cEdMove* mv = cmd.m_pMove.get();
    if (!mv) return;
    double dist = mv->m_nDistance;
    if (mv->m_nDistanceClone != 0) dist += (double)nClone * mv->m_nDistanceClone;
    if (mv->m_nDistanceUnit != 1) dist *= 16;
    switch (mv->m_nTimeMode) {
    case 1:  // 時間と距離を指定
        // A command of time 0 covers the distance in its one frame.
        m_dSpeed = m_nTime != 0 ? dist / m_nTime : dist;
        break;
    case 2:  // 速度と距離を指定
        // Without speed the command never arrives: it keeps its given time.
        if (m_dSpeed != 0) m_nTime = Trunc32(dist / m_dSpeed);
        break;
    default:
        break;
    }
}

// Every flow clears its progress here. Only a ステージ開始前 flow with commands goes on: each of its
// run-with-next commands of kind 16 or above runs once, in list order, and is expected to end in
// that one step. An executor that sets m_bStopFrame stops the rest. Finish follows at once, so
// such a flow never stays running.
void cRunFlow::Start() {
    m_bRunning = 1;
    m_nFrontier = 0;
    m_nFrameCount = 0;
    m_bMsgFlag = 0;
    for (auto& rc : m_vRunCmd) rc.m_bDone = 0;
    m_bStarted = 1;
    cCharaBase* chara = g_lpStageContext->CurChara();
    int group = Group();
    // Group 0 marks nothing; a 常時 flow with a group sets that group's A and C flags on the
    // character.
    if (chara && Trigger() == TRIG_ALWAYS && group > 0) {
        chara->m_vGroupA.CheckedAt(group) = 1;
        chara->m_vGroupC.CheckedAt(group) = 1;
    }
    if (Trigger() != TRIG_STAGE_START || m_vRunCmd.empty()) return;
    g_lpStageContext->CurFlow() = this;
    m_bStopFrame = 0;
    for (int i = 0; i < (int)m_vRunCmd.size(); i++) {
        cRunCommand& rc = m_vRunCmd.CheckedAt(i);
        if (!rc.m_lpCmd || rc.m_lpCmd->m_nKind < 16 || !rc.m_lpCmd->m_bParallel) continue;
        if (!rc.Step()) DebugErrorBoxf("%s", "使用時間0なので、ここにくることはあり得ないはず！");
        if (m_bStopFrame) break;
        rc.m_bDone = 1;
    }
    Finish(chara);
}

// Only commands up to m_nFrontier run, and finished ones are skipped. A command whose remainder is
// 0 is restarted with Reset. Restarting one that is neither parallel nor a plain message clears
// m_bMsgFlag, so the flag survives only between back-to-back plain messages.
int cRunFlow::Step() {
    g_lpStageContext->CurFlow() = this;
    m_bStopFrame = 0;
    int n = (int)m_vRunCmd.size();
    for (int i = 0; i <= m_nFrontier && i < n; i++) {
        cRunCommand& rc = m_vRunCmd.CheckedAt(i);
        if (rc.m_bDone) continue;
        const cEdCommand* cmd = rc.m_lpCmd;
        bool parallel = cmd && cmd->m_bParallel;
        bool plainMsg = cmd && IsPlainMessage(*cmd);
        if (rc.m_nRemain == 0) {
            rc.Reset();
            if (!plainMsg && !parallel) m_bMsgFlag = 0;
        }
        // A parallel command moves the frontier past itself the first time it is reached, so the
        // next command also runs in this same frame. It keeps stepping on later frames until its
        // own time ends.
        if (parallel) {
            if (rc.Step()) {
                rc.m_bDone = 1;
                if (i == n - 1) return 1;
            }
            if (i == m_nFrontier) m_nFrontier = i + 1;
            if (m_bStopFrame) return 0;
            continue;
        }
        // While a sequential command runs, the loop goes on to later commands up to the frontier.
        // When it ends, the frontier moves on and the next command starts on the following frame.
        // Example: A is sequential with time 2, then B is parallel and C sequential. A runs in
        // frames 1 and 2, and B and C both start in frame 3.
        if (!rc.Step()) {
            if (m_bStopFrame) return 0;
            continue;
        }
        rc.m_bDone = 1;
        if (plainMsg) m_bMsgFlag = 1;
        if (i == n - 1) return 1;
        m_nFrontier = i + 1;
        break;
    }
    // This also catches a last command that finished in an earlier pass. m_nFrameCount counts only
    // frames that do not finish the flow.
    if (n > 0 && m_vRunCmd.CheckedAt(n - 1).m_bDone) return 1;
    m_nFrameCount++;
    return 0;
}

// Runs once per start, guarded by m_bRunning. Zeroing every remainder makes each command restart
// through Reset on the next pass. A grouped flow also sets its B flag and asks the character to
// refresh its groups.
void cRunFlow::Finish(cCharaBase* lpChara) {
    if (!m_bRunning) return;
    m_bRunning = 0;
    for (auto& rc : m_vRunCmd) rc.m_nRemain = 0;
    int group = Group();
    if (group > 0 && lpChara) {
        lpChara->m_vGroupB.CheckedAt(group) = 1;
        lpChara->m_bGroupRefresh = 1;
    }
}

// Unlike Finish, this sets m_bEnded whether or not the flow runs, and it leaves m_bRunning as it
// is. The remainders and the group B flag are handled the same way.
void cRunFlow::End(cCharaBase* lpChara) {
    m_bEnded = 1;
    if (!m_bRunning) return;
    for (auto& rc : m_vRunCmd) rc.m_nRemain = 0;
    int group = Group();
    if (group > 0 && lpChara) {
        lpChara->m_vGroupB.CheckedAt(group) = 1;
        lpChara->m_bGroupRefresh = 1;
    }
}
