// Resource identifiers of the graphic list viewer (graphic_list.rc). Only #define lines: windres
// reads it too.
#pragma once

#define IDD_GRAPHIC_LIST 276
#define IDC_GL_VIEW 1006
