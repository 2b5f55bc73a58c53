#pragma once
// The prologue every recalculation of the scheme begins with: the active source, the drawings open beside the
// working one, and the question whether the results kept are calculated again.

#include <functional>

#include "platform/nrx/NcDbObjectId.h"

// The source a recalculation runs from, and whether its results are calculated anew.
struct RecalcStart {
  ads_name source = {0, 0};
  bool recalculate = true;
};

// False when there is no active source. Otherwise the results are calculated anew, unless the working drawing
// stands alone (no side drawing is open), kept says the results held would serve for the source, and the user
// answers no to "Обновить результаты предыдущего расчёта?".
bool StartRecalculation(RecalcStart& start, const std::function<bool(const ads_name source)>& kept);
