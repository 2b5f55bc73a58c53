// The steps below 56 and 57 on a version-55 fixture: switching devices and connections brought to their catalogues' new
// layout, then given the values of the catalogue rows the refresh finds for them (stand-in refreshes here; the module's
// own run against the catalogue files is tested with the wiring).
#include <vector>

#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/UpgradeServices.h"
#include "drawingsetup/tests/SetupFixture.h"

namespace {

constexpr const wchar_t* kDevice = L"Аппарат защиты и управления";
constexpr const wchar_t* kWhat = L"KVE_WHAT";
constexpr const wchar_t* kCons = L"KVE_CONSTRUCTION";
constexpr const wchar_t* kChar = L"KVE_ELECTRICAL_CHAR";
constexpr const wchar_t* kCond = L"KVE_CONDITION";

// Only devices of series "ВА47" have a row, in the table of the new name: the refresh asks with the device as the
// step left it.
bool FindDeviceRow(const ads_name elem, SwitchingDeviceRow& row) {
  CString series, table;
  GetElemString(elem, kWhat, 302, series);
  GetElemString(elem, kWhat, 307, table);
  if (series != L"ВА47" || table.Find(L"БД ") != 0) return false;
  row.factory = L"Завод";
  row.country = L"Россия";
  row.polusSet = L"3P";
  row.standard = L"ГОСТ";
  row.catalog = L"Каталог";
  row.catalogNumber = L"MVA-25";
  row.description = L"Выключатель";
  row.sizeL1 = 54.0, row.sizeB1 = 74.0, row.sizeH1 = 69.0;
  row.blockList = L"QF1,QF2";
  row.kbLtdLow = 1.13, row.kbLtdUpp = 1.45;
  return true;
}

// Two rows agree with every connection but bare busbars (their table is not in the line catalogue): the later one's
// values stay.
bool FindConnectionRows(const ads_name elem, std::vector<ConnectionRow>& rows) {
  CString type;
  if (!GetElemString(elem, kWhat, 6, type) || type == L"Шина неизолированная") return false;
  rows = {{L"круглая", 1.5, L"Первый", L"Россия", L"ГОСТ 1", L"Каталог 1", L"N1", 660.0, L"ГОСТ 31996-2012"},
          {L"секторная", 2.5, L"Второй", L"Беларусь", L"ГОСТ 2", L"Каталог 2", L"N2", 1000.0, L""}};
  return true;
}

class CatalogSteps : public UpgradeFixture {
 protected:
  void SetUp() override {
    UpgradeFixture::SetUp();
    m_saved = g_UpgradeServices;
    g_UpgradeServices.switchingDeviceFinder = [] { return UpgradeServices::SwitchingDeviceFinder(FindDeviceRow); };
    g_UpgradeServices.connectionFinder = [] { return UpgradeServices::ConnectionFinder(FindConnectionRows); };
  }
  void TearDown() override {
    g_UpgradeServices = m_saved;
    UpgradeFixture::TearDown();
  }
  void Upgrade() {
    SetDataVersion(db, 55);
    RunLoadPasses(57);
  }
  NcDbObjectId Device(const wchar_t* type, const wchar_t* series, const wchar_t* table) {
    const NcDbObjectId id =
        AddElem(kScheme, kDevice, L"", type,
                {L"KVE_CONSTRUCTION", L"KVE_ELECTRICAL_CHAR", L"KVE_COMMUTREC", L"KVE_COMMUTREC_LTD", L"KVE_DRAW"});
    SetElemString(id, kWhat, 302, series);
    SetElemString(id, kWhat, 307, table);
    return id;
  }
  NcDbObjectId Connection(const wchar_t* type, const wchar_t* table) {
    const NcDbObjectId id =
        AddElem(kScheme, L"Соединение", L"", type, {L"KVE_CONSTRUCTION", L"KVE_ELECTRICAL_CHAR", L"KVE_CONDITION"});
    SetElemString(id, kWhat, 307, table);
    return id;
  }
  UpgradeServices m_saved;
};

TEST_F(CatalogSteps, SwitchingDevicesTakeTheNewLayoutAndTheirRow) {
  const NcDbObjectId knife = Device(L"Рубильник", L"OT", L"");
  SetElemString(knife, L"KVE_COMMUTREC", 3, L"Нет");
  SetElemString(knife, kCons, 3, L"Выдвижное");
  const NcDbObjectId matched = Device(L"Автоматический выключатель", L"ВА47", L"Автоматические выключатели");
  for (NcDbObjectId id : {knife, matched}) {
    for (int code : {58, 39, 40, 41, 42, 43, 52}) SetElemReal(id, kCons, code, 0.0);
    SetElemReal(id, kChar, 145, 0.0);
    SetElemInt(id, kCons, 70, 0);
    SetElemReal(id, kChar, 42, 0.0);
  }
  SetElemReal(matched, kCons, 59, 2.5);
  const NcDbObjectId marked = Device(L"Рубильник", L"ARS", L"Рубильники БД");
  const NcDbObjectId other = Device(L"Рубильник", L"ВР32", L"Рубильники БД");
  const NcDbObjectId blank = Device(L"Автомат", L"ВА88", L"");
  SetElemString(other, L"KVE_COMMUTREC", 3, L"Есть");
  Upgrade();

  EXPECT_EQ(S(knife, kWhat, 6), L"Выключатель");
  EXPECT_EQ(S(knife, kWhat, 307), L"БД Выключатели");
  EXPECT_EQ(S(knife, L"KVE_COMMUTREC", 3), L"");
  EXPECT_EQ(S(knife, kCons, 4), L"Выдвижное");
  EXPECT_EQ(S(knife, kCons, 3), L"");
  for (int code : {58, 39, 40, 41, 42, 43, 52}) EXPECT_EQ(R(knife, kCons, code), kUnset) << code;
  EXPECT_EQ(R(knife, kChar, 145), kUnset);
  EXPECT_EQ(I(knife, kCons, 70), 1);
  EXPECT_EQ(R(knife, kChar, 42), 1.0);
  EXPECT_EQ(S(knife, kWhat, 301), L"");  // no row for it

  EXPECT_EQ(S(marked, kWhat, 6), L"Выключатель");
  EXPECT_EQ(S(marked, kWhat, 307),
            L"БД Выключатели");  // the prefix goes in front of the new name
  EXPECT_EQ(S(other, kWhat, 6), L"Рубильник");
  EXPECT_EQ(S(other, kWhat, 307), L"Рубильники БД");  // "БД" anywhere: unchanged
  EXPECT_EQ(S(blank, kWhat, 307), L"БД ");
  EXPECT_EQ(S(other, L"KVE_COMMUTREC", 3), L"Есть");

  EXPECT_EQ(S(matched, kWhat, 307), L"БД Автоматические выключатели");
  EXPECT_EQ(S(matched, kWhat, 301), L"Завод");
  EXPECT_EQ(S(matched, kWhat, 305), L"Россия");
  EXPECT_EQ(S(matched, kWhat, 304), L"MVA-25");
  EXPECT_EQ(S(matched, kCons, 4), L"3P");
  EXPECT_EQ(R(matched, kCons, 39),
            54.0);  // 0.0, then unset, then the row's length
  EXPECT_EQ(R(matched, kCons, 40), 69.0);
  EXPECT_EQ(R(matched, kCons, 41), 74.0);
  EXPECT_EQ(S(matched, L"KVE_DRAW", 4), L"QF1,QF2");
  EXPECT_EQ(R(matched, L"KVE_COMMUTREC_LTD", 41), 1.13);
  EXPECT_EQ(R(matched, L"KVE_COMMUTREC_LTD", 42), 1.45);
  // The wire-section bounds are the device's own: the row has none to give.
  EXPECT_EQ(R(matched, kCons, 58), kUnset);
  EXPECT_EQ(R(matched, kCons, 59), 2.5);
}

TEST_F(CatalogSteps, ConnectionsMoveTheirSizesAndTakeTheLastMatchingRow) {
  const NcDbObjectId busbar = Connection(L"Шина неизолированная", L"Шины");
  SetElemReal(busbar, kCons, 40, 10.0);
  SetElemReal(busbar, kCons, 41, 80.0);
  SetElemReal(busbar, kCons, 42, 5.0);
  SetElemReal(busbar, kCons, 43, 3.0);
  SetElemInt(busbar, kCond, 62, 5);
  const NcDbObjectId cable = Connection(L"Кабель", L"БД БД БД БД БД БД БД БД Кабели");
  SetElemReal(cable, kCons, 40, 2.5);
  SetElemReal(cable, kCons, 41, 1.5);
  SetElemString(cable, kCons, 3, L"полимерная композиция не содержащая галогенов");
  SetElemString(cable, kCons, 6, L"ПВХ");
  SetElemString(cable, kCond, 1, L"ГОСТ Р 53769-2010");
  const NcDbObjectId middle = Connection(L"Провод", L"Провода БД БД ");
  const NcDbObjectId plain = Connection(L"Провод", L"БД БД Провода");
  Upgrade();

  EXPECT_EQ(S(busbar, kCons, 1), L"прямоугольная 80x10");
  EXPECT_EQ(S(busbar, kWhat, 307), L"БД Шины неизолированные");
  EXPECT_EQ(S(busbar, kWhat, 308), L"Шины электротехнические");
  EXPECT_EQ(R(busbar, kCons, 55), 800.0);
  for (int code : {39, 40, 42, 56, 57, 58, 59, 43, 44, 52}) EXPECT_EQ(R(busbar, kCons, code), kUnset) << code;
  EXPECT_EQ(R(busbar, kCons, 41), 3.0);
  EXPECT_EQ(I(busbar, kCons, 67), 1);
  EXPECT_EQ(I(busbar, kCons, 60), 1);
  EXPECT_EQ(I(busbar, kCond, 62), 1);
  EXPECT_EQ(R(busbar, kChar, 141), 1.0);
  EXPECT_EQ(R(busbar, kChar, 42), 1.0);
  EXPECT_EQ(I(busbar, kCons, 70), 1);

  EXPECT_EQ(S(cable, kWhat, 307), L"БД Кабели");
  EXPECT_EQ(R(cable, kCons, 55), 2.5);
  EXPECT_EQ(R(cable, kCons, 56), 1.5);
  EXPECT_EQ(R(cable, kCons, 40), kUnset);
  EXPECT_EQ(S(cable, kCons, 3), L"Безгалогеновая композиция");
  EXPECT_EQ(S(cable, kCons, 6), L"ПВХ");
  EXPECT_EQ(S(cable, kCond, 1), L"ГОСТ 31996-2012");
  EXPECT_EQ(S(cable, kWhat, 301), L"Второй");
  EXPECT_EQ(S(cable, kWhat, 305), L"Беларусь");
  EXPECT_EQ(R(cable, kCons, 54), 2.5);
  EXPECT_EQ(R(cable, kChar, 40), 1000.0);
  EXPECT_EQ(S(cable, kCond, 8), L"");

  EXPECT_EQ(S(middle, kWhat, 307), L"Провода БД БД ");
  EXPECT_EQ(S(plain, kWhat, 307), L"БД Провода");
}

// The step's setters of texts and reals open the element for write, which an element on a locked layer refuses: each
// such value is lost and said on the command line, the row's as well; the integers are set through the record.
TEST_F(CatalogSteps, ElementsOnALockedLayerKeepWhatTheirSettersCannotWrite) {
  const NcDbObjectId device = Device(L"Автоматический выключатель", L"ВА47", L"БД Автоматические выключатели");
  SetElemInt(device, kCons, 70, 0);
  SetElemReal(device, kCons, 39, 0.0);
  SetElemString(device, kCons, 3, L"Выдвижное");
  const NcDbObjectId cable = Connection(L"Кабель", L"БД БД Кабели");
  SetElemReal(cable, kCons, 40, 2.5);
  SetElemInt(cable, kCons, 70, 0);
  const NcDbObjectId open = Connection(L"Кабель", L"БД БД Кабели");
  CreateLayer(L"Закрытый", 7, false, false, false);
  for (NcDbObjectId id : {device, cable}) MoveEntToLayer(id, L"Закрытый");
  SetLayerState(L"Закрытый", false, false, true);
  Upgrade();

  EXPECT_EQ(I(device, kCons, 70), 1);
  EXPECT_EQ(R(device, kCons, 39), 0.0);
  EXPECT_EQ(S(device, kCons, 3), L"Выдвижное");
  EXPECT_EQ(S(device, kWhat, 301), L"");
  EXPECT_EQ(I(cable, kCons, 70), 1);
  EXPECT_EQ(R(cable, kCons, 40), 2.5);
  EXPECT_EQ(S(cable, kWhat, 307), L"БД БД Кабели");
  EXPECT_EQ(S(cable, kWhat, 301), L"");
  EXPECT_EQ(S(open, kWhat, 307), L"БД Кабели");
  EXPECT_EQ(S(open, kWhat, 301), L"Второй");
  const std::wstring refused = L"GetXRecFromExtDict:Невозможно открыть элемент.";
  std::size_t said = 0;
  for (std::size_t at = printed.find(refused); at != std::wstring::npos; at = printed.find(refused, at + 1)) ++said;
  EXPECT_EQ(said, 58u);  // one for each text and real the steps and the rows set on the two
}

}  // namespace
