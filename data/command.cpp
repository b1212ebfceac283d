// Commands: file form, upgrades of old files, and reference checks.
#include "data/command.h"
#include "data/data_versions.h"
#include "data/database_refs.h"
#include "data/flow.h"
#include "data/flow_tables.h"
#include "data/palette_entry.h"

#include <iterator>

// Reads, writes, upgrades and checks one command record with its optional movement and shot
// records, its nested flows and its parameter list. Read takes the declared fields, then each
// optional record behind a presence flag, then the nested flows, then the parameters; it then
// gives missing records, upgrades files older than kDataVersion, validates, and passes the nested
// flows to DropTestPlayOnlyFlows. Write validates first, so a stored command has already been
// corrected. Validate and CheckPaletteRefs go down into nested flows. g_pfnPaletteSize starts
// null, so palette checks change nothing until the palette owner sets it.
PaletteSizeFn g_pfnPaletteSize = nullptr;

// Nested flows hold commands that may hold flows again; the editor makes two levels at most,
// so a file nesting deeper than this is damaged and is not followed further.
static constexpr int kMaxNesting = 16;
// Shared by every Read call. It is raised before a nested flow list is read and lowered after it,
// so it is back at 0 once the outermost command has been read.
static int s_nNesting = 0;

cEdCommand::cEdCommand() {
    Init();
}

// The base is copied here and again inside operator=; every other member is set only by operator=.
cEdCommand::cEdCommand(const cEdCommand& src) : cDataRecord(src) { *this = src; }

cEdCommand& cEdCommand::operator=(const cEdCommand& src) {
    if (this == &src) return *this;
    cDataRecord::operator=(src);
    m_bEventCmd = src.m_bEventCmd;
    m_nKind = src.m_nKind;
    m_Params = src.m_Params;
    m_strText = src.m_strText;
    // The settings records are never shared between commands.
    m_pMove = src.m_pMove ? std::make_shared<cEdMove>(*src.m_pMove) : nullptr;
    m_pShot = src.m_pShot ? std::make_shared<cEdShot>(*src.m_pShot) : nullptr;
    m_nTime = src.m_nTime;
    m_nTimeClone = src.m_nTimeClone;
    m_bParallel = src.m_bParallel;
    m_nSound = src.m_nSound;
    m_bSilentOffscreen = src.m_bSilentOffscreen;
    m_nAnime = src.m_nAnime;
    m_Flows = src.m_Flows;
    return *this;
}

cEdCommand::~cEdCommand() {}

// Drops both optional records and turns the offscreen-silence flag on, so a new command starts
// with it set.
void cEdCommand::Init() {
    Reset();
    m_pMove.reset();
    m_pShot.reset();
    m_bSilentOffscreen = 1;
}

// The version is ignored, so every file version has the same fixed fields. Parameters, records and
// flows are not declared here; Read and Write handle them after the base record.
void cEdCommand::DeclareFields(int) {
    ClearFields();
    AddByte(&m_bEventCmd);
    AddByte(&m_nKind);
    AddString(&m_strText);
    AddShort(&m_nTime);
    AddShort(&m_nTimeClone);
    AddByte(&m_bParallel);
    AddShort(&m_nSound);
    AddByte(&m_bSilentOffscreen);
    AddShort(&m_nAnime);
}

void cEdCommand::NewMove() { m_pMove = std::make_shared<cEdMove>(); }
void cEdCommand::NewShot() { m_pShot = std::make_shared<cEdShot>(); }

// Event kind k matches flow kind k + kEventCmdShift, and only for k of 2 or more. A flow command
// matches its own kind only.
bool cEdCommand::IsKind(int nFlowKind) const {
    if (!m_bEventCmd) return m_nKind == nFlowKind;
    return nFlowKind >= 2 + kEventCmdShift && m_nKind == nFlowKind - kEventCmdShift;
}

// Flow kinds 2 to 8 need a movement, and so does kind 20 in either its flow or its event form.
bool cEdCommand::NeedsMove() const { return (!m_bEventCmd && m_nKind >= 2 && m_nKind <= 8) || IsKind(20); }

bool cEdCommand::NeedsShot() const { return !m_bEventCmd && m_nKind >= 11 && m_nKind <= 15; }

// A negative kind or one past the table gives 0 parameters, so Validate then empties m_Params.
int cEdCommand::ParamCount() const {
    if (m_bEventCmd) return (m_nKind >= 0 && m_nKind <= kEventCmdKinds) ? g_EventCmdTable[m_nKind].nParams : 0;
    return (m_nKind >= 0 && m_nKind <= kCmdKinds) ? g_CmdTable[m_nKind].nParams : 0;
}

// A file whose movement or shot command lacks its record gets a default one, so that the
// upgrades, the checks and the game always find the record of the kind.
void cEdCommand::GiveMissingRecords() {
    if (NeedsMove() && !m_pMove) NewMove();
    if (NeedsShot() && !m_pShot) NewShot();
}

// Reads a 32-bit presence flag. Nonzero makes a fresh record and reads it; zero drops any record
// held. If the flag cannot be read, p is left as it was.
template <class T>
static void ReadOptional(std::shared_ptr<T>& p, cFileStream* fp) {
    int32_t present = 0;
    if (!fp->ReadInt(present)) return;
    if (present) {
        p = std::make_shared<T>();
        p->Read(fp);
    } else {
        p.reset();
    }
}

// Writes a 1 or 0 flag and then the record, the form ReadOptional expects.
template <class T>
static void WriteOptional(std::shared_ptr<T>& p, cFileStream* fp) {
    fp->WriteInt(p ? 1 : 0);
    if (p) p->Write(fp);
}

void cEdCommand::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    ReadOptional(m_pMove, fp);
    ReadOptional(m_pShot, fp);
    // At the depth limit the flow list is not read: the flows are emptied and the stream is marked
    // failed instead.
    if (s_nNesting < kMaxNesting) {
        s_nNesting++;
        ReadFlowList(m_Flows, fp);
        s_nNesting--;
    } else {
        m_Flows.clear();
        fp->Fail("フローの入れ子が深すぎます");
    }
    ReadIntVector(m_Params, fp);
    // This runs before Upgrade and Validate, so both find the movement or shot record that the
    // kind needs.
    GiveMissingRecords();
    // Only files older than the program are upgraded; g_nFileVersion holds the version of the file
    // being read.
    if (g_nFileVersion < kDataVersion) Upgrade(g_nFileVersion);
    Validate();
    DropTestPlayOnlyFlows(m_Flows);
}

void cEdCommand::Write(cFileStream* fp) {
    // The write order mirrors Read: fields, movement, shot, flows, parameters.
    Validate();
    cDataRecord::Write(fp);
    WriteOptional(m_pMove, fp);
    WriteOptional(m_pShot, fp);
    WriteFlowList(m_Flows, fp);
    WriteIntVector(m_Params, fp);
}

// Each step is gated by `v < gate` and the steps run in ascending gate order, so a very old file
// passes through every later step in turn. resize cuts the list or pads it with zeros.
void cEdCommand::Upgrade(int v) {
    auto p = [this](int i) -> int32_t& { return m_Params.CheckedAt(i); };
    auto resize = [this](int n) { m_Params.resize((size_t)n, 0); };
    // Character statuses gained an entry at 10 and later one at 5 (left and operand side).
    const int statuses = (int)std::size(g_CharaStatusDef);
    // Moves the status index in p(4) when p(0) is 0 and p(3) is not 2, and the one in p(13) when
    // p(6) is 2 and p(12) is not 2. The shift at 10 runs before the one at 5, in the order the
    // entries came in.
    auto shiftStatus = [&](int limit) {
        if (p(0) == 0 && p(3) != 2) ShiftIndex(p(4), limit, statuses);
        if (p(6) == 2 && p(12) != 2) ShiftIndex(p(13), limit, statuses);
    };

    if (v < kPltVerClearParams && IsKind(17)) resize(5);
    if (v < kPltVerBgmLoopParam && IsKind(35)) {
        resize(2);
        p(1) = 1;  // music used to repeat always
    }
    if (v < kPltVerDefence && IsKind(22)) shiftStatus(10);
    if (v < kPltVerTargetParam && IsKind(21)) {
        resize(10);
        OpenSlot(m_Params, 2);
        p(2) = 0;
    }
    if (v < kPltVerPictureParam && IsKind(31)) {
        resize(14);
        OpenSlot(m_Params, 6);
        p(6) = 1;
    }
    if (v < kPltVerEffectCmdParam && (IsKind(29) || IsKind(30))) {
        resize(3);
        OpenSlot(m_Params, 1);
        p(1) = 0;
    }
    if (v < kPltVerStatusAt5) {
        // Before this gate, flow kinds 14 and 15 lose all their parameters and kind 16 is set to
        // three.
        if (!m_bEventCmd && (m_nKind == 14 || m_nKind == 15)) resize(0);
        if (!m_bEventCmd && m_nKind == 16) resize(3);
        if (IsKind(22)) shiftStatus(5);
    }
    if (v < kPltVerScrollSync && IsKind(23) && p(0) != 2) ShiftIndex(p(1), 6, (int)std::size(g_CharaStateDef));
    if (v < kPltVerShotGraphicAt0 && IsKind(25) && p(0) == 3) p(1) = ShotGraphicFrom0(p(1));
    if (v < kPltVerShotCmdGraphicAt0 && !m_bEventCmd && m_nKind == 11 && m_pShot) {
        m_pShot->m_nGraphic = (int16_t)ShotGraphicFrom0(m_pShot->m_nGraphic);
    }
    if (v < kPltVerRushAngle && !m_bEventCmd && m_nKind == 5 && m_pMove) {
        m_pMove->m_nAngle = 0;
        m_pMove->m_nAngleClone = 0;
        m_pMove->m_bMirrorTurn = 1;
    }
    if (v < kPltVerMessageParam10) {
        if (IsKind(19)) {
            resize(17);
            p(10) = 1;
        }
        if (IsKind(31)) {
            resize(14);
            p(11) = 0;
        }
    }
    // This recomputes the value the previous step set. A message from version 544 first gets
    // p(10)=1 there; here p(10) becomes 1 only if p(0) is 0 or 7, and 0 otherwise.
    if (v < kPltVerMessageParam10Kind && IsKind(19)) p(10) = (p(0) == 0 || p(0) == 7) ? 1 : 0;
    if (v < kPltVerMessageParams11) {
        if (IsKind(19)) {
            resize(17);
            p(11) = p(12) = p(13) = 0;
            p(14) = 1;
            p(15) = 0;
        }
        if (IsKind(31)) {
            resize(14);
            p(12) = p(13) = 0;
        }
    }
    if (v < kPltVerMessageParam16 && IsKind(19)) {
        resize(17);
        p(16) = 1;
    }
}

// An unknown anime or sound becomes 0. The parameters are cut or zero-padded to the kind's count,
// and missing records are given.
void cEdCommand::Validate() {
    if (!InDatabaseList(m_nAnime, eDbList::Anime)) m_nAnime = 0;
    if (!InDatabaseList(m_nSound, eDbList::Sound)) m_nSound = 0;
    m_Params.resize((size_t)ParamCount(), 0);
    GiveMissingRecords();

    // m_pShot exists here because GiveMissingRecords has just run and flow kind 12 needs a shot.
    if (!m_bEventCmd && m_nKind == 12) {
        if (!InDatabaseList(m_pShot->m_nMoveType, eDbList::SwordType)) m_pShot->m_nMoveType = 0;
        // A swing lasts as long as its sword type's positions; without sword types it keeps
        // the time it has.
        int time = SwordTypeTime(m_pShot->m_nMoveType);
        // A negative time means there is no sword-type time, and m_nTime is then left unchanged.
        if (time >= 0) m_nTime = (int16_t)time;
    }
    // A bad anime set falls back to 0, while the kinds in the table below fall back to 1.
    if (IsKind(26) && !InDatabaseList(m_Params.CheckedAt(0), eDbList::AnimeSet)) m_Params.CheckedAt(0) = 0;
    static const struct { int kind; eDbList list; } kFirstParamRefs[] = {
        {27, eDbList::Anime}, {28, eDbList::Effect}, {29, eDbList::CharaEffect}, {30, eDbList::ScrEffect},
        {31, eDbList::Picture}, {34, eDbList::Sound}, {35, eDbList::Bgm},
    };
    for (auto& r : kFirstParamRefs) {
        if (IsKind(r.kind) && !InDatabaseList(m_Params.CheckedAt(0), r.list)) m_Params.CheckedAt(0) = 1;
    }
    for (auto& f : m_Flows) f.Validate();
}

// The unsigned compare counts a negative index as outside: -1 becomes the largest unsigned value.
// Without a size function nothing counts as outside.
void cEdCommand::CheckPaletteRefs() {
    auto outside = [](int index, int palette, int type) {
        return g_pfnPaletteSize && (unsigned)index >= (unsigned)g_pfnPaletteSize(palette, type);
    };
    if (!m_bEventCmd && (m_nKind == 11 || m_nKind == 12) && m_pShot) {
        int pal = m_pShot->m_nItemPalette;
        // Item palette values 1 and 2 name palettes 0 and 1 (pal − 1). An index past that item
        // list resets both the palette and the index to 0.
        if ((pal == 1 || pal == 2) && outside(m_pShot->m_nItemIndex, pal - 1, 2)) {
            m_pShot->m_nItemPalette = 0;
            m_pShot->m_nItemIndex = 0;
        }
    }
    if (!m_bEventCmd && m_nKind >= 13 && m_nKind <= 15 && m_pShot) {
        int pal = m_pShot->m_nSummonPalette;
        // The list type is the kind minus 13: kind 13 gives type 0, kind 14 type 1, kind 15 type
        // 2. An index outside the list becomes 1.
        if ((pal == 0 || pal == 1) && outside(m_pShot->m_nSummonIndex, pal, m_nKind - 13)) m_pShot->m_nSummonIndex = 1;
    }
    if (IsKind(24)) {
        int pal = m_Params.CheckedAt(0);
        // Parameter 0 is the palette and parameter 1 the item index.
        if ((pal == 0 || pal == 1) && outside(m_Params.CheckedAt(1), pal, 2)) m_Params.CheckedAt(1) = 1;
    }
    for (auto& f : m_Flows) f.CheckPaletteRefs();
}

// Declared fields are compared first, then each record by presence and contents, then the
// parameters and flows.
bool cEdCommand::operator==(const cEdCommand& o) const {
    if (!Compare(*this, o)) return false;
    if (!m_pMove != !o.m_pMove || (m_pMove && *m_pMove != *o.m_pMove)) return false;
    if (!m_pShot != !o.m_pShot || (m_pShot && *m_pShot != *o.m_pShot)) return false;
    return m_Params == o.m_Params && m_Flows == o.m_Flows;
}

void ReadCommandList(cCommandList& list, cFileStream* fp) { ReadRecordVector(list, fp, "コマンド"); }
void WriteCommandList(cCommandList& list, cFileStream* fp) { WriteRecordVector(list, fp); }
