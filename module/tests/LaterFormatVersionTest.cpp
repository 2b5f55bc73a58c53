// Objects of the module's classes written by a later version of their format: each opens, is reported once with
// its class and version, and is saved back with every group it had, however often the drawing is saved.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "annotation/ZT_Leader.h"
#include "annotation/ZT_LightningProtectZone.h"
#include "calculations/protection/charts/ZT_SelectivityGraph.h"
#include "connections/object/ZT_Connect.h"
#include "connections/object/ZT_Spider.h"
#include "lighting/photometry/nlight/N_Light.h"
#include "platform/nrx/DxfRead.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

struct LaterClass {
  const char* name;
  NcRxClass* (*desc)();
  NcDbEntity* (*make)();
};

// The groups of the first object of the type in a drawing's text, from its 0 group to the next one's.
std::string ObjectText(const std::string& text, const std::string& type) {
  const std::size_t at = text.find("\n  0\n" + type + "\n");
  if (at == std::string::npos) return {};
  const std::size_t end = text.find("\n  0\n", at + 1);
  return text.substr(at, end - at);
}

// The drawing's text with the object's version (the first 70 under its class's subclass marker) made later.
std::string WithLaterVersion(std::string text, const std::string& marker, const std::string& version) {
  std::size_t at = text.find("100\n" + marker + "\n");
  if (at == std::string::npos) return {};
  at = text.find("\n 70\n", at);
  if (at == std::string::npos) return {};
  at += 5;
  return text.replace(at, text.find('\n', at) - at, version);
}

class LaterFormatVersion : public ::testing::TestWithParam<LaterClass> {
 protected:
  static void SetUpTestSuite() {
    if (!ZT_Leader::desc()) ZT_Leader::rxInit();
    if (!ZT_LightningProtectZone::desc()) ZT_LightningProtectZone::rxInit();
    if (!ZT_Connect::desc()) ZT_Connect::rxInit();
    if (!ZT_Spider::desc()) ZT_Spider::rxInit();
    if (!N_Light::desc()) N_Light::rxInit();
    if (!ZT_SelectivityGraph::desc()) ZT_SelectivityGraph::rxInit();
    ncrxBuildClassHierarchy();
  }
};

TEST_P(LaterFormatVersion, IsKeptAsItsGroupsReportedOnceAndSavedBackUnchanged) {
  NcRxClass* cls = GetParam().desc();
  const std::string marker = nrx::toUtf8(cls->name()), type = nrx::toUtf8(cls->dxfName());
  SCOPED_TRACE(marker);
  nrxtest::TempDir tmp;
  {
    NcDbDatabase db(true);
    NcDbObjectId id;
    NcDbEntity* ent = GetParam().make();
    ASSERT_EQ(NcDbObjectPointer<NcDbBlockTableRecord>(db.modelSpaceId(), NcDb::kForWrite)->appendNcDbEntity(id, ent),
              Nc::eOk);
    ent->close();
    ASSERT_EQ(db.saveAs(tmp.file("today.dxf").c_str()), Nc::eOk);
  }
  // Written by the later version: its fields as DXF groups alone, under the version 999 of the format.
  const std::string later = WithLaterVersion(nrxtest::withoutDwgFields(nrxtest::readText(tmp.path() / "today.dxf")),
                                             marker, "999");
  ASSERT_FALSE(later.empty()) << "no version group under " << marker;
  std::ofstream(tmp.path() / "later.dxf", std::ios::binary) << later;
  const std::string object = ObjectText(later, type);
  ASSERT_NE(object.find("\n 70\n999\n"), std::string::npos);

  std::wstring printed;
  NcEdTextSink earlier = ncedSetCommandLineSink([&](const std::wstring& text) { printed += text; });
  NcDbDatabase db(false);
  bool mended = false;
  const Nc::ErrorStatus read = ncdbReadDxfFile(&db, tmp.file("later.dxf").c_str(), false, mended);
  ncedSetCommandLineSink(earlier);
  ASSERT_EQ(read, Nc::eOk) << nrx::toUtf8(db.lastFileError());
  const std::wstring said = L"Объекты " + std::wstring(cls->name()) + L" записаны в версии формата 999";
  EXPECT_NE(printed.find(said), std::wstring::npos) << nrx::toUtf8(printed);
  EXPECT_EQ(printed.find(said), printed.rfind(said)) << "reported once";

  ASSERT_EQ(db.saveAs(tmp.file("first.dxf").c_str()), Nc::eOk);
  const std::string first = nrxtest::readText(tmp.path() / "first.dxf");
  EXPECT_EQ(ObjectText(first, type), object) << "the object is saved with every group it had";
  NcDbDatabase back(false);
  ASSERT_EQ(ncdbReadDxfFile(&back, tmp.file("first.dxf").c_str(), false, mended), Nc::eOk);
  ASSERT_EQ(back.saveAs(tmp.file("second.dxf").c_str()), Nc::eOk);
  const std::string second = nrxtest::readText(tmp.path() / "second.dxf");
  if (second != first) ADD_FAILURE() << "the second save differs:\n" << nrxtest::firstDifference(first, second);
}

INSTANTIATE_TEST_SUITE_P(
    EveryClassOfTheModule, LaterFormatVersion,
    ::testing::Values(LaterClass{"ZT_Leader", &ZT_Leader::desc, [] { return static_cast<NcDbEntity*>(new ZT_Leader()); }},
                      LaterClass{"ZT_LightningProtectZone", &ZT_LightningProtectZone::desc,
                                 [] { return static_cast<NcDbEntity*>(new ZT_LightningProtectZone()); }},
                      LaterClass{"ZT_Connect", &ZT_Connect::desc, [] { return static_cast<NcDbEntity*>(new ZT_Connect()); }},
                      LaterClass{"ZT_Spider", &ZT_Spider::desc, [] { return static_cast<NcDbEntity*>(new ZT_Spider()); }},
                      LaterClass{"N_Light", &N_Light::desc, [] { return static_cast<NcDbEntity*>(new N_Light()); }},
                      LaterClass{"ZT_SelectivityGraph", &ZT_SelectivityGraph::desc,
                                 [] { return static_cast<NcDbEntity*>(new ZT_SelectivityGraph()); }}),
    [](const ::testing::TestParamInfo<LaterClass>& info) { return std::string(info.param.name); });

}  // namespace
