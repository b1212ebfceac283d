// Runs arbitrary statements of the code language against a character, its target and the hero.
#include "common/platform.h"
#include "game/objects/chara.h"
#include "game/objects/code_lang.h"
#include "game/objects/hero.h"
#include "game/objects/play_data.h"
#include "game/stage/stage_scene.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Error boxes answer at once; a close request is only counted.
class cQuietPlatform : public cPlatform {
public:
    WndHandle MainWindow() override { return nullptr; }
    void PostCloseMainWindow() override {}
    void DestroyMainWindow() override {}
    int ShowMessageBox(WndHandle, const char*, const char*, unsigned) override { return mb::IdOk; }
    WndHandle ActiveWindow() override { return nullptr; }
    uint32_t Ticks() override { return 0; }
    void Sleep(uint32_t) override {}
};

void Reset(cCharaBase& c, int id) {
    c.m_nInstance = id;
    c.m_Def.m_nHP = 100;
    c.m_Def.m_nSP = 50;
    c.m_nHp = 60;
    c.m_nSp = 30;
    c.m_vCharaVar.assign(9, 0);
}

}  // namespace

// Byte 0: unlimited lives (bit 0) and a target (bit 1); the rest is the statement.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static cQuietPlatform plat;
    static cScStage* stage = [] {
        SetPlatform(&plat);
        return new cScStage;
    }();
    static cChara my, tg;
    g_lpStage = stage;
    stage->m_vStageVars.assign(256, 0);
    g_Play.m_vCommonVars.assign(256, 0);
    g_Play.m_nLives = data[0] & 1 ? kUnlimitedLives : 3;
    Player.resize(1);
    Reset(Player[0], 1);
    Reset(my, 2);
    Reset(tg, 3);
    my.m_lpTarget = data[0] & 2 ? &tg : nullptr;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    RunCode(text.c_str(), &my);
    return 0;
}
