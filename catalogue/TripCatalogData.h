#pragma once
// The trip-unit data of switching devices, one part per zone: basic data,
// long-time, short-time, instantaneous and residual-current zones, and the
// full set a circuit breaker carries. A kind text "Нет" means the device has
// no trip unit of that zone; reals nobody gave hold kCatalogUnset.

#include "platform/mfc/String.h"

class CTripCatalogData {
 public:
  CTripCatalogData() { Clear(); }
  virtual ~CTripCatalogData() = default;
  void Clear();

  CString TripBreaker;
  CString BreakerMark;
  int BreakPolusCount;
  double Kv;
  double IbnVal;
  CString TripSupplyDependence;
  CString TimeTrippingClass;
  CString TrippingClassTime;
  double KbLTDLow;
  double KbLTDUpp;
  double TripValue2;
  double TripValue3;
  CString NotrippingTime;
  CString TrippingTime;
};

class CLTDTripCatalogData {
 public:
  CLTDTripCatalogData() { SetDefaults(); }
  virtual ~CLTDTripCatalogData() = default;
  void SetDefaults();

  CString LTDBreaker;
  CString LTDName;
  CString LTDText;
  double I0Val;
  double I1BaseVal;
  double I1Val;
  int LTDInt;
  double I1rBaseVal;
  double I1rVal;
  double I1fBaseVal;
  double I1fVal;
  double T1fVal;
  double DT1LowVal;
  double DT1UppVal;
};

class CSTDTripCatalogData {
 public:
  CSTDTripCatalogData() { SetDefaults(); }
  virtual ~CSTDTripCatalogData() = default;
  // The texts of the earth group are left as they are.
  void SetDefaults();

  CString STDBreaker;
  CString STDName;
  CString STDText;
  BOOL STDOff;
  double I2BaseVal;
  double I2Val;
  double DI2Low;
  double DI2Upp;
  double I2fBaseVal;
  double I2fVal;
  double T2fOnVal;
  double DT2OnLowVal;
  double DT2OnUppVal;
  double T2fOffVal;
  double DT2OffLowVal;
  double DT2OffUppVal;
  CString STDGBreaker;  // empty after construction, not "Нет"
  CString STDGName;
  CString STDGText;
  BOOL STDGOff;
  double I2GBaseVal;
  double I2GVal;
  double DI2GLow;
  double DI2GUpp;
  double I2fGBaseVal;
  double I2fGVal;
  double T2fGOnVal;
  double DT2GOnLowVal;
  double DT2GOnUppVal;
  double T2fGOffVal;
  double DT2GOffLowVal;
  double DT2GOffUppVal;
};

class CInstTripCatalogData {
 public:
  CInstTripCatalogData() { SetDefaults(); }
  virtual ~CInstTripCatalogData() = default;
  void SetDefaults();

  CString INSTMainBreaker;
  CString INSTMainText;
  BOOL INSTMainOff;
  double I3MainBaseVal, I3MainVal, DI3MainLow, DI3MainUpp, T3MainVal, DT3MainLowVal, DT3MainUppVal;
  CString INSTGMainBreaker;
  CString INSTGMainText;
  BOOL INSTGMainOff;
  double I3GMainBaseVal, I3GMainVal, DI3GMainLow, DI3GMainUpp, T3GMainVal, DT3GMainLowVal, DT3GMainUppVal;
  CString INSTRezBreaker;
  CString INSTRezText;
  BOOL INSTRezOff;
  double I3RezBaseVal, I3RezVal, DI3RezLow, DI3RezUpp, T3RezVal, DT3RezLowVal, DT3RezUppVal;
};

class CDifBreakerCatalogData {
 public:
  CDifBreakerCatalogData() { SetDefaults(); }
  virtual ~CDifBreakerCatalogData() = default;
  void SetDefaults();

  CString DifBreaker;
  CString DifText;
  CString DIFName;
  double IDnVal;
  double DifValue2;
  CString SType;
  double Inm;
};

class CFullTripCatalogData : public CTripCatalogData,
                             public CLTDTripCatalogData,
                             public CSTDTripCatalogData,
                             public CInstTripCatalogData,
                             public CDifBreakerCatalogData {
 public:
  CFullTripCatalogData() = default;
  // The five parts' reset steps in base order.
  void SetDefaults();
};
