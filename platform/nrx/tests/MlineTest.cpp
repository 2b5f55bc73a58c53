#include <gtest/gtest.h>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbMline.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

// Adds a style of three elements under the name; returns its id.
NcDbObjectId addStyle(NcDbDatabase& db, const wchar_t* name) {
  NcDbDictionary* dict = nullptr;
  EXPECT_EQ(db.getMLStyleDictionary(dict, NcDb::kForWrite), Nc::eOk);
  auto* style = new NcDbMlineStyle();
  style->setName(name);
  style->setDescription(L"шина");
  style->addElement(67.5, 1);
  style->addElement(0, 2, L"CONTINUOUS");
  style->addElement(-67.5, 1);
  NcDbObjectId id;
  EXPECT_EQ(dict->setAt(name, style, id), Nc::eOk);
  style->close();
  dict->close();
  return id;
}

NcDbObjectId addMline(NcDbDatabase& db, NcDbObjectId style) {
  auto* ml = new NcDbMline();
  if (!style.isNull()) {
    EXPECT_EQ(ml->setStyle(style), Nc::eOk);
  }
  for (NcGePoint3d p : {NcGePoint3d(0, 0, 0), NcGePoint3d(1000, 0, 0), NcGePoint3d(1000, 500, 0)}) {
    EXPECT_EQ(ml->appendSeg(p), Nc::eOk);
  }
  NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
  NcDbObjectId id;
  EXPECT_EQ(ms->appendNcDbEntity(id, ml), Nc::eOk);
  ml->close();
  return id;
}

TEST(MlineStyleDictionary, MissingUntilAskedForWrite) {
  NcDbDatabase db;
  NcDbDictionary* dict = nullptr;
  EXPECT_NE(db.getMLStyleDictionary(dict, NcDb::kForRead), Nc::eOk);
  EXPECT_EQ(dict, nullptr);
  NcDbObjectId id = addStyle(db, L"ШИНОПРОВОД_В135");
  ASSERT_EQ(db.getMLStyleDictionary(dict, NcDb::kForRead), Nc::eOk);
  NcDbObjectId found;
  EXPECT_EQ(dict->getAt(L"шинопровод_в135", found), Nc::eOk);
  EXPECT_EQ(found, id);
  dict->close();
}

TEST(Mline, StyleMustBeAMlineStyleOfItsDrawing) {
  NcDbDatabase db, other;
  NcDbObjectId style = addStyle(db, L"A");
  NcDbObjectId foreign = addStyle(other, L"B");
  NcDbObjectId id = addMline(db, NcDbObjectId());
  NcDbObjectPointer<NcDbMline> ml(id, NcDb::kForWrite);
  EXPECT_EQ(ml->setStyle(db.layerTableId()), Nc::eInvalidInput);
  EXPECT_EQ(ml->setStyle(foreign), Nc::eInvalidInput);
  EXPECT_TRUE(ml->style().isNull());
  EXPECT_EQ(ml->setStyle(style), Nc::eOk);
  EXPECT_EQ(ml->style(), style);
}

TEST(Mline, SurvivesSaveAndLoadAndPassesAudit) {
  nrxtest::TempDir tmp;
  std::wstring file = tmp.file("mline.dxf");
  {
    NcDbDatabase db;
    NcDbObjectId style = addStyle(db, L"ШИНОПРОВОД_В135");
    NcDbObjectId id = addMline(db, style);
    NcDbObjectPointer<NcDbMline> ml(id, NcDb::kForWrite);
    ml->setScale(2);
    ml->setJustification(Mline::kZero);
    ml.close();
    ASSERT_EQ(db.saveAs(file.c_str()), Nc::eOk);
  }
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(file.c_str()), Nc::eOk);
  NcDbDictionary* dict = nullptr;
  ASSERT_EQ(back.getMLStyleDictionary(dict, NcDb::kForRead), Nc::eOk);
  NcDbObjectId styleId;
  EXPECT_EQ(dict->getAt(L"ШИНОПРОВОД_В135", styleId), Nc::eOk);
  dict->close();
  NcDbObjectPointer<NcDbMlineStyle> style(styleId, NcDb::kForRead);
  ASSERT_EQ(style.openStatus(), Nc::eOk);
  EXPECT_STREQ(style->description(), L"шина");
  ASSERT_EQ(style->numElements(), 3);
  EXPECT_EQ(style->elements()[1].colorIndex, 2);
  EXPECT_EQ(style->elements()[1].linetype, L"CONTINUOUS");
  EXPECT_DOUBLE_EQ(style->elements()[2].offset, -67.5);

  NcDbObjectPointer<NcDbBlockTableRecord> ms(back.modelSpaceId(), NcDb::kForRead);
  ASSERT_EQ(ms->entityIds().size(), 1u);
  NcDbObjectPointer<NcDbMline> ml(ms->entityIds()[0], NcDb::kForRead);
  ASSERT_EQ(ml.openStatus(), Nc::eOk);
  EXPECT_EQ(ml->style(), styleId);
  EXPECT_EQ(ml->scale(), 2);
  EXPECT_EQ(ml->justification(), Mline::kZero);
  ASSERT_EQ(ml->numVertices(), 3);
  EXPECT_TRUE(ml->vertexAt(2).isEqualTo(NcGePoint3d(1000, 500, 0)));

  if (!nrxtest::haveEzdxf()) GTEST_SKIP() << "/usr/bin/python3 has no ezdxf";
  std::string audit = nrxtest::ezdxfAudit(tmp.path() / "mline.dxf");
  EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit;
  EXPECT_EQ(audit.find("\nF "), std::string::npos) << audit;
}

}  // namespace
