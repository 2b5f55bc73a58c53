#pragma once
// The placement of an element's reference records (distances, alignment, text properties, the twenty text
// blocks' positions), kept in its "KVE_DRAW1" record and "KVE_BLOCK_POSITION_NUMS", with their reader and
// writer. A base of every insert dialog.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

class CElemPlacementMarkingData {
 public:
  int DistanceUnits = 0;  // 0 fractions of the text size, 1 drawing units
  double StepBetweenBlocks = -1.3;
  double TextOffsetX = 0.0;
  double TextOffsetY = -0.3;
  CString BlockNumbersText = L"0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19";
  int PlacementMethod = 1;
  int ObjectBasePoint = 11;
  CString ValueSeparator = L" ";
  CString MultiValueSeparator = L" ";
  int TextJustify = 0;
  int TextOrientation = 0;
  double TextSize = 0.0;
  double WidthFactor = 0.0;
  double MTextWidth = 0.0;
  CString TextStyle;
  int UnderlineLines = 0;
  int FixCoordinates = 0;
  int FixTextProperties = 1;
  int BlockPositionNums[20] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
};

// The fields in the order of their change flags: 0 the profile name, then the seventeen placement fields.
inline constexpr int kPlacementFieldCount = 18;

// Reads the record of the element (or of a defaults record) into the data and the profile name: every field,
// or, with states, only the fields whose state is 0 while state 0 is 0 too. The twenty block positions are
// always read. Codes the record lacks leave their fields as they were.
void ReadPlacementMarkingRec(NcDbObjectId elem, const wchar_t* recName, CElemPlacementMarkingData& data,
                             CString& profile, const int* states = nullptr);
// The seventeen placement fields (not the profile name, not the block positions) from a record's chain, of an
// element or of a settings record; codes the chain lacks leave their fields as they were.
void ReadPlacementMarkingFields(const resbuf* chain, CElemPlacementMarkingData& data);
// Writes every field into the codes the record holds, and the block positions over the first twenty values
// of "KVE_BLOCK_POSITION_NUMS" when the element has that record.
void WritePlacementMarkingRec(NcDbObjectId elem, const wchar_t* recName, const CElemPlacementMarkingData& data,
                              const CString& profile);
