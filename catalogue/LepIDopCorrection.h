#pragma once
// The correction factor of the continuous current of a line for its laying: the product of the
// factors for the ambient temperature, a trench, trays, a box and a pipe; the first two can be
// picked from the correction tables of the catalogue.

#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"
#include "catalogue/LepElectricTables.h"

enum {
  IDD_LEP_IDOP_CORRECTION = 266,
  IDD_LEP_IDOP_CORRECTION_MEDIA = 187,
  IDD_LEP_IDOP_CORRECTION_TRENCH = 191,
  IDC_CORRECTION_TEMPERATURE = 960,
  IDC_CORRECTION_TRENCH = 961,
  IDC_CORRECTION_TRAYS = 966,
  IDC_CORRECTION_BOX = 963,
  IDC_CORRECTION_PIPE = 964,
  IDC_CORRECTION_PICK_TEMPERATURE = 959,
  IDC_CORRECTION_PICK_TRENCH = 962,
  IDC_CORRECTION_LIST = 2021,
  IDC_CORRECTION_DOCS = 964,
  IDC_CORRECTION_CONDUCT_T = 431,
  IDC_CORRECTION_MEDIA_T = 1588,
};

// "Кабели и провода Длительные токи Поправки на температуру среды".
class CLepIDopCorrectionMediaSet : public CLepTableSet<CRecordset> {
 public:
  explicit CLepIDopCorrectionMediaSet(CDatabase* pDatabase = nullptr);
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString NormDoc;
  CString Description;
  double CalcMediaT = 0.0;
  double ConductT = 0.0;
  double FactMediaT = 0.0;
  double K = 0.0;
};

// "Кабели и провода Длительные токи Поправки на прокладку в траншее".
class CLepIDopCorrectionTrenchSet : public CLepTableSet<CRecordset> {
 public:
  explicit CLepIDopCorrectionTrenchSet(CDatabase* pDatabase = nullptr);
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString NormDoc;
  CString Description;
  int CabCount = 1;
  double CabDist = 0.0;
  double K = 1.0;
};

class CLepIDopCorrectionDialog : public CDialog {
 public:
  explicit CLepIDopCorrectionDialog(CWnd* pParent = nullptr);

  double m_dTemperatureK = 1.0;
  double m_dTrenchK = 1.0;
  double m_dTraysK = 1.0;
  double m_dBoxK = 1.0;
  double m_dPipeK = 1.0;
  double m_dK = 1.0;  // the product, set by OK
  CEdit m_Edits[5];
  CString m_strNormDoc;
  double m_dMediaT = 0.0;
  double m_dConductT = 0.0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnPickTemperature();
  void OnPickTrench();
  DECLARE_MESSAGE_MAP()
};

class CLepIDopCorrectionMediaDialog : public CDialog {
 public:
  explicit CLepIDopCorrectionMediaDialog(CWnd* pParent = nullptr);

  CListCtrl m_List;
  CListBox m_Docs, m_ConductTs, m_MediaTs;
  CString m_strSelectedDoc;
  double m_dConductT = 0.0;
  CString m_strNormDoc;  // the caller's, carried only
  double m_dMediaT = 0.0;
  double m_dK = 0.0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnDocChange();
  void OnConductTChange();
  void OnMediaTChange();
  void FillTemperatures(CListBox& list, bool bConduct, double& dValue);
  void FillFactors();
  DECLARE_MESSAGE_MAP()
};

class CLepIDopCorrectionTrenchDialog : public CDialog {
 public:
  explicit CLepIDopCorrectionTrenchDialog(CWnd* pParent = nullptr);

  CListBox m_Docs;
  CListCtrl m_List;
  CString m_strSelectedDoc;
  double m_dK = 0.0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  };

void AddLepIDopCorrectionResources(HINSTANCE module);
