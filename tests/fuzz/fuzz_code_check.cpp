// Feeds arbitrary text to the editor's check of the code language.
#include "common/platform.h"
#include "editor/commands/code_check.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Error boxes answer at once.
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static cQuietPlatform plat;
    static bool once = [] {
        SetPlatform(&plat);
        return true;
    }();
    (void)once;
    const std::string text(reinterpret_cast<const char*>(data), size);  // cut at a zero byte, as a C string
    CheckExpression(text.c_str(), 0);
    return 0;
}
