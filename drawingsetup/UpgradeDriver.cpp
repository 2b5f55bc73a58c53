#include "drawingsetup/UpgradeDriver.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "drawingdata/CommandRecordCache.h"
#include "drawingdata/ElemSpaceWalk.h"
#include "drawingdata/RecordValues.h"
#include "drawingsetup/UpgradeOperations.h"
#include "drawingsetup/UpgradeStepTools.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

// A step that fails is reported and the run goes on; the version written at the end stays below the step's
// threshold, so that the next load tries it again.
template <class Fn>
bool RunReported(int threshold, Fn&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    ncutPrintf(L"\nОшибка при обновлении данных чертежа (шаг ниже версии %d): %s. Обновление продолжается", threshold,
               CString(e.what()).GetString());
  } catch (...) {
    ncutPrintf(L"\nОшибка при обновлении данных чертежа (шаг ниже версии %d). Обновление продолжается", threshold);
  }
  return false;
}

UpgradeElemPass::Work PassWork(const UpgradeElemPass& pass, const UpgradeRun& run) {
  return pass.start ? pass.start(run) : UpgradeElemPass::Work(pass.each);
}

// The lowest threshold of the steps of a run that failed; above every threshold while none did.
struct RunOutcome {
  int lowestFailed = kCurrentDataVersion + 1;
  void Failed(int threshold) { lowestFailed = std::min(lowestFailed, threshold); }
};

void RunStep(const UpgradeStep& step, int& version, CElemSpaceWalk::Memo& memo, RunOutcome& outcome) {
  UpgradeRun run{version, step.threshold, &memo};
  if (!RunReported(step.threshold, [&] { step.run(run); })) outcome.Failed(step.threshold);
  version = run.version;
}

// The passes of several steps in one walk; a step that fails at an element does no more. The steps of the
// drawing alone among them run in their order among the passes' starts. The memo keeps what the walks of the
// run read of the drawing's entities.
void RunPassSteps(const std::vector<const UpgradeStep*>& steps, int version, CElemSpaceWalk::Memo& memo,
                  RunOutcome& outcome) {
  std::vector<CElemSpaceWalk::Filter> filters;
  std::vector<std::size_t> stepOf;
  std::vector<UpgradeElemPass::Work> work;
  std::vector<bool> failed(steps.size(), false);
  for (std::size_t s = 0; s < steps.size(); ++s) {
    if (steps[s]->drawingOnly) {
      UpgradeRun run{version, steps[s]->threshold, &memo};
      failed[s] = !RunReported(run.threshold, [&] { steps[s]->run(run); });
    }
    for (const UpgradeElemPass& pass : steps[s]->passes) {
      filters.push_back({pass.embedded, pass.mode, pass.filter});
      stepOf.push_back(s);
      work.emplace_back();
      const UpgradeRun run{version, steps[s]->threshold};
      if (!failed[s]) failed[s] = !RunReported(run.threshold, [&] { work.back() = PassWork(pass, run); });
    }
  }
  CElemSpaceWalk walk(ncdbHostApplicationServices()->workingDatabase(), std::move(filters), &memo);
  walk.Run([&](std::size_t filter, const ads_name elem) {
    const std::size_t s = stepOf[filter];
    if (!failed[s]) failed[s] = !RunReported(steps[s]->threshold, [&] { work[filter](elem); });
  });
  for (std::size_t s = 0; s < steps.size(); ++s)
    if (failed[s]) outcome.Failed(steps[s]->threshold);
}

void RunSteps(std::span<const UpgradeStep> steps, int& version, CElemSpaceWalk::Memo& memo, RunOutcome& outcome) {
  for (std::size_t k = 0; k < steps.size();) {
    if (version >= steps[k].threshold) {
      ++k;
    } else if (steps[k].passes.empty()) {
      RunStep(steps[k], version, memo, outcome);
      ++k;
    } else {
      // The steps of passes, and of the drawing alone, that run from here up to the next step that runs
      // otherwise.
      std::vector<const UpgradeStep*> group;
      for (; k < steps.size() &&
             (version >= steps[k].threshold || !steps[k].passes.empty() || steps[k].drawingOnly);
           ++k)
        if (version < steps[k].threshold) group.push_back(&steps[k]);
      RunPassSteps(group, version, memo, outcome);
    }
  }
}

}  // namespace

void RunElemPasses(std::span<const UpgradeElemPass> passes, const UpgradeRun& run) {
  for (const UpgradeElemPass& pass : passes) {
    const UpgradeElemPass::Work work = PassWork(pass, run);
    ForEachElem(StepElems(pass.embedded, pass.mode, pass.filter), work);
  }
}

void UpdateDrawing2(int version, std::span<const UpgradeStep> steps2) {
  // The steps' look-ups of records share one cache of dictionary entries, as a command's do.
  CCommandRecordCache entries;
  CElemSpaceWalk::Memo memo;
  RunOutcome outcome;
  RunSteps(steps2, version, memo, outcome);
}

void UpdateDrawing2(int version) { UpdateDrawing2(version, DrawingUpgradeSteps2()); }

void UpdateDrawing(std::span<const UpgradeStep> steps, std::span<const UpgradeStep> steps2) {
  // The steps' look-ups of records share one cache of dictionary entries, as a command's do.
  CCommandRecordCache entries;
  int version = kCurrentDataVersion;
  GetIntFromRootDic(L"KV_UPDATE", 60, version);
  // A later program knows steps this one does not: its data is left as it is, and so is its version, so that
  // the program that made it finds it as it left it.
  const bool later = version > kCurrentDataVersion;
  if (later)
    ncutPrintf(L"\nЧертёж сохранён более новой версией программы (номер обновления %d, эта версия знает номера "
               L"до %d). Данные чертежа не обновляются",
               version, kCurrentDataVersion);
  RunOutcome outcome;
  if (!later) {
    CElemSpaceWalk::Memo memo;
    RunSteps(steps, version, memo, outcome);
    RunSteps(steps2, version, memo, outcome);
  }
  ncutPrintf(L"\n**********************************");
  ncutPrintf(L"\n*******НОМЕР ОБНОВЛЕНИЯ %d********", version);
  ncutPrintf(L"\n**********************************");
  if (later) return;
  // The steps below a failed one all held: that is the version the drawing now has.
  const int reached = std::min(kCurrentDataVersion, outcome.lowestFailed - 1);
  if (reached < kCurrentDataVersion)
    ncutPrintf(L"\nОбновление данных чертежа не завершено: записан номер обновления %d. Обновление будет "
               L"повторено при следующем открытии чертежа",
               reached);
  ModIntInRootDic(L"KV_UPDATE", 60, reached);
}

void UpdateDrawing() { UpdateDrawing(DrawingUpgradeSteps(), DrawingUpgradeSteps2()); }
