// Expands the variable escapes of arbitrary message texts and measures them.
#include "common/platform.h"
#include "game/objects/message_window.h"
#include "game/objects/play_data.h"
#include "game/stage/stage_scene.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {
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
}  // namespace

// Byte 0 + 1 is the length of the stage variable list; the rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static cQuietPlatform plat;
    static cScStage* stage = [] {
        SetPlatform(&plat);
        return new cScStage;
    }();
    g_lpStage = stage;
    // Values of every sign and size, and stage lists shorter than the escapes can name.
    g_Play.m_vCommonVars.assign(256, 0);
    for (int i = 0; i < 256; i++) g_Play.m_vCommonVars[(size_t)i] = (int32_t)(0x9E3779B9u * (uint32_t)i);
    stage->m_vStageVars.assign((size_t)data[0] + 1, -7);
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    text = text.c_str();
    ExpandMessageEscapes(text);
    int w, h;
    MeasureMessageText(text.c_str(), &w, &h);
    return 0;
}
