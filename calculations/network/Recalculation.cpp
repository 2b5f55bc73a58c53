// The prologue of a recalculation: the active source and the question whether to calculate again.
#include "calculations/network/Recalculation.h"

#include "platform/nrx/NcEdCommandStack.h"
#include "scheme/SchemeNavigation.h"
#include "shell/DocData.h"
#include "shell/SmallDialogs.h"

bool StartRecalculation(RecalcStart& start, const std::function<bool(const ads_name source)>& kept) {
  if (!GetActiveSource(start.source)) {
    ncedEditor()->failCurrent();  // said why; nothing is calculated
    return false;
  }
  start.recalculate = true;
  DrawBaseArray bases;
  GetOpenedDrawBases(bases);  // the working drawing alone when no side drawing is open
  if (bases.GetSize() <= 1 && kept(start.source))
    start.recalculate = AskYesNo(L"Обновить результаты предыдущего расчёта?");
  return true;
}
