// Start values of the stage editor's state and of the cursor record.
#include "data/ed_state.h"
#include "tests/support/test_support.h"

namespace {

// Writes the record through its own Write into a stream and returns the collected bytes. Two
// records then compare by their whole written form instead of field by field.
std::vector<uint8_t> RecordBytes(cDataRecord& r) {
    cFileStream w("x");
    r.Write(&w);
    return w.Bytes();
}

// Checks the values that both construction and Reset must give. The selection starts at -1,-1 with
// a 1 by 1 size. Each copy buffer holds exactly one record, and that record must write the same
// bytes as a default-constructed one.
void ExpectStartValues(cEdState& s) {
    EXPECT_EQ(s.m_nSelX, -1);
    EXPECT_EQ(s.m_nSelY, -1);
    EXPECT_EQ(s.m_nSelW, 1);
    EXPECT_EQ(s.m_nSelH, 1);
    // These size checks are ASSERTs because the byte comparisons below index element 0, which an
    // empty vector does not have.
    ASSERT_EQ(s.m_vCopyBlock.size(), 1u);
    ASSERT_EQ(s.m_vCopyChara.size(), 1u);
    ASSERT_EQ(s.m_vCopyItem.size(), 1u);
    cEdBlock b;
    cEdChara c;
    cEdItem i;
    // Comparing against a fresh record catches any field left non-default, such as the m_nGraphic
    // of 42 that the Reset test plants in element 0.
    EXPECT_EQ(RecordBytes(s.m_vCopyBlock[0]), RecordBytes(b));
    EXPECT_EQ(RecordBytes(s.m_vCopyChara[0]), RecordBytes(c));
    EXPECT_EQ(RecordBytes(s.m_vCopyItem[0]), RecordBytes(i));
    EXPECT_TRUE(s.m_strStagePath.empty());
    EXPECT_EQ(s.m_bStageOpen, 0);
    EXPECT_EQ(s.m_bStageModified, 0);
    EXPECT_EQ(s.m_bCommonModified, 0);
    EXPECT_EQ(s.m_bWorldMapModified, 0);
    EXPECT_EQ(s.m_nLayer, 0);
    EXPECT_EQ(s.m_nReturnLayer, 0);
    EXPECT_EQ(s.m_nTool, 0);
    EXPECT_EQ(s.m_nMouseMode, 0);
    EXPECT_EQ(s.m_nRightClickMode, 0);
    EXPECT_EQ(s.m_lpEditBlock, nullptr);
    EXPECT_EQ(s.m_lpEditChara, nullptr);
    EXPECT_EQ(s.m_lpEditItem, nullptr);
    EXPECT_EQ(s.m_lpBlockDataFrame, nullptr);
    EXPECT_EQ(s.m_lpCharaDataFrame, nullptr);
    EXPECT_EQ(s.m_lpItemDataFrame, nullptr);
    EXPECT_EQ(s.m_nEditPalette, 0);
    EXPECT_EQ(s.m_nEditIndex, 0);
    EXPECT_EQ(s.m_bPltClip, 0);
    EXPECT_EQ(s.m_bPltClipCut, 0);
    EXPECT_EQ(s.m_bDragging, 0);
    EXPECT_FALSE(s.m_spClipBlock);
    EXPECT_FALSE(s.m_spClipChara);
    EXPECT_FALSE(s.m_spClipItem);
}

// The fields checked here but not in ExpectStartValues are the ones Reset leaves alone. This test
// pins their values just after construction.
TEST(EdStateTest, ConstructionGivesStartValues) {
    cEdState s;
    ExpectStartValues(s);
    EXPECT_EQ(s.m_nEditFrom, 0);
    EXPECT_EQ(s.m_lpEditAnime, nullptr);
    EXPECT_TRUE(s.m_vClipCondition.empty());
    EXPECT_TRUE(s.m_vClipFlow.empty());
    EXPECT_TRUE(s.m_vClipKeyCond.empty());
    EXPECT_TRUE(s.m_vClipCommand.empty());
    EXPECT_TRUE(s.m_vClipItemCommand.empty());
    EXPECT_TRUE(s.m_vUndoBlock.empty());
    EXPECT_TRUE(s.m_vRedoItem.empty());
    EXPECT_EQ(s.m_nUndoCount, 0);
    EXPECT_EQ(s.m_nRedoCount, 0);
    EXPECT_EQ(s.m_nPltClipIndex, 0);
    EXPECT_EQ(s.m_nPltClipPalette, 0);
    EXPECT_EQ(s.m_nLineX, 0);
    EXPECT_EQ(s.m_nRectH, 0);
    // Every m_aRange entry starts with index 0 and a 1 by 1 size, the same shape as the selection
    // defaults.
    for (auto& r : s.m_aRange) {
        EXPECT_EQ(r.nReserved, 0);
        EXPECT_EQ(r.nIndex, 0);
        EXPECT_EQ(r.nWidth, 1);
        EXPECT_EQ(r.nHeight, 1);
    }
}

// Moves every field away from its start value, including vectors grown, shrunk and emptied, then
// calls Reset. It checks both what Reset restores and what it leaves untouched.
TEST(EdStateTest, ResetRestoresStartValuesAndKeepsTheRest) {
    cEdState s;
    s.m_strStagePath = "data\\stg4\\a.stg4_646";
    s.m_bStageOpen = s.m_bStageModified = s.m_bCommonModified = s.m_bWorldMapModified = 1;
    s.m_nLayer = 2;
    s.m_nReturnLayer = 1;
    s.m_nTool = 3;
    s.m_nMouseMode = 5;
    s.m_nRightClickMode = 1;
    s.m_vCopyBlock.resize(6);
    s.m_vCopyBlock[0].m_nGraphic = 42;
    s.m_vCopyChara.resize(4);
    // An emptied item buffer checks that Reset rebuilds a one-element vector from nothing, and
    // does not just overwrite element 0.
    s.m_vCopyItem.clear();
    // This points at element 1, which no longer exists once Reset shrinks the buffer to one
    // record. ExpectStartValues requires the pointer to be null afterwards.
    s.m_lpEditBlock = &s.m_vCopyBlock[1];
    s.m_nEditIndex = 9;
    s.m_nSelX = 3;
    s.m_nSelY = 4;
    s.m_nSelW = 3;
    s.m_nSelH = 2;
    // The chained assignment sets all four to 7, but only m_bPltClip and m_bPltClipCut are
    // expected back at 0.
    s.m_bPltClip = s.m_nPltClipIndex = s.m_nPltClipPalette = s.m_bPltClipCut = 7;
    s.m_nEditPalette = 1;
    s.m_bDragging = s.m_nLineX = s.m_nLineY = s.m_nRectX1 = s.m_nRectY1 = s.m_nRectW = s.m_nRectH = 7;
    // The member order is nReserved, nIndex, nWidth, nHeight, so this gives index 5 and height 3,
    // which must survive Reset.
    s.m_aRange[1] = {0, 5, 2, 3};
    s.m_spClipBlock = std::make_shared<cEdBlock>();
    s.m_spClipChara = std::make_shared<cEdChara>();
    s.m_spClipItem = std::make_shared<cEdItem>();
    s.m_nEditFrom = 2;
    s.m_vClipFlow.resize(2);
    s.m_nUndoCount = 3;

    s.Reset();
    ExpectStartValues(s);
    // Reset leaves the other palette and view values, the paste buffers and the undo store.
    EXPECT_EQ(s.m_nPltClipIndex, 7);
    EXPECT_EQ(s.m_nPltClipPalette, 7);
    EXPECT_EQ(s.m_nLineX, 7);
    EXPECT_EQ(s.m_nRectH, 7);
    EXPECT_EQ(s.m_aRange[1].nIndex, 5);
    EXPECT_EQ(s.m_aRange[1].nHeight, 3);
    EXPECT_EQ(s.m_nEditFrom, 2);
    EXPECT_EQ(s.m_vClipFlow.size(), 2u);
    EXPECT_EQ(s.m_nUndoCount, 3);
}

TEST(EdCursorTest, ResetGivesOneClearedSelectedRecord) {
    cEdCursor c;
    ASSERT_EQ(c.m_vCursor.size(), 1u);
    EXPECT_EQ(c.m_lpCursor, &c.m_vCursor[0]);
    EXPECT_EQ(c.m_nValue, 0);

    // Grows the vector to three records and points m_lpCursor at the last one. Reset must both
    // shrink the vector to one record and re-aim the pointer at element 0.
    c.m_vCursor.resize(3);
    // Every record gets nonzero values, so each zero checked after Reset can only come from Reset.
    for (auto& e : c.m_vCursor) e = {5, 6, 160, 192};
    c.m_lpCursor = &c.m_vCursor[2];
    c.m_nValue = 4;
    c.Reset();
    ASSERT_EQ(c.m_vCursor.size(), 1u);
    EXPECT_EQ(c.m_lpCursor, &c.m_vCursor[0]);
    const EDCURSOR& e = c.m_vCursor[0];
    EXPECT_EQ(e.nCellX, 0);
    EXPECT_EQ(e.nCellY, 0);
    EXPECT_EQ(e.nDotX, 0);
    EXPECT_EQ(e.nDotY, 0);
    EXPECT_EQ(c.m_nValue, 0);
}

}  // namespace
