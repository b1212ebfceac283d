// The inheritance defaults page's id table: one box per group of every kind and role, no id
// twice, none shared with the parent combos.
#include "editor/database/prj_inherit_ids.h"
#include "data/prj_option.h"

#include <gtest/gtest.h>

#include <set>

TEST(PrjInheritIds, OneBoxPerGroupOfEveryRole) {
    int expected = 0;
    for (int kind = 0; kind < 3; kind++) expected += 3 * InheritGroupCount(kind);
    EXPECT_EQ(expected, 183);
    EXPECT_EQ(InheritDefaultIdCount(), expected);
    std::set<int> ids(kInheritDefaultIds, kInheritDefaultIds + InheritDefaultIdCount());
    EXPECT_EQ((int)ids.size(), expected);
    for (int id : kInheritParentIds) EXPECT_EQ(ids.count(id), 0u) << id;
}
