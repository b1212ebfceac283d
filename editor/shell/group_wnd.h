// The chara group window: the groups of the placed characters, beside the character palettes.
// Its 60 buttons show which groups are used and cannot be toggled by the user.
#pragma once
#include "common/win32/dlg_class.h"
#include "editor/controls/win32/ctrl_check.h"
#include "editor/shell/chara_groups.h"

class cEdStageWnd;

class cEdGroupWnd : public DLG_CLASS {
public:
    int32_t m_anGroup[kCharaGroups] = {};  // bound to the buttons; the states are set directly
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int32_t>>> m_cgGroup;

    cEdGroupWnd(uint32_t resID, WND_CLASS* owner, cWndList* list);
    ~cEdGroupWnd() override;

    void Update() override {}
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The buttons of the groups that the open stage's characters use are checked.
    void OnPaint() override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;

    void Create(BOOL show);

private:
    cEdStageWnd* m_lpStageWnd = nullptr;  // the window that made it, which takes its keys
};
