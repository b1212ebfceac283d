// The screen-colour and background commands: new values and the colour dialog's rules.
#include "editor/commands/cmd_screen.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

// The caller sizes the parameters before ScreenNewDefaults runs. Kind 32 leaves all 8 at 0, kind
// 33 sets its first to 1, and both start parallel.
TEST(CmdScreen, NewCommands) {
    cEdCommand colour;
    colour.m_Params.assign(8, 0);
    ScreenNewDefaults(colour, 32);
    EXPECT_EQ(colour.m_bParallel, 1);
    EXPECT_EQ(std::vector<int>(colour.m_Params.begin(), colour.m_Params.end()), std::vector<int>(8, 0));
    cEdCommand back;
    back.m_Params.assign(2, 0);
    ScreenNewDefaults(back, 33);
    EXPECT_EQ(back.m_bParallel, 1);
    EXPECT_EQ(std::vector<int>(back.m_Params.begin(), back.m_Params.end()), (std::vector<int>{1, 0}));
}

// Columns: R, G, B, strength, flash, flash count; then the flash box's tick.
TEST(CmdScreen, RestoringGreysTheSliders) {
    struct Row {
        int line;
        bool restore, flash;
        const char* states;
        int flashTick;
    } rows[] = {
        {__LINE__, true, true, "DDDDDD", 0},
        {__LINE__, true, false, "DDDDDD", 0},
        {__LINE__, false, true, "EEEEEE", -1},
        {__LINE__, false, false, "EEEEED", -1},
    };
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, r.states);
        // The row's flags go straight into ScreenColorRules. The loop turns each control's enabled
        // state into one letter so the six columns compare as a single string.
        const CTRL_RULES rules = ScreenColorRules(r.restore, r.flash);
        std::string got;
        for (uint16_t id : {IDC_SC_R, IDC_SC_G, IDC_SC_B, IDC_SC_STRENGTH, IDC_SC_FLASH, IDC_SC_FLASHES}) {
            const int e = rules.EnabledState(id);
            // An EnabledState of -1 means the rules leave the control as it is, shown as '-'. A
            // nonzero value is enabled ('E') and 0 is disabled ('D').
            got += e < 0 ? '-' : e ? 'E' : 'D';
        }
        EXPECT_EQ(got, r.states);
        // Restoring forces the flash box to unticked (0). Otherwise the rules leave its tick alone
        // (-1), whatever the flash flag is.
        EXPECT_EQ(rules.CheckState(IDC_SC_FLASH), r.flashTick);
        EXPECT_EQ(rules.EnabledState(IDC_SC_TIME), -1);  // the time always counts
    }
}
