#pragma once
// What the marking of power sources and transformers takes from this folder: the rows their composition
// dialogs list under their own captions, and the texts a source and a transformer add to the label lines of
// a scheme element (a source none; a transformer its rated voltages of both windings).

#include "elements/insertion/SchemeElemMarkingCompDialog.h"
#include "platform/nrx/NcDbObjectId.h"

// The property number of the rated voltage in the scheme-element marking.
inline constexpr int kMarkingUnomNumber = 24;

class CSourceMarkingCompDialog : public CSchemeElemMarkingCompDialog {
 public:
  explicit CSourceMarkingCompDialog(CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
};

class CTransformeMarkingCompDialog : public CSourceMarkingCompDialog {
 public:
  explicit CTransformeMarkingCompDialog(CWnd* pParent = nullptr) : CSourceMarkingCompDialog(pParent) {}
};

// The own label texts of a source: none, the scheme-element texts stand as they are.
bool MakeSourceRecTexts(NcDbObjectId elem, int unomShowCode, CString& unomText);
// The rated-voltage text of a transformer for the display code of that property: with the variant 1 the
// high-side voltage of input 1 and the source voltage of output 1, as "Uном=10/0.4кВ" (caption and unit by
// the code's flags; kilovolts when the input is above 1000 V). False (text untouched) for another variant.
bool MakeTransformeRecTexts(NcDbObjectId elem, int unomShowCode, CString& unomText);

struct RecTextNode;
// The label lines of a power transformer: the common scheme-element lines, its rated voltage as the
// transformer's pair of voltages.
RecTextNode* MakeTransformeRecList(NcDbObjectId data, NcDbObjectId format);
