// The project's path table, file-name extensions and colour names: constants both programs
// build at start-up. Every project file is named by a path relative to the project folder.
#pragma once
#include "data/cstring.h"

// Indices of g_FileName.
enum eFileName {
    FN_DATA = 0,             // data\ (the working project data)
    FN_DEFAULT,              // default\ (the template data\ is copied from)
    FN_STAGE_OLD,            // data\stg4\old_ver\ (stage files of older versions)
    FN_WORK,                 // data\work\ (safety copies while a stage is saved)
    FN_EDIT_CONFIG,          // e_data\EditConfig.dat
    FN_PRJ_OPTION,           // data\PrjOption.dat, then its template
    FN_PRJ_OPTION_DEF,
    FN_COMMON_PALETTE,       // data\CommonPalette.cplt4, then its template
    FN_COMMON_PALETTE_DEF,
    FN_GVAL_INFO,            // data\GValInfo.dat, then its template
    FN_GVAL_INFO_DEF,
    FN_DEFAULT_STAGE,        // data\stg4\Default.stg4_***, then its template
    FN_DEFAULT_STAGE_DEF,
    FN_WORLD_MAP,            // data\WorldMap.dat, then its template
    FN_WORLD_MAP_DEF,
    FN_DATABASE,             // the ten database files: project file 15 + 2i, template 16 + 2i
    FN_SYSTEM = 35,          // data\System.dat, then its template
    FN_SYSTEM_DEF,
    FN_CHALLENGE_STAGE,      // data\stg4\c (name prefix of the challenge stages)
    FN_RANKING_STORY,        // ranking folders by play mode 0-2
    FN_RANKING_CHALLENGE,
    FN_RANKING_FREE,
    FN_STORY_SAVE,           // user_data\story\Story (name prefix of the story saves)
    FN_CHALLENGE_SAVE,
    FN_OPTION,
    FN_USER_DATA,
    FN_KEY_CONFIG,
    FN_BOOT,
    FN_COUNT                 // 47
};

extern const cString g_FileName[FN_COUNT];

// File-name extensions: common palette, stage files, stage palette export, ranking files.
extern const cString g_FileExt[4];

// Colour names of the invincibility effect (value = index), ended by an empty entry.
extern const cString g_ColorName[11];

// Project file and template of database list i (0-9, in the order of the database).
inline const cString& DatabaseFileName(int i) { return g_FileName[FN_DATABASE + 2 * i]; }
inline const cString& DatabaseDefaultName(int i) { return g_FileName[FN_DATABASE + 2 * i + 1]; }
