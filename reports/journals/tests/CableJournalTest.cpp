// The cable journal's rows per connection: the journal flag, typed start and end texts, the links (the one
// tagged "KVE_PREV" / "KVE_NEXT" first), the element found at an end point in the working drawing only, the
// classes before the designations, and a connection laid two ways giving its row and two sub-rows.
#include <gtest/gtest.h>

#include <variant>

#include "calculations/loads/LepLength.h"
#include "connections/object/ZT_Connect.h"
#include "connections/object/tests/ConnectFixture.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "reports/common/ReportNumbers.h"
#include "reports/common/tests/ReportFixture.h"
#include "reports/journals/tests/ElemRecords.h"
#include "reports/journals/CableJournal.h"
#include "reports/journals/CableJournalRows.h"
#include "scheme/PolusBind.h"

namespace {

struct JournalConnects : ConnectFixture {
  using ConnectFixture::MakeConnect;
};


class CableJournal : public ReportFixture {
 protected:
  static void SetUpTestSuite() {
    ReportFixture::SetUpTestSuite();
    ZT_Connect::rxInit();
    ncrxBuildClassHierarchy();
  }
  struct Elem {
    NcDbObjectId id;
    ads_name name = {0, 0};
  };
  Elem Make(NcDbEntity* ent, const wchar_t* kind, const wchar_t* cls) {
    Elem e;
    e.id = add(ent);
    ncdbGetAdsName(e.name, e.id);
    Rec(e.id, L"KVE_WHAT", {{1, L"Схемный элемент"}, {2, kind}, {3, L"Конечный элемент"}, {6, cls}, {60, 0}});
    return e;
  }
  // A connection of the journal (or not), its length entered, its start and end texts as given.
  Elem Cable(const wchar_t* designation, int journal = 1, const wchar_t* start = L"", const wchar_t* end = L"",
             NcDbEntity* ent = nullptr, int measured = 0) {
    Elem e = Make(ent ? ent : new NcDbLine({0, 5000, 0}, {1000, 5000, 0}), L"Соединение", L"Кабель");
    Rec(e.id, L"KVE_DRAW", {{2, designation}, {309, start}, {308, end}});
    Rec(e.id, L"KVE_CONDITION", {{68, journal}, {69, 0}, {70, measured}, {52, 0.0}, {53, 0.0}});
    Rec(e.id, L"KVE_CONSTRUCTION", {{50, 12.4}, {55, 2.5}, {60, 0}, {66, 1}, {67, 3}, {68, 0}, {69, 0}});
    return e;
  }
  Elem Device(const wchar_t* designation, const NcGePoint3d& at = {50000, 50000, 0}) {
    Elem e = Make(new NcDbCircle(at, NcGeVector3d::kZAxis, 0.0005), L"Устройство распределения и управления",
                  L"ЩР");
    Rec(e.id, L"KVE_DRAW", {{2, designation}});
    Rec(e.id, L"KVE_CONDITION", {{40, 0.5}, {74, 1}, {73, 1}});
    return e;
  }
  // A link of the connection's pole A to the partner's side, tagged as given.
  static void Link(const Elem& conn, int side, const Elem& partner, int partnerSide, const wchar_t* tag = L"") {
    WritePolusBind(conn.name, side, 1, partner.name, partnerSide, 1, L"KVE_NDER", L'A');
    if (*tag)
      ModStringInExtDic(conn.id, GetBindRecName(L"KVE_NDER", L'A', side, 1, partnerSide, 1, partner.name).GetString(), 1, tag);
  }
  static resbuf* Chain(std::initializer_list<Elem> elems) {
    resbuf head{};
    resbuf* tail = &head;
    for (const Elem& e : elems) tail = tail->rbnext = ncutBuildList(RTENAME, e.name, 0);
    return head.rbnext;
  }
  CableJournalRows Rows(std::initializer_list<Elem> conns, int showClasses = 0, int source = 1) {
    CableJournalConditions c;
    c.bShowClasses = showClasses;
    c.nSource = source;
    resbuf* chain = Chain(conns);
    CableJournalRows rows;
    BuildConnectionJournalRows(chain, c, rows);
    ncutRelRb(chain);
    return rows;
  }
};

TEST_F(CableJournal, StartsAndEndsByTypedTextsLinksAndWhatLiesAtTheEnds) {
  const Elem s1 = Device(L"ЩР1"), s2 = Device(L"ЩР2"), e1 = Device(L"ЩР3");
  const Elem left = Cable(L"W0", 0);
  const Elem typed = Cable(L"W1", 1, L"ТП-1", L"ВРУ");
  Link(typed, 1, s1, 2);
  Link(typed, 2, e1, 1);
  const Elem linked = Cable(L"W2");
  Link(linked, 1, s1, 2);
  Link(linked, 1, s2, 2, L"KVE_PREV");
  Link(linked, 2, e1, 1);
  // Nothing linked: the device drawn at its first point, none at its last.
  const Elem bare = Cable(L"W3", 1, L"", L"", new NcDbLine({0, 0, 0}, {1000, 0, 0}));
  Device(L"ЩР4", {0, 0, 0});
  const struct {
    int showClasses, source;
    std::vector<std::vector<std::wstring>> names;  // name, start, end of each row
  } cases[] = {
      {0, 1, {{L"W1", L"ТП-1", L"ВРУ"}, {L"W2", L"ЩР2", L"ЩР3"}, {L"W3", L"ЩР4", L""}}},
      {1, 1, {{L"W1", L"ТП-1", L"ВРУ"}, {L"W2", L"ЩР ЩР2", L"ЩР ЩР3"}, {L"W3", L"ЩР ЩР4", L""}}},
      // Added files: no search at the ends.
      {0, 2, {{L"W1", L"ТП-1", L"ВРУ"}, {L"W2", L"ЩР2", L"ЩР3"}, {L"W3", L"", L""}}},
  };
  for (const auto& c : cases) {
    printed.clear();
    const CableJournalRows rows = Rows({left, typed, linked, bare}, c.showClasses, c.source);
    ASSERT_EQ(rows.size(), c.names.size()) << c.showClasses << c.source;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].name.GetString(), c.names[i][0]);
      EXPECT_EQ(rows[i].start.GetString(), c.names[i][1]) << rows[i].name.GetString();
      EXPECT_EQ(rows[i].end.GetString(), c.names[i][2]) << rows[i].name.GetString();
      EXPECT_EQ(rows[i].length, L"12");
    }
    // Printed, not listed.
    EXPECT_NE(printed.find(L"Обработка линии W0"), std::wstring::npos);
  }
}

// The group journal lists its groups by name, from the lowest: lines of the groups W2, W3 and W1 in that order
// give the rows of W1, W2 and W3.
TEST_F(CableJournal, TheGroupJournalListsItsGroupsByName) {
  const Elem w2 = Cable(L"W2"), w3 = Cable(L"W3"), w1 = Cable(L"W1");
  CableJournalConditions c;
  c.nSource = 1;
  resbuf* chain = Chain({w2, w3, w1});
  CableJournalRows rows;
  BuildGroupJournalRows(chain, c, rows);
  ncutRelRb(chain);
  std::vector<std::wstring> names;
  for (const CableJournalRow& row : rows) names.push_back(row.name.GetString());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"W1", L"W2", L"W3"}));
}

// Laid two ways: the row says "Условия прокладки:" and two sub-rows carry each way with its length.
TEST_F(CableJournal, AConnectionLaidTwoWaysGivesThreeRows) {
  db()->setInsunits(NcDb::kUnitsMillimeters);
  ZT_Connect* z = JournalConnects::MakeConnect();
  z->LayingIndividual = {L"труба", L"гофра", L""};
  z->LayingGroup = {L"", L"", L""};
  z->LayingPlacement = {L"", L"", L""};
  z->RiseLayingIndividual = {L"", L"", L""};
  z->RiseLayingGroup = {L"", L"", L""};
  z->RiseLayingPlacement = {L"", L"", L""};
  z->Heights = {0.0, 0.0, 0.0};
  const Elem conn = Cable(L"W1", 1, L"", L"", z, 1);
  const CableJournalRows rows = Rows({conn});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].laying, L"Условия прокладки:");
  EXPECT_EQ(rows[0].length, L"5");
  EXPECT_FALSE(rows[0].mark.IsEmpty());
  for (int i : {1, 2}) {
    EXPECT_TRUE(rows[i].name.IsEmpty() && rows[i].start.IsEmpty() && rows[i].end.IsEmpty() && rows[i].mark.IsEmpty());
    EXPECT_EQ(rows[i].length, FineNumberText(GetLepLength(conn.name, false, 467, rows[i].laying)));
  }
  EXPECT_EQ(rows[1].length, L"2");
  EXPECT_EQ(rows[2].length, L"3");
}

// The capture zone is a distance around a line's ends: a text that is no distance of 0 or more is refused,
// the dialog stays with the text as typed and the zone it had is kept.
TEST_F(CableJournal, CaptureZoneThatIsNoDistanceIsRefused) {
  AddCableJournalResources(AfxGetResourceHandle());
  const struct {
    const wchar_t* typed;
    const wchar_t* said;
  } cases[] = {{L"-5", L"Введите число от 0 до 1000000000."},
               {L"1e400", L"Введите число."},
               {L"2,5", L"Введите число."},
               {L"", L"Введите число."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(KvToUtf8(c.typed));
    CCabJurCondition dlg;
    dlg.m_strDocClass = kCableJournalClass;
    user.Expect(std::wstring(L":dialog 135\nrows 1785 2\ncheck 1421\nset 1829 \"") + c.typed +
                L"\"\nclick 1\n:answer ok \"" + c.said + L"\"\nexpect 1829 \"" + c.typed + L"\"\nclick 2\n:end");
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(user.Verify());
    EXPECT_EQ(dlg.m_dZoneSize, 1.0);
  }
}

}  // namespace
