// The sizes of the database lists that commands and shots name by index, for their checks.
#pragma once

enum class eDbList { AnimeSet, Anime, BmpCharaExc, SwordType, Effect, CharaEffect, ScrEffect, Picture, Sound, Bgm };

// Number of records in the project database's list.
int DatabaseListSize(eDbList list);
// Whether index names a record of the list (compared unsigned: negative is outside).
inline bool InDatabaseList(int index, eDbList list) { return (unsigned)index < (unsigned)DatabaseListSize(list); }
// A sword swing's length in 1/10 s: the sum of its positions' times, each taken as 16 bits,
// capped at 9999 once the sum reaches it. The index must name a sword type.
int SwordTypeTime(int index);
