#include "catalogue/SelectRoomDialog.h"

#include <cwchar>

#include "catalogue/KVRecordset.h"
#include "catalogue/ListSelection.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/WinUser.h"
#include "shell/NumberTexts.h"

CSelectRoomSet::CSelectRoomSet(CDatabase* pDatabase) : CRecordset(pDatabase) {
  m_nDefaultType = snapshot;
  m_nFields = 7;
}

CString CSelectRoomSet::GetDefaultConnect() { return m_pDatabase ? m_pDatabase->GetConnect() : CString(); }
CString CSelectRoomSet::GetDefaultSQL() { return g_strSQL; }

void CSelectRoomSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[ClassName]", ClassName);
  RFX_Text(pFX, L"[Description]", Description);
  RFX_Double(pFX, L"[Pc]", Pc);
  RFX_Double(pFX, L"[Cos]", Cos);
  RFX_Double(pFX, L"[Snom]", Snom);
  RFX_Double(pFX, L"[dP]", dP);
  RFX_Text(pFX, L"[NormDoc]", NormDoc);
}

CSelectRoomDialog::CSelectRoomDialog(CWnd* pParent) : CSchemeElemSelectDialog(IDD_SELECT_ROOM, pParent) {}

BEGIN_MESSAGE_MAP(CSelectRoomDialog, CDialog)
  ON_EN_CHANGE(IDC_ROOM_AREA, &CSelectRoomDialog::OnChangeArea)
END_MESSAGE_MAP()

void CSelectRoomDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ROOM_POWER, m_PowerText);
  DDX_Control(pDX, IDC_ROOM_AREA, m_AreaEdit);
  DDX_Control(pDX, IDC_ROOM_LIST, m_RoomList);
}

BOOL CSelectRoomDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // The area edit is hidden: it carries the caller's area through to OK.
  m_AreaEdit.SetWindowText(FormatDouble(m_dArea, 3));
  m_RoomList.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  RECT rect;
  m_RoomList.GetWindowRect(&rect);
  const double w = rect.right - rect.left;
  m_RoomList.InsertColumn(0, L"Описание", LVCFMT_CENTER, static_cast<int>(w / 1.5));
  m_RoomList.InsertColumn(1, L"Документ", LVCFMT_CENTER, static_cast<int>(w / 4));
  static constexpr LPCTSTR kHeadings[] = {L"Руд на 1 кв.", L"Cos", L"Ном.площадь", L"dP"};
  int column = 2;
  for (LPCTSTR heading : kHeadings) m_RoomList.InsertColumn(column++, heading, LVCFMT_CENTER, static_cast<int>(w / 6));

  CSelectRoomSet set(m_pDatabase);
  if (!m_pDatabase || !CatalogTableExists(*m_pDatabase, m_pRoomOwner->m_strCatalogTable)) {
    CString message;
    message.Format(L"Невозможно открыть таблицу \"%s\"", m_pRoomOwner->m_strCatalogTable.GetString());
    AfxMessageBox(message, MB_OK);
    return TRUE;
  }
  g_strSQL.Format(L"SELECT * FROM \"%s\" WHERE ClassName='%s'", SqlName(m_pRoomOwner->m_strCatalogTable).GetString(),
                  SqlText(m_pRoomOwner->m_ElemData.ClassName).GetString());
  try {
    set.Open(AFX_DB_USE_DEFAULT_TYPE, g_strSQL);
  } catch (CDBException* e) {
    CString message;
    message.Format(L"Невозможно открыть таблицу \"%s\" :%s", m_pRoomOwner->m_strCatalogTable.GetString(),
                   e->m_strError.GetString());
    AfxMessageBox(message, MB_OK);
    e->Delete();
    return TRUE;
  }
  int row = 0;
  for (; !set.IsEOF(); set.MoveNext(), ++row) {
    m_RoomList.InsertItem(row, set.Description);
    m_RoomList.SetItemText(row, 1, set.NormDoc);
    double* values[4] = {&set.Pc, &set.Cos, &set.Snom, &set.dP};
    for (int i = 0; i < 4; ++i)
      if (!set.IsFieldNull(values[i])) m_RoomList.SetItemText(row, i + 2, FormatDouble(*values[i], 3));
  }
  set.Close();
  return TRUE;
}

void CSelectRoomDialog::OnOK() {
  CString area;
  m_AreaEdit.GetWindowText(area);
  m_dArea = std::wcstod(area.GetString(), nullptr);
  const int row = FirstSelectedRowOrAsk(m_RoomList);
  if (row < 0) return;
  m_dPower = std::wcstod(m_RoomList.GetItemText(row, 2).GetString(), nullptr);
  m_pRoomOwner->CosFi = std::wcstod(m_RoomList.GetItemText(row, 3).GetString(), nullptr);
  CDialog::OnOK();
}

void AddSelectRoomResources(HINSTANCE module) {
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  KvAddDialogTemplate(
      module, {IDD_SELECT_ROOM, L"IDD_SELECT_ROOM", L"Установка характеристик квартиры",
               WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, {0, 0, 760, 400},
               {{IDC_ROOM_LIST, L"SysListView32",
                 WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, L"",
                 {10, 10, 750, 330}},
                {-1, L"Static", 0, L"Фактическая площадь", {10, 340, 200, 354}},
                {IDC_ROOM_AREA, L"Edit", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, L"", {210, 340, 300, 356}},
                {-1, L"Static", 0, L"Фактическая уд. мощность на квартиру", {310, 340, 520, 354}},
                {IDC_ROOM_POWER, L"Static", 0, L"", {530, 340, 620, 354}},
                {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", {560, 364, 650, 386}},
                {IDCANCEL, L"Button", kPush, L"Отказаться", {660, 364, 750, 386}}}});
}
