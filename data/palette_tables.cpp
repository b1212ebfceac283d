// Option texts of the palette records.
#include "data/palette_tables.h"

// Each inheritance table is indexed by inheritance kind. Placed objects offer kinds 0-2, stage
// palette entries 0-1, and common palette entries only 0.
const cString g_szInheritKindPlaced[4] = {"継承しない", "コモンパレット", "ステージパレット", ""};
const cString g_szInheritKindStage[3] = {"継承しない", "コモンパレット", ""};
const cString g_szInheritKindCommon[2] = {"継承しない", ""};
// Two choices, followed by the closing empty entry.
const cString g_szInheritKindDefault[3] = {"継承しない", "ステージパレット", ""};

const cString g_szBlockGraphicKind[6] = {"ブロック", "キャラ", "アイテム", "ショット", "専用bmp", ""};
const cString g_szGraphicKind[6] = {"ブロック", "キャラ", "アイテム", "ショット", "専用bmp", ""};
const cString g_szTransparent[3] = {"OFF", "ON", ""};
const cString g_szOnOff[3] = {"OFF", "ON", ""};
const cString g_szMarkDisplay[4] = {"表示しない", "表示する", "エディターでのみ表示", ""};
// Index 0 is value 1, no enlargement. Index 2 (×9) is value 3, and the factor is the square of the
// value.
const cString g_szEnlarge[11] = {"しない", "×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100", ""};

const cString g_szBlockType[4] = {"当たらない", "当たる", "主人公が当たると即死", ""};
// Index 0 (none) is value -1, stored as 255. Index 1 ("0") is faction 0, and so on up to index 8
// ("7").
const cString g_szIgnoreFaction[10] = {"なし", "0", "1", "2", "3", "4", "5", "6", "7", ""};
const cString g_szBlockAction[7] = {
    "なし", "ジャンプ X=高さ(hbl)", "ジャンプ禁止", "移動速度変更 X=％", "左移動 X=移動速度", "右移動 X=移動速度", "",
};
// The item source of a block follows the inheritance kinds: 0 none, 1 common, 2 stage. The common
// variant stops at 1.
const cString g_szObtainItem[4] = {"なし", "コモンパレット", "ステージパレット", ""};
const cString g_szObtainItemCommon[3] = {"なし", "コモンパレット", ""};

const cString g_szTakeType[4] = {"1回だけ取れる", "何回でも取れる", "取れない", ""};
const cString g_szItemFlowOp[4] = {"追加", "変更", "削除", ""};
// Index 0 deletes all flows. Index 1 (A) is flow ID 1, up to index 26 (Z), which is 26.
const cString g_szItemFlowId[28] = {
    "全て削除", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "",
};

const cString g_szControl[3] = {"プレイヤー", "コンピューター", ""};
const cString g_szPlayerNo[2] = {"1", ""};
const cString g_szFlying[5] = {"OFF", "ON (ブロックをすり抜ける)", "ON (ブロックに当たる)", "ON (ブロックに当たると即死)", ""};
const cString g_szInvincible[4] = {"OFF", "ON (ショットが当たる)", "ON (ショットがすり抜ける)", ""};
const cString g_szCharaBlock[3] = {"OFF", "ON", ""};
const cString g_szSightShape[6] = {
    "画面内全て", "キャラを中心とした円形", "キャラの前方に円形", "キャラを中心とした正方形", "キャラの前方に正方形", "",
};
const cString g_szRamRange[5] = {
    "キャラ対キャラの当たり判定範囲（推奨）", "キャラ対ショットの当たり判定範囲", "ショット対キャラの当たり判定範囲", "32×32", "",
};
const cString g_szActRange[5] = {"画面内", "X座標のみ画面内", "Y座標のみ画面内", "全範囲", ""};
const cString g_szActJudge[4] = {
    "範囲かグループが真なら成立", "一度範囲かグループが真になると、以後無条件で成立", "範囲とグループが偽なら成立", "",
};
// Index 0 (×4) is value 2 and index 8 (×100) is value 10; the labels are those of g_szEnlarge
// without its first entry.
const cString g_szGiantSize[10] = {"×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100", ""};
