/* The Ogg Vorbis decoder of Vox.dll: the system's copy of stb_vorbis, compiled once here. */
#include "stb_vorbis.h"
