// The photometric readers on small files of each format: header, lamp sets per lamp, the first C0 intensity
// per 1000 lm; a file cut short or missing is refused and changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "lighting/photometry/PhotometricFiles.h"

namespace {

namespace fs = std::filesystem;

class PhotometricFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() /
            ("kv-photometry-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }
  CString Write(const char* name, const std::string& text) {
    std::ofstream(m_dir / name, std::ios::binary) << text;
    return KvFromUtf8((m_dir / name).string());
  }
  fs::path m_dir;
};

const char* const kIes =
    "IESNA:LM-63-2002\n[MANUFAC] Завод\n[LUMCAT] ЛПО-2х36\n[LUMINAIRE] Потолочный\n[LAMPCAT] ЛБ 36\n"
    "[LAMP] Люминесцентная 36 Вт\nTILT=NONE\n2 3000 1.5 3 2 1 2 0.18 1.23 0.07\n1.0 1.0 72\n0 45 90\n0 90\n"
    "200 150 20\n190 140 10\n";

// EULUMDAT: 26 header lines, one lamp set of 2 lamps, 10 direct ratios, 2 C planes, 3 gamma angles.
std::string Ldt(int symmetry) {
  std::string t = "Завод\n1\n" + std::to_string(symmetry) + "\n2\n180\n3\n45\nотчёт\nДПО-40\nСветодиодный\nf.ldt\n"
                  "2026\n595\n595\n40\n580\n580\n0\n0\n0\n0\n100\n90\n1\n0\n1\n2\nLED 20\n4000\n4000\n80\n44\n";
  for (int i = 0; i < 10; ++i) t += "0.5\n";
  t += "0\n180\n0\n45\n90\n310\n250\n5\n300\n240\n4\n";
  return t;
}

TEST_F(PhotometricFiles, HeaderLampSetAndFirstIntensityOfEachFormat) {
  const struct {
    const char* file;
    std::string text;
    bool (*read)(const CString&, LumDataStruct&, bool);
    const wchar_t *name, *maker, *description, *lampType;
    int lamps;
    double perLampFlux, perLampPower, firstC0;
  } cases[] = {
      // 200 cd × 1.5 for 2 × 3000 lm: 50 cd per 1000 lm.
      {"a.ies", kIes, GetCurvesFromIesFile, L"ЛПО-2х36", L"Завод", L"Потолочный", L"ЛБ 36", 2, 3000, 36, 50},
      {"b.ldt", Ldt(2), GetCurvesFromLdtFile, L"ДПО-40", L"Завод", L"Светодиодный", L"LED 20", 2, 2000, 22, 310},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto data = std::make_unique<LumDataStruct>();
    ASSERT_TRUE(c.read(Write(c.file, c.text), *data, true));
    EXPECT_EQ(data->Mark, c.name);
    EXPECT_EQ(data->Factory, c.maker);
    EXPECT_EQ(data->Description, c.description);
    ASSERT_EQ(data->LampSetCount, 1);
    EXPECT_EQ(std::wstring(data->LampSets[0].LampType), c.lampType);
    EXPECT_EQ(data->LampSets[0].LampCount, c.lamps);
    EXPECT_DOUBLE_EQ(data->LampSets[0].FluxPerLamp, c.perLampFlux);
    EXPECT_DOUBLE_EQ(data->LampSets[0].Value1, c.perLampPower);
    EXPECT_FLOAT_EQ(data->CurveC0[0], static_cast<float>(c.firstC0));
    EXPECT_DOUBLE_EQ(data->TotalFlux, 1000.0);
  }
  // Without curves the intensities are left as they were.
  auto header = std::make_unique<LumDataStruct>();
  ASSERT_TRUE(GetCurvesFromIesFile(Write("c.ies", kIes), *header, false));
  EXPECT_FLOAT_EQ(header->CurveC0[0], 0.0f);
  EXPECT_EQ(std::wstring(header->LampSets[0].Description), L"Люминесцентная 36 Вт");
}

// A TILT=INCLUDE block is passed over; absolute photometry (lumens -1) keeps its candelas.
TEST_F(PhotometricFiles, IncludedTiltAndAbsolutePhotometry) {
  std::string text = kIes;
  text.replace(text.find("TILT=NONE\n2 3000 1.5"), 20, "TILT=INCLUDE\n1\n2\n0 90\n1 0.9\n1 -1 1.5");
  auto data = std::make_unique<LumDataStruct>();
  ASSERT_TRUE(GetCurvesFromIesFile(Write("t.ies", text), *data, true));
  EXPECT_EQ(data->LampSets[0].LampCount, 1);
  EXPECT_FLOAT_EQ(data->CurveC0[0], 300.0f);
}

// A missing file, one cut before its intensities and one without TILT are refused; the data keeps its values.
TEST_F(PhotometricFiles, AnUnreadableFileChangesNothing) {
  std::string cutIes = kIes;
  cutIes.resize(cutIes.find("0 45 90"));
  std::string cutLdt = Ldt(2);
  cutLdt.resize(cutLdt.find("310"));
  std::string noTilt = kIes;
  noTilt.replace(noTilt.find("TILT=NONE"), 9, "");
  const struct {
    const char* file;
    std::string text;
    bool (*read)(const CString&, LumDataStruct&, bool);
  } cases[] = {{"cut.ies", cutIes, GetCurvesFromIesFile},
               {"cut.ldt", cutLdt, GetCurvesFromLdtFile},
               {"notilt.ies", noTilt, GetCurvesFromIesFile},
               {"short.ldt", "Завод\n1\n2\n", GetCurvesFromLdtFile}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto data = std::make_unique<LumDataStruct>();
    data->Mark = L"прежняя";
    EXPECT_FALSE(c.read(Write(c.file, c.text), *data, true));
    EXPECT_EQ(data->Mark, L"прежняя");
    EXPECT_EQ(data->LampSetCount, 0);
  }
  auto data = std::make_unique<LumDataStruct>();
  EXPECT_FALSE(GetCurvesFromLdtFile(KvFromUtf8((m_dir / "none.ldt").string()), *data, false));
}

}  // namespace
