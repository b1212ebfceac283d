// The project-wide editors opened from the stage window: database, system settings, project
// options, world map and the bitmap conversion tool.
#pragma once
#include "editor/database/bmp_convert_dlg.h"
#include "editor/database/database_frame.h"
#include "editor/database/system_frame.h"
#include "editor/database/world_map_wnd.h"
