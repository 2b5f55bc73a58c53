#pragma once
// The motor picker of a receiver: the motors of "БД Электродвигатели" whose nominal voltage lies
// within 5.5 % of the requested one; the chosen motor's ten values go back to the caller.

#include "catalogue/SchemeElemSelectDialog.h"
#include "catalogue/SchemeElemSet.h"
#include "shell/KVListCtrl.h"

enum { IDD_SEL_EL_DVIG = 105, IDC_DVIG_LIST = 567 };

class CDvigSet : public CSchemeElemSet {
 public:
  explicit CDvigSet(CDatabase* pDatabase = nullptr);
  void DoFieldExchange(CFieldExchange* pFX) override;

  double Nst = kCatalogUnset;   // synchronous speed
  double Nnt = kCatalogUnset;   // nominal speed
  double Ekpd = kCatalogUnset;  // efficiency
  double Kpu = kCatalogUnset;   // starting-current ratio
  double Cmp = kCatalogUnset;   // starting-torque ratio

};

class CSelElDvigDialog : public CSchemeElemSelectDialog {
 public:
  explicit CSelElDvigDialog(CWnd* pParent = nullptr);

  CDatabase* m_pDatabase = nullptr;
  CDvigSet m_DvigSet;
  CString m_strMark;
  double m_dUnom = kCatalogUnset;
  double m_dPnom = kCatalogUnset;
  double m_dCosFi = kCatalogUnset;
  double m_dNst = kCatalogUnset;
  double m_dNnt = kCatalogUnset;
  double m_dEkpd = kCatalogUnset;
  double m_dKpu = kCatalogUnset;
  double m_dInom = kCatalogUnset;
  double m_dCmp = kCatalogUnset;
  double m_dRequestedU = 380.0;
  CKVListCtrl m_MotorList;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void FillList();
  DECLARE_MESSAGE_MAP()
};

void AddSelElDvigResources(HINSTANCE module);
