#pragma once
// The catalogue tables of the receivers: arbitrary receivers of a class without interface code (29 columns)
// and light sources (24 columns, with the lamp data). Both are full selections bound by column position, so
// the binding order is the layout the tables must have; every numeric NULL is replaced as it is fetched.

#include "catalogue/SchemeElemSet.h"
#include "platform/mfc/Object.h"

inline constexpr const wchar_t* kLampCode = L"КИ.ИСТОЧНИК СВЕТА";

class CArbitraryReceiverSet : public CSchemeElemSet {
 public:
  explicit CArbitraryReceiverSet(CDatabase* pDatabase = nullptr) : CSchemeElemSet(pDatabase) {}
  // On a fetch the AC and DC rated voltages take [Unom], the rated apparent power is [Pnom] / [Cos] (unset
  // without [Pnom]).
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString Type;
};

// The lamp data the lamp table gives and the luminaire choice keeps for its lamp.
class CLampDopBaseData : public CObject {
 public:
  CLampDopBaseData();
  ~CLampDopBaseData() override = default;

  CString GroupName;
  CString Presure;
  CString Istart;
  double LightStream;  // lm
  double ColorT;       // K
  double ColorInd;
  CString SocleType;
  CString DopText;  // not in the table
  double ServiceLive;
};

class CLampsSet : public CSchemeElemSet, public CLampDopBaseData {
 public:
  // Without a database it only holds one lamp's data.
  explicit CLampsSet(CDatabase* pDatabase = nullptr) : CSchemeElemSet(pDatabase) {}
  void DoFieldExchange(CFieldExchange* pFX) override;
  // The catalogue parts as the scheme-element recordset copies them, then the lamp data.
  CLampsSet& operator=(const CLampsSet& other);
};

// Opens the set on the lamp of that mark in the fixed lamp table "БД Источники света": the recordset's result,
// 1 when found and 0 when the table holds none; 2 without an open database.
int OpenLampOfMark(CLampsSet& set, const CString& mark);
// The texts of lamp.Mark's lamp the equipment list names it by, copied into lamp: [Description], [Seria],
// [Factory], [Country], [Catalog], [CatalogNumber] and [Standard]; each empty when the table holds no such lamp
// (nothing is reported).
void CopyLampTextsOfMark(CDatabase* db, CLampsSet& lamp);

// The catalogue's code lists of lamp types, mounting classes and nominations: a code and its description.
// They take the catalogue connection and the shared SQL string; their tables are whatever the caller selects.
class CCodeListSet : public CRecordset {
 public:
  explicit CCodeListSet(CDatabase* pDatabase = nullptr) : CRecordset(pDatabase) { m_nFields = 2; }
  CString GetDefaultConnect() override;
  CString GetDefaultSQL() override;
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString Cod;
  CString Description;
};
class CLampTypeSet : public CCodeListSet {
 public:
  using CCodeListSet::CCodeListSet;
};
class CMountClassSet : public CCodeListSet {
 public:
  using CCodeListSet::CCodeListSet;
};
class CNominationSet : public CCodeListSet {
 public:
  using CCodeListSet::CCodeListSet;
};
