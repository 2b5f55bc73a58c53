#pragma once
// The full network calculation of the scheme and its commands: the load calculation and the engine for the
// active source (or every source), the results kept in LoadResultList and NetResultList, the log
// CalcMainReport.txt, the result dialog, then the refresh of the labels and of the layers.

#include <functional>

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

struct ShortFaultTask;

// What the driver asks of subsystems built after it; each default does the least.
struct FullSchemeServices {
  // Rebuilds the leaders that show the element; by default there are none.
  void (*UpdateElemLeaders)(const ads_name elem) = nullptr;
  // Returns every scheme element to its base layer; by default nothing moves.
  void (*SetBaseLayer)() = nullptr;
  // Runs a refresh of many labels, in which no element's records change, with what the label texts keep while
  // it lasts (the walks up to the source of the loss texts); by default the refresh just runs.
  void (*KeepLabelWalks)(const std::function<void()>& refresh) = nullptr;
};
// SetFullSchemeServices installs the non-null members; ResetFullSchemeServices brings back the defaults.
void SetFullSchemeServices(const FullSchemeServices& services);
void ResetFullSchemeServices();

// The reference labels of every scheme element outside a disconnected circuit (KVE_CONDITION 67) and of
// every distribution device, keeping their layers; verbose prints each element and rebuilds its leaders.
void RefreshSchemeLabels(bool verbose);
// Runs refresh as RefreshSchemeLabels runs its labels: inside the label texts' walks, kept for the whole run.
void RunWithLabelWalks(const std::function<void()>& refresh);
// Every scheme element back to its base layer (the command SetBaseLayer).
void SetSchemeBaseLayer();
// The questions at the end of a recalculation: "Обновить справочные записи?" (RefreshSchemeLabels on yes), and
// whether to restore the layers of the scheme elements some of which may stay on "Недействующие"
// (SetSchemeBaseLayer on yes).
void AskRefreshSchemeLabels(bool verbose);
void AskSchemeBaseLayer();
// The distribution devices of the working drawing; the caller releases the chain.
resbuf* GetSchemeBoardList();

// mode 0 static, 1 start; fault: the faulted element's task (short-circuit calculation) or null.
void CalcFullScheme(int mode, const ShortFaultTask* fault);

// Commands.
void CalcScheme();
void CalcSchemeStart();
