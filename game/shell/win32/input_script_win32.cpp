// The input script of a test that plays the game program through.
#include "game/shell/win32/input_script_win32.h"

#include "common/log.h"
#include "common/message_box.h"
#include "game/shell/scripted_input.h"

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {
// Reads the script file named by B4_INPUT_SCRIPT into hold entries and makes this file-scope
// scripted input the current input source; only its address is handed over, so it must outlive
// every use.
cScriptedInput s_Script;
}

bool InstallInputScript() {
    char path[MAX_PATH * 2];
    const DWORD n = GetEnvironmentVariableA("B4_INPUT_SCRIPT", path, sizeof path);
    if (n == 0) return true;
    std::string why;
    std::vector<INPUTHOLD> holds;
    // A variable too long for the buffer opens an empty name, which fails and is reported as
    // unreadable.
    std::ifstream f(n < sizeof path ? path : "", std::ios::binary);
    std::stringstream text;
    if (f) text << f.rdbuf();
    if (!f || !ParseInputScript(text.str(), holds, why)) {
        ReportLog("入力スクリプト %s が読み込めません！ %s", n < sizeof path ? path : "", why.c_str());
        ErrorBox("入力スクリプトが読み込めません！");
        return false;
    }
    s_Script.Clear();
    s_Script.AddHolds(holds);
    SetInputSource(&s_Script);
    ReportLog("入力スクリプト : %s", path);
    return true;
}
