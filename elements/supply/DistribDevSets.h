#pragma once
// The catalogue tables of distribution devices (boards and other distribution and control devices) and of
// junction boxes. Both are full selections bound by column position, so the column order is the layout a
// table of each family must have.

#include "catalogue/SchemeElemSet.h"

inline constexpr const wchar_t* kDistribDevCode = L"КИ.УСТРОЙСТВО РАСПРЕДЕЛЕНИЯ И УПРАВЛЕНИЯ";
inline constexpr const wchar_t* kSplitBoxCode = L"КИ.КОРОБКА РАСПРЕДЕЛИТЕЛЬНАЯ";

// 23 columns.
class CDistribDevSet : public CSchemeElemSet {
 public:
  explicit CDistribDevSet(CDatabase* pDatabase = nullptr) : CSchemeElemSet(pDatabase) {}
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString ElectricalProtect;  // electrical protection class
};

// The box's own data beside the scheme catalogue data.
struct CSplitBoxData {
  CString CapGermeticWay;
  CString CapBindingWay;
  int CabelEnterCount = 3;
  CString CabelEnterSize;
  double BoxUnom = kCatalogUnset;
  int KlemBlockCount = 0;
  CString KlemPolusCount;
  CString ConnectScheme;
  CString KlemSectAndCount;
  CString WireSectAndCount;
};

// 54 columns.
class CSplitBoxSet : public CSchemeElemSet, public CSplitBoxData {
 public:
  explicit CSplitBoxSet(CDatabase* pDatabase = nullptr) : CSchemeElemSet(pDatabase) {}
  void DoFieldExchange(CFieldExchange* pFX) override;
  // The recordset's fields, then the box's own.
  CSplitBoxSet& operator=(const CSplitBoxSet& other);
};
