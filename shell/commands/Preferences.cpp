#include "shell/commands/Preferences.h"

#include "drawingdata/RecordValues.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/MessageMap.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"
#include "shell/DocData.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

const wchar_t* const kPref = L"KV_SCHEME_PREF";
const wchar_t* const kScales[] = {L"1:1", L"1:20", L"1:50", L"1:75", L"1:100", L"1:200", L"1:500", L"1:1000"};

struct HelpText {
  UINT id;
  const wchar_t* text;
};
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
  int code;
  int CPreferenceDialog::*member;
};
const IntField kInts[] = {
    {65, &CPreferenceDialog::m_nCalcForAllIP},  {66, &CPreferenceDialog::m_nNoKsLoads},
    {67, &CPreferenceDialog::m_nMaxLoadP},      {68, &CPreferenceDialog::m_nMaxLoadQ},
    {69, &CPreferenceDialog::m_nNeutralNodes},  {170, &CPreferenceDialog::m_nNoKsStart},
    {172, &CPreferenceDialog::m_nReturnEmbedded}, {173, &CPreferenceDialog::m_nLayerContact},
    {174, &CPreferenceDialog::m_nFragmentByLine}, {177, &CPreferenceDialog::m_nSaveResults},
    {178, &CPreferenceDialog::m_nAutoOpen},     {179, &CPreferenceDialog::m_nRefreshList},
    {270, &CPreferenceDialog::m_nUseFileList},  {272, &CPreferenceDialog::m_nPowerUnit},
};

void ReadSettings(CPreferenceDialog& dlg) {
  GetStringFromRootDic(kPref, 1, dlg.m_strProjectFolder);
  GetStringFromRootDic(kPref, 2, dlg.m_strScale);
  if (dlg.m_strScale.IsEmpty()) dlg.m_strScale = L"1:100";
  GetStringFromRootDic(kPref, 307, dlg.m_strSourcePath);
  GetStringFromRootDic(kPref, 308, dlg.m_szSourceHandle, 17);
  for (const auto& f : kInts) GetIntFromRootDic(kPref, f.code, dlg.*f.member);
  GetRealFromRootDic(kPref, 39, dlg.m_dCaptureZone);
  if (GetRealFromRootDic(kPref, 45, dlg.m_dMinPower)) dlg.m_dMinPower *= 1000.0;
  GetStringFromRootDic(L"KV_CONNECTION_INFORMATION", 1, dlg.m_strSeparator);
  GetRealFromRootDic(L"KV_LIGHT_PREF", 47, dlg.m_dNorthAngle);
}

void WriteSettings(const CPreferenceDialog& dlg) {
  ModStringInRootDic(kPref, 1, dlg.m_strProjectFolder);
  ModStringInRootDic(kPref, 309, dlg.m_strProjectFolder);
  ModStringInRootDic(kPref, 2, dlg.m_strScale);
  ModStringInRootDic(kPref, 307, dlg.m_strSourcePath);
  ModStringInRootDic(kPref, 308, dlg.m_szSourceHandle);
  for (const auto& f : kInts) ModIntInRootDic(kPref, f.code, dlg.*f.member);
  ModRealInRootDic(kPref, 39, dlg.m_dCaptureZone);
  ModRealInRootDic(kPref, 45, dlg.m_dMinPower / 1000.0);
  ModStringInRootDic(L"KV_CONNECTION_INFORMATION", 1, dlg.m_strSeparator);
  ModRealInRootDic(L"KV_LIGHT_PREF", 47, dlg.m_dNorthAngle);
  const CDocData& doc = GetCurDocData();
  ModIntInRootDic(kPref, 273, doc.m_nReportBaseErrors);
  ModIntInRootDic(kPref, 274, doc.m_nReportRecordErrors);
}

}  // namespace

void AddPreferencesResources(HINSTANCE module) {
  if (KvFindDialogTemplate(module, IDD_PREFERENCES)) return;
  constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
  constexpr DWORD kFrame = WS_VISIBLE | BS_GROUPBOX;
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
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {250, 560, 350, 585}},
        {IDCANCEL, L"Button", kPush, L"Отказаться", {410, 560, 510, 585}}}});
}

BEGIN_MESSAGE_MAP(CPreferenceDialog, CDialog)
  ON_COMMAND_RANGE(1830, 1830, &CPreferenceDialog::OnHelp)
  ON_COMMAND_RANGE(1869, 1872, &CPreferenceDialog::OnHelp)
  ON_BN_CLICKED(1409, &CPreferenceDialog::OnUseFileList)
END_MESSAGE_MAP()

CPreferenceDialog::CPreferenceDialog(CWnd* pParent) : CDialog(IDD_PREFERENCES, pParent) {}

void CPreferenceDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  CDocData& doc = GetCurDocData();
  DDX_Radio(pDX, 1808, m_nPowerUnit);
  DDX_Text(pDX, 1655, m_dMinPower);
  DDX_Radio(pDX, 845, m_nFragmentByLine);
  DDX_Check(pDX, 622, m_nReturnEmbedded);
  DDX_Text(pDX, 586, m_strSeparator);
  DDX_Check(pDX, 1879, m_nMaxLoadP);
  DDX_Check(pDX, 1880, m_nMaxLoadQ);
  DDX_Check(pDX, 971, m_nNeutralNodes);
  DDX_Check(pDX, 1868, m_nNoKsLoads);
  DDX_Check(pDX, 1873, m_nNoKsStart);
  DDX_Check(pDX, 1859, m_nCalcForAllIP);
  DDX_Text(pDX, 307, m_dNorthAngle);
  DDX_Check(pDX, 1810, m_nLayerContact);
  DDX_Text(pDX, 1829, m_dCaptureZone);
  DDX_CBString(pDX, 438, m_strScale);
  DDX_Check(pDX, 1401, m_nSaveResults);
  DDX_Check(pDX, 1405, m_nAutoOpen);
  DDX_Check(pDX, 1409, m_nUseFileList);
  DDX_Check(pDX, 1408, m_nRefreshList);
  DDX_Check(pDX, 588, doc.m_nReportBaseErrors);
  DDX_Check(pDX, 589, doc.m_nReportRecordErrors);
  DDX_Text(pDX, 1821, m_strProjectFolder);
}

BOOL CPreferenceDialog::OnInitDialog() {
  auto* scale = static_cast<CComboBox*>(GetDlgItem(438));
  if (scale && scale->GetCount() == 0)
    for (const wchar_t* s : kScales) scale->AddString(s);
  CDialog::OnInitDialog();
  if (!m_nUseFileList) {
    m_nRefreshList = 0;
    if (CWnd* refresh = GetDlgItem(1408)) {
      static_cast<CButton*>(refresh)->SetCheck(0);
      refresh->EnableWindow(FALSE);
    }
  }
  return TRUE;
}

// Refreshing the list at load only means something while the intermediate list is in use.
void CPreferenceDialog::OnUseFileList() {
  auto* use = static_cast<CButton*>(GetDlgItem(1409));
  auto* refresh = static_cast<CButton*>(GetDlgItem(1408));
  if (!use || !refresh) return;
  const bool on = use->GetCheck() != 0;
  if (!on) refresh->SetCheck(0);
  refresh->EnableWindow(on ? TRUE : FALSE);
}

void CPreferenceDialog::OnHelp(UINT id) {
  for (const auto& h : kHelp)
    if (h.id == id) AfxMessageBox(h.text, MB_OK);
}

void SetPreferense() {
  AddPreferencesResources(ShellResourceModule());
  CTemporaryResourceOverride resources(ShellResourceModule());
  CPreferenceDialog dlg;
  ReadSettings(dlg);
  if (dlg.DoModal() != IDOK) return;
  WriteSettings(dlg);
}

void set() {
  AddPreferencesResources(ShellResourceModule());
  CTemporaryResourceOverride resources(ShellResourceModule());
  CPreferenceDialog dlg;
  dlg.DoModal();
}
