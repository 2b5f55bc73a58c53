// The IES reader: keyword texts, TILT, the dimension rules, the candela scaling, the main planes of types C,
// B and A with their report lines, its boxes and flags, hostile files, and makers' files whose flux agrees
// with the total lumens an independent photometric program gives for them.
#include <cmath>
#include <sstream>

#include "drawingdata/UnsetValue.h"
#include "lighting/photometry/curves/MainCurves.h"
#include "lighting/photometry/curves/PhotometricFiles.h"
#include "lighting/photometry/tests/PhotometryFixture.h"

namespace {

using V = std::vector<float>;

const char* const kKeywords =
    "IESNA:LM-63-2002\n[TEST] 1\n[MANUFAC] Завод\n[LUMCAT] ЛПО-2х36\n[LUMINAIRE] Потолочный\n[MORE] с рассеивателем\n"
    "[LAMPCAT] ЛБ 36\n[LAMP] Люминесцентная 36 Вт\n[OTHER] заметка\n[MORE] не к месту\n";

// An IES file: keyword lines, TILT=NONE, the two number lines, the angles and the values, written the way
// the numbers come (lines of a few values).
std::string Ies(int type, const std::vector<double>& vertical, const std::vector<double>& horizontal,
                const std::vector<V>& planes, double lamps = 2, double lumens = 1000, double multiplier = 1,
                const std::string& keywords = kKeywords, const std::string& tilt = "TILT=NONE\n") {
  std::ostringstream t;
  t << keywords << tilt << lamps << ' ' << lumens << ' ' << multiplier << ' ' << vertical.size() << ' '
    << horizontal.size() << ' ' << type << " 2 0.18 1.23 0.07\n1.0 1.0 72\n";
  for (double v : vertical) t << v << ' ';
  t << '\n';
  for (double h : horizontal) t << h << '\n';
  for (const V& p : planes) {
    for (std::size_t k = 0; k < p.size(); ++k) t << p[k] << (k % 2 ? "\n" : " ");
    t << '\n';
  }
  return t.str();
}

const std::vector<double> kVertical = {0, 45, 90};

TEST_F(PhotometryTest, IesKeywordsLampAndBallast) {
  auto d = Fresh();
  ASSERT_EQ(GetCurvesFromIesFile(Write("k.ies", Ies(1, kVertical, {0}, {{300, 200, 10}})), *d, true), 1);
  EXPECT_EQ(std::wstring(d->FormatLine), L"IESNA:LM-63-2002");
  EXPECT_EQ(d->Factory, L"Завод");
  EXPECT_EQ(d->Mark, L"ЛПО-2х36");
  EXPECT_EQ(d->Description, L"Потолочный с рассеивателем");  // [MORE] after [OTHER] changes nothing
  EXPECT_EQ(std::wstring(d->LampSets[0].LampType), L"ЛБ 36");
  EXPECT_EQ(std::wstring(d->LampSets[0].LampText), L"Люминесцентная 36 Вт");
  EXPECT_EQ(d->LampSetCount, 1);
  EXPECT_EQ(d->LampSets[0].LampCount, 2);
  EXPECT_EQ(d->LampSets[0].FluxPerLamp, 1000.0);
  EXPECT_EQ(d->Power, 72.0);
  EXPECT_EQ(d->LampSets[0].PowerPerLamp, 36.0);
  EXPECT_EQ(d->PhotometricType, 1);
  EXPECT_EQ(d->BallastFactor, 1.0);
  // 1000 lm a lamp and multiplier 1: the reference stays 1000 lm and the values go per 1000 lm of two lamps.
  EXPECT_EQ(d->ReferenceFlux, 1000.0);
  EXPECT_EQ(Curve(*d, 1, 3), (V{150, 100, 5}));
  EXPECT_EQ(Curve(*d, 4, 3), (V{150, 100, 5}));
}

TEST_F(PhotometryTest, IesTextsAsFilesHoldThem) {
  // No [LUMCAT]: the file's name; no [LAMPCAT]: the lamp text; texts longer than their fields are cut.
  const std::string longLamp(400, 'L'), longFormat(300, 'F');
  const std::string keywords = longFormat + "\r\n[LUMINAIRE] Светильник\r\n[LAMP] " + longLamp + "\r\n[MORE] ещё\r\n";
  auto d = Fresh();
  ASSERT_EQ(GetCurvesFromIesFile(Write("ЛПО-1.ies", Ies(1, kVertical, {0}, {{300, 200, 10}}, 1, 1000, 1, keywords)), *d,
                                 false),
            1);
  EXPECT_EQ(d->Mark, L"ЛПО-1");
  EXPECT_EQ(std::wstring(d->FormatLine), std::wstring(99, L'F'));
  EXPECT_EQ(std::wstring(d->LampSets[0].LampText), std::wstring(255, L'L'));
  EXPECT_EQ(std::wstring(d->LampSets[0].LampType), std::wstring(99, L'L'));
  // Without curves nothing of the tables is read.
  EXPECT_EQ(Curve(*d, 1, 3), (V{0, 0, 0}));
}

TEST_F(PhotometryTest, IesTiltFormsAndTheReadThatEndsBeforeTilt) {
  const struct {
    const char* name;
    std::string tilt;
  } cases[] = {
      {"none", "TILT=NONE\n"},
      // The tilt table's values across lines as programs wrap them.
      {"include", "TILT=INCLUDE\n1\n3\n0 45\n90\n1.0 0.95 0.9\n"},
      {"file", "TILT=lamp.tlt\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = Fresh();
    ASSERT_EQ(GetCurvesFromIesFile(Write("t.ies", Ies(1, kVertical, {0}, {{300, 200, 10}}, 1, 1000, 1, kKeywords,
                                                      c.tilt)),
                                   *d, true),
              1);
    EXPECT_EQ(Curve(*d, 1, 3), (V{300, 200, 10}));
  }
  m_user.Expect(L":answer no \"В файле нет строки TILT=\"");
  EXPECT_EQ(GetCurvesFromIesFile(Write("n.ies", kKeywords), *Fresh(), true), 0);
}

TEST_F(PhotometryTest, IesDimensionRules) {
  const struct {
    double w, l, h;  // metres in the file
    double L, B, H;  // mm
  } cases[] = {
      {0, 0, 0, kUnsetValue, kUnsetValue, kUnsetValue},      {-0.2, 0, 0, 200, 0, kUnsetValue}, {-0.2, 0, 0.1, 200, 0, 100},
      {0, 0.5, -0.1, 500, 0, 100},            {0.3, 0, -0.1, 300, 0, 100},  {0.2, 1.2, 0.07, 1200, 200, 70},
      {1.2, 0.2, 0, 1200, 200, kUnsetValue},       {0.3, 0, 0.1, 555.555, 555.555, 555.555},
  };
  for (const auto& c : cases) {
    std::string text = Ies(1, kVertical, {0}, {{300, 200, 10}});
    std::ostringstream dims;
    dims << " 2 " << c.w << ' ' << c.l << ' ' << c.h << '\n';
    text.replace(text.find(" 2 0.18 1.23 0.07\n"), 18, dims.str());
    auto d = Fresh();
    ASSERT_EQ(GetCurvesFromIesFile(Write("d.ies", text), *d, false), 1);
    EXPECT_NEAR(d->SizeL1, c.L, 1e-3) << c.w << ' ' << c.l << ' ' << c.h;
    EXPECT_NEAR(d->SizeB1, c.B, 1e-3) << c.w << ' ' << c.l << ' ' << c.h;
    EXPECT_NEAR(d->SizeH1, c.H, 1e-3) << c.w << ' ' << c.l << ' ' << c.h;
  }
  // Feet.
  std::string feet = Ies(1, kVertical, {0}, {{300, 200, 10}});
  feet.replace(feet.find(" 2 0.18 1.23 0.07\n"), 18, " 1 2 4 0.5\n");
  auto d = Fresh();
  ASSERT_EQ(GetCurvesFromIesFile(Write("f.ies", feet), *d, false), 1);
  EXPECT_NEAR(d->SizeL1, 1219.2, 1e-3);
  EXPECT_NEAR(d->SizeB1, 609.6, 1e-3);
  EXPECT_NEAR(d->SizeH1, 152.4, 1e-3);
}

TEST_F(PhotometryTest, TypeCMainPlanesByTheirHorizontalRange) {
  const V a{300, 200, 10}, b{200, 100, 0}, c{100, 50, 0}, e{250, 150, 5};
  std::vector<double> step22;
  std::vector<V> planes22;
  for (int i = 0; i <= 16; ++i) {
    step22.push_back(22.5 * i);
    planes22.push_back({static_cast<float>(100 + i), 50, 1});
  }
  const struct {
    const char* name;
    std::string text;
    V c0, c90, c180, c270;
    const char* logged;
  } cases[] = {
      {"0", Ies(1, kVertical, {0}, {a}, 1), a, a, a, a, ""},
      {"0-90", Ies(1, kVertical, {0, 45, 90}, {a, b, c}, 1), a, c, a, c, ""},
      {"0-180", Ies(1, kVertical, {0, 90, 180}, {a, b, e}, 1), a, b, e, b, ""},
      {"0-180 two", Ies(1, kVertical, {0, 180}, {a, e}, 1), a, V{275, 175, 7.5}, e, V{275, 175, 7.5},
       "число азимутальных углов равно 2 и в списке азимутальных углов не найдено значение 90 град"},
      {"0-360 by 22.5", Ies(1, kVertical, step22, planes22, 1), V{100, 50, 1}, V{104, 50, 1}, V{108, 50, 1},
       V{112, 50, 1}, ""},
      {"0-360 by 60", Ies(1, kVertical, {0, 60, 120, 180, 240, 300, 360}, {a, b, c, e, a, b, a}, 1), a,
       V{150, 75, 0}, e, V{250, 150, 5},
       "при ассиметричном распределении и типе фотометрии 1 в списке азимутальных углов отсутствуют значения 90 "
       "град. Выполнена интерполяция"},
      {"90-270", Ies(1, kVertical, {90, 180, 270}, {a, b, c}, 1), b, a, b, c, ""},
      // Only 270 missing: halfway between the 250 and 290 planes, and reported.
      {"0-360 without 270", Ies(1, kVertical, {0, 90, 180, 250, 290, 360}, {a, b, e, a, c, a}, 1), a, b, e,
       V{200, 125, 5},
       "при ассиметричном распределении и типе фотометрии 1 в списке азимутальных углов отсутствуют значения 270 "
       "град. Выполнена интерполяция"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    std::filesystem::remove(m_dir / "KVLoadReport.txt");
    auto d = Fresh();
    ASSERT_EQ(GetCurvesFromIesFile(Write("c.ies", k.text), *d, true), 1);
    ExpectMainCurves(*d, k.c0, k.c90, k.c180, k.c270);
    const std::string log = Log("KVLoadReport.txt");
    if (*k.logged) {
      EXPECT_NE(log.find(k.logged), std::string::npos) << log;
    } else {
      EXPECT_EQ(log.find("град"), std::string::npos) << log;
    }
  }
}

TEST_F(PhotometryTest, TypeBTakesTheIntensitiesInTheMainPlanes) {
  // Vertical and horizontal angles -90 to 90: C0 from the positive half of the 0° plane, C180 from its
  // negative half, C90 and C270 at each gamma from the intensity at vertical 0 of the planes either side.
  const std::vector<double> vertical{-90, -45, 0, 45, 90}, horizontal{-90, -45, 0, 45, 90};
  const std::vector<V> planes{{1, 2, 30, 4, 5}, {1, 2, 40, 4, 5}, {10, 20, 50, 60, 70}, {1, 2, 80, 4, 5},
                              {1, 2, 90, 4, 5}};
  auto d = Fresh();
  ASSERT_EQ(GetCurvesFromIesFile(Write("b.ies", Ies(2, vertical, horizontal, planes, 1)), *d, true), 1);
  EXPECT_EQ(Curve(*d, 0, 3), (V{0, 45, 90}));
  EXPECT_EQ(Curve(*d, 1, 3), (V{50, 60, 70}));
  EXPECT_EQ(Curve(*d, 3, 3), (V{50, 20, 10}));
  EXPECT_EQ(Curve(*d, 2, 3), (V{50, 40, 30}));
  EXPECT_EQ(Curve(*d, 4, 3), (V{50, 80, 90}));
}

TEST_F(PhotometryTest, IesBoxesAndTheirFlags) {
  // Photometric type 4: an OK box with curves, none without.
  const std::string four = Ies(4, kVertical, {0}, {{300, 200, 10}});
  EXPECT_EQ(GetCurvesFromIesFile(Write("4.ies", four), *Fresh(), false), 1);
  m_user.Expect(L":answer ok \"неизвестный тип фотометрии 4\"");
  EXPECT_EQ(GetCurvesFromIesFile(Write("4.ies", four), *Fresh(), true), 0);

  // Type B without the 0° vertical angle: its flag's box, logged; printed in any case.
  const std::string noVertical = Ies(2, {-90, -45, 45, 90}, {0, 45, 90}, {{1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}});
  m_user.Expect(L":answer yes \"в списке полярных углов не найдено значение 0 град\"");
  EXPECT_EQ(GetCurvesFromIesFile(Write("v.ies", noVertical), *Fresh(), true), 0);
  EXPECT_EQ(GetCurvesFromIesFile(Write("v.ies", noVertical), *Fresh(), true), 0);  // silent now
  EXPECT_TRUE(m_user.CheckPrinted(L"при несимметрии2(3) 90-270 не найдено значение 0 град."));
  EXPECT_NE(Log("KVLoadReport.txt").find("Необходимо обратиться к разработчику программы"), std::string::npos);

  const std::string noHorizontal =
      Ies(2, {0, 45, 90}, {-90, -45, 45, 90}, {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}});
  m_user.Expect(L":answer yes \"в списке азимутальных углов не найдено значение 0 град\"");
  EXPECT_EQ(GetCurvesFromIesFile(Write("h.ies", noHorizontal), *Fresh(), true), 0);
  EXPECT_EQ(GetCurvesFromIesFile(Write("h.ies", noHorizontal), *Fresh(), true), 0);

  // A range of no known symmetry, then a missing file: both under ShowCurveErrors.
  m_user.Expect(L":answer yes \"Не установлен тип симметрии светильника\"");
  EXPECT_EQ(GetCurvesFromIesFile(Write("s.ies", Ies(1, kVertical, {0, 45}, {{3, 2, 1}, {3, 2, 1}})), *Fresh(), true), 0);
  EXPECT_EQ(GetCurvesFromIesFile(KvFromUtf8((m_dir / "нет.ies").string()), *Fresh(), true), -1);

  // The three flags come back with the commands that read many luminaires.
  ResetCurveReaderFlags();
  m_user.Expect(L":answer no \"Невозможно прочитать IES-файл\"");
  EXPECT_EQ(GetCurvesFromIesFile(KvFromUtf8((m_dir / "нет.ies").string()), *Fresh(), true), -1);
  m_user.Expect(L":answer no \"в списке полярных углов не найдено значение 0 град\"");
  EXPECT_EQ(GetCurvesFromIesFile(Write("v.ies", noVertical), *Fresh(), true), 0);

  // 0-90 of type C whose last plane is empty: C90 and C270 not formed; only the C270 box would let it pass.
  m_user.Expect(L":answer no \"для азимутального угла 90 град\"");
  EXPECT_EQ(GetCurvesFromIesFile(Write("e.ies", Ies(1, kVertical, {0, 90}, {{3, 2, 1}, {0, 0, 0}})), *Fresh(), true), 0);
  // 90-270 without a 270° plane: C270 is not formed, and the file reads.
  m_user.Expect(L":answer no \"для азимутального угла 270 град\"");
  EXPECT_EQ(GetCurvesFromIesFile(Write("r.ies", Ies(1, kVertical, {90, 180, 270}, {{3, 2, 1}, {3, 2, 1}, {0, 0, 0}})),
                                 *Fresh(), true),
            1);
}

TEST_F(PhotometryTest, StatedLumensWithMultiplierOneScaleOnlyTheValues) {
  auto d = Fresh();
  ASSERT_EQ(GetCurvesFromIesFile(Write("m.ies", Ies(1, kVertical, {0}, {{300, 200, 10}}, 1, 3000)), *d, true), 1);
  EXPECT_TRUE(m_user.CheckPrinted(L"Признаки задания КСС в абсолютных значениях противоречат описанию IES-файла"));
  // cd per 1000 lm of the lamps' 3000 lm, so the reference stays 1000 lm: n·Φ/F0 gives the file's candelas.
  EXPECT_EQ(d->ReferenceFlux, 1000.0);
  EXPECT_FLOAT_EQ(d->MainCurves[1][0], 100.0f);
  EXPECT_FLOAT_EQ(d->MainCurves[1][1], 200.0f / 3);
  EXPECT_FLOAT_EQ(d->MainCurves[1][2], 10.0f / 3);
  const double scale = d->LampSets[0].LampCount * d->LampSets[0].FluxPerLamp / d->ReferenceFlux;
  EXPECT_FLOAT_EQ(d->MainCurves[1][0] * scale, 300.0f);
}

TEST_F(PhotometryTest, HostileIesFilesAreRefusedWithAMessage) {
  const std::string good = Ies(1, kVertical, {0}, {{300, 200, 10}});
  std::string huge = good;
  huge.replace(huge.find(" 3 1 1 2 "), 9, " 99999 1 1 2 ");
  const struct {
    const char* name;
    std::string text;
    const wchar_t* message;
  } cases[] = {
      {"huge", huge, L"вне допустимых пределов"},
      {"cut in header", good.substr(0, good.find("1.0 1.0 72")), L"обрывается до конца заголовка"},
      {"cut in values", good.substr(0, good.size() - 4), L"обрывается в значениях силы света"},
      {"binary", std::string("\x00\xff\nTILT=NONE\n\x01\x02\x03", 17), L"обрывается до конца заголовка"},
      {"tilt", good.substr(0, good.find("TILT=")) + "TILT=INCLUDE\n1\n-5\n", L"TILT=INCLUDE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_user.Expect(L":answer no \"" + std::wstring(c.message) + L"\"");
    EXPECT_EQ(GetCurvesFromIesFile(Write("x.ies", c.text), *Fresh(), true), 0);
    EXPECT_TRUE(m_user.Verify());
  }
  // No lamps: divided by one lamp, not by zero.
  auto d = Fresh();
  ASSERT_EQ(GetCurvesFromIesFile(Write("z.ies", Ies(1, kVertical, {0}, {{300, 200, 10}}, 0)), *d, true), 1);
  EXPECT_EQ(d->LampSets[0].LampCount, 1);
  EXPECT_EQ(d->MainCurves[1][0], 300.0f);
}

TEST_F(PhotometryTest, MakersAbsoluteIesFilesReadWithTheirPublishedLumens) {
  const struct {
    const char* file;
    double lumens;  // total lumens of the luminaire by an independent photometric program
    int planes;
  } cases[] = {{"data/Base/IES/Офисные/Образцы/7.IES", 531.98, 1}, {"data/Base/IES/Офисные/Образцы/5.IES", 753.8, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto d = Fresh();
    ASSERT_EQ(GetCurvesFromIesFile(KvFromUtf8(Source(c.file)), *d, true), 1);
    EXPECT_EQ(d->Factory.Left(11), L"RAB LIGHTIN");
    EXPECT_EQ(d->PlaneCount, c.planes);
    EXPECT_EQ(d->GammaCount, 37);
    // Absolute candelas are kept per 1000 lm of the luminaire's flux, which the lamps now carry.
    const double luminaire = d->LampSets[0].LampCount * d->LampSets[0].FluxPerLamp;
    EXPECT_NEAR(luminaire, c.lumens, c.lumens * 0.01);
    EXPECT_NEAR(kv::photometry::PlaneTableFlux(*d), 1000.0, 1.0);
    EXPECT_EQ(d->ReferenceFlux, 1000.0);
    // Back to the file's candelas at nadir.
    EXPECT_NEAR(d->MainCurves[1][0] * luminaire / d->ReferenceFlux, c.planes == 1 ? 269.0 : 278.0, 0.5);
  }
}

}  // namespace
