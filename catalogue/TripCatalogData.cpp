#include "catalogue/TripCatalogData.h"

#include <initializer_list>

#include "catalogue/ElemSet.h"

namespace {

constexpr const wchar_t* kNone = L"Нет";

void Unset(std::initializer_list<double*> reals) {
  for (double* real : reals) *real = kCatalogUnset;
}

}  // namespace

void CTripCatalogData::Clear() {
  TripBreaker = kNone;
  BreakPolusCount = 0;
  Unset({&Kv, &IbnVal, &KbLTDLow, &KbLTDUpp, &TripValue2, &TripValue3});
}

void CLTDTripCatalogData::SetDefaults() {
  Unset({&I0Val, &I1BaseVal, &I1Val, &I1rBaseVal, &I1rVal, &I1fBaseVal, &I1fVal, &T1fVal, &DT1LowVal, &DT1UppVal});
  LTDInt = 0;
  LTDBreaker = kNone;
  LTDName.Empty();
  LTDText.Empty();
}

void CSTDTripCatalogData::SetDefaults() {
  Unset({&I2BaseVal, &I2Val, &DI2Low, &DI2Upp, &I2fBaseVal, &I2fVal, &T2fOnVal, &DT2OnLowVal, &DT2OnUppVal,
         &T2fOffVal, &DT2OffLowVal, &DT2OffUppVal});
  Unset({&I2GBaseVal, &I2GVal, &DI2GLow, &DI2GUpp, &I2fGBaseVal, &I2fGVal, &T2fGOnVal, &DT2GOnLowVal,
         &DT2GOnUppVal, &T2fGOffVal, &DT2GOffLowVal, &DT2GOffUppVal});
  STDBreaker = kNone;
  STDName.Empty();
  STDText.Empty();
  STDOff = FALSE;
  STDGOff = FALSE;
}

void CInstTripCatalogData::SetDefaults() {
  INSTMainOff = INSTGMainOff = INSTRezOff = FALSE;
  Unset({&I3MainBaseVal, &I3MainVal, &DI3MainLow, &DI3MainUpp, &T3MainVal, &DT3MainLowVal, &DT3MainUppVal});
  Unset({&I3GMainBaseVal, &I3GMainVal, &DI3GMainLow, &DI3GMainUpp, &T3GMainVal, &DT3GMainLowVal, &DT3GMainUppVal});
  Unset({&I3RezBaseVal, &I3RezVal, &DI3RezLow, &DI3RezUpp, &T3RezVal, &DT3RezLowVal, &DT3RezUppVal});
  for (CString* kind : {&INSTMainBreaker, &INSTGMainBreaker, &INSTRezBreaker}) *kind = kNone;
  for (CString* text : {&INSTMainText, &INSTGMainText, &INSTRezText}) text->Empty();
}

void CDifBreakerCatalogData::SetDefaults() {
  Unset({&IDnVal, &DifValue2, &Inm});
  DifBreaker = kNone;
  DifText.Empty();
  DIFName.Empty();
}

void CFullTripCatalogData::SetDefaults() {
  CTripCatalogData::Clear();
  CLTDTripCatalogData::SetDefaults();
  CSTDTripCatalogData::SetDefaults();
  CInstTripCatalogData::SetDefaults();
  CDifBreakerCatalogData::SetDefaults();
}
