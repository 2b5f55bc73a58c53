// The fragment property dialog and ReductLepFragmProperty.
#include <gtest/gtest.h>

#include <memory>

#include "connections/editing/FragmentPropertyDialog.h"
#include "connections/editing/tests/EditingFixture.h"
#include "scheme/ConnectLines.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

class FragmentProperty : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    AddFragmentPropertyResources(ShellResourceModule());
  }
  // P0 (0,0), P1 (1000,0), P2 (2000,0), every container "лоток", heights 2.5.
  NcDbObjectId Line() { return connection({{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}}, L"Гр1.1"); }
  // The command over the connection: the dialog acts, then a window around P1.
  void Run(NcDbObjectId id, const std::wstring& before, const std::wstring& acts) {
    m_user.Expect((before + L":dialog 194\n" + acts + L"\nclick 1\n:end\n:dialog 274\nclick 1\n:end\n"
                   L"900,-10\n1100,10\n:esc")
                      .c_str());
    (void)id;
    ReductLepFragmProperty();
  }
};

TEST_F(FragmentProperty, EveryFieldLeftAloneIsRefusedAndOnlyTheChangedValuesAreWritten) {
  const NcDbObjectId id = Line();
  // Nothing to change: refused, the dialog stays; then only the rise's group container.
  Run(id, L":select " + handleOf(id) + L"\n",
      L"click 1\n:answer ok \"Не задано ни одного признака изменения свойств\"\nset 1212 \"шахта\"");
  {
    NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForRead);
    EXPECT_EQ(c->RiseLayingGroup, (std::vector<std::wstring>{L"лоток", L"шахта", L"лоток"}));
    EXPECT_EQ(c->LayingGroup, std::vector<std::wstring>(3, L"лоток"));
    EXPECT_EQ(c->Heights, std::vector<double>(3, 2.5));
  }
  // The second run reuses the set on No: hidden, height 0, a linetype; the containers stay.
  Run(id, L":answer no \"Обновить набор ЛЭП?\"\n", L"check 1687\nset 1659 \"0\"\nset 1662 \"DOT\"");
  NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForRead);
  std::vector<std::int16_t> kinds;
  c->GetSegmentKinds(kinds);
  EXPECT_EQ(kinds, (std::vector<std::int16_t>{1, 0, 1}));
  EXPECT_EQ(c->Heights, (std::vector<double>{2.5, 0, 2.5}));
  EXPECT_EQ(c->SegmentLinetypes, (std::vector<std::wstring>{L"DASHED", L"DOT", L"DASHED"}));
  EXPECT_EQ(c->RiseLayingGroup[1], L"шахта");
}

TEST_F(FragmentProperty, TheRememberedSetGoesWithItsDrawingAndErasedConnections) {
  NcDbObjectId id = Line();
  Run(id, L":select " + handleOf(id) + L"\n", L"check 1686");
  // An erased connection leaves the set: the objects are asked for.
  {
    NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForWrite);
    c->erase();
  }
  id = Line();
  Run(id, L":select " + handleOf(id) + L"\n", L"check 1686");
  // Another drawing: the set is asked for anew, without the question.
  NcApDocument* other = ncDocManagerPtr()->addDocument(std::make_unique<NcDbDatabase>(), L"");
  m_user.Expect(L":esc\n:answer ok \"Не выбраны соединения-объекты\"");
  ReductLepFragmProperty();
  ncDocManagerPtr()->closeDocument(other);
}

TEST_F(FragmentProperty, RenameAndShowActOnTheSelectedIndividualMethod) {
  const NcDbObjectId id = Line();
  {
    NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForWrite);
    c->LayingIndividual = {L"труба", L"лоток", L"труба"};
  }
  CElemFragmPropertyDialog dlg;
  dlg.m_Connections = {id};
  CTemporaryResourceOverride resources(ShellResourceModule());
  m_user.Expect(L":dialog 194\nchoose 1207 \"труба\"\nclick 2022\nset 1207 \"гофра\"\nclick 659\nclick 2\n:end");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForRead);
  EXPECT_EQ(c->LayingIndividual, (std::vector<std::wstring>{L"гофра", L"лоток", L"гофра"}));
  // One highlight line for fragment 0 (the last vertex has no fragment).
  const NcDbObjectId line = lastEntity();
  NcDbObjectPointer<NcDbLine> shown(line, NcDb::kForRead);
  ASSERT_EQ(shown.openStatus(), Nc::eOk);
  EXPECT_EQ(shown->startPoint(), NcGePoint3d(0, 0, 0));
  EXPECT_EQ(shown->endPoint(), NcGePoint3d(1000, 0, 0));
}

}  // namespace
