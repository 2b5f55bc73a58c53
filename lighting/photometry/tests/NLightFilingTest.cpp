// The luminaire object's fields: defaults by the drawing's units, the image size with zeros, and its DWG and
// DXF filing (versions 1 to 3 read, the first drawings' layout read, later versions and groups out of
// order refused).
#include <memory>
#include <sstream>
#include <vector>

#include "lighting/photometry/tests/NLightFixture.h"
#include "platform/nrx/NcDbFiler.h"
#include "platform/nrx/NrxInternal.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

using Owned = std::unique_ptr<N_Light>;

std::string Num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
std::string Pt(double x, double y, double z) { return "(" + Num(x) + "," + Num(y) + "," + Num(z) + ")"; }
std::string Pt(const NcGePoint3d& p) { return Pt(p.x, p.y, p.z); }
std::string Vec(const NcGeVector3d& v) { return Pt(v.x, v.y, v.z); }

// Every field but the dictionary id, as a text for comparing two objects.
std::string Fields(const N_Light& l) {
  std::uint16_t beam = 0, image = 0, shape = 0, show = 0;
  NcGeVector3d x, y, z;
  NcGePoint3d p, e, c;
  double length = 0, width = 0, height = 0;
  std::wstring text;
  l.GetBeamColor(beam), l.GetImageColor(image), l.GetImageShape(shape), l.GetShowFlag(show);
  l.GetXAxis(x), l.GetYAxis(y), l.GetZAxis(z), l.GetInsertPoint(p), l.GetBeamEnd(e), l.GetImageCenter(c);
  l.GetImageSize(length, width, height);
  l.GetText(text);
  return "beam " + std::to_string(beam) + " image " + std::to_string(image) + " shape " + std::to_string(shape) +
         " show " + std::to_string(show) + " x" + Vec(x) + " y" + Vec(y) + " z" + Vec(z) + " p" + Pt(p) + " e" +
         Pt(e) + " c" + Pt(c) + " size " + Pt(length, width, height) + " scale " + Num(l.m_dScale) + " text " +
         nrx::toUtf8(text);
}

// An object whose every field differs from its construction value.
Owned Filled() {
  Owned l = std::make_unique<N_Light>();
  l->SetBeamColor(5);
  l->SetImageColor(256);
  l->SetImageShape(N_Light::kCylinder);
  l->SetXAxis({0.6, 0.8, 0});
  l->SetYAxis({-0.8, 0.6, 0});
  l->SetZAxis({0, 0, -1});
  l->SetInsertPoint({100, 200, 3000});
  l->SetBeamEnd({1100, 2200, 0});
  l->m_dScale = 2.0;
  l->SetImageSize(1000, 400, 300);
  l->SetShowFlag(0);
  l->SetText(L"Светильник ЛПО");
  l->UpdateImageCenter();
  return l;
}

// What the filled object reads back as from a version before: no scale (1.0, the filed sizes as drawn) and,
// in version 1, no text.
Owned ReadFromVersion(int version) {
  Owned expected = Filled();
  expected->m_dScale = 1.0;
  expected->SetImageSize(500, 200, 150);
  if (version == 1) expected->SetText(L"");
  expected->UpdateImageCenter();
  return expected;
}

class NLightFilingTest : public NLightTest {
 protected:
  NcDbDwgFiler DwgOut(const N_Light& l) {
    NcDbDwgFiler f(NcDb::kFileFiler, &m_db);
    EXPECT_EQ(l.dwgOutFields(&f), Nc::eOk);
    f.rewind();
    return f;
  }
  std::vector<NcDxfGroup> DxfOut(const N_Light& l) {
    NcDbDxfFiler f(&m_db);
    EXPECT_EQ(l.dxfOutFields(&f), Nc::eOk);
    return f.written();
  }
  Nc::ErrorStatus DxfIn(N_Light& l, const std::vector<NcDxfGroup>& groups, std::wstring* message = nullptr) {
    NcDbDxfFiler f(&m_db, &groups, 0, groups.size());
    const Nc::ErrorStatus es = l.dxfInFields(&f);
    if (message) *message = f.errorMessage();
    return es;
  }
  // The groups of the object's own fields: those after its subclass marker.
  std::vector<NcDxfGroup> OwnGroups(const N_Light& l) {
    std::vector<NcDxfGroup> all = DxfOut(l);
    for (std::size_t k = 0; k < all.size(); ++k)
      if (all[k].code == 100 && all[k].value == "N_Light") return {all.begin() + static_cast<long>(k) + 1, all.end()};
    return {};
  }
  // The entity's own groups, the subclass marker and then the given groups.
  std::vector<NcDxfGroup> WithBase(const std::vector<NcDxfGroup>& own) {
    std::vector<NcDxfGroup> all = DxfOut(N_Light());
    for (std::size_t k = 0; k < all.size(); ++k)
      if (all[k].code == 100 && all[k].value == "N_Light") {
        all.resize(k + 1);
        break;
      }
    all.insert(all.end(), own.begin(), own.end());
    return all;
  }
};

// The defaults follow the drawing's units; the image centre waits for its first computation.
TEST_F(NLightFilingTest, DefaultsFollowTheDrawingUnits) {
  const struct {
    NcDb::UnitsValue units;
    const char* fields;
    const char* centre;
  } cases[] = {
      {NcDb::kUnitsMillimeters,
       "beam 0 image 0 shape 0 show 1 x(1,0,0) y(0,1,0) z(0,0,1) p(0,0,0) e(0,0,-20) c(0,0,0) size (500,500,200) "
       "scale 1 text ",
       "(250,0,0)"},
      {NcDb::kUnitsMeters,
       "beam 0 image 0 shape 0 show 1 x(1,0,0) y(0,1,0) z(0,0,1) p(0,0,0) e(0,0,-0.02) c(0,0,0) size (0.5,0.5,0.2) "
       "scale 1 text ",
       "(0.25,0,0)"},
  };
  for (const auto& c : cases) {
    m_db.setInsunits(c.units);
    N_Light l;
    EXPECT_EQ(Fields(l), c.fields);
    l.UpdateImageCenter();
    NcGePoint3d centre;
    l.GetImageCenter(centre);
    EXPECT_EQ(Pt(centre), c.centre);
  }
}

// A zero size takes the unit default in millimetres and metres and leaves the size alone in other units.
TEST_F(NLightFilingTest, ZeroSizesTakeTheUnitDefaults) {
  const struct {
    NcDb::UnitsValue units;
    double l, w, h;
    const char* size;
  } cases[] = {
      {NcDb::kUnitsMeters, 0, 0, 0, "(0.5,0.5,0.2)"},
      {NcDb::kUnitsMillimeters, 0, 300, 0, "(500,300,200)"},
      {NcDb::kUnitsInches, 0, 30, 0, "(7,30,9)"},
  };
  for (const auto& c : cases) {
    N_Light l;
    m_db.setInsunits(NcDb::kUnitsMillimeters);
    l.SetImageSize(7, 8, 9);
    m_db.setInsunits(c.units);
    l.SetImageSize(c.l, c.w, c.h);
    double length = 0, width = 0, height = 0;
    l.GetImageSize(length, width, height);
    EXPECT_EQ(Pt(length, width, height), c.size) << c.units;
  }
}

// Every field survives both forms; the sizes are filed divided by the scale.
TEST_F(NLightFilingTest, BothFormsKeepEveryField) {
  Owned l = Filled();
  NcDbDwgFiler f = DwgOut(*l);
  N_Light back;
  ASSERT_EQ(back.dwgInFields(&f), Nc::eOk);
  EXPECT_EQ(Fields(back), Fields(*l));

  const std::vector<NcDxfGroup> own = OwnGroups(*l);
  std::vector<int> codes;
  for (const NcDxfGroup& g : own) codes.push_back(g.code);
  // Points and vectors as their three coordinates.
  EXPECT_EQ(codes, (std::vector<int>{70, 72, 71, 40, 41, 42, 70, 13, 23, 33, 12, 22, 32, 11, 21, 31, 10, 20, 30, 14,
                                     24, 34, 15, 25, 35, 72, 300, 43}));
  EXPECT_DOUBLE_EQ(std::stod(own[3].value), 500);
  EXPECT_DOUBLE_EQ(std::stod(own[4].value), 200);
  EXPECT_DOUBLE_EQ(std::stod(own[27].value), 2);
  N_Light dxf;
  ASSERT_EQ(DxfIn(dxf, DxfOut(*l)), Nc::eOk);
  EXPECT_EQ(Fields(dxf), Fields(*l));
}

// A scale of 0 would divide the filed sizes: the drawn sizes are filed with a scale of 1 and come back.
TEST_F(NLightFilingTest, AZeroScaleFilesTheDrawnSizes) {
  Owned l = Filled();
  l->m_dScale = 0.0;
  const std::vector<NcDxfGroup> own = OwnGroups(*l);
  EXPECT_DOUBLE_EQ(std::stod(own[3].value), 1000);
  EXPECT_DOUBLE_EQ(std::stod(own[27].value), 1);
  for (int form = 0; form < 2; ++form) {
    N_Light back;
    if (form == 0) {
      NcDbDwgFiler f = DwgOut(*l);
      ASSERT_EQ(back.dwgInFields(&f), Nc::eOk);
    } else {
      ASSERT_EQ(DxfIn(back, DxfOut(*l)), Nc::eOk);
    }
    double length = 0, width = 0, height = 0;
    back.GetImageSize(length, width, height);
    EXPECT_EQ(Pt(length, width, height), "(1000,400,300)") << form;
    EXPECT_EQ(back.m_dScale, 1.0);
  }
}

// DWG of the versions before: version 1 has no text and no scale, version 2 no scale; the centre filed is
// ignored; a later version is refused with status 1 and changes nothing.
TEST_F(NLightFilingTest, EarlierDwgVersionsReadAndLaterOnesAreRefused) {
  Owned l = Filled();
  auto old = [&](std::uint16_t version, const NcGePoint3d& centre) {
    NcDbDwgFiler f(NcDb::kFileFiler, &m_db);
    l->NcDbEntity::dwgOutFields(&f);
    f.writeUInt16(version);
    f.writeUInt16(5);
    f.writeUInt16(256);
    for (double v : {500.0, 200.0, 150.0}) f.writeDouble(v);
    f.writeUInt16(1);
    f.writeVector3d({-0.8, 0.6, 0});
    f.writeVector3d({0.6, 0.8, 0});
    f.writePoint3d({1100, 2200, 0});
    f.writePoint3d({100, 200, 3000});
    f.writePoint3d(centre);
    f.writeVector3d({0, 0, -1});
    f.writeUInt16(0);
    if (version >= 2) f.writeString(L"Светильник ЛПО");
    if (version >= 3) f.writeDouble(2.0);
    f.rewind();
    return f;
  };
  const NcGePoint3d wrongCentre(9, 9, 9);
  for (std::uint16_t version : {1, 2}) {
    NcDbDwgFiler f = old(version, wrongCentre);
    N_Light back;
    ASSERT_EQ(back.dwgInFields(&f), Nc::eOk) << version;
    EXPECT_EQ(Fields(back), Fields(*ReadFromVersion(version))) << version;
  }
  NcDbDwgFiler four = old(4, wrongCentre);
  N_Light untouched;
  const std::string before = Fields(untouched);
  EXPECT_EQ(untouched.dwgInFields(&four), Nc::eNotImplementedYet);
  EXPECT_EQ(Fields(untouched), before);
}

// Drawings saved by the first form of the object (its version 1 with the points first) open with their
// points, axes, colours, size and text.
TEST_F(NLightFilingTest, TheFirstLayoutStillReads) {
  for (const wchar_t* text : {L"", L"EL1", L"Светильник"}) {
    NcDbDwgFiler f(NcDb::kFileFiler, &m_db);
    N_Light().NcDbEntity::dwgOutFields(&f);
    f.writeUInt16(1);
    for (const NcGePoint3d& p : {NcGePoint3d(10, 20, 2800), NcGePoint3d(10, 20, 0), NcGePoint3d(0, 0, 0)})
      f.writePoint3d(p);
    f.writeVector3d({0, 1, 0});
    f.writeVector3d({-1, 0, 0});
    for (std::int16_t v : {256, 3, 1}) f.writeInt16(v);
    for (double v : {1200.0, 400.0, 200.0, 2.0}) f.writeDouble(v);
    f.writeString(text);
    f.rewind();
    N_Light back;
    ASSERT_EQ(back.dwgInFields(&f), Nc::eOk);
    EXPECT_EQ(Fields(back), "beam 3 image 256 shape 0 show 1 x(0,1,0) y(-1,0,0) z(0,0,1) p(10,20,2800) e(10,20,0) "
                            "c(10,620,2800) size (1200,400,200) scale 2 text " +
                                nrx::toUtf8(text));
  }
  // Neither layout: refused, so that the drawing's DXF fields are read instead.
  NcDbDwgFiler f(NcDb::kFileFiler, &m_db);
  N_Light().NcDbEntity::dwgOutFields(&f);
  f.writeUInt16(1);
  f.writeDouble(1.0);
  f.rewind();
  N_Light back;
  EXPECT_NE(back.dwgInFields(&f), Nc::eOk);
}

// DXF of versions 1 and 2 into a fresh object; the filed centre is ignored.
TEST_F(NLightFilingTest, EarlierDxfVersionsRead) {
  Owned l = Filled();
  for (int version : {1, 2}) {
    std::vector<NcDxfGroup> own = OwnGroups(*l);
    own[0].value = std::to_string(version);
    own[19].value = "9";  // one coordinate of the centre
    own.pop_back();       // 43
    if (version == 1) own.pop_back();  // 300
    N_Light back;
    ASSERT_EQ(DxfIn(back, WithBase(own)), Nc::eOk) << version;
    EXPECT_EQ(Fields(back), Fields(*ReadFromVersion(version))) << version;
  }
}

// Groups out of order stop the reading with status 1025 and the message naming the code expected; the fields
// read before stay read. A later version is refused with status 1.
TEST_F(NLightFilingTest, DxfOutOfOrderIsRefused) {
  Owned l = Filled();
  const std::vector<NcDxfGroup> good = OwnGroups(*l);
  const struct {
    const char* what;
    std::vector<NcDxfGroup> own;
    const wchar_t* message;
  } cases[] = {
      {"no 43", {good.begin(), good.end() - 1}, L"nОшибка: ожидался код группы 43"},
      {"sizes 40 42 41",
       [&] {
         auto g = good;
         std::swap(g[4], g[5]);
         return g;
       }(),
       L"nОшибка: ожидался код группы 40"},
      {"no version",
       {good.begin() + 1, good.end()},
       L"nError: expected object version group code 70"},
  };
  for (const auto& c : cases) {
    N_Light back;
    std::wstring message;
    EXPECT_EQ(DxfIn(back, WithBase(c.own), &message), static_cast<Nc::ErrorStatus>(1025)) << c.what;
    EXPECT_EQ(message, c.message) << c.what;
  }
  // The colours before the sizes were kept.
  N_Light partial;
  DxfIn(partial, WithBase(cases[1].own));
  std::uint16_t beam = 0;
  partial.GetBeamColor(beam);
  EXPECT_EQ(beam, 5);

  std::vector<NcDxfGroup> later = good;
  later[0].value = "4";
  N_Light back;
  const std::string before = Fields(back);
  EXPECT_EQ(DxfIn(back, WithBase(later)), Nc::eNotImplementedYet);
  EXPECT_EQ(Fields(back), before);
}

// A drawing another program wrote holds a luminaire as its DXF groups alone: it opens, draws and saves.
TEST_F(NLightFilingTest, ALuminaireOpensDrawsAndSavesFromItsDxfGroupsAlone) {
  Owned l = Filled();
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(m_db.modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    ASSERT_EQ(ms->appendNcDbEntity(id, l.get()), Nc::eOk);
    l.release()->close();
  }
  nrxtest::expectSameFromDxfFieldsAlone(m_db, "N_LIGHT");
}

}  // namespace
