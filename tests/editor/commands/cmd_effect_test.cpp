// The effect and picture commands: new values and the enable rules of their dialogs.
#include "editor/commands/cmd_effect.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

// Turns each id's EnabledState into one character: '-' when it is negative (left as it is), 'E'
// when nonzero, 'D' when zero. The characters follow the order of ids.
std::string States(const CTRL_RULES& r, std::initializer_list<uint16_t> ids) {
    std::string s;
    for (uint16_t id : ids) {
        const int e = r.EnabledState(id);
        s += e < 0 ? '-' : e ? 'E' : 'D';
    }
    return s;
}

}  // namespace

// The parameters are sized and zeroed before EffectNewDefaults writes each kind's defaults into
// them. For example, kind 28 gets 1 at index 0 and 100 at index 6. Each new command is parallel.
TEST(CmdEffect, NewCommandsOfEachKind) {
    struct Row {
        int line;
        int kind, count;
        std::vector<int> want;
    } rows[] = {
        {__LINE__, 28, 8, {1, 0, 0, 0, 0, 0, 100, 0}},
        {__LINE__, 29, 3, {1, 0, 0}},
        {__LINE__, 30, 3, {1, 0, 0}},
        {__LINE__, 31, 14, {1, 0, 0, 0, 0, 0, 1, 100, 0, 10, 0, 0, 0, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, r.kind);
        cEdCommand c;
        c.m_Params.assign((size_t)r.count, 0);
        EffectNewDefaults(c, r.kind);
        EXPECT_EQ(std::vector<int>(c.m_Params.begin(), c.m_Params.end()), r.want);
        EXPECT_EQ(c.m_bParallel, 1);
    }
}

// Columns: position, X, Y, offset X, scale, pause.
TEST(CmdEffect, EffectRules) {
    // Effect 0 disables every column. With effect 1, position 0 disables X and Y, position 4
    // enables everything, and position 7 leaves X and Y as they are.
    struct Row {
        int line;
        int effect, pos;
        const char* states;
    } rows[] = {
        {__LINE__, 1, 0, "EDDEEE"},
        {__LINE__, 1, 4, "EEEEEE"},
        {__LINE__, 2, 3, "EEEEEE"},
        {__LINE__, 1, 7, "E--EEE"},
        {__LINE__, 0, 4, "DDDDDD"},
    };
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, r.states);
        EXPECT_EQ(States(EffectRules(r.effect, r.pos),
                         {IDC_EF_POS, IDC_EF_X, IDC_EF_Y, IDC_EF_OFS_X, IDC_EF_SCALE, IDC_EF_PAUSE}),
                  r.states);
    }
}

// Columns: position, X, front, follow, time mode, time, pause, ID.
TEST(CmdEffect, PictureRules) {
    // Picture 0 disables everything except the ID, which follows useId. Position 0 disables X and
    // follow, and mode 0 disables the time. Pause is ticked with mode 0 and cleared with mode 1.
    // In the other rows it is left unticked, and with position 2 and mode 5 it is not enabled or
    // disabled either.
    struct Row {
        int line;
        int picture, pos, mode;
        bool useId;
        const char* states;
        int pauseTick;
    } rows[] = {
        {__LINE__, 1, 0, 0, false, "EDEDEDDD", 1},
        {__LINE__, 1, 3, 1, false, "EEEEEDDD", 0},
        {__LINE__, 1, 4, 2, true, "EEEEEEEE", -1},
        {__LINE__, 1, 2, 5, false, "EDE-E--D", -1},
        {__LINE__, 0, 4, 2, true, "DDDDDDDE", -1},  // the ID still counts when erasing
        {__LINE__, 0, 0, 0, false, "DDDDDDDD", -1},
    };
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, r.states);
        const CTRL_RULES rules = PictureRules(r.picture, r.pos, r.mode, r.useId);
        EXPECT_EQ(States(rules, {IDC_EF_POS, IDC_EF_X, IDC_PI_FRONT, IDC_PI_FOLLOW, IDC_PI_TIME_MODE, IDC_PI_TIME,
                                 IDC_EF_PAUSE, IDC_PI_ID}),
                  r.states);
        EXPECT_EQ(rules.CheckState(IDC_EF_PAUSE), r.pauseTick);
    }
}
