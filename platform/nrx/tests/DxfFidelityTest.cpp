#include <gtest/gtest.h>

#include <fstream>

#include "platform/nrx/DxfRead.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/tests/NrxTestSupport.h"
#include "platform/shared/tests/TestPaths.h"

namespace {

std::wstring fixture(const char* name) {
  return nrx::fromUtf8(std::string(kvtest::SourceDir()) + "/host/tests/fidelity/" + name);
}

NcDbObjectId byHandle(NcDbDatabase& db, std::uint64_t h) {
  NcDbObjectId id;
  db.getNcDbObjectId(id, false, NcDbHandle(h));
  return id;
}

// The groups of the object with that handle in a saved file, as "code=value" lines.
std::string objectText(const std::string& file, const std::string& handle) {
  std::size_t at = file.find("\n  5\n" + handle + "\n");
  if (at == std::string::npos) return {};
  std::size_t end = file.find("\n  0\n", at);
  return file.substr(at, end - at);
}

void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

}  // namespace

// An R2004 file in ANSI_1251: layer names that differ only in Cyrillic stay two layers, texts and \U+
// escapes become their characters, and the saved drawing names the code page it came with.
TEST(DxfFidelity, CodePageFileReadsIntoUnicode) {
  nrxtest::TempDir tmp;
  const std::string cp1251Layer1 = "\xD1\xEB\xEE\xE9", cp1251Layer2 = "\xD1\xEB\xEE\xE9\xE9";  // Слой, Слойй
  std::string text =
      "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1018\n  9\n$DWGCODEPAGE\n  3\nANSI_1251\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\nLINE\n  5\n20\n100\nAcDbEntity\n  8\n" + cp1251Layer1 + "\n100\nAcDbLine\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n"
      "  0\nTEXT\n  5\n21\n100\nAcDbEntity\n  8\n" + cp1251Layer2 + "\n100\nAcDbText\n 10\n0\n 20\n0\n 40\n2\n"
      "  1\n\xCF\xF0\xE8\xE2\xE5\xF2 \\U+263A\n100\nAcDbText\n"
      "  0\nENDSEC\n  0\nEOF\n";
  // The reader wants the tables and the named-objects dictionary of a whole drawing: take them from a saved one.
  NcDbDatabase base;
  std::wstring basePath = tmp.file("base.dxf");
  ASSERT_EQ(base.saveAs(basePath.c_str()), Nc::eOk);
  std::string whole = nrxtest::readText(tmp.path() / "base.dxf");
  std::size_t tables = whole.find("  0\nSECTION\n  2\nTABLES"), entities = whole.find("  0\nSECTION\n  2\nENTITIES");
  std::size_t objects = whole.find("  0\nSECTION\n  2\nOBJECTS");
  std::string drawing = text.substr(0, text.find("  0\nSECTION\n  2\nENTITIES")) +
                        whole.substr(tables, entities - tables) + text.substr(text.find("  0\nSECTION\n  2\nENTITIES"));
  drawing.insert(drawing.rfind("  0\nEOF"), whole.substr(objects, whole.rfind("  0\nEOF") - objects));
  writeBytes(tmp.path() / "cp1251.dxf", drawing);

  NcDbDatabase db(false);
  ASSERT_EQ(db.readDxfFile(tmp.file("cp1251.dxf").c_str()), Nc::eOk) << db.lastFileError();
  NcDbObjectPointer<NcDbLine> line(byHandle(db, 0x20), NcDb::kForRead);
  NcDbObjectPointer<NcDbText> label(byHandle(db, 0x21), NcDb::kForRead);
  ASSERT_TRUE(line && label);
  EXPECT_STREQ(line->layer(), L"Слой");
  EXPECT_STREQ(label->layer(), L"Слойй");
  EXPECT_EQ(std::wstring(label->textString()), L"Привет ☺");
  line.close();
  label.close();
  ASSERT_EQ(db.saveAs(tmp.file("saved.dxf").c_str()), Nc::eOk);
  std::string saved = nrxtest::readText(tmp.path() / "saved.dxf");
  EXPECT_NE(saved.find("$DWGCODEPAGE\n  3\nANSI_1251\n"), std::string::npos);
  EXPECT_NE(saved.find("$ACADVER\n  1\nAC1027\n"), std::string::npos);
  EXPECT_NE(saved.find("Привет ☺"), std::string::npos);
}

// An R12 drawing opens: its blocks get block records, model space its entities, a block reference its
// attributes; the save reads back.
TEST(DxfFidelity, R12DrawingOpensAndSavesWhole) {
  nrxtest::TempDir tmp;
  NcDbDatabase db(false);
  ASSERT_EQ(db.readDxfFile(fixture("r12.dxf").c_str()), Nc::eOk) << db.lastFileError();
  NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
  ASSERT_TRUE(ms);
  int inserts = 0, attributes = 0;
  std::vector<std::wstring> layers;
  for (NcDbObjectId id : ms->entityIds()) {
    NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
    layers.push_back(ent->layer());
    if (auto* ref = NcDbBlockReference::cast(ent.object())) {
      ++inserts;
      attributes += static_cast<int>(ref->attributeIds().size());
    }
  }
  ms.close();
  EXPECT_EQ(inserts, 2);
  EXPECT_EQ(attributes, 2);
  EXPECT_EQ(layers[0], L"Слой-1");
  EXPECT_EQ(layers[1], L"Слой-2");
  NcDbObjectPointer<NcDbBlockTable> blocks(db.blockTableId(), NcDb::kForRead);
  EXPECT_TRUE(blocks->has(L"Блок-1"));
  blocks.close();
  ASSERT_EQ(db.saveAs(tmp.file("saved.dxf").c_str()), Nc::eOk);
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(tmp.file("saved.dxf").c_str()), Nc::eOk) << back.lastFileError();
  if (nrxtest::haveEzdxf()) { EXPECT_EQ(nrxtest::ezdxfAudit(tmp.path() / "saved.dxf"), "ERRORS 0\n"); }
}

// A changed entity keeps what its class does not write (linetype scale, transparency, other applications'
// extended data) while its own fields change; a colour set anew replaces the true colour the file gave.
TEST(DxfFidelity, ChangedEntityKeepsTheFilesOtherData) {
  nrxtest::TempDir tmp;
  NcDbDatabase db(false);
  ASSERT_EQ(db.readDxfFile(fixture("r2018.dxf").c_str()), Nc::eOk) << db.lastFileError();
  {
    NcDbObjectPointer<NcDbLine> line(byHandle(db, 0x35), NcDb::kForWrite);
    ASSERT_TRUE(line);
    line->transformBy(NcGeMatrix3d::translation(NcGeVector3d(0, 7, 0)));
  }
  ASSERT_EQ(db.saveAs(tmp.file("moved.dxf").c_str()), Nc::eOk);
  std::string moved = objectText(nrxtest::readText(tmp.path() / "moved.dxf"), "35");
  for (const char* kept : {"\n 48\n2.5", "\n440\n", "\n420\n", "\n1001\nKVTEST\n1000\nметка", "\n1001\nДРУГОЕ\n", "\n 21\n7.0"})
    EXPECT_NE(moved.find(kept), std::string::npos) << kept << " in\n" << moved;
  {
    NcDbObjectPointer<NcDbLine> line(byHandle(db, 0x35), NcDb::kForWrite);
    line->setColorIndex(2);
  }
  ASSERT_EQ(db.saveAs(tmp.file("recoloured.dxf").c_str()), Nc::eOk);
  std::string recoloured = objectText(nrxtest::readText(tmp.path() / "recoloured.dxf"), "35");
  EXPECT_NE(recoloured.find("\n 62\n2\n"), std::string::npos) << recoloured;
  EXPECT_EQ(recoloured.find("\n420\n"), std::string::npos) << recoloured;
  EXPECT_NE(recoloured.find("\n1001\nKVTEST\n"), std::string::npos) << recoloured;
  if (nrxtest::haveEzdxf()) { EXPECT_EQ(nrxtest::ezdxfAudit(tmp.path() / "recoloured.dxf"), "ERRORS 0\n"); }
}

// The attribute of a mirrored block reference lies in the plane of its extrusion (-Z): it keeps the
// extrusion, and moving the reference moves the attribute with it in the world.
TEST(DxfFidelity, MirroredAttributeKeepsItsExtrusionAndMovesWithItsBlock) {
  nrxtest::TempDir tmp;
  NcDbDatabase db(false);
  ASSERT_EQ(db.readDxfFile(fixture("r2018.dxf").c_str()), Nc::eOk) << db.lastFileError();
  {
    NcDbObjectPointer<NcDbBlockReference> ref(byHandle(db, 0x4D), NcDb::kForWrite);
    ASSERT_TRUE(ref);
    ref->transformBy(NcGeMatrix3d::translation(NcGeVector3d(10, 0, 0)));
  }
  ASSERT_EQ(db.saveAs(tmp.file("saved.dxf").c_str()), Nc::eOk);
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(tmp.file("saved.dxf").c_str()), Nc::eOk) << back.lastFileError();
  NcDbObjectPointer<NcDbAttribute> attr(byHandle(back, 0x4F), NcDb::kForRead);
  ASSERT_TRUE(attr);
  EXPECT_TRUE(attr->normal().isEqualTo(NcGeVector3d(0, 0, -1)));
  // In the -Z plane the x axis points to -X: world x 59 + 10 is -69 there.
  EXPECT_NEAR(attr->position().x, -69.0, 1e-9);
  EXPECT_NEAR(attr->position().y, 1.0, 1e-9);
}

// A multiline attribute written by another program keeps its multiline text through a read, a move of its
// block reference and a save: the contents with their paragraph, the text's size and placement.
TEST(DxfFidelity, MultilineAttributeKeepsItsText) {
  if (!nrxtest::haveEzdxf()) GTEST_SKIP() << "ezdxf is missing";
  nrxtest::TempDir tmp;
  const std::string made = nrxtest::runCommand(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.new('R2018'); msp = d.modelspace()\n"
      "b = d.blocks.new('Штамп'); b.add_attdef('ТЕГ', (0, 0))\n"
      "r = msp.add_blockref('Штамп', (5, 5))\n"
      "a = r.add_attrib('ТЕГ', 'первая', (5, 5))\n"
      "a.embed_mtext(msp.add_mtext('первая\\\\\\\\Pвторая', dxfattribs={'char_height': 2.5, 'insert': (5, 5), 'width': 40}))\n"
      "r.add_attrib('ПРОСТОЙ', 'одна строка', (5, 0))\n"
      "d.saveas(sys.argv[1]); print('ok')\n"
      "\" '" + (tmp.path() / "ml.dxf").string() + "' 2>&1");
  ASSERT_EQ(made, "ok\n");
  NcDbDatabase db(false);
  ASSERT_EQ(db.readDxfFile(tmp.file("ml.dxf").c_str()), Nc::eOk) << db.lastFileError();
  NcDbObjectId refId;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
    for (NcDbObjectId id : ms->entityIds())
      if (NcDbObjectPointer<NcDbBlockReference> r(id, NcDb::kForRead); r) refId = id;
  }
  ASSERT_FALSE(refId.isNull());
  auto attributes = [](NcDbObjectId ref) {
    std::vector<NcDbObjectId> ids;
    NcDbObjectPointer<NcDbBlockReference> r(ref, NcDb::kForRead);
    std::unique_ptr<NcDbObjectIterator> it(r->attributeIterator());
    for (; !it->done(); it->step()) ids.push_back(it->objectId());
    return ids;
  };
  {
    const std::vector<NcDbObjectId> ids = attributes(refId);
    ASSERT_EQ(ids.size(), 2u);
    NcDbObjectPointer<NcDbAttribute> multi(ids[0], NcDb::kForRead), single(ids[1], NcDb::kForRead);
    ASSERT_TRUE(multi->isMTextAttribute());
    EXPECT_EQ(std::wstring(multi->getMTextAttributeConst()->contents()), L"первая\\Pвторая");
    EXPECT_DOUBLE_EQ(multi->getMTextAttributeConst()->width(), 40.0);
    EXPECT_FALSE(single->isMTextAttribute());
    EXPECT_EQ(single->getMTextAttributeConst(), nullptr);
  }
  {
    NcDbObjectPointer<NcDbBlockReference> ref(refId, NcDb::kForWrite);
    ref->transformBy(NcGeMatrix3d::translation(NcGeVector3d(10, 0, 0)));
  }
  const std::string saved = (tmp.path() / "saved.dxf").string();
  ASSERT_EQ(db.saveAs(tmp.file("saved.dxf").c_str()), Nc::eOk);
  EXPECT_EQ(nrxtest::ezdxfAudit(saved), "ERRORS 0\n");
  EXPECT_EQ(nrxtest::runCommand(
                "/usr/bin/python3 -c \"import sys, ezdxf\n"
                "r = ezdxf.readfile(sys.argv[1]).modelspace().query('INSERT')[0]\n"
                "for a in r.attribs: print(a.dxf.tag, a.has_embedded_mtext_entity, a.has_embedded_mtext_entity and "
                "(a.virtual_mtext_entity().text, tuple(a.virtual_mtext_entity().dxf.insert)[:2], a.virtual_mtext_entity().dxf.char_height))\n"
                "\" '" + saved + "' 2>&1"),
            "ТЕГ True ('первая\\\\Pвторая', (15.0, 5.0), 2.5)\nПРОСТОЙ False False\n");
  // Read back, the moved text is where the move put it.
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(tmp.file("saved.dxf").c_str()), Nc::eOk);
  NcDbObjectId backRef;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(back.modelSpaceId(), NcDb::kForRead);
    for (NcDbObjectId id : ms->entityIds())
      if (NcDbObjectPointer<NcDbBlockReference> r(id, NcDb::kForRead); r) backRef = id;
  }
  NcDbObjectPointer<NcDbAttribute> multi(attributes(backRef)[0], NcDb::kForRead);
  ASSERT_TRUE(multi->isMTextAttribute());
  EXPECT_NEAR(multi->getMTextAttributeConst()->location().x, 15.0, 1e-9);
}

namespace {

// The blocks of a file as ezdxf reads them, one "name entities" line each, in name order.
std::string blocksByEzdxf(const std::filesystem::path& file) {
  return nrxtest::runCommand(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "[print(repr(b.name), len(b)) for b in sorted(d.blocks, key=lambda b: b.name)]\n"
      "\" '" + file.string() + "' 2>&1");
}

}  // namespace

// Drawings other programs write: the dimension arrowheads' blocks no entity uses, an R12 file's empty blocks and
// an empty R2007 drawing. Each opens as it is, read or recovered, and its save holds every block under its own name
// with its entities, and passes an audit without a fix.
TEST(DxfFidelity, ForeignDrawingsKeepEveryBlockAsWritten) {
  if (!nrxtest::haveEzdxf()) GTEST_SKIP() << "ezdxf is missing";
  // An R12 file as small programs write it: no tables, no handles, three empty blocks.
  std::string r12 = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n  0\nSECTION\n  2\nBLOCKS\n";
  for (const char* name : {"A1", "B2", "C3"})
    r12 += "  0\nBLOCK\n  8\n0\n  2\n" + std::string(name) + "\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\n" + name +
           "\n  0\nENDBLK\n  8\n0\n";
  r12 += "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n";
  const struct {
    const char* name;
    std::string make;  // what ezdxf makes, or the file's text
    bool byHand;
  } cases[] = {
      {"arrowheads.dxf",
       "from ezdxf.render.arrows import ARROWS\n"
       "d = ezdxf.new('R2000')\n"
       "[ARROWS.create_block(d.blocks, n) for n in sorted(ARROWS.__acad__)]\n", false},
      {"r12-empty-blocks.dxf", "d = ezdxf.new('R12')\n[d.blocks.new(n) for n in ('A1', 'B2', 'C3')]\n", false},
      {"r12-by-hand.dxf", r12, true},
      {"empty-r2007.dxf", "d = ezdxf.new('R2007')\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    nrxtest::TempDir tmp;
    const std::filesystem::path source = tmp.path() / c.name, saved = tmp.path() / "saved.dxf";
    if (c.byHand)
      writeBytes(source, c.make);
    else
      ASSERT_EQ(nrxtest::runCommand("/usr/bin/python3 -c \"import sys, ezdxf\n" + c.make +
                                    "d.saveas(sys.argv[1]); print('ok')\n\" '" + source.string() + "' 2>&1"),
                "ok\n");
    for (const bool recover : {false, true}) {
      SCOPED_TRACE(recover ? "recovered" : "read");
      NcDbDatabase db(false);
      bool mended = false;
      ASSERT_EQ(ncdbReadDxfFile(&db, source.wstring().c_str(), recover, mended), Nc::eOk) << db.lastFileError();
      EXPECT_FALSE(mended);
      ASSERT_EQ(db.saveAs(saved.wstring().c_str()), Nc::eOk);
      EXPECT_EQ(blocksByEzdxf(saved), blocksByEzdxf(source));
      EXPECT_EQ(nrxtest::ezdxfAudit(saved), "ERRORS 0\n");
    }
  }
}
