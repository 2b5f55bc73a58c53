#include "catalogue/SelectCondImageDialog.h"

#include "catalogue/ElemClassSet.h"
#include "catalogue/KVRecordset.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Prompts.h"
#include "drawingdata/TextSplitting.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/MessageMap.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"
#include "shell/Globals.h"
#include "shell/NumberTexts.h"
#include "shell/SmallDialogs.h"
#include "shell/UgoPreview.h"

BEGIN_MESSAGE_MAP(CSelectCommonCondImageDialog, CDialog)
  ON_WM_PAINT()
  ON_LBN_SELCHANGE(IDC_COND_IMAGE_FILES, &CSelectCommonCondImageDialog::OnSelChangeFileList)
  ON_BN_CLICKED(IDC_COND_IMAGE_FOLDER, &CSelectCommonCondImageDialog::OnChooseFolder)
END_MESSAGE_MAP()

CSelectCommonCondImageDialog::CSelectCommonCondImageDialog(CWnd* pParent)
    : CDialog(IDD_SELECT_COND_IMAGE, pParent) {}

void CSelectCommonCondImageDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_COND_IMAGE_PREVIEW, m_Preview);
  DDX_Control(pDX, IDC_COND_IMAGE_FILES, m_FileList);
}

BOOL CSelectCommonCondImageDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (SubFolder.IsEmpty())
    CurrentFolder = g_strElementsPath;
  else
    CurrentFolder.Format(L"%s\\%s", g_strElementsPath.GetString(), SubFolder.GetString());
  FillFileList();
  return TRUE;
}

// The drawings are found by a pattern that names the folder, so the process's current directory, which the
// host and every other command share, stays as it was.
void CSelectCommonCondImageDialog::FillFileList() {
  m_FileList.ResetContent();
  // Drawings are kept as .dxf; a .dwg of the same name is the same symbol.
  for (const wchar_t* extension : {L"dwg", L"dxf"}) {
    CString pattern;
    pattern.Format(L"%s\\*.%s", CurrentFolder.GetString(), extension);
    resbuf* names = GetFileNamesInFolder(pattern);
    for (const resbuf* rb = names; rb; rb = rb->rbnext) {
      CString name(rb->resval.rstring);
      if (name.GetLength() < 4) continue;
      name = name.Left(name.GetLength() - 4);
      if (m_FileList.FindStringExact(-1, name) == LB_ERR) m_FileList.AddString(name);
    }
    FreeRb(names);
  }
  m_FileList.SetHorizontalExtent(GetListBoxTextWidth(m_FileList));
}

void CSelectCommonCondImageDialog::OnPaint() {
  CPaintDC dc(this);
  GetUgoFilePath(&m_Preview, SymbolPath);
}

void CSelectCommonCondImageDialog::OnSelChangeFileList() {
  SymbolName.Empty();
  Invalidate();
  if (m_FileList.GetCount() > 0 && m_FileList.GetCurSel() >= 0) m_FileList.GetText(m_FileList.GetCurSel(), SymbolName);
  SymbolPath.Format(L"%s\\%s.dwg", CurrentFolder.GetString(), SymbolName.GetString());
  Invalidate();
}

void CSelectCommonCondImageDialog::OnChooseFolder() {
  CPathDialog dialog(this);
  dialog.m_strInitialFolder = g_strElementsPath;
  if (dialog.DoModal() != IDOK) return;
  CurrentFolder = dialog.GetFolderPath();
  FillFileList();
}

void CSelectCommonCondImageDialog::OnOK() {
  if (m_FileList.GetCount() > 0 && m_FileList.GetCurSel() < 0) {
    AfxMessageBox(L"Не выбран файл УГО", MB_OK);
    return;
  }
  CDialog::OnOK();
}

BEGIN_MESSAGE_MAP(CSelectElemCondImageDialog, CSelectCommonCondImageDialog)
  ON_WM_PAINT()
  ON_LBN_SELCHANGE(IDC_COND_IMAGE_FILES, &CSelectElemCondImageDialog::OnSelChangeFileList)
END_MESSAGE_MAP()

CSelectElemCondImageDialog::CSelectElemCondImageDialog(CWnd* pParent) : CSelectCommonCondImageDialog(pParent) {}

void CSelectElemCondImageDialog::DoDataExchange(CDataExchange* pDX) {
  CSelectCommonCondImageDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_COND_IMAGE_CLASS_LIST, m_ClassList);
}

BOOL CSelectElemCondImageDialog::OnInitDialog() {
  CSelectCommonCondImageDialog::OnInitDialog();
  FillClassSymbolList();
  return TRUE;
}

void CSelectElemCondImageDialog::FillClassSymbolList() {
  m_ClassList.ResetContent();
  // Luminaires described by photometric files have no symbol list of their own.
  if (InterfaceCode == L"КИ.СВЕТИЛЬНИК.LDT" || InterfaceCode == L"КИ.СВЕТИЛЬНИК.IES" || ClassName.IsEmpty()) return;
  if (!CatalogDatabase) return;
  CElemClassSet set(ClassFormat, CatalogDatabase);
  CString sql;
  sql.Format(L"SELECT *  FROM \"Классы\" WHERE ClassName='%s'", SqlText(ClassName).GetString());
  if (set.OpenSQL(sql, FALSE, TRUE) != 1) return;
  for (; !set.IsEOF(); set.MoveNext()) {
    if (set.IsFieldNull(&set.m_BlockList)) continue;
    resbuf* parts = SplitString(set.m_BlockList, L',');
    for (const resbuf* rb = parts; rb; rb = rb->rbnext) {
      bool held = false;
      for (int i = 0; i < m_ClassList.GetCount() && !held; ++i) {
        CString entry;
        m_ClassList.GetText(i, entry);
        held = entry == rb->resval.rstring;
      }
      if (!held) m_ClassList.AddString(rb->resval.rstring);
    }
    FreeRb(parts);
  }
  set.Close();
  m_ClassList.SetHorizontalExtent(GetListBoxTextWidth(m_ClassList));
}

void CSelectElemCondImageDialog::OnSelChangeFileList() {
  m_ClassList.SetCurSel(-1);
  CSelectCommonCondImageDialog::OnSelChangeFileList();
}

void AddSelectCondImageResources(HINSTANCE module) {
  if (KvFindDialogTemplate(module, IDD_SELECT_COND_IMAGE)) return;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  constexpr DWORD kList = WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | WS_BORDER | LBS_NOTIFY;
  KvAddDialogTemplate(
      module,
      {IDD_SELECT_COND_IMAGE, L"IDD_SELECT_COND_IMAGE", L"Выбор УГО",
       WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, {0, 0, 420, 300},
       {{IDC_COND_IMAGE_FILES, L"ListBox", WS_VISIBLE | kList | LBS_SORT, L"", {10, 10, 200, 240}},
        {IDC_COND_IMAGE_PREVIEW, L"Static", WS_VISIBLE | SS_BLACKFRAME, L"", {210, 10, 410, 160}},
        {IDC_COND_IMAGE_CLASS_LIST, L"ListBox", kList, L"", {210, 170, 410, 240}},
        {-1, L"Static", WS_VISIBLE, L"Выбранный каталог", {10, 248, 150, 262}},
        {IDC_COND_IMAGE_FOLDER, L"Button", kPush, L"Выбрать каталог", {160, 246, 300, 264}},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {110, 272, 200, 292}},
        {IDCANCEL, L"Button", kPush, L"Отказаться", {220, 272, 310, 292}}}});
}
