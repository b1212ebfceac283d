// Message boxes over the full-screen game: the back end hands the screen to the system.
#pragma once
#include "common/types.h"

BOOL DDSetDialogMode(BOOL bOn);
int DDMesBox(const char* szText, const char* szCaption, unsigned nType);
