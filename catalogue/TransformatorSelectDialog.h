#pragma once
// Power transformers of the catalogue: the recordset of the two- and three-winding transformer
// table and the selection dialog that hands the chosen transformer to the transformer insertion
// dialog, with its short-circuit voltages and zero-sequence impedances correctable in the list.

#include "catalogue/KVRecordset.h"
#include "catalogue/SchemeElemSelectDialog.h"
#include "catalogue/SchemeElemSet.h"

// The transformer data beside the scheme catalogue data (windings, losses, short-circuit
// voltages, zero-sequence impedances, regulation).
struct CTransformatorDopCatalogdata {
  // The data of a transformer nobody has chosen yet.
  void SetDefault() { *this = CTransformatorDopCatalogdata(); }

  CString CoolingMethod;
  int WireCnt = 2;
  BOOL SplitWire = FALSE;
  double SnomM = 0.0, SnomL1 = 0.0, SnomL2 = 0.0;
  double UnomH = kCatalogUnset, UnomM = kCatalogUnset, UnomL1 = kCatalogUnset, UnomL2 = kCatalogUnset;
  CString Scheme;
  double DPfree = kCatalogUnset, DPshortHL = kCatalogUnset, DPshortHM = kCatalogUnset, DPshortML = kCatalogUnset;
  double UshortHM = kCatalogUnset, UshortHL = kCatalogUnset, UshortHLn = kCatalogUnset, UshortLL = kCatalogUnset,
         UshortML = kCatalogUnset;
  double UshortHM_Low = kCatalogUnset, UshortHM_Max = kCatalogUnset, UshortHL_Low = kCatalogUnset,
         UshortHL_Max = kCatalogUnset, UshortHLL_Low = kCatalogUnset, UshortHLL_Max = kCatalogUnset;
  double Ifree = kCatalogUnset;
  double R0L = 1e-10, R0M = 1e-10, X0L = 1e-10, X0M = 1e-10;
  CString VoltageRegMethod, VoltageRegSteps;
  // The winding impedances computed from the data above, in mOhm: the high-to-medium pair referred to the
  // medium winding, the high-to-low pair referred to the low winding, and the two halves of a split winding.
  double R1M = 1e-10, X1M = 1e-10, R1L = 1e-10, X1L = 1e-10;
  double R1L1 = 1e-10, R1L2 = 1e-10, X1L1 = 1e-10, X1L2 = 1e-10;
};

class CTransformatorSet : public CSchemeElemSet, public CTransformatorDopCatalogdata {
 public:
  explicit CTransformatorSet(CDatabase* pDatabase = nullptr);
  CTransformatorSet& operator=(const CTransformatorSet& other);
  CString GetDefaultSQL() override;
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString TransfText1, TransfText2;  // bound to no column
  CString ImageList;
};

// What the transformer selection reads of the transformer insertion dialog.
class CTransformatorSelectOwner : public CSchemeElemSelectOwner, public CTransformatorDopCatalogdata {
 public:
  CString m_strSeriaSelection = L"Все серии";  // the owner's series choice
  // The statement that selects the transformers fitting the owner: its voltages and phase count.
  virtual KVQuery GetCatalogSQL() const;
  // Whether the record is the owner's current catalogue data.
  virtual bool IsCatalogEqual(const CTransformatorSet& set) const;
  // Recomputes the owner's impedances from its copied catalogue data.
  virtual void CalcImpedances() {}
};

class CTransformatorSelectDialog : public CSchemeElemSelectDialog {
 public:
  explicit CTransformatorSelectDialog(CTransformatorSelectOwner* pOwner, CWnd* pParent = nullptr);

  CTransformatorSet m_Set;
  CTransformatorSelectOwner* m_pTransfOwner;
  int m_nOwnSlots[14];  // list columns of the columns 17 to 30

  void FillList();
  void ReadEditedCells(int nRow);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnAddRecord();
  void OnChangeRecord();
  void OnDeleteRecord();
  DECLARE_MESSAGE_MAP()
};
