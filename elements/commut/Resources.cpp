#include <algorithm>
#include <vector>

#include "elements/commut/CommutSpecMarkingDialog.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

void AddCommutDialogsResources(HINSTANCE module) {
  constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  KvDialogTemplate spec{IDD_COMMUT_SPEC_MARKING, L"IDD_COMMUT_SPEC_MARKING",
                        L"Формирование спецификации для коммутаторов", kDialog, {0, 0, 420, 500}, {}};
  const wchar_t* const captions[CCommutMarkingSpecData::kCount] = {
      L"марка расцепителя",
      L"ном.ток расцепителя",
      L"ном. дифференцияльный ток",
      L"номинальная отключающая способность Icn",
      L"предельная отключающая способность Icu",
      L"рабочая отключающая способность Ics",
  };
  for (int i = 0; i < CCommutMarkingSpecData::kCount; ++i)
    spec.items.push_back({CCommutSpecMarkingDialog::kCheckIds[i], L"Button", kCheck, captions[i],
                          {10, 10 + 22 * i, 400, 26 + 22 * i}});
  // The catalogue and electrical properties of the scheme element below the device's own. The strength has
  // no box here: 44047, where a scheme template puts it, is the device's differential current.
  std::vector<KvDialogItem> element;
  AddSpecMarkingChecks(element, true, 10, 150);
  int bottom = 0;
  for (const KvDialogItem& item : element) {
    if (item.id == CCommutSpecMarkingDialog::kCheckIds[2]) continue;
    spec.items.push_back(item);
    bottom = std::max<int>(bottom, item.rect.bottom);
  }
  spec.items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", {220, bottom + 10, 300, bottom + 34}});
  spec.items.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", {310, bottom + 10, 400, bottom + 34}});
  spec.rect.bottom = bottom + 44;
  KvAddDialogTemplate(module, spec);
}
