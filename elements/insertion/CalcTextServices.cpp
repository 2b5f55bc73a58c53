#include "elements/insertion/CalcTextServices.h"

CalcTextServices g_CalcTextServices;

CString CallCalcText(CalcTextBuilder builder, NcDbObjectId elem, const CString& flags, bool caption, bool units,
                     const CString& separator) {
  return builder ? builder(elem, flags, caption, units, separator) : CString();
}
