#pragma once
// The catalogue recordsets of the device kinds other than circuit breakers: contactors and starters,
// installation switches, fuses, overload relays, load switches, trip units and residual-current
// devices. Each opens the shared SQL string on the database it is given; its field count is the
// number of columns of its table's column map. Load switches open as dynasets, the others as
// snapshots (the element recordset they derive from opens as a dynaset, so each says so itself).

#include "catalogue/CircuitBreakerSet.h"

class CContactorSet : public CCommutCommonSet {
 public:
  explicit CContactorSet(CDatabase* pDatabase = nullptr) : CCommutCommonSet(pDatabase) {
    m_nFields = 50;
    m_nDefaultType = snapshot;
  }
  CString CoilUnomList;           // rated coil voltages, a comma list
  CString ControlConnectionType;
  void DoFieldExchange(CFieldExchange* pFX) override;
};

class CElInstallSvitchSet : public CCommutCommonSet {
 public:
  explicit CElInstallSvitchSet(CDatabase* pDatabase = nullptr) : CCommutCommonSet(pDatabase) {
    m_nFields = 43;
    m_nDefaultType = snapshot;
  }
  void DoFieldExchange(CFieldExchange* pFX) override;
};

class CFuzelinkSet : public CCommutCommonSet, public CTripCatalogData, public CLTDTripCatalogData {
 public:
  explicit CFuzelinkSet(CDatabase* pDatabase = nullptr) : CCommutCommonSet(pDatabase) {
    m_nFields = 37;
    m_nDefaultType = snapshot;
  }
  // The fuse table's own breaking-capacity list and breaking range and utilisation category.
  CString IOffNomList;
  CString RangeAndCategory;
  void DoFieldExchange(CFieldExchange* pFX) override;
};

class CRelaySet : public CCommutCommonSet,
                  public CTripCatalogData,
                  public CLTDTripCatalogData,
                  public CSTDTripCatalogData {
 public:
  explicit CRelaySet(CDatabase* pDatabase = nullptr) : CCommutCommonSet(pDatabase) {
    m_nFields = 53;
    m_nDefaultType = snapshot;
  }
  void DoFieldExchange(CFieldExchange* pFX) override;
};

class CSwitchSet : public CCommutCommonSet {
 public:
  explicit CSwitchSet(CDatabase* pDatabase = nullptr) : CCommutCommonSet(pDatabase) {
    m_nFields = 53;
    m_nDefaultType = dynaset;
  }
  void DoFieldExchange(CFieldExchange* pFX) override;
};

class CTripSet : public CCommutCommonSet, public CFullTripCatalogData {
 public:
  explicit CTripSet(CDatabase* pDatabase = nullptr) : CCommutCommonSet(pDatabase) {
    m_nFields = 104;
    m_nDefaultType = snapshot;
  }
  void DoFieldExchange(CFieldExchange* pFX) override;
};

class CVDTSet : public CCommutCommonSet, public CTripCatalogData, public CDifBreakerCatalogData {
 public:
  explicit CVDTSet(CDatabase* pDatabase = nullptr) : CCommutCommonSet(pDatabase) {
    m_nFields = 42;
    m_nDefaultType = snapshot;
  }
  void DoFieldExchange(CFieldExchange* pFX) override;
};
