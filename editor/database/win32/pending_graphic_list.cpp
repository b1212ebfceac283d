// Stand-in for the graphic viewer until it is built: nothing is picked.
#include "editor/palettes/graphic_list.h"

int OpenGraphicList(int32_t*, int, WND_CLASS*, CTRL_CLASS*) { return 0; }
int OpenGraphicListByKind(int32_t*, int, WND_CLASS*, CTRL_CLASS*) { return 0; }
