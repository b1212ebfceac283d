// Report log (start-up facts and errors of a run) and the switchable EC trace log.
// Every line opens the file, appends and closes it again.
#pragma once
#include "common/platform.h"
#include "common/types.h"

extern char g_szReportPath[260];

BOOL ReportLogInit(const char* path);
BOOL ReportLog(const char* fmt, ...) B4_PRINTF(1, 2);
BOOL ReportLogEC(const char* fmt, ...) B4_PRINTF(1, 2);
// Like ReportLogEC, and the same text in an error box (the game's fatal start-up failures).
BOOL ReportLogError(const char* fmt, ...) B4_PRINTF(1, 2);

struct ECLOG {
    void* file;       // the stream of the line being written
    uint8_t started;  // 0 until the first line of this run
    int32_t enabled;
    char path[260];
};
extern ECLOG g_ECLog;

void ECLogInit(BOOL enable, const char* path);
void ECLog(const char* text);
void ECLogf(const char* fmt, ...) B4_PRINTF(1, 2);
// ECLogf, then WM_CLOSE posted to wnd.
void ECLogQuit(WndHandle wnd, const char* fmt, ...) B4_PRINTF(2, 3);

// The first steps of both programs: EC log off at ecName, a fresh report at reportName made
// absolute, the version line and the system report. FALSE when the report cannot be made
// (the program then ends without a message).
BOOL StartLogs(const char* reportName, const char* ecName);
