#pragma once
// The catalogue tables a calculation zone takes its conditions from: the fire- and explosion-hazard zones
// and the room media of the electrical-installation rules, the reflection factors of walls, ceiling and
// working surface, and ready combinations of the three. Each is read with all its columns, bound by
// position, and opens its own connection from the catalogue's connect string.

#include "platform/mfc/Recordset.h"
#include "platform/mfc/String.h"

// A hazard zone: its designation and explanation.
class CHazardZoneSet : public CRecordset {
 public:
  explicit CHazardZoneSet(CDatabase* pDatabase = nullptr);
  CString GetDefaultConnect() override;
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString m_Name, m_Description;
};
// "Пожароопасные зоны по ПУЭ".
class CFireZoneSet : public CHazardZoneSet {
 public:
  using CHazardZoneSet::CHazardZoneSet;
};
// "Взрывоопасные зоны по ПУЭ".
class CBreakZoneSet : public CHazardZoneSet {
 public:
  using CHazardZoneSet::CHazardZoneSet;
};

// "Среды помещений по ПУЭ".
class CMediaSet : public CRecordset {
 public:
  explicit CMediaSet(CDatabase* pDatabase = nullptr);
  CString GetDefaultConnect() override;
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString m_Code, m_Name, m_Description;
};

// A reflection factor by the kind of surface.
class CReflectionSet : public CRecordset {
 public:
  explicit CReflectionSet(CDatabase* pDatabase = nullptr);
  CString GetDefaultConnect() override;
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString m_Description;
  double m_K = 0.0;
};
// "Коэффициенты отражения от стен".
class CWallRefSet : public CReflectionSet {
 public:
  using CReflectionSet::CReflectionSet;
};
// "Коэффициенты отражения от потолка".
class CSeilRefSet : public CReflectionSet {
 public:
  using CReflectionSet::CReflectionSet;
};
// "Коэффициенты отражения от рабочей поверхности".
class CWorkSurfaceRefSet : public CReflectionSet {
 public:
  using CReflectionSet::CReflectionSet;
};

// "Коэффициенты отражения Сочетания": the three factors of a named combination of a table variant. Its
// default query is the shared SQL string.
class RefCombinSet : public CRecordset {
 public:
  explicit RefCombinSet(CDatabase* pDatabase = nullptr);
  CString GetDefaultConnect() override;
  CString GetDefaultSQL() override;
  void DoFieldExchange(CFieldExchange* pFX) override;

  long m_Var = 0;
  CString m_RefCombin;
  double m_RefC = 0.0, m_RefW = 0.0, m_RefS = 0.0;
};
