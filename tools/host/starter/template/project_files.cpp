// The template project options and common variable names: default\PrjOption.dat with the
// built-in options (new palette entries start from the hero, grass and coin pictures, number 1
// of each sheet) and default\GValInfo.dat with the 256 common variables unnamed.
#include "data/file_name.h"
#include "data/prj_option.h"
#include "data/var_name.h"
#include "tools/host/starter/template/default_path.h"
#include "tools/host/starter/template/template.h"


namespace starter::tpl {
bool WriteProjectFiles(const std::string& dir) {
    cEdPrjOption option;
    std::string optionPath = DefaultFile(dir, LeafName(g_FileName[FN_PRJ_OPTION_DEF]));
    bool ok = Written(option.Save(optionPath.c_str()) != 0, optionPath);

    cVector<cEdVarName> names(kCommonVarCount);
    std::string namesPath = DefaultFile(dir, LeafName(g_FileName[FN_GVAL_INFO_DEF]));
    ok = Written(SaveGValInfo(names, namesPath.c_str()) != 0, namesPath) && ok;
    return ok;
}
}  // namespace starter::tpl
