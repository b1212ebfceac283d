// Default texts and tables of the system data.
#include "data/system_tables.h"

// Rows follow eSysIniKey order. Each row holds the key, its kind (0 number, 1 text), the number
// default and the row name. For the text key FreeStage, MakeSystemDefaults uses an empty default
// text in place of the value.
const SYSINIKEYDEF g_SysIniKeyDef[kIniKeyCount] = {
    {"Direct3D", 0, 2, "Direct3Dの使用"},
    {"WindowMode", 0, 0, "ウインドウモード"},
    {"Bpp", 0, 0, "色数"},
    {"VSync", 0, 2, "垂直同期"},
    {"D3D_FontCache", 0, 0, "D3D_FontCache"},
    {"DD_FontCache", 0, 1, "DD_FontCache"},
    {"DD_VideoStretch", 0, 0, "DD_VideoStretch"},
    {"ShowFps", 0, 1, "FPSの表示"},
    {"FreeStage", 1, 0, "遊ぶステージ"},
};

// The texts follow eSysTerm order, with kTermCount entries. Entries 8, 9, 14 to 16, 22 and 23 are
// the ones Upgrade opens in older files, with the same texts.
const char* const g_szSysTermDefault[kTermCount] = {
    "ワールド", "ステージ", "スコア", "ハイスコア", "トータルスコア",
    "スコア", "残り時間", "クリア時間", "残りHP", "残りSP",
    "ステージに挑む", "やっぱりやめる", "セーブする", "やっぱりやめる",
    "オートセーブＯＮ", "オートセーブＯＦＦ", "保存先が不明です！一度は「セーブ」して下さい！",
    "タイトルへ戻る", "やっぱりやめる",
    "しゅうりょう", "つづける", "リトライ", "リトライ", "マップへ戻る",
    "Vキーでジャンルの切り替え", "スペースキーでタイトルへ戻る", "スペースキーで終了",
    "F3キーでランキングへ登録",
};

// MakeSystemDefaults turns each of these into an enabled entry of m_vTitleMenu.
const char* const g_szTitleMenuDefault[kTitleMenuCount] = {
    "はじめから", "つづきから", "チャレンジ", "フリー", "リプレイ", "オプション", "しゅうりょう",
};

// Entry 1 is the one that Upgrade opens in older map menus, with the same text.
const char* const g_szMapMenuDefault[kMapMenuCount] = {"セーブ", "オートセーブ", "もどる", "タイトルへ"};

// Entry 0 switches the colour mode, which only 8-bit screens use.
const char* const g_szOptionMenuDefault[kOptionMenuCount] = {
    "カラーモード", "BGM", "SE", "ランキング登録", "ランキング登録名", "もどる",
};

// The labels follow eSysStatus order; world score and score share one label.
const char* const g_szStatusLabelDefault[kStatusCount] = {"スコア", "スコア", "HP", "SP", "人"};

// Indexed by m_nColourDepth; the empty entry ends the list.
const cString g_szColourDepth[] = {
    "256色(8bit) カラーパレットあり", "1677万色(24bit) カラーパレットなし", "",
};

// The empty entry ends the list; kDefaultFont is an index into it.
const cString g_szFontNames[] = {
    "System", "Terminal", "FixedSys", "Roman", "Script", "Modern", "Small Fonts", "MS Serif",
    "WST_Czec", "WST_Engl", "WST_Fren", "WST_Germ", "WST_Ital", "WST_Span", "WST_Swed", "Courier",
    "MS Sans Serif", "Marlett", "Arial", "Arial CE", "Arial CYR", "Arial Greek", "Arial TUR",
    "Arial Baltic", "Courier New", "Courier New CE", "Courier New CYR", "Courier New Greek",
    "Courier New TUR", "Courier New Baltic", "Lucida Console", "Lucida Sans Unicode",
    "Times New Roman", "Times New Roman CE", "Times New Roman CYR", "Times New Roman Greek",
    "Times New Roman TUR", "Times New Roman Baltic", "Wingdings", "Symbol", "Verdana",
    "Arial Black", "Comic Sans MS", "Impact", "Georgia", "Franklin Gothic Medium",
    "Palatino Linotype", "Tahoma", "Trebuchet MS", "Webdings", "Estrangelo Edessa", "Gautami",
    "Latha", "Mangal", "MV Boli", "Raavi", "Shruti", "Tunga", "Sylfaen", "ＭＳ ゴシック", "ＭＳ Ｐゴシック",
    "MS UI Gothic", "ＭＳ 明朝", "ＭＳ Ｐ明朝", "Microsoft Sans Serif", "Gulim", "GulimChe", "Dotum",
    "DotumChe", "Batang", "BatangChe", "Gungsuh", "GungsuhChe", "SimSun", "NSimSun", "SimSun-PUA",
    "SimHei", "MingLiU", "PMingLiU", "Arial Narrow", "Book Antiqua", "Bookman Old Style",
    "Century", "Century Gothic", "Garamond", "MS Outlook", "HGｺﾞｼｯｸE", "HGPｺﾞｼｯｸE", "HGSｺﾞｼｯｸE",
    "HG丸ｺﾞｼｯｸM-PRO", "HG創英角ｺﾞｼｯｸUB", "HGP創英角ｺﾞｼｯｸUB", "HGS創英角ｺﾞｼｯｸUB", "HG創英角ﾎﾟｯﾌﾟ体",
    "HGP創英角ﾎﾟｯﾌﾟ体", "HGS創英角ﾎﾟｯﾌﾟ体", "HG正楷書体-PRO", "InMusicSym", "Kartika", "Vrinda", "メイリオ",
    "MT Extra", "HGｺﾞｼｯｸM", "HGPｺﾞｼｯｸM", "HGSｺﾞｼｯｸM", "HG行書体", "HGP行書体", "HGS行書体", "HG教科書体",
    "HGP教科書体", "HGS教科書体", "HG明朝B", "HGP明朝B", "HGS明朝B", "HG明朝E", "HGP明朝E", "HGS明朝E",
    "HG創英ﾌﾟﾚｾﾞﾝｽEB", "HGP創英ﾌﾟﾚｾﾞﾝｽEB", "HGS創英ﾌﾟﾚｾﾞﾝｽEB", "OCRB", "Sydnie", "",
};
