#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/nrx/DxfRead.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbMline.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"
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

NcDbObjectId addMline(NcDbDatabase& db, NcDbObjectId style, std::size_t vertices = 3) {
  auto* ml = new NcDbMline();
  if (!style.isNull()) {
    EXPECT_EQ(ml->setStyle(style), Nc::eOk);
  }
  const std::vector<NcGePoint3d> points{NcGePoint3d(0, 0, 0), NcGePoint3d(1000, 0, 0), NcGePoint3d(1000, 500, 0)};
  for (std::size_t i = 0; i < vertices && i < points.size(); ++i) {
    EXPECT_EQ(ml->appendSeg(points[i]), Nc::eOk);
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

// What other programs require of a multiline: at each vertex a direction, a miter and the parameters of each
// element of its style. A file whose multiline disagrees with its style (an element more or fewer at a vertex, a
// miter of no length) reads with the multiline regenerated from its vertices, counted with the values replaced;
// the save holds each element at each vertex, reads without mending, comes back the same and passes the audit. A
// multiline that agrees is read as it is, and so is a lone vertex made by a program.
TEST(Mline, VerticesThatDisagreeWithTheStyleAreRegeneratedAtTheRead) {
  nrxtest::TempDir tmp;
  auto saved = [&](std::size_t vertices) {
    NcDbDatabase db;
    addMline(db, addStyle(db, L"ШИНОПРОВОД_В135"), vertices);
    EXPECT_EQ(db.saveAs(tmp.file("sound.dxf").c_str()), Nc::eOk);
    return nrxtest::readText(tmp.path() / "sound.dxf");
  };
  const std::string sound = saved(3), lone = saved(1);
  // The groups of a vertex's first element: its line parameters and its fill's.
  auto firstElement = [](const std::string& text) {
    const std::size_t at = text.find(" 74\n", text.find("\nAcDbMline\n"));
    return std::make_pair(at, text.find(" 74\n", at + 1) - at);
  };
  const auto [element, elementSize] = firstElement(sound);
  const std::size_t loneElements = firstElement(lone).first;
  const std::size_t miter = sound.find(" 13\n", sound.find("\nAcDbMline\n"));
  struct Case {
    const char* name;
    std::string content;
    bool mended;
    std::size_t vertices;
  } cases[] = {
      {"agreeing", sound, false, 3},
      {"lone vertex", lone, false, 1},
      {"an element fewer", std::string(sound).erase(element, elementSize), true, 3},
      {"an element more", std::string(sound).insert(element, sound.substr(element, elementSize)), true, 3},
      {"miter of no length",
       std::string(sound).replace(miter, sound.find(" 74\n", miter) - miter, " 13\n0.0\n 23\n0.0\n 33\n0.0\n"), true, 3},
      {"lone vertex without its elements",
       std::string(lone).erase(loneElements, lone.find("\n  0\n", loneElements) + 1 - loneElements), true, 1},
  };
  std::wstring shown;
  NcEdTextSink previous = ncedSetCommandLineSink([&](const std::wstring& s) { shown += s; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(tmp.path() / "read.dxf", std::ios::binary) << c.content;
    NcDbDatabase db(false);
    bool mended = false;
    shown.clear();
    ASSERT_EQ(ncdbReadDxfFile(&db, tmp.file("read.dxf").c_str(), false, mended), Nc::eOk) << nrx::toUtf8(db.lastFileError());
    EXPECT_EQ(mended, c.mended) << nrx::toUtf8(shown);
    if (c.mended) {
      EXPECT_NE(shown.find(L"заменены недопустимые значения: 1"), std::wstring::npos) << nrx::toUtf8(shown);
    }
    ASSERT_EQ(db.saveAs(tmp.file("first.dxf").c_str()), Nc::eOk);
    const std::string first = nrxtest::readText(tmp.path() / "first.dxf");
    if (!c.mended) {
      EXPECT_EQ(first, c.content);
    }
    // Three elements at each vertex.
    const std::size_t from = first.find("\nAcDbMline\n"), to = first.find("\n  0\n", from);
    std::size_t elements = 0;
    for (std::size_t at = first.find(" 74\n", from); at < to; at = first.find(" 74\n", at + 1)) ++elements;
    EXPECT_EQ(elements, 3 * c.vertices);
    NcDbDatabase back(false);
    ASSERT_EQ(ncdbReadDxfFile(&back, tmp.file("first.dxf").c_str(), false, mended), Nc::eOk);
    EXPECT_FALSE(mended) << nrx::toUtf8(shown);
    ASSERT_EQ(back.saveAs(tmp.file("second.dxf").c_str()), Nc::eOk);
    EXPECT_EQ(nrxtest::readText(tmp.path() / "second.dxf"), first);
    if (nrxtest::haveEzdxf()) {
      EXPECT_EQ(nrxtest::ezdxfAudit(tmp.path() / "first.dxf"), "ERRORS 0\n");
    }
  }
  ncedSetCommandLineSink(previous);
}

}  // namespace
