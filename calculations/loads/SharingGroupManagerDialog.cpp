#include "calculations/loads/SharingGroupManagerDialog.h"

#include "calculations/loads/CellNumbers.h"
#include "calculations/loads/LoadsResources.h"
#include "calculations/loads/ReceiverGroupPairs.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDatabase.h"
#include "shell/NumberTexts.h"

namespace {

constexpr int kPairColumns = 7;  // group 1, group 2, four coefficients, priority

}  // namespace

CSharingGroupManagerDialog::CSharingGroupManagerDialog(CWnd* pParent) : CDialog(IDD_SHARING_GROUP_MANAGER, pParent) {}

BEGIN_MESSAGE_MAP(CSharingGroupManagerDialog, CDialog)
  ON_BN_CLICKED(IDC_SHARING_ADD_PAIR, &CSharingGroupManagerDialog::OnAddPair)
  ON_BN_CLICKED(IDC_SHARING_REMOVE_PAIR, &CSharingGroupManagerDialog::OnRemovePair)
END_MESSAGE_MAP()

void CSharingGroupManagerDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SHARING_GROUPS_LEFT, m_LeftGroups);
  DDX_Control(pDX, IDC_SHARING_GROUPS_RIGHT, m_RightGroups);
  DDX_Control(pDX, IDC_SHARING_PAIR_LIST, m_PairList);
}

BOOL CSharingGroupManagerDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_PairList.SetExtendedStyle(m_PairList.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  RECT rc;
  m_PairList.GetWindowRect(&rc);
  const int quarter = std::abs(rc.right - rc.left) / 4;
  const wchar_t* headings[kPairColumns] = {L"Группа1",   L"Группа2",     L"Ко гр.ур",  L"Ко расп.ур",
                                           L"Ко вводн.ур", L"Ко ур.ИП", L"Приоритет"};
  for (int col = 0; col < kPairColumns; ++col)
    m_PairList.InsertColumn(col, headings[col], LVCFMT_CENTER, col < 2 ? quarter * 2 : quarter);
  FillPairList();
  FillGroupLists();
  return TRUE;
}

void CSharingGroupManagerDialog::FillPairList() {
  m_PairList.DeleteAllItems();
  ReceiverGroupPair* pairs = GetReceiverGroupPairs();
  int row = 0;
  for (const ReceiverGroupPair* p = pairs; p; p = p->next, ++row) {
    m_PairList.InsertItem(row, p->szGroup1);
    m_PairList.SetItemText(row, 1, p->szGroup2);
    for (int i = 0; i < 4; ++i) m_PairList.SetItemText(row, 2 + i, FormatDouble(p->dK[i], 4));
    m_PairList.SetItemText(row, 6, FormatInt(p->nPriority));
  }
  FreeReceiverGroupPairs(pairs);
}

void CSharingGroupManagerDialog::FillGroupLists() {
  ElemFilterTexts receivers;
  receivers.purpose = L"Схемный элемент";
  receivers.group = L"Электроприемник";
  receivers.role = L"Электроприемник";
  resbuf* elems = GetElemList(ncdbHostApplicationServices()->workingDatabase(), false, 0, receivers, false);
  for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
    CString group;
    GetElemString(rb->resval.rlname, L"KVE_CONDITION", 4, group);
    bool known = false;
    for (int i = 0; i < m_LeftGroups.GetCount() && !known; ++i) {
      CString entry;
      m_LeftGroups.GetText(i, entry);
      known = entry == group;
    }
    if (known) continue;
    m_LeftGroups.AddString(group);
    m_RightGroups.AddString(group);
  }
  FreeRb(elems);
  m_LeftGroups.SetHorizontalExtent(GetListBoxTextWidth(m_LeftGroups));
  m_RightGroups.SetHorizontalExtent(GetListBoxTextWidth(m_RightGroups));
}

void CSharingGroupManagerDialog::OnAddPair() {
  if (m_LeftGroups.GetCurSel() < 0) {
    AfxMessageBox(L"Не выбрана участвующая группа");
    return;
  }
  if (m_RightGroups.GetCurSel() < 0) {
    AfxMessageBox(L"Не выбрана группа для участия");
    return;
  }
  CString group1, group2;
  m_LeftGroups.GetText(m_LeftGroups.GetCurSel(), group1);
  m_RightGroups.GetText(m_RightGroups.GetCurSel(), group2);
  if (group1 == group2) return;
  const int row = m_PairList.InsertItem(m_PairList.GetItemCount(), group1);
  m_PairList.SetItemText(row, 1, group2);
  for (int col = 2; col < kPairColumns; ++col) m_PairList.SetItemText(row, col, L"1");
}

void CSharingGroupManagerDialog::OnRemovePair() {
  POSITION pos = m_PairList.GetFirstSelectedItemPosition();
  if (!pos) {
    AfxMessageBox(L"Не выбран элемент списка");
    return;
  }
  m_PairList.DeleteItem(m_PairList.GetNextSelectedItem(pos));
}

void CSharingGroupManagerDialog::OnOK() {
  resbuf* chain = nullptr;
  resbuf** tail = &chain;
  for (int row = 0; row < m_PairList.GetItemCount(); ++row) {
    // A pair without its participating group would be stored as no pair at all and lost at the next reading.
    if (m_PairList.GetItemText(row, 0).IsEmpty()) {
      CString message;
      message.Format(L"Не задана участвующая группа в строке %d", row + 1);
      AfxMessageBox(message);
      ncutRelRb(chain);
      return;
    }
    double k[4] = {};
    for (int i = 0; i < 4; ++i) {
      const CString text = m_PairList.GetItemText(row, 2 + i);
      // A participation coefficient is the share of the group's power counted: from 0 to 1.
      if (!ParseCellReal(text, k[i]) || k[i] < 0 || k[i] > 1) {
        CString message;
        message.Format(L"Неверное значение коэффициента участия \"%s\" в строке %d. Необходимо задать значение от 0 до 1",
                       text.GetString(), row + 1);
        AfxMessageBox(message);
        ncutRelRb(chain);
        return;
      }
    }
    int priority = -1;
    if (!ParseCellInt(m_PairList.GetItemText(row, 6), priority) || priority < 0 || priority > 2) {
      AfxMessageBox(L"Неверное значение режима. Необходимо задать значения 0,1 или 2");
      ncutRelRb(chain);
      return;
    }
    *tail = ncutBuildList(300, m_PairList.GetItemText(row, 0).GetString(), 301,
                          m_PairList.GetItemText(row, 1).GetString(), 40, k[0], 41, k[1], 42, k[2], 43, k[3], 60,
                          priority, 0);
    while (*tail) tail = &(*tail)->rbnext;
  }
  const bool written = WriteReceiverGroupPairs(chain);
  ncutRelRb(chain);
  if (!written) {
    AfxMessageBox(L"Невозможно записать пары групп участия в чертёж");
    return;
  }
  CDialog::OnOK();
}

void RunSharingGroupManager() {
  CSharingGroupManagerDialog dlg;
  dlg.DoModal();
}
