// Option tables of flows, commands, movements and shots: lengths, texts and odd rows.
#include "data/flow_tables.h"
#include "tests/support/test_support.h"

namespace {

// Takes the array by reference so that N is the declared row count, deduced by the compiler. This
// count is independent of OptionCount, which reads the contents.
template <size_t N>
int Rows(const cString (&)[N]) { return (int)N; }

// OptionCount must equal the number of real options, and the declared rows must be exactly one
// more. This catches a missing or doubled end entry as well as an added or dropped option.
TEST(FlowTables, TextTableLengths) {
    struct Case { const char* name; const cString* table; int rows, count; const char* first; const char* last; };
    Case cases[] = {
        {"flow id", g_szFlowId, Rows(g_szFlowId), 27, "-", "Z"},
        {"group", g_szGroupId, Rows(g_szGroupId), 27, "-", "z"},
        {"timing", g_szTrigger, Rows(g_szTrigger), 20, "常時", "なし（フローの操作コマンドで実行）"},
        {"key state", g_szKeyState, Rows(g_szKeyState), 3, "--", "離"},
        {"key judge", g_szKeyJudge, Rows(g_szKeyJudge), 3, "全てのキーが真なら成立", "1つだけキーが真なら成立"},
        {"flow op", g_szFlowOp, Rows(g_szFlowOp), 6, "開始", "永久停止"},
        {"flow target", g_szFlowTarget, Rows(g_szFlowTarget), 3, "このフロー", "IDで指定"},
        {"subject2", g_szSubject2, Rows(g_szSubject2), 2, "自分", "ターゲット"},
        {"subject3", g_szSubject3, Rows(g_szSubject3), 3, "自分", "システム"},
        {"hero target", g_szHeroTarget, Rows(g_szHeroTarget), 2, "主人公", "ターゲット"},
        {"hero target system", g_szHeroTargetSystem, Rows(g_szHeroTargetSystem), 3, "主人公", "システム"},
        {"left kind", g_szLeftKind, Rows(g_szLeftKind), 2, "ステータス", "変数"},
        {"right kind", g_szRightKind, Rows(g_szRightKind), 4, "定数", "変数"},
        {"var kind", g_szVarKind, Rows(g_szVarKind), 2, "コモン変数", "ステージ変数"},
        {"calc", g_szCalcMode, Rows(g_szCalcMode), 3, "通常の計算", "現在値に対する％で指定"},
        {"situation", g_szSituation, Rows(g_szSituation), 4, "左向き", "画面内にいる"},
        {"stage clear", g_szStageClear, Rows(g_szStageClear), 3, "次のステージへ", "ワールドクリア"},
        {"message pos", g_szMessagePos, Rows(g_szMessagePos), 9, "画面中央に表示", "ステージ座標で指定"},
        {"message time", g_szMessageTime, Rows(g_szMessageTime), 3, "進行キーが押されるまで表示", "時間で指定"},
        {"target kind", g_szTargetKind, Rows(g_szTargetKind), 4, "主人公", "キャラ(キャラIDで指定)"},
        {"target range", g_szTargetRange, Rows(g_szTargetRange), 3, "全範囲（画面内のキャラ優先）", "画面内のみ"},
        {"palette", g_szPaletteSrc, Rows(g_szPaletteSrc), 2, "コモンパレット", "ステージパレット"},
        {"palette common", g_szPaletteSrcCommon, Rows(g_szPaletteSrcCommon), 1, "コモンパレット", "コモンパレット"},
        {"display pos", g_szDisplayPos, Rows(g_szDisplayPos), 5, "画面中央に表示", "ステージ座標で指定"},
        {"display time", g_szDisplayTime, Rows(g_szDisplayTime), 3, "進行キーが押されるまで表示", "時間で指定"},
        {"play mode", g_szEffectPlayMode, Rows(g_szEffectPlayMode), 3, "通常実行", "往復実行"},
        {"back show", g_szBackShow, Rows(g_szBackShow), 3, "表示", "反転(表示⇔非表示)"},
        {"facing", g_szFacing, Rows(g_szFacing), 6, "左を向く", "最後にブロックが当たった方の逆を向く"},
        {"jump", g_szJumpHeightModes, Rows(g_szJumpHeightModes), 3, "高さがキーで調節できない", "慣性移動速度に応じて高さを決定(主人公のみ有効)"},
        {"dir mode", g_szMoveSpecModes, Rows(g_szMoveSpecModes), 2, "方向で指定", "目標座標で指定"},
        {"warp", g_szWarpType, Rows(g_szWarpType), 3, "方向と距離で指定", "目標座標で指定"},
        {"direction", g_szMoveDir, Rows(g_szMoveDir), 13, "前", "入力方向"},
        {"target type", g_szMoveTargetKinds, Rows(g_szMoveTargetKinds), 4, "配置位置からの相対座標", "画面座標"},
        {"warp coords", g_szCoordKind, Rows(g_szCoordKind), 3, "相対座標", "画面座標"},
        {"rotation", g_szCircleRotations, Rows(g_szCircleRotations), 4, "右回り", "左向きなら左回り、右向きなら右回り"},
        {"time mode", g_szMoveTimeModes, Rows(g_szMoveTimeModes), 3, "時間と速度を指定", "速度と距離を指定"},
        {"circle time", g_szCircleTimeModes, Rows(g_szCircleTimeModes), 2, "時間を指定", "速度を指定"},
        {"unit", g_szLengthUnits, Rows(g_szLengthUnits), 2, "(hbl)で指定", "(dot)で指定"},
        {"formation", g_szShotFormation, Rows(g_szShotFormation), 6, "直進A", "包囲"},
        {"trajectory", g_szShotTrajectory, Rows(g_szShotTrajectory), 10, "直進", "落下"},
        {"summon mode", g_szBlockSummonMode, Rows(g_szBlockSummonMode), 3, "ブロックを召喚", "ブロックがなければ召喚、ブロックがあれば消す"},
        {"summon faction", g_szSummonFaction, Rows(g_szSummonFaction), 3, "パレットの設定に準ずる", "番号で指定"},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        EXPECT_EQ(OptionCount(c.table), c.count);
        // For example, g_szFlowId has 27 options and must be declared with 28 rows, the last being
        // its end entry.
        EXPECT_EQ(c.rows, c.count + 1);  // exactly one end entry
        EXPECT_EQ(c.table[0], c.first);
        // The first and last real options are checked by text, so a table shifted by one row fails
        // even when its length is right.
        EXPECT_EQ(c.table[c.count - 1], c.last);
    }
    // Middle rows are spot-checked because a swap or an insert-plus-delete between the ends would
    // keep both the length and the end rows intact.
    EXPECT_EQ(g_szFlowId[13], "M");
    EXPECT_EQ(g_szGroupId[26], "z");
    EXPECT_EQ(g_szTrigger[5], "ブロックキャラに当たった時");
    EXPECT_EQ(g_szTrigger[18], "ステージ開始前");
    EXPECT_EQ(g_szShotTrajectory[5], "近いキャラへ誘導（対象死亡時、誘導を無効化）");
    EXPECT_EQ(g_szMoveDir[4], "前Y");
}

// The command table is indexed by kind. Row 0 is an empty entry with no parameters, and every
// other row up to kCmdKinds must have a name and the parameter count from kCounts.
TEST(FlowTables, CommandKinds) {
    // Row 0 is empty; the counts are the parameter counts of the kinds.
    static const int kCounts[37] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5, 0, 0, 0, 0, 0, 3, 5, 1,
                                    17, 0, 10, 18, 3, 2, 3, 1, 1, 8, 3, 3, 14, 8, 2, 1, 2, 0};
    // Dividing the array size by the element size gives the built-in array's row count, 37,
    // matching kCounts.
    EXPECT_EQ(sizeof g_CmdTable / sizeof g_CmdTable[0], 37u);
    EXPECT_TRUE(g_CmdTable[0].strName.empty());
    // The bound is inclusive, so row kCmdKinds is checked too. Row 0 is exempt only from the name
    // check.
    for (int k = 0; k <= kCmdKinds; k++) {
        SCOPED_ROW(k);
        EXPECT_EQ(g_CmdTable[k].nParams, kCounts[k]);
        if (k) {
            EXPECT_FALSE(g_CmdTable[k].strName.empty());
        }
    }
    EXPECT_EQ(g_CmdTable[1].strName, "ウエイト");
    EXPECT_EQ(g_CmdTable[19].strName, "メッセージ");
    EXPECT_EQ(g_CmdTable[36].strName, "コードの実行");
    // g_CmdKindTable must refer to the same storage as g_CmdTable, not to a copy.
    EXPECT_EQ(&g_CmdKindTable[0], &g_CmdTable[0]);

    // Event kinds are flow kinds shifted by 15, except the nested-flow kind 1.
    EXPECT_EQ(sizeof g_EventCmdTable / sizeof g_EventCmdTable[0], 22u);
    // Event row 0 is empty like command row 0. Row 1 is checked separately because it has no
    // command counterpart at the shifted index.
    EXPECT_TRUE(g_EventCmdTable[0].strName.empty());
    EXPECT_EQ(g_EventCmdTable[1].strName, "フローの変更");
    EXPECT_EQ(g_EventCmdTable[1].nParams, 2);
    // Event row k must match command row k + 15 in both name and parameter count. For example,
    // event row 4 maps to command row 19, "メッセージ", and with 22 event rows, row 21 maps to row 36,
    // the last command row.
    for (int k = 2; k <= kEventCmdKinds; k++) {
        SCOPED_ROW(k);
        EXPECT_EQ(g_EventCmdTable[k].strName, g_CmdTable[k + 15].strName);
        EXPECT_EQ(g_EventCmdTable[k].nParams, g_CmdTable[k + 15].nParams);
    }
}

TEST(FlowTables, StatusRows) {
    // The chara table has 15 status rows and the system table has 5, fixed by the declared array
    // sizes.
    EXPECT_EQ(sizeof g_CharaStatusDef / sizeof g_CharaStatusDef[0], 15u);
    EXPECT_EQ(sizeof g_SystemStatusDef / sizeof g_SystemStatusDef[0], 5u);
    const STATUS_DEF& mark = g_CharaStatusDef[7];
    EXPECT_EQ(mark.strName, "マーク番号");
    EXPECT_EQ(mark.nMin, 0);
    EXPECT_EQ(mark.nMax, 119);
    // The operand range is kept separately from the value range, so a change may reach further
    // below than the value itself can go.
    EXPECT_EQ(mark.nOperandMin, -121);  // not -119
    EXPECT_EQ(mark.nOperandMax, 119);
    // Summing nB and nC over all rows, with nA required to be zero, pins which rows carry these
    // columns. nB totals 2 and appears on rows 1 and 2. nC totals 12, with rows 5 through 7
    // summing to 0.
    int percentOfMax = 0, percentOp = 0;
    for (auto& s : g_CharaStatusDef) {
        EXPECT_EQ(s.nA, 0);
        percentOfMax += s.nB;
        percentOp += s.nC;
    }
    EXPECT_EQ(percentOfMax, 2);  // HP and SP
    EXPECT_EQ(g_CharaStatusDef[1].nB, 1);
    EXPECT_EQ(g_CharaStatusDef[2].nB, 1);
    EXPECT_EQ(percentOp, 12);  // all but キャラID, Z座標 and マーク番号
    EXPECT_EQ(g_CharaStatusDef[5].nC + g_CharaStatusDef[6].nC + g_CharaStatusDef[7].nC, 0);
    EXPECT_EQ(g_CharaStatusDef[10].strName, "体当たりの衝撃");
    EXPECT_EQ(g_CharaStatusDef[10].nMin, -20);
    // The last chara row allows values down to -999999, far below the other rows checked here.
    EXPECT_EQ(g_CharaStatusDef[14].nMin, -999999);
    EXPECT_EQ(g_SystemStatusDef[1].strName, "横スクロール速度");
    EXPECT_EQ(g_SystemStatusDef[1].nOperandMin, -480);
    EXPECT_EQ(g_SystemStatusDef[4].nMax, 99);
}

// The chara state table has 7 rows. Each listed row gives its name, value range, label count and
// label base; row 2 is not among them.
TEST(FlowTables, StateRows) {
    EXPECT_EQ(sizeof g_CharaStateDef / sizeof g_CharaStateDef[0], 7u);
    struct Case { int row; const char* name; int lo, hi; size_t labels; int base; };
    Case cases[] = {
        {0, "消滅", 0, 0, 1, 0}, {1, "透明", 0, 1, 2, 0}, {3, "飛行", 0, 3, 4, 0},
        {4, "無敵", 0, 2, 3, 0}, {5, "巨大化", 1, 10, 10, 1}, {6, "オートスクロールとシンクロ", 0, 1, 2, 0},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.row);
        const STATE_DEF& s = g_CharaStateDef[c.row];
        EXPECT_EQ(s.strName, c.name);
        EXPECT_EQ(s.nMin, c.lo);
        EXPECT_EQ(s.nMax, c.hi);
        EXPECT_EQ(s.vLabels.size(), c.labels);
        EXPECT_EQ(s.nLabelBase, c.base);
        // One label per value.
        EXPECT_EQ((int)s.vLabels.size(), c.hi - c.lo + 1);
    }
    EXPECT_EQ(g_CharaStateDef[0].vLabels[0], "ON");
    EXPECT_EQ(g_CharaStateDef[3].vLabels[3], "ON (ブロックに当たると即死)");
    EXPECT_EQ(g_CharaStateDef[5].vLabels[9], "×100");

    // The scroll rows stay empty until the start-up fills them.
    static const cString scrollTypes[] = {"主人公の位置に合わせてスクロール", "オートスクロール", ""};
    // g_SystemStateDef is global. Its first two rows are copied before InitScrollKindTable fills
    // them and written back at the end, so tests that run later see them unfilled again.
    STATE_DEF saved[2] = {g_SystemStateDef[0], g_SystemStateDef[1]};
    // The list ends with an empty string, leaving two scroll options. These become labels 0 and 1
    // of both system state rows.
    InitScrollKindTable(scrollTypes);
    EXPECT_EQ(g_SystemStateDef[0].strName, "横スクロール");
    EXPECT_EQ(g_SystemStateDef[1].strName, "縦スクロール");
    // The loop runs over every declared row of g_SystemStateDef. Each must now allow 0 to 1, with
    // two labels and base 0.
    for (auto& s : g_SystemStateDef) {
        EXPECT_EQ(s.nMin, 0);
        EXPECT_EQ(s.nMax, 1);
        ASSERT_EQ(s.vLabels.size(), 2u);
        EXPECT_EQ(s.vLabels[1], "オートスクロール");
        EXPECT_EQ(s.nLabelBase, 0);
    }
    // The copies were taken before the fill, so empty fields here show the rows had no name or
    // labels until start-up filled them.
    EXPECT_TRUE(saved[0].strName.empty());
    EXPECT_TRUE(saved[1].vLabels.empty());
    g_SystemStateDef[0] = saved[0];
    g_SystemStateDef[1] = saved[1];
}

// Each shot formation and trajectory kind has a row of parameter slots, indexed [kind][slot]. A
// slot with an empty label has the range 0 to 0 and starts at 0.
TEST(FlowTables, ParameterLabels) {
    struct Case { const char* table; const PARAM_LABEL* row; const char* label; int lo, hi, start; };
    Case cases[] = {
        {"straight A", &g_ShotFormParamDef[0][0], "間隔(hbl)", 0, 40, 0},
        {"straight B 2", &g_ShotFormParamDef[1][1], "", 0, 0, 0},
        {"spread", &g_ShotFormParamDef[2][0], "角度", 0, 180, 30},
        {"thunder 2", &g_ShotFormParamDef[3][1], "列の数", 1, 50, 1},
        {"thunder 3", &g_ShotFormParamDef[3][2], "列の間隔(hbl)", 0, 40, 0},
        {"explosion", &g_ShotFormParamDef[4][0], "", 0, 0, 0},
        {"surround", &g_ShotFormParamDef[5][0], "距離(hbl)", 0, 40, 6},
        {"straight", &g_ShotMoveParamDef[0][0], "", 0, 0, 0},
        {"aim hero", &g_ShotMoveParamDef[1][0], "軌道変更(hbl)", 0, 40, 0},
        {"aim near 2", &g_ShotMoveParamDef[2][1], "対象勢力", 0, 7, 0},
        {"home hero 2", &g_ShotMoveParamDef[4][1], "誘導終了(hbl)", 0, 999, 999},
        {"home hero 3", &g_ShotMoveParamDef[4][2], "", 0, 0, 0},
        {"home near 3", &g_ShotMoveParamDef[5][2], "対象勢力", 0, 7, 0},
        {"home target 3", &g_ShotMoveParamDef[6][2], "", 0, 0, 0},
        {"home near B 3", &g_ShotMoveParamDef[7][2], "対象勢力", 0, 7, 0},
        {"wave 1", &g_ShotMoveParamDef[8][0], "波の最大(hbl)", 0, 100, 4},
        {"wave 2", &g_ShotMoveParamDef[8][1], "波の速度", 0, 100, 4},
        {"wave 3", &g_ShotMoveParamDef[8][2], "開始角度", 0, 359, 0},
        {"fall", &g_ShotMoveParamDef[9][0], "軌道変更(hbl)", 0, 40, 0},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.table);
        EXPECT_EQ(c.row->strLabel, c.label);
        EXPECT_EQ(c.row->nMin, c.lo);
        EXPECT_EQ(c.row->nMax, c.hi);
        // Each start value lies inside its range. For example, "home hero 2" starts at its
        // maximum, 999, and "thunder 2" starts at its minimum, 1.
        EXPECT_EQ(c.row->nStart, c.start);
    }
}

}  // namespace
