/*
 * Checks multileaders in memory and through saved DXF files: their leader lines and vertices, the
 * side on which the text stands, the text itself, and what is written out and read back. Leader()
 * builds the sample that most tests start from, and ExpectLeadersText() looks for the same values,
 * so the two must be changed together. Lines are addressed by the index that the add calls return.
 * After a file is read into another database, objects are found again by their handle, since an id
 * belongs to one database.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbMLeader.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcGi.h"
#include "platform/nrx/tests/NrxTestSupport.h"
#include "platform/shared/tests/TestPaths.h"

namespace {

using Points = std::vector<NcGePoint3d>;

// The vertices of one leader line from the arrow point on. An index that does not exist gives an
// empty list, which then fails the comparison in the test.
Points VerticesOf(const NcDbMLeader& m, int line) {
  int n = 0;
  Points out;
  if (m.numVertices(line, n) != Nc::eOk) return out;
  for (int i = 0; i < n; ++i) {
    NcGePoint3d p;
    m.getVertex(line, i, p);
    out.push_back(p);
  }
  return out;
}

// One cluster, one line from the arrow point through the points given; a text of two paragraphs.
NcDbMLeader* Leader(const Points& points, const wchar_t* contents = L"\\W0.80;ЩР-1\\PАВ-16") {
  auto* m = new NcDbMLeader();
  int cluster = 0, line = 0;
  // Each add call returns the index that the next call needs: the cluster for the line, the line
  // for its vertices.
  m->addLeader(cluster);
  m->addLeaderLine(cluster, line);
  for (const NcGePoint3d& p : points) m->addLastVertex(line, p);
  NcDbMText text;
  text.setContents(contents);
  text.setTextHeight(3.5);
  text.setRotation(0.25);
  // The text is a local object that ends with this function, so the multileader has to keep a copy
  // of its own. In the contents, \W0.80; sets the character width and \P starts the second
  // paragraph.
  m->setMText(&text);
  m->setTextLineSpacingFactor(0.78);
  return m;
}

// The text Leader() gives, as the multileader hands it out.
void ExpectLeadersText(const NcDbMLeader& m) {
  // mtext() hands out a new object that the caller must delete, so it goes into a unique_ptr.
  std::unique_ptr<NcDbMText> text(m.mtext());
  ASSERT_TRUE(text);
  EXPECT_STREQ(text->contents(), L"\\W0.80;ЩР-1\\PАВ-16");
  EXPECT_DOUBLE_EQ(text->textHeight(), 3.5);
  EXPECT_NEAR(text->rotation(), 0.25, 1e-12);
  EXPECT_DOUBLE_EQ(m.textLineSpacingFactor(), 0.78);
}

class MLeaderTest : public testing::Test {
 protected:
  void SetUp() override { ncdbHostApplicationServices()->setWorkingDatabase(&db); }
  // The host keeps a plain pointer to the working database, so it is cleared here, before the
  // member db is destroyed.
  void TearDown() override { ncdbHostApplicationServices()->setWorkingDatabase(nullptr); }
  // Appends the entity to model space and closes it. The database owns it from then on, and the
  // tests go on with the id.
  NcDbObjectId Add(NcDbEntity* ent) {
    NcDbObjectId id;
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    EXPECT_EQ(ms->appendNcDbEntity(id, ent), Nc::eOk);
    ent->close();
    return id;
  }
  NcDbDatabase db;
};

TEST_F(MLeaderTest, VerticesAreAddedRemovedAndMovedAtBothEnds) {
  std::unique_ptr<NcDbMLeader> m(Leader({{0, 0, 0}, {10, 10, 0}}));
  std::vector<int> lines;
  m->getLeaderLineIndexes(lines);
  ASSERT_EQ(lines, std::vector<int>{0});
  // The first vertex duplicated in front, the second moved to the middle of the old first segment.
  m->addFirstVertex(0, {0, 0, 0});
  m->setVertex(0, 1, {5, 5, 0});
  EXPECT_EQ(VerticesOf(*m, 0), (Points{{0, 0, 0}, {5, 5, 0}, {10, 10, 0}}));
  // The second removed: the first taken off and put back at its place.
  NcGePoint3d first;
  // Removing the first vertex leaves (5,5), (10,10), and setFirstVertex() then overwrites (5,5)
  // with the kept point. Three vertices become two and the arrow stays at the origin.
  m->getFirstVertex(0, first);
  m->removeFirstVertex(0);
  m->setFirstVertex(0, first);
  EXPECT_EQ(VerticesOf(*m, 0), (Points{{0, 0, 0}, {10, 10, 0}}));
  m->setLastVertex(0, {-20, 10, 0});
  NcGePoint3d last;
  m->getLastVertex(0, last);
  EXPECT_EQ(last, NcGePoint3d(-20, 10, 0));
  m->removeLastVertex(0);
  // Two vertices were left: the first removal succeeds, and this one is refused because it would
  // empty the line.
  EXPECT_EQ(m->removeLastVertex(0), Nc::eInvalidInput) << "a line keeps one vertex";
  int n = 0;
  EXPECT_EQ(m->numVertices(7, n), Nc::eInvalidIndex);
}

TEST_F(MLeaderTest, TheTextStandsAtTheDoglegOnTheSideOfTheLastSegment) {
  // The last segments run to x = 10 and to x = -10. The text has to lie beyond that end, away from
  // the arrow, in both directions.
  std::unique_ptr<NcDbMLeader> right(Leader({{0, 0, 0}, {10, 10, 0}})), left(Leader({{0, 0, 0}, {-10, 10, 0}}));
  EXPECT_GT(right->textLocation().x, 10);
  EXPECT_LT(left->textLocation().x, -10);
  NcDbExtents ext;
  ASSERT_EQ(right->getGeomExtents(ext), Nc::eOk);
  // The left edge is the arrow point at x = 0. The right edge must lie past the point where the
  // text starts, so its width is part of the extents.
  EXPECT_EQ(ext.minPoint().x, 0);
  EXPECT_GT(ext.maxPoint().x, right->textLocation().x) << "the text counts";
  NcGiWorldDraw wd;
  right->worldDraw(&wd);
  int texts = 0;
  // Each comparison adds 0 or 1. The \P in the contents splits the text, so two text primitives
  // are expected.
  for (const NcGiPrimitive& p : wd.primitives()) texts += p.kind == NcGiPrimitive::kText;
  EXPECT_EQ(texts, 2) << "one text for each paragraph";
}

TEST_F(MLeaderTest, TheTextIsTakenAsACopyAndGivenAsOne) {
  std::unique_ptr<NcDbMLeader> m(Leader({{0, 0, 0}, {10, 10, 0}}));
  ExpectLeadersText(*m);
  m->setContentType(NcDbMLeaderStyle::kNoneContent);
  // Once the content type is none, no text is handed out, although one was set before.
  EXPECT_EQ(m->mtext(), nullptr);
}

TEST_F(MLeaderTest, ADrawingKeepsItsMultileadersWithTheirReactorsAndPassesTheAudit) {
  // The line is added first, because its id is needed as the reactor of the multileader.
  const NcDbObjectId reactor = Add(new NcDbLine({0, 0, 0}, {1, 0, 0}));
  NcDbMLeader* two = Leader({{0, 0, 0}, {5, 5, 0}, {10, 5, 0}});
  int cluster = 0, line = 0;
  // A second cluster with a line of its own. The calls fill cluster and line with the new indexes,
  // so the vertices below go to the second line.
  two->addLeader(cluster);
  two->addLeaderLine(cluster, line);
  two->addLastVertex(line, {20, 0, 0});
  two->addLastVertex(line, {30, 8, 0});
  two->addPersistentReactor(reactor);
  const NcDbObjectId id = Add(two);
  NcDbMLeader* bare = new NcDbMLeader();
  // This form starts the line at the given point and returns its index in line, without a separate
  // addLeader() call.
  bare->addLeaderLine(NcGePoint3d(50, 0, 0), line);
  bare->addLastVertex(line, {60, 10, 0});
  bare->setContentType(NcDbMLeaderStyle::kNoneContent);
  const NcDbObjectId bareId = Add(bare);

  nrxtest::TempDir dir;
  ASSERT_EQ(db.saveAs(dir.file("ml.dxf").c_str()), Nc::eOk);
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(dir.file("ml.dxf").c_str()), Nc::eOk) << nrx::toUtf8(back.lastFileError());
  NcDbObjectId again, bareAgain;
  ASSERT_EQ(back.getNcDbObjectId(again, false, id.handle()), Nc::eOk);
  ASSERT_EQ(back.getNcDbObjectId(bareAgain, false, bareId.handle()), Nc::eOk);
  {
    NcDbObjectPointer<NcDbMLeader> m(again, NcDb::kForRead);
    ASSERT_EQ(m.openStatus(), Nc::eOk);
    std::vector<int> lines;
    m->getLeaderLineIndexes(lines);
    // The indexes run on across clusters: the line of the second cluster is 1 and does not start
    // again at 0.
    ASSERT_EQ(lines, (std::vector<int>{0, 1}));
    EXPECT_EQ(VerticesOf(*m.object(), 0), (Points{{0, 0, 0}, {5, 5, 0}, {10, 5, 0}}));
    EXPECT_EQ(VerticesOf(*m.object(), 1), (Points{{20, 0, 0}, {30, 8, 0}}));
    ExpectLeadersText(*m.object());
    NcDbObjectId backReactor;
    // The reactor must be the line as read into the new database, so it is looked up there by the
    // handle it had in the first one.
    ASSERT_EQ(back.getNcDbObjectId(backReactor, false, reactor.handle()), Nc::eOk);
    EXPECT_TRUE(m->hasPersistentReactor(backReactor));
  }
  {
    NcDbObjectPointer<NcDbMLeader> m(bareAgain, NcDb::kForRead);
    ASSERT_EQ(m.openStatus(), Nc::eOk);
    EXPECT_EQ(m->contentType(), NcDbMLeaderStyle::kNoneContent);
    EXPECT_EQ(VerticesOf(*m.object(), 0), (Points{{50, 0, 0}, {60, 10, 0}}));
  }
  if (nrxtest::haveEzdxf()) {
    const std::string audit = nrxtest::ezdxfAudit(dir.path() / "ml.dxf");
    EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit;
    // Another reader finds the lines, their vertices (the landing point apart) and the text.
    const std::string read = nrxtest::runCommand(
        "/usr/bin/python3 -c \"import sys, ezdxf\n"
        "ml = [e for e in ezdxf.readfile(sys.argv[1]).modelspace() if e.dxftype() == 'MULTILEADER'][0]\n"
        "c = ml.context\n"
        "print([[tuple(v) for v in l.vertices] for l in c.leaders[0].lines], tuple(c.leaders[0].last_leader_point), c.mtext.default_content)\n"
        "\" '" + (dir.path() / "ml.dxf").string() + "' 2>&1");
    // Three vertices were given, but two are listed here: the end (10,5) is kept as the landing
    // point of the cluster. Only the first cluster is printed.
    EXPECT_NE(read.find("[[(0.0, 0.0, 0.0), (5.0, 5.0, 0.0)]] (10.0, 5.0, 0.0) \\W0.80;ЩР-1\\PАВ-16"), std::string::npos)
        << read;
  }
}

TEST_F(MLeaderTest, AnotherProgramsMultileaderIsSavedAsReadUntilChanged) {
  const std::string file = std::string(kvtest::SourceDir()) + "/platform/nrx/tests/every-kind.dxf";
  ASSERT_EQ(db.readDxfFile(nrx::fromUtf8(file).c_str()), Nc::eOk);
  NcDbObjectId id;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
    // Opening an entity as NcDbMLeader fails for other kinds, which makes the open status the
    // filter. With several multileaders the last one would be taken.
    for (NcDbObjectId e : ms->entityIds())
      if (NcDbObjectPointer<NcDbMLeader>(e, NcDb::kForRead).openStatus() == Nc::eOk) id = e;
  }
  ASSERT_FALSE(id.isNull());
  // The handle is needed in hexadecimal, as the file writes it under group code 5.
  wchar_t hex[32];
  id.handle().getIntoAsciiBuffer(hex, 32);
  const std::string handle = nrx::toUtf8(hex);
  // The groups of the entity in a saved file, from its handle to the next entity.
  auto groupsIn = [&](const std::filesystem::path& p) {
    const std::string text = nrxtest::readText(p);
    // The line breaks around code and handle make both match as whole lines, so a longer handle
    // with the same beginning is not found. The part ends before the next group 0, which starts
    // another entity. A missing handle gives an empty string.
    const std::size_t at = text.find("\n  5\n" + handle + "\n");
    return at == std::string::npos ? std::string() : text.substr(at, text.find("\n  0\n", at) - at);
  };
  nrxtest::TempDir dir;
  ASSERT_EQ(db.saveAs(dir.file("same.dxf").c_str()), Nc::eOk);
  const std::string source = nrxtest::readText(file);
  const std::size_t at = source.find("\n  5\n" + handle + "\n");
  ASSERT_NE(at, std::string::npos);
  // The saved groups must equal those of the source file character by character, which also covers
  // data the class does not interpret.
  EXPECT_EQ(groupsIn(dir.path() / "same.dxf"), source.substr(at, source.find("\n  0\n", at) - at));
  {
    // The braces close the multileader again before the drawing is saved.
    NcDbObjectPointer<NcDbMLeader> m(id, NcDb::kForWrite);
    std::vector<int> lines;
    m->getLeaderLineIndexes(lines);
    ASSERT_FALSE(lines.empty());
    std::unique_ptr<NcDbMText> text(m->mtext());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), L"Выноска");
    // This changes only the copy handed out by mtext(). The multileader takes the new contents
    // with the setMText() call that follows.
    text->setContents(L"Изменена");
    m->setMText(text.get());
  }
  ASSERT_EQ(db.saveAs(dir.file("changed.dxf").c_str()), Nc::eOk);
  // After a change the groups may differ from the source file, so only the new text is looked for,
  // within this entity's own groups.
  EXPECT_NE(groupsIn(dir.path() / "changed.dxf").find("Изменена"), std::string::npos);
  if (nrxtest::haveEzdxf()) {
    const std::string audit = nrxtest::ezdxfAudit(dir.path() / "changed.dxf");
    EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit;
  }
}

}  // namespace
