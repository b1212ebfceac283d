// default\CommonPalette.cplt4: the blocks, characters and items that every stage of the
// starter project uses.
#include "tools/host/starter/template/default_path.h"
#include "tools/host/starter/template/palette_ids.h"

#include <cstdio>

namespace starter::tpl {
bool WriteCommonPalette(const std::string& dir) {
    cEdCommonPalette pal;
    BuildCommonPalette(pal);
    cEdCommonPalette built = pal;
    pal.Normalize();
    if (!SameRecords(pal.m_vBlock, built.m_vBlock) || !SameRecords(pal.m_vChara, built.m_vChara) ||
        !SameRecords(pal.m_vItem, built.m_vItem)) {
        fprintf(stderr, "make_starter: the common palette names something the database does not hold\n");
        return false;
    }
    std::string path = DefaultFile(dir, "CommonPalette.cplt4");
    return Written(pal.Save(path.c_str()) != 0, path);
}
}  // namespace starter::tpl
