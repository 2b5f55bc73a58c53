#include "lighting/calculation/ZonePickDialogs.h"

#include <cwchar>

#include "catalogue/KVRecordset.h"
#include "lighting/calculation/ZonePickSets.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/Database.h"
#include "platform/mfc/MessageBox.h"
#include "shell/NumberTexts.h"

namespace {

const wchar_t kMediaTable[] = L"Среды помещений по ПУЭ";
const wchar_t kCombinTable[] = L"Коэффициенты отражения Сочетания";
const wchar_t kMediaFailure[] = L"Невозможно открыть таблицу  \"Среды помещений по ПУЭ\" :%s";
const wchar_t kCombinFailure[] = L"Невозможно открыть таблицу  \"Коэффициенты отражения Сочетания\" :%s";
const wchar_t kRefNoChoice[] = L"Не выбран коэффициент отражения";

// Walks an open set from its first row, then closes it.
template <class Set, class RowFn>
void ForEachRow(Set& set, RowFn row) {
  for (; !set.IsEOF(); set.MoveNext()) row();
  set.Close();
}

std::vector<CZonePickDialog::Column> HazardColumns(int parts) {
  // Both widths depend on the parts of the list's width the first column takes; a stateless lambda each.
  if (parts == 10)
    return {{L"Зона", [](int W) { return W / 10; }}, {L"Пояснение", [](int W) { return (W / 10) * 9 - 1; }}};
  return {{L"Зона", [](int W) { return W / 12; }}, {L"Пояснение", [](int W) { return (W / 12) * 11 - 1; }}};
}

}  // namespace

BEGIN_MESSAGE_MAP(CZonePickDialog, CDialog)
END_MESSAGE_MAP()

CZonePickDialog::CZonePickDialog(UINT idd, int listId, const wchar_t* failure, const wchar_t* noChoice,
                                 std::vector<Column> columns, CWnd* pParent)
    : CDialog(idd, pParent), m_nListId(listId), m_szFailure(failure), m_szNoChoice(noChoice),
      m_columns(std::move(columns)) {}

void CZonePickDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, m_nListId, m_List);
}

BOOL CZonePickDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  RECT rc;
  m_List.GetWindowRect(&rc);
  const int W = rc.right > rc.left ? rc.right - rc.left : rc.left - rc.right;
  for (int i = 0; i < static_cast<int>(m_columns.size()); ++i)
    m_List.InsertColumn(i, m_columns[i].header, LVCFMT_LEFT, m_columns[i].width(W));
  try {
    FillList();
  } catch (CDBException* e) {
    ShowOpenFailure(e);
  }
  return TRUE;
}

void CZonePickDialog::OnOK() {
  POSITION pos = m_List.GetFirstSelectedItemPosition();
  if (!pos) {
    AfxMessageBox(m_szNoChoice, MB_OK);
    return;
  }
  if (TakeRow(m_List.GetNextSelectedItem(pos))) CDialog::OnOK();
}

void CZonePickDialog::AddRow(std::initializer_list<CString> texts) {
  int row = -1, column = 0;
  for (const CString& text : texts) {
    if (column == 0)
      row = m_List.InsertItem(m_List.GetItemCount(), text);
    else
      m_List.SetItemText(row, column, text);
    ++column;
  }
}

void CZonePickDialog::ShowOpenFailure(CDBException* e) const {
  CString text;
  text.Format(m_szFailure, e->m_strError.GetString());
  e->Delete();
  AfxMessageBox(text, MB_OK);
}

CHazardZoneDialog::CHazardZoneDialog(UINT idd, int listId, const wchar_t* table, const wchar_t* failure,
                                     const wchar_t* noChoice, int parts, CWnd* pParent)
    : CZonePickDialog(idd, listId, failure, noChoice, HazardColumns(parts), pParent), m_szTable(table) {}

void CHazardZoneDialog::FillList() {
  CHazardZoneSet set;
  g_strSQL.Format(L"SELECT * FROM \"%s\"", m_szTable);
  set.Open(AFX_DB_USE_DEFAULT_TYPE, g_strSQL);
  ForEachRow(set, [&] { AddRow({set.m_Name, set.m_Description}); });
}

bool CHazardZoneDialog::TakeRow(int row) {
  m_strZone = m_List.GetItemText(row, 0);
  return true;
}

CFireZoneDialog::CFireZoneDialog(CWnd* pParent)
    : CHazardZoneDialog(IDD_FIRE_ZONE, IDC_FIRE_ZONE_LIST, L"Пожароопасные зоны по ПУЭ",
                        L"Невозможно открыть таблицу  \"Пожароопасные зоны по ПУЭ\" :%s",
                        L"Не выбрана пожароопасная зона", 10, pParent) {}

CBreakZoneDialog::CBreakZoneDialog(CWnd* pParent)
    : CHazardZoneDialog(IDD_BREAK_ZONE, IDC_BREAK_ZONE_LIST, L"Взрывоопасные зоны по ПУЭ",
                        L"Невозможно открыть таблицу  \"Взрывоопасные зоны по ПУЭ\" :%s",
                        L"Не выбрана взрывоопасная зона", 12, pParent) {}

CMediaDialog::CMediaDialog(CWnd* pParent)
    : CZonePickDialog(IDD_MEDIA, IDC_MEDIA_LIST, kMediaFailure, L"Не выбрана среда помещения",
                      {{L"Среда", [](int W) { return W / 3 - 1; }}, {L"Пояснение", [](int W) { return W / 2; }}},
                      pParent) {}

void CMediaDialog::FillList() {
  CMediaSet set;
  g_strSQL.Format(L"SELECT * FROM \"%s\"", kMediaTable);
  set.Open(AFX_DB_USE_DEFAULT_TYPE, g_strSQL);
  ForEachRow(set, [&] { AddRow({set.m_Name, set.m_Description}); });
}

// The name goes to the second query as a parameter, so a name with an apostrophe is found too.
bool CMediaDialog::TakeRow(int row) {
  m_strName = m_List.GetItemText(row, 0);
  CMediaSet set;
  g_strSQL.Format(L"SELECT * FROM \"%s\" WHERE Name=?", kMediaTable);
  set.m_kvParams = {m_strName};
  try {
    set.Open(AFX_DB_USE_DEFAULT_TYPE, g_strSQL);
  } catch (CDBException* e) {
    ShowOpenFailure(e);
    return false;
  }
  if (!set.IsEOF()) m_strCode = set.m_Code;
  set.Close();
  return true;
}

CRefDialog::CRefDialog(UINT idd, int listId, const wchar_t* table, const wchar_t* failure, CWnd* pParent)
    : CZonePickDialog(idd, listId, failure, kRefNoChoice,
                      {{L"Описание", [](int W) { return W / 2; }}, {L"Коэффициент", [](int W) { return W / 4; }}},
                      pParent),
      m_szTable(table) {}

void CRefDialog::FillList() {
  CReflectionSet set;
  g_strSQL.Format(L"SELECT * FROM \"%s\"", m_szTable);
  set.Open(AFX_DB_USE_DEFAULT_TYPE, g_strSQL);
  ForEachRow(set, [&] { AddRow({set.m_Description, FormatDouble(set.m_K, 2)}); });
}

bool CRefDialog::TakeRow(int row) {
  m_dRef = std::wcstod(m_List.GetItemText(row, 1).GetString(), nullptr);
  return true;
}

CWallRefDialog::CWallRefDialog(CWnd* pParent)
    : CRefDialog(IDD_WALL_REF, IDC_WALL_REF_LIST, L"Коэффициенты отражения от стен",
                 L"Невозможно открыть таблицу  \"Коэффициенты отражения от стен\" :%s", pParent) {}

CCeilRefDialog::CCeilRefDialog(CWnd* pParent)
    : CRefDialog(IDD_CEIL_REF, IDC_CEIL_REF_LIST, L"Коэффициенты отражения от потолка",
                 L"Невозможно открыть таблицу \"Коэффициенты отражения от потолка\" :%s", pParent) {}

CWorkSurfaceRefDialog::CWorkSurfaceRefDialog(CWnd* pParent)
    : CRefDialog(IDD_WORK_SURFACE_REF, IDC_WORK_SURFACE_REF_LIST, L"Коэффициенты отражения от рабочей поверхности",
                 L"Невозможно открыть таблицу  \"Коэффициенты отражения от рабочей поверхности\" :%s", pParent) {}

RefCombinDialog::RefCombinDialog(CWnd* pParent)
    : CZonePickDialog(IDD_REF_COMBIN, IDC_REF_COMBIN_LIST, kCombinFailure, L"Не выбрано сочетание",
                      {{L"Сочетание", [](int W) { return W; }}}, pParent) {}

void RefCombinDialog::FillList() {
  RefCombinSet set;
  g_strSQL.Format(L"SELECT * FROM \"%s\" WHERE Var=%d", kCombinTable, 1);
  set.Open(AFX_DB_USE_DEFAULT_TYPE, g_strSQL);
  ForEachRow(set, [&] { AddRow({set.m_RefCombin}); });
}

// The name goes to the second query as a parameter; the set takes the query from the shared string.
bool RefCombinDialog::TakeRow(int row) {
  RefCombinSet set;
  g_strSQL.Format(L"SELECT * FROM \"%s\" WHERE Var=%d And RefCombin=?", kCombinTable, 1);
  set.m_kvParams = {m_List.GetItemText(row, 0)};
  try {
    set.Open();
  } catch (CDBException* e) {
    ShowOpenFailure(e);
    return false;
  }
  if (!set.IsEOF()) {
    m_dCeil = set.m_RefC;
    m_dWall = set.m_RefW;
    m_dSurf = set.m_RefS;
  }
  set.Close();
  return true;
}
