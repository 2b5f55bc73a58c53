#include "organisation/elementlists/ElemInfoCells.h"

#include <cmath>
#include <vector>

#include "annotation/ZT_Leader.h"
#include "calculations/loads/LepLength.h"
#include "calculations/loads/PolusValues.h"
#include "connections/data/LineLabelTexts.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/Blocks.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "elements/insertion/ElemMakeRecList.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbMLeader.h"
#include "platform/nrx/NcDbMline.h"
#include "platform/nrx/NcDbPolylines.h"
#include "platform/nrx/NcDbXline.h"
#include "shell/NumberTexts.h"

namespace {

enum class Cond { Any, Scheme, Switching, Connection, Receiver };

}  // namespace

// What the conditions test of the element's kind words, worked out once for the row.
struct ElemInfoKind {
  bool scheme = false, switching = false, connection = false, receiver = false;
  ElemInfoKind(const CString& family, const CString& group)
      : scheme(family == L"Схемный элемент"),
        switching(group == L"Аппарат защиты и управления"),
        connection(group == L"Соединение"),
        receiver(group == L"Электроприемник") {}
  bool Is(Cond c) const {
    switch (c) {
      case Cond::Any: return true;
      case Cond::Scheme: return scheme;
      case Cond::Switching: return switching;
      case Cond::Connection: return connection;
      case Cond::Receiver: return receiver;
    }
    return false;
  }
};

namespace {

using Kind = ElemInfoKind;

enum class Range { All, Positive, BelowUnset };

bool RealText(CElemRecordSet& r, const wchar_t* rec, int code, int decimals, Range range, CString& text) {
  double v = 0;
  if (!r.GetReal(rec, code, v)) return false;
  if (range == Range::Positive && !(v > 0 && IsSet(v))) return false;
  if (range == Range::BelowUnset && !IsSet(v)) return false;
  text = FormatDouble(v, decimals);
  return true;
}

CString Adaptive(double v) { return FormatDouble(v, GetDecimalCount(v)); }

// A flag as GetBoolFromExtDic reads it: on from 1 up, off when it cannot be read.
bool Flag(CElemRecordSet& r, const wchar_t* rec, int code) {
  int v = 0;
  return r.GetInt(rec, code, v) && v >= 1;
}

bool YesNo(CElemRecordSet& r, const wchar_t* rec, int code, CString& text) {
  text = Flag(r, rec, code) ? L"Да" : L"Нет";
  return true;
}

bool Mapped(CElemRecordSet& r, const wchar_t* rec, int code, std::initializer_list<std::pair<int, const wchar_t*>> map,
            CString& text) {
  int v = 0;
  if (!r.GetInt(rec, code, v)) return false;
  text.Empty();
  for (const auto& [value, word] : map)
    if (v == value) text = word;
  return true;
}

// A real or text dynamic property, else "нет параметра".
CString DynProp(const ads_name e, const wchar_t* name) {
  double v = 0;
  if (GetDynBlockPropReal(e, name, v) == 1) return FormatDouble(v, 2);
  CString text;
  if (GetDynBlockPropString(e, name, text) == 1) return text;
  return L"нет параметра";
}

bool IsEntity(const ads_name e) {
  NcDbObjectPointer<NcDbEntity> ent(IdFromEName(e), NcDb::kForRead);
  return ent.openStatus() == Nc::eOk;
}

bool Extents(const ads_name e, NcGePoint3d& lo, NcGePoint3d& hi) { return GetEntExtents(e, lo, hi); }

// Receiver coefficients: three decimals below the unset value, empty at it, "--" for other elements.
bool Coefficient(CElemRecordSet& r, const Kind& kind, int code, CString& text) {
  if (!kind.Is(Cond::Receiver)) return text = L"--", true;
  return RealText(r, L"KVE_CONDITION", code, 3, Range::BelowUnset, text) || (text.Empty(), true);
}

// A release setting: three decimals, "0" when it cannot be read.
bool Release(CElemRecordSet& r, const Kind& kind, const wchar_t* rec, int code, CString& text) {
  if (!kind.Is(Cond::Switching)) return false;
  if (!RealText(r, rec, code, 3, Range::All, text)) text = L"0";
  return true;
}

bool UserRecordCell(const ads_name listed, const ElemInfoSwitches& sw, const ElemRecordNames& names, CString& text) {
  CString rec = sw.userRecord;
  if (names.older) rec = rec.Mid(4);
  if (!HasExtDicRec(listed, rec)) return text = L"нет записи", true;
  resbuf* found = nullptr;
  resbuf* chain = GetRbByCodeFromExtDic(listed, rec, sw.userCode, found);
  text = L"нет кода";
  if (found) {
    switch (GetRbTypeByDxfCode(sw.userCode)) {
      case RTSTR: text = found->resval.rstring; break;
      case RTREAL: text = FormatDouble(found->resval.rreal, 15); break;
      case RTSHORT: text = FormatInt(found->resval.rint); break;
      case RTLONG: text = FormatInt(static_cast<int>(found->resval.rlong)); break;
      case RTENAME: text.Format(L"%lld", static_cast<long long>(found->resval.rlname[0])); break;
      default: break;
    }
  }
  if (chain) ncutRelRb(chain);
  return true;
}

}  // namespace

ElemRecordNames GetElemRecordNames(CElemRecordSet& recs) {
  ElemRecordNames names;
  if (recs.Has(L"WHAT") || recs.Has(L"DRAW")) names = {L"WHAT", L"DRAW", true};
  return names;
}

CString ColorIndexText(int index) {
  static const wchar_t* const kNames[] = {L"красный", L"жёлтый", L"зелёный", L"голубой",
                                          L"синий",   L"фиолет.", L"чёрн/бел"};
  if (index == 256) return L"ПОСЛОЮ";
  if (index == 0) return L"ПОБЛОКУ";
  if (index >= 1 && index <= 7) return kNames[index - 1];
  return FormatInt(index);
}

CString GetEntTypeText(const ads_name ent) {
  CString block;
  GetBlockRefName(block, ent);
  if (!block.IsEmpty()) return block;
  NcDbObjectPointer<NcDbEntity> e(IdFromEName(ent), NcDb::kForRead);
  if (e.openStatus() != Nc::eOk) return CString();
  const NcDbEntity* p = e.object();
  if (NcDbLine::cast(p)) return L"Отрезок";
  if (NcDbPolyline::cast(p)) return L"Полилиния";
  if (NcDb3dPolyline::cast(p)) return L"3d-полилиния";
  if (NcDbMline::cast(p)) return L"Мультилиния";
  if (ZT_Connect::cast(p)) return L"объект-соединение";
  if (NcDbMLeader::cast(p)) return L"Мультивыноска";
  if (ZT_Leader::cast(p)) return L"Выноска-объект";
  if (NcDbText::cast(p)) return L"Текст";
  if (NcDbMText::cast(p)) return L"Мультитекст";
  if (NcDbRay::cast(p)) return L"Луч";
  if (NcDbCircle::cast(p)) return L"Круг";
  return p->isA()->name();
}

CElemInfoRowCells::CElemInfoRowCells(const ElemInfoRowObjects& row, const ElemInfoSwitches& sw) : m_sw(sw) {
  ads_name_set(row.elem, m_row.elem);
  ads_name_set(row.listed, m_row.listed);
  m_sameObject = IsEqualEName(row.elem, row.listed);
  m_names = GetElemRecordNames(Elem());
  CString family, group;
  Elem().GetString(m_names.what, 1, family);
  Elem().GetString(m_names.what, 2, group);
  m_kind = std::make_unique<ElemInfoKind>(family, group);
}

CElemInfoRowCells::~CElemInfoRowCells() = default;

CElemRecordSet& CElemInfoRowCells::Elem() {
  if (!m_elem) m_elem.emplace(IdFromEName(m_row.elem));
  return *m_elem;
}

CElemRecordSet& CElemInfoRowCells::Listed() {
  if (m_sameObject) return Elem();
  if (!m_listed) m_listed.emplace(IdFromEName(m_row.listed));
  return *m_listed;
}

void CElemInfoRowCells::CloseRecords() {
  m_elem.reset();
  m_listed.reset();
}

bool CElemInfoRowCells::ReadsOnlyRecords(int column) {
  switch (column) {
    case kColLength:
    case kColTotalLength:
    case 25:
    case 26:
    case 36:
    case 43:
    case 44:
    case 55:
    case 56:
    case 61:
    case 62:
    case 63:
    case 64:
    case kColCoordX:
    case kColCoordY:
    case kColCoordXY:
    case 68:
    case 106:
    case kColUserRecord:
    case 112:
    case 113:
    case 114:
    case 115:
    case 116:
    case 117: return false;
    default: return true;
  }
}

bool CElemInfoRowCells::Get(int column, CString& text) {
  if (ReadsOnlyRecords(column)) return RecordCell(column, text);
  CloseRecords();
  return OtherCell(column, text);
}

bool CElemInfoRowCells::RecordCell(int column, CString& text) {
  const ads_name& e = m_row.elem;
  const ads_name& l = m_row.listed;
  CElemRecordSet& E = Elem();
  const ElemRecordNames& names = m_names;
  const Kind& kind = *m_kind;
  const bool scheme = kind.Is(Cond::Scheme);
  const wchar_t* const El = L"KVE_ELECTRICAL_CHAR";
  const wchar_t* const CE = L"KVE_CALC_ELECTRICAL_CHAR";
  const wchar_t* const C = L"KVE_CONDITION";
  const wchar_t* const K = L"KVE_CONSTRUCTION";
  double a = 0, b = 0;
  switch (column) {
    case kColFile: {
      NcDbObjectPointer<NcDbEntity> ent(IdFromEName(e), NcDb::kForRead);
      if (ent.openStatus() != Nc::eOk || !ent->database()) return text.Empty(), true;
      CString path = ent->database()->originalFileName();
      text = path.Mid(path.ReverseFind(L'\\') + 1);
      return true;
    }
    case kColPosition: return E.GetString(names.draw, 1, text);
    case kColDesignation: {
      CString group;
      Listed().GetString(L"KVE_WHAT", 2, group);
      ads_name described;
      if (group == L"Текст свойств" && GetElemEName(l, L"KVE_WHAT", 330, described) && IsValidEName(described) &&
          !IsEqualEName(described, l)) {
        if (!GetElemString(described, L"KVE_DRAW", 2, text)) text.Empty();
        bool named = false;
        for (const wchar_t* rec : {L"KVE_DRAW", L"KVE_DRAW1", L"KVE_DRAW2"})
          for (int code = 330; code <= 339 && !named; ++code) {
            ads_name n;
            named = GetElemEName(described, rec, code, n) && IsEqualEName(n, l);
          }
        if (!named) text = L"-" + text;
        return true;
      }
      return E.GetString(names.draw, 2, text);
    }
    case kColFamily: return E.GetString(names.what, 1, text);
    case kColGroup: return E.GetString(names.what, 2, text);
    case kColKind: return E.GetString(names.what, 4, text);
    case kColClass: return E.GetString(names.what, 6, text);
    case kColType: return E.GetString(names.what, 7, text);
    case kColEmbedded: return text = IsEntity(e) ? L"" : L"встроенный", true;
    case kColLabel: return text = Flag(Listed(), L"KVE_WHAT", 60) ? L"ярлык" : L"", true;
    case kColSeries: return E.GetString(names.what, 302, text);
    case 15: return E.GetString(names.what, 303, text);
    case 18: return RealText(E, C, 52, 2, Range::All, text);
    case 19: return RealText(E, C, 53, 2, Range::All, text);
    case 20: return RealText(E, K, 39, 2, Range::Positive, text);
    case kColB1: return RealText(E, K, 41, 2, Range::Positive, text);
    case 22: return RealText(E, K, 43, 2, Range::Positive, text);
    case 23: return RealText(E, K, 40, 2, Range::Positive, text);
    case 24: return RealText(E, K, 42, 2, Range::Positive, text);
    case 27: return YesNo(E, C, 68, text);
    case 28: return E.GetString(L"KVE_DOCUMENT", 1, text);
    case kColCount: {
      int n = 0;
      if (!E.GetInt(K, 66, n)) return false;
      return text = FormatInt(n), true;
    }
    case 30: return Mapped(E, L"KVE_DOCUMENT", 60, {{0, L"штука"}, {1, L"длина"}}, text);
    case 31: return Mapped(E, C, 70, {{0, L"вручную"}, {1, L"с экрана"}}, text);
    case kColPurpose: return E.GetString(C, 302, text);
    case kColRooms: return E.GetString(C, 303, text);
    case kColPlacing: return E.GetString(C, 301, text);
    case 35: return RealText(E, C, 39, 2, Range::All, text);
    case 37: return scheme && RealText(E, El, 40, 2, Range::BelowUnset, text);
    case kColInom:
      if (!scheme) return false;
      if (kind.Is(Cond::Switching)) return RealText(E, El, 44, 3, Range::All, text);
      if (kind.Is(Cond::Connection)) {
        if (!E.GetReal(El, 140, a) || !E.GetReal(El, 141, b)) return false;
        text.Format(L"(%sx%s)=%s", FormatDouble(a, 1).GetString(), FormatDouble(b, 5).GetString(),
                    FormatDouble(a * b, 1).GetString());
        return true;
      }
      if (kind.Is(Cond::Receiver)) return RealText(E, CE, 56, 3, Range::All, text);
      return false;
    case kColSnom: return scheme && E.GetReal(El, 39, a) && (text = Adaptive(a), true);
    case 40: return scheme && E.GetReal(El, 39, a) && E.GetReal(El, 42, b) && (text = Adaptive(a * b), true);
    case 41:
      return scheme && E.GetReal(El, 39, a) && E.GetReal(El, 42, b) &&
             (text = Adaptive(a * std::sin(std::acos(b))), true);
    case 42: return scheme && RealText(E, El, 42, 3, Range::All, text);
    case 45: return scheme && RealText(E, El, 49, 5, Range::All, text);
    case 46: return scheme && RealText(E, El, 50, 5, Range::All, text);
    case 47:
    case 48:
    case 94:
    case 107: return text.Empty(), true;
    case 49:
    case 50:
      if (!scheme) return false;
      if (!RealText(E, CE, column == 49 ? 39 : 40, 2, Range::All, text)) text = L"0";
      return true;
    case 51: return scheme && RealText(E, CE, 41, 2, Range::All, text);
    case 52: return scheme && RealText(E, CE, 140, 2, Range::All, text);
    case 53: return scheme && RealText(E, CE, 141, 2, Range::All, text);
    case 54: return scheme && RealText(E, CE, 142, 2, Range::All, text);
    case kColIsAverage: return scheme && E.GetReal(CE, 56, a) && (text = Adaptive(a), true);
    case kColIsMax: return scheme && E.GetReal(CE, 59, a) && (text = Adaptive(a), true);
    case 60: return Listed().GetString(L"KVE_DRAW", 3, text);
    case 69: return E.GetString(names.what, 301, text);
    case 70: return E.GetString(names.what, 305, text);
    case 71: return E.GetString(names.what, 306, text);
    case 72: return E.GetString(names.what, 304, text);
    case 73: return E.GetString(names.what, 300, text);
    case 75:
    case 78: return kind.Is(Cond::Receiver) && E.GetString(C, 305, text);
    case 76: return E.GetString(C, 4, text);
    case 77: return E.GetString(C, 9, text);
    case 79: return E.GetString(C, 306, text);
    case 80: return E.GetString(C, 307, text);
    case 81: return E.GetString(C, 308, text);
    case 82:
      if (!kind.Is(Cond::Receiver)) return text = L"--", true;
      return RealText(E, El, 43, 3, Range::All, text);
    case 83:
      if (!kind.Is(Cond::Receiver)) return text = L"--", true;
      return RealText(E, C, 50, 3, Range::All, text);
    case 84: return Coefficient(E, kind, 141, text);
    case 85: return Coefficient(E, kind, 51, text);
    case 86: return Coefficient(E, kind, 142, text);
    case 87: return Coefficient(E, kind, 143, text);
    case 88:
      if (!kind.Is(Cond::Receiver)) return text = L"--", true;
      return RealText(E, C, 52, 3, Range::All, text);
    case 89: return kind.Is(Cond::Switching) && RealText(E, L"KVE_COMMUTREC", 44, 3, Range::All, text);
    case 90: return kind.Is(Cond::Switching) && RealText(E, L"KVE_COMMUTREC", 45, 3, Range::All, text);
    case 91: return kind.Is(Cond::Switching) && RealText(E, L"KVE_COMMUTREC", 46, 3, Range::All, text);
    case 92: return kind.Is(Cond::Switching) && E.GetString(L"KVE_COMMUTREC", 3, text);
    case kColReleaseIn: return Release(E, kind, L"KVE_COMMUTREC", 40, text);
    case kColRelease1: return Release(E, kind, L"KVE_COMMUTREC_LTD", 40, text);
    case kColRelease1r: return Release(E, kind, L"KVE_COMMUTREC_LTD", 45, text);
    case 97: return Release(E, kind, L"KVE_COMMUTREC_LTD", 47, text);
    case 98: return Release(E, kind, L"KVE_COMMUTREC_STD", 40, text);
    case 99: return Release(E, kind, L"KVE_COMMUTREC_STD", 44, text);
    case 100: return Release(E, kind, L"KVE_COMMUTREC_INST", 40, text);
    case 101: return Release(E, kind, L"KVE_COMMUTREC_INST", 45, text);
    case 102:
      if (!kind.Is(Cond::Switching)) return text = L"--", true;
      return text = Flag(E, C, 63) ? L"Разом" : L"Замкн", true;
    case 103:
      if (!kind.Is(Cond::Switching)) return text = L"--", true;
      return Mapped(E, C, 171, {{0, L"обычн."}, {1, L"секц."}, {2, L"1-й вводн."}, {3, L"2-й вводн."}}, text);
    case 104: return YesNo(E, C, 62, text);
    case 105: return YesNo(E, C, 69, text);
    case 108: return kind.Is(Cond::Connection) && RealText(E, L"KVE_LEP_ELECTRICAL_CHAR", 39, 5, Range::All, text);
    case 109: return kind.Is(Cond::Connection) && RealText(E, El, 48, 5, Range::All, text);
    default: return false;
  }
}

bool CElemInfoRowCells::OtherCell(int column, CString& text) {
  const ads_name& e = m_row.elem;
  const ads_name& l = m_row.listed;
  const Kind& kind = *m_kind;
  const bool scheme = kind.Is(Cond::Scheme);
  double a = 0;
  NcGePoint3d lo, hi;
  switch (column) {
    case kColLength:
    case kColTotalLength: {
      const bool byConductors = column == kColTotalLength;
      const double v = IsEntity(e) ? GetLepLength(e, byConductors, 0, L"") : GetLepReportLength(e, byConductors);
      if (!(v > 0 && IsSet(v))) return false;
      return text = FormatDouble(v, 2), true;
    }
    case 25: return text = DynProp(l, L"Длина"), true;
    case 26: return text = DynProp(l, L"Ширина"), true;
    case 36: return scheme ? (text = GetPolesText(IdFromEName(e), 2), true) : false;
    case 43: {
      int net = 0;
      if (!scheme || !GetIntFromCurNetRec(e, 60, net)) return false;
      static const std::pair<int, const wchar_t*> kNets[] = {
          {0, L"~3-ф с раб.нейтралью"},  {1, L"~3-ф без раб.нейтрали"}, {11, L"~1-ф без раб.нейтрали"},
          {12, L"~1-ф с заземл.вывода"}, {13, L"~1-ф с раб.нейтралью"}, {21, L"=1-ф без раб.нейтрали"},
          {22, L"=1-ф с заземл.полюса"}, {23, L"=1-ф с раб.нейтралью"}};
      text.Empty();
      for (const auto& [code, word] : kNets)
        if (code == net) text = word;
      return true;
    }
    case 44: return scheme && GetRealFromCurNetRec(e, 40, a) && (text = FormatDouble(a, 2), true);
    case 55: return scheme && (text = Adaptive(GetMaxPolusValue(e)), true);
    case 56: {
      if (!scheme) return false;
      double p = 0, q = 0, s = 0;
      GetMaxPhasePower(e, &p, &q, &s);
      return text = Adaptive(s), true;
    }
    case 61: {
      CString layer;
      GetEntLayerName(layer, l);
      return text = layer, true;
    }
    case 62: {
      NcDbObjectPointer<NcDbEntity> ent(IdFromEName(l), NcDb::kForRead);
      return text = ent.openStatus() == Nc::eOk ? CString(ent->linetype()) : CString(), true;
    }
    case 63: {
      NcDbObjectPointer<NcDbEntity> ent(IdFromEName(l), NcDb::kForRead);
      if (ent.openStatus() != Nc::eOk) return false;
      return text = ColorIndexText(ent->colorIndex()), true;
    }
    case 64: return text = GetEntTypeText(l), true;
    case kColCoordX:
    case kColCoordY:
    case kColCoordXY: {
      if (!Extents(l, lo, hi)) return false;
      const CString x = FormatDouble((lo.x + hi.x) / 2, 5), y = FormatDouble((lo.y + hi.y) / 2, 5);
      text = column == kColCoordX ? x : column == kColCoordY ? y : x + L";" + y;
      return true;
    }
    case 68:
      if (!Extents(l, lo, hi)) return false;
      text.Format(L"DX=%s;DY=%s", FormatDouble(hi.x - lo.x, 2).GetString(), FormatDouble(hi.y - lo.y, 2).GetString());
      return true;
    case 106: {
      if (!kind.Is(Cond::Connection)) return false;
      std::vector<CString> texts;
      GetLepLayingText(IdFromEName(e), texts, true, 467);
      text.Empty();
      for (const CString& t : texts) text += t;
      return true;
    }
    case kColUserRecord: return UserRecordCell(l, m_sw, m_names, text);
    case 112:
    case 113:
    case 114:
      if (!GetAttText(l, m_sw.tags[column - kColFirstAttribute], text)) text = L"нет атрибута";
      return true;
    case 115:
    case 116:
    case 117: return text = DynProp(l, m_sw.params[column - kColFirstParameter]), true;
    default: return false;
  }
}

bool GetElemInfoCell(int column, const ElemInfoRowObjects& row, const ElemInfoSwitches& sw, CString& text) {
  CElemInfoRowCells cells(row, sw);
  return cells.Get(column, text);
}
