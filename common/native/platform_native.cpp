// The native (test) build's platform: no windows; boxes answer OK; files through POSIX.
#include "common/platform.h"
#include "common/sjis.h"

#include <cstdio>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {
class cNativePlatform : public cPlatform {
public:
    WndHandle MainWindow() override { return nullptr; }
    void PostCloseMainWindow() override {}
    void DestroyMainWindow() override {}
    int ShowMessageBox(WndHandle, const char*, const char*, unsigned type) override {
        return (type & 0xF) == mb::YesNo || (type & 0xF) == mb::YesNoCancel ? mb::IdYes : mb::IdOk;
    }
    WndHandle ActiveWindow() override { return nullptr; }
    uint32_t Ticks() override {
        timespec ts;
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return (uint32_t)((uint64_t)ts.tv_sec * 1000u + (uint64_t)ts.tv_nsec / 1000000u);
    }
    void Sleep(uint32_t ms) override { usleep((useconds_t)ms * 1000u); }
};
cNativePlatform s_native;
cPlatform* s_current = &s_native;
}  // namespace

cPlatform& Platform() { return *s_current; }
cPlatform* SetPlatform(cPlatform* p) {
    cPlatform* old = s_current;
    s_current = p ? p : &s_native;
    return old;
}

std::string PlatNativePath(const char* path) {
    std::string s = path ? path : "";
    ForEachSjisChar(s.c_str(), [&](int i) { if (s[i] == '\\') s[i] = '/'; });
    return s;
}

FILE* PlatFileOpen(const char* path, const char* mode) {
    FILE* fp = fopen(PlatNativePath(path).c_str(), mode);
    // A folder opens for reading here, and seeking to its end may give any size; on Windows
    // it does not open at all.
    struct stat st;
    if (fp && fstat(fileno(fp), &st) == 0 && S_ISDIR(st.st_mode)) {
        fclose(fp);
        return nullptr;
    }
    return fp;
}
bool PlatReplaceFile(const char* source, const char* target) {
    return rename(PlatNativePath(source).c_str(), PlatNativePath(target).c_str()) == 0;
}
bool PlatDeleteFile(const char* path) { return unlink(PlatNativePath(path).c_str()) == 0; }
bool PlatFileExists(const char* path) {
    struct stat st;
    return stat(PlatNativePath(path).c_str(), &st) == 0;
}
bool PlatCreateDirectory(const char* path) { return mkdir(PlatNativePath(path).c_str(), 0777) == 0; }

// No other windows exist here.
void PlatPostClose(WndHandle wnd) {
    if (wnd == Platform().MainWindow()) Platform().PostCloseMainWindow();
}
