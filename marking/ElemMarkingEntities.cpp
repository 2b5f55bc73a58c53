#include "marking/ElemMarkingEntities.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemEditReactor.h"

void EraseElemMarkingEntities(const ads_name elem) {
  NcDbObjectId xdict;
  if (GetExtDicId(elem, xdict)) EraseElemRefEntities(xdict, elem, true);
}
