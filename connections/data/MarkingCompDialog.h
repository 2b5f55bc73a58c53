#pragma once
// The marking composition of scheme elements: which label properties an element shows, in which text
// block, in which order and in which variant, with caption and unit, and the named profiles of those
// choices in the catalogue table "Маркировка Состав". It edits the element's CElemMarkingData (properties
// 0 to 18) and CSchemeElemMarkingData (20 to 31); a kind's dialog adds its own properties and names the
// rows it lists. Display code: units digit the variant (0 = not shown), +10 caption, +20 unit. A property
// shown by a flag string lists its block and its caption and unit (the string's last character) here; a
// double or right click opens its value-choice dialog.

#include <vector>

#include "catalogue/KVRecordset.h"
#include "elements/insertion/ElemMarkingData.h"
#include "platform/mfc/Array.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"
#include "shell/KVListCtrl.h"

enum { IDD_MARKING_COMP = 213, IDD_MARKING_PROPVAR = 387, IDC_MARKING_PROP_LIST = 567 };

inline constexpr int kMarkingOrderSize = kMarkingPropertyCount;
inline constexpr const wchar_t* kMarkingProfilesTable = L"Маркировка Состав";
// The catalogue properties 0 to 18 and the scheme properties 20 to 31.
inline constexpr int kElemMarkingCount = 19;
inline constexpr int kSchemeMarkingCount = 12;

// Splits a display code into the variant (left in code) and the caption and unit flags as "Да"/"Нет".
void SplitShowCodeText(int& code, CString& caption, CString& unit);

// A record of "Маркировка Состав", columns bound in order: names, flag texts, then a (code, block,
// position) triple per property 0-18, 20-31 and 35-49. Empty positions of the last fifteen read as 35-49.
class CFullMarkingCompSet : public CKVRecordset {
 public:
  static constexpr int kTripleCount = kElemMarkingCount + kSchemeMarkingCount + 15;
  explicit CFullMarkingCompSet(CDatabase* pDatabase);
  CString GetDefaultSQL() override;
  void DoFieldExchange(CFieldExchange* pFX) override;

  // The triple of a catalogue or scheme property number; the further triples from index 31 on.
  static int TripleOfNumber(int number);
  static constexpr int kFirstFurtherTriple = kElemMarkingCount + kSchemeMarkingCount;

  CString ProfilName, Description, ElemGroup, ElemKind, ElemFlags, SchemeFlags;
  int Code[kTripleCount] = {}, Block[kTripleCount] = {}, Position[kTripleCount] = {};
};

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

// The composition dialog of scheme elements (template 213).
class CSchemeElemMarkingCompDialog : public CDialog, public CElemMarkingData, public CSchemeElemMarkingData {
 public:
  explicit CSchemeElemMarkingCompDialog(UINT nIDTemplate = IDD_MARKING_COMP, CWnd* pParent = nullptr);

  // One list row, kept by position.
  struct PropRow {
    CString Name, Block, Number, Variant, Code, Caption, Unit;
  };

  // The catalogue and scheme marking data with the positions, and back (positions above 49 kept as 49; the
  // order array of elem is not the dialog's and stays).
  void SetData(const CElemMarkingData& elem, const CSchemeElemMarkingData& scheme, const int* order);
  void GetData(CElemMarkingData& elem, CSchemeElemMarkingData& scheme, int* order) const;

  virtual void MakePropRows();
  virtual void GetPropListData();
  virtual void SetProfilFromData(CFullMarkingCompSet& profil);
  virtual void SetDataFromProfil(const CFullMarkingCompSet& profil);
  void FillPropList();
  // The list row of the name: block (column - 1), code (+10 caption, +20 unit) and position (row + 1);
  // no such row: position and block 0, the code as it was.
  void GetPropRowData(const CString& name, int& code, int& block, int& position);

  CString m_strElemGroup, m_strElemKind;
  std::vector<PropRow> m_Rows;

 protected:
  // A property this dialog lists: its display code or its flag string, its block, the row name and its
  // variants (null: "Нет", "Да").
  struct PropSlot {
    int* code;
    CString* flags;
    int* block;
    int number;
    const CStringArray* variants;
    int furtherTriple;  // -1: the triple of the property number
  };
  // Every property of every level, for the row, list and profile steps.
  std::vector<PropSlot> m_Slots;
  void AddSlot(int* code, int* block, int number, const CStringArray* variants, int furtherTriple = -1) {
    m_Slots.push_back({code, nullptr, block, number, variants, furtherTriple});
  }
  void AddFlagSlot(MarkingFlagItem& item) {
    m_Slots.push_back({nullptr, &item.m_strFlags, &item.m_nBlock, item.m_nNumber, nullptr, -1});
  }
  // Gives a listed property its own variants.
  void SetVariants(int number, const CStringArray* variants);
  CString m_PropNames[kMarkingOrderSize];
  CStringArray m_YesNo;
  // The choices of "Полюса" (22) and "Расчётный коэффициент мощности" (21).
  CStringArray m_arrPolesChoices, m_arrPowerFactorChoices;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnDblclkPropList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnRclickPropList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnSetProfil();
  void OnNewProfil();
  void OnSaveProfil();
  virtual void OnSwitchOffAll();
  void OnRowsUp() { m_PropList.MoveSelectedRows(true, true, false); }
  void OnRowsDown() { m_PropList.MoveSelectedRows(false, true, false); }
  void OnRowsFirst() { m_PropList.MoveSelectedRows(true, false, false); }
  void OnRowsLast() { m_PropList.MoveSelectedRows(false, false, false); }
  void OnSetBlock();
  void OnNumberBlocks();
  void OnCaptionsOn() { SetSelectedFlags(6, true); }
  void OnCaptionsOff() { SetSelectedFlags(6, false); }
  void OnUnitsOn() { SetSelectedFlags(7, true); }
  void OnUnitsOff() { SetSelectedFlags(7, false); }
  DECLARE_MESSAGE_MAP()

  // A flag row's value-choice dialog on its string, and the row's "Отображение" after it.
  void EditFlagRow(const PropSlot& s, int row);
  // The caption (column 6) or unit (column 7) flag of the selected rows.
  void SetSelectedFlags(int column, bool on);

  PropRow& Row(int position);
  const PropSlot* SlotOfName(const CString& name) const;
  static const CStringArray& VariantsOf(const PropSlot& s, const CStringArray& yesNo);
  bool IsProfilSelected();
  bool NewProfil(CFullMarkingCompSet& set);
  bool ChangeProfil(CFullMarkingCompSet& set);
  void UpdateProfil(CFullMarkingCompSet& set, bool added);
  void LoadProfiles();

  CKVListCtrl m_PropList;
  CComboBox m_ProfilCombo;
  bool m_bListMade = false;
};
