// The constant tables: project paths, extensions, colour names and the effect kinds.
#include "data/effect_kind.h"
#include "data/file_name.h"
#include "tests/support/test_support.h"

TEST(PathTable, Entries) {
    struct Case { int index; const char* path; };
    Case cases[] = {
        {0, "data\\"}, {1, "default\\"}, {2, "data\\stg4\\old_ver\\"}, {3, "data\\work\\"},
        {4, "e_data\\EditConfig.dat"}, {5, "data\\PrjOption.dat"}, {6, "default\\PrjOption.dat"},
        {7, "data\\CommonPalette.cplt4"}, {8, "default\\CommonPalette.cplt4"},
        {9, "data\\GValInfo.dat"}, {10, "default\\GValInfo.dat"},
        {11, "data\\stg4\\Default.stg4_***"}, {12, "default\\stg4\\Default.stg4_***"},
        {13, "data\\WorldMap.dat"}, {14, "default\\WorldMap.dat"},
        {15, "data\\database\\AnimeSet.dat"}, {16, "default\\database\\AnimeSet.dat"},
        {17, "data\\database\\Anime.dat"}, {20, "default\\database\\Bmp_CharaExc.dat"},
        {21, "data\\database\\SwordType.dat"}, {23, "data\\database\\Effect.dat"},
        {25, "data\\database\\CharaEffect.dat"}, {27, "data\\database\\ScrEffect.dat"},
        {29, "data\\database\\Picture.dat"}, {31, "data\\database\\Sound.dat"},
        {33, "data\\database\\Bgm.dat"}, {34, "default\\database\\Bgm.dat"},
        {35, "data\\System.dat"}, {36, "default\\System.dat"}, {37, "data\\stg4\\c"},
        {38, "user_data\\story\\"}, {39, "user_data\\challenge\\"}, {40, "user_data\\free\\"},
        {41, "user_data\\story\\Story"}, {42, "user_data\\challenge\\Challenge.dat"},
        {43, "user_data\\Option.dat"}, {44, "user_data\\"}, {45, "user_data\\KeyConfig.dat"},
        {46, "user_data\\Boot.dat"},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.index);
        EXPECT_EQ(g_FileName[c.index], c.path);
    }
    // 47 entries means valid indices 0 to 46, so FN_BOOT at 46 is the last entry, and FN_SYSTEM
    // matches row 35 above.
    EXPECT_EQ(FN_COUNT, 47);
    EXPECT_EQ(FN_SYSTEM, 35);
    EXPECT_EQ(FN_BOOT, 46);
    // FN_DATABASE + 1 lands on row 16, the default copy of AnimeSet.dat, so FN_DATABASE itself
    // must be 15, the data copy; the database block starts there.
    EXPECT_EQ(g_FileName[FN_DATABASE + 1], "default\\database\\AnimeSet.dat");
}

TEST(PathTable, ExtensionsAndColours) {
    EXPECT_EQ(g_FileExt[0], "cplt4");
    EXPECT_EQ(g_FileExt[1], "stg4");
    EXPECT_EQ(g_FileExt[2], "plt4");
    EXPECT_EQ(g_FileExt[3], "rkg");
    // Ten entries means indices 0 to 9, so index 9 is the last colour name.
    EXPECT_EQ(OptionCount(g_ColorName), 10);
    EXPECT_EQ(g_ColorName[0], "なし");
    EXPECT_EQ(g_ColorName[7], "赤紫");
    EXPECT_EQ(g_ColorName[9], "4色");
    // Shift-JIS at run time: 赤 is 0x90 0xD4.
    ASSERT_EQ(g_ColorName[3].size(), 2u);
    // Without the cast, a signed char byte of 0x90 would compare as a negative number and never
    // equal 0x90.
    EXPECT_EQ((uint8_t)g_ColorName[3][0], 0x90);
    EXPECT_EQ((uint8_t)g_ColorName[3][1], 0xD4);
}

TEST(EffectKinds, NamesAndNotes) {
    EXPECT_EQ(OptionCount(g_szCharaEffectKind), 16);
    EXPECT_EQ(OptionCount(g_szScrEffectKind), 13);
    // Each note table must be as long as its kind table, so every kind has exactly one note.
    EXPECT_EQ(OptionCount(cEdCharaEffectNotes), 16);
    EXPECT_EQ(OptionCount(cEdScrEffectNotes), 13);
    EXPECT_EQ(g_szCharaEffectKind[0], "破裂");
    EXPECT_EQ(g_szCharaEffectKind[15], "ぼかし");
    EXPECT_EQ(g_szScrEffectKind[0], "移動");
    EXPECT_EQ(g_szScrEffectKind[12], "モザイク");
    // Each note is two lines split by a newline, one for Direct3D on and one for off. Nothing
    // after the colon, as in row 0, means no remark for that mode.
    EXPECT_EQ(cEdCharaEffectNotes[0], "Direct3D有効時：\nDirect3D無効時：");
    EXPECT_EQ(cEdCharaEffectNotes[7], "Direct3D有効時：回転Aと回転Bは同じ\nDirect3D無効時：やや遅い。巨大キャラには描画精度重視");
    EXPECT_EQ(cEdCharaEffectNotes[12], "Direct3D有効時：\nDirect3D無効時：画面が8bit色→精度悪い、16bit色以上→やや遅い");
    EXPECT_EQ(cEdScrEffectNotes[8], "Direct3D有効時：\nDirect3D無効時：遅い");
    EXPECT_EQ(cEdScrEffectNotes[12], "Direct3D有効時：遅過ぎ\nDirect3D無効時：画面が16bit色以上だと遅過ぎ");
}

TEST(EffectKinds, Parameters) {
    // Kind 0 is a blank row in both tables: parameter slots 1 to 5 all have empty labels and zero
    // min, max and default.
    for (int i = 1; i <= 5; i++) {
        SCOPED_ROW(i);
        // Pointers let one inner loop walk the chara table and the screen table alike.
        for (const EFFECTPARAM* p : {&CharaEffectParam(0, i), &ScrEffectParam(0, i)}) {
            EXPECT_TRUE(p->label.empty());
            EXPECT_EQ(p->min, 0);
            EXPECT_EQ(p->max, 0);
            EXPECT_EQ(p->def, 0);
        }
    }
    // Every kind has a time first; a parameter without a label is all zero.
    for (int k = 1; k <= kCharaEffectKinds; k++) {
        SCOPED_ROW(k);
        // Slot 1 of every chara kind is the run time, in tenths of a second.
        EXPECT_EQ(CharaEffectParam(k, 1).label, "実行時間(1/10s)");
        for (int i = 1; i <= 5; i++) {
            const EFFECTPARAM& p = CharaEffectParam(k, i);
            // The OR of the three values is zero only when min, max and default are all zero.
            if (p.label.empty()) EXPECT_EQ(p.min | p.max | p.def, 0);
            else EXPECT_TRUE(p.min <= p.def && p.def <= p.max);
        }
    }
    for (int k = 1; k <= kScrEffectKinds; k++) {
        SCOPED_ROW(k);
        EXPECT_EQ(ScrEffectParam(k, 1).label, "実行時間(1/10s)");
        // A default of 10 tenths makes every screen effect last one second unless edited. Chara
        // kind 1 instead defaults to 5.
        EXPECT_EQ(ScrEffectParam(k, 1).def, 10);
        for (int i = 1; i <= 5; i++) {
            const EFFECTPARAM& p = ScrEffectParam(k, i);
            if (p.label.empty()) EXPECT_EQ(p.min | p.max | p.def, 0);
            else EXPECT_TRUE(p.min <= p.def && p.def <= p.max);
        }
    }
    // These are spot checks of single slots; screen picks the screen table over the chara table,
    // and an empty label expects an all-zero slot.
    struct Case { bool screen; int kind, i; const char* label; int min, max, def; };
    Case cases[] = {
        {false, 1, 1, "実行時間(1/10s)", 1, 9999, 5},
        {false, 3, 4, "分割数", 2, 16, 4},
        {false, 4, 5, "波の粗さ(dot)", 1, 4, 2},
        {false, 10, 4, "円の粗さ(dot)", 1, 4, 2},
        {false, 12, 4, "ズレX(dot)", -16, 16, 0},
        {false, 13, 4, "色", 16, 207, 16},
        {false, 14, 2, "点滅間隔(1/60s)", 1, 9999, 9999},
        {false, 16, 2, "開始強度", 1, 1, 1},
        {false, 16, 4, "", 0, 0, 0},
        {true, 1, 2, "開始座標X(dot)", -640, 640, 0},
        {true, 1, 4, "終了座標X(dot)", -640, 640, 640},
        {true, 5, 4, "分割数", 2, 320, 20},
        {true, 6, 5, "波の粗さ(dot)", 1, 48, 8},
        {true, 7, 5, "波の粗さ(dot)", 1, 64, 10},
        {true, 10, 4, "円の粗さ(dot)", 1, 48, 8},
        {true, 11, 3, "終了幅(dot)", 0, 6400, 1280},
        {true, 12, 5, "ズレY(dot)", -240, 240, 0},
        {true, 13, 3, "終了強度", 1, 240, 60},
        {true, 8, 3, "", 0, 0, 0},
    };
    for (auto& c : cases) {
        // Gives a row label such as "scr 1.2" for screen kind 1, slot 2.
        SCOPED_ROW(std::string(c.screen ? "scr " : "chara ") + std::to_string(c.kind) + "." + std::to_string(c.i));
        // Both lookups return a const EFFECTPARAM reference, so the conditional binds directly to
        // the chosen table entry.
        const EFFECTPARAM& p = c.screen ? ScrEffectParam(c.kind, c.i) : CharaEffectParam(c.kind, c.i);
        EXPECT_EQ(p.label, c.label);
        EXPECT_EQ(p.min, c.min);
        EXPECT_EQ(p.max, c.max);
        EXPECT_EQ(p.def, c.def);
    }
}
