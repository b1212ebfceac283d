// The executors of the movement commands (直線移動 … ジャンプ), one frame of a command each; the
// flow runtime's executor table holds them by command kind.
#pragma once

class cCharaBase;
class cRunCommand;

int ExecLinearMove(cCharaBase* lpChara, cRunCommand* lpCmd);          // 2 直線移動
int ExecGroundPatrolMove(cCharaBase* lpChara, cRunCommand* lpCmd);    // 3 地上折り返し移動
int ExecCircularMove(cCharaBase* lpChara, cRunCommand* lpCmd);        // 4 円移動
int ExecChargeMove(cCharaBase* lpChara, cRunCommand* lpCmd);          // 5 突撃移動
int ExecHomingMove(cCharaBase* lpChara, cRunCommand* lpCmd);          // 6 誘導移動
int ExecAvoidOffscreenMove(cCharaBase* lpChara, cRunCommand* lpCmd);  // 7 画面外回避移動
int ExecCancelMove(cCharaBase* lpChara, cRunCommand* lpCmd);          // 8 移動の無効化
int ExecChangeDirection(cCharaBase* lpChara, cRunCommand* lpCmd);     // 9 向き変更
int ExecJump(cCharaBase* lpChara, cRunCommand* lpCmd);                // 10 ジャンプ
// ステータスの操作 (kind 22) in the flow runtime's table.
int ExecStatusOperationCmd(cCharaBase* lpChara, cRunCommand* lpCmd);
