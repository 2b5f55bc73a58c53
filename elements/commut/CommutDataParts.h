#pragma once
// The data parts of a switching device besides its catalogue row: the full additional catalogue and
// trip-unit data, the selection conditions of a protective device, the device's twelve label
// properties (KVE_DRAW2) and its specification flags (KVE_DRAW 302).

#include "catalogue/CommutCatalogData.h"
#include "catalogue/TripCatalogData.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

// The additional catalogue data and the data of every trip-unit zone.
class CCommutFullDopBaseData : public CCommutCommonDopCatalogData, public CFullTripCatalogData {
 public:
  CCommutFullDopBaseData() = default;
  ~CCommutFullDopBaseData() override = default;
  // Both parts' reset steps.
  void SetDefaults();
};

// The conditions a protective device is chosen and checked by (KVE_COMMUTCONDITIONREC).
class CommutCtrlProperty : public CObject {
 public:
  CommutCtrlProperty() = default;
  ~CommutCtrlProperty() override = default;

  double SafetyFactor = 1.1;       // 59
  double KInomControl = 1.0;       // 39: coefficient of the rated-current control
  int ExcludeShortControl = 0;     // 69
  int BreakCapacityMode = 0;       // 68: 0 Icn/Ics, 1 Icu, 2 external protective device
  int SensitivityMode = 0;         // 66: 0 trip time, 1 multiple of Ik min, 2 multiple of the cable's Iдоп
  double SensitivityTime = 0.4;    // 41
  double SensitivityK = 4.0;       // 42
  int LTDConsidered = 1;           // 64
  int STDConsidered = 1;           // 65
  int INSTConsidered = 1;          // 70
  int ExcludeInomControl = 1;      // 61
  double KCableControl = 1.0;      // 40
  int CableTripCurrent = 0;        // 60: 0 Iр=Iнр, 1 Iр=Iтр
  int ExcludeCableControl = 0;     // 62
  double KStartControl = 1.0;      // 43
  int StartCurrentMode = 0;        // 67: 0 rated trip current, 1 duration of the start current
  int ExcludeStartControl = 0;     // 63
};

// The device's label properties 35 to 46: display code (variant + 10 caption + 20 unit), text block
// and property number each, stored in KVE_DRAW2 as block × 100 + display code.
class CCommutDopMarkingData : public CObject {
 public:
  static constexpr int kCount = 12;
  enum Slot { kCode = 0, kBlock = 1, kNumber = 2 };

  CCommutDopMarkingData() {
    Clear();
    SetDefault();
  }
  ~CCommutDopMarkingData() override = default;

  // Display codes and blocks 0.
  void Clear();
  // Blocks 0 and the property numbers 37, 35, 36, 38 ... 46 in slot order.
  void SetDefault();

  // The KVE_DRAW2 group code of a property number 35 to 46 (0 for another number).
  static int Draw2Code(int propertyNumber);
  void ReadFromElem(NcDbObjectId elem);
  void WriteToElem(NcDbObjectId elem) const;

  int CommutMarking[kCount][3] = {};
};

// Six pairs of specification flags, kept as the characters 0 to 5 of a flag text.
class CCommutMarkingSpecData : public CObject {
 public:
  static constexpr int kCount = 6;

  CCommutMarkingSpecData() = default;
  ~CCommutMarkingSpecData() override = default;

  // '1' (0, 1), '2' (1, 0), '3' (1, 1), any other character (0, 0); and back.
  static void DecodeFlag(wchar_t flag, int& first, int& second);
  static wchar_t EncodeFlag(int first, int second);

  // The flag text of KVE_DRAW 302 and the pairs it encodes; writing keeps the characters after the sixth.
  void ReadFromElem(NcDbObjectId elem);
  void WriteToElem(NcDbObjectId elem);

  int FirstFlags[kCount] = {};
  int SecondFlags[kCount] = {};
  CString FlagText = L"0000000000";
};
