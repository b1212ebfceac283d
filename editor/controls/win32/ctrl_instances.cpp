// The bound control classes as the editor's pages use them, compiled once here so that a
// fault in any of them shows in this module's build.
#include "editor/controls/win32/ctrl_check.h"
#include "editor/controls/win32/ctrl_combo.h"
#include "editor/controls/win32/ctrl_editval.h"

template class CTRL_COMBO_CLASS<char>;
template class CTRL_COMBO_CLASS<short>;
template class CTRL_COMBO_CLASS<int>;
template class CTRL_CHECK_CLASS<int>;
template class CTRL_CHECK_CLASS<char>;
template class CTRL_CHECK_CLASS<unsigned char>;
template class CTRL_EDITVAL_CLASS<char>;
template class CTRL_EDITVAL_CLASS<unsigned char>;
template class CTRL_EDITVAL_CLASS<short>;
template class CTRL_EDITVAL_CLASS<int>;
template class CTRL_EDITVAL_CLASS<double>;
