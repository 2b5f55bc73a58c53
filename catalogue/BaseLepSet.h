#pragma once
// The line catalogue recordset: overhead lines and wires ("КИ.ЛЭП"), cable
// products ("КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ") and busbars ("КИ.ШИНА ЭЛЕКТРОТЕХНИЧЕСКАЯ").
// The kind given at construction decides which columns are bound and where
// they land; for lines the mark is composed from series, cores, sections and
// voltage ("АС 3x70+1x35 10кВ"), since their tables have no mark column.

#include "catalogue/ConnectionDopCatalogData.h"
#include "catalogue/SchemeElemSet.h"

extern const wchar_t* const kLepKindLine;     // "КИ.ЛЭП"
extern const wchar_t* const kLepKindCable;    // "КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ"
extern const wchar_t* const kLepKindBusbar;   // "КИ.ШИНА ЭЛЕКТРОТЕХНИЧЕСКАЯ"

class CBaseLepSet : public CSchemeElemSet, public CConnectionDopCatalogData {
 public:
  // The kind is kept in m_strRecClass; an unknown kind binds no column.
  CBaseLepSet(CDatabase* pDatabase, CString strKind);
  ~CBaseLepSet() override = default;

  void DoFieldExchange(CFieldExchange* pFX) override;

  CString IDopNormDocList;
  CString TShort1sIDopNormDocList;

 private:
  // [Count] to [Q2], alike in lines and cables.
  void ExchangeCores(CFieldExchange* pFX);
  // [RC20], [RC20_1], [RC20_2].
  void ExchangeCoreResistances(CFieldExchange* pFX);
  // [LongTDop] to [DShortIDop], alike in lines and cables.
  void ExchangePermissibleCurrents(CFieldExchange* pFX);
  void ExchangeLine(CFieldExchange* pFX);
  void ExchangeCable(CFieldExchange* pFX);
  void ExchangeBusbar(CFieldExchange* pFX);
  void ComposeLineMark();
};

// A section or voltage as the line marks show it: at most two decimals,
// trailing zeros dropped ("2.5", "16", "0.38").
CString FormatLepNumber(double value);
