// The run-time state of a character's flows and of their commands: starting, stepping once per
// frame (in sequence or together with the next command), finishing, ending and pausing, and the
// dispatch of a command to the executor of its kind.
#pragma once
#include "common/checked.h"
#include "data/command.h"
#include "data/flow.h"

#include <cstdint>

class cCharaBase;

// Command kinds of flows run 0-36.
constexpr int kCmdKindCount = 37;
// Flow trigger kinds.
enum eTrigger {
    TRIG_ALWAYS = 0,         // 常時
    TRIG_DAMAGE = 1,         // ダメージを受けた時
    TRIG_IMPACT = 2,         // 衝撃を受けた時
    TRIG_DEATH = 3,          // 死亡した時
    TRIG_HIT_CHARA = 4,      // キャラに当たった時
    TRIG_HIT_BLOCKCHARA = 5, // ブロックキャラに当たった時
    TRIG_ON_BLOCKCHARA = 6,  // ブロックキャラに乗っている時
    TRIG_HIT_SHOT = 7,       // ショットに当たった時
    TRIG_HIT_ITEM = 8,       // アイテムに当たった時
    TRIG_BLOCK = 9,          // ブロックに当たった時
    TRIG_BLOCK_LR = 10,      // 自分の左右にブロックが当たった時
    TRIG_BLOCK_L = 11,
    TRIG_BLOCK_R = 12,
    TRIG_BLOCK_UD = 13,      // 自分の上下にブロックが当たった時
    TRIG_BLOCK_U = 14,
    TRIG_BLOCK_D = 15,
    TRIG_RIDDEN_HERO = 16,   // 主人公に乗られている時
    TRIG_RIDDEN_CHARA = 17,  // キャラに乗られている時
    TRIG_STAGE_START = 18,   // ステージ開始前
    TRIG_NONE = 19,          // なし（フローの操作コマンドで実行）
};
// Flow groups and IDs: 0 none, 1-26 the letters.
constexpr int kGroupCount = 27;

// An animation a flow starts on its character at a given frame of the flow, so that the frame
// of the animation that runs the command meets the command's start.
struct QUEUEDANIME {
    int32_t nStart = 0;     // the flow's frame counter at which it starts
    int16_t nAnime = 0;     // Anime record
    int16_t nOffset = 0;    // ticks the animation is advanced when it starts
    int16_t nDuration = 0;  // frames before its command frame
    int16_t nHold = 0;      // ticks the command frame is held
    int32_t bHold = 0;
};

class cRunCommand {
public:
    cEdCommand* m_lpCmd = nullptr;
    int32_t m_bDone = 0;     // finished in the current pass of the flow
    int32_t m_nTime = 0;     // frames
    int32_t m_nRemain = 0;   // frames left; 0 while not started
    int32_t m_nDirCode = 0;  // of the movement record
    int32_t m_nTargetX = 0, m_nTargetY = 0;
    double m_dSpeed = 0;     // dots per frame
    // Per-kind state of the movement, shot and presentation executors.
    double m_dAngle = 0, m_dAngleStart = 0, m_dAngleEnd = 0, m_dRadius = 0;
    int32_t m_nHomingDist = 0;
    int32_t m_bTurn = 0;     // circle: turning direction
    double m_dVx = 0, m_dVy = 0;
    int32_t m_nDir = 0;      // 1 left, 2 right, 0 none
    // Cleared whenever the command starts.
    int32_t m_nTick = 0, m_bStarted = 0;
    int32_t m_anWork[4] = {};
    double m_dAngleAcc = 0, m_dAngleSum = 0;
    int32_t m_nKeep = 0;     // kept from one start to the next
    double m_dMaxSpeed = 0;  // limit of an inertial movement

    // Movement executors: the target points a homing move chases (oldest first), and the
    // facing a straight move last saw.
    struct SAMPLEPOINT {
        double x, y;
    };
    cVector<SAMPLEPOINT> m_lSamples;
    int32_t m_nPrevFacing = 0;

    // Starts the command: the full time left, nothing done yet.
    void Reset();
    // Runs the command for one frame; 1 when it has used up its time (a command of time 0
    // runs once).
    int Step();
    // Completes a movement's time or speed from its distance, by the movement mode.
    void SetupDuration(const cEdCommand& cmd, int nClone);
};

class cRunFlow {
public:
    int32_t m_nIndex = 0;
    int32_t m_nSerial = 0;
    cEdFlow* m_lpFlow = nullptr;
    uint8_t m_bCondLatch = 0;  // the once-only conditions have held
    cVector<cEdKeyCond*> m_vKeyCond;
    int32_t m_bKeyLatch = 0;   // the key conditions held at the last check
    cVector<cRunCommand> m_vRunCmd;
    cVector<QUEUEDANIME> m_vQueuedAnime;
    int32_t m_bRunning = 0, m_bPaused = 0, m_bEnded = 0, m_bRemove = 0;
    int32_t m_nFrontier = 0;    // the furthest command that may run this frame
    int32_t m_nFrameCount = 0;  // frames stepped without finishing
    int32_t m_nStartDir = 0;    // direction key held at the start (0-9)
    int32_t m_bTried = 0, m_bStarted = 0;  // this frame
    int32_t m_bMsgFlag = 0;     // a plain message command has just finished
    int32_t m_bStopFrame = 0;   // set by an executor: no more commands this frame

    int Trigger() const { return m_lpFlow ? m_lpFlow->m_nTiming : -1; }
    int Group() const { return m_lpFlow ? m_lpFlow->m_nGroup : 0; }

    // Starts the flow for the stage's current character; a ステージ開始前 flow runs its
    // run-with-next commands of the flow and stage kinds at once and finishes.
    void Start();
    // One frame of a running flow; 1 when its last command is done.
    int Step();
    void Finish(cCharaBase* lpChara);
    void Pause() { m_bPaused = 1; }
    void Resume() { m_bPaused = 0; }
    // Ends the flow for good.
    void End(cCharaBase* lpChara);
};

// A plain message (メッセージ without a window of its own position or wait): consecutive
// messages of a flow join into one window.
bool IsPlainMessage(const cEdCommand& cmd);

// The executors by command kind, each run for one frame of its command. An empty entry does
// nothing for the command's time; the movement, shot, summon, flow, stage, status and
// presentation kinds register theirs.
using CMDEXECFUNC = int (*)(cCharaBase* lpChara, cRunCommand* lpRunCmd);
extern CMDEXECFUNC g_CmdExecTable[kCmdKindCount];
void DispatchCommand(cCharaBase* lpChara, cRunCommand* lpRunCmd);

// The preparation of a run command from its movement record when a flow is built, by command
// kind (bFaceRight: the character was placed facing right). Empty entries need none.
using MOVEPREPFUNC = void (*)(cCharaBase* lpChara, cRunCommand* lpRunCmd, int bFaceRight);
extern MOVEPREPFUNC g_MovePrepTable[kCmdKindCount];

// The stage's check of a flow's conditions for its character (the stage scene installs it).
// Without one, a flow whose condition list is empty may start and any other may not.
using FLOWCONDFUNC = int (*)(cRunFlow* lpFlow, cCharaBase* lpChara);
extern FLOWCONDFUNC g_pfnCheckFlowConditions;
int CheckFlowConditions(cRunFlow* lpFlow, cCharaBase* lpChara);
