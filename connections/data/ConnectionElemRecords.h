#pragma once
// The element records of a connection as its data reads and writes them: the records' names, the codes of the
// line's values and of the end dressing, shared by the reading, the writing and the derived values.

#include <utility>

#include "connections/data/ConnectionElemData.h"

// The codes of CalculatedImpedances in KVE_LEP_ELECTRICAL_CHAR, in the order of the array.
inline constexpr int kImpedanceCodes[12] = {141, 142, 143, 144, 145, 146, 147, 57, 58, 149, 59, 148};
constexpr int kImpedanceOf(int code) {
  for (int i = 0; i < 12; ++i)
    if (kImpedanceCodes[i] == code) return i;
  return -1;
}
inline constexpr int kPeLoopR = kImpedanceOf(147), kPeLoopX = kImpedanceOf(57), kPeLoopZ = kImpedanceOf(58);
inline constexpr int kNLoopR = kImpedanceOf(149), kNLoopX = kImpedanceOf(59), kNLoopZ = kImpedanceOf(148);

// The records of the element and of its data source.
inline constexpr const wchar_t* kWhat = L"KVE_WHAT";
inline constexpr const wchar_t* kConstruction = L"KVE_CONSTRUCTION";
inline constexpr const wchar_t* kElectrical = L"KVE_ELECTRICAL_CHAR";
inline constexpr const wchar_t* kCondition = L"KVE_CONDITION";
inline constexpr const wchar_t* kLep = L"KVE_LEP_ELECTRICAL_CHAR";
inline constexpr const wchar_t* kLep2 = L"KVE_LEP_ELECTRICAL_CHAR2";
inline constexpr const wchar_t* kDraw = L"KVE_DRAW";
inline constexpr const wchar_t* kDraw2 = L"KVE_DRAW2";

// The twenty-one values of KVE_LEP_ELECTRICAL_CHAR 39-59 and the nine of 141-149 as fields.
template <class Data, class Fn>
void ForEachLepValue(Data& d, Fn&& fn) {
  fn(39, d.RC20), fn(40, d.RC20_1), fn(41, d.RC20_2), fn(42, d.CoverRC20), fn(43, d.ScreenRC20),
      fn(44, d.ArmorRC20);
  fn(45, d.LoopX), fn(46, d.LoopZ), fn(47, d.LoopX1), fn(48, d.LoopZ1), fn(49, d.LoopX2), fn(50, d.LoopZ2);
  fn(51, d.LoopCoverX), fn(52, d.LoopCoverZ), fn(53, d.LoopScreenX), fn(54, d.LoopScreenZ);
  fn(55, d.LoopArmorX), fn(56, d.LoopArmorZ);
  for (int i = 0; i < 12; ++i) fn(kImpedanceCodes[i], d.CalculatedImpedances[i]);
}

// The reals of KVE_CONSTRUCTION this level keeps.
template <class Data, class Fn>
void ForEachConstructionReal(Data& d, Fn&& fn) {
  fn(55, d.Q), fn(56, d.Q1), fn(57, d.Q2), fn(47, d.ScreenDmin), fn(48, d.ScreenH), fn(54, d.ScreenQ);
  fn(49, d.ArmorDmin), fn(51, d.ArmorH), fn(45, d.CoverDmin), fn(46, d.CoverH);
}

// KVE_DRAW codes of the end dressing: the sizes and flags an object also keeps, then the lead dimensions.
inline constexpr std::pair<int, double ConnectionEndDressing::*> kDressingSizes[] = {
    {40, &ConnectionEndDressing::DressingSize}, {41, &ConnectionEndDressing::TerminalSize}};
inline constexpr std::pair<int, int ConnectionEndDressing::*> kDressingFlags[] = {
    {62, &ConnectionEndDressing::DressingIn},  {63, &ConnectionEndDressing::SplitIn},
    {64, &ConnectionEndDressing::SplitOut},    {65, &ConnectionEndDressing::DressingOut},
    {66, &ConnectionEndDressing::TerminalsIn}, {67, &ConnectionEndDressing::TerminalsOut}};
inline constexpr std::pair<int, double ConnectionEndDressing::*> kLeadDimensions[] = {
    {42, &ConnectionEndDressing::LeadStraight1}, {43, &ConnectionEndDressing::LeadStraight2},
    {44, &ConnectionEndDressing::LeadSide1}, {45, &ConnectionEndDressing::LeadSide2}};
