#include "organisation/layers/DraftList.h"

#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbTable.h"
#include "platform/nrx/NcEdEditor.h"
#include "shell/TemporaryResourceOverride.h"

NcDbTable* PickDraftListTable(NcDb::OpenMode mode) {
  if (AfxMessageBox(L"Укажите таблицу или шаблон ВЕДОМОСТИ ДОКУМЕНТОВ", MB_OKCANCEL) != IDOK) return nullptr;
  ads_name picked;
  ads_point at;
  NcDbObjectId id;
  if (ncedEntSel(L"\nВЕДОМОСТЬ-->", picked, at) != RTNORM || ncdbGetObjectId(id, picked) != Nc::eOk) return nullptr;
  NcDbObject* obj = nullptr;
  if (ncdbOpenObject(obj, id, mode) != Nc::eOk) {
    AfxMessageBox(L"Выбранный объект не является таблицей");
    return nullptr;
  }
  auto* table = NcDbTable::cast(obj);
  if (!table) {
    obj->close();
    AfxMessageBox(L"Выбранный объект не является таблицей");
    return nullptr;
  }
  if (table->numColumns() != 3) {
    table->close();
    AfxMessageBox(L"Количество колонок не равно 3-м");
    return nullptr;
  }
  return table;
}

CDraftListDialog::CDraftListDialog(CWnd* pParent) : CDialog(IDD_DRAFT_LIST, pParent) {}

void CDraftListDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DRAFT_LIST_ROWS, m_List);
}

BOOL CDraftListDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_List.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  CRect rect;
  m_List.GetClientRect(&rect);
  m_List.InsertColumn(0, L"Номер", LVCFMT_CENTER, rect.Width() / 12);
  m_List.InsertColumn(1, L"Название", LVCFMT_LEFT, rect.Width());
  m_List.InsertColumn(2, L"Примечание", LVCFMT_LEFT, rect.Width() / 6);
  NcDbObjectPointer<NcDbTable> table(m_idTable, NcDb::kForRead);
  if (table.openStatus() != Nc::eOk) return TRUE;
  for (std::uint32_t r = 2; r < table->numRows(); ++r) {
    const int row = m_List.InsertItem(m_List.GetItemCount(), table->textString(r, 0).c_str());
    m_List.SetItemText(row, 1, table->textString(r, 1).c_str());
    m_List.SetItemText(row, 2, table->textString(r, 2).c_str());
  }
  return TRUE;
}

void DLC() {
  CTemporaryResourceOverride resources;
  NcDbTable* table = PickDraftListTable(NcDb::kForRead);
  if (!table) return;
  const wchar_t* refusal = nullptr;
  if (table->numRows() < 1 || table->rowType(0) != NcDb::kTitleRow)
    refusal = L"Неверный стиль таблицы. Отсутствует название";
  else if (table->numRows() < 2 || table->rowType(1) != NcDb::kHeaderRow)
    refusal = L"Неверный стиль таблицы. Отсутствуют заголовки";
  else if (table->numRows() < 3 || table->rowType(2) != NcDb::kDataRow)
    refusal = L"Неверный стиль таблицы. Отсутствуют строки данных";
  const NcDbObjectId id = table->objectId();
  table->close();
  if (refusal) {
    AfxMessageBox(refusal);
    return;
  }
  CDraftListDialog dlg;
  dlg.m_idTable = id;
  dlg.DoModal();
}
