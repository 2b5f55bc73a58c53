#include "connections/data/LineCatalogLists.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/TextSplitting.h"
#include "platform/mfc/MessageBox.h"
#include "shell/NumberTexts.h"

namespace {

constexpr const wchar_t* kCurrentsTable = L"Кабели и провода Длительные токи";

// Opens the query on the catalogue connection; false after the message box when it does not open.
bool OpenCurrentRows(CKVRecordset& rs, const KVQuery& query, int& result) {
  result = rs.OpenSQL(query);
  if (result == 0 || result == 1) return true;
  CString message;
  message.Format(L"Невозможно открыть таблицу \"%s\"", kCurrentsTable);
  AfxMessageBox(message, MB_OK);
  return false;
}

CString LikeContained(const CString& text) { return L"%" + SqlLikeText(text) + L"%"; }

}  // namespace

void AddNormDocs(CComboBox& combo, const CString& strList, CString& strChosen) {
  resbuf* items = SplitString(strList, L',');
  for (resbuf* rb = items; rb; rb = rb->rbnext) combo.AddString(rb->resval.rstring);
  FreeRb(items);
  SelectComboItemByText(&combo, strChosen);
}

KVQuery MediaQuery(const LineCurrentRowsQuery& q) {
  CString sql;
  sql.Format(L"SELECT * FROM \"%s\" WHERE DocName=? AND ClassName=? AND IzolNat LIKE ? AND \t\t\t   "
             L"ConductNat=? AND Count=%d",
             kCurrentsTable, q.LoadedCores);
  return KVQuery{sql, {q.DocIDop, q.ClassName, LikeContained(q.IzolNat), q.ConductNat}};
}

KVQuery AllocationQuery(const LineCurrentRowsQuery& q) {
  CString sql;
  sql.Format(L"SELECT * FROM \"%s\" WHERE DocName=? AND ClassName=? AND IzolNat LIKE ? AND ConductNat=? AND "
             L"Media=? AND Count=1",
             kCurrentsTable);
  return KVQuery{sql, {q.DocIDop, q.ClassName, LikeContained(q.IzolNat), q.ConductNat, q.Media}};
}

bool FillMediaItems(CListCtrl& list, const KVQuery& query, const CString& strMedia, int& nChosen) {
  nChosen = -1;
  CKVRecordset rs(&g_db);
  int result = 0;
  if (!OpenCurrentRows(rs, query, result)) return false;
  for (; result == 1 && !rs.IsEOF(); rs.MoveNext()) {
    CString media;
    rs.GetFieldValue(L"Media", media);
    bool known = false;
    for (int i = 0; i < list.GetItemCount() && !known; ++i) known = list.GetItemText(i, 0) == media;
    if (known) continue;
    const int item = list.InsertItem(list.GetItemCount(), media);
    CDBVariant t;
    rs.GetFieldValue(L"MediaT", t);
    if (t.m_dwType != DBVT_NULL) {
      CString text;
      rs.GetFieldValue(L"MediaT", text);
      list.SetItemText(item, 1, FormatDouble(_wtof(text.GetString()), 2));
    }
    if (media == strMedia) nChosen = item;
  }
  if (rs.IsOpen()) rs.Close();
  return true;
}

bool FillAllocationItems(CListBox& list, const KVQuery& query) {
  CKVRecordset rs(&g_db);
  int result = 0;
  if (!OpenCurrentRows(rs, query, result)) return false;
  for (; result == 1 && !rs.IsEOF(); rs.MoveNext()) {
    CString allocation;
    rs.GetFieldValue(L"Allocation", allocation);
    if (list.FindStringExact(-1, allocation) < 0) list.AddString(allocation);
  }
  if (rs.IsOpen()) rs.Close();
  return true;
}
