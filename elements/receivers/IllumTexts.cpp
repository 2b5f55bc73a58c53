#include "elements/receivers/IllumTexts.h"

#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbDatabase.h"

namespace {

// The illuminance texts of the drawing that belong to the owner.
std::vector<NcDbObjectId> OwnedIllumTexts(NcDbObjectId owner, CElemListBatch* lists = nullptr) {
  ElemFilterTexts filter;
  filter.kind = kIllumTextClass;
  resbuf* list = GetElemList(lists, ncdbHostApplicationServices()->workingDatabase(), false, filter);
  std::vector<NcDbObjectId> texts;
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    ads_name of;
    if (GetElemEName(rb->resval.rlname, L"KVE_WHAT", 330, of) && IdFromEName(of) == owner)
      texts.push_back(IdFromEName(rb->resval.rlname));
  }
  FreeRb(list);
  return texts;
}

// Opens the layer up for the duration of the action and puts its three states back.
template <class Fn>
void WithLayerOpen(const CString& layer, Fn action) {
  bool frozen = false, off = false, locked = false;
  GetLayerState(layer.GetString(), frozen, off, locked);
  SetLayerState(layer.GetString(), false, false, false);
  action();
  SetLayerState(layer.GetString(), frozen, off, locked);
}

}  // namespace

void DeleteElemIllumTexts(NcDbObjectId elem, const CString& key, CString& layer, CElemListBatch* lists) {
  // Consecutive texts of one layer are erased with it opened up once for them all.
  std::vector<NcDbObjectId> run;
  CString runLayer;
  const auto eraseRun = [&] {
    if (run.empty()) return;
    WithLayerOpen(runLayer, [&] {
      for (NcDbObjectId text : run) EraseEnt(text);
    });
    run.clear();
  };
  for (NcDbObjectId text : OwnedIllumTexts(elem, lists)) {
    CString own;
    GetElemString(text, L"KVE_DRAW", 1, own);
    if (!key.IsEmpty() && own != key) continue;
    GetEntLayerName(layer, text);
    if (!run.empty() && layer != runLayer) eraseRun();
    runLayer = layer;
    run.push_back(text);
  }
  eraseRun();
}

void DeleteRoomIllumTexts(NcDbObjectId room) {
  const std::vector<NcDbObjectId> texts = OwnedIllumTexts(room);
  WithLayerOpen(kIllumLayer, [&] {
    for (NcDbObjectId text : texts) EraseEnt(text);
  });
}
