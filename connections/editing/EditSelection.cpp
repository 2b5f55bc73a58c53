#include "connections/editing/EditSelection.h"

#include "drawingdata/ElemSelection.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"

resbuf* PickEditedElems(int mode) {
  ncutPrintf(L"УКАЖИТЕ ПРИМИТИВЫ-->");
  ads_name ss = {0, 0};
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    AfxMessageBox(L"Не указаны графические примитивы", MB_OK);
    return nullptr;
  }
  resbuf* elems = GetElemList(ncdbHostApplicationServices()->workingDatabase(), ss, false, mode, ElemFilterTexts{},
                              false, {});
  ncedSSFree(ss);
  if (!elems) AfxMessageBox(L"Не выбраны ЛЭП", MB_OK);
  return elems;
}
