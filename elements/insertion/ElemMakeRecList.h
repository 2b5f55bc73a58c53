#pragma once
// The label lines of an element: a list of RecTextNode, one node per text block that shows something, and
// the two builders that fill the twenty text blocks from the element's records. Two elements take part:
// the data element gives the values, the format element the marking settings (which properties, their
// blocks and order, the separators and block positions); for an element's own label both are the element.
// The per-kind label builders of the subsystems above construct one of the builders on the stack, let it
// fill the grid, change their own texts, put them back with SetPropRecText and end with BuildRecTextList.

#include "drawingdata/ElemMarkingData.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

// One label line, on the C heap (NewRecTextNode); the receiver of a list frees it with FreeRecTextList.
struct RecTextNode {
  RecTextNode* next;
  wchar_t* text;
  int block;     // 0..19
  int position;  // the block's step multiple (KVE_BLOCK_POSITION_NUMS)
};

RecTextNode* NewRecTextNode();
// A new node with a copy of the text; null when memory runs out.
RecTextNode* NewRecTextNode(const CString& text, int block, int position);
// Frees every text and node; the head becomes null (a null head is allowed).
void FreeRecTextList(RecTextNode*& head);

// What the builders take from the subsystems above them, installed at load: the whole length of a line
// in metres (no conductor multiplication, no laying filter). Without it the length is 0.
struct RecListServices {
  double (*lepLength)(NcDbObjectId elem) = nullptr;
};
extern RecListServices g_RecListServices;

inline constexpr int kRecGridPositions = 51;
inline constexpr int kRecExtraTexts = 11;

class CElemMakeRecList : public CElemMarkingData {
 public:
  CElemMakeRecList() = default;
  ~CElemMakeRecList() override = default;

  // The catalogue properties of data as format's marking shows them.
  void MakeElemRecs(NcDbObjectId data, NcDbObjectId format);
  // Puts the prepared text of a catalogue property (0..18) back into its block and position.
  virtual void SetPropRecText(int number);
  // The grid as label lines, for format's block positions and its join option.
  RecTextNode* BuildRecTextList(NcDbObjectId format) const;

  // The prepared texts by property number (4: the series); m_strSeriesExt is the extended series.
  CString m_aPropText[19];
  CString m_strSeriesExt;
  CString m_aExtraText[kRecExtraTexts];
  CString m_aGrid[kMarkingBlockCount][kRecGridPositions];

  // The cell of a property number (0..49): its block and its order-array entry.
  void PutText(int block, int number, const CString& text);

 protected:
  const MarkingIntItem* ElemItem(int number) const;
};

class CSchemeElemMakeRecList : public CElemMakeRecList, public CSchemeElemMarkingData {
 public:
  CSchemeElemMakeRecList() = default;
  ~CSchemeElemMakeRecList() override = default;

  // MakeElemRecs, then the electrical properties of format's scheme marking.
  void MakeSchemeElemRecs(NcDbObjectId data, NcDbObjectId format);
  // 0..18 at the catalogue level, 20..31 here.
  void SetPropRecText(int number) override;
  // The prepared text of an electrical property (20..31); null for other numbers.
  CString* SchemeText(int number);

  // In the order 20, 31, 21, 22, 23, 24, 28, 25, 26, 27, 29, 30.
  CString m_aSchemePropText[12];
};

// The pole composition (property 22): L1,L2,L3 (L+,L- on direct current), with variant 2 also PEN, N, PE
// of the poles present and set in the element's current pole records.
CString GetPolesText(NcDbObjectId data, int variant);
// The same read from a set opened on the element.
class CElemRecordSet;
CString GetPolesText(CElemRecordSet& data, int variant);

// The catalogue lines of any element and the scheme lines of a scheme element, for kinds that add
// nothing of their own.
RecTextNode* MakeElemCommonRecList(NcDbObjectId data, NcDbObjectId format);
RecTextNode* MakeSchemeElemCommonRecList(NcDbObjectId data, NcDbObjectId format);
