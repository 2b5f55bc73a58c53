#pragma once
// The element-set dialog (205 "Формирование набора элементов"): the element groups of the picked objects
// with their kinds and classes, turned into an element filter table by "Принять"; and the selection by kind
// and class that shows it when the picked objects are of several kinds.

#include <array>
#include <memory>
#include <vector>

#include "drawingdata/ElemSelection.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "platform/nrx/NcDbObjectId.h"

#define IDD_REDACT_ELEM_GROUP 205

// The kinds of one element group found among the elements, with the classes of each kind, in order of
// first appearance.
struct ClassListStruct {
  CString kind;
  std::vector<CString> classes;
};
struct ElementGroupEntry {
  CString word;  // empty when no element of the group was found
  std::vector<std::unique_ptr<ClassListStruct>> records;
};

using ElemGroupFlags = std::array<bool, 40>;
using ElemGroupChecks = std::array<int, 40>;

class CRedactElemGroupDialog : public CDialog {
 public:
  explicit CRedactElemGroupDialog(CWnd* pParent = nullptr);

  std::array<CString, 7> m_aSchemeFilter;
  int m_nChosenGroup = -1;
  int m_nEmbedded = 0;
  ElemGroupFlags m_aGroupFlags;
  ElemGroupChecks m_aGroupChecks{};
  ElemFilterTable m_Table;
  std::vector<NcDbObjectId> m_aPicked;
  int m_nLabelMode = 0;
  std::array<ElementGroupEntry, 9> m_aGroups;

  // Fills the entry from the elements (a chain of entity names) whose group (KVE_WHAT 2) is the word.
  static void CollectKindClasses(ElementGroupEntry& entry, const wchar_t* word, const resbuf* elems);
  // The kinds of the entry with "любого типа" first; the selected text goes back into kind.
  static void FillKindCombo(CComboBox& combo, const ElementGroupEntry& entry, CString& kind);
  // The classes of the kind with "любого типа" first; the selected text goes back into cls.
  static void FillClassCombo(CComboBox& combo, const ElementGroupEntry& entry, const CString& kind, CString& cls);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnAllGroupsOn();
  void OnAllGroupsOff();
  void OnKindChange1();
  void OnKindChange2();
  void OnKindChange3();
  void OnKindChange4();
  void OnKindChange5();
  void OnKindChange6();
  void OnKindChange7();
  void OnKindChange8();
  void OnKindChange9();
  DECLARE_MESSAGE_MAP()

 private:
  void OnKindChange(int row);
  CComboBox* Combo(int id) const { return static_cast<CComboBox*>(GetDlgItem(id)); }
};

// The picked objects (none: the user selects first) narrowed by kind and class: with one kind the elements
// of it come back at once (asking "В наборе разные классы. Уточнить?" when the classes differ), with several
// the dialog lets the user choose. table receives the rows the choice made. Null on cancel or when nothing
// was chosen (said in a message box); the caller releases the chain.
resbuf* SelectElemsByClass(std::vector<NcDbObjectId>& picked, int embedded, int labelMode, const ElemGroupChecks& checks,
                           const ElemGroupFlags& flags, ElemFilterTable& table);

// The same as the element editing commands call it: the valid entities of ss (null: the user selects first),
// the starting ticks as flags, and the rows the choice made as 30 rows of 9 texts holding columns 1 to 8 of
// the table at 0 to 7 (the ninth text of a row stays empty).
resbuf* SelectElemsByClass(const ads_name ss, int embedded, int labelMode, const ElemGroupFlags& checks,
                           const ElemGroupFlags& flags, std::array<CString, 270>& texts);

void AddElementListResources(HINSTANCE module);
