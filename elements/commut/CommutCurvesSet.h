#pragma once
// The time-current characteristics of the catalogue ("Время-токовые характеристики"): one row per
// curve name, band, contact state, ambient temperature and number of loaded poles, with its abscissa
// base and domain and 30 pairs that are a point table or polynomial terms; and the chains of curve
// points the calculations build from them.

#include "catalogue/KVRecordset.h"

class CCommutCurvesSet : public CKVRecordset {
 public:
  static constexpr int kPointCount = 30;

  explicit CCommutCurvesSet(CDatabase* pDatabase);
  // The connection of the database object given; every open passes its own SQL text.
  CString GetDefaultConnect() override;
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString CurveName, Description, Serias, Ibns;
  double T1f;
  CString CLevel, HotCond;
  double MediaT;
  int PhaseCnt = 0;
  CString XFrom;
  double XLowLimit, XUpLimit;
  double CalcXCond;  // 10: the transformed abscissa is taken as its decimal logarithm
  double DI, KI, CI;
  double CalcTmCond;  // 0 point table; 1 polynomial of the time; 10 polynomial of its logarithm
  // [D0], [K0], [D1], ...: abscissa and time of a point, or exponent and coefficient of a term
  double D[kPointCount], K[kPointCount];
};

// One point of a curve chain; every node is allocated on its own with new.
struct KVCurvePoint {
  KVCurvePoint* pNext = nullptr;
  double dX = 0.0;
  double dY = 0.0;
};

// Deletes the chain node by node and sets the head to null; a null head is left alone.
void FreePointList(KVCurvePoint** ppHead);
