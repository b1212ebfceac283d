// World map: records, file layout, size changes and event placement.
#include "data/world_map.h"
#include "common/log.h"
#include "common/message_box.h"
#include "common/paths.h"
#include "data/data_versions.h"

#include <algorithm>

// Option texts indexed by m_nType and by m_nGameClear. Each table is followed by an empty entry.
const cString g_szEventType[] = {"ワールド", "道", "壁", ""};
const cString g_szClearAction[] = {"しない", "2周目へ突入", "タイトルへ戻る", ""};

// The number of halvings that bring width - 1 to 0: the pitch is 1 << this.
static int PitchShiftFor(int width) {
    int shift = 0;
    // Counts the bits of width - 1. Width 20 gives 19, which halves to 0 in five steps, so the
    // pitch is 32. Width 32 also gives 32, width 33 gives 64 and width 1 gives shift 0. Width must
    // be at least 1, which SetSize and CheckGrid ensure.
    for (unsigned n = (unsigned)(width - 1); n; n >>= 1) shift++;
    return shift;
}

// ---------------------------------------------------------------- chips, pages, events

cEdWorldChip::cEdWorldChip() {
    DeclareFields(kDataVersion);
    Init();
}

// The order of the Add calls is the record's field order. nVersion plays no part here.
void cEdWorldChip::DeclareFields(int nVersion) {
    ClearFields();
    AddInt(&m_nAttr);
    AddInt(&m_bBlocked);
    AddInt(&m_nChipGraphic);
    AddString(&m_szNote);
    AddString(&m_szLabel);
}

void cEdWorldChip::Init() { Reset(); }

cEdWorldEventPage::cEdWorldEventPage() { DeclareFields(kDataVersion); }

void cEdWorldEventPage::DeclareFields(int nVersion) {
    ClearFields();
    AddInt(&m_nType);
    AddInt(&m_nGraphic);
    AddInt(&m_nWorldNo);
    AddInt(&m_bPassUncleared);
    AddInt(&m_bReplayable);
    AddInt(&m_nGameClear);
    AddInt(&m_nNeedWorld);
    AddInt(&m_nNeedVar);
    AddInt(&m_nNeedValue);
    AddInt(&m_nNeedCompare);
    // Only files of version kMapVerNeedScore or later carry the score field.
    if (nVersion >= kMapVerNeedScore) AddInt(&m_nNeedScore);
    AddString(&m_szWorldName);
    AddString(&m_szStageFile);
}

void cEdWorldEventPage::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    // An older file has no score field, so the page gets no score requirement instead of keeping
    // the value it held before.
    if (g_nFileVersion < kMapVerNeedScore) m_nNeedScore = 0;
    Validate();
}

cEdWorldEvent::cEdWorldEvent() {
    DeclareFields(kDataVersion);
    Init();
}

void cEdWorldEvent::DeclareFields(int nVersion) {
    ClearFields();
    AddInt(&m_nX);
    AddInt(&m_nY);
    AddString(&m_szName);
}

void cEdWorldEvent::Init() {
    Reset();
    // A fresh event always has exactly one default page.
    m_vPage.assign(1, cEdWorldEventPage());
}

void cEdWorldEvent::Validate() {
    for (auto& p : m_vPage) p.Validate();
}

void cEdWorldEvent::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    // The page list follows the event's own fields in the file, in the same order Write uses.
    ReadRecordVector(m_vPage, fp, "イベントページ");
    Validate();
}

void cEdWorldEvent::Write(cFileStream* fp) {
    Validate();
    cDataRecord::Write(fp);
    WriteRecordVector(m_vPage, fp);
}

// ---------------------------------------------------------------- cEdWorldMap

cEdWorldMap::cEdWorldMap() {
    DeclareFields(kDataVersion);
    Init();
}

void cEdWorldMap::DeclareFields(int nVersion) {
    ClearFields();
    AddInt(&m_nWidth);
    AddInt(&m_nHeight);
    AddInt(&m_nPitch);
    AddInt(&m_nPitchShift);
    AddInt(&m_nStartX);
    AddInt(&m_nStartY);
    AddInt(&m_nBackColor);
    AddInt(&m_bBackImage);
    AddString(&m_szName);
    AddString(&m_szBackImage);
}

void cEdWorldMap::Init() {
    Reset();
    m_vChip.clear();
    // The grid is emptied first, so SetSize below finds no old grid, copies nothing and shows no
    // debug box.
    m_vGrid.clear();
    m_vEvent.clear();
    m_vTemplate.clear();
    m_szName.Set("ワールド");
    // The start cell (9, 7) lies inside the 20 by 15 grid set below.
    m_nStartX = 9;
    m_nStartY = 7;
    m_nBackColor = 16;
    m_bBackImage = 0;
    // Ten chip kinds that show sheet cells 0-9. Kinds 0-4 are blocked and kinds 5-9 are passable.
    m_vChip.resize(10);
    for (int i = 0; i < 10; i++) {
        cEdWorldChip& c = m_vChip[(size_t)i];
        c.m_nChipGraphic = i;
        c.m_bBlocked = i < 5 ? 1 : 0;
        c.m_szLabel.Set(i < 5 ? "通行不可" : "通行可");
    }
    // Width 20 gives pitch 32, so the grid holds 32 * 15 = 480 cells, all chip 0.
    SetSize(20, 15);
    m_vTemplate.resize(1);
    m_vTemplate[0].m_szName.Set("デフォルト");
}

void cEdWorldMap::Read(cFileStream* fp) {
    // The four lists follow the record fields in the same order Write uses.
    cDataRecord::Read(fp);
    ReadRecordVector(m_vChip, fp, "マップチップ");
    ReadIntVector(m_vGrid, fp);
    ReadRecordVector(m_vEvent, fp, "イベント");
    ReadRecordVector(m_vTemplate, fp, "イベントのテンプレート");
    // The grid is repaired first, because Clamp bounds the start and the events by width and
    // height.
    CheckGrid();
    Clamp();
}

void cEdWorldMap::Write(cFileStream* fp) {
    Clamp();
    cDataRecord::Write(fp);
    WriteRecordVector(m_vChip, fp);
    WriteIntVector(m_vGrid, fp);
    WriteRecordVector(m_vEvent, fp);
    WriteRecordVector(m_vTemplate, fp);
}

// Every cell index the game and the editor compute from the size must lie inside the grid; a
// file whose size, pitch and cell count disagree gets a consistent grid of a bounded size.
void cEdWorldMap::CheckGrid() {
    // A shift of at most 30 keeps 1 << shift inside int. The product is taken in 64 bits so a huge
    // height cannot wrap. Example: width 20, height 15, pitch 32, shift 5 and 480 cells pass.
    bool ok = m_nWidth >= 1 && m_nHeight >= 1 && m_nPitchShift >= 0 && m_nPitchShift <= 30 &&
              m_nPitch == (1 << m_nPitchShift) && m_nPitch >= m_nWidth &&
              (uint64_t)m_nPitch * (uint64_t)m_nHeight == m_vGrid.size();
    if (ok) return;
    ReportLog("ワールドマップのサイズが不正です (横幅 %d, 縦幅 %d, ピッチ %d, マス数 %u)。マスを作り直します",
              (int)m_nWidth, (int)m_nHeight, (int)m_nPitch, (unsigned)m_vGrid.size());
    // Bounds the size to 1-200 by 1-150 and recomputes the pitch from the width. resize keeps the
    // old values in index order and fills any new cells with chip 0.
    m_nWidth = std::clamp(m_nWidth, 1, 200);
    m_nHeight = std::clamp(m_nHeight, 1, 150);
    m_nPitchShift = PitchShiftFor(m_nWidth);
    m_nPitch = 1 << m_nPitchShift;
    m_vGrid.resize((size_t)m_nPitch * (size_t)m_nHeight, 0);
}

int cEdWorldMap::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        DebugErrorBoxf("SetSize()で 0 を指定しました！");
        return 0;
    }
    cIntVector old;
    const int oldWidth = m_nWidth, oldHeight = m_nHeight, oldPitch = m_nPitch, oldShift = m_nPitchShift;
    // An empty grid, as after Init's clear, means there is nothing to keep.
    const bool hasOld = !m_vGrid.empty();
    if (hasOld) {
        old.swap(m_vGrid);
        DebugErrorBoxf("nBeforeWidth = %d,nBeforePitch = %d,nBeforePitch_Shift = %d", oldWidth, oldPitch, oldShift);
    }
    m_nWidth = width;
    m_nHeight = height;
    m_nPitchShift = PitchShiftFor(width);
    m_nPitch = 1 << m_nPitchShift;
    m_vGrid.assign((size_t)m_nPitch * (size_t)m_nHeight, 0);
    // Copies only the rectangle both sizes share, reading with the old shift and writing with the
    // new one. Example: going from 20 by 15 to 40 by 10 makes shift 6 and 640 cells, and cell (3,
    // 2) moves from 2 * 32 + 3 = 67 to 2 * 64 + 3 = 131.
    if (hasOld && oldShift >= 0 && oldShift <= 30) {
        const int h = std::min(oldHeight, height), w = std::min(oldWidth, width);
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++) {
                size_t from = ((size_t)y << oldShift) + (size_t)x;
                // The bound test skips reads past the end of an old grid whose size did not match
                // its pitch and height.
                if (from < old.size()) m_vGrid[((size_t)y << m_nPitchShift) + (size_t)x] = old[from];
            }
        }
    }
    // The start position and the events are not bounded here; Clamp does that.
    return 1;
}

void cEdWorldMap::Clamp() {
    // A start beyond the edge moves to the last column or row, so with width 20 an x of 25 becomes
    // 19.
    if (m_nStartX >= m_nWidth) m_nStartX = m_nWidth - 1;
    if (m_nStartY >= m_nHeight) m_nStartY = m_nHeight - 1;
    // A negative start would put the cursor before the first cell.
    if (m_nStartX < 0 || m_nStartY < 0) {
        ReportLog("ワールドマップの初期位置 (%d, %d) が不正なので 0 にします", (int)m_nStartX, (int)m_nStartY);
        m_nStartX = std::max(m_nStartX, 0);
        m_nStartY = std::max(m_nStartY, 0);
    }
    for (auto& c : m_vChip) c.Validate();
    // Events outside the grid are dropped, and i advances only when the event stays.
    for (size_t i = 0; i < m_vEvent.size();) {
        cEdWorldEvent& e = m_vEvent[i];
        e.Validate();
        if (e.m_nX >= m_nWidth || e.m_nY >= m_nHeight || e.m_nX < 0 || e.m_nY < 0) {
            m_vEvent.erase(m_vEvent.begin() + (ptrdiff_t)i);
            continue;  // the next event moved into this place
        }
        i++;
    }
    for (auto& t : m_vTemplate) t.Validate();
}

void cEdWorldMap::ClearChips() {
    std::fill(m_vGrid.begin(), m_vGrid.end(), 0);
}

bool cEdWorldMap::HasEventAt(int x, int y) const {
    for (auto& e : m_vEvent)
        if (e.m_nX == x && e.m_nY == y) return true;
    return false;
}

bool cEdWorldMap::HasStageFile(const char* name) const {
    // A null name is compared as empty, so it matches nothing, because every key built below ends
    // in a dot.
    const char* key = name ? name : "";
    for (auto& e : m_vEvent) {
        for (auto& p : e.m_vPage) {
            // Only world pages (type 0) name a stage.
            if (p.m_nType != 0) continue;
            std::string base = p.m_szStageFile;
            RemoveExt(base);
            // Cuts at the last "-1" wherever it stands, so a base of "abc-1" becomes the key
            // "abc.".
            size_t k = base.rfind("-1");
            if (k != std::string::npos) base.resize(k);
            base += '.';
            if (base == key) return true;
        }
    }
    return false;
}

cEdWorldEvent* cEdWorldMap::FindEventAt(int x, int y) {
    for (auto& e : m_vEvent)
        if (e.m_nX == x && e.m_nY == y) return &e;
    return nullptr;
}

void cEdWorldMap::PutEvent(cEdWorldEvent& event, int x, int y) {
    // The event may be one of the placed ones: take the copy before the cell is emptied.
    event.m_nX = x;
    event.m_nY = y;
    cEdWorldEvent copy = event;
    RemoveEventsAt(x, y);
    // The copy goes to the end of the list, so placing an event changes the events' order.
    m_vEvent.push_back(copy);
}

bool cEdWorldMap::RemoveEventsAt(int x, int y) {
    size_t before = m_vEvent.size();
    m_vEvent.erase(std::remove_if(m_vEvent.begin(), m_vEvent.end(),
                                  [&](const cEdWorldEvent& e) { return e.m_nX == x && e.m_nY == y; }),
                   m_vEvent.end());
    // True when at least one event stood on the cell. Every event on that cell is removed.
    return m_vEvent.size() != before;
}

bool cEdWorldMap::RemoveEvent(const cEdWorldEvent* event) {
    for (size_t i = 0; i < m_vEvent.size(); i++) {
        // Matched by address, so only a pointer into m_vEvent is found; a copy of an event never
        // matches.
        if (&m_vEvent[i] == event) {
            m_vEvent.erase(m_vEvent.begin() + (ptrdiff_t)i);
            return true;
        }
    }
    return false;
}

int cEdWorldMap::NextWorldNumber(const cEdWorldEvent* event) const {
    // Index n marks world number n, and entry 0 stays unused.
    bool used[1000] = {};
    for (auto& e : m_vEvent) {
        // The given event, found by address, is left out, so numbers only it uses count as free.
        // Null leaves out nothing.
        if (&e == event) continue;
        for (auto& p : e.m_vPage)
            if (p.m_nType == 0 && p.m_nWorldNo >= 1 && p.m_nWorldNo <= 999) used[p.m_nWorldNo] = true;
    }
    for (int n = 1; n <= 999; n++)
        if (!used[n]) return n;
    // When every number 1-999 is taken the result is 0, which a page reads as no number.
    return 0;
}

void cEdWorldMap::NumberEventPages(cEdWorldEvent& event, const cEdWorldEvent* skip) {
    // Every world page of the event gets the same number. Example: if other events use 1, 2 and 4,
    // each world page gets 3.
    int n = NextWorldNumber(skip);
    for (auto& p : event.m_vPage)
        if (p.m_nType == 0) p.m_nWorldNo = n;
}
