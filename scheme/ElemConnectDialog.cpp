// The connection check dialog: its rows of paired points, their pole lines, and the buttons that edit them.
#include "scheme/ElemConnectDialog.h"

#include <cwchar>
#include <vector>

#include "catalogue/ElemSupply.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/LabelOwner.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/ElemSupplies.h"
#include "elements/insertion/SchemeElemAux.h"
#include "platform/mfc/DataExchange.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WinUser.h"
#include "scheme/ElemConnectLinks.h"
#include "scheme/ElemConnectPoles.h"
#include "scheme/GraphContact.h"
#include "scheme/LinkGeometry.h"
#include "scheme/NderLinks.h"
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

const wchar_t* const kOutput1 = L"выходом";
const wchar_t* const kInput1 = L"входом";
const wchar_t* const kOutput2 = L"к выходу";
const wchar_t* const kInput2 = L"к входу";
const wchar_t* const kNoListRows = L"Не выбраны элементы списка";
const wchar_t* const kNoGroupRows = L"Не выбраны элементы группы";

void Message(const wchar_t* text) { MessageBoxW(nullptr, text, L"", MB_OK); }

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
  const ElemSupply s = PointSupply(elem, output, index);
  CString text;
  if (IsAlternatingSupply(s)) {
    if (s.PolusFlags[0]) text += L"L1,";
    if (s.PolusFlags[1]) text += L"L2,";
    if (s.PolusFlags[2]) text += L"L3,";
  } else if (IsDirectSupply(s)) {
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
  return FormatDouble(PointSupply(elem, output, index).UnomSource, 1);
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
  return SuppliesMatch(PointSupply(a, RowOutput(row, true), RowNumber(row, true) - 1),
                       PointSupply(b, RowOutput(row, false), RowNumber(row, false) - 1));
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
  CString line = kBlankPolusLine;
  ads_name a, b;
  if (RowElem(row, true, a) && RowElem(row, false, b)) {
    const ElemSupply one = PointSupply(a, RowOutput(row, true), RowNumber(row, true) - 1);
    const ElemSupply two = PointSupply(b, RowOutput(row, false), RowNumber(row, false) - 1);
    if (SuppliesMatch(one, two))
      for (int i = 0; i < 6; ++i)
        if (PolusConnectable(one, two, i)) PutPolusAt(line, PolusPlaceName(kPolusPlaces[i], one), kPolusPlaces[i].position);
  }
  m_List.SetItemText(row, kToConnect, line);
}

void CElemConnectDialog::FillConnected(int row) {
  CString line = kBlankPolusLine;
  ads_name a, b;
  if (RowElem(row, true, a) && RowElem(row, false, b))
    line = LinkedPolusLine(a, RowOutput(row, true), RowNumber(row, true), b, RowOutput(row, false),
                           RowNumber(row, false));
  m_List.SetItemText(row, kConnected, line);
}

void CElemConnectDialog::ConnectRow(int row) {
  ads_name a, b;
  if (!RowElem(row, true, a) || !RowElem(row, false, b)) return;
  WritePolusLineLinks(a, RowOutput(row, true), RowNumber(row, true), b, RowOutput(row, false), RowNumber(row, false),
                      m_List.GetItemText(row, kToConnect));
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
    const ElemSupply one = PointSupply(a, RowOutput(row, true), RowNumber(row, true) - 1);
    const ElemSupply two = PointSupply(b, RowOutput(row, false), RowNumber(row, false) - 1);
    CString line = m_List.GetItemText(row, kToConnect);
    for (int i = 0; i < 6; ++i) {
      const PolusPlace& place = kPolusPlaces[i];
      if (i == 2 && IsDirectSupply(one)) continue;  // no third phase on direct current
      // The phases are asked by name, the protective and neutral poles by letter.
      const bool asked = i < 3 ? given.Find(place.name) >= 0 : given.Find(place.letter) >= 0;
      if (asked && PolusConnectable(one, two, i))
        PutPolusAt(line, PolusPlaceName(place, one), place.position);
      else if (!asked && position == place.position)
        BlankPolusAt(line, place);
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
    for (const PolusPlace& place : kPolusPlaces)
      if (!PolusLineHolds(line, place))
        DeletePolusLinks(a, b, place.letter, RowOutput(row, true), RowNumber(row, true), RowOutput(row, false),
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
    if (!PolusLineHolds(line, kPolusPlaces[0]) && !PolusLineHolds(line, kPolusPlaces[1]) && !PolusLineHolds(line, kPolusPlaces[2])) continue;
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

void ShowElemConnectDialog(const resbuf* elems) {
  CElemConnectDialog dialog;
  dialog.m_nOpenMode = 1;
  dialog.m_pGroup1 = elems;
  dialog.DoModal();
}
