// The display part of the report log.
#pragma once
#include "common/types.h"

#include <cstdio>

BOOL ReportDisplayInfo(BOOL bDetail);
void DDGetVideoMemory(int* pTotalMB, int* pFreeMB);
BOOL ReportDxDiag(FILE* fp, BOOL bDetail);
int GetDDIVersion();
// The leading decimal number of a DDI version text; 99999 when it has none or it is 0.
int DDIVersionOf(const char* szText);
