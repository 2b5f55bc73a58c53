// Spins and sliders moved by the acts a script gives: a spin's arrows step its buddy edit and tell the
// dialog, which may refuse the step; a slider's keys and the drag of its thumb tell the dialog as the
// trackbar does.
#include "platform/mfc/Controls.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/RangeMoves.h"
#include "platform/user/GTestUser.h"
#include "platform/user/ScriptUser.h"
#include "platform/user/UserText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum : int
{
    IDD_RANGES = 620,
    IDC_COUNT = 621,
    IDC_COUNT_SPIN = 622,
    IDC_LEVEL = 623,
};

HINSTANCE RangesModule()
{
    static HINSTANCE module = [] {
        HINSTANCE m = KvCreateResourceModule(L"range control tests");
        KvAddDialogTemplate(m, {IDD_RANGES, L"IDD_RANGES", L"Уровни", WS_POPUP | WS_CAPTION, {0, 0, 200, 80},
                                {{IDC_COUNT, L"Edit", WS_VISIBLE | WS_TABSTOP, L"", {10, 10, 60, 22}},
                                 {IDC_COUNT_SPIN, L"msctls_updown32", WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, L"", {60, 10, 70, 22}},
                                 {IDC_LEVEL, L"msctls_trackbar32", WS_VISIBLE | WS_TABSTOP, L"", {10, 30, 190, 45}},
                                 {IDOK, L"Button", WS_VISIBLE, L"OK", {140, 60, 190, 74}}}});
        return m;
    }();
    return module;
}

class CRangesDialog : public CDialog
{
public:
    CRangesDialog() : CDialog(IDD_RANGES) {}
    CSpinButtonCtrl m_spin;
    CSliderCtrl m_level;
    std::vector<std::wstring> log;
    int refuseAbove = 1000;   // a step that would pass this is refused
    int countAtOk = -1;
    int levelAtOk = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_COUNT_SPIN, m_spin);
        DDX_Control(pDX, IDC_LEVEL, m_level);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_spin.SetBuddy(GetDlgItem(IDC_COUNT));
        m_spin.SetRange(0, 9);
        m_spin.SetPos(4);
        m_level.SetRange(0, 50);
        m_level.SetPos(10);
        log.clear();
        return TRUE;
    }
    void OnOK() override
    {
        countAtOk = m_spin.GetPos();
        levelAtOk = m_level.GetPos();
        CDialog::OnOK();
    }
    void OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult)
    {
        const auto* change = reinterpret_cast<NMUPDOWN*>(pNMHDR);
        log.push_back(L"delta " + std::to_wstring(change->iPos) + L" " + std::to_wstring(change->iDelta));
        *pResult = change->iPos + change->iDelta > refuseAbove;
    }
    void OnCountChange()
    {
        CString text;
        GetDlgItem(IDC_COUNT)->GetWindowText(text);
        log.push_back(L"count " + std::wstring(text.GetString()));
    }
    void OnVScroll(UINT code, UINT pos, CScrollBar*) { log.push_back(L"v " + std::to_wstring(code) + L" " + std::to_wstring(pos)); }
    void OnHScroll(UINT code, UINT pos, CScrollBar*)
    {
        log.push_back(L"h " + std::to_wstring(code) + L" " + std::to_wstring(pos) + L" at " + std::to_wstring(m_level.GetPos()));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRangesDialog, CDialog)
    ON_NOTIFY(UDN_DELTAPOS, IDC_COUNT_SPIN, &CRangesDialog::OnDeltaPos)
    ON_EN_CHANGE(IDC_COUNT, &CRangesDialog::OnCountChange)
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

class RangeControls : public testing::Test
{
protected:
    RangeControls() { AfxSetResourceHandle(RangesModule()); }
    ~RangeControls() override { AfxSetResourceHandle(nullptr); }
    GTestUser user;
    KvScopedUser scope{user};
};

} // namespace

TEST_F(RangeControls, SpinArrowsStepFromTheBuddysTextAndStopAtTheEnds)
{
    CRangesDialog dlg;
    user.Expect(L":dialog 620\nexpect 621 \"4\"\nset 621 \"7\"\nkey 622 up\nexpect 621 \"8\"\nkey 622 up\nkey 622 up\n"
                L"expect 621 \"9\"\nkey 622 down\nclick 1\n:end");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.countAtOk, 8);
    // The step past the upper end is asked for but moves nothing, and tells nothing more.
    const std::vector<std::wstring> expected = {
        L"count 7", L"delta 7 1", L"count 8", L"v 4 8", L"v 8 8", L"delta 8 1", L"count 9", L"v 4 9", L"v 8 9",
        L"delta 9 1", L"delta 9 -1", L"count 8", L"v 4 8", L"v 8 8"};
    EXPECT_EQ(dlg.log, expected);
}

TEST_F(RangeControls, ADialogRefusesASpinsStep)
{
    CRangesDialog dlg;
    dlg.refuseAbove = 4;
    user.Expect(L":dialog 620\nkey 622 up\nexpect 621 \"4\"\nkey 622 down\nexpect 621 \"3\"\nclick 1\n:end");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.countAtOk, 3);
}

TEST_F(RangeControls, SliderKeysAndADragTellTheDialogAsTheTrackbarDoes)
{
    CRangesDialog dlg;
    user.Expect(L":dialog 620\nkey 623 down\nkey 623 up\nkey 623 up\nkey 623 end\nset 623 \"30\"\nset 623 \"99\"\n"
                L"key 623 home\nset 623 \"20\"\nclick 1\n:end");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.levelAtOk, 20);
    const std::vector<std::wstring> expected = {
        L"h 1 0 at 11", L"h 8 0 at 11", L"h 0 0 at 10", L"h 8 0 at 10", L"h 0 0 at 9", L"h 8 0 at 9",
        L"h 7 0 at 50", L"h 8 0 at 50", L"h 5 30 at 30", L"h 4 30 at 30", L"h 8 0 at 30",
        L"h 5 50 at 50", L"h 4 50 at 50", L"h 8 0 at 50", L"h 6 0 at 0", L"h 8 0 at 0",
        L"h 5 20 at 20", L"h 4 20 at 20", L"h 8 0 at 20"};
    EXPECT_EQ(dlg.log, expected);
}

TEST_F(RangeControls, ActsASpinOrSliderCannotTakeStopTheScript)
{
    struct Case
    {
        const wchar_t* act;
        const wchar_t* message;
    };
    const Case cases[] = {
        {L"key 622 home", L"только стрелки"},
        {L"key 623 delete", L"ползунок двигают"},
        {L"set 623 \"3,5\"", L"целым числом"},
        {L"set 623 \"\"", L"целым числом"},
        {L"set 622 \"3\"", L"не принимает ввод текста"},
    };
    for (const Case& c : cases) {
        CRangesDialog dlg;
        ScriptUser script(std::wstring(L":dialog 620\n") + c.act + L"\n:end\n");
        script.SetEcho(nullptr);
        KvScopedUser s(script);
        EXPECT_THROW(dlg.DoModal(), UserScriptError) << c.act;
        ASSERT_TRUE(script.Error().has_value()) << c.act;
        EXPECT_NE(script.Error()->Message().find(c.message), std::wstring::npos) << UserToUtf8(script.Error()->Message());
    }
}
