// The editor's start-up load of the project files and its folders.
#include "data/project_load.h"
#include "common/file_stream.h"
#include "common/log.h"
#include "common/paths.h"
#include "common/platform.h"
#include "common/record.h"
#include "data/common_palette.h"
#include "data/database.h"
#include "data/file_name.h"
#include "data/prj_option.h"
#include "data/system.h"
#include "data/var_name.h"
#include "data/world_map.h"

#include <cstdio>
#include <string>
#include <vector>

const char* const g_szEditorFolders[24] = {
    "e_data", "e_bmp", "user_data", "user_data\\story", "user_data\\challenge", "user_data\\free",
    "user_data\\rpl4", "data", "data\\database", "data\\stg4", "data\\stg4\\old_ver", "data\\work",
    "data\\plt4", "bmp", "bmp\\back", "bmp\\chara_sp", "bmp\\effect", "bmp\\picture",
    "bmp\\sword", "bmp\\convert", "bmp\\plt", "bmp\\hbt", "wave", "bgm",
};

void CreateEditorFolders() {
    for (const char* folder : g_szEditorFolders) PlatCreateDirectory(folder);
}

bool MayWriteBack(const char* path) {
    if (!PlatFileExists(path)) return true;
    // The user's file stays where it is; the copy keeps it should a later save replace it.
    std::string aside = std::string(path) + ".broken";
    std::vector<uint8_t> bytes;
    if (ReadWholeFile(path, bytes) && WriteWholeFile(aside.c_str(), bytes.data(), bytes.size()))
        ReportLog("%s が読み込めないので、そのまま残し %s に写しを取りました", path, aside.c_str());
    else
        ReportLog("%s が読み込めないので、そのまま残しました (写しは作れませんでした)", path);
    return false;
}

namespace {
// A read that stopped short kept what it got; the file is copied aside like an unreadable one.
bool LoadedWhole(int loaded, const char* path) {
    if (!loaded) return false;
    if (!cDataRecord::LastReadComplete()) MayWriteBack(path);
    return true;
}

void WriteBack(cDataRecord& rec, const char* path) {
    if (!MayWriteBack(path)) return;
    if (!rec.Save(path)) ReportLog("%s の書き込みに失敗しました", path);
}

// data\, else default\ (else the caller's defaults); written back when data\ failed.
template <class T, class D>
void LoadRecordFile(T& rec, eFileName data, eFileName def, D makeDefaults) {
    const char* path = g_FileName[data].Str();
    if (LoadedWhole(rec.Load(path), path)) return;
    if (!rec.Load(g_FileName[def].Str())) makeDefaults(rec);
    WriteBack(rec, path);
}

void CopyDefaultStage() {
    // "data\stg4\Default.stg4_***": the newest numbered file of that name.
    auto base = [](eFileName n) {
        std::string s = g_FileName[n].Str();
        return s.substr(0, s.size() - 4);  // without "_***"
    };
    const char* ext = g_FileExt[1].Str();
    std::string found;
    if (FindLatestNumbered(found, base(FN_DEFAULT_STAGE), ext)) return;
    if (!FindLatestNumbered(found, base(FN_DEFAULT_STAGE_DEF), ext)) return;
    std::string target = base(FN_DEFAULT_STAGE) + "_" + found.substr(found.size() - 3);
    if (PlatFileExists(target.c_str())) return;
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(found.c_str(), bytes) || !WriteWholeFile(target.c_str(), bytes.data(), bytes.size()))
        ReportLog("%s を %s に写せませんでした", found.c_str(), target.c_str());
}
}  // namespace

int LoadProjectFiles(const PROJECTFILES& f) {
    // Common variable names.
    {
        const char* path = g_FileName[FN_GVAL_INFO].Str();
        if (!LoadedWhole(LoadGValInfo(*f.pGValInfo, path), path)) {
            if (!LoadGValInfo(*f.pGValInfo, g_FileName[FN_GVAL_INFO_DEF].Str()))
                f.pGValInfo->assign(kCommonVarCount, cEdVarName());
            if (MayWriteBack(path) && !SaveGValInfo(*f.pGValInfo, path))
                ReportLog("%s の書き込みに失敗しました", path);
        }
    }
    if (!f.pDatabase->LoadAll()) f.pDatabase->MakeDatabaseDefaults();
    LoadRecordFile(*f.pSystem, FN_SYSTEM, FN_SYSTEM_DEF, [](cEdSystem& s) { s.MakeSystemDefaults(); });
    LoadRecordFile(*f.pCommonPalette, FN_COMMON_PALETTE, FN_COMMON_PALETTE_DEF,
                   [](cEdCommonPalette& p) { p.MakeCommonPaletteDefaults(); });
    // Options and world map keep their built-in values when neither file reads.
    LoadRecordFile(*f.pPrjOption, FN_PRJ_OPTION, FN_PRJ_OPTION_DEF, [](cEdPrjOption&) {});
    LoadRecordFile(*f.pWorldMap, FN_WORLD_MAP, FN_WORLD_MAP_DEF, [](cEdWorldMap&) {});
    CopyDefaultStage();
    return 1;
}
