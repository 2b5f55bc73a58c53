// The steps below data versions 56 and 57: switching devices and connections brought to the layout of their catalogues'
// new tables, then refreshed from the rows of the catalogue that match them.
#include "drawingdata/RecordValues.h"
#include "drawingsetup/StepsMiddle.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/UpgradeServices.h"
#include "drawingsetup/UpgradeStepTools.h"
#include "shell/NumberTexts.h"

namespace {

constexpr double kUnset = kUnsetValue;
constexpr const wchar_t* kWhat = L"KVE_WHAT";
constexpr const wchar_t* kCons = L"KVE_CONSTRUCTION";
constexpr const wchar_t* kChar = L"KVE_ELECTRICAL_CHAR";
constexpr const wchar_t* kCond = L"KVE_CONDITION";

void ZeroToUnset(const ads_name elem, const wchar_t* rec, int code) {
  double v = 0;
  if (GetRealFromExtDic(elem, rec, code, v) && v == 0.0) ModRealInExtDic(elem, rec, code, kUnset);
}

void WriteSwitchingDeviceRow(const ads_name elem, const SwitchingDeviceRow& row) {
  ModStringInExtDic(elem, kWhat, 301, row.factory);
  ModStringInExtDic(elem, kWhat, 305, row.country);
  ModStringInExtDic(elem, kCons, 4, row.polusSet);
  // The row's wire-section bounds are never filled: the device keeps its own (codes 58 and 59).
  ModStringInExtDic(elem, kWhat, 300, row.standard);
  ModStringInExtDic(elem, kWhat, 306, row.catalog);
  ModStringInExtDic(elem, kWhat, 304, row.catalogNumber);
  ModStringInExtDic(elem, kWhat, 309, row.description);
  ModRealInExtDic(elem, kCons, 39, row.sizeL1);
  ModRealInExtDic(elem, kCons, 40, row.sizeH1);
  ModRealInExtDic(elem, kCons, 41, row.sizeB1);
  ModStringInExtDic(elem, L"KVE_DRAW", 4, row.blockList);
  ModRealInExtDic(elem, L"KVE_COMMUTREC_LTD", 41, row.kbLtdLow);
  ModRealInExtDic(elem, L"KVE_COMMUTREC_LTD", 42, row.kbLtdUpp);
}

void UpgradeSwitchingDevice(const ads_name elem, const UpgradeServices::SwitchingDeviceFinder& find) {
  const CString series = ElemText(elem, kWhat, 302);
  if (ElemText(elem, kWhat, 6) == L"Рубильник" && (series == L"OT" || series == L"E" || series == L"ARS")) {
    ModStringInExtDic(elem, kWhat, 6, L"Выключатель");
    ModStringInExtDic(elem, kWhat, 307, L"Выключатели");
  }
  const CString table = ElemText(elem, kWhat, 307);
  if (table.Find(L"БД") < 0) ModStringInExtDic(elem, kWhat, 307, L"БД " + table);
  if (ElemText(elem, L"KVE_COMMUTREC", 3) == L"Нет") ModStringInExtDic(elem, L"KVE_COMMUTREC", 3, L"");
  ModStringInExtDic(elem, kCons, 4, ElemText(elem, kCons, 3));
  ModStringInExtDic(elem, kCons, 3, L"");
  ZeroToUnset(elem, kCons, 58);
  ZeroToUnset(elem, kCons, 59);
  ZeroToUnset(elem, kChar, 145);
  ZeroToUnset(elem, kChar, 146);
  for (int code : {52, 39, 40, 41, 42, 43}) ZeroToUnset(elem, kCons, code);
  int poles = -1;
  if (GetIntFromExtDic(elem, kCons, 70, poles) && poles == 0) SetElemInt(elem, kCons, 70, 1);
  double ratio = -1;
  if (GetRealFromExtDic(elem, kChar, 42, ratio) && ratio == 0.0) ModRealInExtDic(elem, kChar, 42, 1.0);
  SwitchingDeviceRow row;
  if (find && find(elem, row)) WriteSwitchingDeviceRow(elem, row);
}

void WriteConnectionRow(const ads_name elem, const ConnectionRow& row) {
  ModStringInExtDic(elem, kCons, 1, row.conductForm);
  ModRealInExtDic(elem, kCons, 54, row.screenQ);
  ModStringInExtDic(elem, kWhat, 301, row.factory);
  ModStringInExtDic(elem, kWhat, 305, row.country);
  ModStringInExtDic(elem, kWhat, 300, row.standard);
  ModStringInExtDic(elem, kWhat, 306, row.catalog);
  ModStringInExtDic(elem, kWhat, 304, row.catalogNumber);
  ModRealInExtDic(elem, kChar, 40, row.unom);
  ModStringInExtDic(elem, kCond, 8, row.shortTimeNorm);
}

void UpgradeBareBusbar(const ads_name elem) {
  double a = 0, b = 0;
  if (GetRealFromExtDic(elem, kCons, 40, a) && GetRealFromExtDic(elem, kCons, 41, b)) {
    ModRealInExtDic(elem, kCons, 40, a * b);
    CString text;
    text.Format(L"прямоугольная %sx%s", FormatDouble(b, 0).GetString(), FormatDouble(a, 0).GetString());
    ModStringInExtDic(elem, kCons, 1, text);
  }
  ModStringInExtDic(elem, kWhat, 307, L"БД Шины неизолированные");
  ModStringInExtDic(elem, kWhat, 308, L"Шины электротехнические");
  SetElemInt(elem, kCons, 67, 1);
  SetElemInt(elem, kCons, 68, 0);
  SetElemInt(elem, kCons, 69, 0);
  for (int code : {54, 41, 42, 44, 45, 46, 47, 48, 49, 51, 52}) ModRealInExtDic(elem, kCons, code, kUnset);
  ModRealInExtDic(elem, kChar, 141, 1.0);
  SetElemInt(elem, kCons, 60, 1);
  int form = 0;
  if (GetIntFromExtDic(elem, kCond, 62, form) && form != 0 && form != 1) SetElemInt(elem, kCond, 62, 1);
}

// A size that the connection lacks is not moved (the new code keeps its value).
void MoveSize(const ads_name elem, int from, int to) {
  double v = 0;
  if (GetRealFromExtDic(elem, kCons, from, v)) ModRealInExtDic(elem, kCons, to, v);
}

void UpgradeConnection(const ads_name elem, const UpgradeServices::ConnectionFinder& find) {
  if (ElemText(elem, kWhat, 6) == L"Шина неизолированная") UpgradeBareBusbar(elem);
  ModRealInExtDic(elem, kCons, 39, kUnset);
  for (int code : {40, 41, 42}) {
    MoveSize(elem, code, code + 15);
    ModRealInExtDic(elem, kCons, code, kUnset);
  }
  MoveSize(elem, 43, 41);
  ModRealInExtDic(elem, kChar, 44, kUnset);
  ModRealInExtDic(elem, kChar, 42, 1.0);
  for (int code : {58, 59, 43}) ModRealInExtDic(elem, kCons, code, kUnset);
  SetElemInt(elem, kCons, 70, 1);
  for (int code : {3, 6})
    if (ElemText(elem, kCons, code) == L"полимерная композиция не содержащая галогенов")
      ModStringInExtDic(elem, kCons, code, L"Безгалогеновая композиция");
  if (ElemText(elem, kCond, 1) == L"ГОСТ Р 53769-2010") ModStringInExtDic(elem, kCond, 1, L"ГОСТ 31996-2012");
  CString table = ElemText(elem, kWhat, 307);
  for (int times = 7; times >= 2; --times) {
    CString prefix;
    for (int i = 0; i < times; ++i) prefix += L"БД ";
    if (table.Find(prefix) != 0) continue;
    table = L"БД " + table.Mid(prefix.GetLength());
    ModStringInExtDic(elem, kWhat, 307, table);
  }
  std::vector<ConnectionRow> rows;
  if (find && find(elem, rows))
    for (const ConnectionRow& row : rows) WriteConnectionRow(elem, row);
}

// Each device, and each connection, refreshed from its catalogue, opened once for the walk.
constexpr UpgradeElemPass kBelow56[] = {{true, 0, {.group = L"Аппарат защиты и управления"}, nullptr, [](const UpgradeRun&) {
                                           const auto& make = g_UpgradeServices.switchingDeviceFinder;
                                           return UpgradeElemPass::Work(
                                               [find = make ? make() : nullptr](const ads_name elem) {
                                                 UpgradeSwitchingDevice(elem, find);
                                               });
                                         }}};
constexpr UpgradeElemPass kBelow57[] = {{true, 0, {.group = L"Соединение"}, nullptr, [](const UpgradeRun&) {
                                           const auto& make = g_UpgradeServices.connectionFinder;
                                           return UpgradeElemPass::Work(
                                               [find = make ? make() : nullptr](const ads_name elem) {
                                                 UpgradeConnection(elem, find);
                                               });
                                         }}};

}  // namespace

void UpgradeBelow56(UpgradeRun&) { RunElemPasses(kBelow56); }
std::span<const UpgradeElemPass> PassesBelow56() { return kBelow56; }

void UpgradeBelow57(UpgradeRun&) { RunElemPasses(kBelow57); }
std::span<const UpgradeElemPass> PassesBelow57() { return kBelow57; }
