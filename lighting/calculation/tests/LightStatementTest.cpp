// The lighting statement: the room order by floor and by number as text; a group's columns against a hand
// calculation of the utilisation-factor method (multipliers 1, no reflection, so the working surface gets the
// whole lower hemisphere of the luminaire's own file); a calculation height of 0; and the command's report
// file, its messages, Cancel, a template of neither kind and a missing class row.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>

#include "catalogue/LumDataStruct.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/UnsetValue.h"
#include "drawingdata/EmbedElems.h"
#include "lighting/calculation/CalcZoneRecords.h"
#include "lighting/calculation/LightStatement.h"
#include "lighting/calculation/UtilizationFactor.h"
#include "lighting/calculation/tests/ZoneFixture.h"
#include "lighting/photometry/curves/PhotometricFiles.h"
#include "lighting/photometry/lightdata/LumLightData.h"
#include "platform/excel/ExcelSession.h"
#include "reports/common/DocClassSet.h"
#include "shell/Globals.h"

namespace {

TEST(LightRoomList, ByFloorThenByNumberAsTextKeepingTheOrderOfEquals) {
  LightRoomList rooms;
  const struct {
    int floor;
    const wchar_t* number;
  } picked[] = {{2, L"2"}, {1, L"2"}, {1, L"10"}, {2, L"10"}, {0, L"9"}, {1, L"10"}, {1, L"1a"}};
  for (const auto& p : picked) AddLightRoom(rooms, {p.floor, p.number, {}});
  std::wstring order;
  for (const LightRoomNode& r : rooms) order += std::to_wstring(r.floor) + L":" + r.number.GetString() + L" ";
  EXPECT_EQ(order, L"0:9 1:10 1:10 1:1a 1:2 2:10 2:2 ");
}

class LightStatement : public ZoneTest {
 protected:
  void SetUp() override {
    ZoneTest::SetUp();
    m_oldInstall = g_strInstallPath;
    g_strInstallPath = m_install;
    m_oldTemplates = g_strDocTemplPath;
    g_strDocTemplPath = m_install + L"\\DocTempl";
    m_reports = m_dir / "reports";
    std::filesystem::create_directories(m_reports);
    kv::excel::SetReportFolder(m_reports);
    kv::excel::SetPrintHook([](const std::wstring&) {});
  }
  void TearDown() override {
    kv::excel::SetPrintHook(nullptr);
    kv::excel::SetReportFolder({});
    g_strDocTemplPath = m_oldTemplates;
    g_strInstallPath = m_oldInstall;
    ZoneTest::TearDown();
  }
  // A room of w x d metres at x with its zone (plane 0.8 m, the reflection factors given) unless withZone is
  // false.
  NcDbObjectId Room(double x, double w, double d, const wchar_t* number, const wchar_t* name, bool withZone = true,
                    double refl = 0.0) {
    const NcDbObjectId room =
        Outline({{x, 0, 0}, {x + w * 1000, 0, 0}, {x + w * 1000, d * 1000, 0}, {x, d * 1000, 0}});
    for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW", L"KVE_CONDITION", L"KVE_CONSTRUCTION"})
      EXPECT_TRUE(CreateDefaultElemRec(room, rec));
    for (int code : {2, 4, 6}) SetElemString(room, L"KVE_WHAT", code, L"Помещение");
    SetElemString(room, L"KVE_WHAT", 1, L"Вспомогательный элемент");
    SetElemString(room, L"KVE_DRAW", 2, number);
    SetElemInt(room, L"KVE_DRAW", 64, 1);
    SetElemString(room, L"KVE_CONDITION", 1, name);
    SetElemReal(room, L"KVE_CONSTRUCTION", 42, 3.0);
    if (!withZone) return room;
    NcDbObjectId zone;
    EXPECT_TRUE(GetEmbedElemRec(room, L"KVE_ELEMENT0", zone));
    EXPECT_TRUE(CreateCalcZoneRecords(zone));
    CalcZoneData z;
    z.name = name;
    z.refWall = z.refCeil = z.refSurf = refl;
    z.eHorCommon = 300.0;
    WriteCalcZoneData(zone, z);
    return room;
  }
  void Luminaire(double x, double y, double height = 3.0) { IesLuminaire(x, y, height); }
  // Zonal multipliers 1 and tabulated coefficients for reflection factors 0.
  static void HandCheckableMethod() {
    Exec(L"UPDATE \"Помещения Зональные множители Джонса-Нейхарда\" SET \"Z5 \" = 1, Z15 = 1, Z25 = 1, Z35 = 1, "
         L"Z45 = 1, Z55 = 1, Z65 = 1, Z75 = 1, Z85 = 1");
    for (const wchar_t* direct : {L"CeilToSurf", L"WallToSurf", L"SurfToSurf"}) {
      CString sql;
      sql.Format(L"INSERT INTO \"Помещения Коэффициенты использования световых потоков\" VALUES ('%s', 0, 0, 0",
                 direct);
      for (int k = 0; k < 17; ++k) sql += L", 0.5";
      Exec(sql + L")");
    }
  }
  CString ReportFile() const {
    std::ifstream in(m_dir / "Kv" / "LighttehvedReport.txt");
    std::stringstream s;
    s << in.rdbuf();
    return KvFromUtf8(s.str());
  }
  bool ReportFileExists() const { return std::filesystem::exists(m_dir / "Kv" / "LighttehvedReport.txt"); }
  int Workbooks() const {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(m_reports)) n += e.path().extension() == ".xlsx";
    return n;
  }
  static std::wstring TemplateRow(const wchar_t* docName) {
    CDocClassSet rows(&g_db);
    rows.OpenClass(kLightStatementClass);
    int i = 0;
    for (; !rows.IsEOF(); rows.MoveNext(), ++i)
      if (rows.m_DocName == docName) return std::to_wstring(i);
    ADD_FAILURE() << "no template row";
    return L"0";
  }
  void Run(const wchar_t* docName, const std::wstring& after) {
    m_user.Expect(L":dialog 20012\nrows 1785 " + TemplateRow(docName) + L"\nclick 1\n:end\n" + after);
    DrawLightTehVed();
    EXPECT_TRUE(m_user.Verify());
  }

  CString m_oldInstall, m_oldTemplates;
  std::filesystem::path m_reports;
};

// The group's columns by hand: the lower hemisphere's flux of the file's mean curve (the method's trapezoids
// of 57.3°-degrees) is all the working surface gets, so η = Φ↓ / 1000 and E = n·Φл·η·N / (Kз·1.1·S); the room
// index S / ((P / 2)·h) and the power N·n·P / 1000.
TEST_F(LightStatement, GroupColumnsAgreeWithAHandCalculation) {
  HandCheckableMethod();
  const NcDbObjectId room = Room(0, 4, 3, L"1", L"Кабинет");
  Luminaire(1000, 1500);
  Luminaire(3000, 1500);
  auto file = std::make_unique<LumDataStruct>();
  ASSERT_EQ(GetCurvesFromIesFile(m_install + L"\\Base\\IES\\Офисные\\ЛПО\\LPO-2x36.ies", *file, true), 1);
  double down = 0.0;
  const float(&t)[5][361] = file->MainCurves;
  for (int k = 1; k < 361 && t[0][k - 1] < t[0][k] && t[0][k] <= 90.0f; ++k) {
    const double I0 = (t[1][k - 1] + t[2][k - 1] + t[3][k - 1] + t[4][k - 1]) / 4.0;
    const double I1 = (t[1][k] + t[2][k] + t[3][k] + t[4][k]) / 4.0;
    down += (I0 + I1) / 2.0 * (std::cos(t[0][k - 1] / 57.3) - std::cos(t[0][k] / 57.3)) * 2.0 * std::numbers::pi;
  }
  ASSERT_GT(down, 100.0);
  const double h = 3.0 - 0.8, S = 12.0, P = 14.0, eta = down / 1000.0;
  const double E = 2 * 3000.0 * eta * 2 / (1.25 * 1.1 * S);

  LightRoomValues values;
  ASSERT_TRUE(ReadLightRoomValues(room, values));
  ads_name name;
  ncdbGetAdsName(name, room);
  LumLightData* groups = GetRoomLumList(name);
  ASSERT_NE(groups, nullptr);
  ASSERT_EQ(groups->Next, nullptr);
  const LightGroupTexts c = LightGroupColumns(values, *groups, true);
  FreeLumDataList(groups);
  CString index, factor, lightment;
  index.Format(L"%.1f", S / ((P / 2) * h));
  factor.Format(L"%.2f", eta);
  lightment.Format(L"%.1f", E);
  EXPECT_EQ(c[0], L"ЛПО-2х36");
  EXPECT_EQ(c[1], L"2xЛБ 36");
  EXPECT_EQ(c[2], L"3.0");
  EXPECT_EQ(c[3], L"2.2");
  EXPECT_EQ(c[4], index);
  EXPECT_EQ(c[5], factor);
  EXPECT_EQ(c[6], L"1.2");
  EXPECT_EQ(c[7], L"2");
  EXPECT_EQ(c[8], lightment);
  EXPECT_EQ(c[9], L"0.14");  // 2 x 2 x 36 W

  const LightRoomTexts r = LightRoomColumns({1, L"1", room}, values);
  EXPECT_EQ(r[3], L"14-12-3.0");
  EXPECT_EQ(r[4], L"0.0-0.0-0.0");
  EXPECT_EQ(r[5], L"300.0");
  // A zone without a norm keeps the unset value: no illuminance to print.
  values.normLightment = kUnsetValue;
  EXPECT_EQ(LightRoomColumns({1, L"1", room}, values)[5], L"не нормируется");
}

// A plane at the luminaires' height: "Ошибка", and neither the room index nor the method from it; a lamp the
// file does not list: no utilisation factor, "нд"; the installed power all the same.
TEST_F(LightStatement, NoCalculationHeightOrUnknownLampGiveNoNumbers) {
  const NcDbObjectId room = Room(0, 4, 3, L"1", L"Подвал");
  Luminaire(1000, 1500, 0.8);
  LightRoomValues values;
  ASSERT_TRUE(ReadLightRoomValues(room, values));
  ads_name name;
  ncdbGetAdsName(name, room);
  LumLightData* groups = GetRoomLumList(name);
  ASSERT_NE(groups, nullptr);
  LightGroupTexts c = LightGroupColumns(values, *groups, true);
  EXPECT_EQ(c[3], L"Ошибка");
  EXPECT_EQ(c[4], L"");
  EXPECT_EQ(c[5], L"");
  EXPECT_EQ(c[8], L"нд");
  EXPECT_EQ(c[9], L"0.07");
  groups->Points->resval.rpoint[2] = 3000.0;
  wcscpy(groups->LampMark, L"ЛД 40");
  c = LightGroupColumns(values, *groups, true);
  EXPECT_EQ(c[3], L"2.2");
  EXPECT_EQ(c[4], L"0.8");
  EXPECT_EQ(c[5], L"");
  EXPECT_EQ(c[8], L"нд");
  FreeLumDataList(groups);
}

// Cancel writes neither the report file nor a document.
TEST_F(LightStatement, CancelWritesNothing) {
  Room(0, 4, 3, L"1", L"Кабинет");
  m_user.Expect(L":dialog 20012\nclick 2\n:end");
  DrawLightTehVed();
  EXPECT_TRUE(m_user.Verify());
  EXPECT_FALSE(ReportFileExists());
  EXPECT_EQ(Workbooks(), 0);
}

// A template of neither kind: the rooms are logged in the statement's order and the run's end, no document;
// the rooms without a zone are told once at the end.
TEST_F(LightStatement, TemplateOfNeitherKindWritesTheReportFileOnly) {
  Exec(L"INSERT INTO \"Классы документов\" (ClassName, DocName, Description) VALUES ('Светотехническая ведомость', "
       L"'Светотехническая ведомость.txt', 'ни книга, ни таблица')");
  Room(0, 4, 3, L"2", L"Кабинет");
  Room(5000, 4, 3, L"10", L"Зал");
  Room(10000, 4, 3, L"3", L"Склад", false);
  Luminaire(1000, 1500);
  Run(L"Светотехническая ведомость.txt",
      L":select all\n:answer ok \"У некоторых помещений отсутствют расчетные зоны. Светотехнические ведомости по ним "
      L"не сформированы\"");
  EXPECT_EQ(ReportFile(), L"Зал\nКабинет\nЗакрытие таблицы \"Классы документов\": выполнено\nКонец выдачи СТВ\n");
  EXPECT_EQ(Workbooks(), 0);
}

// The workbook: the room logged, the four references released with their counts, the run's end.
TEST_F(LightStatement, WorkbookRunLogsTheReleases) {
  Room(0, 4, 3, L"1", L"Кабинет");
  Luminaire(1000, 1500);
  Run(L"Светотехническая ведомость.xlsx", L":select all");
  const CString log = ReportFile();
  EXPECT_EQ(log.Find(L"Кабинет\n"), 0);
  int at = 0;
  for (const wchar_t* line : {L"Закрытие листа: код=", L"Закрытие листов: код=", L"Закрытие книги: код=",
                              L"Закрытие книг: код=", L"Закрытие таблицы \"Классы документов\": выполнено\n",
                              L"Конец выдачи СТВ\n"}) {
    const int next = log.Find(line, at);
    EXPECT_GT(next, at) << KvToUtf8(CString(line));
    at = next;
  }
  EXPECT_EQ(Workbooks(), 1);
}

// Nothing picked, no rooms picked, and a template the class has no row of: each said, nothing written.
TEST_F(LightStatement, MessagesOfTheRun) {
  Luminaire(1000, 1500);
  Run(L"Светотехническая ведомость.xlsx", L":esc\n:answer ok \"Не указаны графические примитивы\"");
  EXPECT_EQ(ReportFile(), L"Не указаны графические примитивы\n");
  Run(L"Светотехническая ведомость.xlsx", L":select all\n:answer ok \"Не указаны помещения\"");
  EXPECT_EQ(ReportFile(), L"\nНе указаны помещения");
  // A template whose name holds apostrophes is found by its name.
  Exec(L"INSERT INTO \"Классы документов\" (ClassName, DocName) VALUES ('Светотехническая ведомость', "
       L"'Ведомость ''А''.txt')");
  Room(0, 4, 3, L"1", L"Кабинет");
  Run(L"Ведомость 'А'.txt", L":select all");
  EXPECT_EQ(ReportFile(), L"Кабинет\nЗакрытие таблицы \"Классы документов\": выполнено\nКонец выдачи СТВ\n");
  CDocClassSet layout(&g_db);
  m_user.Expect(L":answer ok \"В таблице \"\"Классы документов\"\" нет строки класса \"\"Светотехническая "
                L"ведомость\"\" с шаблоном \"\"Другая.xlsx\"\". Ведомость не сформирована\"");
  EXPECT_FALSE(OpenLightStatementLayout(layout, L"Другая.xlsx"));
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(Workbooks(), 0);
}

}  // namespace
