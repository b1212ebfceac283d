// Every dialog template of editor.exe and game.exe, made under Wine from the programs' own
// resources and checked as a user sees it: each control inside the dialog and clear of the
// others, each text fitting its control in the dialog's font, the dialog on an 800×600 screen,
// and the tab order following the reading order. All of a dialog's faults are reported at once.
#include "editor/shell/win32/game_program.h"
#include "tests/support/test_support.h"

#include <gmock/gmock.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// ---- the rules, in pixels (no template or control is excepted from them)

constexpr int kScreenWidth = 800, kScreenHeight = 600;
// Room a check box or radio button keeps for its box before the text.
int BoxRoom() { return GetSystemMetrics(SM_CXMENUCHECK) + 4; }
// A push button's text keeps a pixel clear of its raised edge on each side.
int ButtonPadX() { return 2 * (GetSystemMetrics(SM_CXEDGE) + 1); }
int ButtonPadY() { return 2 * (GetSystemMetrics(SM_CYEDGE) + 1); }
// A group box's caption starts a little in from its left edge and keeps a gap on both sides.
constexpr int kGroupCaptionPad = 16;

enum class Kind { Other, Label, CheckBox, Push, Group, Frame, UpDown };

struct Ctl {
    HWND hwnd;
    int id;
    Kind kind;
    DWORD style;
    RECT rc;  // in the dialog's client coordinates
    std::wstring text;
};

int W(const RECT& r) { return r.right - r.left; }
int H(const RECT& r) { return r.bottom - r.top; }
bool Contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

std::wstring ClassOf(HWND h) {
    wchar_t name[64] = L"";
    GetClassNameW(h, name, 64);
    return name;
}

Kind KindOf(HWND h, DWORD style) {
    const std::wstring cls = ClassOf(h);
    if (!lstrcmpiW(cls.c_str(), L"Static")) {
        switch (style & SS_TYPEMASK) {
        case SS_LEFT: case SS_CENTER: case SS_RIGHT: case SS_SIMPLE: case SS_LEFTNOWORDWRAP: return Kind::Label;
        case SS_BLACKFRAME: case SS_GRAYFRAME: case SS_WHITEFRAME: case SS_ETCHEDFRAME: return Kind::Frame;
        default: return Kind::Other;
        }
    }
    if (!lstrcmpiW(cls.c_str(), L"Button")) {
        switch (style & BS_TYPEMASK) {
        case BS_GROUPBOX: return Kind::Group;
        case BS_PUSHBUTTON: case BS_DEFPUSHBUTTON: return Kind::Push;
        case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_3STATE: case BS_AUTO3STATE:
        case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON:
            return (style & BS_PUSHLIKE) ? Kind::Push : Kind::CheckBox;
        default: return Kind::Other;
        }
    }
    if (!lstrcmpiW(cls.c_str(), UPDOWN_CLASSW)) return Kind::UpDown;
    return Kind::Other;
}

// The size of a text drawn with the control's font, wrapped at `width` when `flags` wrap.
SIZE Measure(const Ctl& c, int width, UINT flags) {
    HDC dc = GetDC(c.hwnd);
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageW(c.hwnd, WM_GETFONT, 0, 0));
    RECT r = {0, 0, std::max(width, 1), 0};
    DrawTextW(dc, c.text.c_str(), -1, &r, flags | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(c.hwnd, dc);
    return {W(r), H(r)};
}

class cReport {
public:
    template <class... A>
    void Add(const char* fmt, A... a) {
        char line[256];
        snprintf(line, sizeof line, fmt, a...);
        m_str += "\n  ";
        m_str += line;
    }
    const std::string& Text() const { return m_str; }
private:
    std::string m_str;
};

// The text of labels, buttons, check boxes and group boxes fits the control.
void CheckText(const Ctl& c, cReport& out) {
    if (c.text.empty()) return;
    RECT client;
    GetClientRect(c.hwnd, &client);
    const int w = W(client), h = H(client);
    const bool multi = (c.style & BS_MULTILINE) != 0;
    switch (c.kind) {
    case Kind::Label: {
        const DWORD type = c.style & SS_TYPEMASK;
        UINT flags = DT_EXPANDTABS | ((c.style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
        if (type == SS_SIMPLE) flags |= DT_SINGLELINE;
        else if (type != SS_LEFTNOWORDWRAP) flags |= DT_WORDBREAK;
        const SIZE s = Measure(c, w, flags);
        if (s.cx > w) out.Add("label %d: text %d px wider than its %d px", c.id, (int)s.cx - w, w);
        if (s.cy > h) out.Add("label %d: text %d px taller than its %d px (%d lines of wrapping)", c.id, (int)s.cy - h, h, (int)s.cy);
        break;
    }
    case Kind::CheckBox: {
        const int room = w - BoxRoom();
        const SIZE s = Measure(c, room, multi ? DT_WORDBREAK : DT_SINGLELINE);
        if (s.cx > room) out.Add("check box %d: text clipped by %d px", c.id, (int)s.cx - room);
        if (s.cy > h) out.Add("check box %d: text %d px taller than its %d px", c.id, (int)s.cy - h, h);
        break;
    }
    case Kind::Push: {
        const int room = w - ButtonPadX();
        const SIZE s = Measure(c, room, multi ? DT_WORDBREAK : DT_SINGLELINE);
        if (s.cx > room) out.Add("button %d: text clipped by %d px", c.id, (int)s.cx - room);
        if (s.cy + ButtonPadY() > h) out.Add("button %d: text %d px taller than its %d px", c.id, (int)s.cy + ButtonPadY() - h, h);
        break;
    }
    case Kind::Group: {
        const SIZE s = Measure(c, w, DT_SINGLELINE);
        if (s.cx + kGroupCaptionPad > w) out.Add("group box %d: caption clipped by %d px", c.id, (int)s.cx + kGroupCaptionPad - w);
        break;
    }
    default: break;
    }
}

// Two controls may share pixels only as a group box or frame around what lies inside it, or as
// an up-down beside its buddy.
bool MayOverlap(const Ctl& a, const Ctl& b) {
    auto around = [](const Ctl& outer, const Ctl& inner) {
        return (outer.kind == Kind::Group || outer.kind == Kind::Frame) && Contains(outer.rc, inner.rc);
    };
    auto buddy = [](const Ctl& ud, const Ctl& other) {
        return ud.kind == Kind::UpDown && (HWND)SendMessageW(ud.hwnd, UDM_GETBUDDY, 0, 0) == other.hwnd;
    };
    return around(a, b) || around(b, a) || buddy(a, b) || buddy(b, a);
}

// Two tab stops stand in one row when they share at least half the height of the lower one.
bool SameRow(const RECT& a, const RECT& b) {
    const int shared = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return 2 * shared >= std::min(H(a), H(b));
}

// The tab order reads as a Japanese form does: along a row to the right, down to a later row,
// or up to the top of a new column that lies right of everything in the column before. The tab
// stops inside a group box come one after another.
void CheckTabOrder(const std::vector<Ctl>& ctls, cReport& out) {
    std::vector<const Ctl*> stops;
    for (const Ctl& c : ctls)
        if ((c.style & WS_TABSTOP) && c.kind != Kind::Group && c.kind != Kind::Frame) stops.push_back(&c);
    int columnRight = stops.empty() ? 0 : (int)stops[0]->rc.right;
    for (size_t i = 1; i < stops.size(); i++) {
        const RECT& a = stops[i - 1]->rc;
        const RECT& b = stops[i]->rc;
        if (SameRow(a, b)) {
            if (b.left < a.left) out.Add("tab order: %d goes left to %d in one row", stops[i - 1]->id, stops[i]->id);
        } else if (b.top < a.top) {
            if (b.left < columnRight)
                out.Add("tab order: %d goes back up to %d (%d px left of the column's right edge)",
                        stops[i - 1]->id, stops[i]->id, columnRight - (int)b.left);
            columnRight = b.right;
            continue;
        }
        columnRight = std::max(columnRight, (int)b.right);
    }
    for (const Ctl& g : ctls) {
        if (g.kind != Kind::Group) continue;
        int first = -1, last = -1, count = 0;
        for (size_t i = 0; i < stops.size(); i++)
            if (Contains(g.rc, stops[i]->rc)) {
                if (first < 0) first = (int)i;
                last = (int)i;
                count++;
            }
        if (count && last - first + 1 != count)
            out.Add("tab order: group box %d is left and entered again (tab stops %d to %d)", g.id,
                    stops[first]->id, stops[last]->id);
    }
}

// The visible child windows of a dialog, in z-order, with rectangles in its client area.
std::vector<Ctl> Controls(HWND dlg) {
    std::vector<Ctl> v;
    for (HWND h = GetWindow(dlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        const DWORD style = (DWORD)GetWindowLongPtrW(h, GWL_STYLE);
        if (!(style & WS_VISIBLE)) continue;
        Ctl c{h, GetDlgCtrlID(h), KindOf(h, style), style, {}, {}};
        GetWindowRect(h, &c.rc);
        MapWindowPoints(nullptr, dlg, (POINT*)&c.rc, 2);
        const int len = GetWindowTextLengthW(h);
        c.text.resize(len + 1);
        c.text.resize(GetWindowTextW(h, c.text.data(), len + 1));
        v.push_back(c);
    }
    return v;
}

std::string CheckDialog(HWND dlg, HWND frame) {
    cReport out;
    RECT win;
    GetWindowRect(frame, &win);
    if (W(win) > kScreenWidth || H(win) > kScreenHeight)
        out.Add("window %dx%d px does not fit a %dx%d screen", W(win), H(win), kScreenWidth, kScreenHeight);
    RECT client;
    GetClientRect(dlg, &client);
    const std::vector<Ctl> ctls = Controls(dlg);
    for (const Ctl& c : ctls) {
        if (!Contains(client, c.rc))
            out.Add("control %d: outside the client area by %d px right, %d px down", c.id,
                    std::max(0, (int)(c.rc.right - client.right)), std::max(0, (int)(c.rc.bottom - client.bottom)));
        CheckText(c, out);
    }
    for (size_t i = 0; i < ctls.size(); i++)
        for (size_t j = i + 1; j < ctls.size(); j++) {
            RECT both;
            if (IntersectRect(&both, &ctls[i].rc, &ctls[j].rc) && !MayOverlap(ctls[i], ctls[j]))
                out.Add("controls %d and %d overlap by %dx%d px", ctls[i].id, ctls[j].id, W(both), H(both));
        }
    CheckTabOrder(ctls, out);
    return out.Text();
}

INT_PTR CALLBACK Quiet(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

int CALLBACK HiddenSheet(HWND, UINT msg, LPARAM lParam) {
    if (msg == PSCB_PRECREATE) {
        auto* t = (DLGTEMPLATE*)lParam;
        if (((WORD*)t)[1] == 0xFFFF) ((DWORD*)t)[3] &= ~WS_VISIBLE;  // DLGTEMPLATEEX
        else t->style &= ~WS_VISIBLE;
    }
    return 0;
}

// A dialog made from the template without showing it; a page (a child template) goes into a
// property sheet of its own, as the programs show their pages. Faults, or empty.
std::string CheckTemplate(HWND owner, const void* res, DWORD size) {
    std::vector<BYTE> copy((const BYTE*)res, (const BYTE*)res + size);
    DWORD* style = ((WORD*)copy.data())[1] == 0xFFFF ? (DWORD*)(copy.data() + 12) : (DWORD*)copy.data();
    *style &= ~WS_VISIBLE;
    auto* tmpl = (const DLGTEMPLATE*)copy.data();
    if (*style & WS_CHILD) {
        PROPSHEETPAGEW page = {};
        page.dwSize = sizeof page;
        page.dwFlags = PSP_DLGINDIRECT;
        page.pResource = tmpl;
        page.pfnDlgProc = Quiet;
        PROPSHEETHEADERW sheet = {};
        sheet.dwSize = sizeof sheet;
        sheet.dwFlags = PSH_PROPSHEETPAGE | PSH_MODELESS | PSH_USECALLBACK;
        sheet.hwndParent = owner;
        sheet.pszCaption = L"";
        sheet.nPages = 1;
        sheet.ppsp = &page;
        sheet.pfnCallback = HiddenSheet;
        HWND h = (HWND)PropertySheetW(&sheet);
        if (!h) return "\n  the property sheet was not made";
        HWND dlg = (HWND)SendMessageW(h, PSM_GETCURRENTPAGEHWND, 0, 0);
        std::string faults = dlg ? CheckDialog(dlg, h) : "\n  the page was not made";
        DestroyWindow(h);
        return faults;
    }
    HWND dlg = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), tmpl, owner, Quiet, 0);
    if (!dlg) return "\n  the dialog was not made";
    std::string faults = CheckDialog(dlg, dlg);
    DestroyWindow(dlg);
    return faults;
}

BOOL CALLBACK CollectDialog(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR ids) {
    if (IS_INTRESOURCE(name)) ((std::vector<int>*)ids)->push_back((int)(ULONG_PTR)name);
    return TRUE;
}

// Checks every dialog template of one program; the ids it checked.
std::vector<int> CheckProgram(const std::string& path) {
    std::vector<int> ids;
    HMODULE mod = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE | LOAD_LIBRARY_AS_DATAFILE);
    if (!mod) {
        ADD_FAILURE() << "cannot load " << path;
        return ids;
    }
    EnumResourceNamesW(mod, (LPCWSTR)RT_DIALOG, CollectDialog, (LONG_PTR)&ids);
    HWND owner = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    for (int id : ids) {
        HRSRC info = FindResourceW(mod, MAKEINTRESOURCEW(id), (LPCWSTR)RT_DIALOG);
        HGLOBAL res = info ? LoadResource(mod, info) : nullptr;
        const void* data = res ? LockResource(res) : nullptr;
        const std::string faults = data ? CheckTemplate(owner, data, SizeofResource(mod, info)) : "\n  unreadable";
        if (!faults.empty()) ADD_FAILURE() << path << ", dialog " << id << ":" << faults;
    }
    DestroyWindow(owner);
    FreeLibrary(mod);
    return ids;
}

void InitControls() {
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
}

// The test's own template 9001 holds one fault of each kind.
TEST(DialogLayout, FindsEachKindOfFault) {
    InitControls();
    HMODULE self = GetModuleHandleW(nullptr);
    HRSRC info = FindResourceW(self, MAKEINTRESOURCEW(9001), (LPCWSTR)RT_DIALOG);
    ASSERT_TRUE(info != nullptr);
    const std::string faults = CheckTemplate(nullptr, LockResource(LoadResource(self, info)), SizeofResource(self, info));
    const char* expected[] = {
        "does not fit a 800x600 screen",
        "label 9003: text",
        "controls 9004 and 9005 overlap",
        "check box 9006: text clipped",
        "control 9007: outside the client area",
        "tab order: 9002 goes back up to 9004",
    };
    for (const char* e : expected) EXPECT_THAT(faults, ::testing::HasSubstr(e));
}

TEST(DialogLayout, EveryTemplateOfBothPrograms) {
    InitControls();
    EXPECT_FALSE(CheckProgram(ProgramFolder() + "editor.exe").empty());
    EXPECT_FALSE(CheckProgram(AssetPath("..\\game\\shell\\game.exe")).empty());
}

}  // namespace
