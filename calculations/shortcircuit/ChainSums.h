#pragma once
// The impedance sums of a short-circuit chain whose three paths are built: the positive-sequence impedance
// of the phase path, the phase-to-N and phase-to-PE loops (with the zero-sequence share of sources and
// transformers), the return conductors alone, and the same resistances heated by the previous pass, each at
// the input, the output and the fault point of the faulted element.

#include "calculations/loads/Complex.h"

class CSourceChainMemo;
struct ShortSourceChainRec;
struct ShortChainLinkRec;

// Positions of a sum, and the heated blocks of a position (metallic, arc).
enum ShortPosition { kPosInput, kPosOutput, kPosPoint, kPosCount };

struct ChainSums {
  Complex Z1[kPosCount];     // positive sequence
  Complex LoopN[kPosCount];  // phase and N, zero-sequence shares included
  Complex LoopG[kPosCount];
  Complex CondN[kPosCount];  // the return conductors alone (input and output)
  Complex CondG[kPosCount];
  // Heated resistances per link block (input metallic, input arc, output metallic, output arc, point
  // metallic, point arc).
  double H3[6], H2[6], P1N[6], P1G[6], LN[6], LG[6], CNh[6], CGh[6];
};

// The link is a line: kind "Соединение", subkind "Кабельное изделие" with a cable or wire type, or
// subkind "Токопровод".
bool IsLepLink(const ShortChainLinkRec* link);
// A line, a generator source or a converter.
bool IsLepGenConvLink(const ShortChainLinkRec* link);

// Forms the sums from the chain's three lists (the phase list not empty) and writes them into the chain
// record; the loop places of the phase links are filled on the way. memo: the element values the
// calculation read (GetElemSourceChain's), or none.
ChainSums CalcChainSums(ShortSourceChainRec* chain, CSourceChainMemo* memo = nullptr);
