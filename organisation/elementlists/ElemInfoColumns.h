#pragma once
// The columns of the element list, numbered 1 to 117 in the one order the headers are built and the rows
// are written in, with what shows each, the sums row a summable one adds and the five editable ones.

#include <array>

#include "platform/mfc/String.h"

enum class ElemInfoShow { Always, Switch, CoordX, CoordY, CoordXY, UserRecord, Attribute, Parameter };

struct ElemInfoColumn {
  const wchar_t* header;  // null for the user, attribute and parameter columns, whose header is their name
  bool centred;
  ElemInfoShow show;
  const wchar_t* sumTitle;  // the sums row of a summable column
  bool editable;
};

inline constexpr int kElemInfoColumnCount = 117;
// Columns by number (entry 0 unused).
extern const ElemInfoColumn kElemInfoColumns[kElemInfoColumnCount + 1];

// Numbers of the columns other code names.
enum ElemInfoColumnNo {
  kColNumber = 1, kColFile = 2, kColPosition = 3, kColDesignation = 4, kColFamily = 5, kColGroup = 6, kColKind = 7,
  kColClass = 8, kColType = 9, kColEmbedded = 10, kColLabel = 11, kColId0 = 12, kColId1 = 13, kColSeries = 14,
  kColLength = 16, kColTotalLength = 17, kColB1 = 21, kColCount = 29, kColPurpose = 32, kColRooms = 33,
  kColPlacing = 34, kColInom = 38, kColSnom = 39, kColIsAverage = 57, kColIsMax = 58, kColControlCurrent = 59,
  kColCoordX = 65, kColCoordY = 66, kColCoordXY = 67, kColContactConn = 74, kColReleaseIn = 93, kColRelease1 = 95,
  kColRelease1r = 96, kColContactElem = 110, kColUserRecord = 111, kColFirstAttribute = 112,
  kColFirstParameter = 115
};

// The six currents the control-current column can copy, in column order.
inline constexpr int kControlCurrentColumns[6] = {kColInom, kColIsAverage, kColIsMax, kColReleaseIn, kColRelease1,
                                                  kColRelease1r};

// What decides which columns show: one switch per column (by number; the always-shown ones are ignored), the
// two coordinate switches, the six control-current choices (in the order above), the user record column
// and the three attribute tags and three parameter names.
struct ElemInfoSwitches {
  std::array<bool, kElemInfoColumnCount + 1> on{};
  bool coordX = false;
  bool coordY = false;
  std::array<bool, 6> control{};
  CString userRecord;
  int userCode = 0;
  std::array<CString, 3> tags;
  std::array<CString, 3> params;
  // The two options of the column dialog that no column shows: 1356 and 1357 ("включая ярлыки").
  bool option1356 = false;
  bool withLabels = false;

  ElemInfoSwitches();
  bool Shown(int column) const;
  // The header of a shown column (the user, attribute and parameter columns are named by their switches).
  CString Header(int column) const;
};
