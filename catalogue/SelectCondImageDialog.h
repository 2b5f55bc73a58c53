#pragma once
// The choice of an element's symbol drawing ("Выбор УГО"): the drawings of a folder below Elements with a
// preview of the chosen one and a button to change the folder; the catalogue variant also lists the symbols
// that the element's class names in the catalogue.

#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"

class CDatabase;

enum {
  IDD_SELECT_COND_IMAGE = 197,
  IDC_COND_IMAGE_PREVIEW = 35999,
  IDC_COND_IMAGE_FILES = 1588,
  IDC_COND_IMAGE_FOLDER = 1654,
  IDC_COND_IMAGE_CLASS_LIST = 2021,
};

class CSelectCommonCondImageDialog : public CDialog {
 public:
  explicit CSelectCommonCondImageDialog(CWnd* pParent = nullptr);

  CStatic m_Preview;
  CListBox m_FileList;
  CString SymbolName;     // out: the chosen drawing's name without ".dwg"
  CString SymbolPath;     // out: its full path
  CString SubFolder;      // in: the folder below Elements to start in; empty for Elements itself
  CString CurrentFolder;  // the folder whose drawings are listed

  // Lists the drawings of CurrentFolder, sorted, without their extension.
  void FillFileList();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnPaint();
  void OnSelChangeFileList();
  void OnChooseFolder();
  DECLARE_MESSAGE_MAP()
};

class CSelectElemCondImageDialog : public CSelectCommonCondImageDialog {
 public:
  explicit CSelectElemCondImageDialog(CWnd* pParent = nullptr);

  CListBox m_ClassList;
  CDatabase* CatalogDatabase = nullptr;  // the kind's connection holding "Классы"
  CString ClassName;
  CString InterfaceCode;
  CString ClassFormat;  // the column layout of "Классы" (CElemClassSet)

  // Lists the symbols of the class's [BlockList] rows, each once, in the order met.
  void FillClassSymbolList();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnSelChangeFileList();
  DECLARE_MESSAGE_MAP()
};

void AddSelectCondImageResources(HINSTANCE module);
