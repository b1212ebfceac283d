// The state-change and item-gain commands: new values, which state a choice names, the note.
#include "data/stage_tables.h"
#include "editor/commands/cmd_state.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

TEST(CmdState, NewCommandsRunInParallel) {
    cEdCommand s;
    s.m_Params.assign(3, 0);
    s.m_nTime = 5;
    // The time is set to 5 beforehand so this test can show that the defaults reset it to 0 as
    // well as setting the parallel flag.
    StateChangeNewDefaults(s);
    EXPECT_EQ(s.m_bParallel, 1);
    EXPECT_EQ(s.m_nTime, 0);
    cEdCommand g;
    g.m_Params.assign(2, 0);
    // The item-gain defaults leave parameter 0 at 0 and set parameter 1 to 1.
    GetItemNewDefaults(g);
    EXPECT_EQ(g.m_bParallel, 1);
    EXPECT_EQ(g.m_Params[0], 0);
    EXPECT_EQ(g.m_Params[1], 1);
}

TEST(CmdState, ChoiceNamesItsState) {
    // g_szScrollMode is filled before any StateDefOf lookup in this test. The subject-2 rows
    // expect scroll labels from it.
    InitScrollKindTable(g_szScrollMode);
    struct Row {
        int line;
        int subject, state;
        const char* name;  // nullptr: none
        int min, count;
        const char* first;
    } rows[] = {
        {__LINE__, 0, 0, "消滅", 0, 1, "ON"},
        {__LINE__, 1, 3, "飛行", 0, 4, "OFF"},
        {__LINE__, 0, 5, "巨大化", 1, 10, "しない"},
        {__LINE__, 2, 0, "横スクロール", 0, 2, "主人公の位置に合わせてスクロール"},
        {__LINE__, 2, 1, "縦スクロール", 0, 2, "主人公の位置に合わせてスクロール"},
        {__LINE__, 2, 5, nullptr, 0, 0, nullptr},
        {__LINE__, 3, 0, nullptr, 0, 0, nullptr},
        {__LINE__, 0, 7, nullptr, 0, 0, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, r.state);
        // StateDefOf returns null for an unknown subject (3) and for a state past its subject's
        // list, such as (0, 7) and (2, 5).
        const STATE_DEF* s = StateDefOf(r.subject, r.state);
        if (!r.name) {
            EXPECT_EQ(s, nullptr);
            continue;
        }
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->strName, r.name);
        EXPECT_EQ(s->nMin, r.min);
        // The label count is asserted first, so vLabels[0] is never read from an empty list.
        ASSERT_EQ((int)s->vLabels.size(), r.count);
        EXPECT_EQ(s->vLabels[0], r.first);
    }
    // StateListOf maps subject 1 to the character list and subject 2 to the system list, and -1
    // gives the empty list.
    EXPECT_EQ(StateListOf(1), kStateListChara);
    EXPECT_EQ(StateListOf(2), kStateListSystem);
    EXPECT_EQ(StateListOf(-1), kStateListNone);
}

TEST(CmdState, NoteShowsForAFlowsCommand) {
    // The note shows when the first flag is set, or when the second and third are both set. The
    // second flag on its own is not enough.
    EXPECT_TRUE(GetItemNoteShown(true, false, false));
    EXPECT_TRUE(GetItemNoteShown(false, true, true));
    EXPECT_FALSE(GetItemNoteShown(false, true, false));  // an item's own effect command
    EXPECT_FALSE(GetItemNoteShown(false, false, false));
}
