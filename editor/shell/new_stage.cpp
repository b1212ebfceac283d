// The new stage: template or defaults, then the chosen stage palette.
#include "editor/shell/new_stage.h"
#include "common/log.h"
#include "common/paths.h"
#include "common/platform.h"
#include "data/inherit.h"

#include <new>
#include <string>

namespace {

// Entry 0 is reset by Init so it stays the empty entry, and an empty source still yields that one
// entry; without project options the other entries are plain copies with no parent set.
template <class T>
void CopyFromCommon(cVector<T>& dst, const cVector<T>& src, int kind, cEdPrjOption* opt) {
    dst = src;
    if (dst.empty()) dst.resize(1);
    dst[0].Init();
    if (!opt) return;
    // Stage entry i takes common entry i as its parent, so numbers line up between the two
    // palettes.
    for (size_t i = 1; i < dst.size(); i++)
        SetInheritParent(dst[i], opt->DefParent(kRoleStage, kind), (int16_t)i, opt->DefInherit(kRoleStage, kind));
}

// The newest numbered variant of the template, read whole into stage.
bool LoadTemplate(cEdStage& stage, const char* templatePath) {
    std::string found;
    if (!FindLatestNumbered(found, templatePath, "stg4")) {
        ReportLog("テンプレート %s の番号付きファイルがありません", templatePath);
        return false;
    }
    // A load that returns true but reports the record as only partly read is also refused.
    if (!stage.Load(found.c_str()) || !cDataRecord::LastReadComplete()) {
        ReportLog("テンプレート %s を読み込めませんでした", found.c_str());
        return false;
    }
    return true;
}

}  // namespace

void CopyCommonPalette(cEdStage& stage, const cEdCommonPalette& common, cEdPrjOption* opt) {
    CopyFromCommon(stage.m_vPltBlock, common.m_vBlock, kKindBlock, opt);
    CopyFromCommon(stage.m_vPltChara, common.m_vChara, kKindChara, opt);
    CopyFromCommon(stage.m_vPltItem, common.m_vItem, kKindItem, opt);
}

eNewStageResult BuildNewStage(cEdStage& stage, const char* templatePath, int choice, const char* paletteFile,
                              const cEdCommonPalette& common, cEdPrjOption* opt) {
    if (!templatePath) templatePath = "";
    if (!paletteFile) paletteFile = "";
    // Checked before the stage is touched, so a missing palette file leaves it as it was.
    if (choice == kNewPaletteFile && !PlatFileExists(paletteFile)) return kNewStageNoPaletteFile;
    // Records inherit from the palette of the stage being built.
    cLiveStageScope live(&stage);
    try {
        if (templatePath[0]) {
            // Returning here leaves stage half-loaded; it is only the build target, so the open
            // stage is not affected.
            if (!LoadTemplate(stage, templatePath)) return kNewStageNoTemplate;
        } else {
            stage.Reset();
            stage.Validate();
        }
        // kNewPaletteKeep and any unknown choice keep the palette that came with the template or
        // the defaults.
        switch (choice) {
        case kNewPaletteEmpty:
            stage.m_vPltBlock.assign(1, cEdBlock());
            stage.m_vPltChara.assign(1, cEdChara());
            stage.m_vPltItem.assign(1, cEdItem());
            break;
        case kNewPaletteCommon: CopyCommonPalette(stage, common, opt); break;
        case kNewPaletteFile:
            if (!stage.LoadPalette(paletteFile, false)) return kNewStageBadPaletteFile;
            break;
        default: break;
        }
        // Validated again because the palette just replaced may change what the stage's references
        // point to.
        stage.Validate();
    } catch (const std::bad_alloc&) {
        ReportLog("新しいステージを作るメモリが足りません");
        return kNewStageNoMemory;
    }
    return kNewStageOk;
}

void InstallNewStage(cEdStage& open, cEdStage& built) {
    open.TakeLoaded(built);
    // The installed stage counts as not loaded from a file and has no path.
    open.m_bLoaded = 0;
    open.m_strPath.clear();
}
