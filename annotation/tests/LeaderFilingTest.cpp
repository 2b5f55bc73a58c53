/*
 * Tests how ZT_Leader writes and reads its fields through the DWG and DXF filers, and how leaders
 * survive a saved drawing. Filled builds a leader with telling values, DwgOut and DxfOut write it,
 * and a second leader reads the result. The two are then compared as one text made by the field
 * functions below. Records of earlier versions are put together by hand, item by item, to check
 * the defaults for what they lack. Newer versions and wrong group codes check what a stopped read
 * leaves in the target.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "annotation/tests/LeaderFixture.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbFiler.h"
#include "platform/nrx/NrxInternal.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

using Owned = std::unique_ptr<ZT_Leader>;

// A stream prints six significant digits by default, so two leaders that differ only beyond those
// compare as equal.
std::string Num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
std::string Pt(const NcGePoint3d& p) { return "(" + Num(p.x) + "," + Num(p.y) + "," + Num(p.z) + ")"; }
std::string Vec(const NcGeVector3d& v) { return Pt(NcGePoint3d(v.x, v.y, v.z)); }

// The fields the DXF form carries, and the six it does not, as texts for comparing two leaders.
std::string DxfFields(const ZT_Leader& l) {
  // Each value follows a tag, so a failed comparison shows which field differs.
  std::string out;
  NcGeVector3d v;
  NcGePoint3d p;
  l.GetXAxis(v), out += "x" + Vec(v);
  l.GetYAxis(v), out += " y" + Vec(v);
  l.GetNormal(v), out += " n" + Vec(v);
  out += " count " + std::to_string(l.vertexCount) + " v";
  for (const auto& q : l.vertices) out += Pt(q);
  l.GetShelfEndPoint(p), out += " shelf" + Pt(p);
  l.GetCapturePoint(p), out += " capture" + Pt(p);
  std::vector<std::wstring> lines;
  l.GetTextLines(lines);
  out += " lines";
  // The bar before each line keeps empty lines visible: Filled's third, empty text still adds a
  // bar, and losing it would change the result.
  for (const auto& t : lines) out += "|" + nrx::toUtf8(t);
  out += " mode " + std::to_string(l.captureMode) + " h " + Num(l.textHeight) + " wf " + Num(l.widthFactor) +
         " ls " + Num(l.lineSpacing) + " own " + std::to_string(l.eachElementOnOwnLine) + " limit " +
         std::to_string(l.shelfCharLimit) + " blocks " + nrx::toUtf8(l.textBlockNumbers);
  NcDbObjectIdArray ids;
  l.GetCapturedIds(ids);
  // Handles rather than ids are compared, because a drawing read back from a file gives its
  // objects new ids but the same handles.
  out += " ids";
  for (const auto& id : ids) out += " " + std::to_string(id.handle().value());
  out += " flags " + std::to_string(l.linesInvisible) + std::to_string(l.showEmbedded) +
         std::to_string(l.spareFlag1) + std::to_string(l.spareFlag2);
  return out;
}
std::string OtherFields(const ZT_Leader& l) {
  return "columns " + std::to_string(l.columnCount) + " frame " + std::to_string(l.tableFrame) + " twist " +
         std::to_string(l.followViewportTwist) + " annotative " + std::to_string(l.annotative) + " size " +
         Num(l.captureSize) + " scale " + Num(l.annotationScale);
}
std::string AllFields(const ZT_Leader& l) { return DxfFields(l) + " " + OtherFields(l); }

class LeaderFilingTest : public LeaderFixture {
 protected:
  // A leader whose every field differs from its construction value, holding two drawing ids.
  ZT_Leader* Filled(std::size_t vertexCount = 3) {
    // At least one vertex is needed, since MakeLeader takes the first and the last one. The points
    // lie on a curve, (0,0,0), (10,5,0.5), (20,20,1), so that a swapped or dropped coordinate
    // shows.
    std::vector<NcGePoint3d> v;
    for (std::size_t i = 0; i < vertexCount; ++i) v.emplace_back(10.0 * i, 5.0 * i * i, 0.5 * i);
    ZT_Leader* l = MakeLeader(v, {L"Кабель ВВГ 3х2.5", L"второй", L""});
    l->SetXAxis({0.6, 0.8, 0});
    l->SetYAxis({-0.8, 0.6, 0});
    // The normal is set against the cross product of the two axes, which is (0,0,1), so a reader
    // that derived it from them would be noticed.
    l->SetNormal({0, 0, -1});
    // Replaces the shelf end MakeLeader put on the last vertex; otherwise a reader falling back to
    // that vertex would go unnoticed.
    l->SetShelfEndPoint({77, 88, 0});
    l->captureMode = 1;
    l->textHeight = 3.5;
    l->widthFactor = 0.9;
    l->lineSpacing = 1.6;
    l->shelfCharLimit = -12;
    l->columnCount = 3;
    l->annotationScale = 0.01;
    l->eachElementOnOwnLine = 0;
    l->textBlockNumbers = L"2,3";
    l->annotative = 1;
    l->tableFrame = 1;
    l->followViewportTwist = 1;
    l->linesInvisible = 1;
    l->spareFlag1 = 4;
    l->showEmbedded = 1;
    l->spareFlag2 = 5;
    l->captureSize = 4.25;
    // Each call adds two new lines to db, so two filled leaders never hold the same ids.
    l->SetCapturedIds({AddToModelSpace(new NcDbLine({0, 0, 0}, {1, 1, 0})), AddToModelSpace(new NcDbLine({2, 0, 0}, {1, 1, 0}))});
    return l;
  }

  NcDbDwgFiler DwgOut(const ZT_Leader& l) {
    NcDbDwgFiler f(NcDb::kFileFiler, &db);
    EXPECT_EQ(l.dwgOutFields(&f), Nc::eOk);
    // Without the rewind the caller would start reading behind the last item written.
    f.rewind();
    return f;
  }
  std::vector<NcDxfGroup> DxfOut(const ZT_Leader& l) {
    NcDbDxfFiler f(&db);
    EXPECT_EQ(l.dxfOutFields(&f), Nc::eOk);
    return f.written();
  }
  Nc::ErrorStatus DxfIn(ZT_Leader& l, const std::vector<NcDxfGroup>& groups, std::wstring* message = nullptr) {
    NcDbDxfFiler f(&db, &groups, 0, groups.size());
    Nc::ErrorStatus es = l.dxfInFields(&f);
    // Taken before the filer goes out of scope, since the message belongs to it.
    if (message) *message = f.errorMessage();
    return es;
  }
  // The base entity's groups of a leader, then the groups given.
  std::vector<NcDxfGroup> DxfRecord(const std::vector<NcDxfGroup>& own) {
    Owned l(new ZT_Leader());
    NcDbDxfFiler f(&db);
    // The qualified call passes over ZT_Leader's own override, so only the base entity's groups
    // are written and the caller's groups can follow them.
    l->NcDbEntity::dxfOutFields(&f);
    std::vector<NcDxfGroup> groups = f.written();
    groups.insert(groups.end(), own.begin(), own.end());
    return groups;
  }
  // Keeps the codes from the ZT_Leader marker on, the marker's 100 included; the base entity's
  // groups before it are left out.
  static std::vector<int> OwnCodes(const std::vector<NcDxfGroup>& groups) {
    std::vector<int> codes;
    bool own = false;
    for (const auto& g : groups) {
      if (g.code == 100 && g.value == "ZT_Leader") own = true;
      if (own) codes.push_back(g.code);
    }
    return codes;
  }
};

TEST_F(LeaderFilingTest, DwgRoundTripKeepsEveryField) {
  Owned l(Filled()), back(new ZT_Leader());
  NcDbDwgFiler f = DwgOut(*l);
  EXPECT_EQ(back->dwgInFields(&f), Nc::eOk);
  EXPECT_EQ(AllFields(*back), AllFields(*l));
}

TEST_F(LeaderFilingTest, DxfRoundTripKeepsItsFieldsAndLeavesTheSixItLacks) {
  Owned l(Filled()), back(new ZT_Leader());
  // None of these six values equals the one Filled sets, so a DXF read that carried one over would
  // change the text taken below.
  back->columnCount = 7;
  back->tableFrame = 2;
  back->followViewportTwist = 3;
  back->annotative = 4;
  back->captureSize = 9.5;
  back->annotationScale = 0.5;
  const std::string untouched = OtherFields(*back);
  EXPECT_EQ(DxfIn(*back, DxfOut(*l)), Nc::eOk);
  EXPECT_EQ(DxfFields(*back), DxfFields(*l));
  EXPECT_EQ(OtherFields(*back), untouched);
}

TEST_F(LeaderFilingTest, PointsTakeTheCodesAfterTheAxesAndStayPointCodes) {
  {
    Owned l(Filled(4));
    const std::vector<int> codes = OwnCodes(DxfOut(*l));
    // Thirty codes are the marker, the version, nine for the axes and normal, the vertex count at
    // 71, twelve for four vertices, and three each for shelf end and capture point. Vertex i
    // starts at 13 + i, so the shelf end gets 17 and the capture point 18.
    const std::vector<int> head(codes.begin(), codes.begin() + 30);
    EXPECT_EQ(head, (std::vector<int>{100, 70, 10, 20, 30, 11, 21, 31, 12, 22, 32, 71, 13, 23, 33, 14, 24, 34,
                                      15, 25, 35, 16, 26, 36, 17, 27, 37, 18, 28, 38}));
  }
  // Seven vertices: the points past the sixth stay at 18 (X) with 28 and 38.
  Owned many(Filled(7)), back(new ZT_Leader());
  const std::vector<NcDxfGroup> groups = DxfOut(*many);
  for (const auto& g : groups) {
    EXPECT_NE(g.code, 19);
  }
  std::vector<int> codes = OwnCodes(groups);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 18), 4);  // sixth and seventh vertex, shelf end, capture point
  // Once code 18 repeats, the code no longer tells a vertex from the shelf end or the capture
  // point; only the count at 71 and the order of the points do.
  EXPECT_EQ(DxfIn(*back, groups), Nc::eOk);
  EXPECT_EQ(DxfFields(*back), DxfFields(*many));
}

TEST_F(LeaderFilingTest, ReadingReplacesTheVerticesTextsAndIds) {
  Owned small(Filled(2)), big(Filled(5));
  // The target starts with five vertices and four lines, more than the two and three it reads, so
  // leftovers or appended entries would show.
  big->SetTextLines({L"a", L"b", L"c", L"d"});
  NcDbDwgFiler f = DwgOut(*small);
  EXPECT_EQ(big->dwgInFields(&f), Nc::eOk);
  EXPECT_EQ(big->vertices.size(), 2u);
  EXPECT_EQ(AllFields(*big), AllFields(*small));
  Owned big2(Filled(5));
  EXPECT_EQ(DxfIn(*big2, DxfOut(*small)), Nc::eOk);
  EXPECT_EQ(big2->vertices, small->vertices);
}

TEST_F(LeaderFilingTest, DxfSkipsNullIds) {
  Owned l(Filled());
  NcDbObjectIdArray ids;
  l->GetCapturedIds(ids);
  // The list becomes id, null, id. After the round trip the two real ids must stand next to each
  // other in their old order.
  ids.insert(ids.begin() + 1, NcDbObjectId::kNull);
  l->SetCapturedIds(ids);
  Owned back(new ZT_Leader());
  EXPECT_EQ(DxfIn(*back, DxfOut(*l)), Nc::eOk);
  NcDbObjectIdArray read;
  back->GetCapturedIds(read);
  EXPECT_EQ(read, (NcDbObjectIdArray{ids[0], ids[2]}));
}

// A DWG record of a version before 18 as such a version wrote it: two points, no vertex count, and the items
// of the later versions up to its own.
NcDbDwgFiler OldDwg(std::uint16_t version, double textHeight = 1.5) {
  // Items stand at their place in the record, not in the order the versions added them: the shelf
  // end of version 8 and the column count of version 13 come before the lines of version 2. Moving
  // a line here shifts everything the reader takes after it. Version 9 adds no item, so its record
  // differs from version 8 only in the number.
  NcDbDwgFiler f(NcDb::kFileFiler, nullptr);
  Owned base(new ZT_Leader());
  base->NcDbEntity::dwgOutFields(&f);
  f.writeUInt16(version);
  f.writeVector3d({1, 0, 0});
  f.writeVector3d({0, 1, 0});
  f.writeVector3d({0, 0, 1});
  f.writePoint3d({0, 0, 0});
  f.writePoint3d({20, 10, 0});
  if (version >= 8) f.writePoint3d({30, 10, 0});
  f.writePoint3d({3, 4, 0});
  if (version >= 13) f.writeInt16(2);
  if (version >= 2) {
    f.writeInt16(1);
    f.writeString(L"старая");
  }
  if (version >= 3) f.writeUInt16(1);
  // Version 4 stores this height as a factor of the drawing's text size, later versions as the
  // height itself.
  if (version >= 4) f.writeDouble(textHeight);
  if (version >= 5) f.writeDouble(0.7), f.writeDouble(1.5);
  if (version >= 6) f.writeUInt16(0), f.writeInt16(20);
  if (version >= 7) f.writeString(L"2");
  if (version >= 10) f.writeInt16(0);
  if (version >= 11) f.writeInt16(1);
  if (version >= 12) f.writeInt16(1), f.writeInt16(0), f.writeInt16(0);
  if (version >= 14) f.writeInt16(1);
  if (version >= 15) f.writeInt16(0);
  if (version >= 16) f.writeInt16(1);
  if (version >= 17) f.writeDouble(6.0);
  f.rewind();
  return f;
}

TEST_F(LeaderFilingTest, OldDwgRecordsReadWithTheDefaults) {
  Owned l(new ZT_Leader());
  // Put in so that a read which clears the lines can be told from one that leaves them alone.
  l->SetTextLines({L"прежняя"});
  NcDbDwgFiler one = OldDwg(1);
  EXPECT_EQ(l->dwgInFields(&one), Nc::eOk);
  EXPECT_EQ(l->vertexCount, 2);
  EXPECT_EQ(l->vertices, (std::vector<NcGePoint3d>{{0, 0, 0}, {20, 10, 0}}));
  std::vector<std::wstring> lines;
  l->GetTextLines(lines);
  EXPECT_EQ(lines, std::vector<std::wstring>{L"прежняя"}) << "version 1 has no lines: they stay";
  EXPECT_EQ(l->captureMode, 0);
  EXPECT_EQ(l->textHeight, 1.0);
  EXPECT_EQ(l->widthFactor, 0.8);
  EXPECT_EQ(l->lineSpacing, 1.3);
  EXPECT_EQ(l->eachElementOnOwnLine, 1);
  EXPECT_EQ(l->shelfCharLimit, 50);
  EXPECT_EQ(l->textBlockNumbers, L"1");
  EXPECT_EQ(l->followViewportTwist, 1);
  EXPECT_EQ(l->columnCount, 1);
  EXPECT_DOUBLE_EQ(l->captureSize, 5.0);
  EXPECT_EQ(l->shelfEndPointValue(), NcGePoint3d(20, 10, 0));
  EXPECT_EQ(l->capturePointValue(), NcGePoint3d(3, 4, 0));

  // The text size belongs to the working drawing, as the filer was made without one. The stored
  // 1.5 becomes 1.5 x 2.0 = 3.0 for version 4.
  db.setTextsize(2.0);
  NcDbDwgFiler four = OldDwg(4, 1.5);
  EXPECT_EQ(l->dwgInFields(&four), Nc::eOk);
  EXPECT_DOUBLE_EQ(l->textHeight, 3.0);
  EXPECT_EQ(l->captureMode, 1);
  l->GetTextLines(lines);
  EXPECT_EQ(lines, std::vector<std::wstring>{L"старая"});
  // Every version up to 17 reads its own items to their end; 17 is the first with a capture size of its own.
  for (std::uint16_t version = 5; version <= 17; ++version) {
    NcDbDwgFiler old = OldDwg(version);
    EXPECT_EQ(l->dwgInFields(&old), Nc::eOk) << version;
    // Reaching the end exactly shows that the reader took as many items as the version wrote. A
    // condition off by one version would leave items over or ask for too many.
    EXPECT_TRUE(old.atEnd()) << version;
    // The text size is still 2.0, so an unchanged 1.5 shows that heights from version 5 on are not
    // multiplied.
    EXPECT_DOUBLE_EQ(l->textHeight, 1.5) << version;
    EXPECT_EQ(l->shelfEndPointValue(), version >= 8 ? NcGePoint3d(30, 10, 0) : NcGePoint3d(20, 10, 0)) << version;
    EXPECT_EQ(l->columnCount, version >= 13 ? 2 : 1) << version;
    EXPECT_EQ(l->followViewportTwist, version >= 15 ? 0 : 1) << version;
    EXPECT_DOUBLE_EQ(l->captureSize, version >= 17 ? 6.0 : 5.0) << version;
  }
}

TEST_F(LeaderFilingTest, OldDxfRecordsReadWithTheirDefaults) {
  // Version 4: two points at 13 and 14, the capture point at 15, lines, mode and an unscaled height.
  const std::vector<NcDxfGroup> own = {
      {100, "ZT_Leader"}, {70, "4"}, {10, "1"}, {20, "0"}, {30, "0"}, {11, "0"}, {21, "1"}, {31, "0"},
      {12, "0"}, {22, "0"}, {32, "1"}, {13, "0"}, {23, "0"}, {33, "0"}, {14, "20"}, {24, "10"}, {34, "0"},
      {15, "3"}, {25, "4"}, {35, "0"}, {72, "1"}, {300, "строка"}, {73, "1"}, {40, "1.5"}};
  // Set to 2.0 to show that the DXF form of version 4 keeps 1.5, where the DWG form of the same
  // version gives 3.0.
  db.setTextsize(2.0);
  Owned l(new ZT_Leader());
  l->columnCount = 4;
  EXPECT_EQ(DxfIn(*l, DxfRecord(own)), Nc::eOk);
  EXPECT_EQ(l->vertices, (std::vector<NcGePoint3d>{{0, 0, 0}, {20, 10, 0}}));
  // The record has no group for the shelf end, so it falls on the last vertex and the point at 15
  // is the capture point.
  EXPECT_EQ(l->shelfEndPointValue(), NcGePoint3d(20, 10, 0));
  EXPECT_EQ(l->capturePointValue(), NcGePoint3d(3, 4, 0));
  EXPECT_DOUBLE_EQ(l->textHeight, 1.5);
  // The default differs by form: 1.0 here, but 0.8 for a DWG record without a width factor.
  EXPECT_EQ(l->widthFactor, 1.0);
  EXPECT_EQ(l->shelfCharLimit, 50);
  EXPECT_EQ(l->columnCount, 4) << "not in the DXF form";
}

TEST_F(LeaderFilingTest, ANewerVersionIsRefusedWithNothingRead) {
  Owned l(Filled()), target(Filled(2));
  const std::string before = AllFields(*target);
  NcDbDwgFiler f(NcDb::kFileFiler, nullptr);
  l->NcDbEntity::dwgOutFields(&f);
  // The record ends after the version number, so the refusal has to come from the number alone,
  // before any further item is asked for.
  f.writeUInt16(20);
  f.rewind();
  EXPECT_EQ(target->dwgInFields(&f), Nc::eNotImplementedYet);
  EXPECT_EQ(AllFields(*target), before);

  // Here all groups of a three-vertex leader follow the version, so the two-vertex target would
  // visibly change if reading went on past it.
  std::vector<NcDxfGroup> groups = DxfOut(*l);
  for (auto& g : groups)
    if (g.code == 70) g.value = "20";
  EXPECT_EQ(DxfIn(*target, groups), Nc::eNotImplementedYet);
  EXPECT_EQ(static_cast<int>(Nc::eNotImplementedYet), 1);
  EXPECT_EQ(AllFields(*target), before);
}

TEST_F(LeaderFilingTest, AWrongGroupCodeStopsWithTheExpectedCodeAndKeepsWhatWasRead) {
  Owned l(Filled()), target(new ZT_Leader());
  std::vector<NcDxfGroup> groups = DxfOut(*l);
  // The text height is expected at 40. It comes after the vertices, lines and mode and before the
  // width factor, which is why the first three are read and the last keeps its construction value.
  for (auto& g : groups)
    if (g.code == 40) g.code = 43;
  std::wstring message;
  EXPECT_EQ(DxfIn(*target, groups, &message), static_cast<Nc::ErrorStatus>(1025));
  EXPECT_EQ(message, L"nОшибка: ожидался код группы 40");
  EXPECT_EQ(target->vertices, l->vertices);
  EXPECT_EQ(target->captureMode, 1);
  std::vector<std::wstring> lines;
  target->GetTextLines(lines);
  EXPECT_EQ(lines.size(), 3u);
  EXPECT_EQ(target->widthFactor, 1.0) << "not reached";
}

TEST_F(LeaderFilingTest, ASavedDrawingKeepsEveryFieldAndPassesTheAudit) {
  nrxtest::TempDir dir;
  std::string expected[2];
  NcDbObjectId ids[2];
  for (int i = 0; i < 2; ++i) {
    // Nine vertices run past the sixth, so the saved file also holds repeated codes 18.
    ZT_Leader* l = Filled(i == 0 ? 3 : 9);
    ids[i] = AddToModelSpace(l);
    NcDbObjectPointer<ZT_Leader> open(ids[i], NcDb::kForRead);
    // The expected text is taken from the leader in the drawing. The pointer closes it at the end
    // of each pass, before saveAs.
    expected[i] = AllFields(*open.object());
  }
  ASSERT_EQ(db.saveAs(dir.file("leaders.dxf").c_str()), Nc::eOk);
  NcDbDatabase reread(false);
  ASSERT_EQ(reread.readDxfFile(dir.file("leaders.dxf").c_str()), Nc::eOk);
  // The drawing just read becomes the working one while its leaders are opened and compared. It is
  // a local object, so db is set again below before it is destroyed.
  ncdbHostApplicationServices()->setWorkingDatabase(&reread);
  for (int i = 0; i < 2; ++i) {
    NcDbObjectId id;
    ASSERT_EQ(reread.getNcDbObjectId(id, false, ids[i].handle()), Nc::eOk);
    NcDbObjectPointer<ZT_Leader> open(id, NcDb::kForRead);
    ASSERT_TRUE(open) << i;
    // All fields are compared, also the six the DXF groups lack, so the saved file must carry
    // those beside the groups.
    EXPECT_EQ(AllFields(*open.object()), expected[i]);
  }
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
  // The audit runs only where ezdxf is installed; elsewhere the comparison above decides alone.
  if (nrxtest::haveEzdxf()) {
    const std::string audit = nrxtest::ezdxfAudit(dir.path() / "leaders.dxf");
    EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit;
  }
}

// A drawing another program wrote holds leaders as their DXF groups alone: they open, draw (the six fields the
// DXF form lacks at their defaults) and save.
TEST_F(LeaderFilingTest, LeadersOpenDrawAndSaveFromTheirDxfGroupsAlone) {
  // With three vertices each point has a code of its own, 13 to 17; with nine, the last four
  // vertices, the shelf end and the capture point share 18.
  AddToModelSpace(Filled(3));
  AddToModelSpace(Filled(9));
  nrxtest::expectSameFromDxfFieldsAlone(db, "ZT_LEADER", false);
}

}  // namespace
