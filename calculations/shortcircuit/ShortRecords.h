#pragma once
// The records of the short-circuit calculation: one per element chosen, one per element and feeding source
// (chain), one per element on each path of a chain (link), and the task that describes the faulted element.
// Plain heap records in singly linked lists, next first; each list is released by one call that takes the
// head by reference and sets it to null.

#include <cstdint>
#include <cwchar>

#include "platform/nrx/NcDbObjectId.h"

// Record texts hold at most 99 characters: a longer text is cut.
constexpr int kShortTextSize = 100;
template <std::size_t N>
void SetRecText(wchar_t (&text)[N], const wchar_t* value) {
  std::wcsncpy(text, value ? value : L"", N - 1);
  text[N - 1] = L'\0';
}

// A link's texts are held by pointer and shared: the links of one element, over all the chains of a
// calculation, hold the same five texts, each freed with its last holder. A text no one set is L"".
// SetRecText gives the field a text of its own (cut at 99 characters as well), ShareRecText another hold of a
// text one of them gave, ReleaseRecText drops the field's hold and leaves it L"".
void SetRecText(const wchar_t*& text, const wchar_t* value);
void ShareRecText(const wchar_t*& text, const wchar_t* shared);
void ReleaseRecText(const wchar_t*& text);

struct ShortChainLinkRec;

// Fault kinds in their fixed order, and the twelve current blocks of a chain (position, then value kind).
enum ShortFaultKind { kFaultThree, kFaultTwo, kFaultPhaseN, kFaultPhasePE, kFaultKindCount };
enum ShortCurrentBlock {
  kBlockInPeakMetal, kBlockInPeakArc, kBlockInRmsMetal, kBlockInRmsArc,
  kBlockPointPeakMetal, kBlockPointPeakArc, kBlockPointRmsMetal, kBlockPointRmsArc,
  kBlockOutPeakMetal, kBlockOutPeakArc, kBlockOutRmsMetal, kBlockOutRmsArc,
  kCurrentBlockCount
};

struct ShortCurrents {
  double I[kFaultKindCount];  // amperes, by fault kind
  double K[kFaultKindCount];  // further factors, 1.0
};

struct ShortSourceChainRec {
  ShortSourceChainRec* next;
  ads_name Source;
  double Emf;  // volts; unset 7777777778.0
  wchar_t SourceDesignation[kShortTextSize], SourceSubKind[kShortTextSize], SourceType[kShortTextSize];
  wchar_t Status[kShortTextSize];  // "Норма" or the error
  // Triples (modulus, R, X). Positions input, output, point.
  double Z1[3][3];
  // N and PE loops at the output, at the input, at the point.
  double ZLoop[6][3];
  // N conductor at the input, output, point; PE conductor at the input, output, point.
  double ZReturn[6][3];
  // Heated resistance sums (Ω), twelve each: phase (three- and two-phase), single-phase, loop, return
  // conductor.
  double RHeatPhase[12], RHeatSingle[12], RHeatLoop[12], RHeatReturn[12];
  ShortCurrents Currents[kCurrentBlockCount];
  ShortChainLinkRec *PhaseLinks, *NeutralLinks, *ProtectiveLinks;
};

struct ShortElemRec {
  ShortElemRec* next;
  ads_name Elem;
  wchar_t Designation[kShortTextSize], Kind[kShortTextSize], SubKind[kShortTextSize], Type[kShortTextSize];
  ShortSourceChainRec* Chains;
};

// The places of a link's impedances: the whole element in the phase path, N conductor, PE conductor, N loop,
// PE loop, phase up to the fault point, N and PE conductor up to the point.
constexpr int kLinkPlaceCount = 8;
// The six current blocks of a link: input, output and point, each metallic and arc.
constexpr int kLinkBlockCount = 6;

struct ShortChainLinkRec {
  ShortChainLinkRec* next;
  ads_name Elem;
  const wchar_t *Designation, *Kind, *Class, *SubKind, *Type;  // shared texts (SetRecText, ShareRecText)
  double X[kLinkPlaceCount], R[kLinkPlaceCount];
  double RHeat[kLinkBlockCount][kLinkPlaceCount];
  double I[kLinkBlockCount][kFaultKindCount];
  double EndTemperature[kLinkBlockCount][kFaultKindCount];
};

struct ShortFaultTask {
  ads_name Elem;
  std::uint8_t Calculate;
  std::uint8_t A, B, C, P, N, G;
  double TransitionR;  // mΩ
  std::int32_t Heating;
  double Duration;    // s
  double Accuracy;    // A
  std::int32_t Iterations;
};

ShortElemRec* NewShortElemRec();
ShortSourceChainRec* NewShortSourceChain();
ShortChainLinkRec* NewShortChainLink();
void FreeShortChainLinks(ShortChainLinkRec*& head);
// Each chain after its phase, neutral and protective links.
void FreeShortSourceChains(ShortSourceChainRec*& head);
// Each element after its chains.
void FreeShortChainList(ShortElemRec*& head);
