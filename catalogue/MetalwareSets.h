#pragma once
// The catalogue recordsets of metal products: flat strip ("КИ.МЕТАЛЛОПРОКАТ.ПОЛОСА"), rod
// ("КИ.МЕТАЛЛОПРОКАТ.ПРУТОК") and electrical busbars ("КИ.ШИНА ЭЛЕКТРОТЕХНИЧЕСКАЯ"). Connections can be made
// of any of them and a strip can be placed as a cable-carrying product, so they live here for the connection
// dialog, the cable selection by current and the cable-support dialogs alike. Columns are bound by position
// in the order below; a NULL text reads empty, a NULL number unset (kCatalogUnset), a NULL busbar resistance
// 1e-10.

#include <memory>

#include "catalogue/ElemSet.h"
#include "catalogue/SchemeElemSet.h"

extern const wchar_t* const kMetalwareKindFlats;  // "КИ.МЕТАЛЛОПРОКАТ.ПОЛОСА"
extern const wchar_t* const kMetalwareKindStick;  // "КИ.МЕТАЛЛОПРОКАТ.ПРУТОК"

class CMetalwareFlatsSet : public CElemSet {
 public:
  explicit CMetalwareFlatsSet(CDatabase* pDatabase = nullptr);
  ~CMetalwareFlatsSet() override = default;
  CMetalwareFlatsSet& operator=(const CMetalwareFlatsSet& other);
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString PrecisionB;
  CString PrecisionH;
  CString Camber;
  CString Planarity;
  CString PropertySet;
  CString PlanarProperty;
};

class CMetalwareStickSet : public CElemSet {
 public:
  explicit CMetalwareStickSet(CDatabase* pDatabase = nullptr);
  ~CMetalwareStickSet() override = default;
  CMetalwareStickSet& operator=(const CMetalwareStickSet& other);
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString StickPrecision;
  CString Curvature;
  CString StickText3;  // no column fills it; copied with the rest
  CString PropertySet;
  CString PlanarProperty;
};

class CEltechwareFlatsSet : public CSchemeElemSet {
 public:
  explicit CEltechwareFlatsSet(CDatabase* pDatabase = nullptr);
  ~CEltechwareFlatsSet() override = default;
  CEltechwareFlatsSet& operator=(const CEltechwareFlatsSet& other);
  void DoFieldExchange(CFieldExchange* pFX) override;

  // False for a row whose [Q] is NULL: Q then holds the framework's NULL value, which is no section, and
  // a search by section must pass over the row.
  bool HasSection() const;

  double Q = 0.0;  // [Q], the cross-section in mm², read without a NULL replacement
  CString IDopNormDocList;
};

// The 21 busbar columns into a scheme-element recordset's catalogue data, its section and its list of
// continuous-current documents; the voltage read is also the constant and the variable voltage. The busbar
// recordset and the line recordset's busbar kind bind through it.
void ExchangeBusbarColumns(CFieldExchange* pFX, CSchemeElemSet& data, double& Q, CString& IDopNormDocList);

// The recordset of a metal product's kind word (strip, rod or busbar) on the connection; null for any other
// word.
std::unique_ptr<CElemSet> MakeMetalwareSet(const CString& strKind, CDatabase* pDatabase);
