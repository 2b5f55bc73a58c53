#include "calculations/shortcircuit/ShortRecords.h"

namespace {

template <std::size_t N>
void Fill(double (&values)[N], double v) {
  for (double& x : values) x = v;
}

}  // namespace

ShortElemRec* NewShortElemRec() { return new ShortElemRec{}; }

ShortSourceChainRec* NewShortSourceChain() {
  auto* rec = new ShortSourceChainRec{};
  rec->Emf = 7777777778.0;
  for (auto& t : rec->Z1) Fill(t, 1e-10);
  for (auto& t : rec->ZLoop) Fill(t, 1e-10);
  for (auto& t : rec->ZReturn) Fill(t, 1e-10);
  Fill(rec->RHeatPhase, 1e-10);
  Fill(rec->RHeatSingle, 1e-10);
  Fill(rec->RHeatLoop, 1e-10);
  // The arc sums of the return conductors are always written by the calculation; they start at 0.
  for (int i = 0; i < 6; ++i) rec->RHeatReturn[i] = 1e-10;
  for (ShortCurrents& block : rec->Currents) Fill(block.K, 1.0);
  return rec;
}

ShortChainLinkRec* NewShortChainLink() {
  auto* rec = new ShortChainLinkRec{};
  Fill(rec->X, 1e-10);
  Fill(rec->R, 1e-10);
  for (auto& block : rec->RHeat) Fill(block, 1e-10);
  return rec;
}

void FreeShortChainLinks(ShortChainLinkRec*& head) {
  while (head) {
    ShortChainLinkRec* next = head->next;
    delete head;
    head = next;
  }
}

void FreeShortSourceChains(ShortSourceChainRec*& head) {
  while (head) {
    ShortSourceChainRec* next = head->next;
    FreeShortChainLinks(head->PhaseLinks);
    FreeShortChainLinks(head->NeutralLinks);
    FreeShortChainLinks(head->ProtectiveLinks);
    delete head;
    head = next;
  }
}

void FreeShortChainList(ShortElemRec*& head) {
  while (head) {
    ShortElemRec* next = head->next;
    FreeShortSourceChains(head->Chains);
    delete head;
    head = next;
  }
}
