// The starter project: what the tool writes, and the names the project data refers to.
#pragma once
#include <string>

namespace starter {
// The game's title, shown on the title picture and held by the system data. Each file keeps
// its own copy: the pictures' sources hold it in UTF-8, the template data's in Shift-JIS.
static constexpr char kGameTitle[] = "ブレンベールの冒険";

// Where each part of a project folder goes below the output folder. The programs name these
// with backslashes; the files are written with the build machine's separator.
void WriteAssets(const std::string& outDir, const std::string& fontPath);
void WriteSystemIni(const std::string& outDir);
// The project data below default\, written through the project's own data model. Returns
// false when a file could not be written or the data model would change what it was given.
bool WriteDefaultData(const std::string& outDir);
// The editor's configuration (e_data\EditConfig.dat), written through the data model: its
// defaults, the first story stage open. Returns false when it could not be written.
bool WriteEditConfig(const std::string& outDir);
}  // namespace starter
