#include "scheme/PolusConnectCommands.h"

#include "drawingdata/DictionaryAccess.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/win/MessageBox.h"
#include "scheme/ElemConnectDialog.h"
#include "scheme/LinkGeometry.h"
#include "scheme/LinkRepair.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

const wchar_t* const kNoPrimitives = L"Не указаны графические примитивы";

void Message(const wchar_t* text) { MessageBoxW(nullptr, text, L"", MB_OK); }

int CountElems(const resbuf* chain) {
  int n = 0;
  for (; chain; chain = chain->rbnext) n += chain->restype == RTENAME;
  return n;
}

}  // namespace

bool PickElemList(const ElemFilterTexts& filter, resbuf*& elems, int mode) {
  elems = nullptr;
  ads_name ss = {0, 0};
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return false;
  elems = GetElemList(ncdbHostApplicationServices()->workingDatabase(), ss, false, mode, filter, false, {});
  ncedSSFree(ss);
  return true;
}

void GraphPolusConnects() {
  CTemporaryResourceOverride resources;
  CElemConnectDialog dialog;
  Message(L"Укажите группу соединений\nБудет выполнена попытка подключить к ним элементы, графически связанные с "
          L"конечными и вершинными точкам соединения");
  ElemFilterTexts filter;
  filter.purpose = L"Схемный элемент";
  filter.group = L"Соединение";
  resbuf* connects = nullptr;
  if (!PickElemList(filter, connects)) return Message(kNoPrimitives);
  if (!connects) return Message(L"Не задана группа соединений");
  if (MessageBoxW(nullptr,
                  L"Удалить подключения у этих соединений?\nПРЕДУПРЕЖДЕНИЕ: Будут удалены взаимные подключения, "
                  L"включая установленные не по графической связи!",
                  L"", MB_YESNO) == IDYES)
    DeleteElemListPolusConnects(connects);
  ads_point lower, upper;
  GetElemListExtents(connects, lower, upper);
  ZoomElemWindow(lower, upper);
  dialog.m_nOpenMode = 2;
  dialog.m_pGroup1 = connects;
  dialog.m_pGroup2 = nullptr;
  dialog.DoModal();
  ZoomElemPrevious();
  FreeRb(connects);
}

void PolusConnects() {
  CElemConnectDialog dialog;
  CTemporaryResourceOverride resources;
  ElemFilterTexts filter;
  filter.purpose = L"Схемный элемент";
  ncutPrintf(L"\nУКАЖИТЕ ПЕРЫЙ KV-ЭЛЕМЕНТ (ГРУППУ KV-ЭЛЕМЕНТОВ)-->");
  resbuf* first = nullptr;
  if (!PickElemList(filter, first)) return Message(kNoPrimitives);
  if (!first) return Message(L"Не задана группа элементов");
  ncutPrintf(L"\nУКАЖИТЕ ВТОРОЙ KV-ЭЛЕМЕНТ (ГРУППУ KV-ЭЛЕМЕНТОВ)-->");
  resbuf* second = nullptr;
  if (PickElemList(filter, second) && !second) {
    FreeRb(first);
    return Message(L"Не указаны KV-Элементы");
  }
  const int count1 = CountElems(first), count2 = CountElems(second);
  if (count1 == count2 || count1 == 1 || count2 == 1) {
    dialog.m_pGroup1 = first;
    dialog.m_pGroup2 = second;
    dialog.DoModal();
  } else {
    Message(L"Количество элементов в группах при более одном элементе в первой или второй группе должно быть "
            L"одинаково");
  }
  FreeRb(first);
  FreeRb(second);
}

void RestoreConnects() {
  ElemFilterTexts filter;
  filter.purpose = L"Схемный элемент";
  resbuf* elems = GetElemList(ncdbHostApplicationServices()->workingDatabase(), false, 0, filter, false);
  for (const resbuf* rb = elems; rb; rb = rb->rbnext)
    if (rb->restype == RTENAME) RekeyNderLinks(rb->resval.rlname, rb->resval.rlname);
  FreeRb(elems);
}

void DeleteAllPolusConnects() {
  ncutPrintf(L"\nУКАЖИТЕ ГРУППУ ЭЛЕМЕНТОВ");
  resbuf* elems = nullptr;
  if (!PickElemList(ElemFilterTexts{}, elems)) return Message(kNoPrimitives);
  if (!elems) return Message(L"Не указана группа элементов");
  DeleteElemListPolusConnects(elems);
  FreeRb(elems);
}

