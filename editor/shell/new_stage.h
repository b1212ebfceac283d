// The stage that the new-stage dialog makes: a copy of a template stage file or a stage with
// default settings, with the stage palette the user chose. It is built in a stage of its own
// and replaces the open stage only when it was made whole.
#pragma once
#include "data/common_palette.h"
#include "data/prj_option.h"
#include "data/stage.h"

// The stage-palette choices, in the order of g_NewStagePaletteText.
enum { kNewPaletteKeep = 0, kNewPaletteEmpty = 1, kNewPaletteCommon = 2, kNewPaletteFile = 3 };

enum eNewStageResult {
    kNewStageOk,
    kNewStageNoPaletteFile,   // choice 3 names a file that does not exist
    kNewStageNoTemplate,      // no numbered variant of the template, or none read whole
    kNewStageBadPaletteFile,  // the palette file exists but cannot be read
    kNewStageNoMemory,
};

// Builds the new stage into stage, which is the live stage while it is built; the open stage
// is not touched. templatePath may be empty (a default stage).
eNewStageResult BuildNewStage(cEdStage& stage, const char* templatePath, int choice, const char* paletteFile,
                              const cEdCommonPalette& common, cEdPrjOption* opt);

// The stage palette as copies of the common palette's lists: entry 0 empty, every other entry
// the child of the common entry with its number, as the project options say for stage entries.
void CopyCommonPalette(cEdStage& stage, const cEdCommonPalette& common, cEdPrjOption* opt);

// The open stage becomes the built one (the built stage is left empty).
void InstallNewStage(cEdStage& open, cEdStage& built);
