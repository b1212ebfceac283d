// The title scene: the title picture and the menu of the title items the project enables,
// from which every play starts (new story, saved story, challenge, stage file, replay), the
// options open and the game ends.
#pragma once
#include "game/shell/scene_mgr.h"

// Title items in the order of the System record's title menu list.
enum eTitleItem {
    kTitleNewStory, kTitleContinue, kTitleChallenge, kTitleStageFile, kTitleReplay, kTitleOptions, kTitleQuit,
    kTitleItemCount
};

class cScTitle : public cScene {
public:
    cScTitle();
    ~cScTitle() override;
    cScTitle(const cScTitle&) = delete;
    cScTitle& operator=(const cScTitle&) = delete;

    void Run() override;
    void Init() override;
    void FadeIn() override;
    void FadeOut() override;
    void Menu();
    void SlotList();

    // Asks the first thread for a stage file and starts it; 1 when one was chosen.
    int OpenStageFile();

    void DrawMenuWindow();
    void DrawTitle();

    int m_nItemCount = 1;
    int m_nItem[kTitleItemCount] = {};
    int m_nSlotTop = 0;
    int m_nSlotRows = 0;

    // Where the menu window stands; picture mode centres it once for the rest of the run.
    static int s_nMenuX, s_nMenuY;
    static constexpr int kSlotX = 152, kSlotY = 160;
};

cScene* MakeTitleScene();
