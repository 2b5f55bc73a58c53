#include "calculations/protection/selection/CommutCalcCommand.h"

#include "calculations/protection/selection/CalcCommutDialog.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "shell/TemporaryResourceOverride.h"

void CommutCalc() {
  CCalcCommutDialog dlg;
  CTemporaryResourceOverride resources;
  ncutPrintf(L"УКАЖИТЕ КОММУТАТОРЫ-->");
  ads_name ss = {0, 0};
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    ncedAlert(L"Не выбраны элементы");
    return;
  }
  ElemFilterTexts filter;
  filter.purpose = L"Схемный элемент";
  filter.group = L"Аппарат защиты и управления";
  filter.role = L"Промежуточный элемент";
  resbuf* elems = GetElemList(ncdbHostApplicationServices()->workingDatabase(), ss, false, 0, filter, false, {});
  ncedSSFree(ss);
  if (!elems) {
    ncedAlert(L"В выбранной группе элементов нет коммутаторов");
    return;
  }
  for (const resbuf* rb = elems; rb; rb = rb->rbnext)
    if (rb->restype == RTENAME) dlg.AddEntry(rb->resval.rlname);
  FreeRb(elems);
  dlg.m_bSelectFromList = TRUE;
  dlg.m_Check.NetOff = dlg.m_Check.BreakOff = dlg.m_Check.SensOff = dlg.m_Check.OverloadOff = dlg.m_Check.StartOff =
      FALSE;
  dlg.m_nReselect = 0;
  dlg.DoModal();
}
