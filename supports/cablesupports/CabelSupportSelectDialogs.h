#pragma once
// The catalogue choice of cable-carrying products (template 196): one dialog per kind over the class's
// catalogue table. Each lists the rows by its query rule, preselects the last row equal to the insert
// dialog's catalogue data under the fresh group states, hands the chosen row's fields to the insert dialog
// on OK and maintains the catalogue: cells of the role columns are edited in place, "Изменить" writes them
// into the row, "Добавить" copies the row into the class's "РБД для" table, "Удалить" deletes it. The
// dialogs differ only in their recordset and their table of columns, roles, help texts and copied fields.

#include <functional>
#include <memory>
#include <vector>

#include "catalogue/ElemSelectDialog.h"

class CElemInsertDialog;

inline constexpr const wchar_t* kAllClasses = L"Все классы";
class CInsertCabelSupportDialog;

// The copy assignment of a recordset class, for the records "Добавить" starts.
template <class Set>
void CopySetRecord(CElemSet& to, const CElemSet& from) {
  static_cast<Set&>(to) = static_cast<const Set&>(from);
}

// One list column: heading, the role slot it plays (-1 none), its help text and its cell text.
struct SupportSelectColumn {
  const wchar_t* heading;
  int slot;
  CString help;
  std::function<CString(const CElemSet&)> cell;
  bool left = false;
  int divisor = 10;
};

// What a kind's dialog lists and copies.
struct SupportSelectSpec {
  std::vector<SupportSelectColumn> columns;
  bool classOnlyWhenSeriesEmpty = false;  // an empty series lists every row of the class
  bool everyRowWithoutClass = false;      // "Все классы" or no class lists every row of the table
  bool resetAtOk = false;                 // the insert dialog's catalogue data are reset before the copy
  std::vector<CString CElemCatalogData::*> texts;  // copied on OK
  std::vector<double CElemCatalogData::*> reals;
  // The selected row into the record "Добавить" starts; the catalogue data only unless a kind says more.
  void (*copyRecord)(CElemSet& to, const CElemSet& from) = nullptr;
  std::vector<const wchar_t*> sizeColumns;  // editable once filled
  bool writeSizes = false;                  // the size cells go back into the row on Add and Change
};

// The owner the base works on: the insert dialog's catalogue data and its kind's database, the preselection
// of a row and the refill of the insert dialog's lists after a row changed.
class CSupportSelectOwner : public CElemSelectOwner {
 public:
  explicit CSupportSelectOwner(CElemInsertDialog& dlg);
  void RepaintUgo() override;
  // Whether the row is equal to the insert dialog's data under the fresh group states of its kind.
  virtual bool IsPreselected(const CElemSet& row) = 0;
  virtual void RefillCatalogLists() = 0;
  // What the kind takes from the chosen row beside the catalogue fields of its table.
  virtual void OnRowChosen(const CElemSet&) {}
  // The choice back into the insert dialog.
  void TakeInto(CElemInsertDialog& dlg) const;
  CElemInsertDialog& m_Dialog;
};

class CCabelSupportSelectOwner : public CSupportSelectOwner {
 public:
  explicit CCabelSupportSelectOwner(CInsertCabelSupportDialog& dlg);
  bool IsPreselected(const CElemSet& row) override;
  void RefillCatalogLists() override;
  void OnRowChosen(const CElemSet& row) override;
  void TakeInto(CInsertCabelSupportDialog& dlg) const;
  CInsertCabelSupportDialog& m_Cable;
  CString m_strCurveRate;
  bool m_bCurveRate = false;
};

class CCabelSupportSelectDialog : public CElemSelectDialog {
 public:
  CCabelSupportSelectDialog(CSupportSelectOwner& owner, std::unique_ptr<CElemSet> set,
                            std::unique_ptr<CElemSet> (*makeSet)(CDatabase*), SupportSelectSpec spec);
  void FillList();
  // false, with the message shown, when a size cell holds no size.
  bool FillRowCatalogColumns(int nRow);
  std::vector<CString> m_Listed;  // the marks of the last fill, in list order

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnAddRecord();
  void OnEditRecord();
  void OnDeleteRecord();
  DECLARE_MESSAGE_MAP()

  CSupportSelectOwner& m_Owner;
  std::unique_ptr<CElemSet> m_Set;
  std::unique_ptr<CElemSet> (*m_MakeSet)(CDatabase*);
  SupportSelectSpec m_Spec;
  std::vector<int> m_SizeColumns;
};

#define KV_SUPPORT_SELECT_DIALOG(name)                        \
  class name : public CCabelSupportSelectDialog {             \
   public:                                                    \
    explicit name(CCabelSupportSelectOwner& owner);           \
  };
KV_SUPPORT_SELECT_DIALOG(CPlasticCabelSupportSelectDialog)
KV_SUPPORT_SELECT_DIALOG(CElTechnicalPipeSelectDialog)
KV_SUPPORT_SELECT_DIALOG(CStillWatergasPipeSelectDialog)
KV_SUPPORT_SELECT_DIALOG(CPolyethyleneForcingPipeSelectDialog)
KV_SUPPORT_SELECT_DIALOG(CSupportingStructureSelectDialog)
KV_SUPPORT_SELECT_DIALOG(CWiringAccessorieRollSelectDialog)
KV_SUPPORT_SELECT_DIALOG(CCabelTraySelectDialog)
KV_SUPPORT_SELECT_DIALOG(CCabelTrunkSelectDialog)
#undef KV_SUPPORT_SELECT_DIALOG

// "БАЗА" of the insert dialog: the selection dialog of its kind; true after a choice.
bool RunCabelSupportSelection(CInsertCabelSupportDialog& dlg);
