#pragma once
// The command ConnectControl: checks the two-directional pole links of picked scheme elements (poles
// present on both sides, links mutual, connections touching their partners on the drawing) and, on the
// user's word, removes faulty ones; each finding is a Yes/No question, No ends the command.

#include "platform/mfc/Dialog.h"

enum { IDD_CONNECT_CONTROL_PREF = 155 };

class CConnectControlPrefDialog : public CDialog {
 public:
  explicit CConnectControlPrefDialog(CWnd* pParent = nullptr);
  ~CConnectControlPrefDialog() override;

  int m_bCheckPoles = 0;         // 1879
  int m_bDeletePoleMismatch = 0;  // 622
  int m_bCheckMutual = 0;        // 588
  int m_bDeleteNonMutual = 0;    // 495
  int m_bCheckContact = 0;       // 421
  int m_bDeleteNoContact = 0;    // 598
  int m_bCheckNoConnect = 0;     // 527

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// Adds the options dialog's template to a resource module (once).
void AddConnectControlResources(HINSTANCE module);

void ConnectControl();
