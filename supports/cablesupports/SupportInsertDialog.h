#pragma once
// What the insert dialogs of cable-carrying products and of wiring accessories share: the placement modes
// kept in the kind's settings record, the OK that searches the catalogue, saves as default or writes a
// group of placed elements through "KV_SAVEDELEM" and the save request, and the worker and editor flows
// that show the dialog and write the elements.

#include "elements/insertion/ElemGroupWrite.h"
#include "elements/insertion/ElemInsertDialog.h"

class CSupportInsertDialog : public CElemInsertDialog {
 public:
  // info names the settings record; purpose and group are the category and type words.
  CSupportInsertDialog(UINT nIDTemplate, const wchar_t* info, const wchar_t* purpose, const wchar_t* group,
                       CWnd* pParent = nullptr);
  // The placement modes stay with the drawing, also after a cancelled dialog.
  ~CSupportInsertDialog() override;

  // Whether a row of the kind's table matches the dialog's catalogue properties under the states; with read
  // set, the element's own values of the properties in state Ф are read in first.
  virtual bool FindCatalogRecord(NcDbObjectId elem, NcDbObjectId picked, bool read) = 0;

  const wchar_t* const m_szInformation;
  const wchar_t* const m_szPurpose;
  const wchar_t* const m_szGroup;

 protected:
  // Whether the group states mark any property for change.
  virtual bool HasGroupChanges() const = 0;
  void OnOK() override;
  void OnCancel() override;
  void OnSaveAsDefault();
  // The length, its allowances and its "с экрана" check into their controls.
  void ShowLengths();
  void OnLengthFromScreen();
  DECLARE_MESSAGE_MAP()

 private:
  // How this dialog's data is stored, matched and written to elements.
  ElemGroupWrite GroupSteps();
};

// The insertion: the template element or the saved defaults when the template flag is set, the layer (kept
// when empty), the dialog unless the no-dialog mode is set, the symbol placed for an empty list, then the
// records written into every usable id. 0 when the user cancelled the dialog, 1 otherwise.
int RunSupportInsertion(CSupportInsertDialog& dlg, NcDbObjectIdArray& elems, const CString& designation,
                        int graphic, const CString& layer);
// The edit of placed elements, position by position with the objects picked for them; on OK both lists get
// the written ids back. 1 on OK, 0 on Cancel.
int RunSupportEdit(CSupportInsertDialog& dlg, NcDbObjectIdArray& elems, NcDbObjectIdArray& picked);
