// The project's database: ten lists of shared resources, each kept in a file of its own below
// data\database\ (with a template below default\database\).
#pragma once
#include "data/database_records.h"

constexpr int kDatabaseLists = 10;

class cEdDatabase : public cDataRecord {
public:
    cVector<cEdAnimeSet> m_vAnimeSet;
    cVector<cEdAnime> m_vAnime;
    cVector<cEdBmpCharaExc> m_vBmpCharaExc;
    cVector<cEdSwordType> m_vSwordType;
    cVector<cEdEffect> m_vEffect;
    cVector<cEdCharaEffect> m_vCharaEffect;
    cVector<cEdScrEffect> m_vScrEffect;
    cVector<cEdPicture> m_vPicture;
    cVector<cEdSound> m_vSound;
    cVector<cEdBgm> m_vBgm;

    cEdDatabase();
    void DeclareFields(int nVersion) override { ClearFields(); }

    // Every list emptied and filled with its built-in records.
    void MakeDatabaseDefaults();
    // The editor's load: each list from data\, else from default\, else the built-in records;
    // a list that did not come from data\ is written there. Always 1.
    int LoadAll();
    // The game's load: data\ only, in the same order; at the first file that cannot be read
    // an error box names it and 0 is returned (the lists before it stay loaded).
    int LoadAllForGame();
    // Writes the ten files below data\database\. 1 only when every file was written; after a
    // failure the first file that failed is named in an error box.
    int SaveAll();
    // Entry 0 of the character-effect and screen-effect lists is their "none" entry.
    void ResetFirst();

private:
    int LoadList(int i, const char* path);
    int SaveList(int i, const char* path);
    void FitList(int i, size_t count);
    void EnsureNoneEntries();
};

// Number of built-in records of list i.
int DatabaseDefaultCount(int i);
