#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <memory>

#include "connections/object/ZT_Spider.h"
#include "connections/object/tests/ConnectFixture.h"
#include "drawingdata/DictionaryAccess.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbFiler.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcGi.h"
#include "platform/user/GTestUser.h"

namespace {

using Points = std::vector<NcGePoint3d>;

// Copies a drawing without the binary fields that follow the DXF fields of the module's objects.
void StripBinaryFields(const std::wstring& from, const std::wstring& to) {
  std::ifstream in{std::filesystem::path(from)};
  std::ofstream out{std::filesystem::path(to)};
  std::string code, value;
  bool skipping = false;
  while (std::getline(in, code) && std::getline(in, value)) {
    const int c = std::stoi(code);
    if (c == 100 && value == "KvDwgFields") skipping = true;
    else if (skipping && c != 90 && c != 310) skipping = false;
    if (!skipping) out << code << "\n" << value << "\n";
  }
}

// Two three-vertex connections and a circle in the working drawing, the group class registered.
class Spider : public ConnectFixture {
 protected:
  static void SetUpTestSuite() {
    ConnectFixture::SetUpTestSuite();
    ZT_Spider::rxInit();
    ncrxBuildClassHierarchy();
  }
  void SetUp() override {
    ConnectFixture::SetUp();
    m_oldAlert = ncedSetAlertSink([this](const std::wstring& t) { alerts += t; });
    first = add(MakeConnect(2000, 3000));
    second = add(MakeConnect(500, 100));
    circle = add(new NcDbCircle({0, 0, 0}, {0, 0, 1}, 5));
  }
  void TearDown() override {
    ncedSetAlertSink(m_oldAlert);
    EXPECT_TRUE(user.Verify());
    ConnectFixture::TearDown();
  }
  NcDbObjectId add(NcDbEntity* ent, NcDbDatabase* into = nullptr) {
    NcDbDatabase* target = into ? into : &db;
    ent->setDatabaseDefaults(target);
    NcDbObjectPointer<NcDbBlockTableRecord> ms(target->modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    EXPECT_EQ(ms->appendNcDbEntity(id, ent), Nc::eOk);
    ent->close();
    return id;
  }
  static std::wstring handle(NcDbObjectId id) {
    wchar_t buf[17];
    GetHandleText(id, buf);
    return buf;
  }
  // Runs as over the entities and answers the group it appended (null when none).
  NcDbObjectId group(std::initializer_list<NcDbObjectId> picked) {
    std::wstring line = L":select";
    for (NcDbObjectId id : picked) line += L" " + handle(id);
    user.Expect(line);
    const int before = countOf(ZT_Spider::desc());
    as();
    NcDbObjectId found;
    if (countOf(ZT_Spider::desc()) == before + 1) found = last();
    return found;
  }
  int countOf(NcRxClass* cls) const {
    int n = 0;
    forEach([&](NcDbEntity* e, NcDbObjectId) { n += e->isKindOf(cls); });
    return n;
  }
  NcDbObjectId last() const {
    NcDbObjectId id;
    forEach([&](NcDbEntity*, NcDbObjectId each) { id = each; });
    return id;
  }
  template <class F>
  void forEach(F f, const NcDbDatabase* in = nullptr) const {
    const NcDbDatabase* from = in ? in : &db;
    NcDbObjectPointer<NcDbBlockTableRecord> ms(from->modelSpaceId(), NcDb::kForRead);
    NcDbBlockTableRecordIterator* raw = nullptr;
    ms->newIterator(raw);
    std::unique_ptr<NcDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step()) {
      NcDbEntity* ent = nullptr;
      NcDbObjectId id;
      it->getEntityId(id);
      if (it->getEntity(ent, NcDb::kForRead) != Nc::eOk) continue;
      f(ent, id);
      ent->close();
    }
  }
  static Points grips(NcDbObjectId id) {
    Points p;
    NcDbEntityPointer e(id, NcDb::kForRead);
    EXPECT_EQ(e->getGripPoints(p), Nc::eOk);
    return p;
  }
  static Points vertices(NcDbObjectId id) {
    Points p;
    NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForRead);
    c->GetVertices(p);
    return p;
  }
  static std::vector<NcDbObjectId> members(NcDbObjectId spider) {
    NcDbObjectPointer<ZT_Spider> s(spider, NcDb::kForRead);
    EXPECT_EQ(s.openStatus(), Nc::eOk);
    return s ? s->Connects : std::vector<NcDbObjectId>{};
  }

  NcDbObjectId first, second, circle;
  GTestUser user;
  KvScopedUser scope{user};
  std::wstring alerts;

 private:
  NcEdTextSink m_oldAlert;
};

TEST_F(Spider, AsGroupsTheSelectedConnectionsInSelectionOrder) {
  NcDbObjectId s = group({second, circle, first});
  ASSERT_FALSE(s.isNull());
  EXPECT_EQ(members(s), (std::vector<NcDbObjectId>{second, first}));
  EXPECT_TRUE(alerts.empty());
  // Its picture is the members' pictures.
  NcDbObjectPointer<ZT_Spider> spider(s, NcDb::kForRead);
  NcGiWorldDraw own(kNcGiStandardDisplay), parts(kNcGiStandardDisplay);
  EXPECT_TRUE(spider->worldDraw(&own));
  for (NcDbObjectId id : {second, first}) NcDbObjectPointer<ZT_Connect>(id, NcDb::kForRead)->worldDraw(&parts);
  EXPECT_EQ(own.primitives().size(), parts.primitives().size());
  EXPECT_FALSE(own.primitives().empty());
}

TEST_F(Spider, AsWithoutConnectionsStillAppendsAnEmptyGroup) {
  NcDbObjectId s = group({circle});
  ASSERT_FALSE(s.isNull());
  EXPECT_TRUE(members(s).empty());
}

TEST_F(Spider, AsWithNoSelectionCreatesNothing) {
  user.Expect(L":esc");
  const int before = countOf(ZT_Spider::desc());
  as();
  EXPECT_EQ(countOf(ZT_Spider::desc()), before);
  EXPECT_EQ(alerts, L"Не выбраны элементы");
}

// Grip k of the group is grip k - g0 of the second member when it lies past the first member's g0 grips;
// a move there leaves the first member alone.
TEST_F(Spider, GripsAreTheMembersGripsAndMovesGoToTheirOwner) {
  MoveOneLepVertPoint();
  MoveEdgePointWithAllFeelers();
  NcDbObjectId s = group({first, second});
  const Points g0 = grips(first), g1 = grips(second), all = grips(s);
  ASSERT_EQ(all.size(), g0.size() + g1.size());
  EXPECT_TRUE(std::equal(g0.begin(), g0.end(), all.begin()));
  EXPECT_TRUE(std::equal(g1.begin(), g1.end(), all.begin() + g0.size()));

  const Points v0 = vertices(first), v1 = vertices(second);
  const int vertexGrip = 18 + 1;  // vertex 1 of a member
  const NcGeVector3d offset(0, 7, 0);
  {
    NcDbObjectPointer<ZT_Spider> spider(s, NcDb::kForWrite);
    ASSERT_EQ(spider->moveGripPointsAt({static_cast<int>(g0.size()) + vertexGrip, 100000, -1}, offset), Nc::eOk);
  }
  EXPECT_EQ(vertices(first), v0);
  EXPECT_EQ(vertices(second)[1], v1[1] + offset);

  // One move over grips of both members moves both.
  {
    NcDbObjectPointer<ZT_Spider> spider(s, NcDb::kForWrite);
    spider->moveGripPointsAt({vertexGrip, static_cast<int>(g0.size()) + vertexGrip}, offset);
  }
  EXPECT_EQ(vertices(first)[1], v0[1] + offset);
  EXPECT_EQ(vertices(second)[1], v1[1] + offset + offset);
}

TEST_F(Spider, ErasedMembersAreLeftOut) {
  NcDbObjectId s = group({first, second});
  NcDbEntityPointer(first, NcDb::kForWrite)->erase();
  EXPECT_EQ(grips(s), grips(second));
}

TEST_F(Spider, BinaryFormRestoresTheMembersAndRefusesANewerVersion) {
  ZT_Spider made;
  made.Connects = {first, second};
  NcDbDwgFiler out(NcDb::kFileFiler, &db);
  ASSERT_EQ(made.dwgOutFields(&out), Nc::eOk);
  ZT_Spider back;
  for (int pass = 0; pass < 2; ++pass) {
    NcDbDwgFiler in(NcDb::kFileFiler, &db);
    in.setBytes(out.bytes());
    ASSERT_EQ(back.dwgInFields(&in), Nc::eOk);
  }
  EXPECT_EQ(back.Connects, made.Connects);
  EXPECT_EQ(back.ConnectCount, 2);

  // The version follows the base entity's fields.
  NcDbDwgFiler base(NcDb::kFileFiler, &db);
  made.NcDbEntity::dwgOutFields(&base);
  std::vector<std::uint8_t> bytes = out.bytes();
  bytes[base.bytes().size()] = 2;
  NcDbDwgFiler newer(NcDb::kFileFiler, &db);
  newer.setBytes(bytes);
  EXPECT_EQ(static_cast<int>(back.dwgInFields(&newer)), 1);
}

TEST_F(Spider, DxfFormCarriesTheMembers) {
  ZT_Spider made;
  made.Connects = {first, second};
  NcDbDxfFiler out(&db);
  ASSERT_EQ(made.dxfOutFields(&out), Nc::eOk);
  std::vector<NcDxfGroup> groups = out.written();
  {
    ZT_Spider back;
    NcDbDxfFiler in(&db, &groups, 0, groups.size());
    ASSERT_EQ(back.dxfInFields(&in), Nc::eOk);
    EXPECT_EQ(back.Connects, made.Connects);
  }
  // A record of only the marker and the version reads as a group without members.
  std::vector<NcDxfGroup> bare = groups;
  std::erase_if(bare, [](const NcDxfGroup& g) { return g.code == 90 || g.code == 340; });
  {
    ZT_Spider back;
    back.Connects = {circle};
    NcDbDxfFiler in(&db, &bare, 0, bare.size());
    ASSERT_EQ(back.dxfInFields(&in), Nc::eOk);
    EXPECT_TRUE(back.Connects.empty());
  }
  // Without the version the read fails and names the code it expected.
  std::vector<NcDxfGroup> broken = groups;
  std::erase_if(broken, [](const NcDxfGroup& g) { return g.code == 70; });
  ZT_Spider back;
  NcDbDxfFiler in(&db, &broken, 0, broken.size());
  back.dxfInFields(&in);
  EXPECT_EQ(static_cast<int>(in.filerStatus()), 1025);
  EXPECT_EQ(in.errorMessage(), L"\nError: expected object version group code 70");
}

// The group keeps its members over a save and a load of the drawing, and its grips move them there.
TEST_F(Spider, GroupSurvivesADrawingSaveAndLoad) {
  MoveOneLepVertPoint();
  NcDbObjectId s = group({first, second});
  const NcDbHandle spiderHandle = s.handle(), h0 = first.handle(), h1 = second.handle();
  auto dir = std::filesystem::temp_directory_path() / ("kvspider-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::wstring file = (dir / "group.dxf").wstring();
  ASSERT_EQ(db.saveAs(file.c_str()), Nc::eOk);

  // Without the binary fields (as another program writes the file back) the DXF groups carry the members.
  const std::wstring dxfOnly = (dir / "group-dxf-only.dxf").wstring();
  StripBinaryFields(file, dxfOnly);
  for (const std::wstring& path : {file, dxfOnly}) {
    NcDbDatabase other;
    ASSERT_EQ(other.readDxfFile(path.c_str()), Nc::eOk);
    NcDbObjectId sid, m0, m1;
    ASSERT_EQ(other.getNcDbObjectId(sid, false, spiderHandle), Nc::eOk);
    ASSERT_EQ(other.getNcDbObjectId(m0, false, h0), Nc::eOk);
    ASSERT_EQ(other.getNcDbObjectId(m1, false, h1), Nc::eOk);
    EXPECT_EQ(members(sid), (std::vector<NcDbObjectId>{m0, m1}));
    const Points v0 = vertices(m0), v1 = vertices(m1);
    const int g0 = static_cast<int>(grips(m0).size());
    {
      NcDbObjectPointer<ZT_Spider> spider(sid, NcDb::kForWrite);
      spider->moveGripPointsAt({19, g0 + 19}, {5, 0, 0});
    }
    EXPECT_EQ(vertices(m0)[1], v0[1] + NcGeVector3d(5, 0, 0));
    EXPECT_EQ(vertices(m1)[1], v1[1] + NcGeVector3d(5, 0, 0));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
