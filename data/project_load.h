// The editor's start-up load of the project files: each data\ file, else its template in
// default\, else built-in defaults; and the folders the editor makes at every start.
#pragma once
#include "common/checked.h"

class cEdCommonPalette;
class cEdDatabase;
class cEdPrjOption;
class cEdSystem;
class cEdVarName;
class cEdWorldMap;

// The project objects the load fills (the editor's globals; a test's own objects).
struct PROJECTFILES {
    cVector<cEdVarName>* pGValInfo;
    cEdDatabase* pDatabase;
    cEdSystem* pSystem;
    cEdCommonPalette* pCommonPalette;
    cEdPrjOption* pPrjOption;
    cEdWorldMap* pWorldMap;
};

// The folders below the current folder, in order; an existing one is no error.
extern const char* const g_szEditorFolders[24];
void CreateEditorFolders();

// Loads every project file of the list with its fallbacks; a fallback is written back only
// where the file of data\ is missing. The default stage is copied from the template when the
// project has none of its own. 1 (a missing file is never fatal).
int LoadProjectFiles(const PROJECTFILES& files);

// After a data\ file could not be read (or was read only in part): when it exists, keeps it,
// puts a copy beside it ("<path>.broken") and reports it, and returns false; when it is
// missing, returns true: the fallback may be written in its place.
bool MayWriteBack(const char* path);
