// Report and EC logs.
#include "common/log.h"
#include "common/message_box.h"
#include "common/paths.h"
#include "common/platform.h"
#include "common/record.h"
#include "common/system_info.h"
#include "common/thread.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

char g_szReportPath[260];
ECLOG g_ECLog;

BOOL ReportLogInit(const char* path) {
    // "wt" empties any earlier report. The path is stored only after the file could be made, so
    // ReportLog returns FALSE until then.
    FILE* fp = PlatFileOpen(path, "wt");
    if (!fp) return FALSE;
    fclose(fp);
    snprintf(g_szReportPath, sizeof g_szReportPath, "%s", path);
    return TRUE;
}

static FILE* OpenReportForAppend() {
    if (!g_szReportPath[0]) return nullptr;
    // "rt+" fails when the file does not exist, so a line never creates a new report. The seek to
    // the end makes the write an append.
    FILE* fp = PlatFileOpen(g_szReportPath, "rt+");
    if (fp) fseek(fp, 0, SEEK_END);
    return fp;
}

BOOL ReportLog(const char* fmt, ...) {
    FILE* fp = OpenReportForAppend();
    if (!fp) return FALSE;
    va_list ap;
    va_start(ap, fmt);
    vfprintf(fp, fmt, ap);
    va_end(ap);
    fputs("\n", fp);
    fclose(fp);
    return TRUE;
}

// One line of at most 1023 bytes to the report and the EC log; with showBox also in an error
// box, shown before the report file is closed.
static BOOL ReportLogLine(bool showBox, const char* fmt, va_list ap) {
    FILE* fp = OpenReportForAppend();
    if (!fp) return FALSE;
    char buf[1024];
    // vsnprintf cuts the line at 1023 bytes, and the same cut text goes to the file, the EC log
    // and the box.
    vsnprintf(buf, sizeof buf, fmt, ap);
    fputs(buf, fp);
    fputs("\n", fp);
    ECLog(buf);
    if (showBox) ErrorBox(buf);
    fclose(fp);
    return TRUE;
}

BOOL ReportLogEC(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    BOOL ok = ReportLogLine(false, fmt, ap);
    va_end(ap);
    return ok;
}

BOOL ReportLogError(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    BOOL ok = ReportLogLine(true, fmt, ap);
    va_end(ap);
    return ok;
}

void ECLogInit(BOOL enable, const char* path) {
    g_ECLog.enabled = enable;
    g_ECLog.started = 0;
    snprintf(g_ECLog.path, sizeof g_ECLog.path, "%s", path ? path : "");
}

void ECLog(const char* text) {
    if (!g_ECLog.enabled) return;
    // Lines come from several threads (two of them may end one worker at once); a worker is not
    // ended by force while it holds the log.
    cThreadFileWork work;
    // The function-local static mutex is initialised once, and since C++11 that initialisation is
    // thread-safe.
    static std::mutex s_lock;
    std::lock_guard<std::mutex> lock(s_lock);
    FILE* fp;
    // The first line of a run truncates the EC file. Later lines reopen it and append, and
    // ECLogInit resets started for a new run.
    if (!g_ECLog.started) {
        fp = PlatFileOpen(g_ECLog.path, "wt");
        g_ECLog.started = 1;
    } else {
        fp = PlatFileOpen(g_ECLog.path, "rt+");
        if (fp) fseek(fp, 0, SEEK_END);
    }
    if (!fp) return;
    // g_ECLog.file points at the open stream only while a line is being written; it is null at all
    // other times.
    g_ECLog.file = fp;
    fputs(text, fp);
    fputs("\n", fp);
    fclose(fp);
    g_ECLog.file = nullptr;
}

void ECLogf(const char* fmt, ...) {
    // The enabled check comes before formatting, so a disabled log costs no vsnprintf.
    if (!g_ECLog.enabled) return;
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    ECLog(buf);
}

void ECLogQuit(WndHandle wnd, const char* fmt, ...) {
    if (g_ECLog.enabled) {
        char buf[1024];
        va_list ap;
        va_start(ap, fmt);
        vsnprintf(buf, sizeof buf, fmt, ap);
        va_end(ap);
        ECLog(buf);
    }
    // The close is posted whether or not the log is enabled.
    PlatPostClose(wnd);
}

BOOL StartLogs(const char* reportName, const char* ecName) {
    // The EC log starts disabled here; only its path is recorded.
    ECLogInit(FALSE, ecName);
    char path[kMaxPath];
    snprintf(path, sizeof path, "%s", reportName);
    // The name is made absolute in place inside a kMaxPath buffer before the report is created.
    ToAbsolutePath(path);
    if (!ReportLogInit(path)) return FALSE;
    char version[16];
    snprintf(version, sizeof version, "%d", kDataVersion);
    ReportLog("App : ver %s", version);
    ReportSystemInfo();
    return TRUE;
}
