// The system settings sheet "システムの設定": six pages bound straight to g_System; page 1
// saves data\System.dat when the sheet applies.
#include "common/file_dialog.h"
#include "common/message_box.h"
#include "common/paths.h"
#include "common/win32/mci_sound.h"
#include "data/file_name.h"
#include "data/system.h"
#include "data/system_tables.h"
#include "editor/controls/record_names.h"
#include "editor/controls/win32/ctrl_bind.h"
#include "editor/core/globals.h"
#include "editor/database/app/sys_dialogs_res.h"
#include "editor/database/system_frame.h"
#include "editor/database/editor_frames.h"

#include <iterator>
#include <new>

namespace {

// The slot of a sheet opened without a stage window (the window list deletes through it).
cEdSystemFrame* s_lpLooseFrame = nullptr;

// The sound previews of page 3 have a device of their own.
MCISOUND s_Mci = {};
// Tracks whether s_Mci is open. It is set on the first successful preview and cleared when the
// sound page is destroyed.
bool s_bMciOpen = false;

// In page order. The index of each id becomes the page's m_nIndex, which selects its Bind and
// UpdateEnable case.
const uint32_t kPageIds[cEdSystemFrame::kPages] = {IDD_SYS_PAGE1, IDD_SYS_PAGE2, IDD_SYS_PAGE3,
                                                   IDD_SYS_PAGE4, IDD_SYS_PAGE5, IDD_SYS_PAGE6};

// Page 3: stock check boxes by stock flag; the reset boxes are 1457 + k.
const WORD kStockIds[kStockCount] = {1327, 1328, 1329, 1330, 1331, 1332, 1333, 1334, 1335, 1336, 1337, 1338, 1339,
                                     1340, 1341, 1342, 1343, 1344, 1345, 1346, 1347, 1348, 1408, 1416, 1417};
// Page 3: sound rows {text, 参照, 再生} by sound-effect file.
struct SOUNDROW { WORD text, browse, play; };
// Row n binds m_vSoundFile[n]. The browse and play ids are read only in OnButton.
const SOUNDROW kSoundRows[kSoundFileCount] = {
    {1355, 1356, 1357}, {1358, 1359, 1360}, {1361, 1362, 1363}, {1364, 1365, 1366}, {1367, 1368, 1369},
    {1370, 1371, 1372}, {1373, 1374, 1375}, {1376, 1377, 1378}, {1379, 1380, 1381}, {1382, 1383, 1384},
    {1385, 1386, 1387}, {1388, 1389, 1390}, {1391, 1392, 1393}, {1394, 1395, 1396}, {1397, 1398, 1399},
    {1400, 1401, 1402}, {1405, 1406, 1407}};
// Page 3: music rows {combo, 再生, ループ再生}.
struct BGMROW { WORD combo, play, loop; };
// Row m binds m_vBgm[m] to the combo and m_vBgmLoop[m] to the loop box. The play id is handled
// only in OnButton.
const BGMROW kBgmRows[kBgmCount] = {{1349, 1350, 1453}, {1352, 1351, 1454}, {1354, 1353, 1455}, {1404, 1403, 1456}};

// Page 4: status items {表示, シンボルを表示, 文字, digits or 数値を表示, its spin (0: a check box), max digits}.
struct STATUSROW { WORD show, symbol, text, extra, spin; int digits; };
// The last column is the spin maximum for the digit count. Rows with spin 0 bind a check box in
// place of a count.
const STATUSROW kStatusRows[kStatusCount] = {
    {1358, 1359, 1002, 1360, 1373, 9}, {1361, 1362, 1003, 1363, 1323, 9}, {1364, 1365, 1004, 1369, 0, 0},
    {1367, 1368, 1005, 1391, 0, 0}, {1370, 1371, 1006, 1372, 1326, 2}};
// The check enables the entry, and the text field is its label.
struct MENUROW { WORD check, text; };
const MENUROW kTitleMenuRows[kTitleMenuCount] = {{1374, 1007}, {1375, 1008}, {1376, 1009}, {1377, 1010},
                                                 {1378, 1011}, {1379, 1012}, {1383, 1016}};
const MENUROW kMapMenuRows[kMapMenuCount] = {{1380, 1013}, {1381, 1014}, {1382, 1015}, {1390, 1023}};
const MENUROW kOptionMenuRows[kOptionMenuCount] = {{1384, 1017}, {1385, 1018}, {1386, 1019},
                                                   {1387, 1020}, {1388, 1021}, {1389, 1022}};
// The items of the HP and SP bar unit combos. The bound value is an index into these three
// strings.
const cString kBarUnits[] = {"  ", "％", ""};

// Page 5: the terms' byte limits (ids 1375 + n).
const int kTermBytes[kTermCount] = {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 12, 12, 12, 12, 12, 12, 24, 12, 12, 12, 12, 12, 12, 12,
                                    16, 16, 16, 16};

// Page 6: {identifier, value, spin (0: a text)} by key.
struct INIROW { WORD key, value, spin; };
// The key field binds the identifier. The value is numeric when a spin id is present and text when
// it is 0.
const INIROW kIniRows[kIniKeyCount] = {{1418, 1423, 1424}, {1419, 1426, 1427}, {1420, 1428, 1429},
                                       {1421, 1430, 1431}, {1422, 1425, 1434}, {1432, 1433, 1437},
                                       {1435, 1436, 1440}, {1438, 1439, 1443}, {1441, 1442, 0}};

// Only grows: a list already at or above n keeps its length and content.
template <class V>
void AtLeast(V& v, size_t n) {
    if (v.size() < n) v.resize(n);
}

// Lists that older or damaged files may hold short: the pages bind every element they show.
void EnsureSystemLists() {
    cEdSystem& s = g_System;
    AtLeast(s.m_vStockFlags, kStockCount);
    AtLeast(s.m_vStockReset, kStockCount);
    AtLeast(s.m_vStatusItem, kStatusCount);
    AtLeast(s.m_vTitleMenu, kTitleMenuCount);
    AtLeast(s.m_vMapMenu, kMapMenuCount);
    AtLeast(s.m_vOptionMenu, kOptionMenuCount);
    // The three entries match the three mode rows bound on page 2.
    AtLeast(s.m_vLives, 3);
    AtLeast(s.m_vInfiniteLives, 3);
    AtLeast(s.m_vRankItem, 3);
    // Every rank item, including any beyond the three shown, gets a full genre list.
    for (cEdSysRankItem& r : s.m_vRankItem) AtLeast(r.m_vGenre, kGenreCount);
    AtLeast(s.m_vSoundFile, kSoundFileCount);
    AtLeast(s.m_vBgm, kBgmCount);
    AtLeast(s.m_vBgmLoop, kBgmCount);
    AtLeast(s.m_vTerm, kTermCount);
    AtLeast(s.m_vIniKey, kIniKeyCount);
}

}  // namespace

// ---- the sheet

cEdSystemFrame::cEdSystemFrame(int mode, WND_CLASS* owner, cWndList* list) : cPropSheet(mode, owner, list) {
    // Registers the sheet under its own pointer before it is added to the window list.
    m_lpRegistKey = this;
    // The owner's stage window may supply the slot that the window list clears through. Without
    // one, the sheet falls back to s_lpLooseFrame, so at most one loose sheet is tracked at a
    // time.
    cEdSystemFrame** slot = ProjectEditorLinks().SystemFrameSlot(owner);
    if (list) list->Add(this, slot ? slot : &s_lpLooseFrame);
    if (!slot) s_lpLooseFrame = this;
}

cEdSystemFrame::~cEdSystemFrame() {
    // Deletes each page pointer, including pages built before Create gave up on a failed
    // allocation.
    for (cEdSystemPage*& p : m_lpPage) SafeDelete(p);
}

void cEdSystemFrame::Create() {
    // The page constructors take pointers into g_System's lists, so those lists must reach full
    // length before any page binds.
    EnsureSystemLists();
    // nothrow new leaves a null slot instead of throwing. The loop below turns the first null slot
    // into an out-of-memory report and stops before the sheet is created.
    for (int i = 0; i < kPages; i++)
        m_lpPage[i] = new (std::nothrow) cEdSystemPage(kPageIds[i], m_lpParent, 2, m_lpWndList, i);
    if (!m_lpPage[kPages - 1]) {
        OutOfMemory();
        return;
    }
    // m_vPage is rebuilt from scratch so a repeated Create does not list a page twice.
    m_vPage.clear();
    for (cEdSystemPage* p : m_lpPage) {
        if (!p) {
            OutOfMemory();
            return;
        }
        p->m_lpFrame = this;
        m_vPage.push_back(p);
    }
    cPropSheet::Create();
    // The caption is set only once the sheet window exists.
    if (m_hSheet) SetWindowTextA(m_hSheet, "システムの設定");
}

// Pushes the controls of every page that has a window into g_System, then writes the file named by
// g_FileName[FN_SYSTEM]. Pages never opened have no window, and their bound values in g_System are
// left as they were. On a failed write the values stay in memory, and FALSE keeps the sheet open.
BOOL cEdSystemFrame::Save() {
    for (cEdSystemPage* p : m_lpPage)
        if (p && p->m_hWnd) p->Store();
    const char* path = g_FileName[FN_SYSTEM].c_str();
    if (!g_System.Save(path)) {
        ErrorBoxf("%s の保存に失敗しました！\n設定の変更は保持されています。", path);
        return FALSE;
    }
    return TRUE;
}

// ---- the pages

cEdSystemPage::cEdSystemPage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list, int index)
    : DLG_CLASS(resID, parent, kind, list), m_nIndex(index) {
    // Each page constructor calls EnsureSystemLists again, so a page built outside Create also
    // binds to full-length lists.
    SetWindowInfo(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
    EnsureSystemLists();
    // Indexes 5 and above all fall to Bind6.
    switch (index) {
    case 0: Bind1(); break;
    case 1: Bind2(); break;
    case 2: Bind3(); break;
    case 3: Bind4(); break;
    case 4: Bind5(); break;
    default: Bind6(); break;
    }
}

cEdSystemPage::~cEdSystemPage() {
    // The dialog is destroyed before its preview font is freed, so the window no longer draws with
    // it.
    Destroy();
    if (m_hPreviewFont) DeleteObject(m_hPreviewFont);
}

// Appends one check-box group bound to an int32_t flag. These bind helpers are used only from the
// constructor, before OnInit hands the groups to the dialog.
void cEdSystemPage::CheckInt(WORD id, int32_t* var) {
    m_cgCheck.emplace_back();
    m_cgCheck.back().m_Data.Set(id, var);
}

// The trailing 1 is the spin step, so each spin click moves the value by one within min..max.
void cEdSystemPage::Int(WORD id, WORD spin, int32_t* var, int min, int max) {
    m_cgInt.emplace_back();
    m_cgInt.back().m_Data.Set(id, var, min, max, spin, 1);
}

void cEdSystemPage::Text(WORD id, std::string* var, int max, BOOL doubleWidth) {
    m_cgText.emplace_back();
    m_cgText.back().m_Data.Set(id, var, max, doubleWidth);
}

// Page 1: the title (30 bytes, double-width allowed), fourteen flags, the font combo and two
// ranged numbers. The 1UP score takes 1..999999 and the effect speed 1..32.
void cEdSystemPage::Bind1() {
    cEdSystem& s = g_System;
    Text(1317, &s.m_strTitle, 30, TRUE);
    struct { WORD id; int32_t* var; } checks[] = {
        {1318, &s.m_bHideObjectsOnPause}, {1319, &s.m_bSymbols}, {1349, &s.m_bEvenSpacing},
        {1360, &s.m_bDeathEffectByStatus}, {1357, &s.m_b1UpOnClear}, {1344, &s.m_bTestPlayFlowsAlways},
        {1356, &s.m_bReplayKeys}, {1361, &s.m_bInvincibleEffect}, {1362, &s.m_bColourAnimation},
        {1358, &s.m_bOldAutoScrollMoves}, {1359, &s.m_bOldGiantFlyPos}, {1364, &s.m_bOldFlowCheck},
        {1365, &s.m_bOldThunderShot}, {1366, &s.m_bOldBlockSummon},
    };
    for (auto& c : checks) CheckInt(c.id, c.var);
    // The page has a single combo, and its items come from g_szFontNames.
    m_cgCombo.resize(1);
    m_cgCombo[0].m_Data.Set(IDC_SYS_FONT, &s.m_nFont, g_szFontNames, 0);
    Int(1327, 1328, &s.m_n1UpScore, 1, 999999);
    Int(1329, 1330, &s.m_nEffectSpeed, 1, 32);
}

// Page 2: a rule set for each of three modes (m = 0..2). Each lives row is {value edit, spin,
// unlimited check}, and the value takes 1..99.
void cEdSystemPage::Bind2() {
    cEdSystem& s = g_System;
    const WORD lives[3][3] = {{1321, 1322, 1327}, {1330, 1331, 1328}, {1337, 1338, 1344}};
    for (int m = 0; m < 3; m++) {
        Int(lives[m][0], lives[m][1], &s.m_vLives[(size_t)m], 1, 99);
        CheckInt(lives[m][2], &s.m_vInfiniteLives[(size_t)m]);
    }
    Int(1336, 1343, &s.m_nWorldCount, 1, 99);
    struct { WORD id; int32_t* var; } checks[] = {
        {IDC_SYS_SHARE_LIVES, &s.m_bShareLives}, {IDC_SYS_DEATH_TO_MAP, &s.m_bDeathToMap},
        {IDC_SYS_LIVES_ON_MAP, &s.m_bLivesOnMap}, {1345, &s.m_bStoryHighScore}, {1346, &s.m_bStoryTotalScore},
        {1349, &s.m_bStoryResetVars}, {1361, &s.m_bStoryRetry}, {1329, &s.m_bAllWorldsOpen},
        {1347, &s.m_bChallengeHighScore}, {1348, &s.m_bChallengeTotalScore}, {1357, &s.m_bChallengeResetVars},
        {1362, &s.m_bChallengeRetry}, {1359, &s.m_bFreeResetVars}, {1360, &s.m_bTestResetVars},
    };
    for (auto& c : checks) CheckInt(c.id, c.var);
    // Each row is {ranking check, then one flag box per genre}. Genre g binds column 1 + g, so
    // genre 0 of mode 1 uses the second entry of that row.
    const WORD rank[3][6] = {{1325, 1326, 1323, 1324, 1350, 1351},
                             {1335, 1332, 1333, 1334, 1352, 1353},
                             {1342, 1339, 1340, 1341, 1354, 1355}};
    for (int m = 0; m < 3; m++) {
        cEdSysRankItem& r = s.m_vRankItem[(size_t)m];
        CheckInt(rank[m][0], &r.m_bRanking);
        for (int g = 0; g < kGenreCount; g++) {
            m_cgFlag.emplace_back();
            m_cgFlag.back().m_Data.Set(rank[m][1 + g], &r.m_vGenre[(size_t)g]);
        }
    }
}

// Page 3: for each stock flag k, its own box and a reset box at 1457 + k. For example, k = 2 pairs
// kStockIds[2] with reset box 1459.
void cEdSystemPage::Bind3() {
    cEdSystem& s = g_System;
    for (int k = 0; k < kStockCount; k++) {
        m_cgFlag.emplace_back();
        m_cgFlag.back().m_Data.Set(kStockIds[k], &s.m_vStockFlags[(size_t)k]);
        m_cgFlag.emplace_back();
        m_cgFlag.back().m_Data.Set((WORD)(1457 + k), &s.m_vStockReset[(size_t)k]);
    }
    // Sound-effect paths are plain-width text of at most 260 bytes, bound to m_vSoundFile[n].
    for (int n = 0; n < kSoundFileCount; n++) Text(kSoundRows[n].text, &s.m_vSoundFile[(size_t)n], 260, FALSE);
    // The name list lives in the page because the combos keep a pointer to m_vBgmNames rather than
    // a copy.
    MakeRecordNameListEx(m_vBgmNames, g_Database.m_vBgm, "なし", 0, 3, 0);
    // One combo per music row plus one more, at index kBgmCount, for the colour depth.
    m_cgCombo.resize(kBgmCount + 1);
    for (int m = 0; m < kBgmCount; m++) {
        m_cgCombo[(size_t)m].m_Data.Set(kBgmRows[m].combo, &s.m_vBgm[(size_t)m], &m_vBgmNames, 0);
        m_cgFlag.emplace_back();
        m_cgFlag.back().m_Data.Set(kBgmRows[m].loop, &s.m_vBgmLoop[(size_t)m]);
    }
    m_cgCombo[kBgmCount].m_Data.Set(1409, &s.m_nColourDepth, g_szColourDepth, 0);
    const struct { WORD id, spin; uint8_t* var; } rgb[] = {
        {1410, 1411, &s.m_byKeyR}, {1412, 1413, &s.m_byKeyG}, {1414, 1415, &s.m_byKeyB}};
    for (auto& c : rgb) {
        m_cgByte.emplace_back();
        // The key colour components are bytes in 0..255, each stepped by one with its spin.
        m_cgByte.back().m_Data.Set(c.id, c.var, (uint8_t)0, (uint8_t)255, c.spin, (uint8_t)1);
    }
}

// Page 4: each status row binds show, symbol and a 5-byte label. Rows with a spin bind a digit
// count of 1..digits; rows without one bind a "show number" check on the same extra id. For
// example, row 0 takes 1..9 digits, and row 2 gets a check box.
void cEdSystemPage::Bind4() {
    cEdSystem& s = g_System;
    for (int k = 0; k < kStatusCount; k++) {
        const STATUSROW& r = kStatusRows[k];
        cEdSysStatusItem& it = s.m_vStatusItem[(size_t)k];
        CheckInt(r.show, &it.m_bShow);
        CheckInt(r.symbol, &it.m_bSymbol);
        Text(r.text, &it.m_strLabel, 5, TRUE);
        if (r.spin) Int(r.extra, r.spin, &it.m_nDigits, 1, r.digits);
        else CheckInt(r.extra, &it.m_bShowNumber);
    }
    // Only the HP and SP items get a bar threshold (0..999999) and a unit combo, whose items are
    // the three kBarUnits strings.
    Int(1392, 1327, &s.m_vStatusItem[kStatusHP].m_nBarThreshold, 0, 999999);
    Int(1393, 1328, &s.m_vStatusItem[kStatusSP].m_nBarThreshold, 0, 999999);
    m_cgCombo.resize(2);
    m_cgCombo[0].m_Data.Set(1463, &s.m_vStatusItem[kStatusHP].m_nBarUnit, kBarUnits, 0);
    m_cgCombo[1].m_Data.Set(1464, &s.m_vStatusItem[kStatusSP].m_nBarUnit, kBarUnits, 0);
    // Each menu entry pairs an enable check with an 8-byte label. The item vectors were grown to
    // the row counts by EnsureSystemLists.
    auto menu = [&](cVector<cEdSysMenuItem>& items, const MENUROW* rows, int n) {
        for (int i = 0; i < n; i++) {
            CheckInt(rows[i].check, &items[(size_t)i].m_bEnabled);
            Text(rows[i].text, &items[(size_t)i].m_strText, 8, TRUE);
        }
    };
    menu(s.m_vTitleMenu, kTitleMenuRows, kTitleMenuCount);
    menu(s.m_vMapMenu, kMapMenuRows, kMapMenuCount);
    menu(s.m_vOptionMenu, kOptionMenuRows, kOptionMenuCount);
    CheckInt(1366, &s.m_bTitleImage);
}

// Page 5: term n binds to control 1375 + n with its byte limit. For example, n = 16 is control
// 1391 with 24 bytes.
void cEdSystemPage::Bind5() {
    for (int n = 0; n < kTermCount; n++) Text((WORD)(1375 + n), &g_System.m_vTerm[(size_t)n], kTermBytes[n], TRUE);
}

// Page 6: every key gets a 64-byte identifier. Rows with a spin bind a numeric default of 0..99;
// the last row has spin 0 and binds a 260-byte text default instead.
void cEdSystemPage::Bind6() {
    for (int k = 0; k < kIniKeyCount; k++) {
        cEdSysIniKey& key = g_System.m_vIniKey[(size_t)k];
        Text(kIniRows[k].key, &key.m_strKey, 64, FALSE);
        if (kIniRows[k].spin) Int(kIniRows[k].value, kIniRows[k].spin, &key.m_nDefault, 0, 99);
        else Text(kIniRows[k].value, &key.m_strDefault, 260, FALSE);
    }
}

// Controls are attached and filled before m_bInit is set, so OnCommand ignores the notifications
// raised while the values are written in.
void cEdSystemPage::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    AddCtrls(m_cgCheck);
    AddCtrls(m_cgFlag);
    AddCtrls(m_cgInt);
    AddCtrls(m_cgByte);
    AddCtrls(m_cgText);
    AddCtrls(m_cgCombo);
    AllDataToCtrl();
    UpdateEnable();
    m_bInit = 1;
}

bool cEdSystemPage::Checked(WORD id) {
    return IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED;
}

void cEdSystemPage::SetCheck(WORD id, bool on) { CheckDlgButton(m_hWnd, id, on ? BST_CHECKED : BST_UNCHECKED); }

// Recomputes which controls are usable from the current check and combo states on this page. It
// runs after init, after each data change and when the page becomes active.
void cEdSystemPage::UpdateEnable() {
    if (!m_hWnd) return;
    // Numeric and byte groups are looked up first so their own Enable handles the edit. Any other
    // id is enabled through EnableWindow directly.
    auto enable = [&](WORD id, bool on) {
        for (auto& g : m_cgInt)
            if (g.m_Ctrl.m_wID == id) return (void)g.m_Ctrl.Enable(on);
        for (auto& g : m_cgByte)
            if (g.m_Ctrl.m_wID == id) return (void)g.m_Ctrl.Enable(on);
        EnableWindow(GetDlgItem(m_hWnd, id), on);
    };
    switch (m_nIndex) {
    case 0:
        // The 1UP score follows its check box, and the effect speed follows its check box.
        enable(1327, Checked(1357));
        enable(1329, Checked(1361));
        break;
    case 1: {
        // A lives value is editable only while that mode's unlimited box is clear.
        enable(1321, !Checked(1327));
        enable(1330, !Checked(1328));
        enable(1337, !Checked(1344));
        // Without shared lives there is nothing to return with or to count on the map.
        const bool share = Checked(IDC_SYS_SHARE_LIVES);
        if (!share) {
            SetCheck(IDC_SYS_DEATH_TO_MAP, false);
            SetCheck(IDC_SYS_LIVES_ON_MAP, false);
        }
        enable(IDC_SYS_DEATH_TO_MAP, share);
        enable(IDC_SYS_LIVES_ON_MAP, share);
        const WORD rank[3][6] = {{1325, 1326, 1323, 1324, 1350, 1351},
                                 {1335, 1332, 1333, 1334, 1352, 1353},
                                 {1342, 1339, 1340, 1341, 1354, 1355}};
        // The genre boxes of a mode follow its ranking check. Column 0 is the check itself and
        // columns 1..5 are the boxes it governs.
        for (auto& r : rank)
            for (int g = 1; g < 6; g++) enable(r[g], Checked(r[0]));
        break;
    }
    case 2: {
        // The key colour spins are enabled only when the colour-depth combo shows its entry at
        // index 1. A missing combo leaves them disabled.
        const bool key = IsWindow(GetDlgItem(m_hWnd, 1409)) &&
                         SendDlgItemMessageA(m_hWnd, 1409, CB_GETCURSEL, 0, 0) == 1;
        for (WORD id : {1410, 1412, 1414}) enable(id, key);
        // Each reset box is usable only while its stock box is checked.
        for (int k = 0; k < kStockCount; k++) enable((WORD)(1457 + k), Checked(kStockIds[k]));
        break;
    }
    case 3: {
        for (int k = 0; k < kStatusCount; k++) {
            const STATUSROW& r = kStatusRows[k];
            const bool show = Checked(r.show);
            enable(r.symbol, show);
            // A label is editable only when the item is shown and not drawn as a symbol.
            enable(r.text, show && !Checked(r.symbol));
            // The digit count follows the show box. The number check box on rows without a spin
            // stays enabled.
            if (r.spin) enable(r.extra, show);
        }
        auto menu = [&](const MENUROW* rows, int n) {
            for (int i = 0; i < n; i++) enable(rows[i].text, Checked(rows[i].check));
        };
        // In each menu, a label is editable only while its entry is enabled.
        menu(kTitleMenuRows, kTitleMenuCount);
        menu(kMapMenuRows, kMapMenuCount);
        menu(kOptionMenuRows, kOptionMenuCount);
        break;
    }
    default: break;
    }
}

void cEdSystemPage::OnButton(WORD id) {
    // Only the sound page (index 2) has preview and browse buttons.
    if (m_nIndex != 2) return;
    for (const BGMROW& r : kBgmRows) {
        if (r.play != id) continue;
        const int n = (int)SendDlgItemMessageA(m_hWnd, r.combo, CB_GETCURSEL, 0, 0);
        // Index 0 and any index past the music list play nothing.
        if (n <= 0 || n >= (int)g_Database.m_vBgm.size()) return;
        g_EdBgm.SetFile(0, g_Database.m_vBgm[(size_t)n].m_strPath.c_str());
        // Plays through the shared g_EdBgm slot 0, replacing whatever it played before.
        if (!g_EdBgm.Play(0, 0, TRUE, FALSE, TRUE)) ErrorBoxf("読み込み失敗！");
        return;
    }
    for (int n = 0; n < kSoundFileCount; n++) {
        const SOUNDROW& r = kSoundRows[n];
        // The row's text control is both where a browsed path lands and the source of the file to
        // preview.
        CTRL_EDITSTR_CLASS* text = FindCtrl(m_cgText, r.text);
        if (!text) return;
        if (id == r.browse) {
            static const char kFilter[] = "WaveFile ( *.wav )\0*.wav\0";
            char path[kMaxPath] = "";
            // The field changes only when a file was picked and its path could be made relative.
            // Otherwise the old text stays.
            if (OpenFileDialog(m_hWnd, path, sizeof path, "wave\\", "効果音の選択", kFilter, "wav", FALSE, nullptr) &&
                ToRelativePath(path))
                text->SetText(path);
            return;
        }
        if (id == r.play) {
            std::string file;
            text->GetText(file);
            if (file.empty()) return;
            // The preview device opens on the first play and stays open until the sound page is
            // destroyed. A failed open is retried on the next play.
            if (!s_bMciOpen) {
                static const char* const waves[] = {"wave\\free.wav", nullptr};
                MciInit(&s_Mci);
                s_bMciOpen = MciOpen(&s_Mci, "waveaudio", const_cast<const char**>(waves)) != 0;
            }
            char buf[kMaxPath] = "";
            // The name is copied into a writable kMaxPath buffer for MciPlayFile; snprintf cuts
            // longer names to fit.
            snprintf(buf, sizeof buf, "%s", file.c_str());
            if (!s_bMciOpen || !MciPlayFile(m_hWnd, &s_Mci, 0, buf, 0)) ErrorBoxf("読み込み失敗！");
            return;
        }
    }
}

void cEdSystemPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    const WORD id = LOWORD(wParam), code = HIWORD(wParam);
    if (!m_bInit) return;
    // Only push buttons reach OnButton, so clicks on check boxes and radio buttons never start a
    // preview or browse.
    if (code == BN_CLICKED && GetDlgItem(m_hWnd, id) &&
        (GetWindowLongPtrA(GetDlgItem(m_hWnd, id), GWL_STYLE) & BS_TYPEMASK) == BS_PUSHBUTTON)
        OnButton(id);
    // Any change to bound data may flip dependent controls, so enable states are recomputed.
    if (IsDataChange(wParam)) UpdateEnable();
    // Invalidating the owner-drawn preview triggers WM_DRAWITEM, which rebuilds the font for the
    // new selection.
    if (m_nIndex == 0 && id == IDC_SYS_FONT && code == CBN_SELCHANGE)
        InvalidateRect(GetDlgItem(m_hWnd, IDC_SYS_FONT_PREVIEW), nullptr, TRUE);
    // Every command after init marks the sheet as changed, which enables its Apply button.
    if (m_hSheet) SendMessageA(m_hSheet, PSM_CHANGED, (WPARAM)m_hWnd, 0);
}

void cEdSystemPage::OnPaint() {}

int cEdSystemPage::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The default handler runs first, and the cases below may override its result.
    int r = DefMsgProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_NOTIFY: {
        const NMHDR* hdr = (const NMHDR*)lParam;
        if (!hdr) break;
        if (hdr->code == (UINT)PSN_APPLY) {
            // Every page hears the apply; the first page, always made, saves once for all.
            BOOL ok = TRUE;
            if (m_nIndex == 0 && m_lpFrame) ok = m_lpFrame->Save();
            // PSNRET_INVALID_NOCHANGEPAGE keeps the sheet open and on this page after a failed
            // save.
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, ok ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE);
            r = 1;
        } else if (hdr->code == (UINT)PSN_SETACTIVE) {
            // Switching to a page refreshes its enable states, since another page may have changed
            // nothing here but the controls can be stale.
            UpdateEnable();
        }
        break;
    }
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT* d = (const DRAWITEMSTRUCT*)lParam;
        if (!d || d->CtlID != IDC_SYS_FONT_PREVIEW) break;
        const int font = (int)SendDlgItemMessageA(hwnd, IDC_SYS_FONT, CB_GETCURSEL, 0, 0);
        // The font is cached by combo index and recreated only when the selection changes or no
        // font exists yet.
        if (font != m_nPreviewFont || !m_hPreviewFont) {
            if (m_hPreviewFont) DeleteObject(m_hPreviewFont);
            char face[LF_FACESIZE] = "";
            // The face name is read only if it fits in LF_FACESIZE including its terminator. A
            // longer or missing entry leaves face empty, and CreateFontA then picks a default
            // face.
            if (font >= 0 && SendDlgItemMessageA(hwnd, IDC_SYS_FONT, CB_GETLBTEXTLEN, font, 0) < LF_FACESIZE)
                SendDlgItemMessageA(hwnd, IDC_SYS_FONT, CB_GETLBTEXT, font, (LPARAM)face);
            m_hPreviewFont = CreateFontA(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
            m_nPreviewFont = font;
        }
        // The item rectangle is cleared to white on every draw.
        FillRect(d->hDC, &d->rcItem, (HBRUSH)GetStockObject(WHITE_BRUSH));
        HGDIOBJ old = SelectObject(d->hDC, m_hPreviewFont);
        SetBkMode(d->hDC, TRANSPARENT);
        static const char kSample[] = "abc ABC あいう 剣弾魔龍";
        // TextOutA takes a byte count, so the terminator is dropped from sizeof.
        TextOutA(d->hDC, d->rcItem.left, d->rcItem.top + 1, kSample, (int)sizeof kSample - 1);
        // The previous font is restored so the device context is not left holding the cached one.
        SelectObject(d->hDC, old);
        SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, TRUE);
        r = 1;
        break;
    }
    case WM_DESTROY:
        // Music started from the sheet is stopped when page 1 or 2 closes.
        if (m_nIndex <= 1) g_EdBgm.Stop();
        if (m_nIndex == 2 && s_bMciOpen) {
            MciRelease(&s_Mci);
            s_bMciOpen = false;
        }
        // Only page 1, which is always made, reports the sheet's closing.
        if (m_nIndex == 0) ProjectEditorLinks().OnSystemClosed();
        break;
    case WM_CLOSE: End(0); break;
    default: break;
    }
    return r;
}
