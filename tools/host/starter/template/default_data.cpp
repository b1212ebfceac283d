// The template data of the starter project (default\): the ten database files, System.dat,
// CommonPalette.cplt4, PrjOption.dat, GValInfo.dat, WorldMap.dat and the stages, written
// through the project's own records so that the programs read them back unchanged.
#include "tools/host/starter/starter.h"
#include "tools/host/starter/template/template.h"

namespace starter {
bool WriteDefaultData(const std::string& out) {
    bool ok = true;
    // database, system data, project files and world map
    ok = tpl::WriteDatabase(out) && ok;
    ok = tpl::WriteSystemData(out) && ok;
    ok = tpl::WriteProjectFiles(out) && ok;
    ok = tpl::WriteWorldMap(out) && ok;
    // common palette and stages
    ok = tpl::WriteCommonPalette(out) && ok;
    ok = tpl::WriteStages(out) && ok;
    return ok;
}
}  // namespace starter
