// The database records: registrations by data version, defaults and upgrades of old files.
#include "data/database_records.h"
#include "data/data_versions.h"
#include "data/effect_kind.h"
#include "data/record_lists.h"

// The empty fifth entry ends the list, so m_nDir picks one of the first four.
const cString g_szSwordDir[5] = {"前", "後", "上", "下", ""};

namespace {

// The animation set's four basic animations; older files had fewer or more.
void FixBasicAnimes(cVector<cEdAnime>& v) {
    // Extra entries are dropped and missing ones are appended as constructed animations, each with
    // one frame. Entries already there keep their content. A file with two animations thus gains
    // entries 2 and 3.
    v.resize(4);
}
}  // namespace

// --- animations

void cEdAnimeFrame::DeclareFields(int nVersion) {
    ClearFields();
    // The order of the Add calls is the order in the file, so reordering them breaks existing
    // files.
    AddInt(&m_nFrame);
    AddInt(&m_nTime);
    AddInt(&m_bExecCommand);
}

void cEdAnimeFrame::Init() {
    Reset();
    // A new frame shows for 1/10 s instead of 0.
    m_nTime = 1;
}

void cEdAnime::DeclareFields(int nVersion) {
    ClearFields();
    AddString(&m_strName);
    // These three fields exist only in layouts from kDbVerAnimeSample on. Without them the Init
    // values stay, with a sample kind of 1 (character).
    if (nVersion >= kDbVerAnimeSample) {
        AddShort(&m_nSampleNo);
        AddByte(&m_nSampleKind);
        AddShort(&m_nSampleFrame);
    }
}

void cEdAnime::Init() {
    Reset();
    m_vFrame.clear();
    // A new animation always starts with exactly one frame whose time is 1.
    m_vFrame.push_back(cEdAnimeFrame());
    m_nSampleKind = 1;
}

void cEdAnime::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    // The record's fields come before its frame list, and Write keeps the same order.
    ReadRecordVector(m_vFrame, fp, "レコード");
}

void cEdAnime::Write(cFileStream* fp) {
    cDataRecord::Write(fp);
    WriteRecordVector(m_vFrame, fp);
}

void cEdAnimeSet::DeclareFields(int nVersion) {
    ClearFields();
    AddString(&m_strName);
    AddInt(&m_nInvincibleShift);
    AddInt(&m_nBlockShift);
    if (nVersion >= kDbVerFlyShift) AddInt(&m_nFlyShift);
}

static void NameBasicAnimes(cVector<cEdAnime>& v) {
    static const char* const names[4] = {"立ち", "立ち移動", "飛行", "飛行移動"};
    // CheckedAt needs four entries, so Init resizes the list before naming.
    for (int i = 0; i < 4; i++) v.CheckedAt(i).m_strName.Set(names[i]);
}

void cEdAnimeSet::Init() {
    Reset();
    m_nInvincibleShift = 4;
    m_nBlockShift = 8;
    m_nFlyShift = 0;
    FixBasicAnimes(m_vAnime);
    NameBasicAnimes(m_vAnime);
}

void cEdAnimeSet::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    ReadRecordVector(m_vAnime, fp, "レコード");
    const int v = g_nFileVersion;
    // Files older than kDbVerFlyShift may hold any number of basic animations, so the list is
    // forced to four.
    if (v < kDbVerFlyShift) FixBasicAnimes(m_vAnime);
    if (v < kDbVerFlyNames) {
        // The resize is repeated because this branch also runs for files between kDbVerFlyShift
        // and kDbVerFlyNames. The names that such files had for entries 2 and 3 are replaced.
        FixBasicAnimes(m_vAnime);
        m_vAnime.CheckedAt(2).m_strName.Set("飛行");
        m_vAnime.CheckedAt(3).m_strName.Set("飛行移動");
    }
}

void cEdAnimeSet::Write(cFileStream* fp) {
    cDataRecord::Write(fp);
    WriteRecordVector(m_vAnime, fp);
}

// --- dedicated character bitmaps

void cEdBmpCharaExc::DeclareFields(int nVersion) {
    ClearFields();
    AddString(&m_strName);
    if (nVersion >= kDbVerCharaExcNameFromFile) AddInt(&m_bNameFromFile);
    AddString(&m_strPath);
    if (nVersion >= kDbVerCharaExcGiant) {
        AddInt(&m_bGiant);
        AddInt(&m_nGiantSize);
    }
}

void cEdBmpCharaExc::Init() {
    Reset();
    // A new bitmap starts at 2, the lowest giant size.
    m_nGiantSize = 2;
}

void cEdBmpCharaExc::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    // In files older than kDbVerNameFromFileValid the stored flag is ignored and cleared, so the
    // stored name stays as it is.
    if (g_nFileVersion < kDbVerNameFromFileValid) m_bNameFromFile = 0;
}

// --- sword types

void cEdSwordPos::DeclareFields(int nVersion) {
    ClearFields();
    AddInt(&m_nOffsetX);
    AddInt(&m_nOffsetY);
    // In newer layouts the two flip flags sit between the offsets and the direction.
    if (nVersion >= kDbVerSwordFlip) {
        AddInt(&m_bFlipX);
        AddInt(&m_bFlipY);
    }
    AddInt(&m_nDir);
    AddInt(&m_nSrcX);
    AddInt(&m_nSrcY);
    AddInt(&m_nWidth);
    AddInt(&m_nHeight);
    AddInt(&m_nTime);
}

void cEdSwordPos::Init() {
    Reset();
    m_bFlipX = 1;
}

void cEdSwordType::DeclareFields(int nVersion) {
    ClearFields();
    AddString(&m_strName);
    if (nVersion >= kDbVerNameFromFile) AddInt(&m_bNameFromFile);
    AddString(&m_strLeftPath);
    AddString(&m_strRightPath);
}

void cEdSwordType::Init() {
    Reset();
    m_vPos.clear();
    m_vPos.push_back(cEdSwordPos());
    // cEdSwordPos::Init leaves the time alone, so the first position of a new sword type is given
    // 1/10 s here.
    m_vPos[0].m_nTime = 1;
}

void cEdSwordType::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    ReadRecordVector(m_vPos, fp, "レコード");
    if (g_nFileVersion < kDbVerNameFromFileValid) m_bNameFromFile = 0;
}

void cEdSwordType::Write(cFileStream* fp) {
    cDataRecord::Write(fp);
    WriteRecordVector(m_vPos, fp);
}

// --- effects

void cEdEffectFrame::DeclareFields(int nVersion) {
    ClearFields();
    AddInt(&m_nFrame);
    AddInt(&m_nTime);
}

void cEdEffectFrame::Init() {
    Reset();
    m_nTime = 1;
}

void cEdEffect::DeclareFields(int nVersion) {
    ClearFields();
    AddString(&m_strName);
    if (nVersion >= kDbVerNameFromFile) AddInt(&m_bNameFromFile);
    AddString(&m_strPath);
    AddInt(&m_nWidth);
    AddInt(&m_nHeight);
    AddInt(&m_bGiant);
}

void cEdEffect::Init() {
    Reset();
    m_nWidth = 32;
    m_nHeight = 32;
}

void cEdEffect::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    ReadRecordVector(m_vFrame, fp, "レコード");
    if (g_nFileVersion < kDbVerNameFromFileValid) m_bNameFromFile = 0;
}

void cEdEffect::Write(cFileStream* fp) {
    cDataRecord::Write(fp);
    WriteRecordVector(m_vFrame, fp);
}

// --- character and screen effects

void cEdEffectKindRecord::DeclareFields(int nVersion) {
    ClearFields();
    AddString(&m_strName);
    AddInt(&m_nKind);
    // Exactly five ints are stored, matching the size of m_anParam.
    AddInt(m_anParam, 5);
}

void cEdEffectKindRecord::Init() {
    Reset();
    // New records start at kind 1, and only entry 0 is forced to kind 0 by ResetFirst.
    m_nKind = 1;
}

void cEdCharaEffect::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    if (g_nFileVersion < kDbVerEffectRoughness) {
        // Files older than kDbVerEffectRoughness get the default of the parameter added in that
        // version. Parameter numbers here count from 1, so parameter 5 goes to m_anParam[4]. The
        // kinds that are upgraded differ from the screen-effect list.
        if (m_nKind == 4 || m_nKind == 5) m_anParam[4] = CharaEffectParam(m_nKind, 5).def;
        else if (m_nKind == 10) m_anParam[3] = CharaEffectParam(m_nKind, 4).def;
    }
}

void cEdScrEffect::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    if (g_nFileVersion < kDbVerEffectRoughness) {
        // Here the kinds are 6, 7 and 10, against 4, 5 and 10 for character effects.
        if (m_nKind == 6 || m_nKind == 7) m_anParam[4] = ScrEffectParam(m_nKind, 5).def;
        else if (m_nKind == 10) m_anParam[3] = ScrEffectParam(m_nKind, 4).def;
    }
}

// --- pictures, sounds and music: one file layout, name, flag and path

void cEdPicture::DeclareFields(int nVersion) {
    // Pictures, sounds and music store the same three fields in this order. For cEdSound this
    // order differs from the member order, and the file follows these calls.
    ClearFields();
    AddString(&m_strName);
    if (nVersion >= kDbVerNameFromFile) AddInt(&m_bNameFromFile);
    AddString(&m_strPath);
}

void cEdPicture::Init() { Reset(); }

void cEdPicture::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    if (g_nFileVersion < kDbVerNameFromFileValid) m_bNameFromFile = 0;
}

void cEdSound::DeclareFields(int nVersion) {
    ClearFields();
    AddString(&m_strName);
    if (nVersion >= kDbVerNameFromFile) AddInt(&m_bNameFromFile);
    AddString(&m_strPath);
}

void cEdSound::Init() { Reset(); }

void cEdSound::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    if (g_nFileVersion < kDbVerNameFromFileValid) m_bNameFromFile = 0;
}

void cEdBgm::DeclareFields(int nVersion) {
    ClearFields();
    AddString(&m_strName);
    if (nVersion >= kDbVerNameFromFile) AddInt(&m_bNameFromFile);
    AddString(&m_strPath);
}

void cEdBgm::Init() { Reset(); }

void cEdBgm::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    if (g_nFileVersion < kDbVerNameFromFileValid) m_bNameFromFile = 0;
}
