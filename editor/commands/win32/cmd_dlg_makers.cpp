// The dialog of each flow command kind, one line a kind: a kind's dialog file declares its
// maker in its own header, included here.
#include "editor/commands/cmd_basic_dlgs.h"
#include "editor/commands/cmd_dlg.h"
#include "editor/commands/cmd_flow_dlgs.h"
#include "editor/commands/cmd_move_dlgs.h"
#include "editor/commands/win32/cmd_code_dlg.h"
#include "editor/commands/win32/cmd_effect_dlg.h"
#include "editor/commands/win32/cmd_graphic_dlg.h"
#include "editor/commands/win32/cmd_msg_dlg.h"
#include "editor/commands/win32/cmd_screen_dlg.h"
#include "editor/commands/win32/cmd_shot_dlg.h"
#include "editor/commands/win32/cmd_state_dlg.h"
#include "editor/commands/win32/cmd_status_dlg.h"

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
    MakeCmdShotDlg,  // 11 ショット
    MakeCmdSwordDlg,  // 12 ソード
    MakeCmdSummonBlockDlg,  // 13 ブロック召喚
    MakeCmdSummonCharaDlg,  // 14 キャラ召喚
    MakeCmdSummonItemDlg,  // 15 アイテム召喚
    MakeCmdFlowOpDlg,  // 16 フローの操作
    MakeCmdStageClearDlg,  // 17 ステージクリア
    MakeCmdGameWaitDlg,  // 18 ゲームウエイト
    MakeCmdMessageDlg,  // 19 メッセージ
    MakeCmdWarpDlg,  // 20 ワープ
    MakeCmdSetTargetDlg,  // 21 ターゲットの設定
    MakeCmdStatusOpDlg,  // 22 ステータスの操作
    MakeCmdStatusOp2Dlg,  // 23 ステータスの操作2
    MakeCmdGetItemDlg,  // 24 アイテムの取得
    MakeCmdChangeGraphicDlg,  // 25 グラフィックの変更
    MakeCmdChangeAnimeSetDlg,  // 26 基本アニメセットの変更
    MakeCmdPlayAnimeDlg,  // 27 アニメの実行
    MakeCmdPlayEffectDlg,  // 28 エフェクトの実行
    MakeCmdPlayCharaEffectDlg,  // 29 キャラエフェクトの実行
    MakeCmdPlayScrEffectDlg,  // 30 画面エフェクトの実行
    MakeCmdShowPictureDlg,  // 31 ピクチャーの表示
    MakeCmdScreenColorDlg,  // 32 画面の色を変更
    MakeCmdChangeBackgroundDlg,  // 33 背景の変更
    MakeCmdPlaySoundDlg,  // 34 効果音の再生
    MakeCmdPlayBgmDlg,  // 35 BGMの再生
    MakeCmdRunCodeDlg,  // 36 コードの実行
};
