// What a command dialog's enable rules decide for its controls, kept apart from the windows so
// that the rules can be checked as tables.
#pragma once
#include <cstdint>
#include <vector>

struct CTRL_RULE {
    uint16_t wID;
    bool bOn;
};

// Enables and ticks in the order the rules give them; a control the rules leave alone is in
// neither list.
struct CTRL_RULES {
    std::vector<CTRL_RULE> vEnable;
    std::vector<CTRL_RULE> vCheck;

    void Enable(std::initializer_list<uint16_t> ids, bool on) {
        for (uint16_t id : ids) vEnable.push_back({id, on});
    }
    void Check(uint16_t id, bool on) { vCheck.push_back({id, on}); }
    // The last word on a control: 1 enabled (ticked), 0 disabled (clear), -1 not touched.
    int EnabledState(uint16_t id) const { return Last(vEnable, id); }
    int CheckState(uint16_t id) const { return Last(vCheck, id); }

private:
    static int Last(const std::vector<CTRL_RULE>& v, uint16_t id) {
        int r = -1;
        for (const CTRL_RULE& c : v)
            if (c.wID == id) r = c.bOn ? 1 : 0;
        return r;
    }
};

// The parallel flag of a command that pauses the game while it shows: a pausing one waits.
inline int8_t ParallelFromPause(int32_t pause) { return pause ? 0 : 1; }
