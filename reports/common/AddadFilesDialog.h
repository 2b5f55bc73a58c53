#pragma once
// "Дополнительные файлы" (312): the list of additional drawing files a command collects elements from
// besides the working drawing. The caller fills m_astrFiles, runs the dialog and on IDOK takes the list
// back; keeping it between runs is the caller's.

#include "platform/mfc/Array.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"

enum { IDD_ADDAD_FILES = 312 };

class CAddadFilesDialog : public CDialog {
  DECLARE_DYNAMIC(CAddadFilesDialog)

 public:
  explicit CAddadFilesDialog(CWnd* pParent = nullptr);
  ~CAddadFilesDialog() override;

  CStringArray m_astrFiles;
  CListBox m_listFiles;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnAdd();
  void OnRemove();
  DECLARE_MESSAGE_MAP()
};

// The dialog templates of this folder: 312 (once per resource module).
void AddReportsCommonResources(HINSTANCE module);
