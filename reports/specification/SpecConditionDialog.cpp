#include "reports/specification/SpecConditionDialog.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/nrx/NcDbDictionary.h"
#include "reports/common/RecordStringList.h"
#include "shell/TemporaryResourceOverride.h"

CSpecConditionDialog::CSpecConditionDialog(CWnd* pParent) : CInsertReportDialog(IDD_SPEC_CONDITION, pParent) {}

CSpecConditionDialog::~CSpecConditionDialog() = default;

void CSpecConditionDialog::DoDataExchange(CDataExchange* pDX) {
  CInsertReportDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_SPEC_DEVICES_ONLY, m_nComposeMode);
  DDX_Check(pDX, IDC_SPEC_SHOW_POSITION, m_bShowPosition);
  DDX_Text(pDX, IDC_SPEC_SEPARATOR, m_strSeparator);
}

BOOL CSpecConditionDialog::OnInitDialog() {
  CInsertReportDialog::OnInitDialog();
  if (!m_listAddFiles.GetSafeHwnd()) return TRUE;
  // Only the files at the head of the record: a code-300 entry after any other entry is not one of them.
  NcDbXrecord* rec = GetXRecFromDict(kSpecCondition);
  if (!rec) return TRUE;
  rec->close();
  CStringArray files;
  ReadRecordStringList(kSpecCondition, files);
  m_listAddFiles.ResetContent();
  for (int i = 0; i < files.GetSize(); ++i) m_listAddFiles.AddString(files[i]);
  return TRUE;
}

void CSpecConditionDialog::OnOK() {
  if (CheckReportData() != 1) return;
  CCommonInsertDialog::OnOK();
  MakeSpecification(*this);
}

void DrawSpecification() {
  CTemporaryResourceOverride resources;
  CSpecConditionDialog dlg;
  GetIntFromRootDic(kSpecCondition, 60, dlg.m_nSource);
  GetIntFromRootDic(kSpecCondition, 279, dlg.m_nStartRow);
  GetStringFromRootDic(kSpecCondition, 1, dlg.m_strSeparator);
  dlg.m_nComposeMode = 1;
  dlg.m_strDocClass = kSpecificationClass;
  if (dlg.DoModal() == IDCANCEL) return;
  ModIntInRootDic(kSpecCondition, 60, dlg.m_nSource);
  ModIntInRootDic(kSpecCondition, 279, dlg.m_nStartRow);
  ModStringInRootDic(kSpecCondition, 1, dlg.m_strSeparator);
}

void AddSpecConditionResources(HINSTANCE module) {
  using namespace KvDialogStyle;
  if (KvFindDialogTemplate(module, IDD_SPEC_CONDITION)) return;
  constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL;
  std::vector<KvDialogItem> items = ReportDialogHeadItems(473, 130);
  items.insert(items.end(),
               {{-1, L"Button", kGroupBox, L"Источник", {3, 132, 140, 186}},
                {-1, L"Static", kStatic, L"Внешние файлы", {145, 136, 300, 146}},
                {IDC_REPORT_FILES, L"ListBox", kList | LBS_EXTENDEDSEL, L"", {145, 148, 473, 190}},
                {IDC_REPORT_ADD_FILES, L"Button", kPush, L"Добавить", {145, 194, 205, 208}},
                {IDC_REPORT_REMOVE_FILES, L"Button", kPush, L"Удалить", {210, 194, 270, 208}},
                {-1, L"Button", kGroupBox, L"Режимы компоновки", {3, 212, 240, 262}},
                {IDC_SPEC_DEVICES_ONLY, L"Button", kRadio | WS_GROUP, L"только состав РУ", {7, 222, 235, 232}},
                {IDC_SPEC_ONE_LIST, L"Button", kRadio, L"единый список ", {7, 234, 235, 244}},
                {IDC_SPEC_DEVICES_AND_REST, L"Button", kRadio, L"составы РУ и остальные элементы", {7, 246, 235, 256}},
                {IDC_SPEC_SHOW_POSITION, L"Button", kCheck | WS_GROUP, L"отображать позицию", {250, 222, 400, 232}},
                {-1, L"Static", kStatic, L"Разделитель между значениями свойств", {250, 238, 420, 248}},
                {IDC_SPEC_SEPARATOR, L"Edit", kEdit, L"", {425, 236, 470, 250}},
                {-1, L"Static", kStatic, L"Группы слоёв документов", {7, 270, 140, 280}},
                {IDC_REPORT_LAYER_GROUPS, L"ComboBox", kCombo, L"", {7, 282, 200, 382}},
                {-1, L"Static", kStatic, L"Начальный номер строк с данными", {250, 270, 420, 280}},
                {IDC_REPORT_START_ROW, L"Edit", kEdit, L"", {425, 268, 470, 282}},
                {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {320, 312, 390, 326}},
                {IDCANCEL, L"Button", kPush, L"Отказаться", {400, 312, 470, 326}}});
  KvAddDialogTemplate(module, {IDD_SPEC_CONDITION, L"IDD_SPEC_CONDITION", L"Формирование спецификации", kDialog,
                               {0, 0, 480, 336}, std::move(items)});
}
