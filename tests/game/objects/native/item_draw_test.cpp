// Item drawing on the null back end: the item's cell and its two frames, freezing, enlarged and
// transparent items, large-cell special bitmaps, and the mark.
#include "game/graphics/dd_init.h"
#include "game/graphics/native/null_renderer.h"
#include "game/objects/graphic_src.h"
#include "game/objects/item_obj.h"
#include "game/graphics/sys_ini.h"
#include "tests/game/objects/chara_fixture.h"

namespace {
DDSURFACEDATA s_Surfaces[1] = {};
DDSURFACEDEF s_Defs[1] = {};

class ItemDrawTest : public CharaTest {
protected:
    void SetUp() override {
        CharaTest::SetUp();
        // The base fixture's setup runs first, so the back end is released before DDInit starts it
        // again at 640 x 480 and 32 bits with one surface entry.
        DDRelease();
        ASSERT_TRUE(DDInit(0, nullptr, 640, 480, 32, 1, 1, 1, 60, 1, s_Surfaces, s_Defs, 1, 0));
        g_SysIni.DD_VideoStretch = 1;  // the first set
        // Only the item sheet and the mark sheet are created here; the tests tell which sheet a
        // blit read from by comparing lpSrc with these two addresses.
        for (int row : {SF_ITEM, SF_MARK}) {
            ASSERT_TRUE(DDCreateSurface(&g_Surface[row], 640, 480, 1, 1, 0, nullptr, FALSE));
        }
        SelectCharaSurfaces();
        g_StageData.m_aOtherBox[0][0] = g_StageData.m_aOtherBox[0][1] = 20;
        // From here on the null back end records every call into m_Rec, which the tests read as
        // their only output.
        SetNullRecorder(&m_Rec);
    }
    void TearDown() override {
        // The recorder is unhooked first, so the releases below are not logged into m_Rec.
        SetNullRecorder(nullptr);
        for (auto& s : g_Surface) DDReleaseSurface(&s);
        // Each slot is reset to a value-initialised surface after its release, so the next test's
        // SetUp finds empty entries.
        for (auto& s : g_Surface) s = DDSURFACEDATA{};
        // The extra character surfaces and their database entries are created only by the
        // large-cell test, and they are emptied here for every test.
        for (auto& s : g_CharaExcSurface) DDReleaseSurface(&s);
        g_CharaExcSurface.clear();
        g_Database.m_vBmpCharaExc.clear();
        DDRelease();
        g_SysIni.DD_VideoStretch = 0;
        CharaTest::TearDown();
    }
    // An item of graphic 16 (column 1, row 1 of the item sheet) on cell (5, 5).
    cItemObj Make(int giant, int markMode = 0, int kind = GK_ITEM, int graphic = 16) {
        cEdItem def;
        def.m_nGraphicKind = (int8_t)kind;
        def.m_nGraphic = (int16_t)graphic;
        def.m_nGiant = (int8_t)giant;
        def.m_nMarkMode = (int8_t)markMode;
        def.m_nMark = 17;
        cItemObj it;
        it.Setup(1, def, 0);
        it.SetCellPosition(5, 5);
        // The screen position is refreshed after the cell is set, because the tests compare each
        // blit's destination with m_nScrLeft and m_nScrTop.
        it.UpdateScreenPos();
        return it;
    }
    cNullRecorder m_Rec;
};
}  // namespace

// Sixty draws without freezing give a 15-draw period. Four switches between indices 1 and 59 can
// only happen if the first switch lands between draw 1 and draw 14. A switch at 15 would give only
// 3 (at 15, 30 and 45).
TEST_F(ItemDrawTest, ItemCellAlternatesEvery15DrawsAndFreezeHoldsIt) {
    cItemObj it = Make(1);
    std::vector<int> sx;
    for (int i = 0; i < 60; i++) {
        m_Rec.Clear();
        it.Draw(&g_BackBuffer, 0);
        // Only the last DDBlt is read. A source row of 32 and a width of 32 mean one cell from row
        // 1 of the item sheet.
        const NULLCALL* c = m_Rec.Last("DDBlt");
        ASSERT_NE(nullptr, c);
        EXPECT_EQ(&g_Surface[SF_ITEM], c->lpSrc);
        EXPECT_EQ(32, c->sy);
        EXPECT_EQ(32, c->w);
        EXPECT_EQ(it.m_nScrLeft, c->x);
        EXPECT_EQ(it.m_nScrTop, c->y);
        sx.push_back(c->sx);
    }
    // Two cells per item: 64 and 96 for column 1.
    int changes = 0;
    for (size_t i = 1; i < sx.size(); i++) {
        EXPECT_TRUE(sx[i] == 64 || sx[i] == 96);
        if (sx[i] != sx[i - 1]) changes++;
    }
    EXPECT_EQ(4, changes);
    // Each draw must differ from the one 15 draws earlier, which pins the period to exactly 15.
    for (size_t i = 15; i < sx.size(); i++) EXPECT_NE(sx[i], sx[i - 15]) << i;
    const int held = sx.back();
    // A second argument of 1 freezes the item: for 40 draws, longer than two periods, the source
    // column stays where the last unfrozen draw left it.
    for (int i = 0; i < 40; i++) {
        m_Rec.Clear();
        it.Draw(&g_BackBuffer, 1);
        EXPECT_EQ(held, m_Rec.Last("DDBlt")->sx);
    }
}

TEST_F(ItemDrawTest, EnlargedTransparentAndLargeCellItems) {
    // Bitmap entry 1 is marked giant with size 2, so its cell on the source is 64 dots. Four
    // 1024-dot surfaces are enough for the special graphic to read from.
    g_Database.m_vBmpCharaExc.resize(2);
    g_Database.m_vBmpCharaExc[1].m_bGiant = 1;
    g_Database.m_vBmpCharaExc[1].m_nGiantSize = 2;
    g_CharaExcSurface.resize(4);
    for (auto& s : g_CharaExcSurface) ASSERT_TRUE(DDCreateSurface(&s, 1024, 1024, 1, 1, 0, nullptr, FALSE));
    // Here w is both the destination width and its height, and sw is the source width. The table
    // shows that the destination is 32 times the giant value and the source is 32 times the
    // bitmap's size. DDBlt is used when the two match, and DDStretchBlt otherwise, e.g. giant 3 on
    // a 64-dot cell gives 96 from 64.
    struct Case { int giant, kind, graphic; const char* call; int w, sw; DDSURFACEDATA* src; };
    const Case cases[] = {
        {0, GK_ITEM, 16, "DDBlt", 32, 32, &g_Surface[SF_ITEM]},  // 0 counts as 1
        {1, GK_ITEM, 16, "DDBlt", 32, 32, &g_Surface[SF_ITEM]},
        {2, GK_ITEM, 16, "DDStretchBlt", 64, 32, &g_Surface[SF_ITEM]},
        {2, GK_SPECIAL, 1, "DDBlt", 64, 64, &g_CharaExcSurface[0]},        // the cell's own size
        {1, GK_SPECIAL, 1, "DDStretchBlt", 32, 64, &g_CharaExcSurface[0]},  // shrunk to one cell
        {3, GK_SPECIAL, 1, "DDStretchBlt", 96, 64, &g_CharaExcSurface[0]},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_ROW(row++);
        cItemObj it = Make(c.giant, 0, c.kind, c.graphic);
        m_Rec.Clear();
        it.Draw(&g_BackBuffer, 0);
        // Mark mode 0 means the item itself is the only call.
        ASSERT_EQ(1u, m_Rec.calls.size());
        const NULLCALL& call = m_Rec.calls[0];
        EXPECT_EQ(c.call, call.name);
        EXPECT_EQ(c.src, call.lpSrc);
        EXPECT_EQ(c.w, call.w);
        EXPECT_EQ(c.w, call.h);
        EXPECT_EQ(c.sw, call.sw);
        EXPECT_EQ(it.m_nScrLeft, call.x);
        EXPECT_EQ(it.m_nScrTop, call.y);
    }
    // A transparent item draws nothing at all, not even the mark that mark mode 1 would add.
    cItemObj hidden = Make(1, 1);
    hidden.m_ItemDef.m_bTransparent = 1;
    m_Rec.Clear();
    hidden.Draw(&g_BackBuffer, 0);
    EXPECT_TRUE(m_Rec.calls.empty());
}

TEST_F(ItemDrawTest, MarkIsDrawnOverTheItemScaledWithIt) {
    struct Case { int giant, mode; const char* call; int w; };
    // Only mark mode 1 adds a second call. Modes 2 and 0 leave the item's single blit, and a null
    // call name marks those rows.
    const Case cases[] = {{1, 1, "DDBlt", 32}, {2, 1, "DDStretchBlt", 64}, {1, 2, nullptr, 0}, {1, 0, nullptr, 0}};
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_ROW(row++);
        cItemObj it = Make(c.giant, c.mode);
        m_Rec.Clear();
        it.Draw(&g_BackBuffer, 0);
        if (!c.call) {
            EXPECT_EQ(1u, m_Rec.calls.size());
            continue;
        }
        ASSERT_EQ(2u, m_Rec.calls.size());
        // The mark is the second call, so it lands over the item. It always reads a 32-dot source
        // cell and is stretched to the item's own width.
        const NULLCALL& mark = m_Rec.calls[1];
        EXPECT_EQ(c.call, mark.name);
        EXPECT_EQ(&g_Surface[SF_MARK], mark.lpSrc);
        EXPECT_EQ(32, mark.sx);  // mark 17: column 1, row 2
        EXPECT_EQ(64, mark.sy);
        EXPECT_EQ(32, mark.sw);
        EXPECT_EQ(c.w, mark.w);
        EXPECT_EQ(it.m_nScrLeft, mark.x);
        EXPECT_EQ(it.m_nScrTop, mark.y);
    }
}

TEST_F(ItemDrawTest, StageDrawsTheItemsOnScreenOfTheLayerNotCarried) {
    struct Item { int z, onScreen, carried; };
    // Item 0 is on layer 2 and shown, item 1 is on layer 3, item 2 is off screen, and item 3 is
    // carried. So at most two items qualify.
    const Item items[] = {{2, 1, 0}, {3, 1, 0}, {2, 0, 0}, {2, 1, 1}};
    for (const Item& i : items) {
        g_ItemList.push_back(Make(1));
        g_ItemList.back().m_ItemDef.m_nZ = (int8_t)i.z;
        g_ItemList.back().m_bOnScreen = i.onScreen;
        g_ItemList.back().m_bCarried = i.carried;
    }
    struct Case { int layered, layer, drawn; };
    // With layers on, only the on-screen, uncarried item of the asked layer is drawn, so layer 0
    // draws none. With layers off, the layer is ignored and both qualifying items are drawn.
    const Case cases[] = {{1, 2, 1}, {1, 3, 1}, {1, 0, 0}, {0, 0, 2}};
    for (const Case& c : cases) {
        // The row label joins both fields, e.g. 12 for layers on at layer 2 and 0 for layers off.
        SCOPED_ROW(c.layered * 10 + c.layer);
        g_StageData.m_bUseZ = (int8_t)c.layered;
        m_Rec.Clear();
        m_Stage.DrawItems(c.layer, 0);
        EXPECT_EQ(c.drawn, m_Rec.Count("DDBlt"));
    }
    // The items live in the global list, so it is emptied for later tests.
    g_ItemList.clear();
}
