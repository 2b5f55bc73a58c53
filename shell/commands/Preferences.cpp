/*
 * Shows one modal dialog over the settings kept in records of the drawing's root dictionary, and
 * stores them again only after OK. Values travel from the record to public dialog members, through
 * the data exchange to the controls, and back the same way. Network files are reached through the
 * function pointers in g_PreferenceNetwork, and the code tests each pointer before calling it. The
 * file and source lists are refilled from the drawings open at that moment. The button handlers
 * act at once, so Cancel does not take back what they did.
 */
#include "shell/commands/Preferences.h"

#include <algorithm>
#include <cwchar>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/MessageMap.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"
#include "shell/DocData.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"
#include "platform/mfc/NumberDomain.h"

namespace {

// The record that holds most of the settings; the numbers passed along with it select the single
// values inside it.
const wchar_t* const kPref = L"KV_SCHEME_PREF";
// The combo box is a pure drop-down list, so only a scale from this array can be selected. The
// fallback 1:100 has to stay among them.
const wchar_t* const kScales[] = {L"1:1", L"1:20", L"1:50", L"1:75", L"1:100", L"1:200", L"1:500", L"1:1000"};

// The id is that of the "?" button itself, so OnHelp can look up the text directly by the command
// it receives.
struct HelpText {
  UINT id;
  const wchar_t* text;
};
// A new entry also needs its button in the template and its id inside one of the OnHelp ranges of
// the message map.
const HelpText kHelp[] = {
    {1869, L"При включённом режиме расчёт нагрузок выполняется по установленной мощности\nПри выключённом режиме "
           L"расчёт выполняется с использованием Ки/Кс"},
    {1870, L"Включенное состояние означает, что владелец файла разрешает сохранение результатов расчётов и "
           L"справочных данных"},
    {1871, L"Включенное состояние означает,что сетевые файлы открываются автоматически при выполнении расчётов и "
           L"автоматически закрываются после выполнения. Это увеличивает время выполнения операций на время "
           L"открытия файлов.\nВыключенное состояние означает, что сетевые файлы открываются пользователем вручную "
           L"на время, согласованное с владельцами других сетевых файлов, после чего также вручную закрываются"},
    {1872, L"При выполнении расчётов программа открывает все сетевые файлы. Список файлов может быть сформирован "
           L"2-мя способами.\nВключенное состояние означает, что заранее формируется промежуточный список сетевых "
           L"файлов, который сохраняется в чертеже.\nПри выключенном состоянии всегда формируется актуальный "
           L"список сетевых файлов для чего программой запускается поисковый процесс, связанный с неоднократным "
           L"открыванием и закрыванием сетевых файлов.\nИспользование списка позволяет сократить общее время на "
           L"выполнение расчётов. При этом следует контролировать актуальный состав сетевых файлов и их параметров"},
    {1830, L"   Зона захвата представляет собой секущую рамку, с помощью которой формируется предварительный список "
           L"элементов, расположенных в зонах вершинных точек соединений.\n   Использование предварительных списков "
           L"значительно ускоряет процесс фомирования списков элементов, имеющих графический контакт с вершинными "
           L"точкамипо заданным в элементах условиям графического контакта.\n   Используется в процессах "
           L"формирования кабельного журнала и других процессах, где используется графический контакт между "
           L"соединениями и остальными элементами"},
};

// The int settings of the scheme record and the members that show them.
struct IntField {
  // The code within the kPref record. Changing one orphans the value in drawings already saved.
  int code;
  int CPreferenceDialog::*member;
};
// ReadSettings and WriteSettings both walk this table, so an int setting added here is loaded and
// stored without further code. It still needs its own line in DoDataExchange.
const IntField kInts[] = {
    {65, &CPreferenceDialog::m_nCalcForAllIP},  {66, &CPreferenceDialog::m_nNoKsLoads},
    {67, &CPreferenceDialog::m_nMaxLoadP},      {68, &CPreferenceDialog::m_nMaxLoadQ},
    {69, &CPreferenceDialog::m_nNeutralNodes},  {170, &CPreferenceDialog::m_nNoKsStart},
    {172, &CPreferenceDialog::m_nReturnEmbedded}, {173, &CPreferenceDialog::m_nLayerContact},
    {174, &CPreferenceDialog::m_nFragmentByLine}, {177, &CPreferenceDialog::m_nSaveResults},
    {178, &CPreferenceDialog::m_nAutoOpen},     {179, &CPreferenceDialog::m_nRefreshList},
    {270, &CPreferenceDialog::m_nUseFileList},  {272, &CPreferenceDialog::m_nPowerUnit},
};

// The path without its folders: every part up to a separator that is not the first character goes.
CString FileNameOf(const CString& path) {
  // ReverseFind gives -1 for a missing separator, so the larger result is the last separator of
  // either kind. For C:\nets\a.dwg the results are 7 and -1, and Mid(8) gives a.dwg. For \a.dwg
  // the result is 0 and the path comes back whole.
  const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  return slash > 0 ? path.Mid(slash + 1) : path;
}

// Without a hook this does nothing, so the handlers can call it without a test of their own.
void OpenNetworkFiles(bool forWrite) {
  if (g_PreferenceNetwork.openFiles) g_PreferenceNetwork.openFiles(forWrite);
}

// The flag decides whether changes in the network files are kept when they close; a missing hook
// makes the call do nothing.
void CloseNetworkFiles(bool save) {
  if (g_PreferenceNetwork.closeFiles) g_PreferenceNetwork.closeFiles(save);
}

// Works by id because most of these buttons have no member control. An id that is not in the
// dialog is passed over.
void EnableDlgItem(CWnd* dlg, int id, bool enable) {
  if (CWnd* item = dlg->GetDlgItem(id)) item->EnableWindow(enable ? TRUE : FALSE);
}

// Has to run before DoModal, because the dialog's first data exchange copies these members into
// the controls.
void ReadSettings(CPreferenceDialog& dlg) {
  GetStringFromRootDic(kPref, 1, dlg.m_strProjectFolder);
  GetStringFromRootDic(kPref, 2, dlg.m_strScale);
  // An empty scale would match no entry of the drop-down list.
  if (dlg.m_strScale.IsEmpty()) dlg.m_strScale = L"1:100";
  GetStringFromRootDic(kPref, 307, dlg.m_strSourcePath);
  // 17 is the size of the buffer: up to 16 hexadecimal digits of a 64-bit handle and the
  // terminating zero.
  GetStringFromRootDic(kPref, 308, dlg.m_szSourceHandle, 17);
  for (const auto& f : kInts) GetIntFromRootDic(kPref, f.code, dlg.*f.member);
  GetRealFromRootDic(kPref, 39, dlg.m_dCaptureZone);
  // The record keeps the power a thousand times smaller than the dialog shows it: a stored 0.06
  // appears as 60 watts. The scaling is tied to a successful read, and WriteSettings divides by
  // the same 1000.
  if (GetRealFromRootDic(kPref, 45, dlg.m_dMinPower)) dlg.m_dMinPower *= 1000.0;
  GetStringFromRootDic(L"KV_CONNECTION_INFORMATION", 1, dlg.m_strSeparator);
  GetRealFromRootDic(L"KV_LIGHT_PREF", 47, dlg.m_dNorthAngle);
}

// Mirrors ReadSettings code for code; a setting changed in one must be changed in the other.
void WriteSettings(const CPreferenceDialog& dlg) {
  ModStringInRootDic(kPref, 1, dlg.m_strProjectFolder);
  // The folder is stored under two codes, but ReadSettings takes it from code 1 alone, so the two
  // must be written together to stay equal.
  ModStringInRootDic(kPref, 309, dlg.m_strProjectFolder);
  ModStringInRootDic(kPref, 2, dlg.m_strScale);
  ModStringInRootDic(kPref, 307, dlg.m_strSourcePath);
  ModStringInRootDic(kPref, 308, dlg.m_szSourceHandle);
  for (const auto& f : kInts) ModIntInRootDic(kPref, f.code, dlg.*f.member);
  ModRealInRootDic(kPref, 39, dlg.m_dCaptureZone);
  // Back to the stored unit: 60 watts become 0.06.
  ModRealInRootDic(kPref, 45, dlg.m_dMinPower / 1000.0);
  ModStringInRootDic(L"KV_CONNECTION_INFORMATION", 1, dlg.m_strSeparator);
  ModRealInRootDic(L"KV_LIGHT_PREF", 47, dlg.m_dNorthAngle);
  // These two flags have no dialog members. The data exchange puts them straight into the document
  // data, and they are copied from there into the record.
  const CDocData& doc = GetCurDocData();
  ModIntInRootDic(kPref, 273, doc.m_nReportBaseErrors);
  ModIntInRootDic(kPref, 274, doc.m_nReportRecordErrors);
}

}  // namespace

// Repeated calls are harmless: once the module has the template, the function returns before
// adding it again.
void AddPreferencesResources(HINSTANCE module) {
  if (KvFindDialogTemplate(module, IDD_PREFERENCES)) return;
  constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  // Carries no WS_GROUP of its own. The first button of each pair adds it, since DDX_Radio starts
  // at the group's first button and counts from there; the check box after the second pair has
  // WS_GROUP to end that group.
  constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
  constexpr DWORD kFrame = WS_VISIBLE | BS_GROUPBOX;
  // Single selection lets OnOK take one row as the chosen source, and LVS_SHOWSELALWAYS keeps that
  // row visibly marked when the focus moves to another control.
  constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
  // The ids are plain numbers repeated in DoDataExchange, the message map and the handlers, so
  // renumbering a control means changing all of them. Rectangles are left, top, right, bottom:
  // {465, 256, 605, 274} is 140 wide and 18 high. Check box 1859 is created disabled, so its
  // stored value passes through the dialog unchanged.
  KvAddDialogTemplate(
      module,
      {IDD_PREFERENCES, L"IDD_PREFERENCES", L"Установки", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
       {0, 0, 760, 600},
       {{-1, L"Button", kFrame, L"Установка/Редактирование", {5, 5, 455, 150}},
        {-1, L"Static", WS_VISIBLE, L"Единицы мощости ЭП по умолчанию", {10, 18, 220, 30}},
        {1808, L"Button", kRadio | WS_GROUP | WS_TABSTOP, L"ватты", {230, 18, 300, 30}},
        {1809, L"Button", kRadio, L"киловатты", {310, 18, 400, 30}},
        {-1, L"Static", WS_VISIBLE, L"Минимальная мощность, вт", {10, 34, 220, 46}},
        {1655, L"Edit", kEdit, L"", {230, 32, 300, 46}},
        {-1, L"Static", WS_VISIBLE,
         L"Указывать фрагмент соединения-объекта при задании свойств фрагмента", {10, 50, 450, 62}},
        {845, L"Button", kRadio | WS_GROUP | WS_TABSTOP, L"начальной точкой фрагмента", {10, 64, 220, 76}},
        {846, L"Button", kRadio, L"пересекающей фрагмент линией", {230, 64, 450, 76}},
        {622, L"Button", kCheck | WS_GROUP,
         L"Возвращать встроенные элементы при выполнении команды редактирования элемента", {10, 80, 450, 92}},
        {-1, L"Static", WS_VISIBLE,
         L"Отделять для групповых соединений название группы от номера участка символами", {10, 96, 380, 108}},
        {586, L"Edit", kEdit, L"", {390, 94, 450, 108}},
        {-1, L"Static", WS_VISIBLE, L"Рабочий каталог проектных БД", {10, 114, 200, 126}},
        {1821, L"Edit", kEdit, L"", {210, 112, 450, 126}},
        {-1, L"Button", kFrame, L"Вычисления", {5, 155, 455, 290}},
        {-1, L"Static", WS_VISIBLE,
         L"Принимать расчётную мощность узла не менее мощности самой мощной нагрузки", {10, 168, 450, 180}},
        {1879, L"Button", kCheck, L"для активной мощности", {10, 182, 220, 194}},
        {1880, L"Button", kCheck, L"для реактивной мощности", {230, 182, 450, 194}},
        {971, L"Button", kCheck, L"Контролировать формирование нейтральных узлов в РУ-контейнере", {10, 198, 450, 210}},
        {1868, L"Button", kCheck, L"Отключить использование коэффициента спроса Кс при расчете нагрузок",
         {10, 214, 420, 226}},
        {1869, L"Button", kPush, L"?", {425, 212, 450, 226}},
        {1873, L"Button", kCheck, L"Отключить использование коэффициента спроса Кс при расчете пусковых режимов",
         {10, 230, 450, 242}},
        {1859, L"Button", kCheck | WS_DISABLED, L"Выполнять расчёт для всех ИП", {10, 246, 450, 258}},
        {1653, L"Button", kPush, L"Параметры сети по умолчанию", {10, 262, 220, 280}},
        {-1, L"Button", kFrame, L"Построения", {5, 295, 455, 430}},
        {-1, L"Static", WS_VISIBLE,
         L"Установить значение угла между осью +Y чертежа и направлением на север, град", {10, 308, 380, 320}},
        {307, L"Edit", kEdit, L"", {390, 306, 450, 320}},
        {-1, L"Static", WS_VISIBLE, L"Отсчёт угла от +Y по часовой стрелке", {10, 322, 380, 334}},
        {1810, L"Button", kCheck,
         L"Подтверждать графический контакт условием нахождения контактируемых элементов в одном наборе слоёв "
         L"документа",
         {10, 338, 450, 350}},
        {-1, L"Static", WS_VISIBLE, L"Установить размер зоны захвата элементов соединениями по умолчанию",
         {10, 354, 350, 366}},
        {1829, L"Edit", kEdit, L"", {360, 352, 420, 366}},
        {1830, L"Button", kPush, L"?", {425, 352, 450, 366}},
        {-1, L"Static", WS_VISIBLE, L"Зона захвата - секущая рамка с центром в вершинной точке  соединения",
         {10, 368, 450, 380}},
        {-1, L"Button", kFrame, L"Документы", {5, 435, 455, 480}},
        {-1, L"Static", WS_VISIBLE, L"Масштаб документа по умолчанию", {10, 450, 220, 462}},
        {438, L"ComboBox", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, L"", {230, 448, 330, 540}},
        {-1, L"Button", kFrame, L"Участие в тестировании", {5, 485, 455, 530}},
        {588, L"Button", kCheck, L"выдавать в командную строку сведения об ошибках доступа к базам",
         {10, 498, 450, 510}},
        {589, L"Button", kCheck,
         L"выдавать в командную строку сведения об ошибках доступа к словарям и записям элементов", {10, 512, 450, 524}},
        {-1, L"Static", WS_VISIBLE, L"Многофайловый режим", {465, 5, 755, 17}},
        {1401, L"Button", kCheck, L"сохранять результаты расчётов и справочн.записей", {465, 20, 730, 32}},
        {1870, L"Button", kPush, L"?", {735, 18, 755, 32}},
        {1405, L"Button", kCheck, L"открывать и закрывать сетевые файлы автоматически", {465, 36, 730, 48}},
        {1871, L"Button", kPush, L"?", {735, 34, 755, 48}},
        {1409, L"Button", kCheck, L"использовать промежуточный список сетевых файлов", {465, 52, 730, 64}},
        {1872, L"Button", kPush, L"?", {735, 50, 755, 64}},
        {1408, L"Button", kCheck, L"обновлять список сетевых файлов при загрузке", {465, 68, 755, 80}},
        {1410, L"Static", WS_VISIBLE, L"", {465, 86, 755, 98}},
        {1258, L"SysListView32", kList, L"", {465, 100, 755, 250}},
        {1402, L"Button", kPush, L"Открыть для чтения", {465, 256, 605, 274}},
        {1403, L"Button", kPush, L"Открыть для записи", {615, 256, 755, 274}},
        {1406, L"Button", kPush, L"Закрыть с сохранением", {465, 278, 605, 296}},
        {1407, L"Button", kPush, L"Закрыть без сохранения", {615, 278, 755, 296}},
        {1404, L"Button", kPush, L"Обновить", {465, 300, 605, 318}},
        {-1, L"Static", WS_VISIBLE, L"Источники питания сетевых файлов", {465, 326, 755, 338}},
        {1259, L"SysListView32", kList, L"", {465, 340, 755, 510}},
        {-1, L"Static", WS_VISIBLE, L"Для установки активности ИП выделить его в списке и выйти по OK",
         {465, 514, 755, 540}},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {250, 560, 350, 585}},
        {IDCANCEL, L"Button", kPush, L"Отказаться", {410, 560, 510, 585}}}});
}

// The range form is used even for the single id 1830 because it passes the command id to the
// handler, which OnHelp needs to find its text.
BEGIN_MESSAGE_MAP(CPreferenceDialog, CDialog)
  ON_COMMAND_RANGE(1830, 1830, &CPreferenceDialog::OnHelp)
  ON_COMMAND_RANGE(1869, 1872, &CPreferenceDialog::OnHelp)
  ON_BN_CLICKED(1409, &CPreferenceDialog::OnUseFileList)
  ON_BN_CLICKED(1405, &CPreferenceDialog::OnAutoOpen)
  ON_BN_CLICKED(1404, &CPreferenceDialog::OnRefreshFileList)
  ON_BN_CLICKED(1402, &CPreferenceDialog::OnOpenForRead)
  ON_BN_CLICKED(1403, &CPreferenceDialog::OnOpenForWrite)
  ON_BN_CLICKED(1406, &CPreferenceDialog::OnCloseWithSave)
  ON_BN_CLICKED(1407, &CPreferenceDialog::OnCloseWithoutSave)
  ON_BN_CLICKED(1653, &CPreferenceDialog::OnNetworkDefaults)
END_MESSAGE_MAP()

PreferenceNetworkHooks g_PreferenceNetwork;

CPreferenceDialog::CPreferenceDialog(CWnd* pParent) : CDialog(IDD_PREFERENCES, pParent) {}

// Runs in both directions: CDialog::OnInitDialog fills the controls from the members, and
// CDialog::OnOK reads them back. Between those two calls the value members do not follow the
// controls, which is why the click handlers ask the check boxes themselves.
void CPreferenceDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  CDocData& doc = GetCurDocData();
  // The member receives the zero-based position in the group: 0 for button 1808 (watts), 1 for
  // button 1809 (kilowatts).
  DDX_Radio(pDX, 1808, m_nPowerUnit);
  DDX_Number(pDX, 1655, m_dMinPower, KvDomain::NonNegative);
  DDX_Radio(pDX, 845, m_nFragmentByLine);
  DDX_Check(pDX, 622, m_nReturnEmbedded);
  DDX_Text(pDX, 586, m_strSeparator);
  DDX_Check(pDX, 1879, m_nMaxLoadP);
  DDX_Check(pDX, 1880, m_nMaxLoadQ);
  DDX_Check(pDX, 971, m_nNeutralNodes);
  DDX_Check(pDX, 1868, m_nNoKsLoads);
  DDX_Check(pDX, 1873, m_nNoKsStart);
  DDX_Check(pDX, 1859, m_nCalcForAllIP);
  DDX_Number(pDX, 307, m_dNorthAngle, KvDomain::Angle);
  DDX_Check(pDX, 1810, m_nLayerContact);
  DDX_Number(pDX, 1829, m_dCaptureZone, KvDomain::NonNegative);
  DDX_CBString(pDX, 438, m_strScale);
  DDX_Check(pDX, 1401, m_nSaveResults);
  DDX_Check(pDX, 1405, m_nAutoOpen);
  DDX_Check(pDX, 1409, m_nUseFileList);
  DDX_Check(pDX, 1408, m_nRefreshList);
  // Bound to the document data rather than to a member, so the dialog shows the document's current
  // flags and OK changes them there directly.
  DDX_Check(pDX, 588, doc.m_nReportBaseErrors);
  DDX_Check(pDX, 589, doc.m_nReportRecordErrors);
  DDX_Text(pDX, 1821, m_strProjectFolder);
  // The first exchange attaches the control members to their windows; before that they must not be
  // used.
  DDX_Control(pDX, 1405, m_AutoOpenButton);
  DDX_Control(pDX, 1401, m_SaveResultsButton);
  DDX_Control(pDX, 1409, m_UseListButton);
  DDX_Control(pDX, 1408, m_RefreshButton);
  DDX_Control(pDX, 1821, m_ProjectFolderEdit);
  DDX_Control(pDX, 1410, m_FileListName);
  DDX_Control(pDX, 1258, m_FileList);
  DDX_Control(pDX, 1259, m_SourceList);
}

BOOL CPreferenceDialog::OnInitDialog() {
  // The combo box has no member, and the members are not attached yet anyway, so it is fetched by
  // id. The scales must be in it before the base call, whose data exchange selects m_strScale
  // among them.
  auto* scale = static_cast<CComboBox*>(GetDlgItem(438));
  if (scale && scale->GetCount() == 0)
    for (const wchar_t* s : kScales) scale->AddString(s);
  // From here on the control members are attached and show the loaded values.
  CDialog::OnInitDialog();
  if (m_nUseFileList) {
    m_FileListName.SetWindowText(L"Промежуточный список сетевых файлов");
  } else {
    // Both the member and the check box are cleared, since the exchange has already copied the
    // stored value to the screen. After OK the setting is stored as 0.
    m_nRefreshList = 0;
    m_RefreshButton.SetCheck(0);
    m_RefreshButton.EnableWindow(FALSE);
    EnableDlgItem(this, 1404, false);
    m_FileListName.SetWindowText(L"Актуальный список сетевых файлов");
  }
  // The template creates these buttons enabled, so only the automatic mode needs a call here.
  if (m_nAutoOpen) EnableFileButtons(false);

  for (CListCtrl* list : {&m_FileList, &m_SourceList}) list->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  RECT rect;
  m_FileList.GetWindowRect(&rect);
  // Column widths are integer shares of the list's width. For 300 pixels they are 100, 50 and 200,
  // together 350, so the list scrolls sideways.
  int w = rect.right - rect.left;
  m_FileList.InsertColumn(0, L"Имя", LVCFMT_CENTER, w / 3);
  m_FileList.InsertColumn(1, L"Разреш.сохр.", LVCFMT_LEFT, w / 3 / 2);
  m_FileList.InsertColumn(2, L"Результат дистанц.открытия", LVCFMT_LEFT, w / 3 * 2);
  m_SourceList.GetWindowRect(&rect);
  w = rect.right - rect.left;
  // For 400 pixels the first four columns get 50, 100, 100 and 200.
  m_SourceList.InsertColumn(0, L"Обознач", LVCFMT_CENTER, w / 4 / 2);
  m_SourceList.InsertColumn(1, L"Режим", LVCFMT_CENTER, w / 4);
  m_SourceList.InsertColumn(2, L"Файл", LVCFMT_LEFT, w / 4);
  m_SourceList.InsertColumn(3, L"Путь", LVCFMT_LEFT, w / 4 * 2);
  // Zero pixels wide for any list narrower than 4000: 400 / 4 / 1000 is 0. The column keeps each
  // source's handle out of sight, and OnOK reads it back from there.
  m_SourceList.InsertColumn(4, L"Указатель", LVCFMT_LEFT, w / 4 / 1000);

  // The columns must exist before the rows are filled. The file list goes first, so it shows the
  // files' state before FillSourceList opens any of them for its own use.
  FillFileList();
  FillSourceList();
  m_ProjectFolderEdit.SetWindowText(m_strProjectFolder);
  return TRUE;
}

// Refreshing the list at load only means something while the intermediate list is in use.
void CPreferenceDialog::OnUseFileList() {
  // The check box is read directly because m_nUseFileList keeps its old value until OK.
  const bool on = m_UseListButton.GetCheck() != 0;
  if (on) {
    // The list is rebuilt before FillFileList below, which asks for the stored list while the box
    // is checked.
    if (g_PreferenceNetwork.rebuildFileList) g_PreferenceNetwork.rebuildFileList();
  } else {
    m_RefreshButton.SetCheck(0);
  }
  FillFileList();
  m_RefreshButton.EnableWindow(on ? TRUE : FALSE);
  EnableDlgItem(this, 1404, on);
  m_FileListName.SetWindowText(on ? L"Примежуточный список сетевых файлов" : L"Актуальный список сетевых файлов");
}

// The manual open and close buttons mean nothing while the files open and close by themselves.
void CPreferenceDialog::EnableFileButtons(bool enable) {
  // The refresh button 1404 is not among these, because it depends on the use of the intermediate
  // list and not on automatic opening.
  for (int id : {1402, 1403, 1406, 1407}) EnableDlgItem(this, id, enable);
}

// Switching the mode off only gives the buttons back. Switching it on also closes the files opened
// by hand, keeping their changes, because the buttons that could close them are now disabled.
void CPreferenceDialog::OnAutoOpen() {
  if (m_AutoOpenButton.GetCheck() == 0) {
    EnableFileButtons(true);
    return;
  }
  EnableFileButtons(false);
  CloseNetworkFiles(true);
  FillFileList();
}

// Reachable only while the intermediate list is in use, since button 1404 is disabled otherwise.
void CPreferenceDialog::OnRefreshFileList() {
  if (g_PreferenceNetwork.rebuildFileList) g_PreferenceNetwork.rebuildFileList();
  FillFileList();
}

void CPreferenceDialog::OnOpenForRead() {
  // Files already open are closed first, with their changes kept, so that all are then opened anew
  // in the requested mode.
  CloseNetworkFiles(true);
  OpenNetworkFiles(false);
  FillFileList();
}

void CPreferenceDialog::OnOpenForWrite() {
  // Same order as for reading: files open for reading have to be closed before they are opened for
  // writing.
  CloseNetworkFiles(true);
  OpenNetworkFiles(true);
  FillFileList();
}

void CPreferenceDialog::OnCloseWithSave() {
  CloseNetworkFiles(true);
  FillFileList();
}

void CPreferenceDialog::OnCloseWithoutSave() {
  // The one button that discards the changes made in the network files.
  CloseNetworkFiles(false);
  FillFileList();
}

// The network defaults are stored at once, whatever becomes of the settings dialog afterwards.
void CPreferenceDialog::OnNetworkDefaults() {
  // Without the dialog hook nothing is read or written.
  if (!g_PreferenceNetwork.editNetwork) return;
  // The hook edits these locals by reference, and the record is touched only after it returns
  // true. Codes 40, 41, 42 and 171 are not handled by ReadSettings or WriteSettings, so a later OK
  // in the settings dialog does not overwrite them.
  double source = 0.0, phase = 0.0, single = 0.0;
  int mode = 0;
  GetRealFromRootDic(kPref, 40, source);
  GetRealFromRootDic(kPref, 41, phase);
  GetRealFromRootDic(kPref, 42, single);
  GetIntFromRootDic(kPref, 171, mode);
  if (!g_PreferenceNetwork.editNetwork(source, phase, single, mode)) return;
  ModRealInRootDic(kPref, 40, source);
  ModRealInRootDic(kPref, 41, phase);
  ModRealInRootDic(kPref, 42, single);
  ModIntInRootDic(kPref, 171, mode);
}

// Rebuilds the list from nothing, so it can be called after every change of the files or of the
// list mode.
void CPreferenceDialog::FillFileList() {
  m_FileList.DeleteAllItems();
  std::vector<CircuitFileInfo> files;
  if (g_PreferenceNetwork.buildFileList) g_PreferenceNetwork.buildFileList(m_UseListButton.GetCheck() != 0, files);
  OpenedDrawBaseList opened;
  GetOpenedDrawBaseList(opened);
  int row = 0;
  for (const CircuitFileInfo& file : files) {
    // InsertItem creates the row and fills column 0; the other columns can be set only after that.
    m_FileList.InsertItem(row, FileNameOf(file.path));
    m_FileList.SetItemText(row, 1, file.savePermitted ? L"Да" : L"Нет");
    // Stays unless an open drawing has exactly the same path, in which case its open mode is shown
    // instead.
    CString state = L"закрыт";
    // The document's own drawing comes first; the side drawings read from the files follow.
    for (INT_PTR i = 1; i < opened.GetSize(); ++i)
      if (opened[i].m_pDb && file.path == opened[i].m_pDb->originalFileName()) state = opened[i].m_strOpenMode;
    m_FileList.SetItemText(row, 2, state);
    ++row;
  }
}

// Lists the power sources of the open drawings and selects the one stored earlier. Everything OnOK
// needs is kept as text in the row, so nothing here depends on the drawings staying open.
void CPreferenceDialog::FillSourceList() {
  m_SourceList.DeleteAllItems();
  DrawBaseArray bases;
  GetOpenedDrawBases(bases);
  bool opened = false;
  // With fewer than two open drawings the network files are opened for reading just for this walk.
  // The flag makes sure that only files opened here are closed at the end.
  if (bases.GetSize() < 2 && g_PreferenceNetwork.openFiles) {
    g_PreferenceNetwork.openFiles(false);
    opened = true;
    GetOpenedDrawBases(bases);
  }
  // Handles repeat from file to file: the stored source is the row of its handle in the stored file, or,
  // when no open file is that one, the row of its handle in the working drawing.
  int storedRow = -1, workingRow = -1;
  NcDbDatabase* working = ncdbHostApplicationServices()->workingDatabase();
  ElemFilterTexts sources;
  sources.purpose = L"Схемный элемент";
  sources.role = L"Источник питания";
  int row = 0;
  for (INT_PTR b = 0; b < bases.GetSize(); ++b) {
    NcDbDatabase* db = bases[b];
    if (!db) continue;
    const CString path = db->originalFileName();
    // The chain belongs to this function and is released by FreeRb after the inner loop; the skips
    // inside that loop still lead there.
    resbuf* elems = GetElemList(db, false, 0, sources, false);
    for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
      if (rb->restype != RTENAME) continue;
      NcDbObjectId id;
      if (ncdbGetObjectId(id, rb->resval.rlname) != Nc::eOk) continue;
      CString designation;
      GetElemString(id, L"KVE_DRAW", 2, designation);
      wchar_t handle[17] = {};
      GetHandleText(id, handle);
      // Without the hook each source is shown as passive.
      const bool active = g_PreferenceNetwork.isActiveSource && g_PreferenceNetwork.isActiveSource(id);
      m_SourceList.InsertItem(row, designation);
      m_SourceList.SetItemText(row, 1, active ? L"активный" : L"пассивный");
      m_SourceList.SetItemText(row, 2, FileNameOf(path));
      m_SourceList.SetItemText(row, 3, path);
      m_SourceList.SetItemText(row, 4, handle);
      // An empty stored handle means that no source was chosen yet, and then no row is selected.
      // For example, with handle 2F in row 0 of the working drawing and in row 3 of the stored
      // file, workingRow is 0, storedRow is 3, and row 3 wins.
      if (m_szSourceHandle[0] && std::wcscmp(handle, m_szSourceHandle) == 0) {
        // The test for a negative value keeps the first match.
        if (storedRow < 0 && path == m_strSourcePath) storedRow = row;
        if (workingRow < 0 && db == working) workingRow = row;
      }
      ++row;
    }
    FreeRb(elems);
  }
  if (storedRow < 0) storedRow = workingRow;
  if (storedRow >= 0) m_SourceList.SetItemState(storedRow, LVIS_SELECTED, LVIS_SELECTED);
  // Closed only after the walk, since the database pointers in bases are used until then, and
  // without saving, because the files were only read.
  if (opened && g_PreferenceNetwork.closeFiles) g_PreferenceNetwork.closeFiles(false);
}

void CPreferenceDialog::OnOK() {
  // GetNextItem returns -1 when nothing is selected; the source loaded from the record is then
  // kept.
  const int row = m_SourceList.GetNextItem(-1, LVNI_SELECTED);
  if (row >= 0) {
    m_strSourcePath = m_SourceList.GetItemText(row, 3);
    const CString handle = m_SourceList.GetItemText(row, 4).Left(16);
    // wcsncpy adds no terminator when it copies a full 16 characters. Clearing all 17 beforehand
    // leaves the last one zero, so the handle is terminated at any length.
    std::wmemset(m_szSourceHandle, 0, 17);
    std::wcsncpy(m_szSourceHandle, handle.GetString(), 16);
  }
  m_ProjectFolderEdit.GetWindowText(m_strProjectFolder);
  // Comes last because the base call reads the remaining controls and closes the dialog.
  CDialog::OnOK();
}

void CPreferenceDialog::OnHelp(UINT id) {
  for (const auto& h : kHelp)
    if (h.id == id) AfxMessageBox(h.text, MB_OK);
}

// The template must be in the module, and the resource override in force, before the dialog is
// shown. The override is a local object, so it lasts until the function returns.
void SetPreferense() {
  AddPreferencesResources(ShellResourceModule());
  CTemporaryResourceOverride resources(ShellResourceModule());
  CPreferenceDialog dlg;
  ReadSettings(dlg);
  // After Cancel the record keeps its old settings, apart from what OnNetworkDefaults has already
  // stored.
  if (dlg.DoModal() != IDOK) return;
  WriteSettings(dlg);
}

// Shows the same dialog with the members' initial values, neither loading the settings before nor
// storing them after.
void set() {
  AddPreferencesResources(ShellResourceModule());
  CTemporaryResourceOverride resources(ShellResourceModule());
  CPreferenceDialog dlg;
  dlg.DoModal();
}
