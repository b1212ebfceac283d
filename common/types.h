// Basic types shared by portable code and Windows code (same definitions as windows.h).
#pragma once
#include <cstdint>

typedef int BOOL;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#if defined(__GNUC__)
#define B4_PRINTF(f, a) __attribute__((format(printf, f, a)))
#else
#define B4_PRINTF(f, a)
#endif
