// The failure path of the checked containers.
#include "common/checked.h"
#include "common/log.h"
#include "common/platform.h"

#include <cstdio>

eCheckedAction g_CheckedAction = eCheckedAction::PostClose;

void CheckedAccessFailed(char kind, int index, int count, int elemSize, eCheckedAction action) {
    char line[96];
    // Example line: "err V[5] ( 3 , 8 )" for index 5 into a vector of three 8-byte elements.
    snprintf(line, sizeof line, "err %c[%d] ( %d , %d )", kind, index, count, elemSize);
    ECLog(line);
    ReportLog("%s", line);
    // Only DestroyMain destroys the window at once; every other action posts a close request.
    if (action == eCheckedAction::DestroyMain) Platform().DestroyMainWindow();
    else Platform().PostCloseMainWindow();
}
