#include "calculations/shortcircuit/ShortRecords.h"
#include "drawingdata/UnsetValue.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cwchar>
#include <new>

namespace {

const wchar_t kNoText[] = L"";

// A shared text is one block: the count of its holders, then its characters, which the holders point at.
std::size_t& HoldersOf(const wchar_t* text) {
  return *(reinterpret_cast<std::size_t*>(const_cast<wchar_t*>(text)) - 1);
}

void SetNoTexts(ShortChainLinkRec* l) {
  for (const wchar_t** t : {&l->Designation, &l->Kind, &l->Class, &l->SubKind, &l->Type}) *t = kNoText;
}

void ReleaseTexts(ShortChainLinkRec* l) {
  for (const wchar_t** t : {&l->Designation, &l->Kind, &l->Class, &l->SubKind, &l->Type}) ReleaseRecText(*t);
}

template <std::size_t N>
void Fill(double (&values)[N], double v) {
  for (double& x : values) x = v;
}

}  // namespace

void ReleaseRecText(const wchar_t*& text) {
  if (text && text != kNoText && --HoldersOf(text) == 0) std::free(&HoldersOf(text));
  text = kNoText;
}

void ShareRecText(const wchar_t*& text, const wchar_t* shared) {
  if (shared == text) return;
  ReleaseRecText(text);
  if (!shared || shared == kNoText) return;
  ++HoldersOf(shared);
  text = shared;
}

void SetRecText(const wchar_t*& text, const wchar_t* value) {
  if (value == text) return;
  ReleaseRecText(text);
  const std::size_t length = value ? std::min<std::size_t>(std::wcslen(value), kShortTextSize - 1) : 0;
  if (length == 0) return;
  auto* holders = static_cast<std::size_t*>(std::malloc(sizeof(std::size_t) + (length + 1) * sizeof(wchar_t)));
  if (!holders) throw std::bad_alloc();
  *holders = 1;
  auto* chars = reinterpret_cast<wchar_t*>(holders + 1);
  std::wmemcpy(chars, value, length);
  chars[length] = L'\0';
  text = chars;
}

ShortElemRec* NewShortElemRec() { return new ShortElemRec{}; }

ShortSourceChainRec* NewShortSourceChain() {
  auto* rec = new ShortSourceChainRec{};
  rec->Emf = kUnsetValue;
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
  SetNoTexts(rec);
  Fill(rec->X, 1e-10);
  Fill(rec->R, 1e-10);
  for (auto& block : rec->RHeat) Fill(block, 1e-10);
  return rec;
}

void FreeShortChainLinks(ShortChainLinkRec*& head) {
  while (head) {
    ShortChainLinkRec* next = head->next;
    ReleaseTexts(head);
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
