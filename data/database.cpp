// The database container: built-in defaults, the editor's and the game's loads, and saving.
#include "data/database.h"
#include "data/project_load.h"
#include "common/log.h"
#include "common/message_box.h"
#include "data/file_name.h"
#include "data/database_list.h"


// Lists 0 and 3 get one built-in record and every other list gets two. For example, list 5
// (character effects) starts with entries 0 and 1.
int DatabaseDefaultCount(int i) { return (i == 0 || i == 3) ? 1 : 2; }

cEdDatabase::cEdDatabase() {
    // The container declares no fields of its own: the override only clears them, and each list
    // lives in its own file. The lists are then filled with their built-in records.
    DeclareFields(kDataVersion);
    MakeDatabaseDefaults();
}

// Calls f with list i (0-9, member order).
template <class F>
static void WithList(cEdDatabase& db, int i, F f) {
    // The cases follow member order, which matches the index that DatabaseFileName and
    // DatabaseDefaultName take. An index outside 0-9 calls nothing, so LoadList and SaveList then
    // return 0.
    switch (i) {
    case 0: f(db.m_vAnimeSet); break;
    case 1: f(db.m_vAnime); break;
    case 2: f(db.m_vBmpCharaExc); break;
    case 3: f(db.m_vSwordType); break;
    case 4: f(db.m_vEffect); break;
    case 5: f(db.m_vCharaEffect); break;
    case 6: f(db.m_vScrEffect); break;
    case 7: f(db.m_vPicture); break;
    case 8: f(db.m_vSound); break;
    case 9: f(db.m_vBgm); break;
    }
}

void cEdDatabase::MakeDatabaseDefaults() {
    Reset();
    for (int i = 0; i < kDatabaseLists; i++) {
        WithList(*this, i, [&](auto& list) {
            // The list is cleared before resizing so that every entry is freshly constructed. A
            // bare resize would keep the content of entries that were already there.
            list.clear();
            list.resize((size_t)DatabaseDefaultCount(i));
        });
    }
    // Animation entry 0 is named as the none entry and entry 1 as the default action.
    m_vAnime.CheckedAt(0).m_strName.Set("なし");
    m_vAnime.CheckedAt(1).m_strName.Set("アクションA");
}

int cEdDatabase::LoadList(int i, const char* path) {
    int result = 0;
    WithList(*this, i, [&](auto& list) { result = LoadRecordListFile(list, path); });
    return result;
}

int cEdDatabase::SaveList(int i, const char* path) {
    int result = 0;
    WithList(*this, i, [&](auto& list) { result = SaveRecordListFile(list, path); });
    return result;
}

void cEdDatabase::FitList(int i, size_t count) {
    WithList(*this, i, [&](auto& list) { list.resize(count); });
}

// A stored count of 0 would leave a list without its none entry: it gets its built-in records.
void cEdDatabase::EnsureNoneEntries() {
    // Only these two lists are checked because ResetFirst, run right after, reaches their entry 0
    // through CheckedAt.
    if (m_vCharaEffect.empty()) {
        ReportLog("%s に項目がないので既定の項目を使います", DatabaseFileName(5).Str());
        FitList(5, (size_t)DatabaseDefaultCount(5));
    }
    if (m_vScrEffect.empty()) {
        ReportLog("%s に項目がないので既定の項目を使います", DatabaseFileName(6).Str());
        FitList(6, (size_t)DatabaseDefaultCount(6));
    }
}

// A file that a newer version of the program wrote is refused by the reader; it is kept.
static bool IsNewerDataFile(const char* path) {
    cFileStream* fp = cFileStream::OpenRead(path);
    if (!fp) return false;
    int32_t version = 0;
    // A file that cannot be opened or is too short to hold the version counts as not newer.
    bool newer = fp->ReadInt(version) && version > g_nDataVersion;
    delete fp;
    return newer;
}

int cEdDatabase::LoadAll() {
    for (int i = 0; i < kDatabaseLists; i++) {
        const char* path = DatabaseFileName(i).Str();
        if (LoadList(i, path)) continue;
        if (!LoadList(i, DatabaseDefaultName(i).Str())) FitList(i, (size_t)DatabaseDefaultCount(i));
        if (IsNewerDataFile(path)) {
            ReportLog("%s は新しいバージョンのデータなので書き換えません", path);
            continue;
        }
        // A data\ file that exists but does not read is the user's: kept, never replaced.
        if (!MayWriteBack(path)) continue;
        if (!SaveList(i, path)) ReportLog("%s の書き込みに失敗しました", path);
    }
    // EnsureNoneEntries must run before ResetFirst so that entry 0 of both effect lists exists.
    EnsureNoneEntries();
    ResetFirst();
    return 1;
}

int cEdDatabase::LoadAllForGame() {
    for (int i = 0; i < kDatabaseLists; i++) {
        const char* path = DatabaseFileName(i).Str();
        if (LoadList(i, path)) continue;
        ReportLog("%s のロードに失敗！", path);
        ErrorBoxf("%s のロードに失敗！", path);
        // Lists after the failing one keep whatever they held before the call.
        return 0;
    }
    EnsureNoneEntries();
    ResetFirst();
    return 1;
}

int cEdDatabase::SaveAll() {
    // Entry 0 of both effect lists is stored with kind 0 whatever the editor set.
    ResetFirst();
    // failed keeps only the first failing index, and the loop goes on so that every file is still
    // tried. If lists 2 and 7 fail, both are logged and the box names list 2's file.
    int failed = -1;
    for (int i = 0; i < kDatabaseLists; i++) {
        const char* path = DatabaseFileName(i).Str();
        if (SaveList(i, path)) continue;
        ReportLog("%s の保存に失敗しました", path);
        if (failed < 0) failed = i;
    }
    if (failed < 0) return 1;
    ErrorBoxf("%s の保存に失敗！", DatabaseFileName(failed).Str());
    return 0;
}

void cEdDatabase::ResetFirst() {
    // Kind 0 means none, and this runs after each load and before each save.
    m_vCharaEffect.CheckedAt(0).m_nKind = 0;
    m_vScrEffect.CheckedAt(0).m_nKind = 0;
}
