// Message windows: set-up, the variable escapes, measuring, the text surface, and the
// per-frame count, placement and drawing.
#include "game/objects/message_window.h"

#include "common/checked.h"
#include "common/edit_text.h"
#include "common/platform.h"
#include "common/sjis.h"
#include "game/graphics/dd_draw.h"
#include "game/objects/chara_base.h"
#include "game/objects/graphic_src.h"
#include "game/objects/game_data.h"
#include "game/objects/play_data.h"
#include "game/objects/stage_context.h"

#include <algorithm>
#include <cstring>

namespace {

// The font of message texts.
Font& MessageFont() { return Font16; }

// Length of the frame's opening; a window whose opening is already at this value shows its full
// frame at once.
constexpr int kOpeningFrames = 10;

// "#" escape: the variable's value as the options ask. pos is on the "#"; the escape's end
// (behind it) goes to end; false when the escape stays as written.
bool ExpandOne(const std::string& t, size_t pos, size_t& end, std::string& out) {
    // Syntax: digits give the variable number, C picks the common variables, S the stage ones (C
    // wins if both appear), and "_" starts options: one digit of width (the last one given), P for
    // a plus sign, Z for zero padding. A "." ends the escape and is consumed; any other character
    // ends it and stays.
    int number = 0, width = 0, kind = -1;  // 0 common, 1 stage
    bool opts = false, plus = false, zeros = false, digits = false;
    size_t i = pos + 1;
    for (; i < t.size(); i++) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            if (opts) width = c - '0';
            else if (number < 1000) number = number * 10 + (c - '0');  // beyond 255 all the same
            if (!opts) digits = true;
            continue;
        }
        // Example: "#12C_5Z." with common variable 12 at 42 becomes "00042"; without Z it becomes
        // "   42".
        if (!opts && (c == 'C' || c == 'c')) {
            kind = 0;
            continue;
        }
        if (!opts && (c == 'S' || c == 's')) {
            if (kind < 0) kind = 1;
            continue;
        }
        if (c == '_') {
            opts = true;
            continue;
        }
        if (opts && (c == 'P' || c == 'p')) {
            plus = true;
            continue;
        }
        if (opts && (c == 'Z' || c == 'z')) {
            zeros = true;
            continue;
        }
        if (c == '.') i++;
        break;
    }
    end = i;
    // The caller still skips to end, so an invalid escape is left as written and not rescanned.
    if (kind < 0 || !digits || number < 1 || number > 255) return false;
    int32_t v;
    if (kind == 0) v = g_Play.m_vCommonVars.CheckedAt(number);
    else if (g_lpStageContext) v = CheckedAt(g_lpStageContext->StageVars(), number);
    else return false;
    // Unsigned negation keeps INT32_MIN representable: its magnitude is 2147483648.
    const uint32_t mag = v < 0 ? 0u - (uint32_t)v : (uint32_t)v;
    std::string d = std::to_string(mag);
    if ((int)d.size() < width) d.insert(0, (size_t)width - d.size(), '0');
    // Leading zeros turn into spaces, but the last digit is always kept, so 0 shows as "0".
    if (!zeros) {
        size_t k = 0;
        while (k + 1 < d.size() && d[k] == '0') d[k++] = ' ';
    }
    // The sign goes in front of any padding: -7 with width 3 gives "-  7".
    if (v < 0) d.insert(0, "-");
    else if (plus) d.insert(0, "+");
    out = d;
    return true;
}

// The width is the widest line and the height is the sum of all line heights; a null text is
// measured as one empty line.
void EachLine(const char* text, void (*f)(const char*, int*, int*), int* pW, int* pH) {
    *pW = *pH = 0;
    const char* p = text ? text : "";
    for (;;) {
        const char* nl = strchr(p, '\n');
        std::string line(p, nl ? (size_t)(nl - p) : strlen(p));
        int w = 0, h = 0;
        f(line.c_str(), &w, &h);
        *pW = std::max(*pW, w);
        *pH += h;
        if (!nl) break;
        p = nl + 1;
    }
}

}  // namespace

void ExpandMessageEscapes(std::string& text) {
    for (size_t i = 0; i < text.size();) {
        // A two-byte Shift-JIS character is skipped whole, so a trail byte equal to "#" is never
        // read as an escape.
        if (IsSjisLead((unsigned char)text[i]) && i + 1 < text.size()) {
            i += 2;
            continue;
        }
        if (text[i] != '#') {
            i++;
            continue;
        }
        size_t end;
        std::string value;
        if (ExpandOne(text, i, end, value)) {
            // Scanning resumes after the inserted value, so the expanded digits are never expanded
            // again.
            text.replace(i, end - i, value);
            i += value.size();
        } else {
            i = end;
        }
    }
}

void MeasureTextCells(const char* szLine, int nCellW, int nCellH, int* pWidth, int* pHeight) {
    *pWidth = CountChars(szLine) * nCellW;
    *pHeight = nCellH;
}

void MeasureTextGdi(const char* szLine, int* pWidth, int* pHeight) {
    Font& f = MessageFont();
    int w = 0, h = 0;
    f.Measure(szLine, &w, &h);
    *pWidth = w;
    *pHeight = szLine[0] ? f.m_nCellHeight : 20;
}

void MeasureMessageText(const char* szText, int* pWidth, int* pHeight) {
    Font& f = MessageFont();
    // A font with a cell width is measured by character count; others are measured line by line
    // through the font.
    if (f.m_nCellWidth) {
        // The lambda must not capture in order to convert to a function pointer, so the cell size
        // reaches it through statics.
        static int s_nCellW, s_nCellH;
        s_nCellW = f.m_nCellWidth, s_nCellH = f.m_nCellHeight;
        EachLine(szText, [](const char* l, int* w, int* h) { MeasureTextCells(l, s_nCellW, s_nCellH, w, h); }, pWidth,
                 pHeight);
    } else {
        EachLine(szText, MeasureTextGdi, pWidth, pHeight);
    }
    *pWidth += 2;
    *pHeight += 2;
}

cMessageWindow::cMessageWindow(int nKind, const char* szText, int nArg1, int nArg2, int nArg3, int nPlace, int nCellX,
                               int nCellY, int nOffX, int nOffY, int bKeepInside, int bFollowScreen, int nDuration,
                               int nTime, int bPause, int nAnchor, int bConsecutive, int bEscapes, int bAutoUpdate,
                               int nInterval, int bFrame, int bUseId, int nId) {
    Init(nKind, szText, nArg1, nArg2, nArg3, nPlace, nCellX, nCellY, nOffX, nOffY, bKeepInside, bFollowScreen, nDuration,
         nTime, bPause, nAnchor, bConsecutive, bEscapes, bAutoUpdate, nInterval, bFrame, bUseId, nId);
}

cMessageWindow::~cMessageWindow() { ReleaseSurface(); }

void cMessageWindow::Init(int nKind, const char* szText, int nArg1, int nArg2, int nArg3, int nPlace, int nCellX,
                          int nCellY, int nOffX, int nOffY, int bKeepInside, int bFollowScreen, int nDuration,
                          int nTime, int bPause, int nAnchor, int bConsecutive, int bEscapes, int bAutoUpdate,
                          int nInterval, int bFrame, int bUseId, int nId) {
    m_nKind = nKind;
    // The unexpanded source is kept so an auto-updating window can expand it again later.
    m_strSource = szText ? szText : "";
    m_strText = m_strSource;
    m_nArg[0] = nArg1, m_nArg[1] = nArg2, m_nArg[2] = nArg3;
    m_nPlace = nPlace;
    m_nCellX = nCellX, m_nCellY = nCellY;
    m_nOffX = nOffX, m_nOffY = nOffY;
    m_bKeepInside = bKeepInside;
    m_bFollowScreen = bFollowScreen;
    m_nDuration = nDuration;
    m_nTime = nTime;
    m_bPause = bPause;
    m_nAnchor = nAnchor;
    m_bConsecutive = bConsecutive;
    m_bEscapes = bEscapes;
    m_bAutoUpdate = bAutoUpdate;
    // Clamped because DrawMessages takes the frame count modulo this interval.
    m_nInterval = nInterval < 1 ? 1 : nInterval;
    m_bFrame = bFrame;
    m_bUseId = bUseId, m_nId = nId;
    // A message that follows another of the same flow appears at once.
    m_nOpening = bFrame && !bConsecutive ? 0 : kOpeningFrames;
    m_nLife = 0;
    m_bPlaced = 0;
    // Only text windows own a surface; item and icon windows are a fixed 16 x 16.
    if (m_nKind != MW_TEXT) {
        ReleaseSurface();
        m_nWidth = m_nHeight = 16;
        return;
    }
    if (m_bEscapes) ExpandMessageEscapes(m_strText);
    int w, h;
    MeasureMessageText(m_strText.c_str(), &w, &h);
    // An existing surface of the same size is reused and just redrawn; otherwise it is replaced.
    // If creation fails, the text is not drawn and the surface stays null.
    if (!m_lpSurface || w != m_nWidth || h != m_nHeight) {
        ReleaseSurface();
        m_nWidth = w, m_nHeight = h;
        if (!PrepareSurface()) return;
    }
    DrawText();
}

// The same set-up as the constructor, applied to an existing window, which can keep its surface
// when the size does not change.
void cMessageWindow::Reset(int nKind, const char* szText, int nArg1, int nArg2, int nArg3, int nPlace, int nCellX,
                           int nCellY, int nOffX, int nOffY, int bKeepInside, int bFollowScreen, int nDuration,
                           int nTime, int bPause, int nAnchor, int bConsecutive, int bEscapes, int bAutoUpdate,
                           int nInterval, int bFrame, int bUseId, int nId) {
    Init(nKind, szText, nArg1, nArg2, nArg3, nPlace, nCellX, nCellY, nOffX, nOffY, bKeepInside, bFollowScreen, nDuration,
         nTime, bPause, nAnchor, bConsecutive, bEscapes, bAutoUpdate, nInterval, bFrame, bUseId, nId);
}

// The new surface is the last entry of Off_Msg. On failure that entry is removed, the main window
// is asked to close, and 0 is returned.
int cMessageWindow::PrepareSurface() {
    if (!DDCreateSurfaceList(Off_Msg, g_MsgSurfaceDef, m_nWidth, m_nHeight, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr)) {
        DDRemoveSurface(Off_Msg, g_MsgSurfaceDef, &Off_Msg.back());
        m_lpSurface = nullptr;
        Platform().PostCloseMainWindow();
        return 0;
    }
    m_lpSurface = &Off_Msg.back();
    return 1;
}

void cMessageWindow::DrawText() {
    if (!m_lpSurface) return;
    // Cleared first so that the old text does not show through the new text.
    DDFill(m_lpSurface, 0);  // the transparent colour
    MessageFont().Draw(m_lpSurface, 1, 1, m_strText.c_str());
}

void cMessageWindow::ReleaseSurface() {
    if (m_lpSurface) DDRemoveSurface(Off_Msg, g_MsgSurfaceDef, m_lpSurface);
    m_lpSurface = nullptr;
}

// Place 0 is centred on the screen plus the offsets: a 100 x 40 window with no offset lands at
// (270, 220). Place 7 uses screen cells. Place 8 shifts the cell by 10 and subtracts the scroll,
// so it moves with the stage. All other places follow the character m_nAnchor.
bool cMessageWindow::Locate(int& x, int& y) {
    const int w = m_nWidth, h = m_nHeight;
    const int sx = g_lpStageContext ? (int)g_lpStageContext->ScrollX().m_dPos : 0;
    const int sy = g_lpStageContext ? (int)g_lpStageContext->ScrollY().m_dPos : 0;
    switch (m_nPlace) {
    case 0:
        x = m_nOffX - w / 2 + 320;
        y = m_nOffY - h / 2 + 240;
        break;
    case 7:
        x = m_nCellX * 32 + m_nOffX;
        y = m_nCellY * 32 + m_nOffY;
        break;
    case 8:
        x = (m_nCellX + 10) * 32 + m_nOffX - sx;
        y = (m_nCellY + 10) * 32 + m_nOffY - sy;
        break;
    default: {
        cCharaBase* c = FindCharaById(m_nAnchor);
        // When the anchor is gone, a text window ends (DrawMessages returns 1), while item and
        // icon windows stay at their last position.
        if (!c) {
            if (m_nKind == MW_TEXT) return false;
            x = m_nX, y = m_nY;  // the last position stays
            return true;
        }
        x = c->m_nScrLeft + c->m_nGraphW / 2 - w / 2 + m_nOffX;
        switch (m_nPlace) {
        case 1:
        // Places 1 and 4 sit above the character, 2 and 5 below it, and any other place is centred
        // on its graphic.
        case 4: y = c->m_nScrTop - h + m_nOffY; break;
        case 2:
        case 5: y = c->m_nScrBottom + 1 + m_nOffY; break;
        default: y = c->m_nScrTop + c->m_nGraphH / 2 - h / 2 + m_nOffY; break;
        }
        break;
    }
    }
    // Unless it follows the screen, a place-0 or place-7 window keeps the stage position of its
    // first placement, so it scrolls with the stage. An anchored window that follows the screen
    // freezes where it first appeared.
    if (m_nPlace == 0 || m_nPlace == 7) {
        if (!m_bFollowScreen) {
            // On the stage: fixed where it first appeared, moving with the scroll.
            if (!m_bPlaced) m_dStageX = x + sx, m_dStageY = y + sy;
            x = (int)(m_dStageX - sx), y = (int)(m_dStageY - sy);
        }
    } else if (m_bFollowScreen && m_bPlaced) {
        x = m_nX, y = m_nY;
    }
    m_bPlaced = 1;
    return true;
}

// Returns 1 when the window is finished (time up or anchor lost) and 0 while it lives. A timed
// window with nTime 30 is drawn 30 times; the count does not run while paused if m_bPause is set.
int cMessageWindow::DrawMessages(DDSURFACEDATA* lpSD, int bPaused) {
    if (m_nDuration == MW_TIMED && !(bPaused && m_bPause)) {
        m_nTime--;
        if (m_nTime < 0) return 1;
    }
    // Every m_nInterval frames the source is expanded again; the surface is rebuilt only when the
    // size changes, and redrawn only when the text changes.
    if (m_nKind == MW_TEXT && m_bEscapes && m_bAutoUpdate && g_lpStageContext && g_lpStageContext->FrameCount() % m_nInterval == 0) {
        std::string t = m_strSource;
        ExpandMessageEscapes(t);
        if (t != m_strText) {
            m_strText = t;
            int w, h;
            MeasureMessageText(m_strText.c_str(), &w, &h);
            if (w != m_nWidth || h != m_nHeight) {
                ReleaseSurface();
                m_nWidth = w, m_nHeight = h;
                PrepareSurface();
            }
            DrawText();
        }
    }
    int x, y;
    if (!Locate(x, y)) return 1;
    // Held inside the 640 x 480 screen and not above row 20.
    if (m_bKeepInside) {
        if (x < 0) x = 0;
        if (x + m_nWidth > 638) x = 640 - m_nWidth;
        if (y < 20) y = 20;
        if (y + m_nHeight > 478) y = 480 - m_nHeight;
    }
    m_nX = x, m_nY = y;
    if (m_nLife < INT32_MAX) m_nLife++;

    switch (m_nKind) {
    case MW_TEXT:
        if (m_bFrame) {
            // Starting from 0, the box grows from its centre in tenths over 9 frames, with no
            // text. At 3 tenths a 100-wide box is 30 wide and drawn at x+35. The full box and text
            // appear from the tenth frame.
            if (m_nOpening < kOpeningFrames) {
                m_nOpening++;
                if (m_nOpening < kOpeningFrames) {
                    const int w = m_nWidth * m_nOpening / 10, h = m_nHeight * m_nOpening / 10;
                    MessageFont().DrawBox(lpSD, x + (m_nWidth - w) / 2, y + (m_nHeight - h) / 2, w, h);
                    return 0;
                }
            }
            MessageFont().DrawBox(lpSD, x, y, m_nWidth, m_nHeight);
        }
        if (m_lpSurface) DDBlt(lpSD, x, y, m_nWidth, m_nHeight, m_lpSurface, 0, 0, kBltTransmit);
        break;
    case MW_ITEM: {
        // Floats up over the window's 30 frames.
        const int rise = (30 - m_nTime) / 4;
        DrawSmallGraphic(lpSD, x, y - rise, m_nArg[0], m_nArg[1], m_nArg[2]);
        break;
    }
    case MW_ICON: {
        // The same rise as the item picture.
        const int rise = (30 - m_nTime) / 4;
        DDBlt(lpSD, x, y - rise, 16, 16, &g_Surface[SF_ACCESSORY], 0, 48, kBltTransmit);
        break;
    }
    default: break;
    }
    return 0;
}
