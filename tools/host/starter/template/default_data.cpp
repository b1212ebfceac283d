// The template data of the starter project (default\): the ten database files, System.dat,
// CommonPalette.cplt4, PrjOption.dat, GValInfo.dat, WorldMap.dat and the stages, written
// through the project's own records so that the programs read them back unchanged.
#include "tools/host/starter/starter.h"

namespace starter {
// Needs the palette entries, the stage model and its files, the common palette and the
// project options of the data model, which the tool does not link yet.
bool WriteDefaultData(const std::string&) { return false; }
}  // namespace starter
