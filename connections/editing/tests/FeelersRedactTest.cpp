// Editing end dressings through dialog 131, for one connection and value by value for a group.
#include <gtest/gtest.h>

#include "connections/editing/EditingDialogs.h"
#include "connections/editing/FeelersRedact.h"
#include "connections/editing/tests/EditingFixture.h"
#include "shell/ShellResources.h"

namespace {

class FeelersRedact : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    AddConnectionEditingResources(ShellResourceModule());
  }
  // First vertex (x0,y0); lead point k at (x0 + k, y0 + 10 k); end leads at the last vertex plus (k, -k).
  NcDbObjectId Line(double x0, double y0) {
    const NcDbObjectId id = connection({{x0, y0, 0}, {x0 + 1000, y0, 0}}, L"W1");
    NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForWrite);
    std::vector<NcGePoint3d> start, end;
    for (int k = 0; k < 6; ++k) {
      start.emplace_back(x0 + k, y0 + 10 * k, 0);
      end.emplace_back(x0 + 1000 + k, y0 - k, 0);
    }
    c->SetStartFeelerPoints(start);
    c->SetEndFeelerPoints(end);
    c->SetStartFeelerMode(1);
    c->SetStartFeelerSize(3);
    c->SetEndFeelerMode(2);
    c->SetEndFeelerSize(1.5);
    return id;
  }
  static std::vector<NcGePoint3d> Leads(NcDbObjectId id, bool start) {
    NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForRead);
    std::vector<NcGePoint3d> p;
    start ? c->GetStartFeelerPoints(p) : c->GetEndFeelerPoints(p);
    return p;
  }
  static std::int16_t Mode(NcDbObjectId id, bool dressing) {
    NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForRead);
    std::int16_t m = 0;
    dressing ? c->GetStartFeelerMode(m) : c->GetEndFeelerMode(m);
    return m;
  }
};

TEST_F(FeelersRedact, OneConnectionTakesEveryValue) {
  const NcDbObjectId id = Line(5000, 2000);
  m_user.Expect((L":select " + handleOf(id) +
                 L"\n:dialog 131\nexpect 1865 \"10\"\nexpect 2018 \"3\"\nset 1655 \"100\"\nset 1864 \"0\"\ncheck 636\n"
                 L"set 430 \"4.5\"\nclick 1\n:end")
                    .c_str());
  RedactLepFeelers();
  const std::vector<NcGePoint3d> start = Leads(id, true);
  EXPECT_EQ(start[0], NcGePoint3d(5100, 2000, 0));
  EXPECT_EQ(start[3], NcGePoint3d(5003, 2030, 0));  // kept, written back from its own offset
  EXPECT_EQ(Mode(id, true), 3);
  EXPECT_EQ(Mode(id, false), 2);
  NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForRead);
  double size = 0;
  c->GetStartFeelerSize(size);
  EXPECT_EQ(size, 4.5);
}

TEST_F(FeelersRedact, AGroupTakesOnlyTheTickedValues) {
  const NcDbObjectId a = Line(0, 0), b = Line(0, 500), c = Line(300, 900);
  m_user.Expect((L":select " + handleOf(a) + L" " + handleOf(b) + L" " + handleOf(c) +
                 L"\n:dialog 131\nset 1864 \"77\"\ncheck 625\nset 1655 \"55\"\ncheck 636\ncheck 782\n"
                 L"set 778 \"-5\"\nclick 1\n:end")
                    .c_str());
  RedactLepFeelers();
  for (const auto& [id, x0, y0] : {std::tuple{a, 0.0, 0.0}, std::tuple{b, 0.0, 500.0}, std::tuple{c, 300.0, 900.0}}) {
    const std::vector<NcGePoint3d> start = Leads(id, true), end = Leads(id, false);
    EXPECT_EQ(start[0], NcGePoint3d(x0, y0 + 77, 0));  // only y of start point 0
    EXPECT_EQ(start[1], NcGePoint3d(x0 + 1, y0 + 10, 0));
    // "все" for the end points: every end coordinate is the dialog's, the first connection's offsets but x 0.
    EXPECT_EQ(end[0], NcGePoint3d(x0 + 1000 - 5, y0, 0));
    EXPECT_EQ(end[4], NcGePoint3d(x0 + 1000 + 4, y0 - 4, 0));
    EXPECT_EQ(Mode(id, true), 1);  // the dressing box was not ticked
  }
}

TEST_F(FeelersRedact, CancelAndNoSelection) {
  const NcDbObjectId id = Line(0, 0);
  m_user.Expect((L":select " + handleOf(id) + L"\n:dialog 131\nset 1655 \"100\"\nclick 2\n:end").c_str());
  RedactLepFeelers();
  EXPECT_EQ(Leads(id, true)[0], NcGePoint3d(0, 0, 0));
  m_user.Expect(L":esc\n:answer ok \"Не указаны графические примитивы\"");
  RedactLepFeelers();
}

}  // namespace
