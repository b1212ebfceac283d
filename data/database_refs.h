// The sizes of the database lists that commands and shots name by index, for their checks.
#pragma once

class cEdDatabase;

enum class eDbList { AnimeSet, Anime, BmpCharaExc, SwordType, Effect, CharaEffect, ScrEffect, Picture, Sound, Bgm };

// The database the checks measure against: each program sets its project database at start-up
// (the editor's g_Database, the game's own). While none is set, no reference is reset.
void SetReferenceDatabase(const cEdDatabase* pDatabase);
const cEdDatabase* ReferenceDatabase();

// Number of records in the list (very large while no database is set).
int DatabaseListSize(eDbList list);
// Whether index names a record of the list (compared unsigned: negative is outside).
inline bool InDatabaseList(int index, eDbList list) { return (unsigned)index < (unsigned)DatabaseListSize(list); }
// A sword swing's length in 1/10 s: the sum of its positions' times, each taken as 16 bits,
// capped at 9999 once the sum reaches it. -1 when index names no sword type.
int SwordTypeTime(int index);
