#include "organisation/elementlists/ElemInfoCells.h"

#include <cmath>
#include <cwchar>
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
#include "shell/NumberTextsInPlace.h"

using Cond = ElemInfoCond;

static_assert(sizeof(ElemInfoCellText::room) / sizeof(wchar_t) > kQuickNumberChars);

bool ElemInfoCellText::Number(double value, int decimals) {
  NumberTextPlace place = QuickFormatDoubleIn(room, value, decimals);
  if (!place.first) place = FormatDoubleIn(room, value, decimals);
  if (!place.first) {
    text = FormatDouble(value, decimals);
    view = nullptr;
    return true;
  }
  *place.last = L'\0';
  view = place.first;
  return true;
}

ElemInfoKind::ElemInfoKind(const wchar_t* family, const wchar_t* group)
    : scheme(std::wcscmp(family, L"Схемный элемент") == 0),
      switching(std::wcscmp(group, L"Аппарат защиты и управления") == 0),
      connection(std::wcscmp(group, L"Соединение") == 0),
      receiver(std::wcscmp(group, L"Электроприемник") == 0) {}

namespace {

using Kind = ElemInfoKind;

enum class Range { All, Positive, BelowUnset };

using Cell = ElemInfoCellText;

// The text FormatDouble gives, appended.
void AppendNumber(CString& text, double value, int decimals) {
  wchar_t room[kQuickNumberChars];
  if (const NumberTextPlace place = FormatDoubleIn(room, value, decimals); place.first)
    text.Append(place.first, static_cast<int>(place.last - place.first));
  else
    text += FormatDouble(value, decimals);
}

bool RealText(CElemRecordSet& r, const wchar_t* rec, int code, int decimals, Range range, Cell& out) {
  double v = 0;
  if (!r.GetReal(rec, code, v)) return false;
  if (range == Range::Positive && !(v > 0 && IsSet(v))) return false;
  if (range == Range::BelowUnset && !IsSet(v)) return false;
  return out.Number(v, decimals);
}

bool Adaptive(double v, Cell& out) { return out.Number(v, GetDecimalCount(v)); }

// A text of a record, pointed at where the record keeps it.
bool RecText(CElemRecordSet& r, const wchar_t* rec, int code, Cell& out) {
  const wchar_t* text = nullptr;
  return r.GetText(rec, code, text) && out.Set(text);
}

// A flag as GetBoolFromExtDic reads it: on from 1 up, off when it cannot be read.
bool Flag(CElemRecordSet& r, const wchar_t* rec, int code) {
  int v = 0;
  return r.GetInt(rec, code, v) && v >= 1;
}

bool YesNo(CElemRecordSet& r, const wchar_t* rec, int code, Cell& out) {
  return out.Set(Flag(r, rec, code) ? L"Да" : L"Нет");
}

bool Mapped(CElemRecordSet& r, const wchar_t* rec, int code, std::initializer_list<std::pair<int, const wchar_t*>> map,
            Cell& out) {
  int v = 0;
  if (!r.GetInt(rec, code, v)) return false;
  const wchar_t* text = L"";
  for (const auto& [value, word] : map)
    if (v == value) text = word;
  return out.Set(text);
}

const wchar_t* const kNoParameter = L"нет параметра";

// A real or text dynamic property of a block reference, else "нет параметра".
CString DynProp(const ads_name e, const wchar_t* name) {
  double v = 0;
  if (GetDynBlockPropReal(e, name, v) == 1) return FormatDouble(v, 2);
  CString text;
  if (GetDynBlockPropString(e, name, text) == 1) return text;
  return kNoParameter;
}

// Receiver coefficients: three decimals below the unset value, empty at it, "--" for other elements.
bool Coefficient(CElemRecordSet& r, const Kind& kind, int code, Cell& out) {
  if (!kind.Is(Cond::Receiver)) return out.Set(L"--");
  return RealText(r, L"KVE_CONDITION", code, 3, Range::BelowUnset, out) || out.Set(L"");
}

// A release setting: three decimals, "0" when it cannot be read.
bool Release(CElemRecordSet& r, const Kind& kind, const wchar_t* rec, int code, Cell& out) {
  if (!kind.Is(Cond::Switching)) return false;
  return RealText(r, rec, code, 3, Range::All, out) || out.Set(L"0");
}

bool UserRecordCell(CElemRecordSet& listed, const ElemInfoSwitches& sw, const ElemRecordNames& names, CString& text) {
  // The switches' text stays as it is through a fill; the older name is kept by the set.
  const wchar_t* name = names.older ? listed.Keep(sw.userRecord.Mid(4).GetString()) : sw.userRecord.GetString();
  if (!listed.Has(name)) return text = L"нет записи", true;
  resbuf found;
  text = L"нет кода";
  if (listed.GetValue(name, sw.userCode, found)) {
    switch (GetRbTypeByDxfCode(sw.userCode)) {
      case RTSTR: text = found.resval.rstring; break;
      case RTREAL: text = FormatDouble(found.resval.rreal, 15); break;
      case RTSHORT: text = FormatInt(found.resval.rint); break;
      case RTLONG: text = FormatInt(static_cast<int>(found.resval.rlong)); break;
      case RTENAME: text.Format(L"%lld", static_cast<long long>(found.resval.rlname[0])); break;
      default: break;
    }
  }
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
  NcDbObjectPointer<NcDbEntity> e(IdFromEName(ent), NcDb::kForRead);
  return e.openStatus() == Nc::eOk ? GetEntTypeText(e.object()) : CString();
}

CString GetEntTypeText(const NcDbEntity* p) {
  if (NcDbBlockReference::cast(p)) {
    CString block;
    GetBlockRefName(block, p->objectId());
    if (!block.IsEmpty()) return block;
  }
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

CElemInfoRowCells::CElemInfoRowCells(const ElemInfoRowObjects& row, const ElemInfoSwitches& sw,
                                     CElemRecordSet* listedRecs, CRecordNameBook* book)
    : m_sw(sw), m_book(book) {
  ads_name_set(row.elem, m_row.elem);
  ads_name_set(row.listed, m_row.listed);
  m_sameObject = IsEqualEName(row.elem, row.listed);
  (m_sameObject ? m_elemRecs : m_listedRecs) = listedRecs;
  m_names = GetElemRecordNames(Elem());
  const wchar_t *family = L"", *group = L"";
  Elem().GetText(m_names.what, 1, family);
  Elem().GetText(m_names.what, 2, group);
  m_kind = ElemInfoKind(family, group);
}

CElemInfoRowCells::~CElemInfoRowCells() = default;

namespace {

CElemRecordSet& OpenSet(std::optional<CElemRecordSet>& set, const ads_name e, CRecordNameBook* book) {
  return book ? set.emplace(IdFromEName(e), *book) : set.emplace(IdFromEName(e));
}

}  // namespace

CElemRecordSet& CElemInfoRowCells::OpenElem() {
  m_elemRecs = &OpenSet(m_elem, m_row.elem, m_book);
  return *m_elemRecs;
}

CElemRecordSet& CElemInfoRowCells::Listed() {
  if (m_sameObject) return Elem();
  if (!m_listedRecs) m_listedRecs = &OpenSet(m_listed, m_row.listed, m_book);
  return *m_listedRecs;
}

const NcDbEntity* CElemInfoRowCells::ElemEntity() {
  if (!m_elemOpened) {
    m_elemOpened = true;
    m_elemEntity.open(IdFromEName(m_row.elem), NcDb::kForRead);
  }
  return m_elemEntity.object();
}

const NcDbEntity* CElemInfoRowCells::ListedEntity() {
  if (m_sameObject) return ElemEntity();
  if (!m_listedOpened) {
    m_listedOpened = true;
    m_listedEntity.open(IdFromEName(m_row.listed), NcDb::kForRead);
  }
  return m_listedEntity.object();
}

bool CElemInfoRowCells::ListedIsBlockRef() {
  if (m_blockRef == 0) m_blockRef = NcDbBlockReference::cast(ListedEntity()) ? 1 : -1;
  return m_blockRef > 0;
}

// Read once for the coordinate and size columns; an object whose extents cannot be read is asked again by
// each column, which tells why on the command line.
bool CElemInfoRowCells::ListedExtents(NcGePoint3d& lo, NcGePoint3d& hi) {
  if (m_extents == 0) {
    NcDbExtents ext;
    const NcDbEntity* ent = ListedEntity();
    m_extents = ent && ent->getGeomExtents(ext) == Nc::eOk ? 1 : -1;
    if (m_extents == 1) m_lo = ext.minPoint(), m_hi = ext.maxPoint();
  }
  if (m_extents < 0) return GetEntExtents(m_row.listed, lo, hi);
  lo = m_lo;
  hi = m_hi;
  return true;
}

namespace {

// The columns that call on other readers or read the objects themselves.
constexpr int kOtherColumns[] = {kColLength, kColTotalLength, 25, 26, 36, 43, 44, 55, 56, 61, 62, 63, 64,
                                 kColCoordX, kColCoordY, kColCoordXY, 68, 106, kColUserRecord,
                                 112, 113, 114, 115, 116, 117};

struct RecordColumns {
  bool only[kElemInfoColumnCount + 2] = {};
  constexpr RecordColumns() {
    for (bool& b : only) b = true;
    for (int c : kOtherColumns) only[c] = false;
  }
};
constexpr RecordColumns kRecordColumns;

}  // namespace

bool CElemInfoRowCells::ReadsOnlyRecords(int column) {
  return column < 0 || column > kElemInfoColumnCount || kRecordColumns.only[column];
}

const wchar_t* CElemInfoRowCells::Text(int column, bool recordsOnly) {
  m_cell.view = nullptr;
  if (!(recordsOnly ? RecordCell(column, m_cell) : OtherCell(column, m_cell))) return nullptr;
  return m_cell.view ? m_cell.view : m_cell.text.GetString();
}

bool CElemInfoRowCells::Get(int column, CString& text) {
  const wchar_t* cell = Text(column);
  if (!cell) return false;
  text = cell;
  return true;
}

bool CElemInfoRowCells::RecordCell(int column, Cell& out) {
  CString& text = out.text;
  const ads_name& l = m_row.listed;
  CElemRecordSet& E = Elem();
  const ElemRecordNames& names = m_names;
  const Kind& kind = m_kind;
  const bool scheme = kind.Is(Cond::Scheme);
  const wchar_t* const El = L"KVE_ELECTRICAL_CHAR";
  const wchar_t* const CE = L"KVE_CALC_ELECTRICAL_CHAR";
  const wchar_t* const C = L"KVE_CONDITION";
  const wchar_t* const K = L"KVE_CONSTRUCTION";
  double a = 0, b = 0;
  switch (column) {
    case kColFile: {
      const NcDbEntity* ent = ElemEntity();
      if (!ent || !ent->database()) return text.Empty(), true;
      CString path = ent->database()->originalFileName();
      text = path.Mid(path.ReverseFind(L'\\') + 1);
      return true;
    }
    case kColPosition: return RecText(E, names.draw, 1, out);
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
      return RecText(E, names.draw, 2, out);
    }
    case kColFamily: return RecText(E, names.what, 1, out);
    case kColGroup: return RecText(E, names.what, 2, out);
    case kColKind: return RecText(E, names.what, 4, out);
    case kColClass: return RecText(E, names.what, 6, out);
    case kColType: return RecText(E, names.what, 7, out);
    case kColEmbedded: return out.Set(ElemEntity() ? L"" : L"встроенный");
    case kColLabel: return out.Set(Flag(Listed(), L"KVE_WHAT", 60) ? L"ярлык" : L"");
    case kColSeries: return RecText(E, names.what, 302, out);
    case 15: return RecText(E, names.what, 303, out);
    case 18: return RealText(E, C, 52, 2, Range::All, out);
    case 19: return RealText(E, C, 53, 2, Range::All, out);
    case 20: return RealText(E, K, 39, 2, Range::Positive, out);
    case kColB1: return RealText(E, K, 41, 2, Range::Positive, out);
    case 22: return RealText(E, K, 43, 2, Range::Positive, out);
    case 23: return RealText(E, K, 40, 2, Range::Positive, out);
    case 24: return RealText(E, K, 42, 2, Range::Positive, out);
    case 27: return YesNo(E, C, 68, out);
    case 28: return RecText(E, L"KVE_DOCUMENT", 1, out);
    case kColCount: {
      int n = 0;
      if (!E.GetInt(K, 66, n)) return false;
      return text = FormatInt(n), true;
    }
    case 30: return Mapped(E, L"KVE_DOCUMENT", 60, {{0, L"штука"}, {1, L"длина"}}, out);
    case 31: return Mapped(E, C, 70, {{0, L"вручную"}, {1, L"с экрана"}}, out);
    case kColPurpose: return RecText(E, C, 302, out);
    case kColRooms: return RecText(E, C, 303, out);
    case kColPlacing: return RecText(E, C, 301, out);
    case 35: return RealText(E, C, 39, 2, Range::All, out);
    case 37: return scheme && RealText(E, El, 40, 2, Range::BelowUnset, out);
    case kColInom:
      if (!scheme) return false;
      if (kind.Is(Cond::Switching)) return RealText(E, El, 44, 3, Range::All, out);
      if (kind.Is(Cond::Connection)) {
        if (!E.GetReal(El, 140, a) || !E.GetReal(El, 141, b)) return false;
        text = L"(";
        AppendNumber(text, a, 1);
        text += L"x";
        AppendNumber(text, b, 5);
        text += L")=";
        AppendNumber(text, a * b, 1);
        return true;
      }
      if (kind.Is(Cond::Receiver)) return RealText(E, CE, 56, 3, Range::All, out);
      return false;
    case kColSnom: return scheme && E.GetReal(El, 39, a) && Adaptive(a, out);
    case 40: return scheme && E.GetReal(El, 39, a) && E.GetReal(El, 42, b) && Adaptive(a * b, out);
    case 41:
      return scheme && E.GetReal(El, 39, a) && E.GetReal(El, 42, b) &&
             Adaptive(a * std::sin(std::acos(b)), out);
    case 42: return scheme && RealText(E, El, 42, 3, Range::All, out);
    case 45: return scheme && RealText(E, El, 49, 5, Range::All, out);
    case 46: return scheme && RealText(E, El, 50, 5, Range::All, out);
    case 47:
    case 48:
    case 94:
    case 107: return out.Set(L"");
    case 49:
    case 50:
      if (!scheme) return false;
      return RealText(E, CE, column == 49 ? 39 : 40, 2, Range::All, out) || out.Set(L"0");
    case 51: return scheme && RealText(E, CE, 41, 2, Range::All, out);
    case 52: return scheme && RealText(E, CE, 140, 2, Range::All, out);
    case 53: return scheme && RealText(E, CE, 141, 2, Range::All, out);
    case 54: return scheme && RealText(E, CE, 142, 2, Range::All, out);
    case kColIsAverage: return scheme && E.GetReal(CE, 56, a) && Adaptive(a, out);
    case kColIsMax: return scheme && E.GetReal(CE, 59, a) && Adaptive(a, out);
    case 60: return RecText(Listed(), L"KVE_DRAW", 3, out);
    case 69: return RecText(E, names.what, 301, out);
    case 70: return RecText(E, names.what, 305, out);
    case 71: return RecText(E, names.what, 306, out);
    case 72: return RecText(E, names.what, 304, out);
    case 73: return RecText(E, names.what, 300, out);
    case 75:
    case 78: return kind.Is(Cond::Receiver) && RecText(E, C, 305, out);
    case 76: return RecText(E, C, 4, out);
    case 77: return RecText(E, C, 9, out);
    case 79: return RecText(E, C, 306, out);
    case 80: return RecText(E, C, 307, out);
    case 81: return RecText(E, C, 308, out);
    case 82:
      if (!kind.Is(Cond::Receiver)) return out.Set(L"--");
      return RealText(E, El, 43, 3, Range::All, out);
    case 83:
      if (!kind.Is(Cond::Receiver)) return out.Set(L"--");
      return RealText(E, C, 50, 3, Range::All, out);
    case 84: return Coefficient(E, kind, 141, out);
    case 85: return Coefficient(E, kind, 51, out);
    case 86: return Coefficient(E, kind, 142, out);
    case 87: return Coefficient(E, kind, 143, out);
    case 88:
      if (!kind.Is(Cond::Receiver)) return out.Set(L"--");
      return RealText(E, C, 52, 3, Range::All, out);
    case 89: return kind.Is(Cond::Switching) && RealText(E, L"KVE_COMMUTREC", 44, 3, Range::All, out);
    case 90: return kind.Is(Cond::Switching) && RealText(E, L"KVE_COMMUTREC", 45, 3, Range::All, out);
    case 91: return kind.Is(Cond::Switching) && RealText(E, L"KVE_COMMUTREC", 46, 3, Range::All, out);
    case 92: return kind.Is(Cond::Switching) && RecText(E, L"KVE_COMMUTREC", 3, out);
    case kColReleaseIn: return Release(E, kind, L"KVE_COMMUTREC", 40, out);
    case kColRelease1: return Release(E, kind, L"KVE_COMMUTREC_LTD", 40, out);
    case kColRelease1r: return Release(E, kind, L"KVE_COMMUTREC_LTD", 45, out);
    case 97: return Release(E, kind, L"KVE_COMMUTREC_LTD", 47, out);
    case 98: return Release(E, kind, L"KVE_COMMUTREC_STD", 40, out);
    case 99: return Release(E, kind, L"KVE_COMMUTREC_STD", 44, out);
    case 100: return Release(E, kind, L"KVE_COMMUTREC_INST", 40, out);
    case 101: return Release(E, kind, L"KVE_COMMUTREC_INST", 45, out);
    case 102:
      if (!kind.Is(Cond::Switching)) return out.Set(L"--");
      return out.Set(Flag(E, C, 63) ? L"Разом" : L"Замкн");
    case 103:
      if (!kind.Is(Cond::Switching)) return out.Set(L"--");
      return Mapped(E, C, 171, {{0, L"обычн."}, {1, L"секц."}, {2, L"1-й вводн."}, {3, L"2-й вводн."}},
                    out);
    case 104: return YesNo(E, C, 62, out);
    case 105: return YesNo(E, C, 69, out);
    case 108: return kind.Is(Cond::Connection) && RealText(E, L"KVE_LEP_ELECTRICAL_CHAR", 39, 5, Range::All, out);
    case 109: return kind.Is(Cond::Connection) && RealText(E, El, 48, 5, Range::All, out);
    default: return false;
  }
}

bool CElemInfoRowCells::OtherCell(int column, Cell& out) {
  CString& text = out.text;
  const ads_name& e = m_row.elem;
  const ads_name& l = m_row.listed;
  const Kind& kind = m_kind;
  const bool scheme = kind.Is(Cond::Scheme);
  double a = 0;
  NcGePoint3d lo, hi;
  switch (column) {
    case kColLength:
    case kColTotalLength: {
      const bool byConductors = column == kColTotalLength;
      const double v =
          ElemEntity() ? GetLepLength(e, Elem(), byConductors, 0, L"") : GetLepReportLength(e, byConductors);
      if (!(v > 0 && IsSet(v))) return false;
      return out.Number(v, 2);
    }
    case 25: return ListedIsBlockRef() ? (text = DynProp(l, L"Длина"), true) : out.Set(kNoParameter);
    case 26: return ListedIsBlockRef() ? (text = DynProp(l, L"Ширина"), true) : out.Set(kNoParameter);
    case 36: return scheme ? (text = GetPolesText(Elem(), 2), true) : false;
    case 43: {
      int net = 0;
      if (!scheme || !GetIntFromCurNetRec(Elem(), 60, net)) return false;
      static const std::pair<int, const wchar_t*> kNets[] = {
          {0, L"~3-ф с раб.нейтралью"},  {1, L"~3-ф без раб.нейтрали"}, {11, L"~1-ф без раб.нейтрали"},
          {12, L"~1-ф с заземл.вывода"}, {13, L"~1-ф с раб.нейтралью"}, {21, L"=1-ф без раб.нейтрали"},
          {22, L"=1-ф с заземл.полюса"}, {23, L"=1-ф с раб.нейтралью"}};
      const wchar_t* word = L"";
      for (const auto& [code, name] : kNets)
        if (code == net) word = name;
      return out.Set(word);
    }
    case 44: return scheme && GetRealFromCurNetRec(Elem(), 40, a) && out.Number(a, 2);
    case 55: return scheme && Adaptive(GetMaxPolusValue(Elem()), out);
    case 56: {
      if (!scheme) return false;
      double p = 0, q = 0, s = 0;
      GetMaxPhasePower(Elem(), &p, &q, &s);
      return Adaptive(s, out);
    }
    case 61: {
      const NcDbEntity* ent = ListedEntity();
      return out.Set(ent ? ent->layer() : L"");
    }
    case 62: {
      const NcDbEntity* ent = ListedEntity();
      return out.Set(ent ? ent->linetype() : L"");
    }
    case 63: {
      const NcDbEntity* ent = ListedEntity();
      if (!ent) return false;
      return text = ColorIndexText(ent->colorIndex()), true;
    }
    case 64: {
      const NcDbEntity* ent = ListedEntity();
      return text = ent ? GetEntTypeText(ent) : CString(), true;
    }
    case kColCoordX:
    case kColCoordY:
    case kColCoordXY: {
      if (!ListedExtents(lo, hi)) return false;
      text.Empty();
      if (column != kColCoordY) AppendNumber(text, (lo.x + hi.x) / 2, 5);
      if (column == kColCoordXY) text += L";";
      if (column != kColCoordX) AppendNumber(text, (lo.y + hi.y) / 2, 5);
      return true;
    }
    case 68:
      if (!ListedExtents(lo, hi)) return false;
      text = L"DX=";
      AppendNumber(text, hi.x - lo.x, 2);
      text += L";DY=";
      AppendNumber(text, hi.y - lo.y, 2);
      return true;
    case 106: {
      if (!kind.Is(Cond::Connection)) return false;
      std::vector<CString> texts;
      GetLepLayingText(IdFromEName(e), Elem(), texts, true, 467);
      text.Empty();
      for (const CString& t : texts) text += t;
      return true;
    }
    case kColUserRecord: return UserRecordCell(Listed(), m_sw, m_names, text);
    case 112:
    case 113:
    case 114:
      return (ListedIsBlockRef() && GetAttText(l, m_sw.tags[column - kColFirstAttribute], text)) ||
             out.Set(L"нет атрибута");
    case 115:
    case 116:
    case 117:
      if (!ListedIsBlockRef()) return out.Set(kNoParameter);
      return text = DynProp(l, m_sw.params[column - kColFirstParameter]), true;
    default: return false;
  }
}

bool GetElemInfoCell(int column, const ElemInfoRowObjects& row, const ElemInfoSwitches& sw, CString& text) {
  CElemInfoRowCells cells(row, sw);
  return cells.Get(column, text);
}
