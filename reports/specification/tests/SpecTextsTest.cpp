// The cell texts of specification rows over holders of each kind: the separator cut once, every switch off,
// the parts in order with their names byte for byte, the dimension forms, the strength text winning, the
// voltage forms, the winding classes, the phases of sources and converters, the pole rule of devices.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "elements/commut/InsertCommutDialog.h"
#include "elements/supply/InsertVarSchemeElemDialog.h"
#include "reports/common/SumRec.h"
#include "reports/common/tests/ReportFixture.h"
#include "reports/specification/SpecTexts.h"

namespace {

void AllOff(CSchemeElemInsertDialog& e) {
  std::fill(std::begin(e.m_nSpecShow), std::end(e.m_nSpecShow), 0);
  std::fill(std::begin(e.m_nSpecName), std::end(e.m_nSpecName), 0);
  std::fill(std::begin(e.m_nSchemeSpecShow), std::end(e.m_nSchemeSpecShow), 0);
  std::fill(std::begin(e.m_nSchemeSpecName), std::end(e.m_nSchemeSpecName), 0);
}

// A row over a holder with every switch off.
template <typename Holder>
struct Row {
  SumRecNode row;
  Holder* h;
  Row() : h(new Holder()) {
    row.m_pElem = h;
    row.m_pSchemeElem = h;
    AllOff(*h);
    if constexpr (std::is_base_of_v<CCommutMarkingSpecData, Holder>) {
      std::fill(std::begin(h->FirstFlags), std::end(h->FirstFlags), 0);
      std::fill(std::begin(h->SecondFlags), std::end(h->SecondFlags), 0);
    }
    if constexpr (std::is_base_of_v<CMeasureTransfMarkingSpecData, Holder>)
      std::fill(std::begin(h->m_bSpecShow), std::end(h->m_bSpecShow), 0);
  }
  // The insertion level's data, which the texts read (a device keeps a second copy of its own).
  CSchemeElemInsertDialog& e() { return *h; }
  void Show(int i, bool named = false) { h->m_nSpecShow[i] = 1, h->m_nSpecName[i] = named; }
  void ShowScheme(int i, bool named = false) { h->m_nSchemeSpecShow[i] = 1, h->m_nSchemeSpecName[i] = named; }
};

using CommutRow = Row<CInsertCommutDialog>;
using TransfRow = Row<CInsertVarSchemeElemDialog>;

const CString kSep = L". ";

class SpecTexts : public ReportFixture {};

TEST_F(SpecTexts, CutEndSeparatorOnceAtTheEnd) {
  const struct {
    const wchar_t *text, *sep, *expected;
  } cases[] = {{L"А. Б. ", L". ", L"А. Б"},  {L"А. . ", L". ", L"А. "}, {L". ", L". ", L""},
               {L"А", L"", L"А"},            {L". ", L". . ", L". "},  {L"А.", L". ", L"А."},
               {L"А; ", L"; ", L"А"},        {L"АБ", L"Б", L"А"},      {L"", L". ", L""}};
  for (const auto& c : cases) {
    CString text = c.text;
    CutEndSeparator(text, c.sep);
    EXPECT_EQ(text, CString(c.expected)) << c.text << "|" << c.sep;
  }
}

// Every switch off: nothing, except the source's literal join when the separator differs from it.
TEST_F(SpecTexts, EverySwitchOff) {
  CommutRow r;
  r.e().m_sKind = L"Автомат";
  r.e().Mark = L"ВА47";
  r.e().Factory = L"Завод";
  r.e().VarUnom = 380;
  r.e().PhaseCnt = 3;
  r.h->IcnVal = 6;
  r.row.m_strDesignations = L"QF1 QF2";
  for (const CString& sep : {CString(L". "), CString(L"; ")}) {
    EXPECT_EQ(GetSpecPositionText(r.row, sep), CString());
    EXPECT_EQ(GetSpecDesignationsText(r.row, sep), CString());
    EXPECT_EQ(GetSpecMarkText(r.row, sep), CString());
    EXPECT_EQ(GetSpecFactoryText(r.row, sep), CString());
    EXPECT_EQ(GetSpecDescriptionText(r.row, sep), CString());
    EXPECT_EQ(GetSpecSchemeElemText(r.row, sep), CString());
    EXPECT_EQ(GetSpecMeasureTransfText(r.row, sep), CString());
    EXPECT_EQ(GetSpecConverterText(r.row, sep), CString());
    EXPECT_EQ(GetSpecCommutText(r.row, sep), CString());
    EXPECT_EQ(GetSpecSourceText(r.row, sep), sep == L". " ? CString() : CString(L". "));
  }
}

// Position, designations, mark and maker: their parts in order, names only where they have them, the
// doubled separator at the end cut once.
TEST_F(SpecTexts, PositionDesignationsMarkAndMaker) {
  CommutRow r;
  r.e().m_sDesignation = L"QF1";
  r.e().m_sPosition = L"5";
  r.e().m_sAssignment = L"Ввод";
  r.e().Mark = L"M";
  r.e().Standard = L"S";
  r.e().Catalog = L"К";
  r.e().Factory = L"Завод";
  r.e().Country = L"Россия";
  r.row.m_strDesignations = L"QF1 QF2";
  r.Show(kSpecDesignation, true);
  r.Show(kSpecPosition);
  r.Show(kSpecDesignationList);
  r.Show(kSpecPurpose, true);
  r.Show(kSpecMark, true);
  r.Show(kSpecStandard, true);
  r.Show(kSpecFactory, true);
  r.Show(kSpecCountry);
  EXPECT_EQ(GetSpecPositionText(r.row, kSep), CString(L"QF1. 5"));
  EXPECT_EQ(GetSpecDesignationsText(r.row, kSep), CString(L"QF1 QF2. Ввод"));
  EXPECT_EQ(GetSpecMarkText(r.row, kSep), CString(L"M. Стандарт: S"));
  EXPECT_EQ(GetSpecFactoryText(r.row, kSep), CString(L"Завод. Россия"));
  r.Show(kSpecCatalog, true);
  EXPECT_EQ(GetSpecMarkText(r.row, kSep), CString(L"M. Стандарт: S. Каталог: К"));
  // Empty values shown: the position parts stay, the mark and maker parts go.
  r.e().m_sPosition = L"";
  r.e().Mark = L"";
  r.e().Country = L"";
  EXPECT_EQ(GetSpecPositionText(r.row, kSep), CString(L"QF1. "));
  EXPECT_EQ(GetSpecMarkText(r.row, kSep), CString(L"Стандарт: S. Каталог: К"));
  EXPECT_EQ(GetSpecFactoryText(r.row, kSep), CString(L"Завод"));
  // A designation that itself ends with the separator: only the last one is cut.
  r.e().m_sDesignation = L"QF1. ";
  r.h->m_nSpecShow[kSpecPosition] = 0;
  EXPECT_EQ(GetSpecPositionText(r.row, kSep), CString(L"QF1. "));
}

// The description's thirty parts in order, each with its name as it stands.
TEST_F(SpecTexts, DescriptionPartsInOrderWithTheirNames) {
  CommutRow r;
  CSchemeElemInsertDialog& e = *r.h;
  e.m_sKind = L"Вид";
  e.ClassName = L"Класс";
  const struct {
    int sw;
    CString* field;
    const wchar_t* text;
  } texts[] = {{kSpecDescription, &e.Description, L"Описание: 3"},
               {kSpecExtConstruct, &e.ExtConstruct, L"Наружная конструкция: 4"},
               {kSpecInsConstruct, &e.InsConstruct, L"Внутреняя конструкция: 5"},
               {kSpecConstructNat, &e.ConstructNat, L"Основной материал: 6"},
               {kSpecCovering, &e.CoveringNat, L"Материал покрытия: 7"},
               {kSpecColor, &e.Color, L"Цвет: 8"},
               {kSpecProtRate, &e.ProtRate, L"Защита оболочки:9"},
               {kSpecClimate, &e.ClimaExecution, L"Климатическое исполнение: 10"},
               {kSpecWorkTemperature, &e.TWorkRange, L"Диапазон рабочих температур: 11"},
               {kSpecBreakProtMark, &e.BreakProtMark, L"Маркировка взрывозащиты: 12"},
               {kSpecFireClass, &e.FireData4, L"Класс пож.безопасности:13"},
               {kSpecFireRate, &e.FireProtRate, L"Степень горючести: 14"},
               {kSpecFireTime, &e.FireData6, L"Время сопротивления пламени: 15"},
               {kSpecSmoke, &e.FireData7, L"Степень дымовыделения: 16"},
               {kSpecHalogen, &e.FireData8, L"Степень выделения коррозионных в-в: 17"},
               {kSpecToxicity, &e.FirePropagation, L"Степень выделения токсических в-в: 18"},
               {kSpecBlocks, &e.BlockComposition, L"Блочный состав: 19"},
               {kSpecSolidityRate, &e.SolidityRate, L"Степень прочност: 20"},
               {kSpecSolidity, &e.Solidity, L"Прочность: 21"},
               {kSpecSolidityMethod, &e.SolidityMeasureMethod, L"При силовом воздействии: 22"},
               {kSpecBreakSolidityRate, &e.BreakSolidityRate, L"Степень ударной прочности: 23"},
               {kSpecInstallPlace, &e.InstPlace, L"Место установки: 27"},
               {kSpecInstallDevice, &e.InstDevice, L"Установка на устройство: 28"},
               {kSpecEnvironment, &e.InstEnvment, L"Среда установки: 29"},
               {kSpecEnvironmentChars, &e.InstallationEnvironment, L"Характеристики среды установки: 30"}};
  CString expected = L"Вид. Класс";
  r.Show(kSpecKind, true);
  r.Show(kSpecClass, true);
  for (const auto& t : texts) {
    const CString text = t.text;
    *t.field = text.Mid(text.ReverseFind(L':') + (text[text.ReverseFind(L':') + 1] == L' ' ? 2 : 1));
    r.Show(t.sw, true);
    expected += L". " + text;
  }
  e.BreakSolidity = 24;
  r.Show(kSpecBreakSolidity, true);
  e.SizeL1 = 600, e.SizeB1 = 50, e.SizeH1 = 2.125;
  r.Show(kSpecOuterSizes, true);
  e.SizeB2 = 40;
  r.Show(kSpecInnerSizes, true);
  CString got = GetSpecDescriptionText(r.row, kSep);
  // Parts 24 to 26 stand between the breaking strength rate and the place.
  expected.Replace(L"Степень ударной прочности: 23",
                   L"Степень ударной прочности: 23. Ударная прочность: 24. Наружные габариты: LxBxH=600x50x2.125. "
                   L"Внутренние габариты: d=40");
  EXPECT_EQ(got, expected);
  // Names off: the values alone; an empty kind is the separator alone, cut when it is the only part.
  for (int i = 0; i < CElemSpecMarkingData::kCount; ++i) e.m_nSpecName[i] = 0;
  got = GetSpecDescriptionText(r.row, kSep);
  EXPECT_EQ(got.Left(22), CString(L"Вид. Класс. 3. 4. 5. 6"));
  AllOff(e);
  e.m_sKind = L"";
  r.Show(kSpecKind);
  EXPECT_EQ(GetSpecDescriptionText(r.row, kSep), CString());
  r.Show(kSpecClass);
  EXPECT_EQ(GetSpecDescriptionText(r.row, kSep), CString(L". Класс"));
}

// The dimension forms by which sizes are set, the strength text over its number.
TEST_F(SpecTexts, DimensionFormsAndStrength) {
  constexpr double U = 7777777778.0;
  const struct {
    double l, b, h;
    const wchar_t* expected;
  } outer[] = {{600, 50, 30, L"Наружные габариты: LxBxH=600x50x30"}, {600, U, U, L"Наружные габариты: L=600"},
               {600, 50, U, L"Наружные габариты: LxD=600x50"},      {600, U, 30, L"Наружные габариты: LxH=600x30"},
               {U, 50, U, L"Наружные габариты: D=50"},              {U, 50, 30, L"Наружные габариты: BxH=50x30"},
               {U, U, 30, L"Наружные габариты: H=30"},              {U, U, U, L""}};
  for (const auto& c : outer) {
    CommutRow r;
    r.e().SizeL1 = c.l, r.e().SizeB1 = c.b, r.e().SizeH1 = c.h;
    r.Show(kSpecOuterSizes, true);
    EXPECT_EQ(GetSpecDescriptionText(r.row, kSep), CString(c.expected)) << c.l << " " << c.b << " " << c.h;
  }
  const struct {
    double b, h;
    const wchar_t* expected;
  } inner[] = {{40, 20.5, L"bxh=40x20.5"}, {40, U, L"d=40"}, {U, 20.5, L"h=20.5"}, {U, U, L""}};
  for (const auto& c : inner) {
    CommutRow r;
    r.e().SizeB2 = c.b, r.e().SizeH2 = c.h;
    r.Show(kSpecInnerSizes);
    EXPECT_EQ(GetSpecDescriptionText(r.row, kSep), CString(c.expected)) << c.b << " " << c.h;
  }
  CommutRow r;
  r.Show(kSpecSolidity, true);
  r.e().Solidity = L"IK08";
  r.e().SolidityEnergy = 5;
  EXPECT_EQ(GetSpecDescriptionText(r.row, kSep), CString(L"Прочность: IK08"));
  r.e().Solidity = L"";
  EXPECT_EQ(GetSpecDescriptionText(r.row, kSep), CString(L"Прочность:5"));
  r.e().SolidityEnergy = U;
  EXPECT_EQ(GetSpecDescriptionText(r.row, kSep), CString());
}

// Scheme elements: the voltage forms, the current with the Cyrillic А, materials and withstand currents;
// the electrical parts follow the description and its separator, so without a description they begin with it.
TEST_F(SpecTexts, SchemeElementVoltagesCurrentsAndMaterials) {
  constexpr double U = 7777777778.0;
  const struct {
    double var, dc;
    const wchar_t* expected;
  } voltages[] = {{380, U, L". ~Uном=380В"}, {U, 220, L". =Uном=220В"}, {230, 24, L". ~Uном/=Uном=230/24В"}, {U, U, L""}};
  for (const auto& c : voltages) {
    CommutRow r;
    r.e().VarUnom = c.var, r.e().ConstUnom = c.dc;
    r.ShowScheme(kSpecVoltage, true);
    EXPECT_EQ(GetSpecSchemeElemText(r.row, kSep), CString(c.expected)) << c.var << " " << c.dc;
  }
  CommutRow r;
  r.e().m_sKind = L"Выключатель";
  r.Show(kSpecKind);
  r.e().Inom = 16;
  r.e().ConductNat = L"медь";
  r.e().IzolNat = L"ПВХ";
  r.e().TShort1sIDop = 1500.5;
  r.e().DShortIDop = 4000;
  for (int i : {kSpecRatedCurrent, kSpecConductor, kSpecInsulation, kSpecThermalCurrent, kSpecDynamicCurrent})
    r.ShowScheme(i, true);
  EXPECT_EQ(GetSpecSchemeElemText(r.row, kSep),
            CString(L"Выключатель. Номинальный ток: Iном=16\x0410. Материал проводников: медь. Материал изоляции: ПВХ. "
                    L"Термическая стойкость: 1500.5\x0410. Динамическая стойкость: 4000\x0410"));
  for (int i = 0; i < CSchemeElemSpecMarkingData::kCount; ++i) r.h->m_nSchemeSpecName[i] = 0;
  EXPECT_EQ(GetSpecSchemeElemText(r.row, kSep), CString(L"Выключатель. Iном=16А. медь. ПВХ. 1500.5А. 4000А"));
}

// Measuring transformers: the classes of the windings joined by commas; a shown switch without windings.
TEST_F(SpecTexts, MeasuringTransformerWindings) {
  TransfRow r;
  r.h->m_nMeasureCnt = 2;
  r.h->m_Measure[0].Pres = L"0.5";
  r.h->m_Measure[1].Pres = L"0.5S";
  r.h->m_nProtectCnt = 0;
  r.h->m_bSpecShow[0] = 1;
  EXPECT_EQ(GetSpecMeasureTransfText(r.row, kSep), CString(L". Точность измерения:0.5,0.5S"));
  r.h->m_bSpecShow[1] = 1;
  EXPECT_EQ(GetSpecMeasureTransfText(r.row, kSep), CString(L". Точность измерения:0.5,0.5S. Точность защ:"));
  r.e().m_sKind = L"ТТ";
  r.Show(kSpecKind);
  r.h->m_nMeasureCnt = 0;
  r.h->m_bSpecShow[1] = 0;
  EXPECT_EQ(GetSpecMeasureTransfText(r.row, kSep), CString(L"ТТ. Точность измерения:"));
  // More windings than the slots: the five slots alone.
  r.h->m_nMeasureCnt = 7;
  for (int i = 0; i < kMeasureWindingMax; ++i) r.h->m_Measure[i].Pres = L"1";
  EXPECT_EQ(GetSpecMeasureTransfText(r.row, kSep), CString(L"ТТ. Точность измерения:1,1,1,1,1"));
}

// Sources and converters: the phase part joined by ". " or by the separator.
TEST_F(SpecTexts, SourceAndConverterPhases) {
  CommutRow r;
  r.e().m_sKind = L"ИП";
  r.Show(kSpecKind);
  r.e().PhaseCnt = 3;
  const CString semi = L"; ";
  EXPECT_EQ(GetSpecSourceText(r.row, semi), CString(L"ИП. "));
  r.ShowScheme(kSpecPoles);
  EXPECT_EQ(GetSpecSourceText(r.row, semi), CString(L"ИП. 3Ф"));
  EXPECT_EQ(GetSpecConverterText(r.row, semi), CString(L"ИП; 3Ф"));
  r.e().PhaseCnt = 0;
  EXPECT_EQ(GetSpecConverterText(r.row, semi), CString(L"ИП"));
  EXPECT_EQ(GetSpecSourceText(r.row, kSep), CString(L"ИП"));
}

// Switching devices: the pole rule taken in order, the trip unit and the breaking capacities.
TEST_F(SpecTexts, SwitchingDevicePolesTripUnitAndCapacities) {
  const struct {
    const wchar_t* set;
    int supply, poles, phases;
    const wchar_t* expected;
  } poles[] = {{L"3P+N", 2, 3, 3, L". Полюса: 3P+N"}, {L"", 2, 3, 3, L". Полюса: 2P"}, {L"", 0, 4, 3, L". Полюса: 4P"},
               {L"", 0, 0, 3, L". Полюса: 3P"},      {L"", 0, 0, 0, L""}};
  for (const auto& c : poles) {
    CommutRow r;
    r.e().PolusSet = c.set, r.e().SupplyPolusCnt = c.supply, r.e().PolusCount = c.poles, r.e().PhaseCnt = c.phases;
    r.ShowScheme(kSpecPoles, true);
    EXPECT_EQ(GetSpecCommutText(r.row, kSep), CString(c.expected)) << c.expected;
  }
  CommutRow r;
  r.e().m_sKind = L"Автомат";
  r.Show(kSpecKind);
  r.h->TripMark = L"C";
  r.h->IbnVal = 16.04;
  r.h->IDnVal = 0.03;
  r.h->IcnVal = 6;
  r.h->IcuVal = 10.25;
  r.h->IcsVal = 7.5;
  for (int i = 0; i < CCommutMarkingSpecData::kCount; ++i) r.h->FirstFlags[i] = r.h->SecondFlags[i] = 1;
  EXPECT_EQ(GetSpecCommutText(r.row, kSep),
            CString(L"Автомат. Марка расцепителя: C. Номинальный ток расцепителя: Iнр=16A. Дифференциальный отключающий "
                    L"ток: Iдиф=0.03A. Номинальная отключающя способность: Icn=6кА. Предельная отключающя способность: "
                    L"Icu=10.2кА. Рабочая отключающя способность: Ics=7.5кА"));
  for (int i = 0; i < CCommutMarkingSpecData::kCount; ++i) r.h->SecondFlags[i] = 0;
  r.h->IcuVal = 7777777778.0;
  EXPECT_EQ(GetSpecCommutText(r.row, kSep), CString(L"Автомат. C. Iнр=16A. Iдиф=0.03A. Icn=6кА. Ics=7.5кА"));
}

}  // namespace
