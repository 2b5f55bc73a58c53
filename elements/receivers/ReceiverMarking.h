#pragma once
// The marking of receivers: the settings of their nine own label properties (35 to 43: the optical axis,
// the demand and utilisation coefficients, efficiency and the calculation group), each kept in "KVE_DRAW2" as
// block × 100 + show code, and the receiver's marking composition dialog.

#include "elements/insertion/SchemeElemMarkingCompDialog.h"
#include "platform/mfc/Object.h"
#include "platform/nrx/NcDbObjectId.h"

class CReceiverDopMarkingData : public CObject {
 public:
  static constexpr int kCount = 9;
  enum { kCode, kBlock, kNumber };

  CReceiverDopMarkingData();
  ~CReceiverDopMarkingData() override = default;

  // Each entry from its code of "KVE_DRAW2": a missing code or a negative value is hidden in block 0, a
  // block above 19 reads as 19.
  void ReadElemData(NcDbObjectId elem);
  // Only the codes the record holds change.
  void WriteElemData(NcDbObjectId elem) const;

  // Show code, text block and property number, in the declared order.
  int ReceiverMarking[kCount][3];
};

// The "KVE_DRAW2" code of each entry, in the declared order.
inline constexpr int kReceiverDraw2Codes[CReceiverDopMarkingData::kCount] = {175, 176, 177, 178, 179,
                                                                             271, 270, 272, 273};

class CReceiverMarkingCompDialog : public CSchemeElemMarkingCompDialog, public CReceiverDopMarkingData {
 public:
  explicit CReceiverMarkingCompDialog(CWnd* pParent = nullptr);

  // The receiver's marking data and back: the base levels, then show code and block of the nine entries.
  void SetData(const CElemMarkingData& elem, const CSchemeElemMarkingData& scheme,
               const CReceiverDopMarkingData& receiver);
  void GetData(CElemMarkingData& elem, CSchemeElemMarkingData& scheme, CReceiverDopMarkingData& receiver) const;

  CString m_Names[2 * kCount];  // the first nine are the receiver rows

 protected:
  // "Отключить все" is the base's: the nine receiver entries, not part of its data, keep their settings.
  BOOL OnInitDialog() override;
};
