// Small stages of the starter project for the headless runner: a copy of the starter's data in
// a scratch project, stages drawn as pictures and played with an input script.
#pragma once
#include "tools/stage_sim/stage_sim.h"

#include "data/common_palette.h"
#include "data/stage.h"
#include "tests/support/test_support.h"

#include <functional>
#include <string>
#include <vector>

// Map dots of a stage cell's first dot (the run-time map has 10 cells of margin).
constexpr int Dot(int cell) { return (cell + 10) * 32; }

// A scratch project "proj" holding the starter's pictures and its template data as data\.
class StarterProjectTest : public ScratchTest {
protected:
    void SetUp() override;
};

class StarterSimTest : public StarterProjectTest {
protected:
    void SetUp() override;

    // A stage of 30 x 15 cells from a picture ('#' a solid block, rows from the top) with the
    // starter's hero (common palette entry 1) at the given cell; no banners, one sub-step per
    // frame, no time limit. place adds characters and items before it is saved.
    void WriteStage(const std::vector<const char*>& rows, int heroX, int heroY,
                    std::function<void(cEdStage&)> place = nullptr);
    // The trace lines of a run of the stage; poke runs before each frame.
    std::vector<std::string> RunLines(const std::string& script, int frames, std::function<void(int)> poke = nullptr);
    // The first frame of play.
    int PlayStart();
    static std::string Keys(int first, int last, const char* key) {
        return std::to_string(first) + "-" + std::to_string(last) + " " + key + "\n";
    }
    // A common palette entry placed as a stage placement that inherits nothing.
    void PutChara(cEdStage& s, int entry, int x, int y);
    void PutItem(cEdStage& s, int entry, int x, int y);

    cEdCommonPalette m_Palette;
};
