#include "module/PrimitiveWiring.h"

#include "connections/object/ConvertToLep.h"
#include "drawingdata/EntityChecks.h"
#include "elements/insertion/InsertionServices.h"

namespace {

// The conversion replaces the primitive; an element that is its own primitive is the new entity too.
bool Convert(bool (*conversion)(const ads_name, ads_name), ads_name elem, ads_name primitive) {
  const bool itself = IsEqualEName(elem, primitive);
  if (!conversion(elem, primitive)) return false;
  if (itself) ads_name_set(primitive, elem);
  return true;
}

}  // namespace

void WirePrimitiveConversions() {
  InsertionServices conversions;
  // A primitive without a route to follow (a block, a circle) the user draws, as a polyline first.
  conversions.ConvertToConnectPrimitive = [](ads_name elem, ads_name primitive) {
    if (Convert(ConvertElemToConnect, elem, primitive)) return true;
    return Convert(ConvertElemToPolyline, elem, primitive) && Convert(ConvertElemToConnect, elem, primitive);
  };
  conversions.ConvertToPolylinePrimitive = [](ads_name elem, ads_name primitive) {
    return Convert(ConvertElemToPolyline, elem, primitive);
  };
  SetInsertionServices(conversions);
}
