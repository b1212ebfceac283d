// Making sure the project's data\ folder exists before any project data is loaded.
#pragma once
#include "common/platform.h"

// 1 when data\ exists (or was just made as a copy of default\), 0 when the program must stop:
// no template, the user declined, or the copy failed (then no partial data\ is left).
int CreateDefaultData(WndHandle owner);
