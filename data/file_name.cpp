// The project's path table, file-name extensions and colour names.
#include "data/file_name.h"

// Built before the other globals of either program: their defaults copy paths from it.
#define B4_EARLY __attribute__((init_priority(1000)))

// Entries must stay in eFileName order, 47 in all. Each project file is followed directly by its
// template under default\, so a _DEF index is always its project index plus one. The ten database
// pairs fill indices 15-34. For example, database list 2 is data\database\Bmp_CharaExc.dat at 15 +
// 2·2 = 19, with its template at 20.
const cString g_FileName[FN_COUNT] B4_EARLY = {
    "data\\",
    "default\\",
    "data\\stg4\\old_ver\\",
    "data\\work\\",
    "e_data\\EditConfig.dat",
    "data\\PrjOption.dat",
    "default\\PrjOption.dat",
    "data\\CommonPalette.cplt4",
    "default\\CommonPalette.cplt4",
    "data\\GValInfo.dat",
    "default\\GValInfo.dat",
    "data\\stg4\\Default.stg4_***",
    "default\\stg4\\Default.stg4_***",
    "data\\WorldMap.dat",
    "default\\WorldMap.dat",
    "data\\database\\AnimeSet.dat",
    "default\\database\\AnimeSet.dat",
    "data\\database\\Anime.dat",
    "default\\database\\Anime.dat",
    "data\\database\\Bmp_CharaExc.dat",
    "default\\database\\Bmp_CharaExc.dat",
    "data\\database\\SwordType.dat",
    "default\\database\\SwordType.dat",
    "data\\database\\Effect.dat",
    "default\\database\\Effect.dat",
    "data\\database\\CharaEffect.dat",
    "default\\database\\CharaEffect.dat",
    "data\\database\\ScrEffect.dat",
    "default\\database\\ScrEffect.dat",
    "data\\database\\Picture.dat",
    "default\\database\\Picture.dat",
    "data\\database\\Sound.dat",
    "default\\database\\Sound.dat",
    "data\\database\\Bgm.dat",
    "default\\database\\Bgm.dat",
    "data\\System.dat",
    "default\\System.dat",
    "data\\stg4\\c",
    "user_data\\story\\",
    "user_data\\challenge\\",
    "user_data\\free\\",
    "user_data\\story\\Story",
    "user_data\\challenge\\Challenge.dat",
    "user_data\\Option.dat",
    "user_data\\",
    "user_data\\KeyConfig.dat",
    "user_data\\Boot.dat",
};

// Extensions are held without a leading dot. Their order is common palette, stage, stage palette
// export, ranking.
const cString g_FileExt[4] B4_EARLY = {"cplt4", "stg4", "plt4", "rkg"};

// A colour value indexes this table directly: 0 is none and 1-9 are the colours. Index 10 is the
// empty end entry, so loops that stop at the first empty name see ten values.
const cString g_ColorName[11] B4_EARLY = {"なし", "白", "黒", "赤", "緑", "青", "黄", "赤紫", "青紫", "4色", ""};
