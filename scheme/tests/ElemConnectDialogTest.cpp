// The connection check dialog on small schemes: rows, pole lines, and the links its buttons write and delete.
#include "scheme/ElemConnectDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawingdata/PolusRecords.h"
#include "platform/mfc/Resources.h"
#include "platform/user/GTestUser.h"
#include "platform/win/WinUser.h"
#include "scheme/tests/SchemeFixture.h"

namespace {

// Keeps the rows as they are when the user leaves with "Выйти".
class ProbedConnectDialog : public CElemConnectDialog {
 public:
  std::vector<std::vector<std::wstring>> rows;

 protected:
  // The cells are read before the base handler runs, because it ends the dialog and the list
  // control goes with it.
  void OnCancel() override {
    for (int r = 0; r < m_List.GetItemCount(); ++r) {
      std::vector<std::wstring> cells;
      for (int c = 0; c < 18; ++c) cells.emplace_back(m_List.GetItemText(r, c).GetString());
      rows.push_back(cells);
    }
    CElemConnectDialog::OnCancel();
  }
};

class ConnectDialog : public SchemeFixture {
 protected:
  void SetUp() override {
    SchemeFixture::SetUp();
    m_module = KvCreateResourceModule(L"elem-connect-test");
    AddElemConnectDialogResources(m_module);
    AfxSetResourceHandle(m_module);
  }
  void TearDown() override {
    AfxSetResourceHandle(nullptr);
    SchemeFixture::TearDown();
  }
  // An element with one input and one output of the given poles, network kind and voltage.
  Elem scheme(const wchar_t* name, const wchar_t* poles, int kind = 0, double volts = 380.0) {
    Elem e = addElem(name);
    // Pole and network records count ends from 0, input then output, whereas link records use 1
    // for input and 2 for output.
    for (int end : {0, 1}) {
      const CString net = NetRecName(end, 1);
      EXPECT_TRUE(AddExtDicRec(e.id, net.GetString(), Chain{ncutBuildList(2, L"TN", 40, volts, 60, kind, 0)}));
      for (const wchar_t* p = poles; *p; ++p) EXPECT_TRUE(CreatePolusRec(e.name, end, 1, *p));
    }
    return e;
  }
  static resbuf* chain(std::initializer_list<const Elem*> elems) {
    resbuf* head = nullptr;
    // tail points at the link to fill next, so the first node needs no special case and no
    // elements give a null chain.
    resbuf** tail = &head;
    for (const Elem* e : elems) {
      *tail = ncutNewRb(RTENAME);
      ads_name_set(e->name, (*tail)->resval.rlname);
      tail = &(*tail)->rbnext;
    }
    return head;
  }
  // Takes over both chains and frees them once the dialog has closed, so a chain serves one run.
  // The acts are joined straight to ":end", so their last line needs its newline.
  INT_PTR Run(CElemConnectDialog& dlg, resbuf* one, resbuf* two, int mode, const std::wstring& acts) {
    dlg.m_pGroup1 = one;
    dlg.m_pGroup2 = two;
    dlg.m_nOpenMode = mode;
    m_user.Expect(L":dialog 324\n" + acts + L":end");
    INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    FreeRb(one);
    FreeRb(two);
    return result;
  }
  HINSTANCE m_module = nullptr;
  GTestUser m_user;
  KvScopedUser m_scope{m_user};
};

TEST_F(ConnectDialog, TheShorterGroupKeepsItsLastElement) {
  Elem x1 = scheme(L"X1", L"ABCNG"), x2 = scheme(L"X2", L"ABCNG"), x3 = scheme(L"X3", L"ABCNG");
  Elem y = scheme(L"Y", L"ABCNG");
  ProbedConnectDialog d;
  Run(d, chain({&x1, &x2, &x3}), chain({&y}), 0, L"click 2\n");
  ASSERT_EQ(d.rows.size(), 3u);
  for (const auto& row : d.rows) {
    EXPECT_EQ(row[9], L"Y");
    EXPECT_EQ(row[2], L"выходом");
    EXPECT_EQ(row[10], L"к входу");
    EXPECT_EQ(row[4], L"L1,L2,L3,N,PE");
    // The pole lines have six slots of three characters, for L1, L2, L3, PEN, N and PE, and a
    // missing pole leaves its slot blank. Here PEN is missing, so N stands at offset 13 and PE at
    // 15; a line without poles is 18 spaces.
    EXPECT_EQ(row[16], L"L1 L2 L3     N PE ");
    EXPECT_EQ(row[17], std::wstring(18, L' '));
  }
  EXPECT_EQ(d.rows[2][1], L"X3");

  ProbedConnectDialog one;
  Run(one, chain({&x1}), chain({&x2, &x3, &y}), 0, L"click 2\n");
  ASSERT_EQ(one.rows.size(), 3u);
  EXPECT_EQ(one.rows[2][1], L"X1");
  EXPECT_EQ(one.rows[2][9], L"Y");
}

// X offers PEN where Y has N and PE. Y must end up with four links, A, B, C and P, and none on its
// own N or G. The keys read 1121 because they are taken from Y's input, facing X's output.
TEST_F(ConnectDialog, PenFacingNeutralConnectsOnlyThePen) {
  Elem x = scheme(L"X", L"ABCP"), y = scheme(L"Y", L"ABCNG");
  CElemConnectDialog d;
  EXPECT_EQ(Run(d, chain({&x}), chain({&y}), 0, L"click 1\n"), IDOK);
  EXPECT_EQ(recNames(y, L"KVE_NDER").size(), 4u);
  for (const wchar_t* pole : {L"KVE_NDERA1121", L"KVE_NDERB1121", L"KVE_NDERC1121", L"KVE_NDERP1121"})
    EXPECT_EQ(recNames(y, pole).size(), 1u) << pole;
}

// The same two buttons are pressed in opposite orders. With 1557 first, the row ends without N but
// all three records stay; with 1557 last, N's record goes from both ends while P and G remain. The
// second run relies on the first having left the records alone.
TEST_F(ConnectDialog, ChangingKeepsNeutralAndEarthShownBesidePen) {
  Elem x = scheme(L"X", L"ABCPNG"), y = scheme(L"Y", L"ABCPNG");
  link(x, 1, y, 1, L"PNG");
  ProbedConnectDialog d;
  Run(d, chain({&x}), chain({&y}), 0, L"rows 1766 0\nclick 1557\nclick 1555\nclick 2\n");
  EXPECT_EQ(d.rows[0][17], L"         PEN   PE ");
  EXPECT_EQ(recNames(x, L"KVE_NDER").size(), 3u);  // nothing the user cleared went
  ProbedConnectDialog again;
  Run(again, chain({&x}), chain({&y}), 0, L"rows 1766 0\nclick 1555\nclick 1557\nclick 2\n");
  EXPECT_TRUE(recNames(x, L"KVE_NDERN").empty());
  EXPECT_EQ(recNames(y, L"KVE_NDERN").size(), 0u);
  EXPECT_EQ(recNames(x, L"KVE_NDERP").size(), 1u);
  EXPECT_EQ(recNames(x, L"KVE_NDERG").size(), 1u);
}

// Poles A and B are shown as L+ and L- in the pole list and the line to connect, but as L1 and L2
// in the line of existing links. Button 1548 writes at once: both links are there although the
// dialog is left with button 2.
TEST_F(ConnectDialog, DirectCurrentShowsPlusAndMinusAndLinksTheFirstTwoPoles) {
  Elem x = scheme(L"X", L"AB", 22, 220.0), y = scheme(L"Y", L"AB", 22, 220.0);
  ProbedConnectDialog shown;
  Run(shown, chain({&x}), chain({&y}), 0, L"rows 1766 0\nclick 1548\nclick 2\n");
  EXPECT_EQ(shown.rows[0][4], L"L+,L-");
  EXPECT_EQ(shown.rows[0][16], L"L+ L-             ");
  EXPECT_EQ(shown.rows[0][17], L"L1 L2             ");
  EXPECT_EQ(recNames(x, L"KVE_NDER").size(), 2u);
}

// The two networks differ in voltage alone, 380 against 220, which is enough to keep the line to
// connect blank and 1548 from writing.
TEST_F(ConnectDialog, PointsOfOtherNetworksConnectNothing) {
  Elem x = scheme(L"X", L"ABCNG"), y = scheme(L"Y", L"ABCNG", 0, 220.0);
  ProbedConnectDialog d;
  Run(d, chain({&x}), chain({&y}), 0, L"rows 1766 0\nclick 1560\nclick 1546\nclick 1548\nclick 2\n");
  EXPECT_EQ(d.rows[0][16], std::wstring(18, L' '));
  EXPECT_TRUE(recNames(x, L"KVE_NDER").empty());
}

TEST_F(ConnectDialog, PoleButtonsEditTheLineToConnect) {
  Elem x = scheme(L"X", L"ABCNG"), y = scheme(L"Y", L"ABCNG");
  ProbedConnectDialog d;
  // The two clicks before 1548 leave N alone in the line, so exactly one link is written. The next
  // dialog selects no row first, so its pole button answers with an alert.
  Run(d, chain({&x}), chain({&y}), 0, L"rows 1766 0\nclick 1561\nclick 1547\nclick 1548\nclick 2\n");
  EXPECT_EQ(d.rows[0][16], L"             N    ");
  EXPECT_EQ(recNames(x, L"KVE_NDER").size(), 1u);
  ProbedConnectDialog none;
  Run(none, chain({&x}), chain({&y}), 0, L"click 1560\n:answer ok \"Не выбраны элементы списка\"\nclick 2\n");
}

// In mode 1 there is no second group and the rows come from the links of the first. Y's three
// phase links share one row, Z gets its own with input facing output, and an element without links
// still gets a row with an empty partner.
TEST_F(ConnectDialog, LinkedPartnersGetRowsOnceWithTheirPoints) {
  Elem x = scheme(L"X", L"ABCNG"), y = scheme(L"Y", L"ABCNG"), z = scheme(L"Z", L"ABCNG");
  link(x, 1, y, 1, L"ABC");
  WritePolusBind(x.name, 1, 1, z.name, 2, 1, L"KVE_NDER", L'N');
  ProbedConnectDialog d;
  Run(d, chain({&x}), nullptr, 1, L"rows 1766 0\nclick 1558\nclick 2\n");
  ASSERT_EQ(d.rows.size(), 2u);
  EXPECT_EQ(d.rows[0][9], L"Y");
  EXPECT_EQ(d.rows[0][17], L"L1 L2 L3          ");
  EXPECT_EQ(d.rows[1][9], L"Z");
  EXPECT_EQ(d.rows[1][2], L"входом");
  EXPECT_EQ(d.rows[1][10], L"к выходу");
  EXPECT_EQ(d.rows[1][17], L"             N    ");

  Elem alone = scheme(L"A", L"ABCNG");
  ProbedConnectDialog single;
  Run(single, chain({&alone}), nullptr, 1, L"click 2\n");
  ASSERT_EQ(single.rows.size(), 1u);
  EXPECT_EQ(single.rows[0][9], L"");
}

// Y has one input, so stepping the number down or up must leave it at 1 and must not move the row
// to another side.
TEST_F(ConnectDialog, InputNumbersStayWithinTheElementsInputs) {
  Elem x = scheme(L"X", L"ABCNG"), y = scheme(L"Y", L"ABCNG");
  ProbedConnectDialog d;
  Run(d, chain({&x}), chain({&y}), 0, L"rows 1766 0\nclick 1532\nclick 1533\nclick 1533\nclick 2\n");
  EXPECT_EQ(d.rows[0][11], L"1");
  EXPECT_EQ(d.rows[0][10], L"к входу");
}

}  // namespace
