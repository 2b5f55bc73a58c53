#pragma once
// The catalogue properties of trays, ducts and pipes that the element catalogue data has no place for.
// The cable-support recordsets carry them as a second data part, and so does the cable-support insert
// dialog (one pipe part and one tray part). They are filled from the catalogue only, never written to an
// element's records.

#include "drawingdata/UnsetValue.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"
#include "platform/win/WinDef.h"

class CCableTrayDopCatalogData : public CObject {
 public:
  CCableTrayDopCatalogData() = default;
  ~CCableTrayDopCatalogData() override = default;
  CCableTrayDopCatalogData(const CCableTrayDopCatalogData&) = default;
  CCableTrayDopCatalogData& operator=(const CCableTrayDopCatalogData&) = default;

  // A tray's load curve ([LoadCurveName]); the catalogue search carries a profile's own text in it.
  CString TrayText;
  double PerforationArea = kUnsetValue;
  double VintelationArea = kUnsetValue;
  CString CapBindingWay;
  BOOL Conductivity = 1;
  double Z1 = 1e-10, Z2 = 1e-10, Z3 = 1e-10, Z5 = 1e-10;
};

class CCableTrunkDopCatalogData : public CObject {
 public:
  CCableTrunkDopCatalogData() = default;
  ~CCableTrunkDopCatalogData() override = default;
  CCableTrunkDopCatalogData(const CCableTrunkDopCatalogData&) = default;
  CCableTrunkDopCatalogData& operator=(const CCableTrunkDopCatalogData&) = default;

  CString CapBindingWay;
  CString CapOpenWay;
  CString TrunkText;  // no column fills it
  BOOL Conductivity = 0;
  double Z1 = 1e-10, Z2 = 1e-10, Z3 = 1e-10, Z5 = 1e-10;
};

class CPipeDopBasedata : public CObject {
 public:
  CPipeDopBasedata() = default;
  ~CPipeDopBasedata() override = default;
  CPipeDopBasedata(const CPipeDopBasedata&) = default;
  CPipeDopBasedata& operator=(const CPipeDopBasedata&) = default;

  CString CurveRate;
  CString PipeText2;  // no column fills it
  CString Flexibility;
  CString PipeText4;  // no column fills it
  CString PipeText5;  // no column fills it
  CString StretchingRate;
  double Stretching = kUnsetValue;
  CString PendantLoadingRate;
};
