// Command lines of the flow and item command lists, byte for byte.
#include "editor/commands/cmd_summary.h"
#include "tests/editor/commands/summary_fixture.h"
#include "tests/support/test_support.h"

#include <functional>

namespace {

// A command of flow kind k (item kind with bEvent) with its parameters and records.
cEdCommand Cmd(int k, std::initializer_list<int32_t> params = {}, bool bEvent = false) {
    // The command starts zeroed at its kind's ParamCount. The listed values fill slots from index
    // 0 on, and movement or shot records are added only when the kind needs them, so tests can
    // dereference them.
    cEdCommand c;
    c.m_bEventCmd = bEvent;
    c.m_nKind = (int8_t)k;
    c.m_Params.assign((size_t)c.ParamCount(), 0);
    size_t i = 0;
    // Each listed value overwrites the slot at its position through CheckedAt, with i counting up
    // from 0.
    for (int32_t p : params) c.m_Params.CheckedAt((int)i++) = p;
    if (c.NeedsMove()) c.NewMove();
    if (c.NeedsShot()) c.NewShot();
    return c;
}

cString Line(const cEdCommand& c) {
    cString s;
    FormatCmdSummary(s, c);
    return s;
}

struct Row {
    int line;
    // A factory rather than a built command, so each row gets a fresh command when Check runs it.
    std::function<cEdCommand()> make;
    const char* want;
};

void Check(const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, r.want);
        // Each row's command is turned into its summary line and compared byte for byte with the
        // expected text.
        EXPECT_EQ(Line(r.make()), r.want);
    }
}

}  // namespace

TEST_F(SummaryTest, TimePrefixesAndLayout) {
    // The time shown is m_nTime with "P-" in front when m_bParallel is exactly 1. A jump with
    // parameters, a key-waiting message, or picture mode 4 shows "?". Message slot 6 set to 1
    // shows "P-∞", and set to 2 takes the time from slot 7. Slot 15 shows "P-0" and the erase
    // text.
    Check({
        {__LINE__, [] { auto c = Cmd(1); c.m_nTime = 10; return c; }, "10 ◆ ウエイト ◆"},
        {__LINE__, [] { auto c = Cmd(1); c.m_nTime = 10; c.m_bParallel = 1; return c; }, "P-10 ◆ ウエイト ◆"},
        // Only a parallel flag of exactly 1 counts.
        {__LINE__, [] { auto c = Cmd(1); c.m_nTime = 10; c.m_bParallel = 2; return c; }, "10 ◆ ウエイト ◆"},
        {__LINE__, [] { auto c = Cmd(8); c.m_nTime = -3; return c; }, "-3 ◆ 移動の無効化 ◆"},
        {__LINE__, [] { auto c = Cmd(10, {2, 0, 40, 0, 10}); c.m_bParallel = 1; return c; }, "P-? ◆ ジャンプ ◆ 高さ10～40"},
        {__LINE__, [] { return Cmd(10, {1, 0, 40}); }, "? ◆ ジャンプ ◆ 高さ40"},
        {__LINE__, [] { return Cmd(10, {7, 0, 40}); }, "? ◆ ジャンプ ◆"},
        // A message or a picture that waits for a key shows "?" even in parallel.
        {__LINE__, [] { auto c = Cmd(19); c.m_strText = "%s%n hi"; c.m_bParallel = 1; return c; }, "? ◆ メッセージ ◆ %s%n hi"},
        {__LINE__, [] { auto c = Cmd(19); c.m_Params[6] = 1; return c; }, "P-∞ ◆ メッセージ ◆ "},
        {__LINE__, [] { auto c = Cmd(19); c.m_Params[6] = 2; c.m_Params[7] = 25; return c; }, "25 ◆ メッセージ ◆ "},
        {__LINE__, [] { auto c = Cmd(19); c.m_Params[15] = 1; return c; }, "P-0 ◆ メッセージ ◆ メッセージの消去"},
        {__LINE__, [] { auto c = Cmd(31, {0}); c.m_bParallel = 1; return c; }, "P-0 ◆ ピクチャーの表示 ◆ ピクチャーの消去"},
        {__LINE__, [] { auto c = Cmd(31, {4}); c.m_bParallel = 1; return c; }, "? ◆ ピクチャーの表示 ◆ ?"},
    });
}

TEST_F(SummaryTest, MovementTimes) {
    // The lambda builds a movement of the given kind with time 7 and sets the time mode, speed,
    // distance and distance unit on its record.
    auto move = [](int kind, int mode, int speed, int dist, int unit) {
        auto c = Cmd(kind);
        c.m_nTime = 7;
        c.m_pMove->m_nTimeMode = (int8_t)mode;
        c.m_pMove->m_nSpeed = (int16_t)speed;
        c.m_pMove->m_nDistance = (int16_t)dist;
        c.m_pMove->m_nDistanceUnit = (int8_t)unit;
        return c;
    };
    // The estimated times fit distance in dots ÷ speed × 5 ÷ 3, followed by "?". For example, 80 ÷
    // 10 gives 13.3, and 5 × 16 ÷ 30 gives 4.4. Speed 0 gives 0.0. Time mode 0 shows m_nTime, and
    // an unknown mode 9 drops the detail but keeps the time.
    Check({
        {__LINE__, [&] { return move(2, 2, 30, 5, 0); }, "4.4? ◆ 直線移動 ◆ 前 速30 距5"},
        {__LINE__, [&] { return move(2, 2, 0, 5, 0); }, "0.0? ◆ 直線移動 ◆ 前 速0 距5"},
        {__LINE__, [&] { return move(3, 2, 10, 80, 1); }, "13.3? ◆ 地上折り返し移動 ◆ 速10 距80dot"},
        {__LINE__, [&] { return move(5, 0, 12, 0, 0); }, "7 ◆ 突撃移動 ◆ 時7 速12"},
        {__LINE__, [&] { return move(6, 1, 12, 3, 1); }, "7 ◆ 誘導移動 ◆ 時7 距3dot"},
        {__LINE__, [&] { return move(6, 9, 12, 3, 1); }, "7 ◆ 誘導移動 ◆"},
        {__LINE__, [&] {
             auto c = move(4, 1, 4, 360, 0);
             // The circle's span prints m_nAngle to m_nDistance, here 0 to 360. Its estimate is
             // 360 ÷ 4 × 5 ÷ 3 = 150.0.
             c.m_pMove->m_nAngle = 0;
             return c;
         }, "150.0? ◆ 円移動 ◆ 速4 角0～360"},
        {__LINE__, [&] {
             auto c = move(4, 0, 4, 90, 0);
             c.m_pMove->m_nAngle = -90;
             return c;
         }, "7 ◆ 円移動 ◆ 時7 角-90～90"},
        {__LINE__, [&] { return move(4, 1, 0, 360, 0); }, "0.0? ◆ 円移動 ◆ 速0 角0～360"},
    });
}

TEST_F(SummaryTest, Directions) {
    // The lambda builds a movement whose direction and target fields come from its arguments, with
    // fixed target coordinates (12, -4). Time mode 9 removes the time part, so each line begins
    // with m_nTime 0.
    auto dir = [](int kind, int mode, int d, int angle, int useX, int useY) {
        auto c = Cmd(kind);
        auto& m = *c.m_pMove;
        m.m_nDirMode = (int8_t)mode;
        m.m_nDirection = (int8_t)d;
        m.m_nAngle = (int16_t)angle;
        m.m_bUseTargetX = (int8_t)useX;
        m.m_bUseTargetY = (int8_t)useY;
        m.m_nTargetX = 12;
        m.m_nTargetY = -4;
        m.m_nTimeMode = 9;  // no time part
        return c;
    };
    // Direction mode 0 prints a direction name and the angle, and an index outside the table (40)
    // prints "?". Mode 1 prints the target and uses "-" for an axis whose use flag is 0, but kind
    // 7 prints both axes whatever the flags. Kind 7 mode 2 prints nothing.
    Check({
        {__LINE__, [&] { return dir(2, 0, 8, 45, 1, 1); }, "0 ◆ 直線移動 ◆ 左上45"},
        {__LINE__, [&] { return dir(2, 0, 40, 0, 1, 1); }, "0 ◆ 直線移動 ◆ ?"},
        {__LINE__, [&] { return dir(2, 1, 0, 0, 1, 1); }, "0 ◆ 直線移動 ◆ 目標(12,-4)"},
        {__LINE__, [&] { return dir(2, 1, 0, 0, 1, 0); }, "0 ◆ 直線移動 ◆ 目標(12,-)"},
        {__LINE__, [&] { return dir(2, 1, 0, 0, 0, 1); }, "0 ◆ 直線移動 ◆ 目標(-,-4)"},
        {__LINE__, [&] { return dir(2, 1, 0, 0, 0, 0); }, "0 ◆ 直線移動 ◆ 目標(-,-)"},
        {__LINE__, [&] { return dir(7, 1, 0, 0, 0, 0); }, "0 ◆ 画面外回避移動 ◆ 目標(12,-4)"},
        {__LINE__, [&] { return dir(7, 2, 0, 0, 0, 0); }, "0 ◆ 画面外回避移動 ◆"},
    });
}

TEST_F(SummaryTest, ShotsAndSummons) {
    // The lambda builds a shot-type command with a fixed formation, count, clones, direction,
    // angle, speed, power and move type on its record.
    auto shot = [](int kind) {
        auto c = Cmd(kind);
        auto& s = *c.m_pShot;
        s.m_nFormation = 2;
        s.m_nCount = 3;
        s.m_nClones = 1;
        s.m_nDirection = 1;
        s.m_nAngle = -15;
        s.m_nSpeed = 40;
        s.m_nPower = 100;
        s.m_nMoveType = 1;
        return c;
    };
    // The lambda builds a summon of the given kind and sets its mode, source palette and entry
    // index.
    auto summon = [](int kind, int mode, int source, int index) {
        auto c = Cmd(kind);
        c.m_pShot->m_nSummonMode = (int8_t)mode;
        c.m_pShot->m_nSummonPalette = (int8_t)source;
        c.m_pShot->m_nSummonIndex = (int16_t)index;
        return c;
    };
    // Summon entries print as three-digit numbers with the fixture's palette name. Source 1 gives
    // s-three and source 0 gives c-two, while an unknown source 4 gives an empty name. Mode 1
    // prints the removal text and mode 5 prints nothing. An item index of -1 prints "-001" with no
    // name.
    Check({
        {__LINE__, [&] { return shot(11); }, "0 ◆ ショット ◆ 拡散 数3(1) 後-15 速40 威100 主人公を狙う"},
        {__LINE__, [&] { return shot(12); }, "0 ◆ ソード ◆ blade 威100"},
        {__LINE__, [&] { auto c = shot(12); c.m_pShot->m_nMoveType = 9; return c; }, "0 ◆ ソード ◆ ? 威100"},
        {__LINE__, [&] { return summon(13, 0, 1, 7); }, "0 ◆ ブロック召喚 ◆ 「007 」"},
        {__LINE__, [&] { return summon(13, 2, 1, 3); }, "0 ◆ ブロック召喚 ◆ 「003 s-three」"},
        {__LINE__, [&] { return summon(13, 0, 0, 2); }, "0 ◆ ブロック召喚 ◆ 「002 c-two」"},
        {__LINE__, [&] { return summon(13, 0, 4, 2); }, "0 ◆ ブロック召喚 ◆ 「002 」"},
        {__LINE__, [&] { return summon(13, 1, 0, 2); }, "0 ◆ ブロック召喚 ◆ ブロックを消す"},
        {__LINE__, [&] { return summon(13, 5, 0, 2); }, "0 ◆ ブロック召喚 ◆"},
        {__LINE__, [&] { return summon(15, 1, 1, 2); }, "0 ◆ アイテム召喚 ◆ 「002 coin」"},
        {__LINE__, [] { return Cmd(24, {1, 2}); }, "0 ◆ アイテムの取得 ◆ 「002 coin」"},
        {__LINE__, [] { return Cmd(24, {1, -1}); }, "0 ◆ アイテムの取得 ◆ 「-001 」"},
    });
}

TEST_F(SummaryTest, FlowMessageWarpTarget) {
    // Flow operations print the action and the target mode from slots 0 and 1, and an unknown
    // value prints "?". Stage clear ignores m_nTime 50 and shows 0. The game wait shows its slot-0
    // count, 30, as its time.
    Check({
        {__LINE__, [] { return Cmd(16, {2, 2, 3}); }, "0 ◆ フローの操作 ◆ 一時停止 IDで指定(C)"},
        {__LINE__, [] { return Cmd(16, {0, 1}); }, "0 ◆ フローの操作 ◆ 開始 このフロー以外全て"},
        {__LINE__, [] { return Cmd(16, {9, 2, 99}); }, "0 ◆ フローの操作 ◆ ? IDで指定(?)"},
        {__LINE__, [] { auto c = Cmd(17); c.m_nTime = 50; return c; }, "0 ◆ ステージクリア ◆"},
        {__LINE__, [] { return Cmd(18, {30}); }, "30 ◆ ゲームウエイト ◆"},
        {__LINE__, [] {
             // A warp is built with direction mode 1, direction 3 and distance 6, so the line
             // reads as a direction and a distance from the target.
             auto c = Cmd(20);
             c.m_pMove->m_nDirMode = 1;
             c.m_pMove->m_nDirection = 3;
             c.m_pMove->m_nDistance = 6;
             return c;
         }, "0 ◆ ワープ ◆ ターゲットからの方向と距離で指定 右 距6"},
        {__LINE__, [] {
             // A warp is built with direction mode 2, target type 1 and the point (3, 9), so the
             // line reads as an absolute target position.
             auto c = Cmd(20);
             c.m_pMove->m_nDirMode = 2;
             c.m_pMove->m_nTargetType = 1;
             c.m_pMove->m_nTargetX = 3;
             c.m_pMove->m_nTargetY = 9;
             return c;
         }, "0 ◆ ワープ ◆ 目標座標で指定 絶対座標 (3,9)"},
        {__LINE__, [] { return Cmd(21, {2}); }, "0 ◆ ターゲットの設定 ◆ 最も近いキャラ"},
        {__LINE__, [] { return Cmd(9, {5}); }, "0 ◆ 向き変更 ◆ 最後にブロックが当たった方の逆を向く"},
        {__LINE__, [] { return Cmd(9, {6}); }, "0 ◆ 向き変更 ◆ ?"},
        {__LINE__, [] { auto c = Cmd(36); c.m_strText = "C1 = 5"; return c; }, "0 ◆ コードの実行 ◆ C1 = 5"},
    });
}

TEST_F(SummaryTest, StatusOperations) {
    // p0 what, p1 variable kind, p2 number, p3 subject, p4 status, p5 operator, p6 operand kind,
    // p7 constant, p8 p9 random, p10 variable kind, p11 number, p12 subject, p13 status, p14 %
    Check({
        {__LINE__, [] { return Cmd(22, {0, 0, 0, 1, 1, 1, 0, 5}); }, "0 ◆ ステータスの操作 ◆ ターゲット の HP を ＋ 5"},
        {__LINE__, [] { return Cmd(22, {0, 0, 3, 0, 0, 0, 1, 0, 1, 6}); }, "0 ◆ ステータスの操作 ◆ 自分 の 「3 キャラ変数-3」を ＝ 1～6"},
        {__LINE__, [] { return Cmd(22, {0, 0, 0, 2, 3, 3, 2, 0, 0, 0, 0, 0, 2, 1, 1}); }, "0 ◆ ステータスの操作 ◆ スコア を × 横スクロール速度%"},
        {__LINE__, [] { return Cmd(22, {1, 0, 7, 0, 0, 6, 3, 0, 0, 0, 1, 3}); }, "0 ◆ ステータスの操作 ◆ 「007 score」を X ％ 「003 door」"},
        {__LINE__, [] { return Cmd(22, {1, 1, 300, 0, 0, 5, 2, 0, 0, 0, 0, 9, 1, 0}); }, "0 ◆ ステータスの操作 ◆ 「300 ?」を ÷ X の余り ターゲット の 「?」"},
        {__LINE__, [] { return Cmd(22, {5, 0, 0, 0, 0, 9, 7}); }, "0 ◆ ステータスの操作 ◆ ?"},
        {__LINE__, [] { return Cmd(23, {0, 5, 2}); }, "0 ◆ ステータスの操作2 ◆ 自分 の 巨大化 を ×4 にする"},
        {__LINE__, [] { return Cmd(23, {1, 5, 0}); }, "0 ◆ ステータスの操作2 ◆ ターゲット の 巨大化 を ? にする"},
        {__LINE__, [] { return Cmd(23, {1, 3, 3}); }, "0 ◆ ステータスの操作2 ◆ ターゲット の 飛行 を ON (ブロックに当たると即死) にする"},
        {__LINE__, [] { return Cmd(23, {2, 1, 1}); }, "0 ◆ ステータスの操作2 ◆ 縦スクロール を オートスクロール にする"},
        {__LINE__, [] { return Cmd(23, {0, 9, 0}); }, "0 ◆ ステータスの操作2 ◆ 自分 の ? を ? にする"},
        {__LINE__, [] { return Cmd(23, {3, 0, 0}); }, "0 ◆ ステータスの操作2 ◆"},
    });
}

TEST_F(SummaryTest, DatabaseRecordsAndTimes) {
    // Times for animations and effects come from the fixture's records and stay 0 for an unknown
    // record. 60000 does not wrap at 16 bits. The round-trip flag doubles flash's 20000 to 40000.
    // Screen colour multiplies slot 5 by slot 7 (999 × 99 = 98901), while restoring shows slot 5
    // alone.
    Check({
        {__LINE__, [] { return Cmd(27, {2}); }, "9999 ◆ アニメの実行 ◆ long"},
        {__LINE__, [] { return Cmd(27, {1}); }, "1 ◆ アニメの実行 ◆ walk"},
        {__LINE__, [] { return Cmd(27, {3}); }, "0 ◆ アニメの実行 ◆ ?"},
        {__LINE__, [] { return Cmd(26, {-1}); }, "0 ◆ 基本アニメセットの変更 ◆ ?"},
        {__LINE__, [] { return Cmd(28, {0}); }, "P-0 ◆ エフェクトの実行 ◆ エフェクトの消去"},
        // Frame times past 16 bits add up in 32.
        {__LINE__, [] { return Cmd(28, {1}); }, "60000 ◆ エフェクトの実行 ◆ boom"},
        {__LINE__, [] { return Cmd(28, {2}); }, "0 ◆ エフェクトの実行 ◆ ?"},
        {__LINE__, [] { return Cmd(29, {0}); }, "5 ◆ キャラエフェクトの実行 ◆ なし"},
        {__LINE__, [] { return Cmd(29, {1, 2, 1}); }, "40000 ◆ キャラエフェクトの実行 ◆ flash 往復実行 ループ実行"},
        {__LINE__, [] { return Cmd(29, {1, 0, 0}); }, "20000 ◆ キャラエフェクトの実行 ◆ flash"},
        {__LINE__, [] { return Cmd(29, {8, 5, 0}); }, "0 ◆ キャラエフェクトの実行 ◆ ? ?"},
        {__LINE__, [] { return Cmd(30, {0}); }, "0 ◆ 画面エフェクトの実行 ◆ なし"},
        {__LINE__, [] { return Cmd(34, {1}); }, "0 ◆ 効果音の再生 ◆ jump"},
        {__LINE__, [] { return Cmd(35, {1}); }, "0 ◆ BGMの再生 ◆ ?"},
        // 999 × 99 does not turn negative.
        {__LINE__, [] { return Cmd(32, {1, 2, 3, 40, 0, 999, 1, 99}); }, "98901 ◆ 画面の色を変更 ◆ R1 G2 B3 40% 瞬間表示 × 99"},
        {__LINE__, [] { return Cmd(32, {1, 2, 3, 40, 1, 9, 0, 99}); }, "9 ◆ 画面の色を変更 ◆ 元に戻す"},
        {__LINE__, [] { return Cmd(33, {3, 2}); }, "0 ◆ 背景の変更 ◆ 3番 を 反転(表示⇔非表示)"},
        {__LINE__, [] { return Cmd(25, {1, 5, 0}); }, "0 ◆ グラフィックの変更 ◆"},
    });
}

TEST_F(SummaryTest, ItemCommandsUseTheirOwnNamesAndFlowFormatters) {
    // Item kinds use their own names, but their details come from the flow formatters. For
    // example, item 9 prints the same line as flow kind 24.
    Check({
        {__LINE__, [] { return Cmd(2, {}, true); }, "0 ◆ ステージクリア ◆"},
        {__LINE__, [] { auto c = Cmd(1, {}, true); c.m_bParallel = 1; return c; }, "P-0 ◆ フローの変更 ◆"},
        {__LINE__, [] { return Cmd(9, {1, 2}, true); }, "0 ◆ アイテムの取得 ◆ 「002 coin」"},
        {__LINE__, [] { return Cmd(13, {0}, true); }, "P-0 ◆ エフェクトの実行 ◆ エフェクトの消去"},
        {__LINE__, [] { auto c = Cmd(21, {}, true); c.m_strText = "S2 = 1"; return c; }, "0 ◆ コードの実行 ◆ S2 = 1"},
    });
    // From 2 to kEventCmdKinds, each item summary entry must equal the flow entry at k +
    // kEventCmdShift, so the two tables cannot drift apart.
    for (int k = 2; k <= kEventCmdKinds; k++) EXPECT_EQ(g_EventCmdSummaryTable[k], g_CmdSummaryTable[k + kEventCmdShift]) << k;
}

TEST_F(SummaryTest, KindsOutsideTheTablesAndDamagedRecordsGiveNoCrash) {
    for (int k : {0, -1, 37, 100, -128, 127}) {
        for (int ev : {0, 1}) {
            // Neither the parameters nor any record is set, so these commands reach the formatter
            // with an out-of-range kind and nothing else.
            cEdCommand c;
            c.m_bEventCmd = (int8_t)ev;
            c.m_nKind = (int8_t)k;
            // Kinds outside both tables, for flows and items alike, give an empty line instead of
            // an out-of-range read.
            EXPECT_EQ(Line(c), "") << k;
        }
    }
    // Every kind without its parameters or its movement or shot record.
    for (int k = 1; k <= kCmdKinds; k++) {
        // Each valid kind is formatted with no parameters and no movement or shot record, and it
        // must still print some text.
        cEdCommand c;
        c.m_nKind = (int8_t)k;
        EXPECT_FALSE(Line(c).empty()) << k;
    }
    cEdCommand c;
    c.m_nKind = 99;
    cString s;
    // AppendCmdName writes only the separator and name part, and an unknown kind 99 gets "?" as
    // its name.
    AppendCmdName(s, c);
    EXPECT_EQ(s, " ◆ ?");
}
