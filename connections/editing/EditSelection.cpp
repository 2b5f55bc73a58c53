/*
 * Prompts for a selection, filters it through GetElemList by mode and class, and frees the
 * selection set before returning. A failed selection and an empty list both give null, each after
 * its own message box.
 */
#include "connections/editing/EditSelection.h"

#include "drawingdata/ElemSelection.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"

resbuf* PickEditedElems(int mode, const wchar_t* cls, const wchar_t* none) {
  ncutPrintf(L"УКАЖИТЕ ПРИМИТИВЫ-->");
  ads_name ss = {0, 0};
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    AfxMessageBox(L"Не указаны графические примитивы", MB_OK);
    return nullptr;
  }
  ElemFilterTexts filter;
  filter.group = cls;
  resbuf* elems = GetElemList(ncdbHostApplicationServices()->workingDatabase(), ss, false, mode, filter, false, {});
  ncedSSFree(ss);
  if (!elems) AfxMessageBox(none, MB_OK);
  return elems;
}
