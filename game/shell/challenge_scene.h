// The challenge select scene: the list of challenge worlds opened so far, with their cleared
// marks, best scores, the total and the selected world's ranking; it starts the chosen world.
#pragma once
#include "common/checked.h"
#include "game/shell/scene_mgr.h"

#include <string>

// "data\stg4\cNN-1.stg4" of challenge world n (at least two digits).
std::string ChallengeStagePath(int n);

class cScChallenge : public cScene {
public:
    cScChallenge();
    ~cScChallenge() override;
    cScChallenge(const cScChallenge&) = delete;
    cScChallenge& operator=(const cScChallenge&) = delete;

    void Run() override;
    void Init() override;
    void FadeIn() override;
    void FadeOut() override;
    void Select();

    void UpdateCounts();
    void SelectWorld(int n);
    void DrawList();
    void DrawScene();

    int m_nScrollTop = 0;
    int m_nWorldCount = 0;
    int m_nVisibleRows = 0;
};

cScene* MakeChallengeScene();
