// The connection insert dialog on the sample catalogue, the connection commands and the turning of connections
// round.

#include "connections/data/InsertConnectionDialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "catalogue/ElemSelectDialog.h"
#include "catalogue/LepIDopCorrection.h"
#include "catalogue/tests/CatalogueFixture.h"
#include "connections/data/LepResistViewDialog.h"
#include "connections/data/ProtectWireDialog.h"
#include "connections/data/ConnectionCommands.h"
#include "connections/data/ConnectionDialogServices.h"
#include "connections/data/ConnectionReverse.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSideData.h"
#include "elements/insertion/CElemInsertRejimeDialog.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/ElemSupplies.h"
#include "elements/insertion/tests/InsertSession.h"
#include "platform/nrx/NcDbEntities.h"
#include "shell/ShellResources.h"

namespace {

// ---- Turning round ------------------------------------------------------------------------------------------

struct PolyVertex {
  double x, y, bulge, startWidth, endWidth;
};

std::vector<PolyVertex> VerticesOf(const NcDbPolyline& p) {
  std::vector<PolyVertex> out;
  for (unsigned i = 0; i < p.numVerts(); ++i) {
    NcGePoint2d pt;
    PolyVertex v{};
    p.getPointAt(i, pt);
    p.getBulgeAt(i, v.bulge);
    p.getWidthsAt(i, v.startWidth, v.endWidth);
    v.x = pt.x, v.y = pt.y;
    out.push_back(v);
  }
  return out;
}

bool operator==(const PolyVertex& a, const PolyVertex& b) {
  return a.x == b.x && a.y == b.y && a.bulge == b.bulge && a.startWidth == b.startWidth && a.endWidth == b.endWidth;
}

// Each segment keeps its arc and widths when run the other way: the bulge changes sign, the widths change ends;
// a closed polyline keeps its closing segment between its last and first vertex.
TEST(ConnectionReverse, PolylineSegmentsKeepTheirArcsAndWidths) {
  const struct {
    bool closed;
    std::vector<PolyVertex> before, after;
  } cases[] = {
      {false,
       {{0, 0, 0.5, 1, 2}, {10, 0, 0, 3, 4}, {20, 10, -1, 5, 6}, {30, 10, 0, 0, 0}},
       {{30, 10, 1, 6, 5}, {20, 10, 0, 4, 3}, {10, 0, -0.5, 2, 1}, {0, 0, 0, 0, 0}}},
      {true,
       {{0, 0, 0.5, 0, 0}, {10, 0, 0, 0, 0}, {10, 10, 0.25, 1, 2}},
       {{10, 10, 0, 0, 0}, {10, 0, -0.5, 0, 0}, {0, 0, -0.25, 2, 1}}},
  };
  for (const auto& c : cases) {
    NcDbPolyline p;
    for (unsigned i = 0; i < c.before.size(); ++i) {
      const PolyVertex& v = c.before[i];
      p.addVertexAt(i, NcGePoint2d(v.x, v.y), v.bulge, v.startWidth, v.endWidth);
    }
    p.setClosed(c.closed);
    ReversePolyline(p);
    EXPECT_EQ(VerticesOf(p), c.after) << "closed " << c.closed;
  }
}

// Four vertices: the vertices run backwards, segment i (its height too) takes old segment 2 - i, the entry after the
// last segment stays (it is not replaced by a copy of segment 1), the lead points of the ends change places.
TEST(ConnectionReverse, ConnectionObjectSegmentsRunBackwardsAndTheLastEntryStays) {
  ZT_Connect c;
  c.SetVertexCount(4);
  c.SetVertices({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {20, 10, 0}});
  c.SetSegmentKinds({1, 0, 1, 7});
  c.Heights = {0, 1, 2, 3};
  c.HeightTextPoints = {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}};
  c.LayingIndividual = {L"s0", L"s1", L"s2", L"end"};
  c.RiseLayingGroup = {L"r0", L"r1", L"r2", L"r3"};
  c.SegmentColors = {1, 2, 3, 4};
  c.SetStartFeelerPoints(std::vector<NcGePoint3d>(6, NcGePoint3d(1, 1, 0)));
  c.SetEndFeelerPoints(std::vector<NcGePoint3d>(6, NcGePoint3d(2, 2, 0)));
  ReverseConnectObject(c);
  std::vector<NcGePoint3d> v, in, out;
  c.GetVertices(v);
  EXPECT_EQ(v, (std::vector<NcGePoint3d>{{20, 10, 0}, {10, 10, 0}, {10, 0, 0}, {0, 0, 0}}));
  std::vector<std::int16_t> kinds;
  c.GetSegmentKinds(kinds);
  EXPECT_EQ(kinds, (std::vector<std::int16_t>{1, 0, 1, 7}));
  EXPECT_EQ(c.Heights, (std::vector<double>{2, 1, 0, 3}));
  EXPECT_EQ(c.HeightTextPoints.front(), NcGePoint3d(3, 1, 0));
  EXPECT_EQ(c.LayingIndividual, (std::vector<std::wstring>{L"s2", L"s1", L"s0", L"end"}));
  EXPECT_EQ(c.RiseLayingGroup, (std::vector<std::wstring>{L"r2", L"r1", L"r0", L"r3"}));
  EXPECT_EQ(c.SegmentColors, (std::vector<std::int16_t>{3, 2, 1, 4}));
  c.GetStartFeelerPoints(in);
  c.GetEndFeelerPoints(out);
  EXPECT_EQ(in.front(), NcGePoint3d(2, 2, 0));
  EXPECT_EQ(out.front(), NcGePoint3d(1, 1, 0));
}

// A rise stays where the route turns: fragments at 2 m then 3 m become 3 m then 2 m.
TEST(ConnectionReverse, FragmentHeightsKeepTheirRise) {
  ZT_Connect c;
  c.SetVertexCount(3);
  c.SetVertices({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  c.Heights = {2, 3, 3};
  ReverseConnectObject(c);
  EXPECT_EQ(c.Heights, (std::vector<double>{3, 2, 3}));
}

TEST(ConnectionReverse, OnlyPointsStrictlyInsideTheWindowCount) {
  const NcGePoint3d a(10, 10, 0), b(0, 0, 0);  // corners in either order
  EXPECT_TRUE(IsPointInsideWindow({5, 5, 0}, a, b));
  EXPECT_FALSE(IsPointInsideWindow({0, 5, 0}, a, b));
  EXPECT_FALSE(IsPointInsideWindow({5, 10, 0}, a, b));
  EXPECT_FALSE(IsPointInsideWindow({11, 5, 0}, a, b));
}

TEST(ConnectionCommands, DelLeadingSpacesTrimsBlanksOnly) {
  const struct {
    const wchar_t *in, *out;
  } cases[] = {{L"  труба  ", L"труба"}, {L"   ", L""}, {L"", L""}, {L"\tлоток ", L"\tлоток"}};
  for (const auto& c : cases) {
    CString text = c.in;
    DelLeadingSpaces(text);
    EXPECT_EQ(text, c.out);
  }
}

TEST(ConnectionCommands, TemperatureFactorOfConductors) {
  EXPECT_DOUBLE_EQ(ConductorTemperatureFactor(L"Медь", 20), 1.0);
  EXPECT_DOUBLE_EQ(ConductorTemperatureFactor(L"Медь", 70), 1.2);
  EXPECT_DOUBLE_EQ(ConductorTemperatureFactor(L"Алюминий", 120), 1.39);
  EXPECT_DOUBLE_EQ(ConductorTemperatureFactor(L"Сталь", 70), 1.0);
}

// ---- The dialog -------------------------------------------------------------------------------------------

class InsertConnection : public CatalogueTest {
 protected:
  static void SetUpTestSuite() {
    ZT_Connect::rxInit();
    ncrxBuildClassHierarchy();
  }
  void SetUp() override {
    CatalogueTest::SetUp();
    m_session = std::make_unique<InsertSession>(m_install + L"\\Elements");
    m_module = KvCreateResourceModule(L"insert-connection-test");
    AddInsertConnectionResources(m_module);
    AddCatalogueResources(m_module);
    AddConnectionDataResources(m_module);
    AddConnectionDialogsResources(m_module);
    AddInsertionResources(m_module);
    AddLepIDopCorrectionResources(m_module);
    AfxSetResourceHandle(m_module);
  }
  void TearDown() override {
    ResetConnectionDialogServices();
    m_session.reset();
    CatalogueTest::TearDown();
  }
  INT_PTR Run(CInsertConnectionDialog& dlg, const std::wstring& acts) {
    m_user.Expect(L":dialog 120\n" + acts + L":end");
    INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    return result;
  }
  static constexpr const wchar_t* kCable =
      L"choose 37529 \"Кабельное изделие\"\nchoose 37533 \"ВВГ\"\nclick 2061\n:dialog 196\n"
      L"rows 2021 1\nclick 1\n:end\nset 1022 \"W1\"\n";
  NcDbDatabase* db() const { return m_session->db(); }

  std::unique_ptr<InsertSession> m_session;
  HINSTANCE m_module = nullptr;
};

// The kind fills the classes, tables and series of the line catalogue; the row chosen gives the mark, the
// sections and the resistances; OK accepts.
TEST_F(InsertConnection, ACatalogueCableIsChosenAndAccepted) {
  CInsertConnectionDialog dlg;
  ASSERT_EQ(Run(dlg, std::wstring(kCable) + L"expect 37531 \"Кабель силовой\"\nexpect 37532 \"Кабели силовые\"\n"
                                            L"expect 1787 \"ВВГ 5х2,5-0,66\"\nclick 1\n"),
            IDOK);
  EXPECT_EQ(dlg.m_Lep.Kind, L"КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ");
  EXPECT_EQ(dlg.m_Lep.Count, 5);
  EXPECT_EQ(dlg.m_Lep.Q, 2.5);
  EXPECT_EQ(dlg.Mark, L"ВВГ 5х2,5-0,66");
  EXPECT_GT(dlg.m_Lep.RC20, 1.0);
}

// A new cable's composition lists its rows in the connection's own order (the conductor rows after
// "Серия", the load moment last); OK without a change stores them as rows 1, 2, ... of that list, and a
// property the connection does not name at 0.
TEST_F(InsertConnection, ANewCablesCompositionFollowsTheConnectionsOrder) {
  CInsertConnectionDialog dlg;
  ASSERT_EQ(Run(dlg, std::wstring(kCable) + L"click 384\n:dialog 213\nclick 1\n:end\nclick 1\n"), IDOK);
  const int positions[][2] = {{0, 1},  {1, 2},  {4, 5},  {36, 6},  {37, 7}, {5, 8},
                              {7, 9},  {8, 10}, {15, 11}, {22, 15}, {29, 22}, {31, 23},
                              {35, 24}, {6, 0},  {9, 0},  {30, 0}};
  for (const auto& p : positions) EXPECT_EQ(dlg.m_nOrder[p[0]], p[1]) << p[0];
}

// Every refusal of one OK is shown, in one pass (the catalogue conflict last), and the dialog stays open.
TEST_F(InsertConnection, RefusalsAreShownTogetherAndKeepTheDialogOpen) {
  CInsertConnectionDialog dlg;
  dlg.m_Lep.PePlacement = -1;
  dlg.m_Lep.NPlacement = -1;
  ASSERT_EQ(Run(dlg, L"choose 37529 \"Кабельное изделие\"\nchoose 37533 \"ВВГ\"\nset 1022 \"W1\"\nuncheck 1770\nclick 1\n"
                     L":answer ok\n"  // the text without a catalogue section, on two lines
                     L":answer ok \"Не назначен защитный нулевой проводник\"\n"
                     L":answer ok \"Не назначен рабочей нулевой проводник\"\n"
                     // no row of the series fits a line without a section
                     L":answer ok\n"
                     L"click 2\n"),
            IDCANCEL);
}

// "0" or nothing as the count per pole is one cable; "добавить" adds a text the stored list lacks, once per
// press, and "заменить" replaces the current entry of the same list; OK stores the trimmed texts.
TEST_F(InsertConnection, CountPerPoleAndLayingLists) {
  CInsertConnectionDialog dlg;
  dlg.m_Lep.PlacementLaying.Read = {L"по стене"};
  ASSERT_EQ(Run(dlg, std::wstring(kCable) + L"set 1778 \"0\"\n"
                                            L"set 1209 \"по стене\"\nclick 1658\n"
                                            L"set 1209 \"в лотке\"\nclick 1658\nclick 1658\n"
                                            L"set 1209 \"  в полу  \"\nclick 1\n"),
            IDOK);
  EXPECT_EQ(dlg.m_Lep.CablesPerPole, 1);
  // The second "в лотке" is current; OK puts the trimmed edit text in its place.
  std::wstring edited;
  for (const CString& t : dlg.m_Lep.PlacementLaying.Edited) edited += std::wstring(t.GetString()) + L"|";
  EXPECT_EQ(edited, L"по стене|в лотке|в полу|");
}

// "<<" beside the correction coefficient: the five factors go back into the line, their product into 669,
// and OK takes the shown coefficient; a cancelled dialog changes nothing.
TEST_F(InsertConnection, CorrectionCoefficientFromItsDialog) {
  CInsertConnectionDialog dlg;
  ASSERT_EQ(Run(dlg, std::wstring(kCable) + L"click 668\n:dialog 266\nset 966 \"0.8\"\nset 964 \"0.5\"\nclick 1\n:end\n"
                                            L"click 668\n:dialog 266\nset 963 \"0.1\"\nclick 2\n:end\nclick 1\n"),
            IDOK);
  EXPECT_DOUBLE_EQ(dlg.m_Lep.LineCoefficients[2], 0.8);
  EXPECT_DOUBLE_EQ(dlg.m_Lep.LineCoefficients[3], 1.0);
  EXPECT_DOUBLE_EQ(dlg.m_Lep.LineCoefficients[4], 0.5);
  EXPECT_DOUBLE_EQ(dlg.m_Lep.IDopCorrection, 0.4);
}

// A correction coefficient of 0 is refused with the field named, and the dialog stays open.
TEST_F(InsertConnection, AZeroCorrectionCoefficientIsRefusedByName) {
  CInsertConnectionDialog dlg;
  ASSERT_EQ(Run(dlg, std::wstring(kCable) + L"set 669 \"0\"\nclick 1\n"
                                            L":answer ok \"В окне <Поправочный коэффициент> значение равно 0 или менее "
                                            L"допустимого\"\nset 669 \"0.9\"\nclick 1\n"),
            IDOK);
  EXPECT_DOUBLE_EQ(dlg.m_Lep.IDopCorrection, 0.9);
}

// The buttons whose dialogs other parts own call what those parts install: a laying condition becomes the
// edit text of its own combo, the object's symbol sizes take the scale entered; "Состав" opens the marking
// composition.
TEST_F(InsertConnection, SubDialogsInstalledByTheirOwners) {
  ConnectionDialogServices s;
  s.ChooseLayingCondition = [](CInsertConnectionDialog&, int kind, CString& text) {
    text = kind == 6 ? L"лоток" : L"?";
    return true;
  };
  s.EditObjectProperties = [](CInsertConnectionDialog&, double& scale) {
    scale = 2.0;
    return true;
  };
  SetConnectionDialogServices(s);
  CInsertConnectionDialog dlg;
  for (double& size : dlg.m_dDraw47) size = 1.5;
  ASSERT_EQ(Run(dlg, std::wstring(kCable) + L"click 951\nexpect 1208 \"лоток\"\nclick 707\n"
                                            L"click 384\n:dialog 213\nclick 2\n:end\nclick 1\n"),
            IDOK);
  EXPECT_DOUBLE_EQ(dlg.m_dDraw47[0], 3.0);
  EXPECT_DOUBLE_EQ(dlg.m_dDraw47[4], 3.0);
}

// ">>" of PE opens the conductor dialog on the line's data; its choice of the first additional cores comes
// back as the PE placement, and a cancelled one changes nothing.
TEST_F(InsertConnection, PeConductorDialogSetsThePlacement) {
  CInsertConnectionDialog dlg;
  ASSERT_EQ(Run(dlg, std::wstring(kCable) + L"click 1877\n:dialog 188\ncheck 1884\nclick 1\n:end\n"
                                            L"click 1882\n:dialog 188\ncheck 1884\nclick 2\n:end\nclick 2\n"),
            IDCANCEL);
  EXPECT_EQ(dlg.m_Lep.PePlacement, 1);
  EXPECT_EQ(dlg.m_Lep.NPlacement, 0);
}

// "Сохранить как "по умолчанию"" writes the data into the settings entry and ends with Cancel.
TEST_F(InsertConnection, SaveAsDefaultWritesTheSettingsEntry) {
  CInsertConnectionDialog dlg;
  ASSERT_EQ(Run(dlg, std::wstring(kCable) + L"click 65001\n"), IDCANCEL);
  NcDbObjectId entry;
  ASSERT_TRUE(GetRootDicEntryId(kConnectionInformation, entry));
  CString mark, kind;
  EXPECT_TRUE(GetElemString(entry, L"KVE_WHAT", 303, mark));
  EXPECT_EQ(mark, L"ВВГ 5х2,5-0,66");
  CConnectionElemData saved;
  saved.ReadElemData(entry, entry, false);
  EXPECT_EQ(saved.Q, 2.5);
}

// The commands over placed polylines: InsertConnectionElems writes a given list, RedactConnection edits it.
std::vector<NcDbObjectId> s_marked;

class ConnectionCommandsTest : public InsertConnection {
 protected:
  void SetUp() override {
    InsertConnection::SetUp();
    AddInsertConnectionResources(ShellResourceModule());
    AddCatalogueResources(ShellResourceModule());
  }
  NcDbObjectId AddPolyline(double y) {
    auto* p = new NcDbPolyline;
    p->addVertexAt(0, NcGePoint2d(0, y));
    p->addVertexAt(1, NcGePoint2d(50, y));
    p->setDatabaseDefaults(db());
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db()->modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    EXPECT_EQ(ms->appendNcDbEntity(id, p), Nc::eOk);
    p->close();
    return id;
  }
  // A ВВГ 5х2,5 cable written on the polyline.
  NcDbObjectId AddCable(double y, const wchar_t* designation) {
    NcDbObjectIdArray ids;
    ids.push_back(AddPolyline(y));
    m_user.Expect(L":dialog 120\n" + std::wstring(kCable) + L"set 1022 \"" + designation + L"\"\nclick 1\n:end");
    EXPECT_TRUE(InsertConnectionElems(ids, 1));
    EXPECT_TRUE(m_user.Verify());
    return ids.front();
  }
  static CString Text(NcDbObjectId id, const wchar_t* rec, int code) {
    CString v;
    GetElemString(id, rec, code, v);
    return v;
  }
};

// A connection whose separate PE conductor is itself comes into the edit with its PE in the main cores, and
// the written element says so; the label follows the new mark.
TEST_F(ConnectionCommandsTest, EditOfOneConnectionTakesTheNewRowAndDropsASelfPeConductor) {
  NcDbObjectId w1 = AddCable(0, L"W1");
  // The label is refreshed once the new mark is written.
  s_marked.clear();
  ConnectionDialogServices marking;
  marking.UpdateElemMarking = [](NcDbObjectId elem, const wchar_t*) {
    CString mark;
    GetElemString(elem, L"KVE_WHAT", 303, mark);
    if (mark == L"ВВГ 5х4-0,66") s_marked.push_back(elem);
  };
  SetConnectionDialogServices(marking);
  SetElemInt(w1, L"KVE_CONDITION", 171, 40);
  m_user.Expect(L":dialog 120\nexpect 1022 \"W1\"\nclick 2061\n:dialog 196\n"
                L"rows 2021 2\nclick 1\n:end\nclick 1\n:end");
  EXPECT_TRUE(RedactConnection({w1}, {w1}));
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(Text(w1, L"KVE_WHAT", 303), L"ВВГ 5х4-0,66");
  int pe = -5;
  EXPECT_TRUE(GetElemInt(w1, L"KVE_CONDITION", 171, pe));
  EXPECT_EQ(pe, 0);
  ASSERT_EQ(s_marked.size(), 1u);
  EXPECT_EQ(s_marked[0], w1);
}

// Two connections, the second of a series the catalogue no longer has: the choice dialog's "Отменить
// сохранение" keeps the dialog open with the data entered, and cancelling then leaves both as they were.
TEST_F(ConnectionCommandsTest, CancelledSaveOfAGroupKeepsTheElements) {
  NcDbObjectId w1 = AddCable(0, L"W1"), w2 = AddCable(20, L"W2");
  SetElemString(w2, L"KVE_WHAT", 302, L"ВВГ-старый");
  // Marks that change nothing: No to the question leaves the dialog open before any check.
  m_user.Expect(L":dialog 120\nset 1854 \"70\"\nclick 1\n:answer no\nclick 1\n:answer yes\n:dialog 473\nclick 2\n:end\n"
                L"expect 1787 \"ВВГ 5х2,5-0,66\"\nexpect 1854 \"70\"\nclick 2\n:end");
  EXPECT_FALSE(RedactConnection({w1, w2}, {w1, w2}));
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(Text(w1, L"KVE_WHAT", 302), L"ВВГ");
  EXPECT_EQ(Text(w2, L"KVE_WHAT", 302), L"ВВГ-старый");
  double t = 0;
  GetElemReal(w1, L"KVE_CONDITION", 50, t);
  EXPECT_DOUBLE_EQ(t, 20);
}

// A group under its default marks: each connection keeps its own cable, designation and temperature, and is
// matched with the catalogue by them.
TEST_F(ConnectionCommandsTest, AGroupKeepsWhatItsMarksKeep) {
  NcDbObjectId w1 = AddCable(0, L"W1");
  NcDbObjectIdArray ids{AddPolyline(20)};
  m_user.Expect(L":dialog 120\nchoose 37529 \"Кабельное изделие\"\nchoose 37533 \"ВВГ\"\nclick 2061\n:dialog 196\n"
                L"rows 2021 2\nclick 1\n:end\nset 1022 \"W2\"\nset 1854 \"40\"\nclick 1\n:end");
  ASSERT_TRUE(InsertConnectionElems(ids, 1));
  NcDbObjectId w2 = ids.front();
  m_user.Expect(L":dialog 120\nset 1854 \"70\"\nclick 1\n:answer yes\n:end");
  EXPECT_TRUE(RedactConnection({w1, w2}, {w1, w2}));
  EXPECT_TRUE(m_user.Verify());
  const struct {
    NcDbObjectId id;
    const wchar_t *designation, *mark;
    double q, temperature;
  } expected[] = {{w1, L"W1", L"ВВГ 5х2,5-0,66", 2.5, 20}, {w2, L"W2", L"ВВГ 5х4-0,66", 4, 40}};
  for (const auto& e : expected) {
    double q = 0, t = 0;
    GetElemReal(e.id, L"KVE_CONSTRUCTION", 55, q);
    GetElemReal(e.id, L"KVE_CONDITION", 50, t);
    EXPECT_EQ(Text(e.id, L"KVE_DRAW", 2), e.designation);
    EXPECT_EQ(Text(e.id, L"KVE_WHAT", 303), e.mark);
    EXPECT_DOUBLE_EQ(q, e.q);
    EXPECT_DOUBLE_EQ(t, e.temperature);
  }
}

// A placed connection is an intermediate element of the chains it lies in, so the calculations that pick
// connections by that role (cable selection, the heating check) find it.
TEST_F(ConnectionCommandsTest, APlacedConnectionHasTheIntermediateRole) {
  NcDbObjectId w1 = AddCable(0, L"W1");
  EXPECT_EQ(Text(w1, L"KVE_WHAT", 3), L"Промежуточный элемент");
  EXPECT_EQ(Text(w1, L"KVE_WHAT", 2), L"Соединение");
}

// An element written without its catalogue row (the catalogue-write flag clear) keeps the cores, sections and
// permissible current that go with the mark it keeps; its other fields are written. With the flag set the
// dialog's values go in.
TEST_F(ConnectionCommandsTest, WithoutItsCatalogueRowAnElementKeepsItsSections) {
  for (BYTE writeCatalogue : {0, 1}) {
    NcDbObjectId w1 = AddCable(0, L"W1");
    double idop = 0;
    ASSERT_TRUE(GetElemReal(w1, L"KVE_ELECTRICAL_CHAR", 140, idop));
    CInsertConnectionDialog dlg;
    dlg.ReadElemData(w1, w1, true);
    dlg.m_Lep.Q = 4, dlg.m_Lep.Count = 4, dlg.m_Lep.IDop = 99, dlg.m_Lep.RC20 = 4.61;
    dlg.m_Lep.WorkTemperature = 70;
    dlg.m_bWriteCatalogue = writeCatalogue;
    NcDbObjectId elem = w1, source = w1;
    dlg.WriteElemData(elem, source, false, true);
    const bool kept = writeCatalogue == 0;
    double q = 0, current = 0, rc20 = 0, t = 0;
    int count = 0;
    GetElemReal(w1, L"KVE_CONSTRUCTION", 55, q);
    GetElemInt(w1, L"KVE_CONSTRUCTION", 67, count);
    GetElemReal(w1, L"KVE_ELECTRICAL_CHAR", 140, current);
    GetElemReal(w1, L"KVE_LEP_ELECTRICAL_CHAR", 39, rc20);
    GetElemReal(w1, L"KVE_CONDITION", 50, t);
    EXPECT_DOUBLE_EQ(q, kept ? 2.5 : 4) << "write catalogue " << int(writeCatalogue);
    EXPECT_EQ(count, kept ? 5 : 4);
    EXPECT_DOUBLE_EQ(current, kept ? idop : 99);
    EXPECT_EQ(rc20 == 4.61, !kept);
    EXPECT_DOUBLE_EQ(t, 70);
    EXPECT_EQ(Text(w1, L"KVE_WHAT", 303), L"ВВГ 5х2,5-0,66");
  }
}

// A separate PE conductor (a PE pole and no phases) edited to another cable: the line it runs beside, named at
// its KVE_CONDITION 335, is written again with the loop through the new conductor.
TEST_F(ConnectionCommandsTest, TheLineOfAnEditedPeConductorTakesItsNewData) {
  NcDbObjectId w1 = AddCable(0, L"W1"), pe = AddCable(20, L"PE1");
  ads_name w1Name, peName;
  ncdbGetAdsName(w1Name, w1);
  ncdbGetAdsName(peName, pe);
  for (int end : {0, 1})
    for (int letter : {kPolusA, kPolusB, kPolusC, kPolusN}) ClearPolusInSupplies(peName, end, letter);
  CString record;
  ASSERT_TRUE(IsPolusRecExist(pe, wchar_t(kPolusG), 0, 1, record));
  ModIntInPolusRec(pe, wchar_t(kPolusG), 0, 1, 60, 1);
  SetElemEName(pe, L"KVE_CONDITION", 335, w1Name);
  SetElemInt(w1, L"KVE_CONDITION", 171, 40);
  SetElemEName(w1, L"KVE_CONDITION", 334, peName);
  double before = 0, after = 0;
  GetElemReal(w1, L"KVE_LEP_ELECTRICAL_CHAR", 147, before);
  // A lone PE pole asks for one core; the five-core cables come back with the cores free of the poles.
  m_user.Expect(L":dialog 120\nuncheck 1599\nclick 2061\n:dialog 196\nrows 2021 20\nclick 1\n:end\n"
                L"click 1\n:end");
  EXPECT_TRUE(RedactConnection({pe}, {pe}));
  EXPECT_TRUE(m_user.Verify());
  ASSERT_TRUE(GetElemReal(w1, L"KVE_LEP_ELECTRICAL_CHAR", 147, after));
  EXPECT_GT(after, kResistHeld);
  EXPECT_NE(after, before);
}

// The stored permissible current is the whole line's: two cables per pole double the conductor's, and
// editing again without a change keeps it (it is not multiplied once more).
TEST_F(ConnectionCommandsTest, RepeatedEditsKeepThePermissibleCurrent) {
  NcDbObjectId w1 = AddCable(0, L"W1");
  double one = 0, two = 0, again = 0;
  ASSERT_TRUE(GetElemReal(w1, L"KVE_ELECTRICAL_CHAR", 140, one));
  ASSERT_GT(one, 1.0);
  ASSERT_LT(one, 7777777777.0);
  m_user.Expect(L":dialog 120\nset 1778 \"2\"\nclick 1\n:end\n:dialog 120\nclick 1\n:end");
  EXPECT_TRUE(RedactConnection({w1}, {w1}));
  ASSERT_TRUE(GetElemReal(w1, L"KVE_ELECTRICAL_CHAR", 140, two));
  EXPECT_TRUE(RedactConnection({w1}, {w1}));
  EXPECT_TRUE(m_user.Verify());
  ASSERT_TRUE(GetElemReal(w1, L"KVE_ELECTRICAL_CHAR", 140, again));
  EXPECT_DOUBLE_EQ(two, 2 * one);
  EXPECT_DOUBLE_EQ(again, two);
}

// The separate conductor pick takes a connection with the pole asked for, and refuses other connections and
// other elements with their alerts.
TEST_F(ConnectionCommandsTest, SeparateConductorPickChecksGroupAndPoles) {
  NcDbObjectId w1 = AddCable(0, L"W1");
  auto* line = new NcDbLine({0, 40, 0}, {10, 40, 0});
  NcDbObjectId other;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db()->modelSpaceId(), NcDb::kForWrite);
    ms->appendNcDbEntity(other, line);
    line->close();
  }
  resbuf* what = ncutBuildList(1, L"Схемный элемент", 2, L"Электроприемник", 0);
  ASSERT_TRUE(AddExtDicRec(other, L"KVE_WHAT", what));
  ncutRelRb(what);
  ads_name picked = {0, 0}, w1Name;
  ncdbGetAdsName(w1Name, w1);
  m_user.Expect(L":answer ok\n:select crossing 24,-1 26,1");  // the prompt comes in a box too
  EXPECT_TRUE(PickSeparateConductor(picked, 2));  // its PE pole
  EXPECT_TRUE(ads_name_equal(picked, w1Name));
  m_user.Expect(L":answer ok\n:select crossing 24,-1 26,1\n:answer ok \"В указанном элементе отсутствует полюс PEN\"");
  EXPECT_FALSE(PickSeparateConductor(picked, 3));
  m_user.Expect(L":answer ok\n:select crossing 4,39 6,41\n:answer ok \"Необходимо указать Шины или Соединение\"");
  EXPECT_FALSE(PickSeparateConductor(picked, 1));
  EXPECT_TRUE(m_user.Verify());
}

// The insert-mode flags: with the skip flag Enter places without the dialog and Esc shows it; with the template
// flag the new connection starts with the data of the connection picked.
TEST_F(ConnectionCommandsTest, InsertModeFlagsSkipTheDialogOrTakeAPickedConnection) {
  AddCable(0, L"W1");
  ModIntInRootDic(kConnectionInformation, 61, 1);
  NcDbObjectIdArray skipped{AddPolyline(10)};
  m_user.Expect(L":enter");
  EXPECT_TRUE(InsertConnectionElems(skipped, 1));
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(Text(skipped.front(), L"KVE_WHAT", 2), L"Соединение");
  NcDbObjectIdArray shown{AddPolyline(20)};
  m_user.Expect(L":esc\n:dialog 120\nclick 2\n:end");
  EXPECT_FALSE(InsertConnectionElems(shown, 1));
  EXPECT_TRUE(m_user.Verify());

  ModIntInRootDic(kConnectionInformation, 61, 0);
  ModIntInRootDic(kConnectionInformation, 60, 1);
  NcDbObjectIdArray copied{AddPolyline(30)};
  m_user.Expect(L":select crossing 24,-1 26,1\n:dialog 120\nexpect 1787 \"ВВГ 5х2,5-0,66\"\n"
                L"set 1022 \"W4\"\nclick 1\n:end");
  EXPECT_TRUE(InsertConnectionElems(copied, 1));
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(Text(copied.front(), L"KVE_WHAT", 303), L"ВВГ 5х2,5-0,66");
  EXPECT_EQ(Text(copied.front(), L"KVE_DRAW", 2), L"W4");
  int flag = 0;
  EXPECT_TRUE(GetIntFromRootDic(kConnectionInformation, 60, flag));
  EXPECT_EQ(flag, 1);
}

// The view shows one cable of the pole: each value divided by the cables per pole, the conductors'
// resistances times the temperature factor.
TEST_F(InsertConnection, ResistanceViewIsPerCableAndTemperature) {
  CConnectionElemData d;
  d.RC20 = 8.0, d.CoverRC20 = 2.0;
  d.CConnectionDopCatalogData::X50 = 0.1;
  d.LoopX = 0.4;
  double v[28];
  FillResistanceView(d, 2, 1.2, v);
  EXPECT_DOUBLE_EQ(v[0], 4.8);   // R осн.жил
  EXPECT_DOUBLE_EQ(v[7], 0.05);  // X50, no temperature factor
  EXPECT_DOUBLE_EQ(v[14], 0.2);  // X петли "фаза-осн. жилы"
  EXPECT_DOUBLE_EQ(v[26], 1.2);  // R обол.
}

}  // namespace
