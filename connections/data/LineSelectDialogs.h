#pragma once
// The catalogue choice of a line ("КИ.ЛЭП") or a cable product ("КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ") for the connection
// being edited: the rows of the class table that fit the connection's cores, voltage and series, ordered
// by core count and section, with rows of the editable table added, changed and deleted in place; OK copies
// the chosen row into the connection's data.

#include "catalogue/BaseLepSet.h"
#include "catalogue/SchemeElemSelectDialog.h"
#include "connections/data/ConnectionElemData.h"

// What the line selections read and write of the connection dialog.
class CConnectionSelectOwner : public CSchemeElemSelectOwner {
 public:
  CConnectionElemData* m_pLine = nullptr;      // the connection's data
  CString m_strSeriaSelection = L"Все серии";  // the text of the owner's series list
  // Rereads the owner's catalogue lists after a catalogue row was changed.
  virtual void OpenCatalogSet() {}
};

// The column layout and copy rules shared by the two selections; the kind decides which.
class CLineSelectDialog : public CSchemeElemSelectDialog {
 public:
  CLineSelectDialog(CConnectionSelectOwner* pOwner, const wchar_t* kind, CWnd* pParent);

  CConnectionSelectOwner* m_pLineOwner;
  CBaseLepSet m_LineSet;

  void FillList();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnAddRecord();
  void OnChangeRecord();
  void OnDeleteRecord();
  DECLARE_MESSAGE_MAP()

 private:
  bool Cable() const { return m_strKind == kLepKindCable; }
  void CopyChosenRow();

  CString m_strKind;
};

class CConnectionSelectDialog : public CLineSelectDialog {
 public:
  explicit CConnectionSelectDialog(CConnectionSelectOwner* pOwner, CWnd* pParent = nullptr)
      : CLineSelectDialog(pOwner, kLepKindLine, pParent) {}
};

class CForceCableSelectDialog : public CLineSelectDialog {
 public:
  explicit CForceCableSelectDialog(CConnectionSelectOwner* pOwner, CWnd* pParent = nullptr)
      : CLineSelectDialog(pOwner, kLepKindCable, pParent) {}
};

// Every catalogue value of one line row into another (the row being added).
void CopyLepSetData(CBaseLepSet& target, const CBaseLepSet& source);
