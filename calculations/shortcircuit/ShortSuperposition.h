#pragma once
// The currents of all the feeds of one faulted element, laid onto the links of its chains (the heating of
// the next pass reads them) and summed into the 24 RMS and 24 peak values that the element keeps.

#include <array>

struct ShortSourceChainRec;

// The place of each value: quartets of fault kinds for input metallic, input arc, output metallic, output
// arc, point metallic, point arc, in the order of the records' group codes.
using ShortSums = std::array<double, 24>;
constexpr int kSumInMetal = 0, kSumInArc = 4, kSumOutMetal = 8, kSumOutArc = 12, kSumPointMetal = 16,
              kSumPointArc = 20;

// Every link of every chain gets the currents of its own chain plus those of each chain from another source
// that passes the same element (and reached another feed): all four kinds on the phase path, the phase-to-N current on the N path, the
// phase-to-PE current on the PE path. Extra links (no element of their own) keep their own chain's currents.
void SuperposeLinkCurrents(ShortSourceChainRec* chains);

// A chain whose walk ended at the same feed as an earlier chain of the element (a source faulted itself, or
// one its circuits do not reach) repeats that chain: it loses its "Норма" and enters neither the sums nor the
// links of the others.
void MarkRepeatedChains(ShortSourceChainRec* chains);

// The sums over the chains whose status is exactly "Норма".
void SumChainCurrents(const ShortSourceChainRec* chains, ShortSums& rms, ShortSums& peak);

// The group codes of the 24 values in each record: 39 to 59, then 140 to 142.
int ShortSumCode(int index);
