// The graphic viewer's cell numbering: numbers run down each 15-cell column, then on to the next.
#include "editor/core/graphic_list.h"
#include "tests/support/test_support.h"

namespace {

TEST(GraphicCell, NumbersRunDownTheColumns) {
    struct Case {
        int line, x, y, cell;
    } cases[] = {
        {__LINE__, 0, 0, 0},      // top-left
        {__LINE__, 31, 31, 0},    // its last dot
        {__LINE__, 0, 32, 1},     // the cell below
        {__LINE__, 32, 0, 15},    // top of the second column
        {__LINE__, 31, 479, 14},  // foot of the first column
        {__LINE__, 40, 100, 18},
        {__LINE__, 255, 479, 119},  // bottom-right, the last of 8 x 15
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.cell);
        EXPECT_EQ(GraphicCellAt(c.x, c.y), c.cell);
    }
}

}  // namespace
