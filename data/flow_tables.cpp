// Option tables of flows, commands, movements and shots.
#include "data/flow_tables.h"

// Indexed by m_nID: 0 gives "-" and 3 gives "C". Entry 27 is the empty end entry.
const cString g_szFlowId[28] = {
    "-", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "",
};
// The same layout as the ID table, in lower case, indexed by m_nGroup.
const cString g_szGroupId[28] = {
    "-", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "",
};
// Indexed by m_nTiming. cEdFlow::Read takes the entry count minus the end entry, 20, as the number
// of timings when it shifts old values. Adding a row here therefore changes that count.
const cString g_szTrigger[21] = {
    "常時",
    "ダメージを受けた時",
    "衝撃を受けた時",
    "死亡した時",
    "キャラに当たった時",
    "ブロックキャラに当たった時",
    "ブロックキャラに乗っている時",
    "ショットに当たった時",
    "アイテムに当たった時",
    "ブロックに当たった時",
    "自分の左右にブロックが当たった時",
    "自分の左にブロックが当たった時",
    "自分の右にブロックが当たった時",
    "自分の上下にブロックが当たった時",
    "自分の上にブロックが当たった時",
    "自分の下にブロックが当たった時",
    "主人公に乗られている時",
    "キャラに乗られている時",
    "ステージ開始前",
    "なし（フローの操作コマンドで実行）",
    "",
};
// Indexed by each byte of m_bbKeyState: 0 ignored, 1 pressed, 2 released.
const cString g_szKeyState[4] = {"--", "押", "離", ""};
// Indexed by a key condition's m_nJudgeType: all keys true, at least one, or exactly one.
const cString g_szKeyJudge[4] = {"全てのキーが真なら成立", "1つ以上のキーが真なら成立", "1つだけキーが真なら成立", ""};

// A row index is a command kind, and row 0 is a placeholder. nParams gives the number of int32
// parameters. For example, kind 10 (ジャンプ) has 5, and kind 19 (メッセージ) has 17.
const CMD_KIND_INFO g_CmdTable[kCmdKinds + 1] = {
    {"", 0},
    {"ウエイト", 0},
    {"直線移動", 0},
    {"地上折り返し移動", 0},
    {"円移動", 0},
    {"突撃移動", 0},
    {"誘導移動", 0},
    {"画面外回避移動", 0},
    {"移動の無効化", 0},
    {"向き変更", 1},
    {"ジャンプ", 5},
    {"ショット", 0},
    {"ソード", 0},
    {"ブロック召喚", 0},
    {"キャラ召喚", 0},
    {"アイテム召喚", 0},
    {"フローの操作", 3},
    {"ステージクリア", 5},
    {"ゲームウエイト", 1},
    {"メッセージ", 17},
    {"ワープ", 0},
    {"ターゲットの設定", 10},
    {"ステータスの操作", 18},
    {"ステータスの操作2", 3},
    {"アイテムの取得", 2},
    {"グラフィックの変更", 3},
    {"基本アニメセットの変更", 1},
    {"アニメの実行", 1},
    {"エフェクトの実行", 8},
    {"キャラエフェクトの実行", 3},
    {"画面エフェクトの実行", 3},
    {"ピクチャーの表示", 14},
    {"画面の色を変更", 8},
    {"背景の変更", 2},
    {"効果音の再生", 1},
    {"BGMの再生", 2},
    {"コードの実行", 0},
};
// Rows 2-21 are the command table's rows 17-36, copied (defined above in this file, so
// already made).
const CMD_KIND_INFO g_EventCmdTable[kEventCmdKinds + 1] = {
    {"", 0},
    {"フローの変更", 2},
    g_CmdTable[2 + kEventCmdShift], g_CmdTable[3 + kEventCmdShift], g_CmdTable[4 + kEventCmdShift],
    g_CmdTable[5 + kEventCmdShift], g_CmdTable[6 + kEventCmdShift], g_CmdTable[7 + kEventCmdShift],
    g_CmdTable[8 + kEventCmdShift], g_CmdTable[9 + kEventCmdShift], g_CmdTable[10 + kEventCmdShift],
    g_CmdTable[11 + kEventCmdShift], g_CmdTable[12 + kEventCmdShift], g_CmdTable[13 + kEventCmdShift],
    g_CmdTable[14 + kEventCmdShift], g_CmdTable[15 + kEventCmdShift], g_CmdTable[16 + kEventCmdShift],
    g_CmdTable[17 + kEventCmdShift], g_CmdTable[18 + kEventCmdShift], g_CmdTable[19 + kEventCmdShift],
    g_CmdTable[20 + kEventCmdShift], g_CmdTable[21 + kEventCmdShift],
};
// These references alias the arrays themselves. As examples of the copied event rows, event row 2
// is flow row 17 (ステージクリア, 5 parameters), and event row 21 is flow row 36 (コードの実行, 0).
const CMD_KIND_INFO (&g_CmdKindTable)[kCmdKinds + 1] = g_CmdTable;
const CMD_KIND_INFO (&g_EventCmdKindTable)[kEventCmdKinds + 1] = g_EventCmdTable;

// Indexed by the flow operation value, 0-5.
const cString g_szFlowOp[7] = {"開始", "終了", "一時停止", "再開", "削除", "永久停止", ""};
const cString g_szFlowTarget[4] = {"このフロー", "このフロー以外全て", "IDで指定", ""};
// The two-entry table is the three-entry one without システム. Values 0 and 1 mean the same in both.
const cString g_szSubject2[3] = {"自分", "ターゲット", ""};
const cString g_szSubject3[4] = {"自分", "ターゲット", "システム", ""};
// The same relation holds for the hero tables: 0 and 1 agree, and only the longer table adds システム
// at 2.
const cString g_szHeroTarget[3] = {"主人公", "ターゲット", ""};
const cString g_szHeroTargetSystem[4] = {"主人公", "ターゲット", "システム", ""};
// The left side of an operation can only be a status or a variable. The right side adds a constant
// and a random value.
const cString g_szLeftKind[3] = {"ステータス", "変数", ""};
const cString g_szRightKind[5] = {"定数", "乱数", "ステータス", "変数", ""};
const cString g_szVarKind[3] = {"コモン変数", "ステージ変数", ""};
// Index 0 is a plain calculation. Indices 1 and 2 take the operand as a percentage of the maximum
// or of the current value.
const cString g_szCalcMode[4] = {"通常の計算", "最大値に対する％で指定", "現在値に対する％で指定", ""};
const cString g_szSituation[5] = {"左向き", "右向き", "ブロックに乗っている(ブロックキャラも含む)", "画面内にいる", ""};
const cString g_szStageClear[4] = {"次のステージへ", "番号で指定", "ワールドクリア", ""};
// Values 7 and 8 choose screen or stage coordinates instead of a fixed place.
const cString g_szMessagePos[10] = {
    "画面中央に表示", "自分の上に表示", "自分の下に表示", "自分の中心に表示", "主人公の上に表示",
    "主人公の下に表示", "主人公の中心に表示", "画面座標で指定", "ステージ座標で指定", "",
};
// Value 2 is the only one that shows for a set time.
const cString g_szMessageTime[4] = {"進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定", ""};
const cString g_szTargetKind[5] = {"主人公", "自分", "最も近いキャラ", "キャラ(キャラIDで指定)", ""};
const cString g_szTargetRange[4] = {"全範囲（画面内のキャラ優先）", "全範囲", "画面内のみ", ""};
const cString g_szPaletteSrc[3] = {"コモンパレット", "ステージパレット", ""};
const cString g_szPaletteSrcCommon[2] = {"コモンパレット", ""};
// Same texts as g_szDisplayTime, held as a separate array.
const cString g_szDisplayPos[6] = {
    "画面中央に表示", "キャラの中心に表示", "主人公の中心に表示", "画面座標で指定", "ステージ座標で指定", "",
};
const cString g_szDisplayTime[4] = {"進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定", ""};
const cString g_szEffectPlayMode[4] = {"通常実行", "反転実行", "往復実行", ""};
const cString g_szBackShow[4] = {"表示", "非表示", "反転(表示⇔非表示)", ""};
const cString g_szFacing[7] = {
    "左を向く", "右を向く", "ターゲットがいる方を向く", "ターゲットがいる方の逆を向く",
    "最後にブロックが当たった方を向く", "最後にブロックが当たった方の逆を向く", "",
};
const cString g_szJumpHeightModes[4] = {
    "高さがキーで調節できない", "高さがキーで調節できる(主人公のみ有効)", "慣性移動速度に応じて高さを決定(主人公のみ有効)", "",
};

// A row index is the status number. HP, for example, keeps values in 0-999999, takes operands in
// ±999999, and allows ％ in both the condition (B 1) and the operation (C 1). キャラID keeps 0-99 with
// operands ±99 and allows no ％.
const STATUS_DEF g_CharaStatusDef[15] = {
    {"キャラ変数", -999999, 999999, -999999, 999999, 0, 0, 1},
    {"HP", 0, 999999, -999999, 999999, 0, 1, 1},
    {"SP", 0, 999999, -999999, 999999, 0, 1, 1},
    {"最大HP", 0, 999999, -999999, 999999, 0, 0, 1},
    {"最大SP", 0, 999999, -999999, 999999, 0, 0, 1},
    {"キャラID", 0, 99, -99, 99, 0, 0, 0},
    {"Z座標", 0, 8, -8, 8, 0, 0, 0},
    {"マーク番号", 0, 119, -121, 119, 0, 0, 0},
    {"視界範囲(hbl)", 0, 40, -40, 40, 0, 0, 1},
    {"体当たりの威力", -999999, 999999, -999999, 999999, 0, 0, 1},
    {"体当たりの衝撃", -20, 20, -20, 20, 0, 0, 1},
    {"防御力", 0, 999999, -999999, 999999, 0, 0, 1},
    {"衝撃耐性", 0, 20, -20, 20, 0, 0, 1},
    {"止まりやすさ", 0, 200, -200, 200, 0, 0, 1},
    {"獲得スコア", -999999, 999999, -999999, 999999, 0, 0, 1},
};
// Scroll speeds are the only rows here whose value may be negative, within ±480.
const STATUS_DEF g_SystemStatusDef[5] = {
    {"時間", 0, 999, -999, 999, 0, 0, 1},
    {"横スクロール速度", -480, 480, -480, 480, 0, 0, 1},
    {"縦スクロール速度", -480, 480, -480, 480, 0, 0, 1},
    {"スコア", 0, 999999, -999999, 999999, 0, 0, 1},
    {"残り人数", 0, 99, -99, 99, 0, 0, 1},
};
// A value v is named by vLabels[v − nLabelBase]. For 巨大化, the range is 1-10 with base 1, so value
// 1 is "しない" and value 3 is vLabels[2], "×9". 消滅 has the single value 0, named "ON".
const STATE_DEF g_CharaStateDef[7] = {
    {"消滅", 0, 0, {"ON"}, 0},
    {"透明", 0, 1, {"OFF", "ON"}, 0},
    {"向き固定", 0, 1, {"OFF", "ON"}, 0},
    {"飛行", 0, 3, {"OFF", "ON (ブロックをすり抜ける)", "ON (ブロックに当たる)", "ON (ブロックに当たると即死)"}, 0},
    {"無敵", 0, 2, {"OFF", "ON (ショットが当たる)", "ON (ショットがすり抜ける)"}, 0},
    {"巨大化", 1, 10, {"しない", "×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100"}, 1},
    {"オートスクロールとシンクロ", 0, 1, {"OFF", "ON"}, 0},
};
// Not const, because InitScrollKindTable writes both rows at run time.
STATE_DEF g_SystemStateDef[2] = {
    {"", 0, 0, {}, 0},
    {"", 0, 0, {}, 0},
};

// Overwrites both rows each time it is called. The labels are cleared before they are refilled, so
// a second call replaces them rather than appending.
void InitScrollKindTable(const cString* scrollTypeTexts) {
    static const char* const kNames[2] = {"横スクロール", "縦スクロール"};
    for (int i = 0; i < 2; i++) {
        STATE_DEF& s = g_SystemStateDef[i];
        s.strName = kNames[i];
        s.nMin = 0;
        // The range stays 0-1 whatever the number of texts passed in.
        s.nMax = 1;
        s.vLabels.clear();
        // Copies texts up to the first empty one. A null pointer leaves the label list empty.
        for (int k = 0; scrollTypeTexts && !scrollTypeTexts[k].empty(); k++) s.vLabels.push_back(scrollTypeTexts[k]);
        s.nLabelBase = 0;
    }
}

const cString g_szMoveSpecModes[3] = {"方向で指定", "目標座標で指定", ""};
const cString g_szWarpType[4] = {"方向と距離で指定", "ターゲットからの方向と距離で指定", "目標座標で指定", ""};
// Thirteen directions; 12 (入力方向) is the last before the end entry.
const cString g_szMoveDir[14] = {
    "前", "後", "左", "右", "前Y", "後Y", "上", "下", "左上", "左下", "右上", "右下", "入力方向", "",
};
const cString g_szMoveTargetKinds[5] = {"配置位置からの相対座標", "相対座標", "絶対座標", "画面座標", ""};
const cString g_szCoordKind[4] = {"相対座標", "絶対座標", "画面座標", ""};
const cString g_szCircleRotations[5] = {
    "右回り", "左回り", "左向きなら右回り、右向きなら左回り", "左向きなら左回り、右向きなら右回り", "",
};
const cString g_szMoveTimeModes[4] = {"時間と速度を指定", "時間と距離を指定", "速度と距離を指定", ""};
const cString g_szCircleTimeModes[3] = {"時間を指定", "速度を指定", ""};
const cString g_szLengthUnits[3] = {"(hbl)で指定", "(dot)で指定", ""};

// A formation index is also the row of g_ShotFormParamDef: six formations, six rows.
const cString g_szShotFormation[7] = {"直進A", "直進B", "拡散", "落雷", "爆発", "包囲", ""};
// Each formation has three parameter slots of label, min, max and start value. An empty label
// marks an unused slot. For example, 落雷 (row 3) uses all three, with the column count running 1-50
// from 1. 爆発 (row 4) uses none.
const PARAM_LABEL g_ShotFormParamDef[6][3] = {
    {{"間隔(hbl)", 0, 40, 0}, {"", 0, 0, 0}, {"", 0, 0, 0}},
    {{"間隔(hbl)", 0, 40, 0}, {"", 0, 0, 0}, {"", 0, 0, 0}},
    {{"角度", 0, 180, 30}, {"", 0, 0, 0}, {"", 0, 0, 0}},
    {{"間隔(hbl)", 0, 40, 0}, {"列の数", 1, 50, 1}, {"列の間隔(hbl)", 0, 40, 0}},
    {{"", 0, 0, 0}, {"", 0, 0, 0}, {"", 0, 0, 0}},
    {{"距離(hbl)", 0, 40, 6}, {"", 0, 0, 0}, {"", 0, 0, 0}},
};
// Ten trajectories, matching the ten rows of g_ShotMoveParamDef.
const cString g_szShotTrajectory[11] = {
    "直進",
    "主人公を狙う",
    "近いキャラを狙う",
    "ターゲットを狙う",
    "主人公へ誘導",
    "近いキャラへ誘導（対象死亡時、誘導を無効化）",
    "ターゲットへ誘導",
    "近いキャラへ誘導（対象死亡時、対象を変更）",
    "ウェーブ",
    "落下",
    "",
};
// The slots follow the same rule as the formation table. 誘導終了 starts at 999, the top of its range.
// ウェーブ (row 8) is the only row whose third slot is not 対象勢力.
const PARAM_LABEL g_ShotMoveParamDef[10][3] = {
    {{"", 0, 0, 0}, {"", 0, 0, 0}, {"", 0, 0, 0}},
    {{"軌道変更(hbl)", 0, 40, 0}, {"", 0, 0, 0}, {"", 0, 0, 0}},
    {{"軌道変更(hbl)", 0, 40, 0}, {"対象勢力", 0, 7, 0}, {"", 0, 0, 0}},
    {{"軌道変更(hbl)", 0, 40, 0}, {"", 0, 0, 0}, {"", 0, 0, 0}},
    {{"誘導開始(hbl)", 0, 40, 0}, {"誘導終了(hbl)", 0, 999, 999}, {"", 0, 0, 0}},
    {{"誘導開始(hbl)", 0, 40, 0}, {"誘導終了(hbl)", 0, 999, 999}, {"対象勢力", 0, 7, 0}},
    {{"誘導開始(hbl)", 0, 40, 0}, {"誘導終了(hbl)", 0, 999, 999}, {"", 0, 0, 0}},
    {{"誘導開始(hbl)", 0, 40, 0}, {"誘導終了(hbl)", 0, 999, 999}, {"対象勢力", 0, 7, 0}},
    {{"波の最大(hbl)", 0, 100, 4}, {"波の速度", 0, 100, 4}, {"開始角度", 0, 359, 0}},
    {{"軌道変更(hbl)", 0, 40, 0}, {"", 0, 0, 0}, {"", 0, 0, 0}},
};
const cString g_szBlockSummonMode[4] = {"ブロックを召喚", "ブロックを消す", "ブロックがなければ召喚、ブロックがあれば消す", ""};
// Value 2 takes the faction from a number.
const cString g_szSummonFaction[4] = {"パレットの設定に準ずる", "使用者と同じ", "番号で指定", ""};
