// Character groups of the placed characters.
#include "editor/shell/chara_groups.h"

std::array<bool, kCharaGroups> UsedCharaGroups(const cVector<cEdChara>& layer) {
    std::array<bool, kCharaGroups> used = {};
    for (const cEdChara& c : layer) {
        // Both the group flag and the range are required: a character with group 75 or -1, or an
        // ungrouped one with group 3, sets no flag.
        if (c.m_bGrouped && c.m_nGroupNo >= 0 && c.m_nGroupNo < kCharaGroups) used[(size_t)c.m_nGroupNo] = true;
    }
    return used;
}

int CharaGroupButtonId(int group) {
    if (group == 0) return 1453;
    // For example, group 40 gives 1412 + 40 = 1452 and group 41 gives 1413 + 41 = 1454, skipping
    // 1453, which group 0 holds.
    return group <= 40 ? 1412 + group : 1413 + group;
}
