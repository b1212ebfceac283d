// A variable name: the stage keeps one per stage variable, the project one per common variable.
#pragma once
#include "common/checked.h"
#include "common/record.h"
#include "data/cstring.h"

class cEdVarName final : public cDataRecord {
public:
    cString m_strName;

    cEdVarName() { Init(); }
    cEdVarName(const cEdVarName& o) = default;
    cEdVarName& operator=(const cEdVarName& o) = default;
    void Init() { Reset(); }
    const cFieldLayout* SharedLayout(int nVersion) override { return SharedLayoutOf(*this, nVersion); }
    void DeclareFields(int) override {
        ClearFields();
        AddString(&m_strName);
    }
};

// The 256 common variables' names (editor data only; the game never reads them).
constexpr int kCommonVarCount = 256;
extern cVector<cEdVarName> g_GValInfo;  // defined among the editor's global objects

int LoadGValInfo(cVector<cEdVarName>& list, const char* path);
int SaveGValInfo(cVector<cEdVarName>& list, const char* path);
// The project-start load: data\, else default\, else 256 empty names; a fallback is written
// back to data\.
void LoadProjectGValInfo(cVector<cEdVarName>& list, const char* dataPath, const char* defaultPath);
// Renames common variable n and writes the whole list at once.
int RenameCommonVar(cVector<cEdVarName>& list, int n, const char* name, const char* dataPath);
