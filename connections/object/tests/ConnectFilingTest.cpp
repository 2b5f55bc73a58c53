#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "connections/object/tests/ConnectFixture.h"
#include "drawingdata/DictionaryAccess.h"
#include "platform/nrx/NcDbFiler.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

using Owned = std::unique_ptr<ZT_Connect>;

class ConnectFiling : public ConnectFixture {
 protected:
  static NcDbDwgFiler DwgOut(const ZT_Connect* c) {
    NcDbDwgFiler f(NcDb::kFileFiler, nullptr);
    EXPECT_EQ(c->dwgOutFields(&f), Nc::eOk);
    f.rewind();
    return f;
  }
  static Nc::ErrorStatus DwgIn(ZT_Connect* c, NcDbDwgFiler& f) {
    f.rewind();
    return c->dwgInFields(&f);
  }
  std::vector<NcDxfGroup> DxfOut(const ZT_Connect* c) {
    NcDbDxfFiler f(&db);
    EXPECT_EQ(c->dxfOutFields(&f), Nc::eOk);
    return f.written();
  }

  // The base entity's data and then the items an object of that version holds, from a filled connection.
  static NcDbDwgFiler OldDwg(std::uint16_t version, const ZT_Connect* c) {
    NcDbDwgFiler f(NcDb::kFileFiler, nullptr);
    c->NcDbEntity::dwgOutFields(&f);
    std::vector<NcGePoint3d> v, start, end;
    c->GetVertices(v);
    c->GetStartFeelerPoints(start);
    c->GetEndFeelerPoints(end);
    f.writeUInt16(version);
    f.writeInt16(1);
    f.writeInt16(1);
    f.writeInt16(static_cast<std::int16_t>(v.size()));
    f.writeInt16(256);
    f.writeVector3d({1, 0, 0});
    f.writeVector3d({0, 1, 0});
    f.writeVector3d({0, 0, 1});
    for (auto& p : v) f.writePoint3d(p);
    if (version == 3 || version == 4)
      for (std::size_t i = 1; i < v.size(); ++i) f.writeDouble(99.0);
    if (version >= 2) {
      for (auto& p : start) f.writePoint3d(p);
      for (auto& p : end) f.writePoint3d(p);
    }
    if (version >= 4) {
      f.writeInt16(1), f.writeDouble(4.5), f.writeInt16(3), f.writeDouble(2.25);
    }
    if (version >= 6) {
      for (std::size_t i = 0; i < v.size(); ++i) f.writeInt16(1);
      for (double h : c->Heights) f.writeDouble(h);
      for (auto& t : c->LayingIndividual) f.writeString(t);
    }
    if (version >= 7)
      for (auto s : c->SegmentColors) f.writeInt16(s);
    if (version >= 8) {
      for (auto& t : c->LayingGroup) f.writeString(t);
      for (auto& t : c->LayingPlacement) f.writeString(t);
    }
    if (version >= 9) {
      for (std::size_t i = 0; i < v.size(); ++i) f.writePoint3d(v[i] + NcGeVector3d(5, 5, 0));
      for (auto& t : c->RiseLayingIndividual) f.writeString(t);
      for (auto& t : c->RiseLayingGroup) f.writeString(t);
      for (auto& t : c->RiseLayingPlacement) f.writeString(t);
    }
    f.rewind();
    return f;
  }

  void AddConnectPref() {
    resbuf* chain = ncutBuildList(60, 1, 39, 250.0, 40, 500.0, 41, 800.0, 42, 100.0, 43, 300.0, 0);
    EXPECT_TRUE(AddDicRec(db.namedObjectsDictionaryId(), L"KV_CONNECT_PREF", chain));
    ncutRelRb(chain);
  }
};

TEST_F(ConnectFiling, DwgRoundTripRestoresEveryFieldAndReadingTwiceReplaces) {
  Owned c(MakeConnect());
  NcDbDwgFiler f = DwgOut(c.get());
  Owned back(new ZT_Connect());
  ASSERT_EQ(DwgIn(back.get(), f), Nc::eOk);
  EXPECT_EQ(Describe(back.get()), Describe(c.get()));
  EXPECT_EQ(Prefs(back.get()), Prefs(c.get()));
  ASSERT_EQ(DwgIn(back.get(), f), Nc::eOk);
  EXPECT_EQ(Describe(back.get()), Describe(c.get()));
  EXPECT_EQ(back->Heights.size(), 3u);
  EXPECT_EQ(back->SegmentLinetypes.size(), 3u);
}

TEST_F(ConnectFiling, ColourAboveShortRangeGoesOutAsItsLowBits) {
  Owned c(MakeConnect());
  c->SetColorList({40000});
  NcDbDwgFiler f = DwgOut(c.get());
  Owned back(new ZT_Connect());
  ASSERT_EQ(DwgIn(back.get(), f), Nc::eOk);
  std::vector<std::int32_t> colors;
  back->GetColorList(colors);
  EXPECT_EQ(colors, std::vector<std::int32_t>{40000 - 65536});
}

TEST_F(ConnectFiling, OlderDwgVersionsReadWithDefaults) {
  AddConnectPref();
  Owned filled(MakeConnect());
  std::vector<NcGePoint3d> v;
  filled->GetVertices(v);
  const std::vector<double> prefs = {1, 250, 500, 800, 100, 300};
  const std::vector<std::wstring> empty(3), ownLt(3, kConnectOwnLinetype);

  Owned v1(new ZT_Connect());
  NcDbDwgFiler f1 = OldDwg(1, filled.get());
  ASSERT_EQ(v1->dwgInFields(&f1), Nc::eOk);
  std::vector<NcGePoint3d> start, end;
  v1->GetStartFeelerPoints(start);
  v1->GetEndFeelerPoints(end);
  EXPECT_EQ(start, std::vector<NcGePoint3d>(6, v.front()));
  EXPECT_EQ(end, std::vector<NcGePoint3d>(6, v.back()));
  double size = 0;
  std::int16_t mode = -1;
  v1->GetStartFeelerSize(size); EXPECT_EQ(size, 3.0);
  v1->GetEndFeelerSize(size); EXPECT_EQ(size, 1.5);
  v1->GetStartFeelerMode(mode); EXPECT_EQ(mode, 0);
  v1->GetEndFeelerMode(mode); EXPECT_EQ(mode, 0);
  std::vector<std::int16_t> kinds;
  v1->GetSegmentKinds(kinds);
  EXPECT_EQ(kinds, std::vector<std::int16_t>(3, 1));
  EXPECT_EQ(v1->Heights, std::vector<double>(3, 0.0));
  EXPECT_EQ(v1->SegmentColors, std::vector<std::int16_t>(3, 256));
  EXPECT_EQ(v1->HeightTextPoints, v);
  for (auto* l : {&v1->LayingIndividual, &v1->LayingGroup, &v1->LayingPlacement, &v1->RiseLayingIndividual,
                  &v1->RiseLayingGroup, &v1->RiseLayingPlacement})
    EXPECT_EQ(*l, empty);
  EXPECT_EQ(v1->SegmentLinetypes, ownLt);
  EXPECT_EQ(Prefs(v1.get()), prefs);

  // Version 3 carries one dropped double per fragment before the lead points.
  Owned v3(new ZT_Connect());
  NcDbDwgFiler f3 = OldDwg(3, filled.get());
  ASSERT_EQ(v3->dwgInFields(&f3), Nc::eOk);
  std::vector<NcGePoint3d> filledStart;
  filled->GetStartFeelerPoints(filledStart);
  v3->GetStartFeelerPoints(start);
  EXPECT_EQ(start, filledStart);
  v3->GetStartFeelerSize(size); EXPECT_EQ(size, 3.0);
  EXPECT_EQ(v3->Heights, std::vector<double>(3, 0.0));
  EXPECT_TRUE(f3.atEnd());

  // Version 9: the end text points are put back on the end vertices; linetypes and settings are defaults.
  Owned v9(new ZT_Connect());
  NcDbDwgFiler f9 = OldDwg(9, filled.get());
  ASSERT_EQ(v9->dwgInFields(&f9), Nc::eOk);
  EXPECT_EQ(v9->HeightTextPoints, (std::vector<NcGePoint3d>{v[0], v[1] + NcGeVector3d(5, 5, 0), v[2]}));
  EXPECT_EQ(v9->Heights, filled->Heights);
  EXPECT_EQ(v9->RiseLayingPlacement, filled->RiseLayingPlacement);
  EXPECT_EQ(v9->SegmentLinetypes, ownLt);
  v9->GetEndFeelerSize(size); EXPECT_EQ(size, 2.25);
  EXPECT_EQ(Prefs(v9.get()), prefs);
  EXPECT_TRUE(f9.atEnd());
}

TEST_F(ConnectFiling, NewerVersionIsRefusedBeforeAnyFieldChanges) {
  Owned filled(MakeConnect());
  Owned fresh(new ZT_Connect());
  const std::wstring constructed = Describe(fresh.get());
  NcDbDwgFiler f = OldDwg(13, filled.get());
  EXPECT_EQ(fresh->dwgInFields(&f), Nc::eNotImplementedYet);
  EXPECT_EQ(Describe(fresh.get()), constructed);

  std::vector<NcDxfGroup> groups = DxfOut(filled.get());
  for (auto& g : groups)
    if (g.code == 70) g.value = "13";
  NcDbDxfFiler in(&db, &groups, 0, groups.size());
  EXPECT_EQ(fresh->dxfInFields(&in), Nc::eNotImplementedYet);
  EXPECT_EQ(Describe(fresh.get()), constructed);
}

TEST_F(ConnectFiling, EndTextPointsAreResetByDwgAndKeptByDxf) {
  Owned c(MakeConnect());
  c->HeightTextPoints.front() = {-7, -7, 0};
  NcDbDwgFiler f = DwgOut(c.get());
  Owned fromDwg(new ZT_Connect());
  ASSERT_EQ(DwgIn(fromDwg.get(), f), Nc::eOk);
  EXPECT_EQ(fromDwg->HeightTextPoints.front(), NcGePoint3d(0, 0, 0));
  std::vector<NcDxfGroup> groups = DxfOut(c.get());
  Owned fromDxf(new ZT_Connect());
  NcDbDxfFiler in(&db, &groups, 0, groups.size());
  ASSERT_EQ(fromDxf->dxfInFields(&in), Nc::eOk);
  EXPECT_EQ(fromDxf->HeightTextPoints.front(), NcGePoint3d(-7, -7, 0));
}

TEST_F(ConnectFiling, DxfRoundTripRestoresAllButTheSettingsCopies) {
  Owned c(MakeConnect());
  std::vector<NcDxfGroup> groups = DxfOut(c.get());
  Owned back(new ZT_Connect());
  NcDbDxfFiler in(&db, &groups, 0, groups.size());
  ASSERT_EQ(back->dxfInFields(&in), Nc::eOk);
  EXPECT_EQ(Describe(back.get()), Describe(c.get()));  // text points kept as filed
  EXPECT_EQ(Prefs(back.get()), std::vector<double>(6, 0.0));
}

TEST_F(ConnectFiling, DxfRecordMissingAGroupNamesTheExpectedCode) {
  for (int missing : {301, 303}) {
    Owned c(MakeConnect());
    std::vector<NcDxfGroup> groups = DxfOut(c.get());
    std::erase_if(groups, [missing](const NcDxfGroup& g) { return g.code == missing; });
    Owned back(new ZT_Connect());
    NcDbDxfFiler in(&db, &groups, 0, groups.size());
    EXPECT_EQ(back->dxfInFields(&in), static_cast<Nc::ErrorStatus>(1025)) << missing;
    EXPECT_EQ(in.errorMessage(), L"\nОшибка: ожидался код группы " + std::to_wstring(missing));
    EXPECT_EQ(back->LayingIndividual, c->LayingIndividual) << "what was read before stays";
  }
}

TEST_F(ConnectFiling, ConnectionSurvivesDrawingSaveAndLoad) {
  Owned made(MakeConnect());
  const std::wstring fields = Describe(made.get());
  const std::vector<double> prefs = Prefs(made.get());
  NcDbHandle handle;
  {
    NcDbObjectPointer<NcDbLayerTable> layers(db.layerTableId(), NcDb::kForWrite);
    auto* layer = new NcDbLayerTableRecord;
    layer->setName(L"Соединения");
    NcDbObjectId layerId;
    ASSERT_EQ(layers->add(layerId, layer), Nc::eOk);
    layer->close();
    layers.close();
    made->setLayer(layerId);
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    ASSERT_EQ(ms->appendNcDbEntity(id, made.get()), Nc::eOk);
    handle = id.handle();
    made.release()->close();
  }
  auto dir = std::filesystem::temp_directory_path() / ("kvconnect-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::wstring file = (dir / "scheme.dxf").wstring();
  ASSERT_EQ(db.saveAs(file.c_str()), Nc::eOk);

  NcDbDatabase other;
  ASSERT_EQ(other.readDxfFile(file.c_str()), Nc::eOk);
  NcDbObjectId id;
  ASSERT_EQ(other.getNcDbObjectId(id, false, handle), Nc::eOk);
  NcDbObjectPointer<ZT_Connect> back(id, NcDb::kForRead);
  ASSERT_EQ(back.openStatus(), Nc::eOk);
  EXPECT_EQ(Describe(back.object()), fields);
  EXPECT_EQ(Prefs(back.object()), prefs);
  EXPECT_STREQ(back->layer(), L"Соединения");
  std::filesystem::remove_all(dir);
}

// The drawings found by fuzzing the reader, read with the connection objects' own classes: their binary fields
// (a layer or linetype that names no such record among them) reach a fixed point at the first save too.
TEST_F(ConnectFiling, FuzzedDrawingsComeBackTheSameWithTheModulesClasses) {
  nrxtest::expectFuzzedDrawingsComeBack(nrxtest::refusedFuzzedDrawings());
}

// The classes section declares what the save writes: a connection no block holds is not saved, so it neither
// counts for its class nor declares it alone (the next read would declare the class otherwise).
TEST_F(ConnectFiling, TheClassesSectionCountsOnlyTheConnectionsTheSaveWrites) {
  nrxtest::TempDir tmp;
  const auto declared = [&](const char* name) {
    EXPECT_EQ(db.saveAs(tmp.file(name).c_str()), Nc::eOk);
    const std::string text = nrxtest::readText(tmp.path() / name);
    const std::size_t at = text.find("  1\nZT_CONNECT\n");
    if (at == std::string::npos || at > text.find("\nENDSEC\n", text.find("\nCLASSES\n"))) return std::string("none");
    const std::size_t count = text.find(" 91\n", at) + 4;
    return text.substr(count, text.find('\n', count) - count);
  };
  Owned loose(MakeConnect());
  NcDbObjectId looseId;
  ASSERT_EQ(db.addNcDbObject(looseId, loose.get()), Nc::eOk);
  loose.release()->close();
  EXPECT_EQ(declared("loose.dxf"), "none");
  Owned held(MakeConnect());
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    ASSERT_EQ(ms->appendNcDbEntity(id, held.get()), Nc::eOk);
    held.release()->close();
  }
  EXPECT_EQ(declared("held.dxf"), "1");
}

// A drawing another program wrote holds a connection as its DXF groups alone: it opens, draws and saves.
TEST_F(ConnectFiling, ConnectionOpensDrawsAndSavesFromItsDxfGroupsAlone) {
  Owned made(MakeConnect());
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    ASSERT_EQ(ms->appendNcDbEntity(id, made.get()), Nc::eOk);
    made.release()->close();
  }
  nrxtest::expectSameFromDxfFieldsAlone(db, "ZT_CONNECT");
}

}  // namespace
