// Variable names and the common-variable name file.
#include "data/var_name.h"
#include "common/log.h"

int LoadGValInfo(cVector<cEdVarName>& list, const char* path) {
    cFileStream* fp = cDataRecord::FileOpenRead(path);
    if (!fp) return 0;
    int32_t count = 0;
    // Each name takes at least 12 bytes (two counts and a length).
    if (fp->ReadCount(count, 12, "変数名")) {
        list.resize((size_t)count);
        for (auto& v : list) {
            v.Read(fp);
            if (g_bRemoveCR) v.RemoveCR();
        }
    }
    bool complete = !fp->Bad();
    cDataRecord::FileClose(fp);
    // A list left empty by a damaged file would leave no name to fall back on.
    if (!complete || list.empty()) {
        if (list.size() < (size_t)kCommonVarCount) list.resize(kCommonVarCount);
    }
    return 1;
}

int SaveGValInfo(cVector<cEdVarName>& list, const char* path) {
    cFileStream* fp = cDataRecord::FileOpenWrite(path);
    if (!fp) return 0;
    fp->WriteInt((int32_t)list.size());
    for (auto& v : list) v.Write(fp);
    return cDataRecord::FileClose(fp) ? 1 : 0;
}

void LoadProjectGValInfo(cVector<cEdVarName>& list, const char* dataPath, const char* defaultPath) {
    if (LoadGValInfo(list, dataPath)) return;
    if (!LoadGValInfo(list, defaultPath)) {
        list.clear();
        list.resize(kCommonVarCount);
    }
    SaveGValInfo(list, dataPath);
}

int RenameCommonVar(cVector<cEdVarName>& list, int n, const char* name, const char* dataPath) {
    list.CheckedAt(n).m_strName.Set(name);
    return SaveGValInfo(list, dataPath);
}
