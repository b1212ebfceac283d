// Item commands: which flow kind's dialog edits each item kind, and the line an item command
// shows in the effect list.
#include "editor/commands/cmd_summary.h"
#include "editor/commands/item_cmd_kinds.h"
#include "tests/support/test_support.h"

namespace {

struct KIND_ROW {
    int line;
    int itemKind;
    int flowKind;
};

}  // namespace

TEST(ItemCmdKinds, EachItemKindOpensItsFlowKindsDialog) {
    const KIND_ROW rows[] = {
        {__LINE__, 1, 0},    // フローの変更 has its own dialog
        {__LINE__, 2, 17},   // ステージクリア
        {__LINE__, 9, 24},   // アイテムの取得
        {__LINE__, 21, 36},  // コードの実行
        {__LINE__, 0, 0},    {__LINE__, 22, 0}, {__LINE__, -1, 0}, {__LINE__, 127, 0},
    };
    for (const KIND_ROW& r : rows) {
        SCOPED_ROW_AT(r.line, r.itemKind);
        EXPECT_EQ(FlowKindOfItemKind(r.itemKind), r.flowKind);
    }
}

TEST(ItemCmdKinds, AnItemCommandShowsTheLineOfItsFlowKind) {
    cEdCommand stageClear;
    stageClear.m_bEventCmd = 1;
    stageClear.m_nKind = 2;
    stageClear.m_Params.assign((size_t)stageClear.ParamCount(), 0);
    cString line;
    FormatCmdSummary(line, stageClear);
    EXPECT_EQ(line, "0 ◆ ステージクリア ◆");
    for (int k = 2; k <= kEventCmdKinds; k++) {
        SCOPED_TRACE(k);
        cEdCommand item, flow;
        item.m_bEventCmd = 1;
        item.m_nKind = (int8_t)k;
        flow.m_nKind = (int8_t)FlowKindOfItemKind(k);
        item.m_Params.assign((size_t)item.ParamCount(), 0);
        flow.m_Params.assign((size_t)flow.ParamCount(), 0);
        cString a, b;
        FormatCmdSummary(a, item);
        FormatCmdSummary(b, flow);
        EXPECT_EQ(a, b);
    }
}
