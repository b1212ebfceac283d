// The editor's objects that the command and condition lines read.
#include "editor/commands/summary_sources.h"
#include "editor/core/globals.h"

SUMMARY_SOURCES& SummarySources() {
    static SUMMARY_SOURCES s = {&g_GValInfo, &g_EdState};
    return s;
}
