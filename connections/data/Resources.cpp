#include "connections/data/LepResistViewDialog.h"
#include "platform/win/WinUser.h"

namespace {

constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kReadOnly = WS_VISIBLE | WS_BORDER | ES_READONLY;

// The labels of the resistance view, in the order of its values.
const wchar_t* const kResistLabels[CLepResistViewDialog::kValueCount] = {
    L"R осн.жил",
    L"R 1-х доп.жил",
    L"R 2-х доп.жил",
    L"R0",
    L"R1",
    L"X0",
    L"X1",
    L"X50",
    L"R петли \"фаза-проводник\"",
    L"X петли \"фаза-проводник\"",
    L"Z петли \"фаза-проводник\"",
    L"R петли \"фаза-осн. жилы\"",
    L"R петли \"фаза-1-е доп. жилы\"",
    L"R петли \"фаза-2-е доп. жилы\"",
    L"X петли \"фаза-осн. жилы\"",
    L"X петли \"фаза-1-е доп. жилы\"",
    L"X петли \"фаза-2-е доп. жилы\"",
    L"Z петли \"фаза-осн. жилы\"",
    L"Z петли \"фаза-1-е доп. жилы\"",
    L"Z петли \"фаза-2-е доп. жилы\"",
    L"R петли \"фаза-экран\"",
    L"X петли \"фаза-экран\"",
    L"Z петли \"фаза-экран\"",
    L"R петли \"фаза-оболочка\"",
    L"X петли \"фаза-оболочка\"",
    L"Z петли \"фаза-оболочка\"",
    L"R обол.",
    L"R экрана",
};

}  // namespace

void AddConnectionDataResources(HINSTANCE module) {
  KvDialogTemplate view{IDD_LEP_RESIST_VIEW, L"IDD_LEP_RESIST_VIEW", L"Сопротивления соединения, Ом/км", kDialog,
                        {0, 0, 560, 390}, {}};
  // Two columns of fourteen rows: a label and its value.
  for (int i = 0; i < CLepResistViewDialog::kValueCount; ++i) {
    int column = i / 14, row = i % 14;
    int x = 10 + column * 275, y = 10 + row * 24;
    view.items.push_back({-1, L"Static", WS_VISIBLE, kResistLabels[i], {x, y + 2, x + 180, y + 18}});
    view.items.push_back(
        {CLepResistViewDialog::kEditIds[i], L"Edit", kReadOnly, L"", {x + 185, y, x + 265, y + 20}});
  }
  view.items.push_back({IDCANCEL, L"Button", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, L"Выход",
                           {470, 350, 550, 374}});
  KvAddDialogTemplate(module, view);
}
