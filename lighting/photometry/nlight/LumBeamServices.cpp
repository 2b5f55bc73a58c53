#include "lighting/photometry/nlight/LumBeamServices.h"

namespace {

LumBeamServices Defaults() {
  LumBeamServices s;
  s.IsBeamFreeOfConstructions = [](const NcGePoint3d&, NcGePoint3d&) { return true; };
  return s;
}

LumBeamServices& Current() {
  static LumBeamServices s = Defaults();
  return s;
}

}  // namespace

const LumBeamServices& GetLumBeamServices() { return Current(); }

LumBeamServices SetLumBeamServices(const LumBeamServices& services) {
  LumBeamServices before = Current();
  if (services.IsBeamFreeOfConstructions) Current().IsBeamFreeOfConstructions = services.IsBeamFreeOfConstructions;
  return before;
}

void ResetLumBeamServices() { Current() = Defaults(); }
