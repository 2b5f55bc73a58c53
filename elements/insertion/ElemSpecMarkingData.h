#pragma once
// Which properties of an element the equipment specification lists, and whether with their names: one
// character per property in the flag strings "KVE_DRAW" 300 (catalogue properties, 50 characters) and 301
// (electrical properties, 13 characters), the digit 2 * show + name. Characters no property owns keep what
// was read. A base of the insert dialogs and of the equipment-specification marking dialogs.

#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

// One specification property: its character in the flag string and the check boxes of its dialog
// (0: none).
struct SpecMarkingProperty {
  int character;
  int showCheck;
  int nameCheck;
};

class CElemSpecMarkingData : public CObject {
 public:
  static constexpr int kCount = 42;
  static constexpr int kLength = 50;
  static const SpecMarkingProperty kProperties[kCount];

  CElemSpecMarkingData();
  ~CElemSpecMarkingData() override = default;

  // Value shown for kind, class, mark, maker, country, norms and catalogue number; the string all '0'.
  void SetDefault();
  void ReadFromElem(NcDbObjectId elem);
  // Rebuilds the string from the flags and stores it; nothing when the element lacks "KVE_DRAW".
  void WriteToElem(NcDbObjectId elem);

  // '1' name only, '2' show only, '3' both, anything else neither.
  static void DecodeFlag(wchar_t c, int& show, int& name);
  // 1, 2 and 3 give their digit, anything else '0'; callers pass 2 * show + name.
  static wchar_t EncodeFlag(int v);

  int m_nSpecShow[kCount];
  int m_nSpecName[kCount];
  CString m_strSpecFlags;
};

class CSchemeElemSpecMarkingData : public CObject {
 public:
  static constexpr int kCount = 8;
  static constexpr int kLength = 13;
  static const SpecMarkingProperty kProperties[kCount];

  CSchemeElemSpecMarkingData();
  ~CSchemeElemSpecMarkingData() override = default;

  void SetDefault();
  void ReadFromElem(NcDbObjectId elem);
  void WriteToElem(NcDbObjectId elem);

  int m_nSchemeSpecShow[kCount];
  int m_nSchemeSpecName[kCount];
  CString m_strSchemeSpecFlags;
};
