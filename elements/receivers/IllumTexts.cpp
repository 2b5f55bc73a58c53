#include "elements/receivers/IllumTexts.h"

#include <algorithm>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbDatabase.h"

namespace {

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

std::vector<IllumTextRead> ReadIllumTexts(const std::vector<NcDbObjectId>& owners, CElemListBatch* lists) {
  ElemFilterTexts filter;
  filter.kind = kIllumTextClass;
  resbuf* list = GetElemList(lists, ncdbHostApplicationServices()->workingDatabase(), false, filter);
  std::vector<IllumTextRead> texts;
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    IllumTextRead& t = texts.emplace_back();
    t.id = IdFromEName(rb->resval.rlname);
    // The text's two records found with its dictionary opened once.
    NcDbObjectId what, draw;
    {
      const CExtDicRecs recs(t.id);
      if (!recs.FindKey(L"KVE_WHAT", what)) continue;
      recs.FindKey(L"KVE_DRAW", draw);
    }
    ads_name of;
    if (!CRecordRead(what).GetEName(330, of)) continue;
    t.owner = IdFromEName(of);
    if (std::find(owners.begin(), owners.end(), t.owner) == owners.end()) continue;
    t.asked = true;
    if (!draw.isNull()) CRecordRead(draw).GetString(1, t.key);
    GetEntLayerName(t.layer, t.id);
  }
  FreeRb(list);
  return texts;
}

void DeleteElemIllumTexts(NcDbObjectId elem, const CString& key, CString& layer, CElemListBatch* lists) {
  DeleteElemIllumTexts(elem, key, layer, ReadIllumTexts({elem}, lists));
}

void DeleteElemIllumTexts(NcDbObjectId elem, const CString& key, CString& layer,
                          const std::vector<IllumTextRead>& texts) {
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
  for (const IllumTextRead& text : texts) {
    if (!text.asked || text.owner != elem) continue;
    if (!key.IsEmpty() && text.key != key) continue;
    layer = text.layer;
    if (!run.empty() && layer != runLayer) eraseRun();
    runLayer = layer;
    run.push_back(text.id);
  }
  eraseRun();
}

void DeleteRoomIllumTexts(NcDbObjectId room) {
  const std::vector<IllumTextRead> texts = ReadIllumTexts({room});
  WithLayerOpen(kIllumLayer, [&] {
    for (const IllumTextRead& text : texts)
      if (text.asked) EraseEnt(text.id);
  });
}
