// The palette windows: the common and the stage palette of each layer, from which the brush is
// taken and the entry editors are opened.
#pragma once
#include "common/win32/dlg_class.h"

class cEdBlockDataFrame;
class cEdCharaDataFrame;
class cEdItemDataFrame;

class cEdPaletteWnd : public DLG_CLASS {
public:
    int32_t m_bStage = 0;  // 1 stage palette, 0 common palette
    int32_t m_nLayer = 0;  // 0 blocks, 1 characters, 2 items
    int32_t m_nTool = 0;
    // The entry editor opened from this window (or on a placed object of its layer).
    cEdBlockDataFrame* m_lpBlockFrame = nullptr;
    cEdCharaDataFrame* m_lpCharaFrame = nullptr;
    cEdItemDataFrame* m_lpItemFrame = nullptr;

    cEdPaletteWnd(uint32_t resID, WND_CLASS* owner, int stage, int layer, cWndList* list);
    ~cEdPaletteWnd() override;
    void Create(BOOL show);
    void SetTool(int tool);
    // The palette's entries changed: shows them again.
    void Refresh();
};
