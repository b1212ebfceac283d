// The editor's configuration of the starter project, e_data\EditConfig.dat: the editor's own
// defaults, with the first story stage as the stage open last, so that a first start shows a
// stage with its palettes instead of an empty editor.
#include "data/edit_config.h"
#include "data/file_name.h"
#include "tools/host/starter/starter.h"
#include "tools/host/starter/template/default_path.h"
#include "tools/host/starter/template/template.h"

#include <filesystem>
#include <system_error>

namespace starter {
bool WriteEditConfig(const std::string& out) {
    cEditConfig config;
    // Relative to the project folder, the editor's working folder wherever the user puts it, and
    // in the form the editor keeps a stage it opened itself. The editor's first start makes
    // data\ from default\ before it reads this, so the stage is there.
    config.m_szLastStage = ".\\" + tpl::StageFileName(tpl::kStoryStages[0]);
    std::string rel = g_FileName[FN_EDIT_CONFIG].Str();
    for (char& c : rel)
        if (c == '\\') c = '/';
    std::filesystem::path p = std::filesystem::path(out) / rel;
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    return tpl::Written(config.Save(p.string().c_str()) != 0, p.string());
}
}  // namespace starter
