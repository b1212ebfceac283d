// The binding model on a live dialog: registration and rebinding, lookup by id and its
// failure, the change watches, and what assigning a control keeps.
#include "editor/controls/win32/ctrl_bind.h"
#include "tests/editor/controls/win32/ctrl_fixture.h"

namespace {

// Holds the button and static groups that the tests attach to the live test dialog.
class BindingTest : public CtrlTest {
protected:
    // Buttons and statics of the test dialog, data blocks filled as a page's constructor does.
    void Fill() {
        // A CTRL_GROUP pairs a control object m_Ctrl with its data block m_Data; Set stores the
        // dialog item id that attaching and lookup use.
        m_vButton.resize(2, CTRL_GROUP<CTRL_BUTTON_CLASS>());
        m_vButton[0].m_Data.Set(IDC_T_BUTTON);
        m_vButton[1].m_Data.Set(IDOK);
        m_vStatic.resize(1, CTRL_GROUP<CTRL_STATIC_CLASS>());
        m_vStatic[0].m_Data.Set(IDC_T_STATIC);
    }
    cVector<CTRL_GROUP<CTRL_BUTTON_CLASS>> m_vButton;
    cVector<CTRL_GROUP<CTRL_STATIC_CLASS>> m_vStatic;
};

// Counts how often each handler runs, so the watch tests can tell which member function a watch
// called.
struct Page {
    int a = 0, b = 0;
    void OnA() { a++; }
    void OnB() { b++; }
};

}  // namespace

TEST_F(BindingTest, FindCtrlBeforeTheWindowExistsEndsTheEditor) {
    Fill();
    // Each failed lookup below adds to plat.destroys: one for FindCtrl, then one each for
    // EnableCtrl and ShowCtrl, which brings the total to 3.
    cRecordingPlatform plat;
    EXPECT_EQ(FindCtrl(m_vButton, IDC_T_BUTTON), nullptr);  // ids are recorded by Attach only
    EXPECT_EQ(plat.destroys, 1);
    EnableCtrl(m_vButton, IDOK, FALSE);
    ShowCtrl(m_vStatic, IDC_T_STATIC, FALSE);
    EXPECT_EQ(plat.destroys, 3);
}

TEST_F(BindingTest, RegistrationLookupAndRebinding) {
    Fill();
    cVector<CTRL_GROUP<CTRL_BUTTON_CLASS>> none;
    int added = -1, noneAdded = -1;
    // AddCtrls runs inside the dialog's init, when the item windows exist, and returns the number
    // of groups attached; the empty vector gives 0.
    Open([&](cCtrlTestDlg* d) {
        noneAdded = d->AddCtrls(none);
        added = d->AddCtrls(m_vButton);
        d->AddCtrls(m_vStatic);
    });
    EXPECT_EQ(noneAdded, 0);
    EXPECT_EQ(added, 2);
    // m_vCtrl holds pointers to the m_Ctrl members in attach order, buttons first and the static
    // last, so these vectors must not reallocate while the dialog holds them.
    ASSERT_EQ(m_Dlg.m_vCtrl.size(), 3u);
    EXPECT_EQ(m_Dlg.m_vCtrl[0], &m_vButton[0].m_Ctrl);
    EXPECT_EQ(m_Dlg.m_vCtrl[2], &m_vStatic[0].m_Ctrl);
    // Attaching gave the static its type and the window handle of its item.
    EXPECT_EQ(m_vStatic[0].m_Ctrl.m_nType, CTRL_TYPE_STATIC);
    EXPECT_EQ(m_vStatic[0].m_Ctrl.m_hWnd, Item(IDC_T_STATIC));

    // Rebinding attaches again without a second entry.
    EXPECT_EQ(m_Dlg.ReattachCtrls(m_vButton), 2);
    m_Dlg.ReattachCtrl(m_vStatic[0]);
    EXPECT_EQ(m_Dlg.m_vCtrl.size(), 3u);

    // From here every lookup succeeds and destroys stays 0, until IDC_T_COMBO, which no button
    // group carries.
    cRecordingPlatform plat;
    EXPECT_EQ(FindCtrl(m_vButton, IDOK), &m_vButton[1].m_Ctrl);
    EnableCtrl(m_vButton, IDOK, FALSE);
    EXPECT_FALSE(IsWindowEnabled(Item(IDOK)));
    ShowCtrl(m_vStatic, IDC_T_STATIC, FALSE);
    EXPECT_FALSE(Shown(IDC_T_STATIC));
    EXPECT_EQ(plat.destroys, 0);
    EXPECT_EQ(FindCtrl(m_vButton, IDC_T_COMBO), nullptr);
    EXPECT_EQ(plat.destroys, 1);

    // Two groups on one item: the lower index is found.
    m_vButton[1].m_Data.Set(IDC_T_BUTTON);
    // The rebind records the changed id; both groups now name IDC_T_BUTTON.
    m_Dlg.ReattachCtrls(m_vButton);
    EXPECT_EQ(FindCtrl(m_vButton, IDC_T_BUTTON), &m_vButton[0].m_Ctrl);
}

TEST_F(BindingTest, AssignmentKeepsTheTargetsParentAndType) {
    Fill();
    Open([&](cCtrlTestDlg* d) { d->AddCtrls(m_vButton); });
    // target is a static; assigning through its CTRL_CLASS base copies the handle and id, while
    // the parent set to null and the static type stay.
    CTRL_STATIC_CLASS target;
    target.m_lpParent = nullptr;
    static_cast<CTRL_CLASS&>(target) = m_vButton[0].m_Ctrl;
    EXPECT_EQ(target.m_hWnd, Item(IDC_T_BUTTON));
    EXPECT_EQ(target.m_wID, IDC_T_BUTTON);
    EXPECT_EQ(target.m_lpParent, nullptr);
    EXPECT_EQ(target.m_nType, CTRL_TYPE_STATIC);
    CTRL_GROUP<CTRL_BUTTON_CLASS> copy(m_vButton[1]);  // copies take everything
    EXPECT_EQ(copy.m_Ctrl.m_lpParent, &m_Dlg);
    EXPECT_EQ(copy.m_Data.wID, IDOK);
}

TEST(CtrlWatch, FiresOnTheNotificationsOfItsKind) {
    struct Case { int kind; WORD code; BOOL want; };
    // Each case lists the control kind, the notification code and whether IsChange fires; picture
    // and slider do not fire on code 0.
    const Case cases[] = {
        {CTRL_TYPE_BUTTON, BN_CLICKED, TRUE},     {CTRL_TYPE_BUTTON, 1, FALSE},
        {CTRL_TYPE_EDITVAL, EN_CHANGE, TRUE},     {CTRL_TYPE_EDITVAL, EN_UPDATE, FALSE},
        {CTRL_TYPE_EDITSTR, EN_CHANGE, TRUE},     {CTRL_TYPE_EDITSTR, EN_UPDATE, FALSE},
        {CTRL_TYPE_CHECK, BN_CLICKED, TRUE},      {CTRL_TYPE_COMBO, CBN_SELCHANGE, TRUE},
        {CTRL_TYPE_COMBO, CBN_DROPDOWN, FALSE},   {CTRL_TYPE_LIST, LBN_SELCHANGE, TRUE},
        {CTRL_TYPE_PICTURE, 0, FALSE},            {CTRL_TYPE_SLIDER, 0, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " code " << c.code);
        CTRL_WATCH<Page> w;
        w.Set(c.kind, 1234, &Page::OnA);
        EXPECT_EQ(w.IsChange(MAKEWPARAM(1234, c.code)), c.want);
        // The same code from id 1235 never fires a watch set on 1234.
        EXPECT_FALSE(w.IsChange(MAKEWPARAM(1235, c.code)));
    }
    // The first watch that fires runs, and no other.
    Page page;
    CTRL_WATCH<Page> ws[3];
    ws[0].Set(CTRL_TYPE_COMBO, 10, &Page::OnA);
    ws[1].Set(CTRL_TYPE_CHECK, 11, &Page::OnB);
    ws[2].Set(CTRL_TYPE_BUTTON, 11, &Page::OnA);
    // Id 11 with code 0: ws[0] has id 10, and ws[1] is a check box for which code 0 is BN_CLICKED,
    // so OnB runs once. ws[2] would also match but is not run.
    EXPECT_TRUE(RunWatches(&page, ws, 3, MAKEWPARAM(11, 0)));
    EXPECT_EQ(page.a, 0);
    EXPECT_EQ(page.b, 1);
    // No watch has id 12, so RunWatches reports that nothing ran.
    EXPECT_FALSE(RunWatches(&page, ws, 3, MAKEWPARAM(12, 0)));
}
