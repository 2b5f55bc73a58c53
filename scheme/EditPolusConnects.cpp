#include "scheme/EditPolusConnects.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/win/MessageBox.h"
#include "scheme/LinkRepair.h"
#include "scheme/PolusConnectCommands.h"
#include "shell/TemporaryResourceOverride.h"

namespace {
ShowElemConnectDialogFn g_showDialog = nullptr;
}  // namespace

void EditPolusConnects() {
  CTemporaryResourceOverride resources;
  ncutPrintf(L"\nУКАЖИТЕ KV-ЭЛЕМЕНТ (ГРУППУ KV-ЭЛЕМЕНТОВ)-->");
  ElemFilterTexts filter;
  filter.purpose = L"Схемный элемент";
  resbuf* elems = nullptr;
  if (!PickElemList(filter, elems)) {
    MessageBoxW(nullptr, L"Не указаны графические примитивы", L"", MB_OK);
    return;
  }
  if (!elems) {
    MessageBoxW(nullptr, L"Не указаны схемные элементы", L"", MB_OK);
    return;
  }
  for (const resbuf* rb = elems; rb; rb = rb->rbnext)
    if (rb->restype == RTENAME) BadConnectsClean(rb->resval.rlname);
  if (g_showDialog) g_showDialog(elems);
  FreeRb(elems);
}

ShowElemConnectDialogFn SetShowElemConnectDialogFn(ShowElemConnectDialogFn fn) {
  ShowElemConnectDialogFn old = g_showDialog;
  g_showDialog = fn;
  return old;
}
