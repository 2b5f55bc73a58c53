#include "scheme/ElemConnectDialog.h"

#include <cwchar>
#include <vector>

#include "catalogue/ElemSupply.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/LabelOwner.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "elements/insertion/ElemSupplies.h"
#include "elements/insertion/SchemeElemAux.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WinUser.h"
#include "scheme/GraphContact.h"
#include "scheme/LinkGeometry.h"
#include "scheme/NderLinks.h"
#include "scheme/PolusBind.h"
#include "shell/NumberTexts.h"

namespace {

// Columns of the list: the group-1 point, the group-2 point, then the two pole lines.
enum {
  kGroup = 0,
  kName = 1,
  kPoint = 2,
  kNumber = 3,
  kPoles = 4,
  kNet = 5,
  kId = 6,  // two columns
  kGroup2Offset = 8,
  kToConnect = 16,
  kConnected = 17,
};
int Col(bool group1, int column) { return group1 ? column : column + kGroup2Offset; }

// The poles of a pole line in link-letter order, with their places and names.
struct PolusPlace {
  wchar_t letter;
  int position;
  const wchar_t* name;
  const wchar_t* dcName;  // the name on direct current, or null
};
constexpr PolusPlace kPlaces[] = {{L'A', 0, L"L1", L"L+"}, {L'B', 3, L"L2", L"L-"}, {L'C', 6, L"L3", nullptr},
                                  {L'P', 9, L"PEN", nullptr}, {L'N', 13, L"N", nullptr}, {L'G', 15, L"PE", nullptr}};
const wchar_t* const kBlankLine = L"                  ";  // 18 places

const wchar_t* const kOutput1 = L"выходом";
const wchar_t* const kInput1 = L"входом";
const wchar_t* const kOutput2 = L"к выходу";
const wchar_t* const kInput2 = L"к входу";
const wchar_t* const kNoListRows = L"Не выбраны элементы списка";
const wchar_t* const kNoGroupRows = L"Не выбраны элементы группы";

void Message(const wchar_t* text) { MessageBoxW(nullptr, text, L"", MB_OK); }

ElemSupply SupplyOf(const ads_name elem, bool output, int index) {
  ElemSupply supply;
  GetElemSupply(elem, output ? 1 : 0, index, supply);
  return supply;
}

bool IsAlternating(const ElemSupply& s) { return s.NetMode < 20; }
bool IsDirect(const ElemSupply& s) { return s.NetMode > 20; }

bool SuppliesMatch(const ElemSupply& a, const ElemSupply& b) {
  return a.NetMode == b.NetMode && a.UnomSource == b.UnomSource;
}

// Whether a pole (index into kPlaces) of two matching supplies can be connected; the group-1 supply first.
bool Connectable(const ElemSupply& one, const ElemSupply& two, int pole) {
  const unsigned char* f1 = one.PolusFlags;
  const unsigned char* f2 = two.PolusFlags;
  switch (pole) {
    case 0:
    case 1:
      return (IsAlternating(one) || IsDirect(one)) && f1[pole] && f2[pole];
    case 2:
      return IsAlternating(one) && f1[2] && f2[2];
    case 3:
      return (f1[3] && (f2[3] || f2[4] || f2[5])) || (f2[3] && (f1[4] || f1[5]));
    default:
      return f1[pole] && f2[pole];
  }
}

// The name a pole is written with on the supply's kind of current.
const wchar_t* PlaceName(const PolusPlace& place, const ElemSupply& s) {
  return place.dcName && IsDirect(s) ? place.dcName : place.name;
}

// A pole stands at its place in a pole line (under either of its names).
bool LineHolds(const CString& line, const PolusPlace& place) {
  auto at = [&](const wchar_t* name) {
    return name && line.Mid(place.position, static_cast<int>(std::wcslen(name))) == name;
  };
  return at(place.name) || at(place.dcName);
}

void PutAt(CString& line, const wchar_t* text, int position) { OverlayText(line, text, position); }
void BlankAt(CString& line, const PolusPlace& place) {
  PutAt(line, CString(L' ', static_cast<int>(std::wcslen(place.name))).GetString(), place.position);
}

CString NameText(const ads_name elem, const wchar_t* rec, int code) {
  CString text;
  GetElemString(elem, rec, code, text);
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CElemConnectDialog, CDialog)
  ON_CONTROL_RANGE(BN_CLICKED, 1509, 1562, &CElemConnectDialog::OnButton)
  ON_BN_CLICKED(5, &CElemConnectDialog::SelectPhaseConnected)
END_MESSAGE_MAP()

CElemConnectDialog::CElemConnectDialog(CWnd* pParent) : CDialog(IDD_ELEM_CONNECT, pParent) {}

CElemConnectDialog::~CElemConnectDialog() = default;

void CElemConnectDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CONNECT_ROWS, m_List);
  DDX_Control(pDX, 1522, m_Hidden[0]);
  DDX_Control(pDX, 1523, m_Hidden[1]);
  DDX_Control(pDX, 1524, m_Hidden[2]);
}

CString CElemConnectDialog::GetPolusText(const ads_name elem, bool output, int index) {
  const ElemSupply s = SupplyOf(elem, output, index);
  CString text;
  if (IsAlternating(s)) {
    if (s.PolusFlags[0]) text += L"L1,";
    if (s.PolusFlags[1]) text += L"L2,";
    if (s.PolusFlags[2]) text += L"L3,";
  } else if (IsDirect(s)) {
    if (s.PolusFlags[0]) text += L"L+,";
    if (s.PolusFlags[1]) text += L"L-,";
  }
  if (s.PolusFlags[3]) text += L"PEN,";
  if (s.PolusFlags[4]) text += L"N,";
  if (s.PolusFlags[5]) text += L"PE,";
  if (!text.IsEmpty()) text = text.Left(text.GetLength() - 1);
  return text;
}

CString CElemConnectDialog::GetNetText(const ads_name elem, bool output, int index) {
  return FormatDouble(SupplyOf(elem, output, index).UnomSource, 1);
}

// ---- Rows ----

bool CElemConnectDialog::RowElem(int row, bool group1, ads_name elem) const {
  elem[0] = elem[1] = 0;
  if (m_List.GetItemText(row, Col(group1, kId)).IsEmpty()) return false;
  GetENameFromListCtrl(&m_List, row, Col(group1, kId), elem);
  return IsValidEName(elem);
}

bool CElemConnectDialog::RowOutput(int row, bool group1) const {
  const CString point = m_List.GetItemText(row, Col(group1, kPoint));
  return point == (group1 ? kOutput1 : kOutput2);
}

int CElemConnectDialog::RowNumber(int row, bool group1) const {
  return static_cast<int>(std::wcstol(m_List.GetItemText(row, Col(group1, kNumber)).GetString(), nullptr, 10));
}

bool CElemConnectDialog::HasBothElems(int row) const {
  ads_name a, b;
  return RowElem(row, true, a) && RowElem(row, false, b);
}

bool CElemConnectDialog::PointsMatch(int row) const {
  ads_name a, b;
  if (!RowElem(row, true, a) || !RowElem(row, false, b)) return false;
  return SuppliesMatch(SupplyOf(a, RowOutput(row, true), RowNumber(row, true) - 1),
                       SupplyOf(b, RowOutput(row, false), RowNumber(row, false) - 1));
}

void CElemConnectDialog::WritePoint(int row, bool group1, bool output, int number) {
  ads_name elem;
  const bool known = RowElem(row, group1, elem);
  m_List.SetItemText(row, Col(group1, kPoint), group1 ? (output ? kOutput1 : kInput1) : (output ? kOutput2 : kInput2));
  m_List.SetItemText(row, Col(group1, kNumber), FormatInt(number));
  if (!known) return;
  m_List.SetItemText(row, Col(group1, kPoles), GetPolusText(elem, output, number - 1));
  m_List.SetItemText(row, Col(group1, kNet), GetNetText(elem, output, number - 1));
}

bool CElemConnectDialog::HasRowFor(bool group1, const ads_name elem, const ads_name partner) const {
  for (int row = 0; row < m_List.GetItemCount(); ++row) {
    ads_name a, b;
    if (!RowElem(row, true, a) || !RowElem(row, false, b)) continue;
    if (group1 ? IsEqualEName(a, elem) && IsEqualEName(b, partner) : IsEqualEName(a, partner) && IsEqualEName(b, elem))
      return true;
  }
  return false;
}

std::vector<int> CElemConnectDialog::SelectedRows(const wchar_t* none) const {
  std::vector<int> rows;
  POSITION pos = m_List.GetFirstSelectedItemPosition();
  while (pos) rows.push_back(m_List.GetNextSelectedItem(pos));
  if (rows.empty()) Message(none);
  return rows;
}

// ---- Pole lines ----

void CElemConnectDialog::FillToConnect(int row) {
  CString line = kBlankLine;
  ads_name a, b;
  if (RowElem(row, true, a) && RowElem(row, false, b)) {
    const ElemSupply one = SupplyOf(a, RowOutput(row, true), RowNumber(row, true) - 1);
    const ElemSupply two = SupplyOf(b, RowOutput(row, false), RowNumber(row, false) - 1);
    if (SuppliesMatch(one, two))
      for (int i = 0; i < 6; ++i)
        if (Connectable(one, two, i)) PutAt(line, PlaceName(kPlaces[i], one), kPlaces[i].position);
  }
  m_List.SetItemText(row, kToConnect, line);
}

void CElemConnectDialog::FillConnected(int row) {
  CString line = kBlankLine;
  ads_name a, b;
  if (RowElem(row, true, a) && RowElem(row, false, b)) {
    NderLinkNode* links = GetNderLinkList(a);
    const unsigned char side1 = RowOutput(row, true), side2 = RowOutput(row, false);
    const int number1 = RowNumber(row, true), number2 = RowNumber(row, false);
    for (const NderLinkNode* n = links; n; n = n->next) {
      if (!IsValidEName(n->partner) || !IsEqualEName(n->partner, b) || n->ownSide != side1 ||
          n->ownNumber != number1 || n->partnerSide != side2 || n->partnerNumber != number2)
        continue;
      for (int i = 0; i < 6; ++i)
        if (n->poles[i]) PutAt(line, kPlaces[i].name, kPlaces[i].position);
      break;
    }
    FreeNderLinkList(links);
  }
  m_List.SetItemText(row, kConnected, line);
}

void CElemConnectDialog::ConnectRow(int row) {
  ads_name a, b;
  if (!RowElem(row, true, a) || !RowElem(row, false, b)) return;
  const CString line = m_List.GetItemText(row, kToConnect);
  const bool pen = LineHolds(line, kPlaces[3]);
  const int side1 = RowOutput(row, true) ? 2 : 1, side2 = RowOutput(row, false) ? 2 : 1;
  for (int i = 0; i < 6; ++i) {
    if (!LineHolds(line, kPlaces[i])) continue;
    if (pen && i > 3) continue;  // a PEN conductor carries N and PE
    WritePolusBind(a, side1, RowNumber(row, true), b, side2, RowNumber(row, false), L"KVE_NDER", kPlaces[i].letter);
  }
}

void CElemConnectDialog::DeleteNderLinks(const ads_name a, const ads_name b, wchar_t pole, bool aOutput, int aNumber,
                                         bool bOutput, int bNumber) {
  auto removeFrom = [pole](const ads_name elem, const ads_name partner, int side, int number, int partnerSide,
                           int partnerNumber) {
    CString key;
    key.Format(L"NDER%c%d%d%d%d", pole, side, number, partnerSide, partnerNumber);
    resbuf* names = GetExtDicRecNames(elem, key.GetString());
    for (const resbuf* rb = names; rb; rb = rb->rbnext) {
      ads_name named;
      if (GetENameFromExtDic(elem, rb->resval.rstring, 330, named) && IsEqualEName(named, partner))
        RemoveExtDicRec(elem, rb->resval.rstring);
    }
    FreeRb(names);
  };
  const int sideA = aOutput ? 2 : 1, sideB = bOutput ? 2 : 1;
  removeFrom(a, b, sideA, aNumber, sideB, bNumber);
  removeFrom(b, a, sideB, bNumber, sideA, aNumber);
}

// ---- Opening and closing ----

BOOL CElemConnectDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_List.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  for (CListCtrl& hidden : m_Hidden) hidden.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  CRect rect;
  m_List.GetWindowRect(&rect);
  const int u = rect.Width() / 12;
  struct Column {
    const wchar_t* header;
    double factor;
    int format;
  };
  const Column columns[] = {
      {L"Группа", 1, LVCFMT_LEFT},      {L"Имя", 1, LVCFMT_LEFT},        {L"Точка", 0.8, LVCFMT_LEFT},
      {L"N вх/вых", 0.5, LVCFMT_CENTER}, {L"Полюса", 1, LVCFMT_LEFT},     {L"Сеть", 0.5, LVCFMT_LEFT},
      {L"ID0", 0.001, LVCFMT_LEFT},     {L"ID1", 0.001, LVCFMT_LEFT},    {L"Группа", 1, LVCFMT_LEFT},
      {L"Имя", 1, LVCFMT_LEFT},         {L"Точка", 0.8, LVCFMT_LEFT},    {L"N вх/вых", 0.5, LVCFMT_CENTER},
      {L"Полюса", 1, LVCFMT_LEFT},      {L"Сеть", 0.5, LVCFMT_LEFT},     {L"ID0", 0.001, LVCFMT_LEFT},
      {L"ID1", 0.001, LVCFMT_LEFT},     {L"Подключить", 1.2, LVCFMT_CENTER}, {L"Подключено", 1.2, LVCFMT_CENTER}};
  for (int i = 0; i < 18; ++i)
    m_List.InsertColumn(i, columns[i].header, columns[i].format, static_cast<int>(u * columns[i].factor));

  auto nextElem = [](const resbuf* rb) {
    while (rb && rb->restype != RTENAME) rb = rb->rbnext;
    return rb;
  };
  const resbuf* one = nextElem(m_pGroup1);
  const resbuf* two = nextElem(m_pGroup2);
  for (int row = 0; one || two; ++row) {
    const resbuf* elem1 = one ? one : nullptr;
    if (!elem1) break;  // group 1 always has an element; a longer group 2 keeps the last group-1 element
    m_List.InsertItem(row, NameText(elem1->resval.rlname, L"KVE_WHAT", 2));
    m_List.SetItemText(row, kName, NameText(elem1->resval.rlname, L"KVE_DRAW", 2));
    SetENameToListCtrl(&m_List, row, Col(true, kId), elem1->resval.rlname);
    WritePoint(row, true, true, 1);
    if (two) {
      m_List.SetItemText(row, Col(false, kGroup), NameText(two->resval.rlname, L"KVE_WHAT", 2));
      m_List.SetItemText(row, Col(false, kName), NameText(two->resval.rlname, L"KVE_DRAW", 2));
      SetENameToListCtrl(&m_List, row, Col(false, kId), two->resval.rlname);
      WritePoint(row, false, false, 1);
      FillToConnect(row);
      FillConnected(row);
    }
    if (m_nOpenMode == 1 || m_nOpenMode == 2) {
      m_List.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
      if (m_nOpenMode == 1)
        AddLinkedElems(true);
      else
        AddContactElems(true);
    }
    // Rows the partners added come after this one.
    row = m_List.GetItemCount() - 1;
    const resbuf* nextOne = one ? nextElem(one->rbnext) : nullptr;
    const resbuf* nextTwo = two ? nextElem(two->rbnext) : nullptr;
    if (!nextOne && !nextTwo) break;
    if (nextOne) one = nextOne;
    if (nextTwo) two = nextTwo;
  }
  if (m_nOpenMode == 1 && m_List.GetItemCount() > 0) {
    m_List.SetItemState(-1, 0, LVIS_SELECTED);
    m_List.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    m_List.EnsureVisible(0, FALSE);
    AddLinkedElems(true);
  }
  return TRUE;
}

void CElemConnectDialog::OnOK() {
  for (int row = 0; row < m_List.GetItemCount(); ++row) ConnectRow(row);
  CDialog::OnOK();
}

// ---- Points ----

void CElemConnectDialog::SetPointRole(bool group1, bool output) {
  for (int row : SelectedRows(kNoGroupRows)) {
    if (!HasBothElems(row) && !group1) continue;
    WritePoint(row, group1, output, RowNumber(row, group1));
    FillToConnect(row);
    FillConnected(row);
  }
}

void CElemConnectDialog::StepPointNumber(bool output, bool up, bool group1) {
  const std::vector<int> rows = SelectedRows(kNoGroupRows);
  if (rows.empty()) return;
  bool stepped = false;
  for (int row : rows) {
    ads_name elem;
    if (!RowElem(row, group1, elem) || RowOutput(row, group1) != output) continue;
    CArray<ElemSupply> supplies;
    ReadElemSupplies(elem, output ? 1 : 0, supplies);
    int n = RowNumber(row, group1);
    if (up && n < static_cast<int>(supplies.GetSize())) ++n;
    if (!up && n > 1) --n;
    m_List.SetItemText(row, Col(group1, kNumber), FormatInt(n));
    stepped = true;
  }
  if (stepped) SetPointRole(group1, output);
}

// ---- Adding rows ----

void CElemConnectDialog::AddRowsForElem(bool group1, int row, int mode) {
  ads_name elem;
  if (!RowElem(row, group1, elem)) return;
  NderLinkNode* links = nullptr;
  if (mode == 0) {
    links = GetNderLinkList(elem);
  } else {
    if (NameText(elem, L"KVE_WHAT", 2) != L"Соединение") return;
    ads_point lower, upper;
    GetElemExtents(elem, lower, upper);
    ZoomElemWindow(lower, upper);
    GetGraphContactLinks(elem, links);
    ZoomElemPrevious();
  }
  int k = row + 1;
  if (group1 && m_List.GetItemText(row, Col(false, kName)).IsEmpty() && m_List.GetItemText(row, Col(false, kId)).IsEmpty())
    k = row;
  const CString group = m_List.GetItemText(row, Col(group1, kGroup));
  const CString name = m_List.GetItemText(row, Col(group1, kName));
  for (const NderLinkNode* n = links; n; n = n->next) {
    if (!IsValidEName(n->partner) || HasRowFor(group1, elem, n->partner)) continue;
    if (k != row) {
      m_List.InsertItem(k, L"");
      m_List.SetItemText(k, Col(group1, kGroup), group);
      m_List.SetItemText(k, Col(group1, kName), name);
    }
    m_List.SetItemText(k, Col(!group1, kGroup), NameText(n->partner, L"KVE_WHAT", 2));
    m_List.SetItemText(k, Col(!group1, kName), NameText(n->partner, L"KVE_DRAW", 2));
    SetENameToListCtrl(&m_List, k, Col(group1, kId), elem);
    SetENameToListCtrl(&m_List, k, Col(!group1, kId), n->partner);
    // The element's own point is on its side of the row, the partner's on the other.
    WritePoint(k, group1, n->ownSide != 0, n->ownNumber);
    WritePoint(k, !group1, n->partnerSide != 0, n->partnerNumber);
    FillToConnect(k);
    FillConnected(k);
    ++k;
  }
  FreeNderLinkList(links);
}

void CElemConnectDialog::AddLinkedElems(bool group1) {
  for (int row : SelectedRows(kNoListRows)) AddRowsForElem(group1, row, 0);
}

void CElemConnectDialog::AddContactElems(bool group1) {
  for (int row : SelectedRows(kNoListRows)) AddRowsForElem(group1, row, 1);
}

// ---- Pole edits ----

void CElemConnectDialog::EditToConnect(const wchar_t* tokens, int position) {
  const CString given = tokens;
  for (int row : SelectedRows(kNoListRows)) {
    ads_name a, b;
    if (!RowElem(row, true, a) || !RowElem(row, false, b) || !PointsMatch(row)) continue;
    const ElemSupply one = SupplyOf(a, RowOutput(row, true), RowNumber(row, true) - 1);
    const ElemSupply two = SupplyOf(b, RowOutput(row, false), RowNumber(row, false) - 1);
    CString line = m_List.GetItemText(row, kToConnect);
    for (int i = 0; i < 6; ++i) {
      const PolusPlace& place = kPlaces[i];
      if (i == 2 && IsDirect(one)) continue;  // no third phase on direct current
      // The phases are asked by name, the protective and neutral poles by letter.
      const bool asked = i < 3 ? given.Find(place.name) >= 0 : given.Find(place.letter) >= 0;
      if (asked && Connectable(one, two, i))
        PutAt(line, PlaceName(place, one), place.position);
      else if (!asked && position == place.position)
        BlankAt(line, place);
    }
    m_List.SetItemText(row, kToConnect, line);
  }
}

void CElemConnectDialog::EditConnected(const wchar_t* blank, int position) {
  for (int row : SelectedRows(kNoListRows)) {
    CString line = m_List.GetItemText(row, kConnected);
    OverlayText(line, blank, position);
    m_List.SetItemText(row, kConnected, line);
  }
}

void CElemConnectDialog::ConnectSelected() {
  for (int row : SelectedRows(kNoGroupRows)) {
    ConnectRow(row);
    FillConnected(row);
  }
}

// The links of the poles the user cleared from "Подключено"; each pole is read at its own place, so a PEN
// shown beside N or PE does not stand for them.
void CElemConnectDialog::ChangeSelected() {
  for (int row : SelectedRows(kNoGroupRows)) {
    ads_name a, b;
    if (!RowElem(row, true, a) || !RowElem(row, false, b)) continue;
    const CString line = m_List.GetItemText(row, kConnected);
    for (const PolusPlace& place : kPlaces)
      if (!LineHolds(line, place))
        DeleteNderLinks(a, b, place.letter, RowOutput(row, true), RowNumber(row, true), RowOutput(row, false),
                        RowNumber(row, false));
  }
}

void CElemConnectDialog::SelectPhaseConnected() {
  const std::vector<int> rows = SelectedRows(kNoGroupRows);
  if (rows.empty()) return;
  ads_name ss = {0, 0};
  ncedSSAdd(nullptr, nullptr, ss);
  for (int row : rows) {
    const CString line = m_List.GetItemText(row, kConnected);
    if (!LineHolds(line, kPlaces[0]) && !LineHolds(line, kPlaces[1]) && !LineHolds(line, kPlaces[2])) continue;
    for (bool group1 : {true, false}) {
      ads_name elem;
      if (!RowElem(row, group1, elem)) continue;
      ncedSSAdd(elem, ss, ss);
      for (NcDbObjectId label : GetElemLabelIds(IdFromEName(elem))) {
        ads_name l;
        if (ncdbGetAdsName(l, label) == Nc::eOk) ncedSSAdd(l, ss, ss);
      }
    }
  }
  ncedSSSetFirst(ss, nullptr);
  ncedSSFree(ss);
  CDialog::OnOK();
}

void CElemConnectDialog::OnButton(UINT id) {
  const wchar_t* const kEight = L"        ";
  switch (id) {
    case 1512: return SetPointRole(true, false);
    case 1527: return SetPointRole(true, true);
    case 1509: return SetPointRole(false, false);
    case 1511: return SetPointRole(false, true);
    case 1528: return StepPointNumber(false, true, true);
    case 1529: return StepPointNumber(false, false, true);
    case 1531: return StepPointNumber(true, true, true);
    case 1530: return StepPointNumber(true, false, true);
    case 1532: return StepPointNumber(false, true, false);
    case 1533: return StepPointNumber(false, false, false);
    case 1535: return StepPointNumber(true, true, false);
    case 1534: return StepPointNumber(true, false, false);
    case 1558: return AddLinkedElems(true);
    case 1559: return AddLinkedElems(false);
    case 1549: return AddContactElems(true);
    case 1550: return AddContactElems(false);
    case 1560:
      if (!m_List.GetSelectedCount()) return Message(kNoListRows);  // one message for the three phases
      EditToConnect(L"L1", 0);
      EditToConnect(L"L2", 3);
      return EditToConnect(L"L3", 6);
    case 1561:
      if (!m_List.GetSelectedCount()) return Message(kNoListRows);
      EditToConnect(kEight, 0);
      EditToConnect(kEight, 3);
      return EditToConnect(kEight, 6);
    case 1538: return EditToConnect(L"L1", 0);
    case 1539: return EditToConnect(L"  ", 0);
    case 1540: return EditToConnect(L"L2", 3);
    case 1541: return EditToConnect(L"  ", 3);
    case 1542: return EditToConnect(L"L3", 6);
    case 1543: return EditToConnect(L"  ", 6);
    case 1536: return EditToConnect(L"P", 9);
    case 1537: return EditToConnect(L"   ", 9);
    case 1544: return EditToConnect(L"N", 13);
    case 1545: return EditToConnect(L" ", 13);
    case 1546: return EditToConnect(L"G", 15);
    case 1547: return EditToConnect(L"  ", 15);
    case 1548: return ConnectSelected();
    case 1562: return EditConnected(kEight, 0);
    case 1552: return EditConnected(L"  ", 0);
    case 1553: return EditConnected(L"  ", 3);
    case 1554: return EditConnected(L"  ", 6);
    case 1551: return EditConnected(L"   ", 9);
    case 1555: return EditConnected(L" ", 13);
    case 1556: return EditConnected(L"  ", 15);
    case 1557: return ChangeSelected();
    default: return;
  }
}

void AddElemConnectDialogResources(HINSTANCE module) {
  if (KvFindDialogTemplate(module, IDD_ELEM_CONNECT)) return;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  constexpr DWORD kOff = kPush | WS_DISABLED;
  constexpr DWORD kBox = WS_VISIBLE | BS_GROUPBOX;
  constexpr DWORD kList = WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;
  // Four columns of buttons under the list: group 1, group 2, "Подключить", "Подключено"; the fifteen
  // lines of the third column end inside the dialog.
  auto at = [](int column, int line) {
    const int left = 10 + column * 225, top = 250 + line * 20;
    return RECT{left, top, left + 215, top + 18};
  };
  KvAddDialogTemplate(
      module,
      {IDD_ELEM_CONNECT, L"IDD_ELEM_CONNECT", L"Контроль подключений", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
       {0, 0, 910, 560},
       {{IDC_CONNECT_ROWS, L"SysListView32", kList | WS_VISIBLE, L"", {10, 10, 900, 220}},
        {1522, L"SysListView32", kList, L"", {10, 222, 100, 228}},
        {1523, L"SysListView32", kList, L"", {110, 222, 200, 228}},
        {1524, L"SysListView32", kList, L"", {210, 222, 300, 228}},
        {1510, L"Button", kBox, L"Группа 1", {5, 232, 230, 530}},
        {1513, L"Button", kBox, L"Группа 2", {230, 232, 455, 530}},
        {1512, L"Button", kPush, L"Входом", at(0, 0)},
        {1527, L"Button", kPush, L"Выходом", at(0, 1)},
        {1528, L"Button", kPush, L"№ вх.+", at(0, 2)},
        {1529, L"Button", kPush, L"№ вх.-", at(0, 3)},
        {1531, L"Button", kPush, L"№ вых.+", at(0, 4)},
        {1530, L"Button", kPush, L"№ вых. -", at(0, 5)},
        {1558, L"Button", kPush, L"Добавить подключенные эл-ты", at(0, 6)},
        {1549, L"Button", kPush, L"Добавить эл-ты по граф. контакту", at(0, 7)},
        {1509, L"Button", kPush, L"К входу", at(1, 0)},
        {1511, L"Button", kPush, L"К выходу", at(1, 1)},
        {1532, L"Button", kPush, L"№ вх.+", at(1, 2)},
        {1533, L"Button", kPush, L"№ вх.-", at(1, 3)},
        {1535, L"Button", kPush, L"№ вых.+", at(1, 4)},
        {1534, L"Button", kPush, L"№ вых.-", at(1, 5)},
        {1559, L"Button", kPush, L"Добавить подключенные эл-ты", at(1, 6)},
        {1550, L"Button", kPush, L"Добавить эл-ты по граф. контакту", at(1, 7)},
        {1560, L"Button", kPush, L"+ F", at(2, 0)},
        {1561, L"Button", kPush, L"- F", at(2, 1)},
        {1538, L"Button", kOff, L"+ L1 (L+)", at(2, 2)},
        {1539, L"Button", kOff, L"- L1 (L+)", at(2, 3)},
        {1540, L"Button", kOff, L"+ L2 (L-)", at(2, 4)},
        {1541, L"Button", kOff, L"- L2 (L-)", at(2, 5)},
        {1542, L"Button", kOff, L"+ L3", at(2, 6)},
        {1543, L"Button", kOff, L"- L3", at(2, 7)},
        {1536, L"Button", kPush, L"+ PEN", at(2, 8)},
        {1537, L"Button", kPush, L"- PEN", at(2, 9)},
        {1544, L"Button", kPush, L"+ N", at(2, 10)},
        {1545, L"Button", kPush, L"- N", at(2, 11)},
        {1546, L"Button", kPush, L"+ PE", at(2, 12)},
        {1547, L"Button", kPush, L"- PE", at(2, 13)},
        {1548, L"Button", kPush, L"Подключить выделенные", at(2, 14)},
        {1562, L"Button", kPush, L"- F", at(3, 0)},
        {1552, L"Button", kOff, L"- L1 (L+)", at(3, 1)},
        {1553, L"Button", kOff, L"- L2 (L-)", at(3, 2)},
        {1554, L"Button", kOff, L"- L3", at(3, 3)},
        {1551, L"Button", kPush, L"- PEN", at(3, 4)},
        {1555, L"Button", kPush, L"- N", at(3, 5)},
        {1556, L"Button", kPush, L"- PE", at(3, 6)},
        {1557, L"Button", kPush, L"Изменить выделенные", at(3, 7)},
        {5, L"Button", kPush, L"Выделить подключенные по F", at(3, 9)},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Подключить все и выйти", at(3, 11)},
        {IDCANCEL, L"Button", kPush, L"Выйти", at(3, 12)}}});
}

void ShowElemConnectDialog(const resbuf* elems) {
  CElemConnectDialog dialog;
  dialog.m_nOpenMode = 1;
  dialog.m_pGroup1 = elems;
  dialog.DoModal();
}
