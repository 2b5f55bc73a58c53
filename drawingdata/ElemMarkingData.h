#pragma once
// What an element's reference label shows: for every marking property its display variant (or its flag
// string) and its text block, the order array and the label-wide flags, kept in the element's "KVE_DRAW1"
// and "KVE_DRAW2". A base of the insert dialogs and of the marking composition dialogs.
//
// Property numbers: 0 to 18 catalogue properties (CElemMarkingData), 20 to 31 electrical properties
// (CSchemeElemMarkingData); the others only have a slot in the order array. A display variant is the
// variant in the units digit (0: not shown) plus 10 with the caption and 20 with the unit; an int item is
// stored as block * 100 + variant. A flag string selects the parts of a multi-valued property; its last
// character is the caption/unit code ('0' none, '1' caption, '2' unit, '3' both).

#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

inline constexpr int kMarkingPropertyCount = 50;
inline constexpr int kMarkingBlockCount = 20;

// One property shown by a display variant.
struct MarkingIntItem {
  int m_nVariant = 0;
  int m_nBlock = 0;
  int m_nNumber = 0;
};

// One property shown by a flag string.
struct MarkingFlagItem {
  CString m_strFlags;
  int m_nBlock = 0;
  int m_nNumber = 0;
};

// The default dimensions flag string: the marking texts L, B and H, nothing selected.
inline constexpr const wchar_t* kDefaultDimensionsFlags = L"L000B000H000000000000000000000000000000000000";

class CElemMarkingData : public CObject {
 public:
  CElemMarkingData();
  ~CElemMarkingData() override = default;

  // Variants 0 and the default dimensions string; blocks, numbers, order and flags stay (clears a
  // composition).
  void SetDefault();
  // Block 0 and the fixed number in every item, the order array and the global flags 0.
  void SetPropertyNumbers();
  // The items, the dimensions item and "KVE_DRAW1" 273, 272, 289 and 6 of the element.
  void ReadFromElem(NcDbObjectId elem);
  // Only the codes the element's "KVE_DRAW1" holds change.
  void WriteToElem(NcDbObjectId elem) const;

  // The item of a property number, or null (7 is the flag item; numbers of the other class give null).
  MarkingIntItem* IntItem(int number);
  const MarkingIntItem* IntItem(int number) const;
  MarkingFlagItem* FlagItem(int number) { return number == 7 ? &m_DimensionsItem : nullptr; }
  // The item whose place "KVE_DRAW1" holds at the code, or null.
  MarkingIntItem* IntItemAtCode(int code);

  MarkingIntItem m_DesignationItem;  // 0
  MarkingIntItem m_PositionItem;     // 1
  MarkingIntItem m_KindItem;         // 2
  MarkingIntItem m_ClassItem;        // 3
  MarkingIntItem m_SeriesItem;       // 4
  MarkingIntItem m_MarkItem;         // 5
  MarkingIntItem m_ExplosionItem;    // 13
  MarkingFlagItem m_DimensionsItem;  // 7
  MarkingIntItem m_LengthItem;       // 8
  MarkingIntItem m_RoomItem;         // 16
  MarkingIntItem m_PlacementItem;    // 15
  MarkingIntItem m_HeightItem;       // 18
  MarkingIntItem m_PurposeItem;      // 14
  MarkingIntItem m_CountItem;        // 9
  MarkingIntItem m_DescriptionItem;  // 6
  MarkingIntItem m_MountingItem;     // 10
  MarkingIntItem m_MaterialItem;     // 17
  MarkingIntItem m_ClimateItem;      // 12
  MarkingIntItem m_ProtectionItem;   // 11
  int m_nOrder[kMarkingPropertyCount];
  int m_nShowCaptions = 0;
  int m_nShowUnits = 0;
  int m_nJoinBlocks = 0;
  // Filled by the label builder from the format element; never stored by this class.
  CString m_strBlockSep;
  CString m_strMultiSep;
  CString m_strExtraText;
};

class CSchemeElemMarkingData : public CObject {
 public:
  CSchemeElemMarkingData();
  ~CSchemeElemMarkingData() override = default;

  // Flag strings to their defaults (all '0') and variants 0; blocks and numbers stay.
  void SetDefault();
  // Block 0 and the numbers 20 to 31.
  void SetPropertyNumbers();
  // The flag items from "KVE_DRAW1", the int items from "KVE_DRAW2".
  void ReadFromElem(NcDbObjectId elem);
  void WriteToElem(NcDbObjectId elem) const;

  MarkingIntItem* IntItem(int number);
  const MarkingIntItem* IntItem(int number) const;
  MarkingFlagItem* FlagItem(int number);
  const MarkingFlagItem* FlagItem(int number) const;
  // The item whose place "KVE_DRAW2" holds at the code, the flag item whose string or block "KVE_DRAW1"
  // holds at the code; null for another code.
  MarkingIntItem* IntItemAtCode(int code);
  MarkingFlagItem* FlagItemAtStringCode(int code);
  MarkingFlagItem* FlagItemAtBlockCode(int code);

  MarkingFlagItem m_InstalledPowerItem;  // 20
  MarkingFlagItem m_CalcPowerItem;       // 31
  MarkingIntItem m_PowerFactorItem;      // 21
  MarkingIntItem m_PolesItem;            // 22
  MarkingFlagItem m_DeviationItem;       // 25
  MarkingFlagItem m_LossItem;            // 26
  MarkingFlagItem m_SourceLossItem;      // 27
  MarkingFlagItem m_ShortCircuitItem;    // 29
  MarkingFlagItem m_CurrentItem;         // 28
  MarkingIntItem m_RatedCurrentItem;     // 23
  MarkingIntItem m_RatedVoltageItem;     // 24
  MarkingIntItem m_ProtectionClassItem;  // 30
};
