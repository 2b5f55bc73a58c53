#include "elements/receivers/IllumTexts.h"

#include <algorithm>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbObject.h"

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

const CString& CIllumTexts::Empty() {
  static const CString empty;
  return empty;
}

const CString* CIllumTexts::Name(const CString& name) {
  if (name.IsEmpty()) return &Empty();
  if (m_last && *m_last == name) return m_last;
  const auto held = std::find(m_names.begin(), m_names.end(), name);
  m_last = held != m_names.end() ? &*held : &m_names.emplace_back(name);
  return m_last;
}

void CIllumTexts::Clear() {
  m_texts.clear();
  m_names.clear();
  m_last = nullptr;
}

void CIllumTexts::AskOnly(const std::vector<NcDbObjectId>& owners) {
  for (IllumTextRead& t : m_texts) {
    t.asked = t.asked && std::find(owners.begin(), owners.end(), t.owner) != owners.end();
    if (!t.asked) t.key = t.layer = &Empty();
  }
}

CIllumTexts ReadIllumTexts(const std::vector<NcDbObjectId>& owners, CElemListBatch* lists) {
  ElemFilterTexts filter;
  filter.kind = kIllumTextClass;
  resbuf* list = GetElemList(lists, ncdbHostApplicationServices()->workingDatabase(), false, filter);
  CIllumTexts texts;
  CString name;
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    IllumTextRead& t = texts.Add(IdFromEName(rb->resval.rlname));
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
    if (!draw.isNull() && CRecordRead(draw).GetString(1, name)) t.key = texts.Name(name);
    GetEntLayerName(name, t.id);
    t.layer = texts.Name(name);
  }
  FreeRb(list);
  return texts;
}

void CIllumTextReader::Begin() {
  m_texts.Clear();
  m_layerId.setNull();
  m_layer = nullptr;
}

void CIllumTextReader::Read(NcDbObjectId id, const CExtDicRecs& recs, const CRecordRead& what) {
  IllumTextRead& t = m_texts.Add(id);
  ads_name of;
  if (!what.IsOpen() || !what.GetEName(330, of)) return;
  t.owner = IdFromEName(of);
  t.asked = true;
  NcDbObjectId draw;
  if (recs.FindKey(L"KVE_DRAW", draw) && CRecordRead(draw).GetString(1, m_key)) t.key = m_texts.Name(m_key);
  // The layer's name as GetEntLayerName gives it, looked up once for the texts of one layer.
  NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
  if (!ent) return;
  if (ent->layerId() != m_layerId || !m_layer) {
    m_layerId = ent->layerId();
    m_layer = m_texts.Name(CString(ent->layer()));
  }
  t.layer = m_layer;
}

CElemListBatch::Filter IllumTextsFilter(CIllumTextReader& reader) {
  ElemFilterTexts filter;
  filter.kind = kIllumTextClass;
  return {false, filter, &reader};
}

CIllumTexts ReadIllumTexts(const std::vector<NcDbObjectId>& owners, CElemListBatch& lists, CIllumTextReader& reader) {
  ElemFilterTexts filter;
  filter.kind = kIllumTextClass;
  // The list asked first, so that a walk it needs reads the texts again.
  resbuf* list = GetElemList(&lists, lists.Database(), false, filter);
  CIllumTexts texts = std::move(reader.m_texts);
  reader.Begin();
  const std::vector<IllumTextRead>& read = texts.Texts();
  std::size_t n = 0;
  bool same = true;
  for (const resbuf* rb = list; rb && same; rb = rb->rbnext)
    if (rb->restype == RTENAME) same = n < read.size() && read[n++].id == IdFromEName(rb->resval.rlname);
  FreeRb(list);
  if (!same || n != read.size()) return ReadIllumTexts(owners, &lists);
  texts.AskOnly(owners);
  return texts;
}

void DeleteElemIllumTexts(NcDbObjectId elem, const CString& key, CString& layer, CElemListBatch* lists) {
  DeleteElemIllumTexts(elem, key, layer, ReadIllumTexts({elem}, lists));
}

void DeleteElemIllumTexts(NcDbObjectId elem, const CString& key, CString& layer, const CIllumTexts& texts) {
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
  for (const IllumTextRead& text : texts.Texts()) {
    if (!text.asked || text.owner != elem) continue;
    if (!key.IsEmpty() && *text.key != key) continue;
    layer = *text.layer;
    if (!run.empty() && layer != runLayer) eraseRun();
    runLayer = layer;
    run.push_back(text.id);
  }
  eraseRun();
}

void DeleteRoomIllumTexts(NcDbObjectId room) {
  const CIllumTexts texts = ReadIllumTexts({room});
  WithLayerOpen(kIllumLayer, [&] {
    for (const IllumTextRead& text : texts.Texts())
      if (text.asked) EraseEnt(text.id);
  });
}
