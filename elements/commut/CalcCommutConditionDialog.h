#pragma once
// The selection conditions of a protective device ("Расчет аппаратов защиты"): the safety factor, the
// coefficients, modes and exclusions of its four controls, the trip zones that count and the contact
// state; beside each control, for reference only, the detuning coefficients of the catalogue table
// "Аппараты защиты Коэффициенты отстройки".

#include "catalogue/KVRecordset.h"
#include "elements/commut/CommutDataParts.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"

enum { IDD_CALC_COMMUT_CONDITION = 129 };

// One detuning coefficient row: the control it belongs to ([SelectType]), the conditions it holds
// for, the coefficient (or its lower and upper bound) and the norm document.
class CCommutSelectKSet : public CRecordset {
 public:
  explicit CCommutSelectKSet(CDatabase* pDatabase = &g_db);
  ~CCommutSelectKSet() override = default;
  CString GetDefaultConnect() override { return g_db.GetConnect(); }
  CString GetDefaultSQL() override { return g_strSQL; }
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString SelectType, ClassName, Breaker, IzolNat, RoomType, OtherCondition, TripCurrent;
  double Kl = 1.0;
  double Kh = 1.0;
  CString NormDoc;
};

class CCalcCommutConditionDialog : public CDialog, public CommutCtrlProperty {
 public:
  // The reference lists in the order they are filled.
  enum { kListCount = 5 };
  static const int kListIds[kListCount];

  explicit CCalcCommutConditionDialog(CWnd* pParent = nullptr);
  ~CCalcCommutConditionDialog() override = default;

  int m_bContactHeat = 0;        // check 1797 "Нагретое состояние контактов"
  int m_nDetuneFlags[3] = {};    // the hidden checks 558, 1880, 1881

  CListCtrl m_Lists[kListCount];

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void FillList(int index);
};
