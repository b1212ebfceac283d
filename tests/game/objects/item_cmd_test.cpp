// Item commands run by the hero that takes an item: the table's stop and go-on results, the
// item-message flag, the hero's HP, and フローの変更 on the hero's flows, deferred while the
// hero's own flows run.
#include "game/objects/item_cmd.h"
#include "tests/game/objects/chara_fixture.h"

#include <vector>

namespace {
enum { kChangeFlow = 1, kClear = 2, kMessage = 4, kWarp = 5, kCode = 21 };

class ItemCmdTest : public CharaTest {
protected:
    void SetUp() override {
        CharaTest::SetUp();
        Reset();
    }
    // The hero with flows of IDs A, B, A.
    void Reset() {
        m_Def = Def({IdFlow(1), IdFlow(2), IdFlow(1)});
        Player.assign(1, cHero());
        Hero().Setup(0, &m_Def, 5 * 32, 5 * 32);
        Hero().m_nHp = 100;
    }
    static cHero& Hero() { return Player.CheckedAt(0); }
    static cEdFlow IdFlow(int id) {
        cEdFlow f = Flow(TRIG_ALWAYS, {Cmd(2, 10)});
        f.m_nID = (int8_t)id;
        return f;
    }
    // フローの変更 with 操作 op and 削除ID id, inserting one flow of ID 9.
    static cEdCommand ChangeFlow(int op, int id) {
        cEdCommand c = Cmd(kChangeFlow, 0);
        c.m_Params[0] = op;
        c.m_Params[1] = id;
        c.m_Flows.push_back(IdFlow(9));
        return c;
    }
    static std::vector<int> Ids() {
        std::vector<int> ids;
        for (const cEdFlow& f : Hero().m_Def.m_vFlow) ids.push_back(f.m_nID);
        EXPECT_EQ(ids.size(), Hero().m_vRunFlow.size());
        return ids;
    }
    static int Run(std::vector<cEdCommand> cmds) {
        cCommandList list;
        for (auto& c : cmds) list.push_back(c);
        return Hero().RunItemCommands(list);
    }
    cEdChara m_Def;
};
}  // namespace

TEST_F(ItemCmdTest, ChangeFlowAddsReplacesAndDeletesTheHerosFlows) {
    struct Case { int op, id; std::vector<int> ids; };
    const Case cases[] = {
        {0, 0, {1, 2, 1, 9}},  // 追加 appends
        {1, 1, {9, 2}},        // 変更 takes the place of the first removed flow
        {1, 5, {1, 2, 1, 9}},  // ... or appends when no flow has the ID
        {1, 0, {9}},           // ... or after 全て削除
        {2, 1, {2}},           // 削除 by ID
        {2, 0, {}},            // 全て削除
        {3, 1, {1, 2, 1}},     // an unknown operation does nothing
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.op * 10 + c.id);
        Reset();
        EXPECT_EQ(0, Run({ChangeFlow(c.op, c.id)}));
        EXPECT_EQ(c.ids, Ids());
    }
}

TEST_F(ItemCmdTest, ChangeFlowWaitsWhileTheHerosOwnFlowsRun) {
    m_Stage.m_lpCurChara = &Hero();
    EXPECT_EQ(0, Run({ChangeFlow(2, 0)}));
    EXPECT_EQ((std::vector<int>{1, 2, 1}), Ids());
    ASSERT_EQ(1u, Hero().m_vItemCmd.size());
    // The hero runs it after its flows of the frame.
    ExecChangeFlow(&Hero(), Hero().m_vItemCmd[0], 1);
    EXPECT_EQ(std::vector<int>{}, Ids());
    // Another character's flows running: the change is made at once.
    m_Stage.m_lpCurChara = nullptr;
    EXPECT_EQ(0, Run({ChangeFlow(0, 0)}));
    EXPECT_EQ(std::vector<int>{9}, Ids());
}

TEST_F(ItemCmdTest, ListStopsAtAClearOrWhenTheHerosHpIsGone) {
    const cEdCommand add = ChangeFlow(0, 0);
    struct Case { std::vector<cEdCommand> cmds; int hp, result, added; };
    const Case cases[] = {
        {{Cmd(kMessage, 0), Cmd(kClear, 0), Cmd(kMessage, 0)}, 100, 1, 0},
        {{add, Cmd(kClear, 0), add}, 100, 1, 1},
        {{Cmd(kWarp, 0), Cmd(kCode, 0), add}, 100, 0, 1},  // ワープ and コードの実行 never stop it
        {{Cmd(0, 0), Cmd(22, 0), Cmd(-1, 0), add}, 100, 0, 1},
        {{add, add}, 0, 2, 1},
        {{}, 0, 2, 0},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_ROW(row++);
        Reset();
        Hero().m_nHp = c.hp;
        EXPECT_EQ(c.result, Run(c.cmds));
        EXPECT_EQ(3u + c.added, Ids().size());
    }
}

TEST_F(ItemCmdTest, EveryMessageAfterTheFirstOfAListIsConsecutive) {
    m_Stage.m_bItemMsg = 1;
    EXPECT_EQ(0, Run({ChangeFlow(0, 0)}));
    EXPECT_EQ(0, m_Stage.m_bItemMsg);  // each list starts afresh
    EXPECT_EQ(0, Run({Cmd(kMessage, 0), Cmd(kMessage, 0)}));
    EXPECT_EQ(1, m_Stage.m_bItemMsg);
}
