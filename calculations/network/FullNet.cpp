#include "calculations/network/FullNet.h"

#include <memory>
#include <utility>

#include "calculations/network/ForwardSweep.h"
#include "calculations/network/NetLog.h"
#include "calculations/network/NetWalk.h"
#include "calculations/network/NeutralPath.h"
#include "calculations/network/RootKnot.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "scheme/FormCircuit.h"
#include "scheme/SchemeNavigation.h"
#include "scheme/SourceCircuits.h"

namespace {

struct ResultDeleter {
  void operator()(PowerCalcResult* r) const { FreePowerCalcResult(r); }
};

struct Chain {
  resbuf* head = nullptr;
  ~Chain() { FreeRb(head); }
};

struct WrittenAtEnd {
  CCircuitFormings* formings;
  ~WrittenAtEnd() {
    if (formings) formings->Write();
  }
};

bool Pref(int code) {
  bool value = false;
  return GetBoolFromRootDic(L"KV_SCHEME_PREF", code, value) && value;
}

}  // namespace

void FreePowerCalcResult(PowerCalcResult*& result) {
  if (!result) return;
  FreePowerCalcKnotList(result->phaseKnots);
  FreePowerCalcKnotList(result->neutralKnots);
  delete result;
  result = nullptr;
}

PowerCalcResult* CalcFullNet(const ads_name source, const LoadCalcNode* loadRecords, const ShortFaultTask* fault,
                             bool idealElements, int mode, resbuf** receiversOut, std::FILE* log,
                             NetReceiverRecords* receiverRecords, CCircuitFormings* commandFormings) {
  NetLogWrite(log, L"******************************НОВЫЙ РАСЧЁТ******************************\n");
  NetWalkContext ctx;
  ads_name_set(source, ctx.source);
  ctx.loadRecords = loadRecords;
  ctx.fault = fault;
  ctx.idealElements = idealElements;
  ctx.mode = mode;
  ctx.log = log;
  ctx.neutralControl = Pref(69);
  ctx.noDemandInStart = Pref(170);
  if (receiversOut) *receiversOut = nullptr;
  if (receiverRecords) receiverRecords->clear();
  ctx.receivers = receiversOut;

  // The command's formings share what they read of the elements; the three phases' their links too, and what
  // they and the phase walks after them set is written once, after the walks: the walks read the tags they
  // follow and the flags from the formings, and no inactive flag.
  CCircuitFormings ownFormings;
  CCircuitFormings& formings = commandFormings ? *commandFormings : ownFormings;
  // The command's formings outlive the calculation: what it set in them written at its end, however it ends.
  const WrittenAtEnd written{commandFormings};
  formings.HoldWrites();
  if (!loadRecords)
    for (const wchar_t* pole : {L"A", L"B", L"C"})
      if (!CheckSchemeSources(pole, true, true, 1, &formings)) {
        formings.Write();
        OpenCircuitFiles(true);
        return nullptr;
      }

  std::unique_ptr<PowerCalcResult, ResultDeleter> result(new PowerCalcResult{});
  ctx.result = result.get();
  ctx.bases = GetSchemeDrawBases();
  Chain boards;
  boards.head = GetBoardCandidates();
  ctx.boards = boards.head;

  // The walks tag the links they pass and bring elements back through the formings, which the formings after
  // them find so. The neutral walk reads the inactive flags the neutral forming wrote at its end.
  ctx.formings = &formings;
  for (int phase = 0; phase < 3; ++phase)
    if (!WalkPhaseTree(ctx, phase)) return nullptr;
  formings.Write();
  if (!CheckSchemeSources(L"N", true, true, 1, &formings) || !WalkNeutralTree(ctx)) return nullptr;
  if (!CheckSchemeSources(L"G", true, true, 1, &formings)) return nullptr;
  if (!CalcRootKnot(ctx) || !SweepKnots(ctx)) return nullptr;
  if (receiverRecords) *receiverRecords = std::move(ctx.receiverRecords);
  return result.release();
}
