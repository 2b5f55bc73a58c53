#include "lighting/photometry/nlight/LumBeamServices.h"

namespace {

LumBeamServices Defaults() { return {}; }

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
