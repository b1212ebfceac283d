// The starter pictures through the system's own bitmap loading, as the game's DirectDraw
// loader and the editor's tool bars take them.
#include "common/vox.h"
#include "tests/tools/starter_files.h"

#include <windows.h>

TEST(StarterWin32, SystemLoadsEveryBitmap) {
    const char* files[] = {
        "bmp/plt/Palette.bmp", "bmp/plt/Palette2.bmp", "bmp/Debug.bmp", "bmp/Block.bmp",
        "bmp/Character1.bmp", "bmp/Character2.bmp", "bmp/Character3.bmp", "bmp/Character4.bmp",
        "bmp/Character5.bmp", "bmp/Character6.bmp", "bmp/Character7.bmp", "bmp/Character8.bmp",
        "bmp/Shot.bmp", "bmp/Item.bmp", "bmp/Item_Mini.bmp", "bmp/Mark.bmp", "bmp/Window.bmp",
        "bmp/StatusWindow.bmp", "bmp/Title.bmp", "bmp/GameMode.bmp", "bmp/Accessory.bmp",
        "bmp/Symbol.bmp", "bmp/Word.bmp", "bmp/WorldMapChip.bmp", "bmp/WorldEvent.bmp",
        "bmp/WorldBack.bmp", "bmp/Back.bmp",
    };
    std::vector<std::string> names(std::begin(files), std::end(files));
    for (int k = 1; k <= 8; k++) names.push_back(BackSlotFile(k));
    for (const std::string& name : names) {
        const char* f = name.c_str();
        SCOPED_ROW(f);
        std::string path = StarterFile(f);
        // LR_CREATEDIBSECTION keeps the file's own pixel format instead of converting to the
        // display's, so the 8-bit check below sees the file's depth.
        HANDLE h = LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADFROMFILE);
        ASSERT_NE(h, nullptr);
        DIBSECTION ds{};
        // GetObject fills and returns the full DIBSECTION size only when the handle is a DIB
        // section.
        ASSERT_EQ(GetObjectA(h, sizeof ds, &ds), (int)sizeof ds);
        EXPECT_EQ(ds.dsBm.bmBitsPixel, 8);
        cStarterBmp b;
        ASSERT_TRUE(b.Load(f));
        EXPECT_EQ(ds.dsBm.bmWidth, b.W());
        // The system loader and cStarterBmp must agree on the picture's size.
        EXPECT_EQ(ds.dsBm.bmHeight, b.H());
        DeleteObject(h);
    }
}

TEST(StarterWin32, ToolBarStrips) {
    struct Case { const char* file; int images; } cases[] = {
        {"e_bmp/ToolBar_Palette.bmp", 3}, {"e_bmp/ToolBar_TestPlay.bmp", 2}, {"e_bmp/ToolBar_Pen.bmp", 5},
        {"e_bmp/ToolBar_PltEdit.bmp", 2}, {"e_bmp/ToolBar_WorldPalette.bmp", 2},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.file);
        std::string path = StarterFile(c.file);
        // Nonzero cx and cy give the size to load at: each image is 16 dots wide and 15 tall, so
        // the 5-image pen strip loads as 80 by 15.
        HANDLE h = LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, c.images * 16, 15, LR_LOADFROMFILE);
        ASSERT_NE(h, nullptr);
        BITMAP bm{};
        ASSERT_NE(GetObjectA(h, sizeof bm, &bm), 0);
        EXPECT_EQ(bm.bmWidth, c.images * 16);
        EXPECT_EQ(bm.bmHeight, 15);
        DeleteObject(h);
    }
}

TEST(StarterWin32, VoxPlaysTheOggTitle) {
    // the programs' Ogg player, from beside this program as the game loads it
    VOXCREATE create = nullptr;
    // The library must stay loaded while the object lives: the object is closed and deleted before
    // VoxFreeLibrary releases the code behind it.
    void* lib = VoxLoadLibrary(&create);
    ASSERT_NE(lib, nullptr);
    cVox* vox = create();
    ASSERT_NE(vox, nullptr);
    std::string path = StarterFile("bgm/Title.ogg");
    EXPECT_NE(vox->Load(path.c_str()), 0);
    EXPECT_EQ(vox->GetSampleRate(), 22050u);
    EXPECT_GT(vox->GetLength(), 20000u);  // sixteen bars
    vox->Close();
    vox->Delete();
    VoxFreeLibrary(lib);
}
