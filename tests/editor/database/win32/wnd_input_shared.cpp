// The editor window tests' pump and real input, built into this test program as well.
#include "tests/editor/shell/win32/wnd_input.cpp"
