// The frame benchmark natively: the null back end, no window, and a memory copy as the yardstick.
#include "tools/bench/bench_platform.h"

#include <cstdint>
#include <cstring>
#include <ctime>

double BenchSeconds() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + ts.tv_nsec * 1e-9;
}

std::vector<int> BenchBackEnds(const std::string&) { return {kBenchNull}; }
const char* BenchBackEndName(int) { return "native, null back end"; }
bool BenchOpenWindow() { return true; }
void BenchCloseWindow() {}
WndHandle BenchWindow() { return nullptr; }
void BenchPump() {}
bool BenchScreenReady() { return true; }
void BenchPresent() {}
bool BenchPresents() { return false; }

void BenchBareCopy(DDSURFACEDATA*, DDSURFACEDATA*) {
    static uint32_t s_Src[640 * 480], s_Dst[640 * 480];
    memcpy(s_Dst, s_Src, sizeof s_Dst);
    // The copy must not be optimised away.
    asm volatile("" : : "r"(s_Dst) : "memory");
}
