// Windows version, memory, clock and disk facts.
#include "common/system_info.h"

#include <windows.h>
#include <x86intrin.h>

int GetOSName(char* name, int* major, int* minor) {
    OSVERSIONINFOA vi;
    memset(&vi, 0, sizeof vi);
    vi.dwOSVersionInfoSize = sizeof vi;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    BOOL ok = GetVersionExA(&vi);
#pragma GCC diagnostic pop
    // If the version cannot be read, name becomes "Unknown", version 5.1 is reported and 0 is
    // returned.
    if (!ok) {
        // name must hold 256 characters.
        if (name) lstrcpynA(name, "Unknown", 256);
        if (major) *major = 5;
        if (minor) *minor = 1;
        return 0;
    }
    DescribeOS(name, major, minor, (int)vi.dwPlatformId, (int)vi.dwMajorVersion, (int)vi.dwMinorVersion,
               (int)vi.dwBuildNumber, vi.szCSDVersion);
    return 1;
}

void GetMemoryStatus(_MEMORYSTATUS* ms) {
    // The size must be set before the call.
    ms->dwLength = sizeof(MEMORYSTATUS);
    GlobalMemoryStatus(ms);
}

void GetMemoryFacts(MEMORYFACTS* mem) {
    MEMORYSTATUS ms;
    GetMemoryStatus(&ms);
    mem->totalPhys = (double)ms.dwTotalPhys;
    mem->availPhys = (double)ms.dwAvailPhys;
    mem->totalVirtual = (double)ms.dwTotalVirtual;
    mem->availVirtual = (double)ms.dwAvailVirtual;
}

unsigned GetFreePhysMem() {
    MEMORYSTATUS ms;
    GetMemoryStatus(&ms);
    // Clamped to the 32-bit maximum, so more memory than that reads as 0xFFFFFFFF.
    return ms.dwAvailPhys > 0xFFFFFFFFu ? 0xFFFFFFFFu : (unsigned)ms.dwAvailPhys;
}

// Counts time-stamp ticks over a busy wait of about one second timed by GetTickCount. It divides
// them by the seconds measured with the performance counter; e.g. 3.0e9 ticks over 1.0 s gives
// 3.0e9 Hz.
double GetCPUSpeed() {
    LARGE_INTEGER t0, t1, t2, f;
    QueryPerformanceCounter(&t0);
    QueryPerformanceCounter(&t1);
    unsigned long long c0 = __rdtsc();
    DWORD start = GetTickCount();
    while (GetTickCount() - start < 1000) {
    }
    QueryPerformanceCounter(&t2);
    unsigned long long c1 = __rdtsc();
    QueryPerformanceFrequency(&f);
    // One counter read costs (t1 - t0); it is taken off.
    double elapsed = (double)((t2.QuadPart - t1.QuadPart) - (t1.QuadPart - t0.QuadPart));
    // A time that is not positive, or an unusable frequency, gives 0.
    if (elapsed <= 0 || f.QuadPart <= 0) return 0;
    return (double)(c1 - c0) / (elapsed / (double)f.QuadPart);
}

int GetDiskFree(const char* root) {
    typedef BOOL(WINAPI * GetDiskFreeSpaceExA_t)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);
    // The function is looked up at run time. Without it, or when the call fails, the result is 0.
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    if (!kernel) return 0;
    auto fn = (GetDiskFreeSpaceExA_t)(void*)GetProcAddress(kernel, "GetDiskFreeSpaceExA");
    if (!fn) return 0;
    ULARGE_INTEGER avail, total, free;
    if (!fn(root, &avail, &total, &free)) return 0;
    // Clamped to INT_MAX bytes: 2 GiB or more available reads as 0x7FFFFFFF.
    return avail.QuadPart >= 0x80000000ull ? 0x7FFFFFFF : (int)avail.QuadPart;
}
