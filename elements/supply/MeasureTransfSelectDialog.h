#pragma once
// The catalogue choice of a current transformer ("Выбор измерительного трансформатора"): the rows of its class
// (series or "Все серии", poles, rated voltage at least the network's), and for the chosen row one primary
// current with its withstand currents, one norm document of each kind and the data of each winding, written
// into the insert dialog on "Принять".

#include "catalogue/KVRecordset.h"
#include "catalogue/SchemeElemSelectDialog.h"
#include "elements/supply/InsertVarSchemeElemDialog.h"

enum : int {
  IDD_MEASURE_TRANSF_SELECT = 225,
  IDC_MT_PRIMARY = 1037,
  IDC_MT_THERMAL = 1040,
  IDC_MT_DYNAMIC = 1047,
  IDC_MT_NORM_WORK = 680,
  IDC_MT_NORM_OVERLOAD = 681,
  IDC_MT_NORM_THERMAL = 682,
  IDC_MT_NORM_DYNAMIC = 684,
  IDC_MT_MEASURE_NUMBER = 1239,
  IDC_MT_PROTECT_NUMBER = 1240,
  IDC_MT_MEASURE_INOM = 1038,
  IDC_MT_PROTECT_INOM = 1044,
  IDC_MT_MEASURE_PRES = 1039,
  IDC_MT_PROTECT_PRES = 1045,
  IDC_MT_MEASURE_SNOM = 1046,
  IDC_MT_MEASURE_SNOM_EDIT = 1041,
  IDC_MT_PROTECT_SNOM = 1042,
  IDC_MT_PROTECT_SNOM_EDIT = 1043,
};

class CMeasureTransfSelectDialog : public CSchemeElemSelectDialog {
 public:
  explicit CMeasureTransfSelectDialog(CWnd* pParent = nullptr);

  CInsertVarSchemeElemDialog* m_pVar = nullptr;
  CMeasureTransfSet m_set;
  MeasureWindingData m_Measure[kMeasureWindingMax];
  MeasureWindingData m_Protect[kProtectWindingMax];
  int m_nMeasureCnt = 1, m_nProtectCnt = 1;
  int m_nMeasureNumber = 1, m_nProtectNumber = 1;
  double m_dInom = kCatalogUnset, m_dThermal = kCatalogUnset, m_dDynamic = kCatalogUnset;
  CString m_sNorm[kNormCount];

  KVQuery BuildQuery() const;
  void FillList();
  void FillRowDetails();
  void FillWindingDetails();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnClickRows(NMHDR* pNMHDR, LRESULT* pResult);
  void OnPrimary();
  void OnWindingList(UINT nID);
  void OnWindingNumber(UINT nID);
  void OnNorm(UINT nID);
  void OnAddRecord();
  void OnChangeRecord();
  void OnDeleteRecord();
  DECLARE_MESSAGE_MAP()

 private:
  // The selected row's cell of a list column; empty without a selection.
  CString RowCell(int column) const;
  MeasureWindingData& Chosen(bool measure);
  int m_nCol[15] = {};
};
