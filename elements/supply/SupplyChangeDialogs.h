#pragma once
// The group change dialogs of power sources and transformers: for each own catalogue property its Ф, И, П
// state (0 each element keeps its own, 1 the dialog's value, 2 the catalogue row's, not compared) and check
// boxes for the conditions every element is to take from the dialog.

#include "elements/insertion/SchemeElemsChangeDialog.h"

enum : int {
  IDD_CHANGE_GENER = 417,
  IDD_CHANGE_SOURCE = 409,
  IDD_CHANGE_TRANSFORME = 413,
  IDC_CHANGE_ADDED_EMF = 38187,
  IDC_CHANGE_SHORT_MODE = 38191,
  IDC_CHANGE_SHORT3 = 38192,
  IDC_CHANGE_SHORT1 = 38193,
  IDC_CHANGE_RX = 38194,
  IDC_CHANGE_SOURCE_MARK = 1721,
  IDD_CHANGE_DISTRIBDEV = 227,
  IDC_CHANGE_KS_P = 597,
  IDC_CHANGE_KS_Q = 598,
};

// The five condition check boxes of the source dialogs.
struct CSourceConditionFlags {
  int m_bAddedEmf = 0;
  int m_bShortMode = 0;
  int m_bShort3 = 0;
  int m_bShort1 = 0;
  int m_bRX = 0;
  bool Any() const { return m_bAddedEmf || m_bShortMode || m_bShort3 || m_bShort1 || m_bRX; }
};

// A radio group of three buttons ("Ф", "И", "П") with its state.
struct CSupplyStateRow {
  int ids[3];
  int state = 0;
};

class CChangeGenerDialog : public CSchemeElemsChangeDialog, public CSourceConditionFlags {
 public:
  explicit CChangeGenerDialog(CWnd* pParent = nullptr);
  int HasChanges() const;

  enum { kGenerMark, kWireScheme, kFnom, kRowCount };
  CSupplyStateRow m_Rows[kRowCount];

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnAllF();
  void OnAllI();
  void OnAllP();
  DECLARE_MESSAGE_MAP()
};

class CChangeSourceDialog : public CSchemeElemsChangeDialog, public CSourceConditionFlags {
 public:
  explicit CChangeSourceDialog(CWnd* pParent = nullptr);
  // A marked condition is a change too.
  int HasChanges() const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CChangeTransformeDialog : public CSchemeElemsChangeDialog {
 public:
  explicit CChangeTransformeDialog(CWnd* pParent = nullptr);
  int HasChanges() const;
  // The working states follow the visible ones.
  void SyncStates();

  enum { kScheme, kUshort, kDPshort, kDPfree, kRowCount };
  CSupplyStateRow m_Rows[kRowCount];
  // The working states the catalogue operations read.
  int m_nSnomMState = 0, m_nSnomLState = 0, m_nUshortState = 0, m_nDPshortState = 0;
  int m_bAddedVoltage = 0, m_bSourceMark = 0, m_bShort3 = 0, m_bRX = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnAllF();
  void OnAllI();
  void OnAllP();
  DECLARE_MESSAGE_MAP()
};

// The group change of distribution devices: series and mark are compared with the catalogue; the two demand
// coefficient boxes say which coefficient every device takes from the dialog (each keeps its own otherwise).
class CDistribDevsChangeDialog : public CSchemeElemsChangeDialog {
 public:
  explicit CDistribDevsChangeDialog(CWnd* pParent = nullptr);
  int HasChanges() const;

  int m_bKsP = 0;
  int m_bKsQ = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
