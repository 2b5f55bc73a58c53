// The selectivity chart's filing: the binary form of every version, the DXF header with its strict
// reader, and a drawing saved as DXF and read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "calculations/protection/charts/ZT_SelectivityGraph.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbFiler.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

// Checks that a selectivity chart comes back from its stored forms: binary fields, DXF header
// groups and a whole drawing saved and reopened. The fixture fills a chart with telling values,
// writes it through a filer over the test database and reads the result into another chart. Older
// binary versions are composed by hand as header, the version's own items and trailer, in exactly
// the order the reader takes them, and the filer is rewound before reading. Device references are
// ids of two lines in the same database.
class GraphFiling : public ::testing::Test {
 protected:
  // rxInit comes first, since the hierarchy can only be built from classes already registered.
  static void SetUpTestSuite() {
    ZT_SelectivityGraph::rxInit();
    ncrxBuildClassHierarchy();
  }
  void SetUp() override {
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    // Plain lines are enough as devices: filing needs ids that resolve in db, and no device data
    // is attached to them.
    qf1 = append(new NcDbLine({0, 0, 0}, {1, 0, 0}));
    qf2 = append(new NcDbLine({0, 1, 0}, {1, 1, 0}));
  }
  void TearDown() override { ncdbHostApplicationServices()->setWorkingDatabase(nullptr); }

  // Passes ownership to the database. Afterwards the entity is reached through the returned id,
  // not through the pointer.
  NcDbObjectId append(NcDbEntity* ent) {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    EXPECT_EQ(ms->appendNcDbEntity(id, ent), Nc::eOk);
    ent->close();
    return id;
  }

  // Every field set to a value of its own.
  void fill(ZT_SelectivityGraph& g) {
    g.Origin = {100, 200, 0};
    // A turned pair of axes: both have length 1 (0.36 + 0.64) and are perpendicular. Their cross
    // product points to +Z while the normal set below is -Z, so a reader that derived the normal
    // instead of reading it would be noticed.
    g.SetXDirection({0.6, 0.8, 0});
    g.SetYDirection({-0.8, 0.6, 0});
    g.SetNormal({0, 0, -1});
    g.XScaleKind = 1;
    g.YScaleKind = 1;
    g.IMin = 10, g.IMax = 10000, g.TMin = 0.01, g.TMax = 1000, g.XScale = 40, g.YScale = 30;
    g.TextHeight = 2.5, g.TextWidthFactor = 0.8, g.XDigitisation = 1, g.BaseCurrent = 16;
    // The four Char lists run in parallel, one index for each characteristic current, and must
    // have the same length.
    g.CharNames = {L"Ток КЗ", L"Пуск"};
    g.CharDesignations = {L"Iк1", L"Iп"};
    g.CharCurrents = {1500, 96};
    g.CharOffsets = {5, 7.5};
    g.ShowCharNames = 1;
    g.CharLineWidth = 0.35;
    // The two records differ in device, lower text, colour and upper curve, so swapped or mixed
    // records show up.
    for (NcDbObjectId device : {qf1, qf2}) {
      CommutCurveRec* r = NewCommutCurveRec();
      r->Device = device;
      // wcscpy does not check the size: a longer sample text has to fit the field together with
      // its terminating null.
      wcscpy(r->LowerText, device == qf1 ? L"QF1 C16" : L"QF2 B25");
      wcscpy(r->UpperText, L"верх");
      wcscpy(r->LowerAttribute, L"нижняя");
      wcscpy(r->UpperAttribute, L"верхняя");
      r->LowerTextPoint = {1, 2, 0};
      // An unplaced label is filed as a point like any other, so this value has to come back
      // exactly.
      r->UpperTextPoint = {kLabelNotPlaced, kLabelNotPlaced, kLabelNotPlaced};
      r->Color = device == qf1 ? 1 : 5;
      r->ShowMark = 1, r->ShowLTDCurrent = 1, r->LeaderAtEnd = 1, r->LabelCount = 0, r->MiddleCurve = 1;
      wcscpy(r->LineType, L"DASHED");
      r->LineWidth = 0.5;
      r->Lower = {{10, 20}, {30, 40}, {50, 60}};
      if (device == qf2) r->Upper = {{11, 21}};  // the first record's upper curve stays empty
      g.CurveRecs.push_back(r);
    }
  }
  std::vector<std::uint8_t> dwg(const ZT_SelectivityGraph& g) {
    NcDbDwgFiler f(NcDb::kFileFiler, &db);
    EXPECT_EQ(g.dwgOutFields(&f), Nc::eOk);
    return f.bytes();
  }
  Nc::ErrorStatus readDwg(ZT_SelectivityGraph& g, std::vector<std::uint8_t> bytes) {
    NcDbDwgFiler f(NcDb::kFileFiler, &db);
    f.setBytes(std::move(bytes));
    return g.dwgInFields(&f);
  }
  // A binary form by hand: the base entity's fields, the version and the header items.
  NcDbDwgFiler header(std::uint16_t version, std::int16_t records) {
    NcDbDwgFiler f(NcDb::kFileFiler, &db);
    ZT_SelectivityGraph plain;
    // The qualified call writes the base entity's items alone, without the chart's own fields.
    // They come first because the version follows them in the form.
    plain.NcDbEntity::dwgOutFields(&f);
    f.writeUInt16(version);
    f.writePoint3d({5, 6, 0});
    // Three vectors for the two axes and the normal. They are all alike because no test using this
    // header looks at the directions.
    for (int i = 0; i < 3; ++i) f.writeVector3d({0, 0, 1});
    f.writeInt16(0), f.writeInt16(0);
    for (double v : {1.0, 1000.0, 0.01, 100.0, 50.0, 40.0, 3.0, 1.0}) f.writeDouble(v);
    f.writeInt16(0), f.writeDouble(0);
    // The count announces the records; the caller must write as many in the layout of the chosen
    // version, or the reader loses its place.
    f.writeInt16(records);
    return f;
  }
  // Closes a handmade form: a count of 1, one characteristic current of 250 with its name,
  // designation and offset 2, then 0.25 and a ShowCharNames of 1. Finding 250 again proves that
  // the reader was still in step after the records.
  static void trailer(NcDbDwgFiler& f) {
    f.writeInt16(1);
    f.writeString(L"Ток"), f.writeString(L"I1"), f.writeDouble(250), f.writeDouble(2);
    f.writeDouble(0.25), f.writeInt16(1);
  }

  NcDbDatabase db;
  NcDbObjectId qf1, qf2;
};

TEST_F(GraphFiling, BinaryFormReproducesEveryField) {
  ZT_SelectivityGraph made, back;
  fill(made);
  const std::vector<std::uint8_t> bytes = dwg(made);
  back.CurveRecs.push_back(NewCommutCurveRec());  // a record already there is dropped
  ASSERT_EQ(readDwg(back, bytes), Nc::eOk);
  // Writing the chart again and comparing bytes covers everything the writer files. The single
  // checks below catch what writer and reader might both leave out or mix up in the same way.
  EXPECT_EQ(dwg(back), bytes);
  ASSERT_EQ(back.CurveRecs.size(), 2u);
  // The last record is the telling one: a wrong length read in the first would shift all its
  // fields.
  const CommutCurveRec* r = back.CurveRecs.back();
  EXPECT_EQ(r->Device, qf2);
  EXPECT_STREQ(r->LowerText, L"QF2 B25");
  EXPECT_STREQ(r->LineType, L"DASHED");
  EXPECT_EQ(r->MiddleCurve, 1);
  EXPECT_EQ(back.CurveRecs.front()->Upper.size(), 0u);
  NcGeVector3d x;
  back.GetXDirection(x);
  EXPECT_EQ(x, NcGeVector3d(0.6, 0.8, 0));
  EXPECT_EQ(back.CharDesignations, (std::vector<std::wstring>{L"Iк1", L"Iп"}));
  EXPECT_EQ(back.CharOffsets, (std::vector<double>{5, 7.5}));

  // An empty chart writes counts of 0 and reads back the same.
  ZT_SelectivityGraph empty, emptyBack;
  ASSERT_EQ(readDwg(emptyBack, dwg(empty)), Nc::eOk);
  EXPECT_EQ(dwg(emptyBack), dwg(empty));
}

TEST_F(GraphFiling, NewerBinaryVersionIsRefusedUnread) {
  NcDbDwgFiler f = header(5, 0);
  ZT_SelectivityGraph g;
  // Writing leaves the filer at its end; reading has to start from the first item.
  f.rewind();
  EXPECT_EQ(static_cast<int>(g.dwgInFields(&f)), 1);
  // The header holds a maximum current of 1000. The 0 shows that the version was checked before
  // any of it was stored.
  EXPECT_EQ(g.IMax, 0.0);
}

TEST_F(GraphFiling, VersionTwoGetsOrdinalColoursAndFixedAttributes) {
  NcDbDwgFiler f = header(2, 2);
  f.writeDouble(0.7);  // the common line width
  for (NcDbObjectId device : {qf1, qf2}) {
    // A record of this version: the device, then for each curve the text, the label point, the
    // number of points and the points. The lower curve has one point, the upper has none.
    f.writeSoftPointerId(NcDbSoftPointerId(device));
    f.writeString(L"низ"), f.writePoint3d({1, 1, 0}), f.writeInt16(1), f.writePoint2d({3, 4});
    f.writeString(L"верх"), f.writePoint3d({2, 2, 0}), f.writeInt16(0);
  }
  // If one of these were not passed over, the trailer's count of currents would be read as 9
  // instead of 1.
  f.writeInt16(9), f.writeInt16(9), f.writeInt16(9);  // skipped
  trailer(f);
  ZT_SelectivityGraph g;
  f.rewind();
  ASSERT_EQ(g.dwgInFields(&f), Nc::eOk);
  ASSERT_EQ(g.CurveRecs.size(), 2u);
  std::int16_t colour = 0;
  for (const CommutCurveRec* r : g.CurveRecs) {
    // This version stores no colour, so the records are numbered 1 and 2 in file order.
    EXPECT_EQ(r->Color, ++colour);
    // The one width at the start of the records is copied to each of them.
    EXPECT_EQ(r->LineWidth, 0.7);
    EXPECT_STREQ(r->LineType, L"ByLayer");
    EXPECT_EQ(r->ShowMark, 1);
    // The form has no attributes either; the reader fills in these two fixed words.
    EXPECT_STREQ(r->LowerAttribute, L"нижняя");
    EXPECT_STREQ(r->UpperAttribute, L"верхняя");
    EXPECT_EQ(r->Lower.size(), 1u);
  }
  EXPECT_EQ(g.CharCurrents, std::vector<double>{250});
  EXPECT_EQ(g.ShowCharNames, 1);
}

// The devices here have no catalogue: the recomputation while reading finds no curves.
TEST_F(GraphFiling, VersionOneKeepsTheDevicesAndNumbersTheColours) {
  NcDbDwgFiler f = header(1, 2);
  // Version 1 lists bare device ids, without texts, label points or curves; the common width
  // follows the list here instead of preceding it.
  for (NcDbObjectId device : {qf1, qf2}) f.writeSoftPointerId(NcDbSoftPointerId(device));
  f.writeDouble(0.4);
  trailer(f);
  ZT_SelectivityGraph g;
  f.rewind();
  ASSERT_EQ(g.dwgInFields(&f), Nc::eOk);
  ASSERT_EQ(g.CurveRecs.size(), 2u);
  const CommutCurveRec* first = g.CurveRecs.front();
  const CommutCurveRec* second = g.CurveRecs.back();
  EXPECT_TRUE(first->Lower.empty());
  EXPECT_EQ(first->LowerTextPoint, NcGePoint3d(0, 0, 0));  // no curve: the label stays at 0
  EXPECT_EQ(first->Color, 1);
  EXPECT_EQ(second->Color, 2);
  EXPECT_EQ(second->LineWidth, 0.4);
  EXPECT_EQ(second->Device, qf2);
  EXPECT_EQ(g.CharCurrents, std::vector<double>{250});
}

TEST_F(GraphFiling, DxfHeaderReadStrictlyAndRecordsKept) {
  ZT_SelectivityGraph made;
  fill(made);
  NcDbDxfFiler out(&db);
  ASSERT_EQ(made.dxfOutFields(&out), Nc::eOk);
  const std::vector<NcDxfGroup> groups = out.written();
  std::vector<int> codes;
  bool own = false;
  // Set from the chart's own subclass marker onwards, so the groups of the base entity before it
  // are not collected.
  for (const NcDxfGroup& g : groups) {
    own = own || (g.code == 100 && g.value == "ZT_SelectivityGraph");
    if (own && (g.code < 20 || g.code >= 40)) codes.push_back(g.code);  // y and z of points left out
  }
  // The order matters as much as the codes, because the reader expects one group after the other.
  // The list ends with the header at 49: no group carries records or characteristic currents.
  EXPECT_EQ(codes, (std::vector<int>{100, 70, 10, 11, 12, 13, 71, 72, 41, 42, 43, 44, 46, 47, 48, 49}));

  ZT_SelectivityGraph back;
  back.CurveRecs.push_back(NewCommutCurveRec());
  {
    // The filer reads the given range of groups, here all of them.
    NcDbDxfFiler in(&db, &groups, 0, groups.size());
    ASSERT_EQ(back.dxfInFields(&in), Nc::eOk);
  }
  EXPECT_EQ(back.Origin, made.Origin);
  EXPECT_EQ(back.TextWidthFactor, 0.8);
  NcGeVector3d n;
  back.GetNormal(n);
  EXPECT_EQ(n, NcGeVector3d(0, 0, -1));
  EXPECT_EQ(back.CurveRecs.size(), 1u);  // what DXF does not carry stays as it was

  // A form without group 12 is refused, names the group and changes nothing.
  std::vector<NcDxfGroup> broken = groups;
  // With 12 gone the reader meets 13 where 12 is due.
  std::erase_if(broken, [](const NcDxfGroup& g) { return g.code == 12; });
  ZT_SelectivityGraph fresh;
  NcDbDxfFiler in(&db, &broken, 0, broken.size());
  // The outcome is taken from the filer, which holds the status and the message naming the group.
  fresh.dxfInFields(&in);
  EXPECT_EQ(static_cast<int>(in.filerStatus()), 1025);
  EXPECT_EQ(in.errorMessage(), L"\nОшибка: ожидался код группы 12");
  // Group 10 with the origin (100, 200, 0) stands before the gap and was already read. The origin
  // still being 0 shows that values are stored only once the whole header has been accepted.
  EXPECT_EQ(fresh.Origin, NcGePoint3d(0, 0, 0));
  EXPECT_EQ(fresh.IMax, 0.0);
}

// A drawing saved as DXF keeps the devices and characteristic currents; a file stripped of the binary
// fields by another program keeps the header.
TEST_F(GraphFiling, ChartSurvivesADrawingSaveAndLoad) {
  auto* made = new ZT_SelectivityGraph();
  fill(*made);
  const NcDbObjectId id = append(made);
  // Ids belong to one database, while handles are kept in the file. They are what finds the same
  // chart and device in the reopened drawing.
  const NcDbHandle handle = id.handle(), h2 = qf2.handle();
  // The process id in the name keeps test runs going on at the same time out of each other's
  // files.
  auto dir = std::filesystem::temp_directory_path() / ("kvgraph-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "chart.dxf", stripped = dir / "chart-dxf-only.dxf";
  ASSERT_EQ(db.saveAs(file.wstring().c_str()), Nc::eOk);
  {
    std::ifstream in(file);
    std::ofstream out(stripped);
    std::string code, value;
    bool skipping = false;
    // A DXF file is a sequence of line pairs, the group code and then its value, so both are read
    // together.
    while (std::getline(in, code) && std::getline(in, value)) {
      const int c = std::stoi(code);
      // The cut begins at this marker and lasts through the 90 and 310 groups after it. The first
      // group with another code ends it and is itself copied.
      if (c == 100 && value == "KvDwgFields") skipping = true;
      else if (skipping && c != 90 && c != 310) skipping = false;
      if (!skipping) out << code << "\n" << value << "\n";
    }
  }
  // The same checks run on both files: the header must survive in each, the records and currents
  // only in the whole one.
  for (const auto& [path, whole] : {std::pair{file, true}, std::pair{stripped, false}}) {
    NcDbDatabase other;
    ASSERT_EQ(other.readDxfFile(path.wstring().c_str()), Nc::eOk);
    NcDbObjectId back, device;
    ASSERT_EQ(other.getNcDbObjectId(back, false, handle), Nc::eOk);
    ASSERT_EQ(other.getNcDbObjectId(device, false, h2), Nc::eOk);
    NcDbObjectPointer<ZT_SelectivityGraph> g(back, NcDb::kForRead);
    ASSERT_EQ(g.openStatus(), Nc::eOk);
    EXPECT_EQ(g->IMax, 10000.0);
    EXPECT_EQ(g->TextWidthFactor, 0.8);
    if (whole) {
      ASSERT_EQ(g->CurveRecs.size(), 2u);
      // The reference must lead to the line in the reopened database, found there by its old
      // handle.
      EXPECT_EQ(g->CurveRecs.back()->Device, device);
      EXPECT_EQ(g->CurveRecs.back()->Lower.size(), 3u);
      EXPECT_EQ(g->CharCurrents, (std::vector<double>{1500, 96}));
    } else {
      // The binary fields were the only place of the records, so a chart read from the header
      // alone has none.
      EXPECT_TRUE(g->CurveRecs.empty());
    }
  }
  std::filesystem::remove_all(dir);
}

// A drawing another program wrote holds a chart as its DXF groups alone: it opens, draws (from its header: the
// devices and curves are no DXF groups) and saves.
TEST_F(GraphFiling, ChartOpensDrawsAndSavesFromItsDxfGroupsAlone) {
  auto* made = new ZT_SelectivityGraph();
  // Filled before append, which closes the chart and gives it to the database.
  fill(*made);
  append(made);
  // The helper gets the whole database and the chart's DXF class name, so the id returned by
  // append is not needed.
  nrxtest::expectSameFromDxfFieldsAlone(db, "ZT_SELECTIVITYGRAPH", false);
}

}  // namespace
