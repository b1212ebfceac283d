// The world-map menu scene: saving into a slot, the auto-save switch, back to the map and back
// to the title, drawn on a plain background.
#pragma once
#include "game/shell/scene_mgr.h"

// World-map menu items in the order of the System record's list.
enum eMapMenuItem { kMapMenuSave, kMapMenuAutoSave, kMapMenuBack, kMapMenuToTitle, kMapMenuItemCount };

class cScWorldMapMenu : public cScene {
public:
    cScWorldMapMenu();
    ~cScWorldMapMenu() override;
    cScWorldMapMenu(const cScWorldMapMenu&) = delete;
    cScWorldMapMenu& operator=(const cScWorldMapMenu&) = delete;

    void Run() override;
    void Init() override;
    void FadeIn() override;
    void FadeOut() override;
    void Menu();
    void SaveSlots();
    void AutoSave();
    void BackToMap();
    void ToTitle();

    void DrawMenuScreen();

    int m_nItemCount = 1;
    int m_nItem[kMapMenuItemCount] = {};
    int m_nSlotTop = 0;
    int m_nSlotRows = 0;

    static constexpr int kMenuX = 264, kMenuY = 192;
    static constexpr int kTotalY = 260;
    static constexpr int kSlotX = 152, kSlotY = 160;
    static constexpr int kSaveAskY = 400;
    static constexpr int kAutoSaveY = 224;
    static constexpr int kNoticeY = 232;
    static constexpr int kTitleAskY = 224;
};

cScene* MakeMapMenuScene();
