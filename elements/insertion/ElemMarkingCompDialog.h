#pragma once
// The marking composition dialogs: which label properties an element shows, in which text block, in which
// order and in which variant, with caption and unit, and the named profiles of those choices in
// "Маркировка Состав". The base edits the catalogue properties 0 to 18 of CElemMarkingData with its order
// array m_nOrder (the one the element stores); a kind's dialog names the rows it lists and may add
// properties of its own. Display code: units digit the variant (0 = not shown), +10 caption, +20 unit. A
// flag-string property lists its block and its caption and unit (the string's last character); a double
// or right click opens its value-choice dialog.

#include <vector>

#include "drawingdata/ElemMarkingData.h"
#include "elements/insertion/FullMarkingCompSet.h"
#include "elements/insertion/MarkingListCtrl.h"
#include "elements/insertion/MarkingProfilControll.h"
#include "platform/mfc/Array.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"

enum { IDD_MARKING_COMP = 213, IDD_MARKING_PROPVAR = 387, IDC_MARKING_PROP_LIST = 567 };

inline constexpr int kMarkingOrderSize = kMarkingPropertyCount;

// Splits a display code into the variant (left in code) and the caption and unit flags as "Да"/"Нет".
void SplitShowCodeText(int& code, CString& caption, CString& unit);
// The caption and unit flags of a flag string's last character; another character leaves both as they are.
void SplitShowCharText(const CString& flags, CString& caption, CString& unit);

// The variant chooser: the choices in list box 567, the current one selected; choosing one ends it with OK.
class CElemMarkingCompPropvarDialog : public CDialog {
 public:
  explicit CElemMarkingCompPropvarDialog(CWnd* pParent = nullptr);
  CStringArray m_Variants;
  CString m_strChosen;
  int m_nChosen = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnSelchangeList();
  DECLARE_MESSAGE_MAP()
  CListBox m_List;
};

class CElemMarkingCompDialog : public CDialog, public CElemMarkingData, public CMarkingProfilControll {
 public:
  explicit CElemMarkingCompDialog(UINT nIDTemplate = IDD_MARKING_COMP, CWnd* pParent = nullptr);

  // The list columns.
  enum { kColPos, kColName, kColBlock, kColNumber, kColVariant, kColCode, kColCaption, kColUnit, kColCount };

  // One list row, kept by position.
  struct PropRow {
    CString Name, Block, Number, Variant, Code, Caption, Unit;
  };

  // The element's catalogue marking data with its order, and back (a position of 50 or more as 49).
  void SetData(const CElemMarkingData& elem);
  void GetData(CElemMarkingData& elem) const;

  void MakePropRows();
  void FillPropList();
  void GetPropListData();
  // The list row of the name: block (column - 1), code (+10 caption, +20 unit) and position (row + 1);
  // no such row: block and position 0, the code as it was.
  void GetPropRowData(const CString& name, int& code, int& block, int& position);
  // The same for a flag row: the string from the service column with its last character the caption/unit code.
  void GetPropRowDataEx(const CString& name, CString& flags, int& block, int& position);
  void SetDataFromProfil();
  void SetProfilFromData();
  bool NewProfil();
  bool ChangeProfil();
  void UpdateProfil();
  void LoadProfilList();
  void SetBlockNumberText(int row, int number);

  CString m_strElemGroup;
  std::vector<PropRow> m_Rows;
  CFullMarkingCompSet m_ProfilSet;

 protected:
  // A property this dialog lists: its display code or its flag string, its block and its variants (null:
  // "Нет", "Да").
  struct PropSlot {
    int* code;
    CString* flags;
    int* block;
    int number;
    const CStringArray* variants;
  };
  std::vector<PropSlot> m_Slots;
  void AddSlot(int* code, int* block, int number, const CStringArray* variants) {
    m_Slots.push_back({code, nullptr, block, number, variants});
  }
  void AddFlagSlot(MarkingFlagItem& item) {
    m_Slots.push_back({nullptr, &item.m_strFlags, &item.m_nBlock, item.m_nNumber, nullptr});
  }
  // Gives a listed property its own variants.
  void SetVariants(int number, const CStringArray* variants);
  CString m_PropNames[kMarkingOrderSize];
  CStringArray m_YesNo, m_SeriesChoices;
  ProfilTexts ProfilRecord() {
    return {m_ProfilSet.ElemGroup, m_ProfilSet.ElemKind, m_ProfilSet.ProfilName, m_ProfilSet.Description};
  }

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnDblclkPropList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnRclickPropList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnRdblclkPropList(NMHDR*, LRESULT* pResult) { *pResult = 0; }
  void OnSelchangeProfilCombo();
  void OnSetProfil();
  void OnNewProfil();
  void OnSaveProfil();
  // The list into the marking data and into the record begun, then the record written.
  void WriteProfil(bool started);
  void OnDeleteProfil();
  void EditSizeInfo();
  virtual void OnSwitchOffAll();
  void OnMoveUp() { m_PropList.MoveSelectedRows(true, true, false); }
  void OnMoveDown() { m_PropList.MoveSelectedRows(false, true, false); }
  void OnMoveToStart() { m_PropList.MoveSelectedRows(true, false, false); }
  void OnMoveToEnd() { m_PropList.MoveSelectedRows(false, false, false); }
  void OnSetBlockNumber();
  void OnNumberBlocks();
  void OnCaptionsOn() { SetFlagColumn(kColCaption, true); }
  void OnCaptionsOff() { SetFlagColumn(kColCaption, false); }
  void OnUnitsOn() { SetFlagColumn(kColUnit, true); }
  void OnUnitsOff() { SetFlagColumn(kColUnit, false); }
  LRESULT OnCellEdited(WPARAM, LPARAM) { return 0; }
  DECLARE_MESSAGE_MAP()

  // A flag row's value-choice dialog on its string, and the row's display and service columns after it.
  void EditFlagRow(const PropSlot& s, int row);
  // Caption or unit column of every row: "Нет" everywhere, or "Да" where the display text holds "Да".
  void SetFlagColumn(int column, bool on);

  PropRow& Row(int position);
  const PropSlot* SlotOfName(const CString& name) const;
  static const CStringArray& VariantsOf(const PropSlot& s, const CStringArray& yesNo);

  CMarkingListCtrl m_PropList;
};

// Templates 213 and 387.
void AddMarkingCompResources(HINSTANCE module);
