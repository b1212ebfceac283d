// The editor's global objects right after static construction, before anything is loaded.
#include "editor/core/globals.h"
#include "data/command.h"
#include "data/database_refs.h"
#include "data/palette_lists.h"
#include "editor/shell/root_wnd.h"
#include "editor/shell/stage_wnd.h"
#include "tests/support/test_support.h"

namespace {

// Compares records by their serialized form: the record writes itself into a cFileStream named
// "x", and the bytes it produced are returned.
std::vector<uint8_t> RecordBytes(cDataRecord& r) {
    cFileStream w("x");
    r.Write(&w);
    return w.Bytes();
}

// Checks sizes first, and an ASSERT failure there returns only from this helper, so the calling
// test goes on to the next list. Each element pair is then compared by its written bytes, with the
// index added to any failure message.
template <class T>
void ExpectSameList(cVector<T>& a, cVector<T>& b, const char* name) {
    SCOPED_ROW(name);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); i++) EXPECT_EQ(RecordBytes(a[i]), RecordBytes(b[i])) << i;
}

// Runs before InitEditorGlobals wires anything, as the editor's entry would see them.
TEST(EditorGlobals, StartStateBeforeAnyLoad) {
    // A default-constructed database is the reference, so each global list must match a fresh one
    // byte for byte.
    cEdDatabase fresh;
    ExpectSameList(g_Database.m_vAnimeSet, fresh.m_vAnimeSet, "AnimeSet");
    ExpectSameList(g_Database.m_vAnime, fresh.m_vAnime, "Anime");
    ExpectSameList(g_Database.m_vBmpCharaExc, fresh.m_vBmpCharaExc, "BmpCharaExc");
    ExpectSameList(g_Database.m_vSwordType, fresh.m_vSwordType, "SwordType");
    ExpectSameList(g_Database.m_vEffect, fresh.m_vEffect, "Effect");
    ExpectSameList(g_Database.m_vCharaEffect, fresh.m_vCharaEffect, "CharaEffect");
    ExpectSameList(g_Database.m_vScrEffect, fresh.m_vScrEffect, "ScrEffect");
    ExpectSameList(g_Database.m_vPicture, fresh.m_vPicture, "Picture");
    ExpectSameList(g_Database.m_vSound, fresh.m_vSound, "Sound");
    ExpectSameList(g_Database.m_vBgm, fresh.m_vBgm, "Bgm");
    // Besides matching a fresh database, the animation list has exactly two entries, and the one
    // at index 1 carries this name.
    ASSERT_EQ(g_Database.m_vAnime.size(), 2u);
    EXPECT_EQ(g_Database.m_vAnime[1].m_strName, "アクションA");

    // A selection origin of -1,-1 with a size of 1x1 means no cell is selected yet.
    EXPECT_EQ(g_EdState.m_nSelX, -1);
    EXPECT_EQ(g_EdState.m_nSelY, -1);
    EXPECT_EQ(g_EdState.m_nSelW, 1);
    EXPECT_EQ(g_EdState.m_nSelH, 1);
    EXPECT_EQ(g_EdState.m_vCopyBlock.size(), 1u);
    EXPECT_EQ(g_EdState.m_vCopyChara.size(), 1u);
    EXPECT_EQ(g_EdState.m_vCopyItem.size(), 1u);
    EXPECT_TRUE(g_EdState.m_strStagePath.empty());

    // The cursor list holds one entry, and the current-cursor pointer already points at it.
    ASSERT_EQ(g_EdCursor.m_vCursor.size(), 1u);
    EXPECT_EQ(g_EdCursor.m_lpCursor, &g_EdCursor.m_vCursor[0]);

    // The path table is built before the configuration that copies from it.
    EXPECT_FALSE(g_FileName[FN_DEFAULT_STAGE].empty());
    EXPECT_EQ(EditConfig.m_szNewStageTemplate, g_FileName[FN_DEFAULT_STAGE]);
    EXPECT_TRUE(EditConfig.m_szLastStage.empty());

    cEdPrjOption opt;
    EXPECT_EQ(RecordBytes(g_PrjOption), RecordBytes(opt));
    cEdSystem sys;
    EXPECT_EQ(RecordBytes(g_System), RecordBytes(sys));
    cEdCommonPalette pal;
    EXPECT_EQ(RecordBytes(g_CommonPalette), RecordBytes(pal));
    cEdStage stage;
    // Stages are compared only by width and height, not by their written bytes.
    EXPECT_EQ(g_Stage.m_nWidth, stage.m_nWidth);
    EXPECT_EQ(g_Stage.m_nHeight, stage.m_nHeight);
    EXPECT_EQ(LiveStage(), &g_Stage);
    cEdWorldMap map;
    EXPECT_EQ(RecordBytes(g_WorldMap), RecordBytes(map));

    EXPECT_TRUE(g_GValInfo.empty());
    EXPECT_TRUE(g_WndList.m_lWnd.empty());
    EXPECT_TRUE(g_WndList.m_lSheet.empty());
    EXPECT_EQ(g_EdRootWnd.m_lpStageWnd, nullptr);
    EXPECT_EQ(g_EdRootWnd.m_hWnd, nullptr);
    EXPECT_EQ(g_EdRootWnd.m_nKind, 0);
    EXPECT_EQ(g_EdRootWnd.m_nValue, 0);
    EXPECT_EQ(g_EdThread.m_hThread, nullptr);
    EXPECT_TRUE(g_vCharaExcSurface.empty());
    // A width of 0 on every sheet means no sheet has been loaded.
    for (auto& s : g_EdSheet) EXPECT_EQ(s.m_nWidth, 0);
}

TEST(EditorGlobals, InitTiesTheDataModelToTheGlobals) {
    // This test changes the globals the test above reads, so it relies on Google Test running
    // tests in declaration order, which holds unless they are shuffled.
    InitEditorGlobals();
    EXPECT_EQ(g_CommonPaletteLists.pBlock, &g_CommonPalette.m_vBlock);
    EXPECT_EQ(g_CommonPaletteLists.pChara, &g_CommonPalette.m_vChara);
    EXPECT_EQ(g_CommonPaletteLists.pItem, &g_CommonPalette.m_vItem);
    EXPECT_EQ(g_pfnPaletteSize, &PaletteListSize);
    // With both arguments 0, the installed size function reports the common block list's size.
    EXPECT_EQ(PaletteListSize(0, 0), (int)g_CommonPalette.m_vBlock.size());
    EXPECT_EQ(ReferenceDatabase(), &g_Database);
    EXPECT_EQ(DatabaseListSize(eDbList::Anime), (int)g_Database.m_vAnime.size());
    EXPECT_EQ(g_pNormalizeDefaults, &g_PrjOption);
}

// Counts OnInit calls. MsgProc hands every message to DefMsgProc, so only the base class's
// creation path can raise the count.
class cCountingTopWnd : public TOP_WND_CLASS {
public:
    int inits = 0;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override {
        return DefMsgProc(hwnd, msg, wParam, lParam);
    }
    void OnInit(WPARAM, LPARAM) override { inits++; }
};

TEST(EditorRootWnd, PlainTopLevelBaseRunsOnInitOnCreate) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WND_CLASS::WindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "B4TopWndTest";
    ASSERT_NE(RegisterClassA(&wc), 0);
    cCountingTopWnd w;
    // Hands the object to the shared window procedure before CreateWindowExA, so the window being
    // created is tied to it during creation.
    WND_CLASS::SetCreating(&w);
    HWND h = CreateWindowExA(0, "B4TopWndTest", "", WS_POPUP, 9999, 9999, 10, 10, nullptr, nullptr,
                             wc.hInstance, nullptr);
    ASSERT_NE(h, nullptr);
    // OnInit has run exactly once by the time CreateWindowExA returns.
    EXPECT_EQ(w.inits, 1);
    DestroyWindow(h);
    // Unregistering frees the class name for a later run in the same process.
    UnregisterClassA("B4TopWndTest", wc.hInstance);
}

// Incremented by each destructor call of cCountingStageWnd.
int s_nStageWndDeleted = 0;

class cCountingStageWnd : public cEdStageWnd {
public:
    cCountingStageWnd() : cEdStageWnd(0, nullptr, 1, &g_WndList) {}
    ~cCountingStageWnd() override { s_nStageWndDeleted++; }
};

// The root's destructor deletes the stage window it owns. A root whose stage pointer is still null
// deletes nothing, so the count stays at 1.
TEST(EditorRootWnd, OwnedStageWindowDeletedWithTheRoot) {
    s_nStageWndDeleted = 0;
    {
        cEdRootWnd root;
        root.m_lpStageWnd = new cCountingStageWnd;
    }
    EXPECT_EQ(s_nStageWndDeleted, 1);
    { cEdRootWnd empty; }
    EXPECT_EQ(s_nStageWndDeleted, 1);
}

}  // namespace
