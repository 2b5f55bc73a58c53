// The drawing's current annotation scale: what a drawing names in its header, the 1:1 scale of one that names
// none, and a scale set by the program kept through a save.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/nrx/NcDbAnnotationScale.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

TEST(AnnotationScale, ADrawingNamingNoneHasOneToOneAndASetScaleSurvivesASave) {
  nrxtest::TempDir tmp;
  NcDbDatabase db;
  EXPECT_EQ(ncdbCannoscaleName(&db), L"1:1");
  EXPECT_EQ(ncdbCannoscaleValue(&db), 1.0);
  EXPECT_EQ(ncdbSetCannoscale(&db, L"", 0.5), Nc::eInvalidInput);
  EXPECT_EQ(ncdbSetCannoscale(&db, L"1:2", 0.0), Nc::eInvalidInput);
  ASSERT_EQ(ncdbSetCannoscale(&db, L"1:50", 0.02), Nc::eOk);
  ASSERT_EQ(ncdbSetCannoscale(&db, L"1:100", 0.01), Nc::eOk);  // replaces, does not add
  ASSERT_EQ(db.saveAs(tmp.file("scaled.dxf").c_str()), Nc::eOk);
  const std::string text = nrxtest::readText(tmp.path() / "scaled.dxf");
  EXPECT_EQ(text.find("$CANNOSCALE\n"), text.rfind("$CANNOSCALE\n"));
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(tmp.file("scaled.dxf").c_str()), Nc::eOk);
  EXPECT_EQ(ncdbCannoscaleName(&back), L"1:100");
  EXPECT_DOUBLE_EQ(ncdbCannoscaleValue(&back), 0.01);
  if (nrxtest::haveEzdxf()) {
    const std::string audit = nrxtest::ezdxfAudit(tmp.path() / "scaled.dxf");
    EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit;
  }
}

TEST(AnnotationScale, TheHeaderOfAnotherProgramsDrawingIsRead) {
  nrxtest::TempDir tmp;
  NcDbDatabase db;
  ASSERT_EQ(db.saveAs(tmp.file("plain.dxf").c_str()), Nc::eOk);
  std::string text = nrxtest::readText(tmp.path() / "plain.dxf");
  const std::size_t at = text.find("  9\n$HANDSEED");
  ASSERT_NE(at, std::string::npos);
  text.insert(at, "  9\n$CANNOSCALE\n  2\n1:20\n  9\n$CANNOSCALEVALUE\n 40\n0.05\n");
  std::ofstream(tmp.path() / "other.dxf") << text;
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(tmp.file("other.dxf").c_str()), Nc::eOk);
  EXPECT_EQ(ncdbCannoscaleName(&back), L"1:20");
  EXPECT_DOUBLE_EQ(ncdbCannoscaleValue(&back), 0.05);
}

}  // namespace
