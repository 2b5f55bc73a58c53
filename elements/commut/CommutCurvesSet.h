#pragma once
// The time-current characteristics of the catalogue ("Время-токовые характеристики"): one row per
// curve and contact state with its description, series, ratings and up to ten curve points; and the
// chains of curve points the calculations build from them.

#include "catalogue/KVRecordset.h"

class CCommutCurvesSet : public CKVRecordset {
 public:
  static constexpr int kPointCount = 10;

  explicit CCommutCurvesSet(CDatabase* pDatabase);
  // The connection of the database object given; the shared SQL string.
  CString GetDefaultConnect() override;
  CString GetDefaultSQL() override { return g_strSQL; }
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString CurveName, Description, Serias, Ibns;
  double T1f;
  CString CLevel, HotCond;
  double MediaT;
  int PhaseCnt = 0;
  CString XFrom;
  double XLowLimit, XUpLimit;
  CString CalcXCond;
  double DI, KI, CI;
  CString CalcTmCond;
  double D[kPointCount], K[kPointCount];  // [D0], [K0], [D1], ...: multiple of the current, time
};

// One point of a curve chain; every node is allocated on its own with new.
struct KVCurvePoint {
  KVCurvePoint* pNext = nullptr;
  double dX = 0.0;
  double dY = 0.0;
};

// Deletes the chain node by node and sets the head to null; a null head is left alone.
void FreePointList(KVCurvePoint** ppHead);
