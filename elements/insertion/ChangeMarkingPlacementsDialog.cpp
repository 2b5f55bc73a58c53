#include "elements/insertion/ChangeMarkingPlacementsDialog.h"

#include "platform/mfc/DataExchange.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

const int CChangeMarkingPlacementsDialog::kCheckIds[kCheckCount] = {486, 1879, 588, 421, 422, 622, 495, 598, 599,
                                                                    600, 601,  602, 603, 604, 527, 492, 493, 528};

IMPLEMENT_DYNAMIC(CChangeMarkingPlacementsDialog, CDialog)

BEGIN_MESSAGE_MAP(CChangeMarkingPlacementsDialog, CDialog)
END_MESSAGE_MAP()

CChangeMarkingPlacementsDialog::CChangeMarkingPlacementsDialog(CWnd* pParent)
    : CDialog(IDD_CHANGE_MARKING_PLACEMENTS, pParent) {}

CChangeMarkingPlacementsDialog::~CChangeMarkingPlacementsDialog() = default;

void CChangeMarkingPlacementsDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int i = 0; i < kCheckCount; ++i) DDX_Check(pDX, kCheckIds[i], m_bFlags[i]);
}

void AddChangeMarkingPlacementsResources(HINSTANCE module) {
  constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  const wchar_t* const texts[CChangeMarkingPlacementsDialog::kCheckCount] = {
      L"все",
      L"единицы расстояния (доли разм.текста, ед.чертежа...)",
      L"базовая точка(начало размещения записей)",
      L"расстояние от базовой точки по Х",
      L"расстояние от базовой точки по Y",
      L"шаг между строками",
      L"способ размещения (на элементе, на выноске...)",
      L"стиль",
      L"размер текста",
      L"сжатие по Х",
      L"ширина мультитекста",
      L"подчёркивание строк",
      L"выравнивание текста (влево, вправо...)",
      L"ориентация (слева-направо, сверху-вниз...)",
      L"фиксация размещения",
      L"разделитель множественных величин (мощности, токи,...)",
      L"разделитель между параметрами в текстовом блоке",
      L"фиксация свойств текста"};
  std::vector<KvDialogItem> items;
  int y = 10;
  for (int i = 0; i < CChangeMarkingPlacementsDialog::kCheckCount; ++i, y += 20)
    items.push_back({CChangeMarkingPlacementsDialog::kCheckIds[i], L"Button", kCheck, texts[i], {10, y, 400, y + 16}});
  items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", {220, y + 10, 300, y + 32}});
  items.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", {310, y + 10, 400, y + 32}});
  KvAddDialogTemplate(module, {IDD_CHANGE_MARKING_PLACEMENTS, L"IDD_CHANGE_MARKING_PLACEMENTS",
                               L"Изменение размещения записей", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                               {0, 0, 410, y + 42}, std::move(items)});
}
