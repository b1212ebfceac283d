// The native build's machine facts: what Linux tells readily, else zero.
#include "common/system_info.h"
#include "common/platform.h"

#include <cstdio>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>
#if defined(__i386__) || defined(__x86_64__)
#include <x86intrin.h>
#endif

int GetOSName(char* name, int* major, int* minor) {
    utsname u;
    bool ok = uname(&u) == 0;
    // name must hold 256 bytes. On failure it reads "Unknown ".
    if (name) snprintf(name, 256, "%s %s", ok ? u.sysname : "Unknown", ok ? u.release : "");
    // Version numbers are always 0 here.
    if (major) *major = 0;
    if (minor) *minor = 0;
    return ok ? 1 : 0;
}

void GetMemoryFacts(MEMORYFACTS* mem) {
    *mem = {};
    struct sysinfo si;
    if (sysinfo(&si) == 0) {
        // The counts are in units of mem_unit bytes, so they are scaled to bytes.
        mem->totalPhys = (double)si.totalram * si.mem_unit;
        mem->availPhys = (double)si.freeram * si.mem_unit;
    }
#if defined(__x86_64__)
    // User address space of x86-64 Linux, less what this process maps.
    mem->totalVirtual = 140737488355328.0;
    long pages = 0;
    if (FILE* fp = fopen("/proc/self/statm", "r")) {
        // The first field of statm is the process's total size in pages.
        if (fscanf(fp, "%ld", &pages) != 1) pages = 0;
        fclose(fp);
    }
    mem->availVirtual = mem->totalVirtual - (double)pages * (double)sysconf(_SC_PAGESIZE);
#endif
}

unsigned GetFreePhysMem() {
    MEMORYFACTS m;
    GetMemoryFacts(&m);
    // Clamped to 32 bits: anything above 4 GiB reads as 0xFFFFFFFF.
    return m.availPhys > 4294967295.0 ? 0xFFFFFFFFu : (unsigned)m.availPhys;
}

static double NowSeconds() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + ts.tv_nsec * 1e-9;
}

double GetCPUSpeed() {
#if defined(__i386__) || defined(__x86_64__)
    // This busy-waits for a full second, blocking the caller. The result is timestamp-counter
    // ticks divided by the measured seconds, in ticks per second.
    double t0 = NowSeconds();
    unsigned long long c0 = __rdtsc();
    while (NowSeconds() - t0 < 1.0) {
    }
    unsigned long long c1 = __rdtsc();
    double elapsed = NowSeconds() - t0;
    return elapsed > 0 ? (double)(c1 - c0) / elapsed : 0;
#else
    return 0;
#endif
}

int GetDiskFree(const char* root) {
    struct statvfs st;
    // A null root measures the current folder. Failure gives 0.
    if (statvfs(root ? PlatNativePath(root).c_str() : ".", &st) != 0) return 0;
    unsigned long long avail = (unsigned long long)st.f_bavail * st.f_frsize;
    // Clamped to the int range: 2 GiB or more reads as 0x7FFFFFFF.
    return avail >= 0x80000000ull ? 0x7FFFFFFF : (int)avail;
}
