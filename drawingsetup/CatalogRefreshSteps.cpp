// The steps below data versions 56 and 57: switching devices and connections brought to the layout of their catalogues'
// new tables, then refreshed from the rows of the catalogue that match them.
#include <cwchar>
#include <memory>
#include <utility>
#include <vector>

#include "drawingdata/ElemRecordWrite.h"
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

// The records of one element as a refresh reads and sets them: texts as ElemText reads them, reals and
// integers as GetRealFromExtDic and GetIntFromExtDic (which find the record as GetElemReal and GetElemInt do),
// texts and reals set as ModStringInExtDic and ModRealInExtDic set them and integers as SetElemInt. Those
// setters open the element for write on the way; when it opens so, each record is opened once for all its
// values, which gives the same values and messages;
// an element that does not (on a locked layer, say) is read and set value by value, each setter saying so.
class CRefreshRecords {
 public:
  explicit CRefreshRecords(const ads_name elem) : m_id(IdFromEName(elem)) {
    ads_name_set(elem, m_elem);
    NcDbObjectPointer<NcDbObject> probe(m_id, NcDb::kForWrite);
    m_oneOpen = probe.openStatus() == Nc::eOk;
  }
  CString Text(const wchar_t* rec, int code) {
    if (!m_oneOpen) return ElemText(m_elem, rec, code);
    CString text;
    Of(rec).GetString(code, text);
    return text;
  }
  bool GetReal(const wchar_t* rec, int code, double& value) {
    return m_oneOpen ? Of(rec).GetReal(code, value) : GetRealFromExtDic(m_elem, rec, code, value);
  }
  bool GetInt(const wchar_t* rec, int code, int& value) {
    return m_oneOpen ? Of(rec).GetInt(code, value) : GetIntFromExtDic(m_elem, rec, code, value);
  }
  void SetString(const wchar_t* rec, int code, const wchar_t* value) {
    if (m_oneOpen) return Of(rec).SetString(code, value);
    ModStringInExtDic(m_elem, rec, code, value);
  }
  void SetReal(const wchar_t* rec, int code, double value) {
    if (m_oneOpen) return Of(rec).SetReal(code, value);
    ModRealInExtDic(m_elem, rec, code, value);
  }
  void SetInt(const wchar_t* rec, int code, int value) {
    if (m_oneOpen) return Of(rec).SetInt(code, value);
    SetElemInt(m_elem, rec, code, value);
  }
  // Every record closed, so that others may read the element.
  void Close() { m_open.clear(); }

 private:
  CElemRecordEdit& Of(const wchar_t* rec) {
    for (const auto& [name, open] : m_open)
      if (std::wcscmp(name, rec) == 0) return *open;
    m_open.emplace_back(rec, std::make_unique<CElemRecordEdit>(m_id, rec));
    return *m_open.back().second;
  }

  ads_name m_elem;
  NcDbObjectId m_id;
  bool m_oneOpen = false;
  std::vector<std::pair<const wchar_t*, std::unique_ptr<CElemRecordEdit>>> m_open;
};

void ZeroToUnset(CRefreshRecords& recs, const wchar_t* rec, int code) {
  double v = 0;
  if (recs.GetReal(rec, code, v) && v == 0.0) recs.SetReal(rec, code, kUnset);
}

void WriteSwitchingDeviceRow(CRefreshRecords& recs, const SwitchingDeviceRow& row) {
  recs.SetString(kWhat, 301, row.factory);
  recs.SetString(kWhat, 305, row.country);
  recs.SetString(kCons, 4, row.polusSet);
  // The row's wire-section bounds are never filled: the device keeps its own (codes 58 and 59).
  recs.SetString(kWhat, 300, row.standard);
  recs.SetString(kWhat, 306, row.catalog);
  recs.SetString(kWhat, 304, row.catalogNumber);
  recs.SetString(kWhat, 309, row.description);
  recs.SetReal(kCons, 39, row.sizeL1);
  recs.SetReal(kCons, 40, row.sizeH1);
  recs.SetReal(kCons, 41, row.sizeB1);
  recs.SetString(L"KVE_DRAW", 4, row.blockList);
  recs.SetReal(L"KVE_COMMUTREC_LTD", 41, row.kbLtdLow);
  recs.SetReal(L"KVE_COMMUTREC_LTD", 42, row.kbLtdUpp);
}

void UpgradeSwitchingDevice(const ads_name elem, const UpgradeServices::SwitchingDeviceFinder& find) {
  {
    CRefreshRecords recs(elem);
    const CString series = recs.Text(kWhat, 302);
    if (recs.Text(kWhat, 6) == L"Рубильник" && (series == L"OT" || series == L"E" || series == L"ARS")) {
      recs.SetString(kWhat, 6, L"Выключатель");
      recs.SetString(kWhat, 307, L"Выключатели");
    }
    const CString table = recs.Text(kWhat, 307);
    if (table.Find(L"БД") < 0) recs.SetString(kWhat, 307, L"БД " + table);
    if (recs.Text(L"KVE_COMMUTREC", 3) == L"Нет") recs.SetString(L"KVE_COMMUTREC", 3, L"");
    recs.SetString(kCons, 4, recs.Text(kCons, 3));
    recs.SetString(kCons, 3, L"");
    ZeroToUnset(recs, kCons, 58);
    ZeroToUnset(recs, kCons, 59);
    ZeroToUnset(recs, kChar, 145);
    ZeroToUnset(recs, kChar, 146);
    for (int code : {52, 39, 40, 41, 42, 43}) ZeroToUnset(recs, kCons, code);
    int poles = -1;
    if (recs.GetInt(kCons, 70, poles) && poles == 0) recs.SetInt(kCons, 70, 1);
    double ratio = -1;
    if (recs.GetReal(kChar, 42, ratio) && ratio == 0.0) recs.SetReal(kChar, 42, 1.0);
  }
  // The finder reads the device as it now stands, its records closed.
  SwitchingDeviceRow row;
  if (!find || !find(elem, row)) return;
  CRefreshRecords recs(elem);
  WriteSwitchingDeviceRow(recs, row);
}

void WriteConnectionRow(CRefreshRecords& recs, const ConnectionRow& row) {
  recs.SetString(kCons, 1, row.conductForm);
  recs.SetReal(kCons, 54, row.screenQ);
  recs.SetString(kWhat, 301, row.factory);
  recs.SetString(kWhat, 305, row.country);
  recs.SetString(kWhat, 300, row.standard);
  recs.SetString(kWhat, 306, row.catalog);
  recs.SetString(kWhat, 304, row.catalogNumber);
  recs.SetReal(kChar, 40, row.unom);
  recs.SetString(kCond, 8, row.shortTimeNorm);
}

void UpgradeBareBusbar(CRefreshRecords& recs) {
  double a = 0, b = 0;
  if (recs.GetReal(kCons, 40, a) && recs.GetReal(kCons, 41, b)) {
    recs.SetReal(kCons, 40, a * b);
    CString text;
    text.Format(L"прямоугольная %sx%s", FormatDouble(b, 0).GetString(), FormatDouble(a, 0).GetString());
    recs.SetString(kCons, 1, text);
  }
  recs.SetString(kWhat, 307, L"БД Шины неизолированные");
  recs.SetString(kWhat, 308, L"Шины электротехнические");
  recs.SetInt(kCons, 67, 1);
  recs.SetInt(kCons, 68, 0);
  recs.SetInt(kCons, 69, 0);
  for (int code : {54, 41, 42, 44, 45, 46, 47, 48, 49, 51, 52}) recs.SetReal(kCons, code, kUnset);
  recs.SetReal(kChar, 141, 1.0);
  recs.SetInt(kCons, 60, 1);
  int form = 0;
  if (recs.GetInt(kCond, 62, form) && form != 0 && form != 1) recs.SetInt(kCond, 62, 1);
}

// A size that the connection lacks is not moved (the new code keeps its value).
void MoveSize(CRefreshRecords& recs, int from, int to) {
  double v = 0;
  if (recs.GetReal(kCons, from, v)) recs.SetReal(kCons, to, v);
}

void UpgradeConnection(const ads_name elem, const UpgradeServices::ConnectionFinder& find) {
  {
    CRefreshRecords recs(elem);
    if (recs.Text(kWhat, 6) == L"Шина неизолированная") UpgradeBareBusbar(recs);
    recs.SetReal(kCons, 39, kUnset);
    for (int code : {40, 41, 42}) {
      MoveSize(recs, code, code + 15);
      recs.SetReal(kCons, code, kUnset);
    }
    MoveSize(recs, 43, 41);
    recs.SetReal(kChar, 44, kUnset);
    recs.SetReal(kChar, 42, 1.0);
    for (int code : {58, 59, 43}) recs.SetReal(kCons, code, kUnset);
    recs.SetInt(kCons, 70, 1);
    for (int code : {3, 6})
      if (recs.Text(kCons, code) == L"полимерная композиция не содержащая галогенов")
        recs.SetString(kCons, code, L"Безгалогеновая композиция");
    if (recs.Text(kCond, 1) == L"ГОСТ Р 53769-2010") recs.SetString(kCond, 1, L"ГОСТ 31996-2012");
    CString table = recs.Text(kWhat, 307);
    for (int times = 7; times >= 2; --times) {
      CString prefix;
      for (int i = 0; i < times; ++i) prefix += L"БД ";
      if (table.Find(prefix) != 0) continue;
      table = L"БД " + table.Mid(prefix.GetLength());
      recs.SetString(kWhat, 307, table);
    }
  }
  // The finder reads the connection as it now stands, its records closed.
  std::vector<ConnectionRow> rows;
  if (!find || !find(elem, rows)) return;
  CRefreshRecords recs(elem);
  for (const ConnectionRow& row : rows) WriteConnectionRow(recs, row);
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
