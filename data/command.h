// One command of a flow's command list (flow commands, kinds 1-36) or of an item's effect
// list (event commands, kinds 1-21): its parameters, text, timing and the optional movement
// or shot settings.
#pragma once
#include "common/record.h"
#include "data/cstring.h"
#include "data/move.h"
#include "data/record_lists.h"
#include "data/shot.h"

#include <cstdint>
#include <memory>

class cEdFlow;
using cFlowList = cVector<cEdFlow>;

class cEdCommand final : public cDataRecord {
public:
    int8_t m_bEventCmd = 0;  // 0 flow command, 1 event command
    int8_t m_nKind = 0;
    cIntVector m_Params;
    cString m_strText;
    std::shared_ptr<cEdMove> m_pMove;
    std::shared_ptr<cEdShot> m_pShot;
    int16_t m_nTime = 0;       // 1/10 s
    int16_t m_nTimeClone = 0;  // added once per clone value
    int8_t m_bParallel = 0;
    int16_t m_nSound = 0;
    int8_t m_bSilentOffscreen = 0;
    int16_t m_nAnime = 0;
    cFlowList m_Flows;  // nested flows of the event command フローの変更

    cEdCommand();
    cEdCommand(const cEdCommand& src);
    cEdCommand& operator=(const cEdCommand& src);
    ~cEdCommand() override;

    void Init();
    void DeclareFields(int nVersion) override;
    const cFieldLayout* SharedLayout(int nVersion) override { return SharedLayoutOf(*this, nVersion); }
    void Read(cFileStream* fp) override;
    void Write(cFileStream* fp) override;
    void Validate();
    void CheckPaletteRefs();

    void NewMove();
    void NewShot();

    // Whether this command is the flow kind given, or, as an event command, the event kind
    // that stands for it (flow kind − 15; the flow kinds below 17 have no event twin).
    bool IsKind(int nFlowKind) const;
    // Whether the kind owns a movement or a shot record.
    bool NeedsMove() const;
    bool NeedsShot() const;
    // The parameter count of the kind (0 for a kind outside its table).
    int ParamCount() const;

    bool operator==(const cEdCommand& o) const;
    bool operator!=(const cEdCommand& o) const { return !(*this == o); }

private:
    void Upgrade(int nVersion);
    void GiveMissingRecords();
};

using cCommandList = cVector<cEdCommand>;

void ReadCommandList(cCommandList& list, cFileStream* fp);
void WriteCommandList(cCommandList& list, cFileStream* fp);

// Sizes of the palette lists that commands name (palette 0 common, 1 stage; type 0 block,
// 1 chara, 2 item), set by the owner of the palettes. Without it, palette references are
// left as they are.
using PaletteSizeFn = int (*)(int nPalette, int nType);
extern PaletteSizeFn g_pfnPaletteSize;
