// The parts of the system report that do not depend on the platform.
#include "common/system_info.h"
#include "common/log.h"
#include "common/platform.h"

#include <cstdio>
#include <cstring>
#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

// Turns one version answer into a name and a version pair. Platform 0 gives the pair (1, 0),
// platform 1 gives (1, verMinor), and platform 2 passes the NT version through unchanged.
void DescribeOS(char* name, int* major, int* minor, int platformId, int verMajor, int verMinor,
                int build, const char* csd) {
    // These defaults of (5, 1) are kept for any platform id other than 0, 1 and 2.
    int outMajor = 5, outMinor = 1;
    const char* base = nullptr;
    char other[64];
    switch (platformId) {
    case 0:
        base = "Windows 3.1";
        outMajor = 1;
        outMinor = 0;
        break;
    case 1:
        if (verMinor == 0) base = "Windows 95";
        else if (verMinor == 10) base = "Windows 98";
        else if (verMinor == 90) base = "Windows Me";
        outMajor = 1;
        outMinor = verMinor;
        break;
    case 2:
        if (verMajor == 3) base = "Windows NT 3.51";
        else if (verMajor == 4) base = "Windows NT 4.0";
        else if (verMajor == 5 && verMinor == 0) base = "Windows 2000";
        else if (verMajor == 5 && verMinor == 1) base = "Windows XP";
        else if (verMajor == 5 && verMinor == 2) base = "Windows XP Professional x64 Edition ?";
        else if (verMajor == 6 && verMinor == 0) base = "Windows Vista";
        else if (verMajor == 6 && verMinor == 1) base = "Windows 7";
        outMajor = verMajor;
        outMinor = verMinor;
        break;
    }
    if (!base) {
        // Versions the table does not know still name their family and number.
        if (platformId == 1) snprintf(other, sizeof other, "Windows 4.%d", verMinor);
        else if (platformId == 2) snprintf(other, sizeof other, "Windows NT %d.%d", verMajor, verMinor);
        else snprintf(other, sizeof other, "Windows (platform %d) %d.%d", platformId, verMajor, verMinor);
        // other lives until the function returns, so base still points at valid text when the name
        // is printed below.
        base = other;
    }
    // name is taken to hold 256 bytes. A null csd prints as an empty field, so "Windows XP", ""
    // and build 2600 give "Windows XP  PID 2 Build 2600".
    if (name) snprintf(name, 256, "%s %s PID %d Build %d", base, csd ? csd : "", platformId, build);
    if (major) *major = outMajor;
    if (minor) *minor = outMinor;
}

// For example, (6, 0) against (5, 1) is TRUE because 6 > 5, while (5, 0) against (5, 1) is FALSE.
BOOL VersionAtLeast(int haveMajor, int haveMinor, int major, int minor) {
    return haveMajor > major || (haveMajor == major && haveMinor >= minor);
}

BOOL IsOSAtLeast(int major, int minor) {
    int ma = 0, mi = 0;
    GetOSName(nullptr, &ma, &mi);
    return VersionAtLeast(ma, mi, major, minor);
}

void DecodeCPUInfo(CPUINFO* info, CpuidFunc cpuid) {
    info->brand[0] = 0;
    info->vendor[0] = 0;
    info->mmx = info->sse = info->sse2 = info->amd3dnow = info->amd3dnowExt = 0;
    uint32_t r[4] = {};
    // Leaf 0 returns the highest basic leaf in EAX; when it is 0, leaf 1 cannot be asked and every
    // field stays cleared.
    if (!cpuid(0, r) || r[0] == 0) return;
    // The vendor text is stored in EBX, EDX, ECX order, which is r[1], r[3], r[2].
    memcpy(info->vendor + 0, &r[1], 4);
    memcpy(info->vendor + 4, &r[3], 4);
    memcpy(info->vendor + 8, &r[2], 4);
    info->vendor[12] = 0;
    uint32_t f[4] = {};
    cpuid(1, f);
    // These are the leaf 1 EDX feature bits: 23 is MMX, 25 is SSE and 26 is SSE2.
    info->mmx = (f[3] >> 23) & 1;
    info->sse = (f[3] >> 25) & 1;
    info->sse2 = (f[3] >> 26) & 1;
    uint32_t ext[4] = {};
    cpuid(0x80000000u, ext);
    // ext[0] is the highest extended leaf, so the 3DNow bits 30 and 31 are read only where leaf
    // 0x80000001 exists.
    if (ext[0] >= 0x80000001u) {
        uint32_t e[4] = {};
        cpuid(0x80000001u, e);
        info->amd3dnowExt = (e[3] >> 30) & 1;
        info->amd3dnow = (e[3] >> 31) & 1;
    }
    if (ext[0] >= 0x80000004u) {
        // The brand text comes from three leaves of 16 bytes each, 48 bytes in all, and is
        // terminated at index 48.
        for (uint32_t i = 0; i < 3; i++) {
            uint32_t b[4] = {};
            cpuid(0x80000002u + i, b);
            memcpy(info->brand + 16 * i, b, 16);
        }
        info->brand[48] = 0;
    }
}

static bool HostCpuid(uint32_t leaf, uint32_t regs[4]) {
#if defined(__i386__) || defined(__x86_64__)
    // __get_cpuid_max tests the EFLAGS ID bit where CPUID may be missing.
    if (__get_cpuid_max(0, nullptr) == 0) return false;
    __cpuid(leaf, regs[0], regs[1], regs[2], regs[3]);
    return true;
#else
    // Without x86 CPUID this answers false, so DecodeCPUInfo leaves empty texts and zero flags.
    return false;
#endif
}

void GetCPUName(CPUINFO* info) {
    DecodeCPUInfo(info, HostCpuid);
    info->hz = GetCPUSpeed();
}

BOOL ReportSystemFacts(const SYSTEMFACTS& f) {
    const double mb = 1048576.0;
    // Only the first line's result is checked; if it fails, nothing else is written.
    if (!ReportLog("OS : %s", f.os)) return FALSE;
    // hz times 0.000001 gives whole MHz, truncated, so 2.4e9 prints as 2400.
    ReportLog("CPU : %s %s %d", f.cpu.vendor, f.cpu.brand, (int)(f.cpu.hz * 0.000001));
    ReportLog("Mem Total : %.3fMB", f.mem.totalPhys / mb);
    ReportLog("Mem Free : %3.fMB", f.mem.availPhys / mb);
    ReportLog("Vir Total : %.3fMB", f.mem.totalVirtual / mb);
    ReportLog("Vir Free : %3.fMB", f.mem.availVirtual / mb);
    ReportLog("HD Free : %3.fMB", f.diskFree / mb);
    return TRUE;
}

BOOL ReportSystemInfo() {
    // The report file is opened only as a test: an empty path or a failed open returns FALSE
    // before any facts are gathered.
    FILE* fp = g_szReportPath[0] ? PlatFileOpen(g_szReportPath, "rt+") : nullptr;
    if (!fp) return FALSE;
    fclose(fp);
    SYSTEMFACTS f = {};
    GetOSName(f.os, nullptr, nullptr);
    GetCPUName(&f.cpu);
    GetMemoryFacts(&f.mem);
    f.diskFree = GetDiskFree(nullptr);
    return ReportSystemFacts(f);
}
