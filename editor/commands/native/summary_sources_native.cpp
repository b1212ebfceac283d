// Native builds have no editor objects: the lines read what the tests set.
#include "editor/commands/summary_sources.h"

SUMMARY_SOURCES& SummarySources() {
    static SUMMARY_SOURCES s;
    return s;
}
