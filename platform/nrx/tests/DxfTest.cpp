#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <csignal>
#include <sys/resource.h>

#include "platform/nrx/DxfRead.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbProxy.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/tests/NrxTestSupport.h"
#include "platform/shared/tests/TestPaths.h"

namespace {

// An application's entity whose DXF form leaves out one of its fields (secret).
class KvProbe : public NcDbEntity {
 public:
  NCRX_DECLARE_MEMBERS(KvProbe);
  NcGePoint3d at;
  double secret = 0;
  std::wstring label;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* f) const override {
    NcDbEntity::dwgOutFields(f);
    f->writeInt16(1);
    f->writePoint3d(at);
    f->writeDouble(secret);
    return f->writeString(label);
  }
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* f) override {
    if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
    std::int16_t version = 0;
    f->readInt16(&version);
    f->readPoint3d(&at);
    f->readDouble(&secret);
    return f->readString(label);
  }
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* f) const override {
    NcDbEntity::dxfOutFields(f);
    f->writeString(100, L"KvProbe");
    f->writePoint3d(10, at);
    return f->writeString(1, label);
  }
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* f) override {
    if (Nc::ErrorStatus es = NcDbEntity::dxfInFields(f); es != Nc::eOk) return es;
    if (!f->atSubclassData(L"KvProbe")) return f->filerStatus();
    resbuf rb{};
    while (!f->atEOF() && f->readItem(&rb) == Nc::eOk) {
      if (rb.restype == 10) at = {rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]};
      if (rb.restype == 1) label = rb.resval.rstring;
    }
    return f->filerStatus();
  }
  Nc::ErrorStatus getGeomExtents(NcDbExtents& e) const override {
    e.set(at, at);
    return Nc::eOk;
  }
};
NCRX_DXF_DEFINE_MEMBERS(KvProbe, NcDbEntity, 31, 1, 0, KVPROBE, KvTest)

// An application's entity whose DXF form must hold its point, as the module's own objects require their groups.
class KvStrict : public NcDbEntity {
 public:
  NCRX_DECLARE_MEMBERS(KvStrict);
  NcGePoint3d at;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* f) const override {
    NcDbEntity::dwgOutFields(f);
    return f->writePoint3d(at);
  }
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* f) override {
    if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
    return f->readPoint3d(&at);
  }
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* f) const override {
    NcDbEntity::dxfOutFields(f);
    f->writeString(100, L"KvStrict");
    return f->writePoint3d(10, at);
  }
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* f) override {
    if (Nc::ErrorStatus es = NcDbEntity::dxfInFields(f); es != Nc::eOk) return es;
    if (!f->atSubclassData(L"KvStrict")) return f->filerStatus();
    resbuf rb{};
    if (f->readItem(&rb) != Nc::eOk || rb.restype != 10) {
      f->pushBackItem();
      return f->setError(Nc::eInvalidDxfCode, L"group 10 was expected");
    }
    at = {rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]};
    return f->filerStatus();
  }
};
NCRX_DXF_DEFINE_MEMBERS(KvStrict, NcDbEntity, 31, 1, 0, KVSTRICT, KvTest)

class DxfFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    KvProbe::rxInit();
    KvStrict::rxInit();
  }
  NcDbObjectId append(NcDbDatabase& db, NcDbEntity* ent, NcDbObjectId space = {}) {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(space.isNull() ? db.modelSpaceId() : space, NcDb::kForWrite);
    NcDbObjectId id;
    EXPECT_EQ(ms->appendNcDbEntity(id, ent), Nc::eOk);
    ent->close();
    return id;
  }
  // One entity of every kind, a block with an attribute definition and a reference with its attribute.
  void buildDrawing(NcDbDatabase& db) {
    NcDbObjectId layerId, styleId, blockId;
    {
      NcDbObjectPointer<NcDbLayerTable> lt(db.layerTableId(), NcDb::kForWrite);
      auto* layer = new NcDbLayerTableRecord();
      layer->setName(L"KVВыделенные");
      layer->setIsFrozen(true);
      layer->setIsLocked(true);
      layer->setIsOff(true);
      layer->setColorIndex(3);
      layer->setLinetypeObjectId(db.continuousLinetype());
      lt->add(layerId, layer);
      layer->close();
      NcDbObjectPointer<NcDbTextStyleTable> st(db.textStyleTableId(), NcDb::kForWrite);
      auto* style = new NcDbTextStyleTableRecord();
      style->setName(L"KvTxtStyle");
      style->setTextSize(2.5);
      style->setXScale(0.8);
      style->setFileName(L"isocpeur.ttf");
      style->setFont(L"ISOCPEUR", false, true, 204, 34);
      st->add(styleId, style);
      style->close();
      NcDbObjectPointer<NcDbBlockTable> bt(db.blockTableId(), NcDb::kForWrite);
      auto* block = new NcDbBlockTableRecord();
      block->setName(L"Щит");
      block->setOrigin({1, 1, 0});
      bt->add(blockId, block);
      block->close();
    }
    auto* def = new NcDbAttributeDefinition();
    def->setTag(L"МАРКА");
    def->setPrompt(L"Марка?");
    def->setTextString(L"ЩР");
    def->setHeight(2.5);
    def->setPosition({1, 3, 0});
    append(db, def, blockId);
    append(db, new NcDbLine({1, 1, 0}, {5, 5, 0}), blockId);

    auto* line = new NcDbLine({0, 0, 0}, {100, 50, 0});
    line->setLayer(layerId);
    line->setColorIndex(1);
    line->setLineWeight(NcDb::kLnWt050);
    append(db, line);
    append(db, new NcDbCircle({10, 20, 0}, {0, 0, 1}, 5.5));
    append(db, new NcDbArc({0, 0, 0}, 10, 0.25, 2.5));
    append(db, new NcDbPoint({1.125, 2.25, 3.5}));
    auto* pl = new NcDbPolyline();
    pl->addVertexAt(0, {0, 0}, 0, 0.5, 1.0);
    pl->addVertexAt(1, {10, 0}, 1.0);
    pl->addVertexAt(2, {10, 10});
    pl->setClosed(true);
    pl->setElevation(2);
    append(db, pl);
    auto* text = new NcDbText({5, 5, 0}, L"Текст ^ и\tтаб", styleId, 3.5, 0.5);
    text->setHorizontalMode(NcDb::kTextCenter);
    text->setVerticalMode(NcDb::kTextVertMid);
    text->setAlignmentPoint({6, 6, 0});
    append(db, text);
    auto* mtext = new NcDbMText();
    mtext->setContents((L"Первая\\PВторая " + std::wstring(300, L'Ж')).c_str());
    mtext->setTextHeight(2.5);
    mtext->setWidth(40);
    mtext->setAttachment(NcDbMText::kMiddleCenter);
    mtext->setRotation(0.75);
    append(db, mtext);
    auto* ref = new NcDbBlockReference({50, 50, 0}, blockId);
    ref->setScaleFactors(NcGeScale3d(2));
    ref->setRotation(1.0);
    NcDbObjectId refId = append(db, ref);
    {
      NcDbObjectPointer<NcDbBlockReference> r(refId, NcDb::kForWrite);
      NcDbObjectPointer<NcDbAttributeDefinition> d(
          NcDbObjectPointer<NcDbBlockTableRecord>(blockId, NcDb::kForRead)->entityIds().front(), NcDb::kForRead);
      auto* attr = new NcDbAttribute();
      attr->setAttributeFromBlock(d.object(), r->blockTransform());
      attr->setTextString(L"ЩР-1");
      r->appendAttribute(attr);
      attr->close();
    }
    auto* probe = new KvProbe();
    probe->at = {7, 8, 9};
    probe->secret = 42.5;
    probe->label = L"проба";
    append(db, probe);
    append(db, new NcDbLine({0, 0, 0}, {1, 0, 0}), db.paperSpaceId());
    db.setInsunits(NcDb::kUnitsMeters);
    db.setTextsize(3.5);
    db.setClayer(layerId);
    db.setTextstyle(styleId);
  }
  nrxtest::TempDir tmp;
};

TEST_F(DxfFixture, SavedDrawingPassesTheAuditAndReadsBackEqual) {
  NcDbDatabase db;
  buildDrawing(db);
  std::wstring first = tmp.file("first.dxf"), second = tmp.file("second.dxf");
  ASSERT_EQ(db.saveAs(first.c_str()), Nc::eOk);
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / ("first.dxf.kvtmp" + std::to_string(getpid()))));

  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(first.c_str()), Nc::eOk) << back.lastFileError();
  ASSERT_EQ(back.saveAs(second.c_str()), Nc::eOk);
  EXPECT_EQ(nrxtest::readText(first), nrxtest::readText(second));

  EXPECT_EQ(back.insunits(), NcDb::kUnitsMeters);
  EXPECT_EQ(back.textsize(), 3.5);
  NcDbObjectPointer<NcDbLayerTableRecord> layer(back.clayer(), NcDb::kForRead);
  EXPECT_STREQ(layer->name(), L"KVВыделенные");
  EXPECT_TRUE(layer->isFrozen() && layer->isLocked() && layer->isOff());
  EXPECT_EQ(layer->colorIndex(), 3);
  NcDbObjectPointer<NcDbTextStyleTableRecord> style(back.textstyle(), NcDb::kForRead);
  std::wstring face;
  bool bold, italic;
  int charset, pitch;
  style->font(face, bold, italic, charset, pitch);
  EXPECT_EQ(face, L"ISOCPEUR");
  EXPECT_TRUE(italic && !bold);
  EXPECT_EQ(charset, 204);
  EXPECT_DOUBLE_EQ(style->xScale(), 0.8);

  NcDbObjectPointer<NcDbBlockTableRecord> ms(back.modelSpaceId(), NcDb::kForRead);
  std::vector<std::wstring> kinds;
  for (NcDbObjectId id : ms->entityIds()) kinds.push_back(id.objectClass()->dxfName());
  EXPECT_EQ(kinds, (std::vector<std::wstring>{L"LINE", L"CIRCLE", L"ARC", L"POINT", L"LWPOLYLINE", L"TEXT", L"MTEXT",
                                              L"INSERT", L"KVPROBE"}));
  const NcDbObjectIdArray& ids = ms->entityIds();
  NcDbObjectPointer<NcDbLine> line(ids[0], NcDb::kForRead);
  EXPECT_STREQ(line->layer(), L"KVВыделенные");
  EXPECT_EQ(line->colorIndex(), 1);
  EXPECT_EQ(line->lineWeight(), NcDb::kLnWt050);
  NcDbObjectPointer<NcDbArc> arc(ids[2], NcDb::kForRead);
  EXPECT_DOUBLE_EQ(arc->startAngle(), 0.25);
  EXPECT_DOUBLE_EQ(arc->endAngle(), 2.5);
  NcDbObjectPointer<NcDbPolyline> pl(ids[4], NcDb::kForRead);
  double bulge, sw, ew;
  pl->getBulgeAt(1, bulge);
  pl->getWidthsAt(0, sw, ew);
  EXPECT_EQ(pl->numVerts(), 3u);
  EXPECT_TRUE(pl->isClosed());
  EXPECT_EQ(bulge, 1.0);
  EXPECT_EQ(sw, 0.5);
  EXPECT_EQ(ew, 1.0);
  EXPECT_EQ(pl->elevation(), 2);
  NcDbObjectPointer<NcDbText> text(ids[5], NcDb::kForRead);
  EXPECT_STREQ(text->textString(), L"Текст ^ и\tтаб");
  EXPECT_EQ(text->verticalMode(), NcDb::kTextVertMid);
  EXPECT_EQ(text->textStyle(), back.textstyle());
  EXPECT_DOUBLE_EQ(text->rotation(), 0.5);
  NcDbObjectPointer<NcDbMText> mtext(ids[6], NcDb::kForRead);
  EXPECT_EQ(std::wstring(mtext->contents()), L"Первая\\PВторая " + std::wstring(300, L'Ж'));
  EXPECT_NEAR(mtext->rotation(), 0.75, 1e-12);
  EXPECT_EQ(mtext->attachment(), NcDbMText::kMiddleCenter);
  NcDbObjectPointer<NcDbBlockReference> ref(ids[7], NcDb::kForRead);
  ASSERT_EQ(ref->attributeIds().size(), 1u);
  NcDbObjectPointer<NcDbAttribute> attr(ref->attributeIds()[0], NcDb::kForRead);
  EXPECT_STREQ(attr->tag(), L"МАРКА");
  EXPECT_STREQ(attr->textString(), L"ЩР-1");
  NcDbObjectPointer<NcDbBlockTableRecord> block(ref->blockTableRecord(), NcDb::kForRead);
  EXPECT_STREQ(block->name(), L"Щит");
  EXPECT_TRUE(block->hasAttributeDefinitions());
  KvProbe* probe = KvProbe::cast(NcDbObjectAccess::peek(ids[8]));
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->secret, 42.5);  // only the binary fields carry it
  EXPECT_EQ(probe->label, L"проба");
  NcDbObjectPointer<NcDbBlockTableRecord> ps(back.paperSpaceId(), NcDb::kForRead);
  EXPECT_EQ(ps->entityIds().size(), 1u);

  if (!nrxtest::haveEzdxf()) GTEST_SKIP() << "/usr/bin/python3 has no ezdxf";
  std::string audit = nrxtest::ezdxfAudit(tmp.path() / "first.dxf");
  EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit;
}

TEST_F(DxfFixture, ObjectsOfUnknownClassesAreWrittenBackUnchanged) {
  const std::string foreign =
      "  0\nKV_FOREIGN_THING\n  5\nBEEF\n330\nC\n100\nAcDbForeignThing\n  1\nкак было\n 10\n1.5\n 20\n2.5\n 30\n0.0\n"
      " 70\n7\n";
  NcDbDatabase db;
  std::wstring plain = tmp.file("plain.dxf"), edited = tmp.file("edited.dxf"), again = tmp.file("again.dxf");
  ASSERT_EQ(db.saveAs(plain.c_str()), Nc::eOk);
  std::string text = nrxtest::readText(plain);
  // Put the object after the named-objects dictionary, listed there, with its class.
  std::size_t objects = text.find("OBJECTS\n");
  std::size_t root = text.find("  3\nACAD_GROUP\n", objects);
  text.insert(root, "  3\nKV_FOREIGN\n350\nBEEF\n");
  std::size_t end = text.rfind("  0\nENDSEC\n");
  text.insert(end, foreign);
  std::size_t classes = text.find("CLASSES\n") + 8;
  const std::string cls = "  0\nCLASS\n  1\nKV_FOREIGN_THING\n  2\nForeignThing\n  3\nOther\n 90\n0\n 91\n1\n280\n0\n281\n0\n";
  text.insert(classes, cls);
  std::size_t root5 = text.find("  5\n", objects);
  std::string rootHandle = text.substr(root5 + 4, text.find('\n', root5 + 4) - root5 - 4);
  std::size_t owner = text.find("330\nC\n100\nAcDbForeignThing");
  text.replace(owner + 4, 1, rootHandle);
  std::ofstream(tmp.path() / "edited.dxf", std::ios::binary) << text;

  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(edited.c_str()), Nc::eOk) << back.lastFileError();
  NcDbObjectPointer<NcDbDictionary> rootDict(back.namedObjectsDictionaryId(), NcDb::kForRead);
  NcDbObjectId id;
  ASSERT_EQ(rootDict->getAt(L"KV_FOREIGN", id), Nc::eOk);
  EXPECT_NE(NcDbProxyObject::cast(NcDbObjectAccess::peek(id)), nullptr);
  ASSERT_EQ(back.saveAs(again.c_str()), Nc::eOk);
  std::string saved = nrxtest::readText(again);
  std::string expected = foreign;
  expected.replace(expected.find("330\nC\n") + 4, 1, rootHandle);
  EXPECT_NE(saved.find(expected), std::string::npos) << saved.substr(saved.find("OBJECTS"));
  EXPECT_NE(saved.find(cls.substr(10)), std::string::npos);
}

// One object of an application's class that lacks a group (and its binary data) does not make the drawing
// unreadable: the rest reads, the user is told once, and the object is saved back as it stood in the file.
TEST_F(DxfFixture, ADamagedCustomObjectIsKeptAsReadAndSavedBackUnchanged) {
  NcDbDatabase db;
  auto* strict = new KvStrict();
  strict->at = {3, 4, 0};
  append(db, strict);
  append(db, new NcDbLine({0, 0, 0}, {10, 0, 0}));
  std::wstring good = tmp.file("good.dxf"), damaged = tmp.file("damaged.dxf"), again = tmp.file("again.dxf");
  ASSERT_EQ(db.saveAs(good.c_str()), Nc::eOk);
  std::string text = nrxtest::readText(good);
  auto objectText = [](const std::string& t) {
    std::size_t b = t.find("  0\nKVSTRICT\n");
    return b == std::string::npos ? std::string() : t.substr(b, t.find("\n  0\n", b + 1) + 1 - b);
  };
  std::string object = objectText(text);
  ASSERT_FALSE(object.empty());
  std::string broken = object.substr(0, object.find(" 10\n"));  // no point, no binary data
  text.replace(text.find(object), object.size(), broken);
  std::ofstream(tmp.path() / "damaged.dxf", std::ios::binary) << text;

  std::wstring printed;
  NcEdTextSink old = ncedSetCommandLineSink([&](const std::wstring& t) { printed += t; });
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(damaged.c_str()), Nc::eOk) << back.lastFileError();
  ncedSetCommandLineSink(old);
  const std::wstring told = L"объект не прочитан и сохранён как есть";
  std::size_t at = printed.find(told);
  EXPECT_NE(at, std::wstring::npos) << printed;
  EXPECT_NE(printed.find(L"KVSTRICT"), std::wstring::npos) << printed;
  EXPECT_EQ(printed.find(told, at + 1), std::wstring::npos) << printed;
  NcDbObjectPointer<NcDbBlockTableRecord> ms(back.modelSpaceId(), NcDb::kForRead);
  ASSERT_EQ(ms->entityIds().size(), 2u);
  EXPECT_NE(NcDbProxyEntity::cast(NcDbObjectAccess::peek(ms->entityIds()[0])), nullptr);
  EXPECT_NE(NcDbLine::cast(NcDbObjectAccess::peek(ms->entityIds()[1])), nullptr);
  ms.close();
  ASSERT_EQ(back.saveAs(again.c_str()), Nc::eOk);
  std::string saved = nrxtest::readText(again);
  EXPECT_EQ(objectText(saved), broken);
  EXPECT_NE(saved.find("  1\nKVSTRICT\n"), std::string::npos);  // its class is still declared
}

TEST_F(DxfFixture, DamagedOrTruncatedFilesFailAndChangeNothing) {
  NcDbDatabase db;
  buildDrawing(db);
  std::wstring good = tmp.file("good.dxf");
  ASSERT_EQ(db.saveAs(good.c_str()), Nc::eOk);
  std::string text = nrxtest::readText(good);
  struct Case {
    const char* name;
    std::string content;
  } cases[] = {
      {"half", text.substr(0, text.size() / 2)},
      {"no-eof", text.substr(0, text.rfind("  0\nEOF"))},
      {"odd-line", text.substr(0, text.size() - 4)},
      {"bad-code", std::string(text).replace(text.find("AcDbLine") - 4, 3, "1x0")},
      {"bad-number", std::string(text).replace(text.find("AcDbCircle\n") + 15, 4, "abcd")},
      // A line that stops reading at a group it does not expect keeps the rest as it came, to be written back:
      // a value of the wrong kind among them would not read again.
      // A block's BLOCK entity under the handle of the first line: one handle for two things.
      {"block-handle-taken", [&] {
         auto valueAfter = [&](const std::string& opening) {
           std::size_t at = text.find(opening) + opening.size();
           return std::make_pair(at, text.substr(at, text.find('\n', at) - at));
         };
         std::string edited = text;
         auto [blockAt, blockHandle] = valueAfter("  0\nBLOCK\n  5\n");
         edited.replace(blockAt, blockHandle.size(), valueAfter("  0\nLINE\n  5\n").second);
         return edited;
       }()},
      {"bad-kept-value", std::string(text).insert(text.find('\n', text.find("  0\nLINE\n  5\n") + 13) + 1,
                                                  "  4\nx\n 50\nDIMST0.0\n")},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    std::ofstream(tmp.path() / c.name, std::ios::binary) << c.content;
    NcDbDatabase target;
    NcDbObjectId ms = target.modelSpaceId();
    std::size_t stubs = target.stubs().size();
    EXPECT_EQ(target.readDxfFile(tmp.file(c.name).c_str()), Nc::eDwgNeedsRecovery) << c.name;
    // The message says what is wrong beyond the file's name.
    const std::wstring prefix = tmp.file(c.name) + L": ";
    const std::wstring& error = target.lastFileError();
    EXPECT_GT(error.size(), error.compare(0, prefix.size(), prefix) == 0 ? prefix.size() : 0) << c.name;
    EXPECT_EQ(target.modelSpaceId(), ms) << c.name;
    EXPECT_EQ(target.stubs().size(), stubs) << c.name;
  }
  NcDbDatabase none(false);
  EXPECT_EQ(none.readDxfFile(tmp.file("missing.dxf").c_str()), Nc::eFileNotFound);
}

// A group a line keeps without reading it is checked as a group it reads would be: a value of its group's kind
// in any form a writer puts it reads and is saved back as it came (an integer written with a fraction or a sign
// as the whole number it reads as, which other readers take too); any other is refused with its line.
TEST_F(DxfFixture, KeptValuesReadInEveryFormOfTheirKindAndOthersAreRefusedWithTheirLine) {
  NcDbDatabase db;
  buildDrawing(db);
  ASSERT_EQ(db.saveAs(tmp.file("good.dxf").c_str()), Nc::eOk);
  const std::string text = nrxtest::readText(tmp.path() / "good.dxf");
  const std::size_t at = text.find('\n', text.find("  0\nLINE\n  5\n") + 13) + 1;
  const auto line = std::to_wstring(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1);
  struct Case {
    const char* groups;
    bool reads;
    // What the save writes, when not the groups as they came: an integer as the whole number it was read as.
    const char* saved = nullptr;
  } cases[] = {
      {" 50\n1.5\n", true},        {" 50\n-0.25\n", true},      {" 50\n 2.5 \n", true},     {" 50\n+3\n", true},
      {" 50\n1e5\n", true},        {" 50\n1E-07\n", true},      {" 50\n1e300\n", true},     {" 71\n7\n", true},
      {" 71\n-12\n", true},        {" 71\n 1.0\n", true, " 71\n1\n"}, {" 71\n2.7\n", true, " 71\n2\n"},
      {" 71\n+4\n", true, " 71\n4\n"}, {"310\n0aF1\n", true},     {"310\n\n", true},
      {" 50\n1e999\n", false},     {" 50\n1,5\n", false},       {" 50\n\n", false},         {" 50\n--1\n", false},
      {" 50\n1e\n", false},        {" 50\n0x10\n", false},      {" 71\nseven\n", false},    {"310\n0aF\n", false},
      {" 71\n99999999999999999999\n", false}, {"310\n0G\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.groups);
    std::ofstream(tmp.path() / "kept.dxf", std::ios::binary) << std::string(text).insert(at, c.groups);
    NcDbDatabase back(false);
    if (!c.reads) {
      EXPECT_EQ(back.readDxfFile(tmp.file("kept.dxf").c_str()), Nc::eDwgNeedsRecovery);
      EXPECT_NE(back.lastFileError().find(L"Строка " + line + L": "), std::wstring::npos) << back.lastFileError();
      continue;
    }
    ASSERT_EQ(back.readDxfFile(tmp.file("kept.dxf").c_str()), Nc::eOk) << back.lastFileError();
    ASSERT_EQ(back.saveAs(tmp.file("kept-saved.dxf").c_str()), Nc::eOk);
    EXPECT_NE(nrxtest::readText(tmp.path() / "kept-saved.dxf").find(c.saved ? c.saved : c.groups), std::string::npos);
  }
}

// Code lines as writers put them read alike: padded, with leading zeros, with CR LF line ends; a code that is
// not a whole number is refused with its line.
TEST_F(DxfFixture, CodeLinesOfEveryLayoutReadAndOthersAreRefusedWithTheirLine) {
  NcDbDatabase db;
  buildDrawing(db);
  ASSERT_EQ(db.saveAs(tmp.file("good.dxf").c_str()), Nc::eOk);
  const std::string text = nrxtest::readText(tmp.path() / "good.dxf");
  const std::size_t at = text.find("  0\nLINE\n");
  const auto line = std::to_wstring(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1);
  auto crlf = [](std::string s) {
    for (std::size_t k = s.find('\n'); k != std::string::npos; k = s.find('\n', k + 2)) s.insert(k, "\r");
    return s;
  };
  struct Case {
    const char* name;
    std::string content;
    bool reads;
  } cases[] = {
      {"crlf", crlf(text), true},
      {"tab", std::string(text).replace(at, 3, "\t0"), true},
      {"trailing", std::string(text).replace(at, 3, "0  "), true},
      {"zeros", std::string(text).replace(at, 3, "0000000"), true},
      {"plus", std::string(text).replace(at, 3, " +0"), false},
      {"fraction", std::string(text).replace(at, 3, "0.0"), false},
      {"huge", std::string(text).replace(at, 3, "99999999999"), false},
      {"blank", std::string(text).replace(at, 3, "   "), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(tmp.path() / "codes.dxf", std::ios::binary) << c.content;
    NcDbDatabase back(false);
    if (!c.reads) {
      EXPECT_EQ(back.readDxfFile(tmp.file("codes.dxf").c_str()), Nc::eDwgNeedsRecovery);
      EXPECT_NE(back.lastFileError().find(L"Строка " + line + L": "), std::wstring::npos) << back.lastFileError();
      continue;
    }
    ASSERT_EQ(back.readDxfFile(tmp.file("codes.dxf").c_str()), Nc::eOk) << back.lastFileError();
    NcDbObjectPointer<NcDbBlockTableRecord> ms(back.modelSpaceId(), NcDb::kForRead);
    NcDbObjectPointer<NcDbBlockTableRecord> was(db.modelSpaceId(), NcDb::kForRead);
    EXPECT_EQ(ms->entityIds().size(), was->entityIds().size());
  }
}

// A dictionary of another program may name a table record or an entity: it only points at them, and the save
// writes each once, in its own section.
TEST_F(DxfFixture, ADictionaryNamingARecordOrAnEntityOnlyPointsAtIt) {
  NcDbDatabase db;
  buildDrawing(db);
  ASSERT_EQ(db.saveAs(tmp.file("plain.dxf").c_str()), Nc::eOk);
  std::string text = nrxtest::readText(tmp.path() / "plain.dxf");
  auto handleOf = [&](const std::string& opening) {
    std::size_t at = text.find(opening) + opening.size();
    return text.substr(at, text.find('\n', at) - at);
  };
  const std::string layer = handleOf("  0\nLAYER\n  5\n"), line = handleOf("  0\nLINE\n  5\n");
  // The named-objects dictionary is the first object of its section; its entries follow its subclass marker.
  const std::size_t entries = text.find("AcDbDictionary\n", text.find("OBJECTS\n")) + 15;
  text.insert(entries, "  3\nKV_LAYER\n350\n" + layer + "\n  3\nKV_LINE\n350\n" + line + "\n");
  std::ofstream(tmp.path() / "named.dxf", std::ios::binary) << text;

  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(tmp.file("named.dxf").c_str()), Nc::eOk) << back.lastFileError();
  ASSERT_EQ(back.saveAs(tmp.file("saved.dxf").c_str()), Nc::eOk);
  const std::string saved = nrxtest::readText(tmp.path() / "saved.dxf");
  for (const std::string& h : {layer, line}) {
    const std::string defined = "\n  5\n" + h + "\n";
    std::size_t first = saved.find(defined);
    EXPECT_NE(first, std::string::npos) << h;
    EXPECT_EQ(saved.find(defined, first + 1), std::string::npos) << h << " written twice";
  }
  NcDbDatabase again(false);
  EXPECT_EQ(again.readDxfFile(tmp.file("saved.dxf").c_str()), Nc::eOk) << again.lastFileError();
}

TEST_F(DxfFixture, DwgNamesAreReadFromTheDxfBesideThem) {
  NcDbDatabase db;
  append(db, new NcDbCircle({1, 2, 0}, {0, 0, 1}, 3));
  ASSERT_EQ(db.saveAs(tmp.file("Символ.dxf").c_str()), Nc::eOk);
  NcDbDatabase side(false);
  ASSERT_EQ(side.readDwgFile(tmp.file("Символ.dwg").c_str()), Nc::eOk) << side.lastFileError();
  EXPECT_EQ(NcDbObjectPointer<NcDbBlockTableRecord>(side.modelSpaceId(), NcDb::kForRead)->entityIds().size(), 1u);
  EXPECT_EQ(std::wstring(side.originalFileName()), tmp.file("Символ.dxf"));
}

}  // namespace

namespace {

// Damaged copies of a drawing (lines dropped, values garbled, lines swapped, cut short) never crash the
// reader: each read either fails with a status or gives a drawing that saves again.
TEST_F(DxfFixture, FuzzedFilesAreReadOrRefusedCleanly) {
  NcDbDatabase db;
  buildDrawing(db);
  std::wstring good = tmp.file("good.dxf");
  ASSERT_EQ(db.saveAs(good.c_str()), Nc::eOk);
  std::string text = nrxtest::readText(tmp.path() / "good.dxf");
  std::vector<std::string> lines;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t e = text.find('\n', pos);
    lines.push_back(text.substr(pos, e - pos));
    pos = e + 1;
  }
  std::uint32_t seed = 12345;
  auto next = [&seed](std::size_t n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::size_t>((seed >> 8) % n);
  };
  const char* garbage[] = {"", "-1", "FFFFFFFFFFFFFFFFFF", "1e999", "nan", "0", "SECTION", "ENDSEC", "ЖЖЖ", "  330"};
  int readOk = 0;
  for (int round = 0; round < 400; ++round) {
    std::vector<std::string> mutated = lines;
    for (int k = 0; k < 3; ++k) {
      std::size_t i = next(mutated.size());
      switch (next(3)) {
        case 0: mutated.erase(mutated.begin() + static_cast<std::ptrdiff_t>(i)); break;
        case 1: mutated[i] = garbage[next(std::size(garbage))]; break;
        default: std::swap(mutated[i], mutated[next(mutated.size())]); break;
      }
    }
    std::string out;
    for (const std::string& l : mutated) out += l + '\n';
    std::ofstream(tmp.path() / "fuzz.dxf", std::ios::binary) << out;
    NcDbDatabase target(false);
    if (target.readDxfFile(tmp.file("fuzz.dxf").c_str()) == Nc::eOk) {
      ++readOk;
      EXPECT_EQ(target.saveAs(tmp.file("fuzz-out.dxf").c_str()), Nc::eOk);
    } else {
      EXPECT_FALSE(target.lastFileError().empty());
    }
  }
  EXPECT_GT(readOk, 0);
}

}  // namespace

namespace {

// A drawing another program wrote (with an entity kind we do not model) reads, keeps its records and
// unknown entity, and saves into a file that program accepts again.
TEST_F(DxfFixture, ForeignDrawingReadsAndSavesWithItsUnknownEntity) {
  if (!nrxtest::haveEzdxf()) GTEST_SKIP() << "/usr/bin/python3 has no ezdxf";
  std::string made = (tmp.path() / "foreign.dxf").string();
  std::string script =
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.new('R2013', setup=True)\n"
      "m = d.modelspace()\n"
      "m.add_ellipse((0, 0), (2, 0), 0.5)\n"
      "x = m.add_line((1, 1), (2, 2), dxfattribs={'layer': 'Слой'}).new_extension_dict()\n"
      "x.add_xrecord('KVE_WHAT').reset([(1, 'тест'), (70, 5)])\n"
      "d.saveas(sys.argv[1])\n\" '" + made + "'";
  ASSERT_EQ(std::system(script.c_str()), 0);
  NcDbDatabase db(false);
  ASSERT_EQ(db.readDxfFile(tmp.file("foreign.dxf").c_str()), Nc::eOk) << db.lastFileError();
  NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
  ASSERT_EQ(ms->entityIds().size(), 2u);
  auto* ellipse = NcDbProxyEntity::cast(NcDbObjectAccess::peek(ms->entityIds()[0]));
  ASSERT_NE(ellipse, nullptr);
  EXPECT_EQ(ellipse->originalDxfName(), "ELLIPSE");
  NcDbObjectPointer<NcDbLine> line(ms->entityIds()[1], NcDb::kForRead);
  EXPECT_STREQ(line->layer(), L"Слой");
  NcDbObjectPointer<NcDbDictionary> xdict(line->extensionDictionary(), NcDb::kForRead);
  NcDbObjectId recId;
  ASSERT_EQ(xdict->getAt(L"KVE_WHAT", recId), Nc::eOk);
  NcDbObjectPointer<NcDbXrecord> rec(recId, NcDb::kForRead);
  EXPECT_STREQ(rec->data()->resval.rstring, L"тест");
  EXPECT_EQ(rec->data()->rbnext->resval.rint, 5);
  ms.close();
  line.close();
  xdict.close();
  rec.close();
  ASSERT_EQ(db.saveAs(tmp.file("ours.dxf").c_str()), Nc::eOk);
  std::string audit = nrxtest::ezdxfAudit(tmp.path() / "ours.dxf");
  EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit;
  EXPECT_NE(nrxtest::readText(tmp.path() / "ours.dxf").find("  0\nELLIPSE\n"), std::string::npos);
}

}  // namespace

namespace {

// A drawing in units the module has no use for (microinches, survey feet, a code no list names yet) reads,
// keeps its $INSUNITS as written and saves it back the same.
TEST_F(DxfFixture, DrawingUnitsOfAnyCodeSurviveALoadAndASave) {
  for (int code : {3, 8, 21, 24, 99}) {
    NcDbDatabase db;
    db.setInsunits(static_cast<NcDb::UnitsValue>(code));
    std::wstring first = tmp.file("units.dxf");
    ASSERT_EQ(db.saveAs(first.c_str()), Nc::eOk);
    NcDbDatabase back(false);
    ASSERT_EQ(back.readDxfFile(first.c_str()), Nc::eOk) << back.lastFileError();
    EXPECT_EQ(static_cast<int>(back.insunits()), code);
    std::wstring second = tmp.file("units-2.dxf");
    ASSERT_EQ(back.saveAs(second.c_str()), Nc::eOk);
    EXPECT_EQ(nrxtest::readText(first), nrxtest::readText(second)) << code;
  }
}

}  // namespace

namespace {

// The handles a DXF text defines (group 5 of an object, 105 of a dimension style) and the ones its pointer
// groups name.
struct HandleUse {
  std::set<std::string> defined, named;
  std::size_t modelEntities = 0;
};

HandleUse handleUse(const std::string& text) {
  HandleUse use;
  std::istringstream in(text);
  std::string code, value, section, last;
  while (std::getline(in, code) && std::getline(in, value)) {
    value.erase(0, value.find_first_not_of(" \r"));
    value.erase(value.find_last_not_of(" \r") + 1);
    int c = std::atoi(code.c_str());
    if (c == 2 && last == "SECTION") section = value;
    if (c == 0) {
      if (value == "ENDSEC") section.clear();
      if (section == "ENTITIES" && value != "SEQEND" && value != "ATTRIB") ++use.modelEntities;
      last = value;
    }
    if ((c == 5 || c == 105) && section != "HEADER") use.defined.insert(value);
    if (c >= 330 && c <= 369 && value != "0") use.named.insert(value);
  }
  return use;
}

// Drawings that read but used to lose objects on save: entities without handles, a layer the file names but
// never defines (its new handle was one the file referenced), a layout and an extension record no dictionary
// reaches. Each saves with every object it held, every pointer resolving, and a second save changes nothing.
// Values longer than 65,535 bytes, and values repeated under other codes and in other objects, come back
// from a file as they went, and the next save writes the same text.
TEST_F(DxfFixture, LongAndRepeatedValuesComeBackFromAFile) {
  const std::wstring longText(70000, L'ж');
  const wchar_t* shortText = L"0";
  struct Record {
    const wchar_t* name;
    resbuf* chain;
  } records[] = {{L"KV_LONG", ncutBuildList(1, longText.c_str(), 2, shortText, 70, 0, 3, longText.c_str(), 0)},
                 {L"KV_SHORT", ncutBuildList(1, shortText, 2, L"KV_LONG", 40, 0.0, 0)}};
  NcDbDatabase db;
  {
    NcDbObjectPointer<NcDbDictionary> root(db.namedObjectsDictionaryId(), NcDb::kForWrite);
    for (const Record& r : records) {
      auto* rec = new NcDbXrecord();
      ASSERT_EQ(rec->setFromRbChain(*r.chain), Nc::eOk);
      NcDbObjectId id;
      ASSERT_EQ(root->setAt(r.name, rec, id), Nc::eOk);
      rec->close();
    }
  }
  ASSERT_EQ(db.saveAs(tmp.file("long.dxf").c_str()), Nc::eOk);
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(tmp.file("long.dxf").c_str()), Nc::eOk) << back.lastFileError();
  for (const Record& r : records) {
    SCOPED_TRACE(nrx::toUtf8(r.name));
    NcDbObjectPointer<NcDbDictionary> root(back.namedObjectsDictionaryId(), NcDb::kForRead);
    NcDbObjectId id;
    ASSERT_EQ(root->getAt(r.name, id), Nc::eOk);
    NcDbObjectPointer<NcDbXrecord> rec(id, NcDb::kForRead);
    resbuf* chain = nullptr;
    ASSERT_EQ(rec->rbChain(&chain), Nc::eOk);
    EXPECT_TRUE(nrx::chainsEqual(chain, r.chain));
    ncutRelRb(chain);
    ncutRelRb(r.chain);
  }
  ASSERT_EQ(back.saveAs(tmp.file("again.dxf").c_str()), Nc::eOk);
  EXPECT_EQ(nrxtest::readText(tmp.path() / "again.dxf"), nrxtest::readText(tmp.path() / "long.dxf"));
}

// What a dictionary's remove takes out is not saved, nor what it owns (an entity's extension dictionary with
// its records, once the entity is erased, neither); a removed record set into another dictionary is saved there.
TEST_F(DxfFixture, RemovedRecordsAndWhatErasedObjectsOwnAreNotSaved) {
  NcDbDatabase db;
  auto addRecord = [](NcDbObjectId dictId, const wchar_t* name, const wchar_t* text) {
    NcDbObjectPointer<NcDbDictionary> dict(dictId, NcDb::kForWrite);
    auto* rec = new NcDbXrecord();
    resbuf* chain = ncutBuildList(1, text, 0);
    rec->setFromRbChain(*chain);
    ncutRelRb(chain);
    NcDbObjectId id;
    EXPECT_EQ(dict->setAt(name, rec, id), Nc::eOk);
    rec->close();
    return id;
  };
  NcDbObjectId kept = append(db, new NcDbLine({0, 0, 0}, {1, 0, 0}));
  NcDbObjectId gone = append(db, new NcDbLine({0, 1, 0}, {1, 1, 0}));
  NcDbObjectId keptDict, goneDict;
  for (auto [ent, xdict] : {std::pair{kept, &keptDict}, std::pair{gone, &goneDict}}) {
    NcDbObjectPointer<NcDbEntity> e(ent, NcDb::kForWrite);
    ASSERT_EQ(e->createExtensionDictionary(), Nc::eOk);
    *xdict = e->extensionDictionary();
  }
  addRecord(keptDict, L"KVE_WHAT", L"остаётся");
  const NcDbObjectId moved = addRecord(keptDict, L"KVE_OLD", L"переносится");
  addRecord(keptDict, L"KVE_DOOMED", L"удалена");
  addRecord(goneDict, L"KVE_WHAT", L"стёрт");
  // A removed dictionary with a record of its own.
  NcDbObjectId inner;
  {
    NcDbObjectPointer<NcDbDictionary> root(db.namedObjectsDictionaryId(), NcDb::kForWrite);
    auto* d = new NcDbDictionary();
    ASSERT_EQ(root->setAt(L"KV_INNER", d, inner), Nc::eOk);
    d->close();
  }
  addRecord(inner, L"KV_REC", L"внутри");
  {
    NcDbObjectPointer<NcDbDictionary> d(keptDict, NcDb::kForWrite);
    ASSERT_EQ(d->remove(L"KVE_DOOMED"), Nc::eOk);
    ASSERT_EQ(d->remove(L"KVE_OLD"), Nc::eOk);
    NcDbObjectPointer<NcDbXrecord> rec(moved, NcDb::kForWrite);
    NcDbObjectId id;
    ASSERT_EQ(d->setAt(L"KVE_NEW", rec.object(), id), Nc::eOk);
    NcDbObjectPointer<NcDbDictionary>(db.namedObjectsDictionaryId(), NcDb::kForWrite)->remove(L"KV_INNER");
  }
  NcDbObjectPointer<NcDbEntity>(gone, NcDb::kForWrite)->erase();
  ASSERT_EQ(db.saveAs(tmp.file("removed.dxf").c_str()), Nc::eOk);
  const std::string text = nrxtest::readText(tmp.path() / "removed.dxf");
  for (const char* absent : {"удалена", "стёрт", "внутри", "KV_INNER", "KVE_OLD"})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  for (const char* present : {"остаётся", "переносится", "KVE_NEW"})
    EXPECT_NE(text.find(present), std::string::npos) << present;
  const std::size_t movedAt = text.find("переносится");
  EXPECT_EQ(text.find("переносится", movedAt + 1), std::string::npos) << "written twice";
  if (nrxtest::haveEzdxf()) {
    EXPECT_NE(nrxtest::ezdxfAudit(tmp.path() / "removed.dxf").find("ERRORS 0"), std::string::npos);
  }
}

TEST_F(DxfFixture, DrawingsWithOddHandlesSaveWithEveryObject) {
  // The last two hold objects too bare for another reader (a layout with no fields, an extension record
  // without its subclass, a block record without a name): they are completed at the read, so every save
  // passes the audit.
  const struct {
    const char* name;
    bool audit;
  } cases[] = {{"dxf_entities_without_handles.dxf", true}, {"dxf_empty_layer.dxf", true},
               {"dxf_handle_twice.dxf", true}, {"dxf_ref_lost.dxf", true}, {"dxf_xrecord_owned_lost.dxf", true}};
  for (const auto& [name, audit] : cases) {
    SCOPED_TRACE(name);
    std::string source = std::string(kvtest::SourceDir()) + "/platform/nrx/tests/reduced/" + name;
    HandleUse original = handleUse(nrxtest::readText(source));
    NcDbDatabase db(false);
    ASSERT_EQ(db.readDxfFile(nrx::fromUtf8(source).c_str()), Nc::eOk) << db.lastFileError();
    ASSERT_EQ(db.saveAs(tmp.file("first.dxf").c_str()), Nc::eOk);
    std::string first = nrxtest::readText(tmp.path() / "first.dxf");
    HandleUse saved = handleUse(first);
    EXPECT_EQ(saved.modelEntities, original.modelEntities);
    for (const std::string& h : original.defined) EXPECT_TRUE(saved.defined.count(h)) << "lost " << h;
    // A pointer dangles in the save only where it dangled in the file.
    for (const std::string& h : saved.named)
      EXPECT_TRUE(saved.defined.count(h) || (original.named.count(h) && !original.defined.count(h))) << h;
    EXPECT_FALSE(saved.defined.count("0"));

    NcDbDatabase back(false);
    ASSERT_EQ(back.readDxfFile(tmp.file("first.dxf").c_str()), Nc::eOk) << back.lastFileError();
    ASSERT_EQ(back.saveAs(tmp.file("second.dxf").c_str()), Nc::eOk);
    EXPECT_EQ(nrxtest::readText(tmp.path() / "second.dxf"), first);
    if (audit && nrxtest::haveEzdxf()) {
      EXPECT_NE(nrxtest::ezdxfAudit(tmp.path() / "first.dxf").find("ERRORS 0"), std::string::npos);
    }
  }
}

}  // namespace

namespace {

// A save over a file keeps its permissions, refuses one without write permission (leaving it as it was),
// and clears the temporary file an earlier save left when it was killed midway.
TEST_F(DxfFixture, SavesOverAFileKeepItsModeAndRefuseAReadOnlyOne) {
  namespace fs = std::filesystem;
  NcDbDatabase db;
  buildDrawing(db);
  const fs::path file = tmp.path() / "plan.dxf";
  ASSERT_EQ(db.saveAs(file.wstring().c_str()), Nc::eOk);
  const std::string saved = nrxtest::readText(file);

  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const fs::path stale = tmp.path() / "plan.dxf.kvtmp999999999";
  std::ofstream(stale) << "half a drawing";
  ASSERT_EQ(db.saveAs(file.wstring().c_str()), Nc::eOk);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_FALSE(fs::exists(stale));

  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  NcDbDatabase other;
  EXPECT_EQ(other.saveAs(file.wstring().c_str()), Nc::eFileAccessErr);
  EXPECT_NE(other.lastFileError().find(L"только для чтения"), std::wstring::npos);
  EXPECT_EQ(nrxtest::readText(file), saved);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  EXPECT_EQ(other.saveAs((tmp.path() / "missing" / "plan.dxf").wstring().c_str()), Nc::eFileAccessErr);
  EXPECT_FALSE(other.lastFileError().empty());
}

}  // namespace

namespace {

// A drawing of several megabytes goes to the file in many buffers: it comes back whole, and a save the file
// system stops midway fails, leaving the drawing saved before and no temporary behind.
TEST_F(DxfFixture, ALargeSaveComesBackWholeAndOneTheFileCannotTakeFailsCleanly) {
  namespace fs = std::filesystem;
  NcDbDatabase db;
  {
    NcDbObjectPointer<NcDbDictionary> root(db.namedObjectsDictionaryId(), NcDb::kForWrite);
    for (int i = 0; i < 60; ++i) {
      const std::wstring text(70000, static_cast<wchar_t>(L'а' + i % 32));
      resbuf* chain = ncutBuildList(1, text.c_str(), 90, i, 0);
      auto* rec = new NcDbXrecord();
      ASSERT_EQ(rec->setFromRbChain(*chain), Nc::eOk);
      ncutRelRb(chain);
      NcDbObjectId id;
      ASSERT_EQ(root->setAt((L"KV_BIG" + std::to_wstring(i)).c_str(), rec, id), Nc::eOk);
      rec->close();
    }
  }
  const fs::path big = tmp.path() / "big.dxf";
  ASSERT_EQ(db.saveAs(big.wstring().c_str()), Nc::eOk);
  const std::string saved = nrxtest::readText(big);
  ASSERT_GT(saved.size(), std::size_t(8) << 20);
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(big.wstring().c_str()), Nc::eOk) << back.lastFileError();
  ASSERT_EQ(back.saveAs(tmp.file("again.dxf").c_str()), Nc::eOk);
  EXPECT_EQ(nrxtest::readText(tmp.path() / "again.dxf"), saved);

  NcDbDatabase small;
  buildDrawing(small);
  const fs::path file = tmp.path() / "plan.dxf";
  ASSERT_EQ(small.saveAs(file.wstring().c_str()), Nc::eOk);
  const std::string before = nrxtest::readText(file);
  // In a child process: the limit on file sizes stops the save at 3 MB.
  auto saveUnderLimit = [&] {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = 3 << 20;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const bool refused = db.saveAs(file.wstring().c_str()) == Nc::eFileAccessErr &&
                         db.lastFileError().find(L"нельзя записать файл") != std::wstring::npos;
    std::_Exit(refused ? 0 : 1);
  };
  EXPECT_EXIT(saveUnderLimit(), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(nrxtest::readText(file), before);
  for (const auto& entry : fs::directory_iterator(tmp.path()))
    EXPECT_EQ(entry.path().filename().string().find(".kvtmp"), std::string::npos) << entry.path();
}

}  // namespace

namespace {

// A UTF-8 file is split as it is read, a piece of a megabyte at a time; a file of a code page is read whole first.
// The same ASCII text read both ways (the version alone tells them apart) reads alike: lines and values across the
// pieces' ends, a value longer than a piece, line ends of two bytes, an error beyond the first piece with its line,
// and what a recovery skips after the end of file.
TEST_F(DxfFixture, AFileSplitAsItIsReadReadsAsOneReadWhole) {
  NcDbDatabase db;
  {
    NcDbObjectPointer<NcDbDictionary> root(db.namedObjectsDictionaryId(), NcDb::kForWrite);
    for (int i = 0; i < 40; ++i) {
      // One value of 1.5 MB, the others of some 100 kB, so that lines end at every place of a piece.
      const std::wstring text(i == 7 ? 1500000 : 99991 + i, static_cast<wchar_t>(L'a' + i % 26));
      resbuf* chain = ncutBuildList(1, text.c_str(), 90, i, 40, i * 0.5, 0);
      auto* rec = new NcDbXrecord();
      ASSERT_EQ(rec->setFromRbChain(*chain), Nc::eOk);
      ncutRelRb(chain);
      NcDbObjectId id;
      ASSERT_EQ(root->setAt((L"KV_PIECE" + std::to_wstring(i)).c_str(), rec, id), Nc::eOk);
      rec->close();
    }
  }
  for (int i = 0; i < 2000; ++i) append(db, new NcDbLine({i * 1.0, 0, 0}, {i * 1.0, 1, 0}));
  ASSERT_EQ(db.saveAs(tmp.file("pieces.dxf").c_str()), Nc::eOk);
  const std::string text = nrxtest::readText(tmp.path() / "pieces.dxf");
  ASSERT_GT(text.size(), std::size_t(5) << 20);
  auto crlf = [](const std::string& s) {
    std::string out;
    for (char c : s) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
  };
  const std::size_t deep = text.find("AcDbXrecord", text.size() / 2);
  struct Case {
    const char* name;
    std::string content;
    bool recover;
  } cases[] = {
      {"as-saved", text, false},
      {"crlf", crlf(text), false},
      {"bad-code-deep", std::string(text).replace(deep - 4, 3, "1x0"), false},
      {"truncated-deep", text.substr(0, text.find('\n', deep) + 1), false},
      {"trash-after-eof", text + std::string(3 << 20, 'x') + "\n\nlast", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string whole = c.content;
    const std::size_t version = whole.find("AC1027");
    ASSERT_LT(version, std::size_t(4096));
    whole.replace(version, 6, "AC1018");
    const std::string one = std::string(c.name) + "-pieces.dxf", two = std::string(c.name) + "-whole.dxf";
    std::ofstream(tmp.path() / one, std::ios::binary) << c.content;
    std::ofstream(tmp.path() / two, std::ios::binary) << whole;
    NcDbDatabase split(false), read(false);
    bool mendedSplit = false, mendedRead = false;
    const Nc::ErrorStatus es = ncdbReadDxfFile(&split, tmp.file(one.c_str()).c_str(), c.recover, mendedSplit);
    ASSERT_EQ(es, ncdbReadDxfFile(&read, tmp.file(two.c_str()).c_str(), c.recover, mendedRead));
    EXPECT_EQ(mendedSplit, mendedRead);
    if (es != Nc::eOk) {
      const std::wstring& error = split.lastFileError();
      EXPECT_EQ(error.substr(error.find(L": ")), read.lastFileError().substr(read.lastFileError().find(L": ")));
      continue;
    }
    ASSERT_EQ(split.saveAs(tmp.file("split-saved.dxf").c_str()), Nc::eOk);
    ASSERT_EQ(read.saveAs(tmp.file("whole-saved.dxf").c_str()), Nc::eOk);
    EXPECT_EQ(nrxtest::readText(tmp.path() / "split-saved.dxf"), nrxtest::readText(tmp.path() / "whole-saved.dxf"));
    EXPECT_EQ(nrxtest::readText(tmp.path() / "split-saved.dxf"), text);
  }
}

}  // namespace
