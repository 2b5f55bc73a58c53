// Leaders and rooms of old drawings through the load passes with the module's services: leader objects
// capture again what their tick meets, a switched leader gets the drawing's current annotation scale, the filed
// value rises once, and a room's lighting data become its calculation zone; saved and reopened, nothing runs
// again.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "annotation/LeaderCreation.h"
#include "annotation/ZT_Leader.h"
#include "catalogue/tests/CatalogueFixture.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "drawingsetup/FirstPass.h"
#include "drawingsetup/InitDrawingSchema.h"
#include "drawingsetup/SettingsRecords.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/UpgradeOperations.h"
#include "drawingsetup/UpgradeServices.h"
#include "platform/nrx/NcDbAnnotationScale.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/tests/NrxTestSupport.h"

void WireUpgrade();

namespace {

class UpgradeLeadersRooms : public CatalogueTest {
 protected:
  static void SetUpTestSuite() {
    if (!ZT_Leader::desc()) ZT_Leader::rxInit();
    ncrxBuildClassHierarchy();
  }
  void SetUp() override {
    CatalogueTest::SetUp();
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    m_saved = g_UpgradeServices;
    WireUpgrade();
  }
  void TearDown() override {
    g_UpgradeServices = m_saved;
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
    CatalogueTest::TearDown();
  }
  NcDbObjectId Add(NcDbEntity* ent) {
    NcDbObjectId id;
    EXPECT_EQ(NcDbObjectPointer<NcDbBlockTableRecord>(db.modelSpaceId(), NcDb::kForWrite)->appendNcDbEntity(id, ent),
              Nc::eOk);
    ent->close();
    return id;
  }
  static void Words(NcDbObjectId id, const wchar_t* c1, const wchar_t* c2, const wchar_t* c4) {
    CreateDefaultElemRec(id, L"KVE_WHAT");
    SetElemString(id, L"KVE_WHAT", 1, c1);
    SetElemString(id, L"KVE_WHAT", 2, c2);
    SetElemString(id, L"KVE_WHAT", 4, c4);
  }
  // A record holding the chain, which is released.
  static void Record(NcDbObjectId id, const wchar_t* name, resbuf* chain) {
    EXPECT_TRUE(AddExtDicRec(id, name, chain));
    ncutRelRb(chain);
  }
  // A receiver drawn as a line.
  NcDbObjectId Receiver(NcGePoint3d from, NcGePoint3d to) {
    NcDbObjectId id = Add(new NcDbLine(from, to));
    Words(id, L"Схемный элемент", L"Электроприемник", L"Электроприемник");
    return id;
  }
  // A leader object whose capture tick runs from at - (1, 1) to at + (1, 1), captured ids as given.
  NcDbObjectId Leader(NcGePoint3d at, const wchar_t* kind, bool annotative, const NcDbObjectIdArray& captured = {},
                      const wchar_t* group = L"") {
    auto* l = new ZT_Leader();
    l->vertices = {at, at + NcGeVector3d(10, 10, 0)};
    l->vertexCount = 2;
    l->captureSize = 2;
    l->annotative = annotative ? 1 : 0;
    l->SetCapturePoint(at + NcGeVector3d(-1, -1, 0));
    l->SetShelfEndPoint(l->vertices.back());
    l->SetCapturedIds(captured);
    NcDbObjectId id = Add(l);
    Words(id, L"Вспомогательный элемент", group, kind);
    return id;
  }
  static NcDbObjectIdArray Captured(NcDbObjectId leader) {
    NcDbObjectPointer<ZT_Leader> l(leader, NcDb::kForRead);
    NcDbObjectIdArray ids;
    if (l.openStatus() == Nc::eOk) l->GetCapturedIds(ids);
    return ids;
  }
  static double Spacing(NcDbObjectId leader) {
    NcDbObjectPointer<ZT_Leader> l(leader, NcDb::kForRead);
    return l.openStatus() == Nc::eOk ? l->lineSpacing : -1;
  }
  void Load(int version) {
    RemoveDicEntry(db.namedObjectsDictionaryId(), L"KV_UPDATE");
    resbuf* chain = BuildUpdateChain(static_cast<short>(version));
    AddDicRec(db.namedObjectsDictionaryId(), L"KV_UPDATE", chain);
    ncutRelRb(chain);
    InitDrawingSchema();
    UpdateDrawingFirstPass();
    UpdateDrawing();
  }
  // Every record of the element's extension dictionary and those of its embedded elements, as text.
  static std::string Records(NcDbObjectId id) {
    std::string s;
    NcDbObjectId ext;
    if (!GetExtDicId(id, ext)) return s;
    resbuf* names = GetDicEntryNames(ext, L"");
    for (const resbuf* n = names; n; n = n->rbnext) {
      resbuf* chain = GetDicEntryChain(ext, n->resval.rstring);
      s += nrx::toUtf8(n->resval.rstring) + ":";
      for (const resbuf* rb = chain; rb; rb = rb->rbnext) s += " " + std::to_string(rb->restype);
      s += "\n";
      ncutRelRb(chain);
    }
    ncutRelRb(names);
    return s;
  }
  // Saves the drawing, which ezdxf's audit must find clean, and reads it back into back (the working drawing).
  void SaveAuditReopen(NcDbDatabase& back) {
    const std::filesystem::path file = m_dir / "upgraded.dxf";
    ASSERT_EQ(db.saveAs(nrx::fromUtf8(file.string()).c_str()), Nc::eOk);
    const std::string audit = nrxtest::ezdxfAudit(file);
    EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit;
    ASSERT_EQ(back.readDxfFile(nrx::fromUtf8(file.string()).c_str()), Nc::eOk);
    ncdbHostApplicationServices()->setWorkingDatabase(&back);
  }
  static NcDbObjectId In(NcDbDatabase& back, NcDbObjectId id) {
    NcDbObjectId found;
    back.getNcDbObjectId(found, false, id.handle());
    return found;
  }

  NcDbDatabase db;
  UpgradeServices m_saved;
};

TEST_F(UpgradeLeadersRooms, AVersion0DrawingRecapturesRescalesAndRaisesItsLeadersOnce) {
  ASSERT_EQ(ncdbSetCannoscale(&db, L"1:50", 0.02), Nc::eOk);
  const NcDbObjectId across = Receiver({-2, 1, 0}, {2, -1, 0});
  const NcDbObjectId far = Receiver({100, 1, 0}, {102, -1, 0});
  const NcDbObjectId over = Leader({0, 0, 0}, L"Выноска", true);
  const NcDbObjectId off = Leader({50, 50, 0}, L"Выноска", false, {across});
  const NcDbObjectId leaderKind = Leader({100, 0, 0}, L"LEADER", true, {across});
  Load(0);
  EXPECT_EQ(Captured(over), NcDbObjectIdArray{across});
  EXPECT_TRUE(Captured(off).empty());
  // The entity of kind "LEADER" is not captured again.
  EXPECT_EQ(Captured(leaderKind), NcDbObjectIdArray{across});
  (void)far;
  std::vector<AnnoScaleStruct> scales;
  ReadAnnoScales(over, scales);
  ASSERT_EQ(scales.size(), 1u);
  EXPECT_EQ(scales[0].name, L"1:50");
  EXPECT_DOUBLE_EQ(scales[0].scale, 0.02);
  EXPECT_FALSE(HasExtDicRec(off, L"KV_ANNOTATION_PROPERTIES"));
  EXPECT_DOUBLE_EQ(Spacing(over), 2.3);
  EXPECT_DOUBLE_EQ(Spacing(off), 2.3);

  NcDbDatabase back(false);
  SaveAuditReopen(back);
  const std::string before = Records(In(back, over));
  Load(GetDrawingDataVersion());
  EXPECT_EQ(GetDrawingDataVersion(), 152);
  EXPECT_EQ(Records(In(back, over)), before);
  EXPECT_DOUBLE_EQ(Spacing(In(back, over)), 2.3);
  EXPECT_EQ(Captured(In(back, over)), NcDbObjectIdArray{In(back, across)});
}

TEST_F(UpgradeLeadersRooms, AVersion45DrawingGivesItsSwitchedLeadersTheScaleButNoCapture) {
  Receiver({-2, 1, 0}, {2, -1, 0});
  const NcDbObjectId on = Leader({0, 0, 0}, L"Выноска", true);
  Load(45);
  EXPECT_TRUE(Captured(on).empty());  // the capture belongs to the step below 1
  std::vector<AnnoScaleStruct> scales;
  ReadAnnoScales(on, scales);
  ASSERT_EQ(scales.size(), 1u);
  EXPECT_EQ(scales[0].name, L"1:1");  // a drawing that names no scale
  EXPECT_DOUBLE_EQ(Spacing(on), 2.3);
}

TEST_F(UpgradeLeadersRooms, AVersion126DrawingRaisesTheFiledValueOnly) {
  // Leaders of such a drawing carry the group word the step below 97 gave them.
  const NcDbObjectId on = Leader({30, 0, 0}, L"Выноска", true, {}, L"Выноска");
  Load(126);
  EXPECT_DOUBLE_EQ(Spacing(on), 2.3);
  EXPECT_FALSE(HasExtDicRec(on, L"KV_ANNOTATION_PROPERTIES"));
  Load(GetDrawingDataVersion());
  EXPECT_DOUBLE_EQ(Spacing(on), 2.3);
}

TEST_F(UpgradeLeadersRooms, ARoomsLightingDataBecomeItsCalculationZone) {
  // A room of version 47 without a zone: two variant records and its lighting values.
  const NcDbObjectId room = Add(new NcDbLine({0, 0, 0}, {5, 5, 0}));
  Words(room, L"Вспомогательный элемент", L"Помещение", L"Помещение");
  for (const wchar_t* rec : {L"KVE_CONSTRUCTION", L"KVE_CONDITION"}) CreateDefaultElemRec(room, rec);
  Record(room, L"LT_UN_VARN1", ncutBuildList(2, L"ЛПО", 3, L"ЛПО-2х36", 4, L"ЛБ 36", 6, L"БД Светильники", 0));
  Record(room, L"LT_UN_VARN2", ncutBuildList(2, L"ДПО", 3, L"ДПО-40", 4, L"LED 40", 6, L"", 0));
  Record(room, L"LT_UN_VARN4", ncutBuildList(2, L"x", 3, L"y", 4, L"z", 6, L"w", 0));
  SetElemString(room, L"KVE_CONSTRUCTION", 6, L"сухое");
  SetElemReal(room, L"KVE_CONSTRUCTION", 46, 0.3);
  SetElemReal(room, L"KVE_CONSTRUCTION", 42, 2.8);
  SetElemString(room, L"KVE_CONDITION", 1, L"Кабинет");
  SetElemReal(room, L"KVE_CONDITION", 40, 300.0);
  SetElemInt(room, L"KVE_CONDITION", 72, 1);
  // A room that has its embedded element already: its variant records stay.
  const NcDbObjectId zoned = Add(new NcDbLine({10, 0, 0}, {15, 5, 0}));
  Words(zoned, L"Вспомогательный элемент", L"Помещение", L"Помещение");
  NcDbObjectId embedded;
  ASSERT_TRUE(GetEmbedElemRec(zoned, L"KVE_ELEMENT0", embedded));
  Record(zoned, L"LT_UN_VARN1", ncutBuildList(2, L"a", 3, L"b", 4, L"c", 6, L"d", 0));
  // A room without variants or an embedded element before the step.
  const NcDbObjectId bare = Add(new NcDbLine({20, 0, 0}, {25, 5, 0}));
  Words(bare, L"Вспомогательный элемент", L"Помещение", L"Помещение");
  Load(47);

  NcDbObjectIdArray zones;
  GetEmbedElemList(room, zones, false);
  ASSERT_EQ(zones.size(), 1u);
  const NcDbObjectId zone = zones[0];
  EXPECT_FALSE(HasExtDicRec(room, L"LT_UN_VARN1"));
  EXPECT_FALSE(HasExtDicRec(room, L"LT_UN_VARN2"));
  EXPECT_TRUE(HasExtDicRec(room, L"LT_UN_VARN4"));  // after the gap at 3
  resbuf* variants = GetExtDicRecChain(zone, L"KVE_LT_UN_VARN");
  std::wstring texts;
  for (const resbuf* rb = variants; rb; rb = rb->rbnext) texts += std::wstring(rb->resval.rstring) + L"|";
  ncutRelRb(variants);
  // Widened below 62 to six texts a variant.
  EXPECT_EQ(texts, L"ЛПО|ЛПО-2х36|ЛБ 36|БД Светильники|Светильники.mdb||ДПО|ДПО-40|LED 40||Светильники.mdb||");
  auto text = [](NcDbObjectId id, const wchar_t* rec, int code) {
    CString v;
    GetElemString(id, rec, code, v);
    return std::wstring(v.GetString());
  };
  auto real = [](NcDbObjectId id, const wchar_t* rec, int code) {
    double v = -1;
    GetElemReal(id, rec, code, v);
    return v;
  };
  auto integer = [](NcDbObjectId id, const wchar_t* rec, int code) {
    int v = -999;
    GetElemInt(id, rec, code, v);
    return v;
  };
  EXPECT_EQ(text(zone, L"KVE_WHAT", 4), L"Расчетная зона освещения");
  EXPECT_EQ(text(zone, L"KVE_DRAW", 2), L"Расчетная зона");
  EXPECT_EQ(text(zone, L"KVE_CONSTRUCTION", 6), L"сухое");
  EXPECT_EQ(text(zone, L"KVE_CONSTRUCTION", 7), L"");  // the room holds its code: its value, not the default
  EXPECT_DOUBLE_EQ(real(zone, L"KVE_CONSTRUCTION", 46), 0.3);
  EXPECT_DOUBLE_EQ(real(zone, L"KVE_CONDITION", 39), 2.8);
  EXPECT_EQ(text(zone, L"KVE_CONDITION", 1), L"Кабинет");
  EXPECT_DOUBLE_EQ(real(zone, L"KVE_CONDITION", 40), 300.0);
  EXPECT_EQ(integer(zone, L"KVE_CONDITION", 72), 1);
  EXPECT_EQ(integer(zone, L"KVE_CONDITION", 74), 1);
  for (const wchar_t* rec : {L"KVE_DRAW1", L"KVE_DRAW2", L"KVE_MARKING_ORDER"}) EXPECT_TRUE(HasExtDicRec(zone, rec));

  EXPECT_TRUE(HasExtDicRec(zoned, L"LT_UN_VARN1"));
  EXPECT_EQ(text(embedded, L"KVE_WHAT", 2), L"Расчетная зона освещения");
  EXPECT_FALSE(HasExtDicRec(embedded, L"KVE_LT_UN_VARN"));
  // The bare room gets its embedded element, without variants, made into its zone.
  NcDbObjectIdArray bareZones;
  GetEmbedElemList(bare, bareZones, false);
  ASSERT_EQ(bareZones.size(), 1u);
  EXPECT_FALSE(HasExtDicRec(bareZones[0], L"KVE_LT_UN_VARN"));
  EXPECT_DOUBLE_EQ(real(bareZones[0], L"KVE_CONSTRUCTION", 43), 0.0);

  NcDbDatabase back(false);
  SaveAuditReopen(back);
  const std::string before = Records(In(back, room));
  Load(GetDrawingDataVersion());
  EXPECT_EQ(GetDrawingDataVersion(), 152);
  EXPECT_EQ(Records(In(back, room)), before);
}

}  // namespace
