// The point calculation command over a zone of a millimetre drawing lit by two luminaires of the catalogue's
// IES file: the grid's texts with their records, values, layer and colour grades, a threshold, a re-run that
// replaces the variant's texts, picked points that accumulate, a typed prefix taking a listed variant, the
// deletion of a variant and the refusal of a new one, a zone without luminaires, and zones on hidden layers.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "elements/receivers/IllumTexts.h"
#include "lighting/calculation/CalcZoneRecords.h"
#include "lighting/calculation/PointCalcCommands.h"
#include "lighting/calculation/PointIlluminance.h"
#include "lighting/calculation/tests/ZoneFixture.h"
#include "lighting/photometry/lightdata/LumLightData.h"
#include "organisation/layers/LayerGroups.h"
#include "organisation/layers/tests/ElemGroupQueries.h"
#include "platform/nrx/NcDbEntities.h"
#include "shell/Globals.h"

namespace {

class PointCalc : public ZoneTest {
 protected:
  void SetUp() override {
    ZoneTest::SetUp();
    InstallElemGroupQueries();
    m_oldInstall = g_strInstallPath;
    g_strInstallPath = m_install;
    m_zone = Outline({{0, 0, 0}, {4000, 0, 0}, {4000, 3000, 0}, {0, 3000, 0}});
    ASSERT_TRUE(CreateCalcZoneRecords(m_zone));
    CalcZoneData z;
    z.name = L"Офис";
    WriteCalcZoneData(m_zone, z);
    for (double x : {1000.0, 3000.0}) Luminaire(x, 1500);
  }
  void TearDown() override {
    g_strInstallPath = m_oldInstall;
    ZoneTest::TearDown();
  }
  void Luminaire(double x, double y) { IesLuminaire(x, y, 3.0); }
  // The command with its zone selection and the dialog's acts.
  void Run(const std::wstring& dialog, const std::wstring& after = L"") {
    m_user.Expect(L":answer ok \"Укажите расчётные зоны\"\n:select window -10,-10 4010,3010\n:dialog 315\n" + dialog +
                  L"\n:end" + after);
    CalcByPtMethodInPoints();
    ASSERT_TRUE(m_user.Verify());
  }
  std::vector<NcDbObjectId> Texts(const wchar_t* variant = nullptr) const {
    std::vector<NcDbObjectId> texts;
    for (NcDbObjectId id : EntitiesOf<NcDbMText>())
      if (!variant || Text(id, L"KVE_DRAW", 1) == variant) texts.push_back(id);
    return texts;
  }

  NcDbObjectId m_zone;
  CString m_oldInstall;
};

// The grid: each text middle-centred at its point with the records of a result, on the group's reference layer,
// its value the point method's there (with one factor of additional illuminance for the whole zone), coloured
// in grades of the maximum counted from 0.
TEST_F(PointCalc, GridTextsWithRecordsValuesAndGrades) {
  Run(L"choose 37550 \"Общее\"\nset 1040 \"Вариант 1\"\nset 1290 \"0\"\nset 2015 \"100\"\nclick 1");
  const std::vector<NcDbObjectId> texts = Texts();
  ASSERT_GE(texts.size(), 12u);
  const CString layer = GetElemGroupLayerName(L"Общее", L"Справочные записи");
  ads_name zoneName;
  ncdbGetAdsName(zoneName, m_zone);
  LumLightData* groups = GetRoomLumList(zoneName);
  ASSERT_NE(groups, nullptr);
  double emax = 0, mu = 0;
  for (NcDbObjectId id : texts) emax = std::max(emax, Real(id, L"KVE_WHAT", 39));
  for (NcDbObjectId id : texts) {
    NcDbObjectPointer<NcDbMText> t(id, NcDb::kForRead);
    const double e = Real(id, L"KVE_WHAT", 39);
    CString shown;
    shown.Format(L"%.f", e);
    EXPECT_EQ(CString(t->contents()), shown);
    EXPECT_EQ(t->attachment(), NcDbMText::kMiddleCenter);
    EXPECT_DOUBLE_EQ(t->textHeight(), 100.0);
    EXPECT_EQ(Text(id, L"KVE_WHAT", 1), L"Персональный элемент отображения свойств");
    EXPECT_EQ(Text(id, L"KVE_WHAT", 4), kIllumTextClass);
    EXPECT_EQ(Text(id, L"KVE_DRAW", 1), L"Вариант 1");
    EXPECT_EQ(Handle(id, L"KVE_WHAT", 330), m_zone);
    CString on;
    GetEntLayerName(on, id);
    EXPECT_EQ(on, layer);
    NcGePoint3d q = t->location();
    EXPECT_DOUBLE_EQ(q.z, 800.0);
    double e1 = 0, e2 = 0;
    const ads_name none = {0, 0};
    ASSERT_TRUE(CalcPointIlluminance(groups, nullptr, q, 1.0, none, L"hor", e1, e2));
    if (mu == 0) mu = e / e1;
    EXPECT_NEAR(e / e1, mu, 1e-9);
    const double s = emax / 7;
    int grade = 1;
    for (int k = 1; k <= 6; ++k)
      if (e <= k * s) {
        grade = 8 - k;
        break;
      }
    EXPECT_EQ(t->colorIndex(), grade) << e;
  }
  EXPECT_GE(mu, 1.0);
  FreeLumDataList(groups);
  double kept = 0;
  GetRealFromRootDic(L"KV_LIGHT_PREF", 48, kept);
  EXPECT_DOUBLE_EQ(kept, 100.0);
}

// Each grade holds its upper boundary: with a maximum of 700 lx the seventh is 100 lx.
TEST(PointCalcGrades, EachGradeHoldsItsUpperBoundary) {
  const struct {
    double e;
    int color;
  } cases[] = {{0, 7}, {100, 7}, {100.001, 6}, {200, 6}, {300, 5}, {400, 4}, {500, 3}, {600, 2}, {600.001, 1}, {700, 1}};
  for (const auto& c : cases) EXPECT_EQ(GradeColor(c.e, 700, 0), c.color) << c.e;
}

// A threshold leaves out the points not above it; a re-run of the variant replaces its texts, another variant
// keeps its own; a typed beginning of a listed variant takes it; deleting removes that variant's texts only,
// and a new variant cannot be deleted.
TEST_F(PointCalc, VariantsReplacedDeletedAndRefused) {
  Run(L"set 1040 \"Вариант 1\"\nset 1290 \"0\"\nclick 1");
  const std::size_t all = Texts().size();
  // A new variant with "Не изменять" goes to the current layer after the question.
  Run(L"set 1040 \"Второй\"\nset 1290 \"100000\"\nclick 1\n:answer yes \"Не выбрана группа слоёв для нового "
      L"варианта. Вариант расчёта будет помещён в текущий слой. Продолжить?\"");
  EXPECT_TRUE(Texts(L"Второй").empty());
  // The threshold each run ends with is the one kept, whether the dialog changed it or not.
  const auto threshold = [] {
    double kept = -1;
    GetRealFromRootDic(L"KV_LIGHT_PREF", 42, kept);
    return kept;
  };
  EXPECT_EQ(threshold(), 100000.0);
  Run(L"choose 37550 \"Общее\"\nset 1040 \"Вариант 1\"\nset 1290 \"0\"\nclick 1");
  EXPECT_EQ(Texts(L"Вариант 1").size(), all);
  EXPECT_EQ(threshold(), 0.0);
  Run(L"set 1040 \"Вар\"\nset 1290 \"0\"\nclick 1");
  EXPECT_EQ(Texts(L"Вар").size(), all);

  Run(L"click 1495\nset 1040 \"Новый\"\nclick 1\n:answer ok \"Для выбранного варианта не сформированы результаты "
      L"расчета\"\nclick 2");
  EXPECT_EQ(Texts().size(), 2 * all);
  Run(L"click 1495\nset 1040 \"Вариант 1\"\nclick 1");
  EXPECT_TRUE(Texts(L"Вариант 1").empty());
  EXPECT_EQ(Texts(L"Вар").size(), all);
}

// Picked points: each one calculated and written at once, at the plane's height, accumulating over runs.
TEST_F(PointCalc, PickedPointsAccumulate) {
  const std::wstring picks =
      L"\n:answer ok \"Задавайте точки, где необходимо вычислить освещённость. \\nДля выхода из режима нажмите ESC "
      L"или [CTRL]+[C].\"\n1000,1500\n2000,1500\n:esc";
  Run(L"check 1453\nset 1040 \"Точки\"\nset 1290 \"0\"\nclick 1", picks);
  EXPECT_EQ(Texts(L"Точки").size(), 2u);
  Run(L"check 1453\nset 1040 \"Точки\"\nset 1290 \"0\"\nclick 1", picks);
  EXPECT_EQ(Texts(L"Точки").size(), 4u);
}

// A zone without luminaires says so and writes nothing.
TEST_F(PointCalc, ZoneWithoutLuminaires) {
  const NcDbObjectId empty = Outline({{10000, 0, 0}, {12000, 0, 0}, {12000, 2000, 0}, {10000, 2000, 0}});
  ASSERT_TRUE(CreateCalcZoneRecords(empty));
  CalcZoneData z;
  z.name = L"Склад";
  WriteCalcZoneData(empty, z);
  m_user.Expect(L":answer ok \"Укажите расчётные зоны\"\n:select window 9990,-10 12010,2010\n:dialog 315\n"
                L"set 1040 \"В\"\nclick 1\n:end\n:answer ok \"Не расставлены светильники в пределах зоны Склад\"");
  CalcByPtMethodInPoints();
  ASSERT_TRUE(m_user.Verify());
  EXPECT_TRUE(Texts().empty());
}

// Selected zones on layers turned off or frozen are left out, a zone and the room a zone is stored in alike:
// neither shows the message of its missing luminaires, and only the visible zone gets texts.
TEST_F(PointCalc, ZonesOnHiddenLayersAreLeftOut) {
  const auto hidden = [&](const wchar_t* layer, bool frozen, bool off, NcDbObjectId entity) {
    CreateLayer(layer, 7, frozen, off, false);
    NcDbObjectPointer<NcDbEntity> e(entity, NcDb::kForWrite);
    ASSERT_EQ(e->setLayer(layer), Nc::eOk);
  };
  const NcDbObjectId off = Outline({{5000, 0, 0}, {7000, 0, 0}, {7000, 2000, 0}, {5000, 2000, 0}});
  ASSERT_TRUE(CreateCalcZoneRecords(off));
  CalcZoneData z;
  z.name = L"Склад";
  WriteCalcZoneData(off, z);
  hidden(L"Выключенный", false, true, off);
  const NcDbObjectId room = Outline({{8000, 0, 0}, {10000, 0, 0}, {10000, 2000, 0}, {8000, 2000, 0}});
  ASSERT_TRUE(CreateDefaultElemRec(room, L"KVE_WHAT"));
  SetElemString(room, L"KVE_WHAT", 2, L"Помещение");
  NcDbObjectId embedded;
  ASSERT_TRUE(GetEmbedElemRec(room, L"KVE_ELEMENT0", embedded));
  ASSERT_TRUE(CreateCalcZoneRecords(embedded));
  z.name = L"Кладовая";
  WriteCalcZoneData(embedded, z);
  hidden(L"Замороженный", true, false, room);
  m_user.Expect(L":answer ok \"Укажите расчётные зоны\"\n:select window -10,-10 10010,3010\n:dialog 315\n"
                L"set 1040 \"В\"\nset 1290 \"0\"\nclick 1\n:end");
  CalcByPtMethodInPoints();
  ASSERT_TRUE(m_user.Verify());
  const std::vector<NcDbObjectId> texts = Texts();
  ASSERT_FALSE(texts.empty());
  for (NcDbObjectId id : texts) EXPECT_EQ(Handle(id, L"KVE_WHAT", 330), m_zone);
}

// The vertical plane in the grid mode: its base line picked, each point written twice, the second face's text
// one text height lower and left out of the grades; a point height of 0 asks first, No stopping with nothing
// written, Yes going on.
TEST_F(PointCalc, VerticalPlaneTextsAndItsZeroHeightQuestion) {
  auto* base = new NcDbLine({0, 3000, 0}, {4000, 3000, 0});
  ASSERT_TRUE(AppendToModelSpace(base));
  wchar_t handle[32];
  GetHandleText(base->objectId(), handle);
  base->close();
  const std::wstring pick =
      L"\n:answer ok \"Укажите произвольный отрезок - основание вертикальной плоскости нормирования\"\n:pick " +
      std::wstring(handle);
  const auto dialog = [](const wchar_t* variant) {
    return L"choose 37550 \"Общее\"\ncheck 1452\nset 1040 \"" + std::wstring(variant) + L"\"\nset 1290 \"0\"\nset 2015 \"100\"\nclick 1";
  };
  Run(dialog(L"Стена"), pick);
  std::map<std::pair<long, long>, NcDbObjectId> at;
  for (NcDbObjectId id : Texts(L"Стена")) {
    NcDbObjectPointer<NcDbMText> t(id, NcDb::kForRead);
    at[{std::lround(t->location().x), std::lround(t->location().y)}] = id;
  }
  ASSERT_GE(at.size(), 24u);
  int firsts = 0;
  for (const auto& [xy, id] : at) {
    const auto below = at.find({xy.first, xy.second - 100});
    NcDbObjectPointer<NcDbMText> t(id, NcDb::kForRead);
    if (t->colorIndex() == 256) continue;  // a second face's text
    ++firsts;
    ASSERT_NE(below, at.end()) << xy.first << "," << xy.second;
    NcDbObjectPointer<NcDbMText> second(below->second, NcDb::kForRead);
    EXPECT_EQ(second->colorIndex(), 256);
    EXPECT_DOUBLE_EQ(second->location().z, 800.0);
  }
  EXPECT_EQ(2 * firsts, static_cast<int>(at.size()));

  CalcZoneData z;
  ReadCalcZoneData(m_zone, z);
  z.vertPlaneHeight = 0.0;
  WriteCalcZoneData(m_zone, z);
  const std::wstring question =
      L"\n:answer no \"Расстояние от пола до контрольной точки на вертикальной плоскости нормирования равно 0 "
      L"\\n\\nПродолжить?.\"";
  Run(dialog(L"Ноль"), pick + question);
  EXPECT_TRUE(Texts(L"Ноль").empty());
  Run(dialog(L"Ноль"), pick + L"\n:answer yes" + question.substr(std::wstring(L"\n:answer no").size()));
  EXPECT_EQ(Texts(L"Ноль").size(), at.size());
}

}  // namespace
