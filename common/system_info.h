// Facts about the machine for the report log: Windows version, processor, memory, free disk.
#pragma once
#include "common/types.h"

#include <cstdint>

struct CPUINFO {
    char brand[256];   // CPUID 0x80000002-0x80000004, empty when not available
    char vendor[256];  // CPUID 0 (EBX, EDX, ECX), empty when not available
    int32_t mmx, sse, sse2, amd3dnow, amd3dnowExt;
    double hz;         // measured clock
};

// name (256 bytes; may be null) gets "<name> <service pack> PID <platform> Build <build>";
// major/minor (may be null) the version pair, in which Windows 9x counts as 1.x. 0 when the
// version could not be asked (name "Unknown", pair (5, 1)).
int GetOSName(char* name, int* major, int* minor);
BOOL IsOSAtLeast(int major, int minor);
// Whether the pair (haveMajor, haveMinor) is at least (major, minor).
BOOL VersionAtLeast(int haveMajor, int haveMinor, int major, int minor);
// Fills name and the pair from one version answer (platform id, version, build, service pack).
void DescribeOS(char* name, int* major, int* minor, int platformId, int verMajor, int verMinor,
                int build, const char* csd);

#ifdef _WIN32
struct _MEMORYSTATUS;
void GetMemoryStatus(_MEMORYSTATUS* ms);
#endif
// Memory in bytes (the native build fills what it can find, else 0).
struct MEMORYFACTS {
    double totalPhys, availPhys, totalVirtual, availVirtual;
};
void GetMemoryFacts(MEMORYFACTS* mem);
// Free physical memory in bytes, at most 0xFFFFFFFF.
unsigned GetFreePhysMem();

void GetCPUName(CPUINFO* info);
// The processor's answer to one CPUID leaf (EAX, EBX, ECX, EDX); false when there is no CPUID.
using CpuidFunc = bool (*)(uint32_t leaf, uint32_t regs[4]);
// Texts and flags of CPUINFO from CPUID answers (hz is left alone).
void DecodeCPUInfo(CPUINFO* info, CpuidFunc cpuid);
// Busy-waits one second against the tick count and measures the time-stamp counter.
double GetCPUSpeed();
// Bytes free for the caller on the drive of root (null: the current one), at most 2147483647;
// 0 when unknown.
int GetDiskFree(const char* root);

// Everything ReportSystemInfo writes.
struct SYSTEMFACTS {
    char os[256];
    CPUINFO cpu;
    MEMORYFACTS mem;
    int diskFree;
};
// Appends the seven lines of the system description; 0 when the report file cannot be opened.
BOOL ReportSystemFacts(const SYSTEMFACTS& facts);
BOOL ReportSystemInfo();
