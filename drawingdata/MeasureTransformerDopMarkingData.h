#pragma once
// The two label properties current transformers add to the marking of a scheme element (ids 35 and 36):
// where each stands in the label, written into the element's KVE_DRAW2 (175 for 36, 176 for 35).

#include "platform/mfc/Object.h"
#include "platform/nrx/NcDbObjectId.h"

class CMeasureTransformerDopMarkingData : public CObject {
 public:
  CMeasureTransformerDopMarkingData() = default;
  // Only codes the record holds change; an element without KVE_DRAW2 keeps lacking it.
  void WriteToElem(const ads_name elem) const;

  int Number35 = 0, Block35 = 0, Id35 = 35;
  int Number36 = 0, Block36 = 0, Id36 = 36;
};
