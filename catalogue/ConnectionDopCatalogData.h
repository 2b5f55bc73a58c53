#pragma once
// The catalogue values of a line (core composition and sections, permissible
// current, resistances and reactances of cores, sheath, screen and armour,
// loop impedances); every member carries the name of the line column that
// fills it.

#include "platform/mfc/String.h"

class CConnectionDopCatalogData {
 public:
  CConnectionDopCatalogData() { SetDefault(); }
  virtual ~CConnectionDopCatalogData() = default;
  CConnectionDopCatalogData(const CConnectionDopCatalogData&) = default;
  CConnectionDopCatalogData& operator=(const CConnectionDopCatalogData&) = default;

  void SetDefault();

  int Count;
  int Count1;
  int Count2;
  double Q;
  double Q1;
  double Q2;
  double IDop;
  double RC20;
  double RC20_1;
  double RC20_2;
  double X;
  double IzolH;
  CString InternalCoverProp;
  CString DopText;
  double DopValue;
  double CoverDmin;
  double CoverH;
  double CoverRC20;
  double CoverX;
  CString ScreenNat;
  double ScreenShortTDop;
  double ScreenShort1sIDop;
  double ScreenQ;
  double ScreenDmin;
  double ScreenH;
  double ScreenRC20;
  double ScreenX;
  CString ArmorNat;
  double ArmorH;
  double ArmorDmin;
  double ArmorRC20;
  double ArmorX;
  double X50;
  CString R_X_TblName;
  double LoopX, LoopZ, LoopX1, LoopZ1, LoopX2, LoopZ2;
  double LoopCoverX, LoopCoverZ, LoopScreenX, LoopScreenZ, LoopArmorX, LoopArmorZ;
};
