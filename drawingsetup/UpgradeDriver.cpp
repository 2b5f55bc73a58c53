#include "drawingsetup/UpgradeDriver.h"

#include <exception>

#include "drawingdata/RecordValues.h"
#include "drawingsetup/UpgradeOperations.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

// A step that fails is reported and the run goes on, so that the version is still written and no step runs
// twice on the next load.
void RunStep(const UpgradeStep& step, int& version) {
  UpgradeRun run{version, step.threshold};
  try {
    step.run(run);
  } catch (const std::exception& e) {
    ncutPrintf(L"\nОшибка при обновлении данных чертежа (шаг ниже версии %d): %s. Обновление продолжается",
               step.threshold, CString(e.what()).GetString());
  } catch (...) {
    ncutPrintf(L"\nОшибка при обновлении данных чертежа (шаг ниже версии %d). Обновление продолжается",
               step.threshold);
  }
  version = run.version;
}

void RunSteps(std::span<const UpgradeStep> steps, int& version) {
  for (const UpgradeStep& step : steps)
    if (version < step.threshold) RunStep(step, version);
}

}  // namespace

void UpdateDrawing2(int version, std::span<const UpgradeStep> steps2) { RunSteps(steps2, version); }

void UpdateDrawing2(int version) { UpdateDrawing2(version, DrawingUpgradeSteps2()); }

void UpdateDrawing(std::span<const UpgradeStep> steps, std::span<const UpgradeStep> steps2) {
  int version = kCurrentDataVersion;
  GetIntFromRootDic(L"KV_UPDATE", 60, version);
  RunSteps(steps, version);
  UpdateDrawing2(version, steps2);
  ncutPrintf(L"\n**********************************");
  ncutPrintf(L"\n*******НОМЕР ОБНОВЛЕНИЯ %d********", version);
  ncutPrintf(L"\n**********************************");
  ModIntInRootDic(L"KV_UPDATE", 60, kCurrentDataVersion);
}

void UpdateDrawing() { UpdateDrawing(DrawingUpgradeSteps(), DrawingUpgradeSteps2()); }
