// The dialog of each flow command kind, one line a kind: a kind's dialog file declares its
// maker in its own header, included here.
#include "editor/commands/cmd_basic_dlgs.h"
#include "editor/commands/cmd_dlg.h"
#include "editor/commands/cmd_flow_dlgs.h"
#include "editor/commands/cmd_move_dlgs.h"

CmdDlgMaker g_CmdDlgMakers[kCmdKinds + 1] = {
    nullptr,
    MakeCmdWaitDlg,  // 1 ウエイト
    MakeCmdLinearMoveDlg,  // 2 直線移動
    MakeCmdGroundTurnMoveDlg,  // 3 地上折り返し移動
    MakeCmdCircleMoveDlg,  // 4 円移動
    MakeCmdChargeMoveDlg,  // 5 突撃移動
    MakeCmdHomingMoveDlg,  // 6 誘導移動
    MakeCmdOffscreenAvoidMoveDlg,  // 7 画面外回避移動
    MakeCmdDisableMoveDlg,  // 8 移動の無効化
    MakeCmdChangeFacingDlg,  // 9 向き変更
    MakeCmdJumpDlg,  // 10 ジャンプ
    nullptr,  // 11 ショット
    nullptr,  // 12 ソード
    nullptr,  // 13 ブロック召喚
    nullptr,  // 14 キャラ召喚
    nullptr,  // 15 アイテム召喚
    MakeCmdFlowOpDlg,  // 16 フローの操作
    MakeCmdStageClearDlg,  // 17 ステージクリア
    MakeCmdGameWaitDlg,  // 18 ゲームウエイト
    nullptr,  // 19 メッセージ
    MakeCmdWarpDlg,  // 20 ワープ
    MakeCmdSetTargetDlg,  // 21 ターゲットの設定
    nullptr,  // 22 ステータスの操作
    nullptr,  // 23 ステータスの操作2
    nullptr,  // 24 アイテムの取得
    nullptr,  // 25 グラフィックの変更
    nullptr,  // 26 基本アニメセットの変更
    nullptr,  // 27 アニメの実行
    nullptr,  // 28 エフェクトの実行
    nullptr,  // 29 キャラエフェクトの実行
    nullptr,  // 30 画面エフェクトの実行
    nullptr,  // 31 ピクチャーの表示
    nullptr,  // 32 画面の色を変更
    nullptr,  // 33 背景の変更
    MakeCmdPlaySoundDlg,  // 34 効果音の再生
    MakeCmdPlayBgmDlg,  // 35 BGMの再生
    nullptr,  // 36 コードの実行
};
