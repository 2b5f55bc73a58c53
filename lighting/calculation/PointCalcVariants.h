#pragma once
// The calculation variants of the zones picked for the point calculation: the drawing's result texts read
// for them, and the variants those texts name.

#include <cstdint>
#include <vector>

#include "drawingdata/ElemSelection.h"
#include "elements/receivers/IllumTexts.h"
#include "lighting/calculation/PointCalcConditionDialog.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

// The drawing's result texts as read for the variants of the zones, and the drawing's state then: the erase of
// a zone's old texts takes them while the drawing has not changed since.
struct ZoneTexts {
  CIllumTexts texts;
  std::uint64_t changes = 0;
  bool tilemode = true;

  bool Current() const;
  // The variant's texts of the element erased, from these when they are still the drawing's.
  void Delete(NcDbObjectId g, const CString& variant, CString& layer, CElemListBatch& lists) const;
};

// The variants of the zones' texts: names in drawing order, the layer of the first text, 2 when on several.
std::vector<CalcVariantInfo> ZoneVariants(const std::vector<NcDbObjectId>& zones, CElemListBatch& lists,
                                          CIllumTextReader& reader, ZoneTexts& read);
