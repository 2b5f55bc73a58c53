#include "calculations/shortcircuit/ShortSuperposition.h"

#include "calculations/shortcircuit/ShortRecords.h"
#include "platform/mfc/String.h"

namespace {

// The chain blocks of the six link blocks (input, output, point; metallic, arc), RMS and peak.
constexpr ShortCurrentBlock kRmsOfLinkBlock[kLinkBlockCount] = {kBlockInRmsMetal,  kBlockInRmsArc,
                                                                kBlockOutRmsMetal, kBlockOutRmsArc,
                                                                kBlockPointRmsMetal, kBlockPointRmsArc};
constexpr ShortCurrentBlock kPeakOfLinkBlock[kLinkBlockCount] = {kBlockInPeakMetal,  kBlockInPeakArc,
                                                                 kBlockOutPeakMetal, kBlockOutPeakArc,
                                                                 kBlockPointPeakMetal, kBlockPointPeakArc};

bool SameEntity(const ads_name a, const ads_name b) { return a[0] == b[0] && a[1] == b[1]; }
bool HasEntity(const ads_name a) { return a[0] != 0 || a[1] != 0; }

// The element the chain's phase path reached: its source, or the feed the walk ended at.
const ads_name& EndOf(const ShortSourceChainRec* chain) {
  const ShortChainLinkRec* last = chain->PhaseLinks;
  while (last && last->next) last = last->next;
  return last ? last->Elem : chain->Source;
}

ShortChainLinkRec* PathOf(const ShortSourceChainRec* chain, int path) {
  return path == 0 ? chain->PhaseLinks : path == 1 ? chain->NeutralLinks : chain->ProtectiveLinks;
}

// Adds (or sets) the chain's currents of the kinds [first, last) to the link.
void LayOn(ShortChainLinkRec* link, const ShortSourceChainRec* chain, int first, int last, bool add) {
  for (int b = 0; b < kLinkBlockCount; ++b)
    for (int k = first; k < last; ++k) {
      const double i = chain->Currents[kRmsOfLinkBlock[b]].I[k];
      link->I[b][k] = add ? link->I[b][k] + i : i;
    }
}

}  // namespace

void SuperposeLinkCurrents(ShortSourceChainRec* chains) {
  struct Kinds {
    int first, last;
  };
  constexpr Kinds kKinds[3] = {{kFaultThree, kFaultKindCount}, {kFaultPhaseN, kFaultPhaseN + 1},
                               {kFaultPhasePE, kFaultPhasePE + 1}};
  for (ShortSourceChainRec* r = chains; r; r = r->next)
    for (int path = 0; path < 3; ++path)
      for (ShortChainLinkRec* l = PathOf(r, path); l; l = l->next) {
        LayOn(l, r, kKinds[path].first, kKinds[path].last, false);
        if (!HasEntity(l->Elem)) continue;
        for (const ShortSourceChainRec* r2 = chains; r2; r2 = r2->next) {
          if (r2 == r || SameEntity(r2->Source, r->Source) || SameEntity(EndOf(r2), EndOf(r))) continue;
          for (const ShortChainLinkRec* l2 = PathOf(r2, path); l2; l2 = l2->next)
            if (SameEntity(l2->Elem, l->Elem)) LayOn(l, r2, kKinds[path].first, kKinds[path].last, true);
        }
      }
}

void SumChainCurrents(const ShortSourceChainRec* chains, ShortSums& rms, ShortSums& peak) {
  rms.fill(0);
  peak.fill(0);
  for (const ShortSourceChainRec* r = chains; r; r = r->next) {
    if (CString(r->Status) != L"Норма") continue;
    for (int b = 0; b < kLinkBlockCount; ++b)
      for (int k = 0; k < kFaultKindCount; ++k) {
        rms[b * 4 + k] += r->Currents[kRmsOfLinkBlock[b]].I[k];
        peak[b * 4 + k] += r->Currents[kPeakOfLinkBlock[b]].I[k];
      }
  }
}

void MarkRepeatedChains(ShortSourceChainRec* chains) {
  for (ShortSourceChainRec* r = chains; r; r = r->next) {
    if (CString(r->Status) != L"Норма") continue;
    for (const ShortSourceChainRec* first = chains; first != r; first = first->next) {
      if (CString(first->Status) != L"Норма" || !SameEntity(EndOf(first), EndOf(r))) continue;
      CString status;
      status.Format(L"Цепь \"Элемент-Источник\" повторяет цепь от %s", first->SourceDesignation);
      SetRecText(r->Status, status.GetString());
      break;
    }
  }
}

int ShortSumCode(int index) { return index < 21 ? 39 + index : 140 + (index - 21); }
