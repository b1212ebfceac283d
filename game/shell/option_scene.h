// The options scene: the option items the project enables (palette, music, effect volume,
// ranking registration mode and name); the options file is written when the scene is left.
#pragma once
#include "game/shell/scene_mgr.h"

#include <cstdint>

class cScOption : public cScene {
public:
    cScOption();
    ~cScOption() override;
    cScOption(const cScOption&) = delete;
    cScOption& operator=(const cScOption&) = delete;

    void Run() override;
    void Init() override;
    void FadeIn() override;
    void FadeOut() override;
    void Menu();

    // Makes the edited value take effect.
    void Apply();
    void DrawWindow(DDSURFACEDATA* lpSD);
    void DrawScene();

    int m_nItemCount = 1;
    int m_nItem[6] = {};
    int m_nEditItem = 0;
    int32_t m_nOldValue = 0;
    int32_t* m_pValue = nullptr;  // the option field being edited
    int32_t m_nLow = 0, m_nHigh = 0;

    static constexpr int kListX = 48, kListY = 96;
};

// Writes g_Option to user_data\Option.dat through the atomic save; 0 (logged) when it failed.
int SaveOptions();

cScene* MakeOptionScene();
