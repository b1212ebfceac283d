// The recording platform of the window tests, whose main window is one the test made.
#pragma once
#include "tests/support/test_support.h"

#include <windows.h>

class cMainWndPlatform : public cRecordingPlatform {
public:
    HWND main = nullptr;
    WndHandle MainWindow() override { return main; }
};
