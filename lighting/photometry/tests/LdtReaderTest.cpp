// The EULUMDAT reader: header and lamp sets, the main planes of each symmetry indicator with the report lines
// of what was completed, its boxes and their flags, files as lighting programs write them, hostile files and a
// maker's file whose intensities integrate to the light output ratio it states.
#include <cmath>
#include <sstream>

#include "drawingdata/UnsetValue.h"
#include "lighting/photometry/curves/MainCurves.h"
#include "lighting/photometry/curves/PhotometricFiles.h"
#include "lighting/photometry/tests/PhotometryFixture.h"

namespace {

using V = std::vector<float>;

struct LampSet {
  int count;
  std::string type;
  double flux, watts;
};

// A EULUMDAT file: the header lines, the lamp sets, ten direct ratios, the C angles, the gamma angles and the
// planes the file stores, one value a line.
std::string Ldt(int isym, const std::vector<double>& cAngles, const std::vector<double>& gammas,
                const std::vector<V>& planes, const std::vector<LampSet>& sets = {{2, "LED 20", 4000, 44}},
                const char* eol = "\n") {
  std::ostringstream t;
  auto line = [&](const auto& v) { t << v << eol; };
  for (const char* l : {"Завод", "1"}) line(l);
  line(isym);
  line(cAngles.size());
  line(cAngles.size() > 1 ? cAngles[1] - cAngles[0] : 0);
  line(gammas.size());
  line(gammas.size() > 1 ? gammas[1] - gammas[0] : 0);
  for (const char* l : {"отчёт", "ДПО-40", "17", "f.ldt", "2026", "595", "", "40", "580", "580", "0", "0", "0",
                        "0", "100", "90", "1", "0"})
    line(l);
  line(sets.size());
  for (const LampSet& s : sets) line(s.count);
  for (const LampSet& s : sets) line(s.type);
  for (const LampSet& s : sets) line(s.flux);
  for (std::size_t i = 0; i < sets.size(); ++i) line("4000");
  for (std::size_t i = 0; i < sets.size(); ++i) line("80");
  for (const LampSet& s : sets) line(s.watts);
  for (int i = 0; i < 10; ++i) line("0.5");
  for (double a : cAngles) line(a);
  for (double g : gammas) line(g);
  for (const V& p : planes)
    for (float v : p) line(v);
  return t.str();
}

const std::vector<double> kGammas = {0, 45, 90};

// The text with line n (from 1) replaced, or cut to its first n lines.
std::string WithLine(const std::string& text, int n, const std::string& value) {
  std::size_t at = 0;
  for (int i = 1; i < n; ++i) at = text.find('\n', at) + 1;
  return text.substr(0, at) + value + text.substr(text.find('\n', at));
}
std::string FirstLines(const std::string& text, int n) {
  std::size_t at = 0;
  for (int i = 0; i < n; ++i) at = text.find('\n', at) + 1;
  return text.substr(0, at);
}

// UTF-8 text in code page 1251 (Cyrillic letters; the rest is ASCII here).
std::string To1251(const std::string& utf8) {
  std::string out;
  for (wchar_t c : KvWideFromUtf8(utf8))
    out += c < 0x80 ? static_cast<char>(c) : c == L'ё' ? '\xb8' : static_cast<char>(0xC0 + (c - 0x0410));
  return out;
}

TEST_F(PhotometryTest, EachSymmetryFormsItsMainPlanesAndReportsWhatItCompleted) {
  const V p0{300, 200, 10}, pA{200, 100, 0}, pB{100, 50, 0}, pC{250, 150, 5}, pD{220, 120, 4}, pE{100, 60, 5};
  const struct {
    const char* name;
    std::string text;
    V c0, c90, c180, c270;
    const char* logged;  // a report line the log must hold ("" none)
    const char* absent;  // a text the log must not hold
  } cases[] = {
      {"axis", Ldt(1, {0}, kGammas, {p0}), p0, p0, p0, p0, "", "имеются данные"},
      // No 90° plane: C90 halfway between the 75° and 105° planes.
      {"none", Ldt(0, {0, 75, 105, 180, 270}, kGammas, {p0, pA, pB, pC, pD}), p0, V{150, 75, 0}, pC, pD,
       "при полной асимметрии в списке азимутальных углов отсутствуют значения 90 град. Выполнена интерполяция",
       "отсутствуют значения 180"},
      {"c0c180 one plane", Ldt(2, {0}, kGammas, {p0}), p0, p0, p0, p0,
       "при симметрии 0-180 град в списке азимутальных углов только одно значение", "Выполнена интерполяция"},
      // Planes every 60° of which the file stores 0 to 180: C90 and C270 between the 60° and 120° planes.
      {"c0c180", Ldt(2, {0, 60, 120, 180, 240, 300}, kGammas, {p0, pA, pB, pC}), p0, V{150, 75, 0}, pC,
       V{150, 75, 0},
       "при симметрии 0-180 град в списке азимутальных углов отсутствуют значения 90 град. Выполнена интерполяция",
       "только одно значение"},
      {"both planes", Ldt(4, {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330}, kGammas, {p0, pA, pB, pE}), p0,
       pE, p0, pE, "", "град"},
      // The file stores the half from C270 through C0 to C90; C180 mirrors C0.
      {"c90c270", Ldt(3, {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330}, kGammas, {pE, pA, pB, p0, pB, pA, pD}),
       p0, pD, p0, pE, "при симметрии 90-270 в списке азимутальных углов присутствует значение 270 град.",
       "отсутствуют"},
      // The same half over planes spaced unevenly: 270 and 320, then 0, 20 and 90.
      {"c90c270 uneven", Ldt(3, {0, 20, 90, 150, 270, 320}, kGammas, {pE, pA, p0, pB, pD}), p0, pD, p0, pE,
       "при симметрии 90-270 в списке азимутальных углов присутствует значение 270 град.", "отсутствуют"},
      // A list without C270: its first plane is taken as C90, a row reading a holds the plane a + 90.
      {"c90c270 without 270", Ldt(3, {0, 90, 180}, kGammas, {pE, p0, pD}), p0, pE, p0, pD,
       "при симметрии 90-270 в списке азимутальных углов отсутствуют значения 270 град.", "найдено"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(m_dir / "LightGetCurveReport.txt");
    auto d = Fresh();
    ASSERT_EQ(GetCurvesFromLdtFile(Write("s.ldt", c.text), *d, true), 1);
    EXPECT_EQ(Curve(*d, 0, 3), (V{0, 45, 90}));
    ExpectMainCurves(*d, c.c0, c.c90, c.c180, c.c270);
    const std::string log = Log("LightGetCurveReport.txt");
    if (*c.logged) {
      EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
    EXPECT_EQ(log.find(c.absent), std::string::npos) << log;
  }
  // What is logged is printed too, in the short form.
  EXPECT_TRUE(m_user.CheckPrinted(L"при полной асимметрии не найдено значение 90 град."));
}

TEST_F(PhotometryTest, LdtHeaderAndLampSetsWithoutCurvesLeaveTheTablesEmpty) {
  auto d = Fresh();
  const std::string text =
      Ldt(1, {0}, kGammas, {{300, 200, 10}}, {{2, "LED 20", 4000, 44}, {1, "LED 10", 1500, 20}});
  ASSERT_EQ(GetCurvesFromLdtFile(Write("h.ldt", text), *d, false), 1);
  EXPECT_EQ(d->Factory, L"Завод");
  EXPECT_EQ(d->Mark, L"ДПО-40");
  EXPECT_EQ(d->SizeL1, 595.0);
  EXPECT_EQ(d->SizeB1, kUnsetValue);  // an empty line
  EXPECT_EQ(d->SizeH1, 40.0);
  EXPECT_EQ(d->SymmetryIndicator, 1);
  EXPECT_EQ(d->PlaneCount, 1);
  EXPECT_EQ(d->GammaCount, 3);
  ASSERT_EQ(d->LampSetCount, 2);
  EXPECT_EQ(std::wstring(d->LampSets[0].LampType), L"LED 20");
  EXPECT_EQ(d->LampSets[0].FluxPerLamp, 2000.0);
  EXPECT_EQ(d->LampSets[0].PowerPerLamp, 22.0);
  EXPECT_EQ(std::wstring(d->LampSets[1].LampType), L"LED 10");
  EXPECT_EQ(d->LampSets[1].FluxPerLamp, 1500.0);
  EXPECT_EQ(d->Power, 20.0);  // the last set's wattage
  EXPECT_EQ(d->ReferenceFlux, 1000.0);
  for (int r = 0; r < 5; ++r) EXPECT_EQ(Curve(*d, r, 3), (V{0, 0, 0}));
  EXPECT_EQ(d->PlaneTable[1][1], 0.0f);
}

TEST_F(PhotometryTest, LdtBoxesAreSilencedByYesUntilTheirFlagIsSetAgain) {
  const std::string noC0 = Ldt(1, {15}, kGammas, {{300, 200, 10}});
  m_user.Expect(L":answer yes \"В списке азимутальных углов отсутствует 0 град\"");
  EXPECT_EQ(GetCurvesFromLdtFile(Write("z.ldt", noC0), *Fresh(), true), 0);
  ResetCurveReaderFlags();  // does not bring the zero-plane box back
  EXPECT_EQ(GetCurvesFromLdtFile(Write("z.ldt", noC0), *Fresh(), true), 0);
  EXPECT_EQ(Log("LightGetCurveReport.txt"), "");

  const CString missing = KvFromUtf8((m_dir / "нет.ldt").string());
  m_user.Expect(L":answer yes \"Невозможно прочитать LDT-файл\"");
  auto d = Fresh();
  EXPECT_EQ(GetCurvesFromLdtFile(missing, *d, true), -1);
  EXPECT_EQ(d->ReferenceFlux, 1000.0);
  EXPECT_EQ(GetCurvesFromLdtFile(missing, *Fresh(), true), -1);  // silent now
  ResetCurveReaderFlags();
  m_user.Expect(L":answer no \"Невозможно прочитать LDT-файл\"");
  EXPECT_EQ(GetCurvesFromLdtFile(missing, *Fresh(), true), -1);
  EXPECT_EQ(Log("LightGetCurveReport.txt"), "");

  // A symmetry indicator the reader does not know forms no main plane: the C0 box, logged and printed.
  m_user.Expect(L":answer no \"Не сформирована кривая для азимутального угла 0 град\"");
  EXPECT_EQ(GetCurvesFromLdtFile(Write("u.ldt", Ldt(7, {0}, kGammas, {{300, 200, 10}})), *Fresh(), true), 0);
  EXPECT_NE(Log("LightGetCurveReport.txt").find("Не сформирована кривая для азимутального угла 0 град"),
            std::string::npos);
  EXPECT_TRUE(m_user.CheckPrinted(L"Не сформирована кривая для азимутального угла 0 град"));
}

TEST_F(PhotometryTest, LdtFilesAsProgramsWriteThem) {
  // CR LF, a Windows code page, numbers written with a decimal comma, several values on one line.
  std::string text = To1251(Ldt(1, {0}, kGammas, {{300, 200, 10}}, {{1, "LED 20", 3000, 30}}, "\r\n"));
  text.replace(text.find("595"), 3, "595,5");
  const std::size_t values = text.rfind("300\r\n");
  text.replace(values, std::string::npos, "300 200\r\n10\r\n");
  auto d = Fresh();
  ASSERT_EQ(GetCurvesFromLdtFile(Write("w.ldt", text), *d, true), 1);
  EXPECT_EQ(d->Mark, L"ДПО-40");
  EXPECT_EQ(d->Factory, L"Завод");
  EXPECT_EQ(d->SizeL1, 595.5);
  EXPECT_EQ(Curve(*d, 1, 3), (V{300, 200, 10}));

  // UTF-8 with its byte-order mark.
  auto u = Fresh();
  ASSERT_EQ(GetCurvesFromLdtFile(Write("b.ldt", "\xEF\xBB\xBF" + Ldt(1, {0}, kGammas, {{300, 200, 10}})), *u, true), 1);
  EXPECT_EQ(u->Factory, L"Завод");
}

TEST_F(PhotometryTest, HostileLdtFilesAreRefusedWithAMessage) {
  const std::string full = Ldt(1, {0, 10}, kGammas, {{300, 200, 10}});
  const std::string huge = WithLine(full, 4, "99999"), sets = WithLine(full, 26, "9");  // Mc, lamp sets
  const struct {
    const char* name;
    std::string text;
    const wchar_t* message;
  } cases[] = {
      {"huge", huge, L"вне допустимых пределов"},
      {"lamp sets", sets, L"Число наборов ламп 9"},
      {"cut in header", full.substr(0, 60), L"обрывается до конца заголовка"},
      {"cut in angles", FirstLines(full, 26 + 6 + 10 + 1), L"обрывается в списке"},
      {"binary", std::string("\x00\x01\xff\xfe\x80\x81", 6) + std::string(300, '\x07'), L"Ошибка в файле"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_user.Expect(L":answer no \"" + std::wstring(c.message) + L"\"");
    EXPECT_EQ(GetCurvesFromLdtFile(Write("x.ldt", c.text), *Fresh(), true), 0);
    EXPECT_TRUE(m_user.Verify());
  }
  // Two planes of one angle about the 90° plane and a lamp count of 0: numbers, not infinities; the C90 plane
  // that cannot be interpolated is not formed.
  m_user.Expect(L":answer no \"для азимутального угла 90 град\"");
  auto d = Fresh();
  EXPECT_EQ(GetCurvesFromLdtFile(Write("dup.ldt", Ldt(0, {0, -100, 100, 180, 270}, kGammas,
                                                      {{300, 200, 10}, {200, 100, 0}, {100, 50, 0}, {250, 150, 5},
                                                       {220, 120, 4}},
                                                      {{0, "LED", 3000, 30}})),
                                 *d, true),
            0);
  EXPECT_EQ(d->LampSets[0].LampCount, 1);
  EXPECT_EQ(d->LampSets[0].FluxPerLamp, 3000.0);
  for (int r = 1; r <= 4; ++r)
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(std::isfinite(d->MainCurves[r][k]));
}

TEST_F(PhotometryTest, AMakersLdtFileReadsAndIntegratesToItsLightOutputRatio) {
  auto d = Fresh();
  ASSERT_EQ(GetCurvesFromLdtFile(KvFromUtf8(Source("data/Base/LDT/Офисные/Образцы/acrux_452lm.ldt")), *d, true), 1);
  EXPECT_EQ(d->Factory, L"Deko-Light");
  EXPECT_EQ(d->PlaneCount, 36);
  EXPECT_EQ(d->GammaCount, 19);
  EXPECT_EQ(d->SizeL1, 96.0);
  EXPECT_EQ(std::wstring(d->LampSets[0].LampType), L"Led_3000/4000/6000 K");
  EXPECT_DOUBLE_EQ(d->LampSets[0].FluxPerLamp, 452.85);
  EXPECT_FLOAT_EQ(d->MainCurves[2][0], 449.27f);  // the stored 90° plane
  // cd per 1000 lm of lamp flux: the luminaire gives LOR × 1000 lm, the file's LOR being 100 %.
  EXPECT_NEAR(kv::photometry::PlaneTableFlux(*d), 1000.0, 10.0);
}

}  // namespace
