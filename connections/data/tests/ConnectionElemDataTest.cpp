#include "connections/data/ConnectionElemData.h"

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "connections/data/LepResistViewDialog.h"
#include "connections/data/tests/CommandLineFixture.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/win/WinUser.h"

namespace {

// The sample catalogue, a working drawing with the connection class and the command line collected.
class ConnectionElemDataTest : public CatalogueCommandLineTest {
 protected:
  static void SetUpTestSuite() {
    ZT_Connect::rxInit();
    ncrxBuildClassHierarchy();
  }
  void SetUp() override {
    CatalogueCommandLineTest::SetUp();
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
  }
  void TearDown() override {
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
    CatalogueCommandLineTest::TearDown();
  }
  NcDbObjectId Add(NcDbEntity* ent) {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    EXPECT_EQ(ms->appendNcDbEntity(id, ent), Nc::eOk);
    ent->close();
    return id;
  }
  NcDbObjectId AddLine() { return Add(new NcDbLine({0, 0, 0}, {100, 0, 0})); }
  NcDbObjectId AddConnect() {
    auto* c = new ZT_Connect();
    c->SetVertexCount(3);
    c->SetVertices({{0, 0, 0}, {1000, 0, 0}, {1000, 2000, 0}});
    c->SetSegmentKinds({1, 1, 1});
    c->SetStartFeelerPoints(std::vector<NcGePoint3d>(6, NcGePoint3d(0, 0, 0)));
    c->SetEndFeelerPoints(std::vector<NcGePoint3d>(6, NcGePoint3d(1000, 2000, 0)));
    return Add(c);
  }
  void AddSettings(const wchar_t* name, resbuf* chain) {
    EXPECT_TRUE(AddDicRec(db.namedObjectsDictionaryId(), name, chain));
    ncutRelRb(chain);
  }
  static std::wstring Handle(const ads_name n) {
    NcDbObjectId id = IdFromEName(n);
    wchar_t buf[17];
    GetHandleText(id, buf);
    return buf;
  }

  NcDbDatabase db;
};

// The fields a connection keeps in its records, as one text.
std::wstring Describe(const CConnectionElemData& d) {
  std::wstring out;
  auto num = [&out](double v) { out += std::to_wstring(v) + L";"; };
  auto txt = [&out](const CString& s) { out += std::wstring(s.GetString()) + L"|"; };
  for (double v : {d.Q, d.Q1, d.Q2, d.IDop, d.RC20, d.RC20_1, d.RC20_2, d.CoverDmin, d.CoverH, d.CoverRC20,
                   d.ScreenQ, d.ScreenDmin, d.ScreenH, d.ScreenRC20, d.ArmorH, d.ArmorDmin, d.ArmorRC20,
                   d.CConnectionDopCatalogData::X50, d.LoopX, d.LoopZ, d.LoopX1, d.LoopZ1, d.LoopX2, d.LoopZ2,
                   d.LoopCoverX, d.LoopCoverZ, d.LoopScreenX, d.LoopScreenZ, d.LoopArmorX, d.LoopArmorZ,
                   d.WorkTemperature, d.MeanDistance, d.PeDistance, d.IDopCorrection})
    num(v);
  out += L"\n";
  for (double v : d.CalculatedImpedances) num(v);
  for (double v : d.LineCoefficients) num(v);
  out += L"\n";
  for (int v : {d.Count, d.Count1, d.Count2, d.PenPlacement, d.PePlacement, d.NPlacement, d.GroupCalculated,
                int(d.OverloadProtection), d.LabelFormat, int(d.SingleCore), d.CablesPerPole})
    num(v);
  for (const CString* s : {&d.Kind, &d.ConductorForm, &d.ScreenNat, &d.ArmorNat, &d.DocIDop, &d.DocIShort,
                           &d.Allocation, &d.Media, &d.RouteStart, &d.RouteEnd, &d.Designation})
    txt(*s);
  out += L"\nD:";
  const ConnectionEndDressing& e = d.EndDressing;
  for (double v : {e.DressingSize, e.TerminalSize, e.LeadStraight1, e.LeadStraight2, e.LeadSide1, e.LeadSide2})
    num(v);
  for (int v : {e.DressingIn, e.DressingOut, e.TerminalsIn, e.TerminalsOut, e.SplitIn, e.SplitOut}) num(v);
  out += L"\nF:";
  for (int v : d.FragmentDisplay.Flags) num(v);
  num(d.FragmentDisplay.TextHeight);
  out += L"\nM:";
  for (const auto& item : d.Items) num(item.DisplayCode), num(item.Block), num(item.Property);
  return out;
}

// Every field given a value other than its default.
void FillDistinct(CConnectionElemData& d) {
  d.Kind = L"КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ";
  d.Designation = L"К-1";
  d.Count = 4, d.Count1 = 1, d.Count2 = 2;
  d.Q = 95, d.Q1 = 50, d.Q2 = 2.5;
  d.IDop = 255, d.RC20 = 0.193, d.RC20_1 = 0.387, d.RC20_2 = 7.41;
  d.CoverDmin = 20, d.CoverH = 2, d.CoverRC20 = 3.15;
  d.ScreenQ = 16, d.ScreenDmin = 25, d.ScreenH = 0.5, d.ScreenRC20 = 1.15;
  d.ArmorH = 0.8, d.ArmorDmin = 28, d.ArmorRC20 = 2.2;
  d.CConnectionDopCatalogData::X50 = 0.0602;
  double loop = 0.11;
  for (double* v : {&d.LoopX, &d.LoopZ, &d.LoopX1, &d.LoopZ1, &d.LoopX2, &d.LoopZ2, &d.LoopCoverX, &d.LoopCoverZ,
                    &d.LoopScreenX, &d.LoopScreenZ, &d.LoopArmorX, &d.LoopArmorZ})
    *v = loop += 0.01;
  for (double& v : d.CalculatedImpedances) v = loop += 0.01;
  for (double& v : d.LineCoefficients) v = loop += 0.1;
  d.WorkTemperature = 65, d.MeanDistance = 0.25, d.PeDistance = 0.4, d.IDopCorrection = 0.85;
  d.PenPlacement = -1, d.PePlacement = 40, d.NPlacement = 1, d.GroupCalculated = 1;
  d.OverloadProtection = false, d.LabelFormat = 2, d.SingleCore = TRUE, d.CablesPerPole = 2;
  d.ConductorForm = L"круглая", d.ScreenNat = L"Медь", d.ArmorNat = L"Сталь";
  d.DocIDop = L"ПУЭ", d.DocIShort = L"ГОСТ Р 50571.4.43-2012", d.Allocation = L"треугольником";
  d.Media = L"земля", d.RouteStart = L"ЩР-1", d.RouteEnd = L"М-2";
  ConnectionEndDressing& e = d.EndDressing;
  e.DressingSize = 35, e.TerminalSize = 12, e.LeadStraight1 = 41, e.LeadStraight2 = 61, e.LeadSide1 = 42;
  e.LeadSide2 = 62, e.DressingIn = 1, e.DressingOut = 0, e.TerminalsIn = 0, e.TerminalsOut = 1;
  e.SplitIn = 1, e.SplitOut = 0;
  d.FragmentDisplay = {{1, 0, 1, 1, 0}, 2.5};
  d.Items[0] = {15, 3, 35}, d.Items[1] = {2, 19, 36}, d.Items[2] = {31, 0, 37};
}

TEST_F(ConnectionElemDataTest, AFreshObjectHoldsTheDefaults) {
  CConnectionElemData d;
  EXPECT_EQ(d.Count, 0);
  EXPECT_GT(d.Q, 7777777777.0);
  EXPECT_DOUBLE_EQ(d.RC20, 1e-10);
  EXPECT_DOUBLE_EQ(d.MeanDistance, 0.1);
  EXPECT_DOUBLE_EQ(d.WorkTemperature, 20.0);
  EXPECT_TRUE(d.OverloadProtection);
  EXPECT_DOUBLE_EQ(d.RelativeAllowance, 15.0);
  EXPECT_EQ(d.PrimitiveType, 8);
  EXPECT_EQ(d.SchemeRole, L"Промежуточный элемент");
  EXPECT_DOUBLE_EQ(d.IDopCorrection, 1.0);
  for (double v : d.CalculatedImpedances) EXPECT_DOUBLE_EQ(v, 1e-10);
  EXPECT_EQ(d.Inputs.size(), 1u);
  EXPECT_EQ(d.Outputs.size(), 1u);
  EXPECT_EQ(d.IndividualLaying.Read.size(), 1u);
  EXPECT_TRUE(d.HeightsLaying.Read.empty());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(d.Items[i].Property, 35 + i);
    EXPECT_EQ(d.Items[i].Block, 0);
    EXPECT_EQ(d.Items[i].DisplayCode, 0);
  }
  // The label order of a connection: its own properties 36 and 37 after the first five, 35 last.
  int expected[50] = {};
  for (int p = 0; p <= 4; ++p) expected[p] = p + 1;
  for (int p = 5; p <= 18; ++p) expected[p] = p + 3;
  for (int p = 20; p <= 30; ++p) expected[p] = p + 3;
  expected[19] = expected[32] = expected[33] = expected[34] = 2;
  expected[31] = 34, expected[35] = 38, expected[36] = 6, expected[37] = 7;
  for (int p = 0; p < 50; ++p) EXPECT_EQ(d.MarkingOrder[p], expected[p]) << "property " << p;
  EXPECT_EQ(m_printed, L"");
}

TEST_F(ConnectionElemDataTest, DressingSizesFollowTheSchemeScaleAndTheUnits) {
  AddSettings(L"KV_SCHEME_PREF", ncutBuildList(2, L"1:100", 0));
  struct Case {
    NcDb::UnitsValue units;
    double f;
  } cases[] = {{NcDb::kUnitsMillimeters, 100}, {NcDb::kUnitsMeters, 0.1}, {NcDb::kUnitsInches, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.units));
    db.setInsunits(c.units);
    CConnectionElemData d;
    const ConnectionEndDressing& e = d.EndDressing;
    EXPECT_DOUBLE_EQ(e.DressingSize, 3 * c.f);
    EXPECT_DOUBLE_EQ(e.TerminalSize, 1 * c.f);
    EXPECT_DOUBLE_EQ(e.LeadStraight1, 4 * c.f);
    EXPECT_DOUBLE_EQ(e.LeadStraight2, 6 * c.f);
    EXPECT_DOUBLE_EQ(e.LeadSide1, 4 * c.f);
    EXPECT_DOUBLE_EQ(e.LeadSide2, 6 * c.f);
  }
}

TEST_F(ConnectionElemDataTest, InsertModeFlagsAreReadAndWrittenBack) {
  AddSettings(kConnectionInformation, ncutBuildList(60, 1, 61, 0, 0));
  AddSettings(L"KV_CONNECT_PREF", ncutBuildList(60, 1, 39, 250.0, 40, 500.0, 41, 800.0, 42, 100.0, 43, 300.0, 0));
  {
    CConnectionElemData d;
    EXPECT_EQ(d.TemplateFlag, 1);
    EXPECT_EQ(d.SkipDialogFlag, 0);
    EXPECT_EQ(d.HeightSign, 1);
    EXPECT_DOUBLE_EQ(d.SignCircle, 250);
    EXPECT_DOUBLE_EQ(d.SignBaseLength, 500);
    EXPECT_DOUBLE_EQ(d.SignArrowLength, 800);
    EXPECT_DOUBLE_EQ(d.SignBaseWidth, 100);
    EXPECT_DOUBLE_EQ(d.SignArrowWidth, 300);
    d.TemplateFlag = 0;
    d.SkipDialogFlag = 1;
  }
  int flag = -1;
  EXPECT_TRUE(GetIntFromRootDic(kConnectionInformation, 60, flag));
  EXPECT_EQ(flag, 0);
  EXPECT_TRUE(GetIntFromRootDic(kConnectionInformation, 61, flag));
  EXPECT_EQ(flag, 1);
}

TEST_F(ConnectionElemDataTest, RecordsSurviveADxfSaveAndLoad) {
  NcDbObjectId elem = AddConnect(), label = AddLine(), pe = AddLine();
  std::wstring written;
  std::wstring peHandle;
  {
    CConnectionElemData d;
    FillDistinct(d);
    ncdbGetAdsName(d.SeparatePe, pe);
    peHandle = Handle(d.SeparatePe);
    d.WriteElemData(elem, label, true, true);
    written = Describe(d);
  }
  // The drawing records went to the data source, not to the element.
  int format = -1;
  EXPECT_TRUE(GetElemInt(label, L"KVE_DRAW", 69, format));
  EXPECT_EQ(format, 2);
  EXPECT_TRUE(GetElemInt(elem, L"KVE_DRAW", 69, format));
  EXPECT_EQ(format, 0);
  EXPECT_FALSE(HasExtDicRec(elem, L"KVE_DRAW2"));

  char tmpl[] = "/tmp/kv-condata-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  std::wstring file = KvFromUtf8((std::filesystem::path(tmpl) / "scheme.dxf").string()).GetString();
  ASSERT_EQ(db.saveAs(file.c_str()), Nc::eOk);
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(file.c_str()), Nc::eOk) << KvToUtf8(back.lastFileError().c_str());
  std::filesystem::remove_all(tmpl);
  ncdbHostApplicationServices()->setWorkingDatabase(&back);
  NcDbObjectId elemBack, labelBack;
  ASSERT_EQ(back.getNcDbObjectId(elemBack, false, elem.handle()), Nc::eOk);
  ASSERT_EQ(back.getNcDbObjectId(labelBack, false, label.handle()), Nc::eOk);

  CConnectionElemData d;
  d.ReadElemData(elemBack, labelBack, true);
  EXPECT_EQ(Describe(d), written);
  EXPECT_EQ(Handle(d.SeparatePe), peHandle);
  // The element serves no other connection as its PE conductor: it is written as its own.
  ads_name self;
  ncdbGetAdsName(self, elemBack);
  EXPECT_EQ(Handle(d.PeOf), Handle(self));
  // Every code written was in its record.
  EXPECT_EQ(m_printed, L"");
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
}

TEST_F(ConnectionElemDataTest, TheEndDressingOfAConnectionObjectLivesInTheObject) {
  NcDbObjectId elem = AddConnect();
  {
    CConnectionElemData d;
    d.Inputs[0].PolusFlags[0] = d.Inputs[0].PolusFlags[4] = 1;
    d.EndDressing.DressingIn = 1, d.EndDressing.DressingOut = 1;
    d.EndDressing.TerminalsOut = 1;
    d.EndDressing.DressingSize = 30, d.EndDressing.TerminalSize = 10;
    d.EndDressing.SplitIn = 1;
    d.WriteElemData(elem, elem, true, true);
  }
  {
    NcDbObjectPointer<ZT_Connect> conn(elem, NcDb::kForRead);
    std::int16_t mode = 0;
    double size = 0;
    conn->GetStartFeelerMode(mode);
    EXPECT_EQ(mode, 3);
    conn->GetEndFeelerMode(mode);
    EXPECT_EQ(mode, 2);
    conn->GetStartFeelerSize(size);
    EXPECT_DOUBLE_EQ(size, 30);
    conn->GetEndFeelerSize(size);
    EXPECT_DOUBLE_EQ(size, 10);
    // The input leads were split away from the first vertex; the output leads stay on the last one.
    std::vector<NcGePoint3d> in, out;
    GetConnectLineVertices(conn.object(), in, out);
    EXPECT_FALSE(in[0].isEqualTo(NcGePoint3d::kOrigin));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(out[i].isEqualTo(NcGePoint3d::kOrigin));
  }
  // The object wins over what the records say.
  SetElemInt(elem, L"KVE_DRAW", 62, 0);
  SetElemReal(elem, L"KVE_DRAW", 40, 1);
  CConnectionElemData d;
  d.ReadElemData(elem, elem, true);
  EXPECT_EQ(d.EndDressing.DressingIn, 1);
  EXPECT_EQ(d.EndDressing.DressingOut, 1);
  EXPECT_EQ(d.EndDressing.TerminalsIn, 0);
  EXPECT_EQ(d.EndDressing.TerminalsOut, 1);
  EXPECT_EQ(d.EndDressing.SplitIn, 1);
  EXPECT_EQ(d.EndDressing.SplitOut, 0);
  EXPECT_DOUBLE_EQ(d.EndDressing.DressingSize, 30);
  EXPECT_FALSE(d.EndDressing.Apply);
}

TEST_F(ConnectionElemDataTest, MarkingItemsDecodeBlockAndDisplayCode) {
  NcDbObjectId source = AddLine();
  ASSERT_TRUE(CreateDefaultElemRec(source, L"KVE_DRAW2"));
  struct Case {
    int stored;
    int block, code;
  } cases[] = {{1905, 19, 5}, {2003, 19, 3}, {-1, 0, 0}, {312, 3, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    SetElemInt(source, L"KVE_DRAW2", 175, c.stored);
    CConnectDopMarkingData m;
    m.Items[0] = {9, 9, 35};
    m.ReadFromElem(source);
    EXPECT_EQ(m.Items[0].Block, c.block);
    EXPECT_EQ(m.Items[0].DisplayCode, c.code);
  }
  // A record without the codes reads as nothing shown.
  NcDbObjectId bare = AddLine();
  CConnectDopMarkingData m;
  m.Items[1] = {9, 9, 36};
  m.ReadFromElem(bare);
  EXPECT_EQ(m.Items[1].Block, 0);
  EXPECT_EQ(m.Items[1].DisplayCode, 0);
}

TEST_F(ConnectionElemDataTest, ConstructionTexts) {
  struct Case {
    int count, count1, count2;
    double q, q1, q2;
    int perPole, single;
    const wchar_t* stored;
    bool rebuild, series;
    const wchar_t* poles;  // pole letters of the first input
    const wchar_t* expected;
  } cases[] = {
      {4, 1, 0, 95, 50, kCatalogUnset, 2, 0, L"", true, false, L"ABCN", L"2х(4х95+1x50)"},
      {4, 1, 0, 95, 50, kCatalogUnset, 1, 0, L"", true, true, L"ABCN", L"ВВГ 4х95+1x50"},
      {1, 0, 0, 240, kCatalogUnset, kCatalogUnset, 1, 1, L"1х240", false, false, L"ABCN", L"4х(1х240)"},
      {1, 0, 0, 240, kCatalogUnset, kCatalogUnset, 2, 1, L"1х240", false, false, L"ABC", L"2х(3х(1х240))"},
      {3, 0, 1, 2.5, kCatalogUnset, kCatalogUnset, 1, 0, L"", true, false, L"ABC", L"3х2.5+1x??"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KvToUtf8(c.expected));
    NcDbObjectId id = AddLine();
    for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_CONSTRUCTION", L"KVE_CONDITION"}) CreateDefaultElemRec(id, rec);
    ads_name lep;
    ncdbGetAdsName(lep, id);
    for (const wchar_t* p = c.poles; *p; ++p) CreatePolusRec(lep, 0, 1, *p);
    SetElemString(id, L"KVE_WHAT", 303, c.stored);
    SetElemString(id, L"KVE_WHAT", 302, L"ВВГ");
    SetElemInt(id, L"KVE_CONSTRUCTION", 67, c.count);
    SetElemInt(id, L"KVE_CONSTRUCTION", 68, c.count1);
    SetElemInt(id, L"KVE_CONSTRUCTION", 69, c.count2);
    SetElemReal(id, L"KVE_CONSTRUCTION", 55, c.q);
    SetElemReal(id, L"KVE_CONSTRUCTION", 56, c.q1);
    SetElemReal(id, L"KVE_CONSTRUCTION", 57, c.q2);
    SetElemInt(id, L"KVE_CONSTRUCTION", 66, c.perPole);
    SetElemInt(id, L"KVE_CONSTRUCTION", 60, c.single);
    CString text;
    GetLepConstructionText(text, lep, false, c.series, c.rebuild);
    EXPECT_EQ(text, c.expected);
  }
}

TEST_F(ConnectionElemDataTest, ASeparatePeConductorJoinsTheConstructionText) {
  NcDbObjectId id = AddLine(), pe = AddLine();
  for (NcDbObjectId e : {id, pe})
    for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_CONSTRUCTION", L"KVE_CONDITION"}) CreateDefaultElemRec(e, rec);
  ads_name lep, peName;
  ncdbGetAdsName(lep, id);
  ncdbGetAdsName(peName, pe);
  SetElemString(id, L"KVE_WHAT", 303, L"4х95");
  SetElemString(pe, L"KVE_WHAT", 303, L"1х50");
  SetElemInt(id, L"KVE_CONDITION", 171, 40);
  SetElemEName(id, L"KVE_CONDITION", 334, peName);
  struct Case {
    int n, m;
    const wchar_t* expected;
  } cases[] = {{2, 2, L"2х(4х95 + 1х50)"}, {2, 1, L"2х4х95 + 1х1х50"}};
  for (const Case& c : cases) {
    SetElemInt(id, L"KVE_CONSTRUCTION", 66, c.n);
    SetElemInt(pe, L"KVE_CONSTRUCTION", 66, c.m);
    CString text;
    GetLepConstructionText(text, lep, false, false, false);
    EXPECT_EQ(text, c.expected);
  }
}

TEST_F(ConnectionElemDataTest, LoadedCores) {
  struct Case {
    int npl, count1;
    double q1;
    BOOL single;
    int expected;
  } cases[] = {{0, 0, kCatalogUnset, FALSE, 4}, {1, 1, 150, FALSE, 4}, {1, 1, 50, FALSE, 3}, {0, 0, kCatalogUnset, TRUE, 1}};
  for (const Case& c : cases) {
    CConnectionElemData d;
    for (int p : {0, 1, 2, 4}) d.Inputs[0].PolusFlags[p] = 1;
    d.Q = 95, d.Q1 = c.q1, d.Count1 = c.count1, d.NPlacement = c.npl, d.SingleCore = c.single;
    d.CalcLoadedCores();
    EXPECT_EQ(d.LoadedCores, c.expected);
  }
}

TEST_F(ConnectionElemDataTest, CoreCountsFollowThePolesAndPlacements) {
  CConnectionElemData d;
  for (int p : {0, 1, 2, 4, 5}) d.Inputs[0].PolusFlags[p] = 1;
  d.NPlacement = 0, d.PePlacement = 1;
  EXPECT_FALSE(d.RecountCores());
  EXPECT_EQ(d.Count, 4);
  EXPECT_EQ(d.Count1, 1);
  EXPECT_EQ(d.Count2, 0);
  // One pole alone makes the line single-core; the mean distance needs two poles.
  CConnectionElemData one;
  one.Inputs[0].PolusFlags[0] = 1;
  EXPECT_FALSE(one.RecountCores());
  EXPECT_TRUE(one.SingleCore);
  EXPECT_EQ(one.Count, 1);
  d.SingleCore = TRUE;
  EXPECT_TRUE(d.RecountCores());
  EXPECT_EQ(d.Count, 1);
  EXPECT_EQ(d.Count1, 0);
}

// A cable element written with its catalogue data and read back by a calculation: the line's current is the
// table's current of one conductor times the cables per pole and the correction.
TEST_F(ConnectionElemDataTest, PermissibleCurrentsOfCablesReadFromTheirRecords) {
  struct Case {
    const wchar_t* conduct;
    const wchar_t* media;
    double q;
    int perPole;
    double correction;
    double conductor;
  } cases[] = {
      {L"Медь", L"воздух", 2.5, 1, 1.0, 25.0},     {L"Медь", L"воздух", 95.0, 2, 1.0, 220.0},
      {L"Медь", L"земля", 25.0, 1, 0.8, 150.0},    {L"Алюминий", L"воздух", 25.0, 1, 1.0, 75.0},
      {L"Алюминий", L"земля", 95.0, 3, 0.9, 255.0}, {L"Алюминий", L"земля", 2.5, 1, 0.75, 29.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KvToUtf8(CString(c.conduct) + L" " + c.media) + " " + std::to_string(c.q));
    NcDbObjectId elem = AddConnect();
    {
      CConnectionElemData w;
      w.Kind = L"КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ";
      w.Media = c.media, w.DocIDop = L"ПУЭ", w.Allocation = L"Одиночная прокладка";
      w.Count = 3, w.Q = c.q, w.CablesPerPole = c.perPole, w.IDopCorrection = c.correction;
      w.WriteElemData(elem, elem, true, true);
    }
    CConnectionElemData d;
    d.ReadElemData(elem, elem, true);
    // The catalogue level fills these from the class record.
    d.ClassName = L"Кабель силовой", d.ConductNat = c.conduct, d.IzolNat = L"ПВХ";
    for (int p : {0, 1, 2}) d.Inputs[0].PolusFlags[p] = 1;
    EXPECT_DOUBLE_EQ(d.CalcIDop(), c.conductor);
    EXPECT_DOUBLE_EQ(d.IDop * d.CablesPerPole * d.IDopCorrection, c.conductor * c.perPole * c.correction);
    // Written and read again, the stored current stays that of one conductor.
    d.WriteElemData(elem, elem, true, true);
    CConnectionElemData again;
    again.ReadElemData(elem, elem, true);
    EXPECT_DOUBLE_EQ(again.IDop, c.conductor);
    EXPECT_DOUBLE_EQ(again.CalcIDop(), c.conductor);
  }
  EXPECT_EQ(m_printed, L"");
}

TEST_F(ConnectionElemDataTest, ASectionTheTablesLackIsReported) {
  CConnectionElemData d;
  d.Kind = L"КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ";
  d.ClassName = L"Кабель силовой", d.ConductNat = L"Медь", d.IzolNat = L"ПВХ";
  d.Media = L"воздух", d.DocIDop = L"ПУЭ", d.Count = 3, d.Q = 7;
  for (int p : {0, 1, 2}) d.Inputs[0].PolusFlags[p] = 1;
  EXPECT_GT(d.CalcIDop(), 7777777777.0);
  EXPECT_EQ(m_printed,
            L"\nОшибка в таблице \"ЛЭП\" \nВ таблице \"ЛЭП\" установлено сечение 7, которое отсутствует в таблице "
            L"\"Кабели и провода Длительные токи\""
            L"\nВ таблице \"Кабели и провода Длительные токи\" для сечения 7, отсутствуют даные по токовым нагрузкам");
}

// The N loop is computed against the N conductor and the PE loop against the PE conductor.
TEST_F(ConnectionElemDataTest, SeparateConductorsAreReadFromTheirOwnFields) {
  NcDbObjectId nId = AddLine(), peId = AddLine();
  for (auto [id, r, q] : {std::tuple{nId, 0.6, 35.0}, std::tuple{peId, 1.2, 16.0}}) {
    for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_CONSTRUCTION", L"KVE_LEP_ELECTRICAL_CHAR"})
      CreateDefaultElemRec(id, rec);
    SetElemString(id, L"KVE_WHAT", 2, L"Соединение");
    SetElemReal(id, L"KVE_LEP_ELECTRICAL_CHAR", 39, r);
    SetElemReal(id, L"KVE_CONSTRUCTION", 55, q);
  }
  CConnectionElemData d;
  d.ConductNat = L"Медь", d.Count = 3, d.Q = 95, d.RC20 = 0.193, d.CoveringNat = L"ПВХ";
  ncdbGetAdsName(d.SeparateN, nId);
  ncdbGetAdsName(d.SeparatePe, peId);
  d.NDistance = 0.1, d.PeDistance = 0.2;
  d.CalcResistances();
  EXPECT_NEAR(d.CalculatedImpedances[9], 0.193 + 0.6, 1e-9);   // 149
  EXPECT_NEAR(d.CalculatedImpedances[6], 0.193 + 1.2, 1e-9);   // 147
  EXPECT_DOUBLE_EQ(d.CalculatedImpedances[0], 2 * 0.193);      // 141
  EXPECT_GT(d.CalculatedImpedances[7], d.CalculatedImpedances[10]);  // the PE lies further away
}

// A window with the two controls the permissible current is shown in, refreshed as it opens.
class CIDopView : public CDialog {
 public:
  explicit CIDopView(CConnectionElemData& data) : CDialog(900), m_data(data) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    m_data.ShowIDop(this);
    return TRUE;
  }
  CConnectionElemData& m_data;
};

class ConnectionDialogs : public ConnectionElemDataTest {
 protected:
  void SetUp() override {
    ConnectionElemDataTest::SetUp();
    m_module = KvCreateResourceModule(L"connection-data-test");
    AddConnectionDataResources(m_module);
    KvAddDialogTemplate(m_module, {900, L"", L"Ток", WS_POPUP | WS_CAPTION, {0, 0, 200, 100},
                                   {{681, L"Edit", WS_VISIBLE, L"старое", {5, 5, 90, 20}},
                                    {683, L"Static", WS_VISIBLE, L"", {100, 5, 190, 20}},
                                    {IDCANCEL, L"Button", WS_VISIBLE, L"Выход", {5, 70, 50, 85}}}});
    AfxSetResourceHandle(m_module);
    ASSERT_TRUE(OpenCatalogDatabase(L"Lines.mdb", &m_kind));
  }
  void TearDown() override {
    AfxSetResourceHandle(nullptr);
    m_kind.Close();
    ConnectionElemDataTest::TearDown();
  }
  void Show(CConnectionElemData& d, const std::wstring& acts) {
    CIDopView view(d);
    m_user.Expect(L":dialog 900\n" + acts + L"click 2\n:end");
    view.DoModal();
    EXPECT_TRUE(m_user.Verify());
  }
  HINSTANCE m_module = nullptr;
  CDatabaseEx m_kind;
};

TEST_F(ConnectionDialogs, ThePermissibleCurrentOfTheCatalogueRecordIsShown) {
  CConnectionElemData d;
  d.CatalogDb = &m_kind;
  d.Purpose = L"Схемный элемент";
  d.Kind = L"КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ";
  d.ClassName = L"Кабель силовой";
  d.CatalogTable = L"Кабели силовые";
  d.Seria = L"ВВГ";
  d.Count = 3, d.Q = 95;
  d.LoadedCores = 3;
  d.IDop = 12;  // a value from before the refresh gives way to the record's
  Show(d, L"expect 681 \"220\"\nexpect 683 \"3\"\n");
  EXPECT_DOUBLE_EQ(d.IDop, 220);
  // No record of the series: the current is cleared and nothing else is shown.
  d.Seria = L"НЕТ";
  Show(d, L"expect 681 \"\"\nexpect 683 \"\"\n");
  // Outside a scheme nothing is looked up.
  d.Seria = L"ВВГ";
  d.Purpose = L"Элемент плана";
  d.IDop = 12;
  Show(d, L"expect 681 \"\"\n");
  EXPECT_DOUBLE_EQ(d.IDop, 12);
}

TEST_F(ConnectionDialogs, TheResistanceViewShowsItsValuesWithFourDecimals) {
  CLepResistViewDialog view;
  for (int i = 0; i < CLepResistViewDialog::kValueCount; ++i) view.m_Values[i] = 0.1 * i + 0.00004;
  m_user.Expect(
      L":dialog 181\nexpect 1813 \"0.0000\"\nexpect 1656 \"0.1000\"\nexpect 1658 \"0.7000\"\n"
      L"expect 1664 \"2.7000\"\nexpect 1674 \"2.5000\"\nclick 2\n:end");
  EXPECT_EQ(view.DoModal(), IDCANCEL);
  EXPECT_TRUE(m_user.Verify());
}

}  // namespace
