#include <gtest/gtest.h>

#include <sstream>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "drawingdata/tests/RecordFixture.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

// A drawing object of the module's kind: a run between two elements, with data only its binary fields keep.
class KvTestConnect : public NcDbEntity {
 public:
  NCRX_DECLARE_MEMBERS(KvTestConnect);
  NcGePoint3d from, to;
  NcDbObjectId source, sink;
  double current = 0;
  std::wstring mark;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* f) const override {
    NcDbEntity::dwgOutFields(f);
    f->writeInt16(3);
    f->writePoint3d(from);
    f->writePoint3d(to);
    f->writeSoftPointerId(source);
    f->writeSoftPointerId(sink);
    f->writeDouble(current);
    return f->writeString(mark);
  }
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* f) override {
    if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
    std::int16_t version = 0;
    NcDbSoftPointerId a, b;
    f->readInt16(&version);
    f->readPoint3d(&from);
    f->readPoint3d(&to);
    f->readSoftPointerId(&a);
    f->readSoftPointerId(&b);
    f->readDouble(&current);
    f->readString(mark);
    source = a;
    sink = b;
    return f->filerStatus();
  }
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* f) const override {
    NcDbEntity::dxfOutFields(f);
    f->writeString(100, L"KvTestConnect");
    f->writePoint3d(10, from);
    return f->writePoint3d(11, to);
  }
  Nc::ErrorStatus getGeomExtents(NcDbExtents& e) const override {
    e = NcDbExtents();
    e.addPoint(from);
    e.addPoint(to);
    return Nc::eOk;
  }
};
NCRX_DXF_DEFINE_MEMBERS(KvTestConnect, NcDbEntity, 31, 1, 0, KV_TEST_CONNECT, KvTest)

std::string HandleOf(const ads_name n) {
  NcDbObjectId id;
  if (ads_name_nil(n) || ncdbGetObjectId(id, n) != Nc::eOk || !id.isValid() || id.isErased()) return "null";
  std::ostringstream s;
  s << std::hex << id.handle().value();
  return s.str();
}

// Everything a record holds, with references as the handles they point at.
std::string DumpChain(const resbuf* rb) {
  std::ostringstream s;
  s.precision(17);
  for (; rb; rb = rb->rbnext) {
    s << rb->restype << '=';
    switch (nrx::rbKind(rb->restype)) {
      case nrx::RbKind::String: s << nrx::toUtf8(rb->resval.rstring); break;
      case nrx::RbKind::Point: s << rb->resval.rpoint[0] << ',' << rb->resval.rpoint[1] << ',' << rb->resval.rpoint[2]; break;
      case nrx::RbKind::Real: s << rb->resval.rreal; break;
      case nrx::RbKind::Int16: s << rb->resval.rint; break;
      case nrx::RbKind::Int32: s << rb->resval.rlong; break;
      case nrx::RbKind::EName: s << HandleOf(rb->resval.rlname); break;
      default: s << '?';
    }
    s << ';';
  }
  return s.str();
}

std::string DumpRecords(NcDbObjectId owner, int depth = 0) {
  std::ostringstream s;
  NcDbObjectId xdict;
  if (!GetExtDicId(owner, xdict)) return "";
  resbuf* names = GetDicEntryNames(xdict, L"");
  for (resbuf* n = names; n; n = n->rbnext) {
    NcDbObjectId rec;
    GetDicEntryId(xdict, n->resval.rstring, rec);
    resbuf* chain = GetXrecChain(rec);
    s << std::string(depth, ' ') << nrx::toUtf8(n->resval.rstring) << ": " << DumpChain(chain) << '\n';
    FreeRb(chain);
    s << DumpRecords(rec, depth + 1);
  }
  FreeRb(names);
  return s.str();
}

std::string DumpDrawing(NcDbDatabase& db) {
  std::ostringstream s;
  s.precision(17);
  NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
  for (NcDbObjectId id : ms->entityIds()) {
    if (id.isErased()) continue;
    s << nrx::toUtf8(id.objectClass()->dxfName()) << ' ' << std::hex << id.handle().value() << std::dec << '\n';
    if (auto* c = KvTestConnect::cast(NcDbObjectAccess::peek(id))) {
      ads_name a, b;
      ncdbGetAdsName(a, c->source);
      ncdbGetAdsName(b, c->sink);
      s << " connect " << c->current << ' ' << nrx::toUtf8(c->mark) << ' ' << HandleOf(a) << ' ' << HandleOf(b) << '\n';
    }
    if (auto* ref = NcDbBlockReference::cast(NcDbObjectAccess::peek(id)))
      for (NcDbObjectId a : ref->attributeIds())
        s << " attribute " << nrx::toUtf8(NcDbAttribute::cast(NcDbObjectAccess::peek(a))->textString()) << '\n'
          << DumpRecords(a, 2);
    s << DumpRecords(id, 1);
  }
  resbuf* settings = GetDicEntryNames(db.namedObjectsDictionaryId(), L"KV_");
  for (resbuf* n = settings; n; n = n->rbnext) {
    NcDbObjectId rec;
    GetDicEntryId(db.namedObjectsDictionaryId(), n->resval.rstring, rec);
    resbuf* chain = GetXrecChain(rec);
    s << nrx::toUtf8(n->resval.rstring) << ": " << DumpChain(chain) << '\n' << DumpRecords(rec, 1);
    FreeRb(chain);
  }
  FreeRb(settings);
  return s.str();
}

class DrawingRoundTrip : public RecordFixture {
 protected:
  static void SetUpTestSuite() { KvTestConnect::rxInit(); }

  NcDbObjectId makeBlock() {
    NcDbObjectPointer<NcDbBlockTable> bt(db.blockTableId(), NcDb::kForWrite);
    auto* block = new NcDbBlockTableRecord();
    block->setName(L"Светильник");
    NcDbObjectId id;
    bt->add(id, block);
    auto* def = new NcDbAttributeDefinition();
    def->setTag(L"ПОЗ");
    def->setTextString(L"1");
    def->setHeight(2);
    block->appendNcDbEntity(def);
    def->close();
    auto* circle = new NcDbCircle({0, 0, 0}, {0, 0, 1}, 5);
    block->appendNcDbEntity(circle);
    circle->close();
    block->close();
    return id;
  }

  NcDbEntity* makeEntity(int i, NcDbObjectId block) {
    double x = i * 10.0, y = (i % 37) * 7.5;
    switch (i % 10) {
      case 0: return new NcDbLine({x, y, 0}, {x + 5, y + 3, 0});
      case 1: {
        auto* pl = new NcDbPolyline();
        pl->addVertexAt(0, {x, y}, 0.25);
        pl->addVertexAt(1, {x + 4, y});
        pl->addVertexAt(2, {x + 4, y + 4}, 0, 0.1, 0.2);
        pl->setClosed(i % 20 == 1);
        return pl;
      }
      case 2: return new NcDbCircle({x, y, 0}, {0, 0, 1}, 1 + i % 5);
      case 3: return new NcDbArc({x, y, 0}, 2.5, 0.1 * (i % 7), 3.0);
      case 4: return new NcDbPoint({x, y, 1.0 / 3});
      case 5: return new NcDbText({x, y, 0}, (L"Розетка №" + std::to_wstring(i)).c_str(), NcDbObjectId::kNull, 2.5);
      case 6: {
        auto* m = new NcDbMText();
        m->setLocation({x, y, 0});
        m->setContents((L"Щит\\PЩР-" + std::to_wstring(i)).c_str());
        m->setTextHeight(3);
        return m;
      }
      case 7: return new NcDbBlockReference({x, y, 0}, block);
      case 8: {
        auto* def = new NcDbAttributeDefinition();
        def->setTag(L"МАРКА");
        def->setPrompt(L"Марка элемента");
        def->setTextString(L"Н");
        def->setPosition({x, y, 0});
        def->setHeight(2);
        return def;
      }
      default: {
        auto* c = new KvTestConnect();
        c->from = {x, y, 0};
        c->to = {x + 10, y, 0};
        c->current = 16.5 + i;
        c->mark = L"ВВГнг 3x2.5";
        return c;
      }
    }
  }

  // Several element records holding every value type, references to neighbours included.
  void writeRecords(NcDbObjectId ent, int i, const ads_name prev, const ads_name self) {
    ads_point pt = {i * 1.5, -i * 0.25, 7777777777.0};
    ads_point unset = {-7777777777.0, -7777777777.0, -7777777777.0};
    resbuf* what = ncutBuildList(1, L"Электроприёмник", 2, L"Группа А", 60, 1, 62, -3, 70, i % 32000, 90, 100000 + i,
                                 40, 7777777778.0, 41, i * 0.1, 330, self, 331, prev, 0);
    resbuf* draw = ncutBuildList(2, (L"Щ" + std::to_wstring(i)).c_str(), 3, L"KVНедействующие", 10, pt, 11, unset,
                                 330, self, 331, prev, 332, self, 0);
    resbuf* cond = ncutBuildList(65, 1, 66, 1, 148, -1.0, 149, -1.0, 177, 10, 300, L"Примечание «кавычки»", 160, -5, 0);
    EXPECT_TRUE(AddExtDicRec(ent, L"KVE_WHAT", what));
    EXPECT_TRUE(AddExtDicRec(ent, L"KVE_DRAW", draw));
    EXPECT_TRUE(AddExtDicRec(ent, L"KVE_CONDITION", cond));
    FreeRb(what);
    FreeRb(draw);
    FreeRb(cond);
    ModStringInExtDic(ent, L"KVE_WHAT", 2, L"Группа Б");
    SetElemReal(ent, L"KVE_CONDITION", 148, i * 2.0);
    if (i % 50 == 0) {
      NcDbObjectId element;
      resbuf* inner = ncutBuildList(1, L"Вложенный", 70, 2, 0);
      EXPECT_TRUE(AddExtDicRec(ent, L"KVE_ELEMENT", inner, &element));
      EXPECT_TRUE(AddExtDicRec(element, L"KVE_WHAT", inner));
      FreeRb(inner);
    }
  }

  void buildDrawing(int count) {
    NcDbObjectId block = makeBlock();
    ads_name prev = {0, 0};
    std::vector<NcDbObjectId> connects, all;
    for (int i = 0; i < count; ++i) {
      NcDbEntity* ent = makeEntity(i, block);
      ent->setColorIndex(static_cast<std::uint16_t>(i % 256 == 0 ? 256 : i % 256));
      NcDbObjectId id = addEntity(ent);
      all.push_back(id);
      if (KvTestConnect::cast(NcDbObjectAccess::peek(id))) connects.push_back(id);
      if (NcDbBlockReference::cast(NcDbObjectAccess::peek(id))) {
        NcDbObjectPointer<NcDbBlockReference> ref(id, NcDb::kForWrite);
        auto* attr = new NcDbAttribute();
        attr->setTag(L"ПОЗ");
        attr->setTextString((L"Поз." + std::to_wstring(i)).c_str());
        attr->setHeight(2);
        NcDbObjectId attrId;
        ref->appendAttribute(attrId, attr);
        attr->close();
        ref.close();
        ASSERT_TRUE(AddExtDicRec(attrId, L"KVE_LABEL", Chain{ncutBuildList(1, L"подпись", 0)}));
      }
      ads_name self;
      nameOf(id, self);
      writeRecords(id, i, i ? prev : self, self);
      ads_name_set(self, prev);
    }
    for (std::size_t k = 0; k < connects.size(); ++k) {
      NcDbObjectPointer<KvTestConnect> c(connects[k], NcDb::kForWrite);
      c->source = all[(k * 7) % all.size()];
      c->sink = all[(k * 13 + 1) % all.size()];
    }
    addSettings(L"KV_SCHEME_PREF", ncutBuildList(1, L"Схема", 2, L"C:\\Kolvard\\Base", 39, 0.95, 40, 380.0, 62, 1,
                                                 273, 0, 274, 1, 307, L"ГОСТ", 0));
    addSettings(L"KV_UPDATE", ncutBuildList(70, 7, 0));
    NcDbObjectId pref;
    GetRootDicEntryId(L"KV_SCHEME_PREF", pref);
    // Records on a settings entry's own extension dictionary.
    EXPECT_TRUE(AddExtDicRec(pref, L"KVE_HISTORY", Chain{ncutBuildList(1, L"версия 7", 90, 70001, 0)}));
  }

  nrxtest::TempDir tmp;
};

TEST_F(DrawingRoundTrip, AThousandElementsSurviveSaveAuditAndReadBack) {
  buildDrawing(1000);
  // One label is erased before the save: its references read back as none.
  NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
  NcDbObjectId erased = ms->entityIds()[500], referrer = ms->entityIds()[501];
  ms.close();
  NcDbObjectPointer<NcDbEntity>(erased, NcDb::kForWrite)->erase();
  std::string before = DumpDrawing(db);
  ASSERT_NE(before.find("Электроприёмник"), std::string::npos);
  ASSERT_NE(before.find("40=7777777778"), std::string::npos);

  std::wstring first = tmp.file("drawing.dxf"), second = tmp.file("again.dxf");
  ASSERT_EQ(db.saveAs(first.c_str()), Nc::eOk);

  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(first.c_str()), Nc::eOk) << back.lastFileError();
  ncdbHostApplicationServices()->setWorkingDatabase(&back);
  EXPECT_EQ(DumpDrawing(back), before);

  NcDbObjectId referrerBack;
  ASSERT_EQ(back.getNcDbObjectId(referrerBack, false, referrer.handle()), Nc::eOk);
  ads_name ref;
  ASSERT_TRUE(GetElemEName(referrerBack, L"KVE_WHAT", 331, ref));
  EXPECT_TRUE(ads_name_nil(ref));
  double unsetValue = 0;
  ASSERT_TRUE(GetRealFromExtDic(referrerBack, L"KVE_WHAT", 40, unsetValue));
  EXPECT_GT(unsetValue, 7777777777.0);
  CString group;
  EXPECT_TRUE(GetElemString(referrerBack, L"KVE_WHAT", 2, group));
  EXPECT_EQ(group, CString(L"Группа Б"));
  int history = 0;
  NcDbObjectId pref;
  ASSERT_TRUE(GetRootDicEntryId(L"KV_SCHEME_PREF", pref));
  EXPECT_TRUE(GetIntFromExtDic(pref, L"KVE_HISTORY", 90, history));
  EXPECT_EQ(history, 70001 - 65536);  // code 90 is a 32-bit value; the Int accessors read 16 bits

  ASSERT_EQ(back.saveAs(second.c_str()), Nc::eOk);
  EXPECT_EQ(nrxtest::readText(tmp.path() / "drawing.dxf"), nrxtest::readText(tmp.path() / "again.dxf"));

  if (!nrxtest::haveEzdxf()) GTEST_SKIP() << "/usr/bin/python3 has no ezdxf";
  std::string audit = nrxtest::ezdxfAudit(tmp.path() / "drawing.dxf");
  EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit.substr(0, 2000);
}

}  // namespace
