// The names of the back ends' start-up failures, written to the EC log.
#include "common/log.h"
#include "game/graphics/dd_init.h"

// Only code 0 succeeds. Any other code is a failure: codes 1-7 and 10-12 are logged by name first,
// and the others return FALSE silently.
BOOL DDInitError(int nCode) {
    const char* name = nullptr;
    switch (nCode) {
    case 0: return TRUE;
    case 1: name = "CREATEEX_ERR"; break;
    case 2: name = "SETCOOPLEVEL_ERR"; break;
    case 3: name = "SETDISPLAYMODE_ERR"; break;
    case 4: name = "CREATESURFACE_ERR"; break;
    case 5: name = "GETATTACHEDSURFACE_ERR"; break;
    case 6: name = "CREATEPALETTE_ERR"; break;
    case 7: name = "SETPALETTE_ERR"; break;
    case 10: name = "CLIPPER_ERR"; break;
    case 11: name = "SETHWND_ERR"; break;
    case 12: name = "SETCLIPPER_ERR"; break;
    }
    if (name) ECLog(name);
    return FALSE;
}
