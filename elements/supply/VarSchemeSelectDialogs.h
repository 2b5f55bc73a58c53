#pragma once
// The catalogue choice of terminals, meters, sockets and elements without an interface code ("Выбор элемента
// из базы"): the rows of the element's class that fit it (series or "Все серии", poles, voltage), the row the
// element equals preselected (the last one), the chosen row handed to the insert dialog, and rows added to the
// editable table, changed and deleted.

#include <vector>

#include "catalogue/KVRecordset.h"
#include "catalogue/SchemeElemSelectDialog.h"
#include "elements/supply/VarSchemeSets.h"

class CInsertVarSchemeElemDialog;

// One list column: header, alignment, divisor, base slot (-1 none) and hint (null: none; the header itself when
// ownTip).
struct VarSchemeColumn {
  const wchar_t* header;
  int format;
  int divisor;
  int slot;
  bool ownTip;
  const wchar_t* tip;
};

// A number cell: empty when unset, else with the decimals given.
CString VarSchemeNumberCell(double value, int decimals);
// A resistance cell: empty for the missing-resistance value 1e-10.
CString VarSchemeResistCell(double value, int decimals);

class CVarSchemeSelectBase : public CSchemeElemSelectDialog {
 public:
  explicit CVarSchemeSelectBase(CWnd* pParent = nullptr) : CSchemeElemSelectDialog(IDD_ELEM_SELECT, pParent) {}
  CInsertVarSchemeElemDialog* m_pVar = nullptr;

  virtual KVQuery BuildQuery() const = 0;
  void FillList();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnAddRecord();
  void OnChangeRecord();
  void OnDeleteRecord();
  DECLARE_MESSAGE_MAP()

  virtual CSchemeElemSet& Set() = 0;
  virtual std::vector<VarSchemeColumn> Columns() const = 0;
  virtual std::vector<CString> Cells(int row) = 0;
  virtual bool IsRowEqual() = 0;
  virtual void TakeRow() = 0;
  // A second recordset of the kind on the owner's database, filled with the current row.
  virtual void AddCopy(CDatabase* db, int row) = 0;
  // The series filter: the series chosen in the insert dialog, else the element's.
  CString SeriesFilter() const;
};

// The copy of a row into an added record: the catalogue data, and a socket's additional safety.
inline void AssignRow(CSchemeElemSet& to, const CSchemeElemSet& from) { to = from; }
inline void AssignRow(CRosetSet& to, const CRosetSet& from) { to = from; }

template <class RowSet>
class CVarSchemeSelectOf : public CVarSchemeSelectBase {
 public:
  using CVarSchemeSelectBase::CVarSchemeSelectBase;
  RowSet m_Set;

 protected:
  CSchemeElemSet& Set() override { return m_Set; }
  void AddCopy(CDatabase* db, int row) override {
    RowSet added(db);
    if (!BeginAddRecord(&added, row)) return;
    FillRowCatalogColumns(&m_Set, row);
    AssignRow(added, m_Set);
    UpdateRecord(&added, TRUE, m_strEditTable);
    if (added.IsOpen()) added.Close();
  }
};

class CVarSchemeElemSelectDialog : public CVarSchemeSelectOf<CVarSchemeElemSet> {
 public:
  using CVarSchemeSelectOf::CVarSchemeSelectOf;
  KVQuery BuildQuery() const override;

 protected:
  std::vector<VarSchemeColumn> Columns() const override;
  std::vector<CString> Cells(int row) override;
  bool IsRowEqual() override;
  void TakeRow() override;
};

class CAmpereHourMeterSelectDialog : public CVarSchemeSelectOf<CAmpereHourMeterSet> {
 public:
  using CVarSchemeSelectOf::CVarSchemeSelectOf;
  KVQuery BuildQuery() const override;

 protected:
  std::vector<VarSchemeColumn> Columns() const override;
  std::vector<CString> Cells(int row) override;
  bool IsRowEqual() override;
  void TakeRow() override;
};

class CKlemSelectDialog : public CVarSchemeSelectOf<CKlemSet> {
 public:
  using CVarSchemeSelectOf::CVarSchemeSelectOf;
  KVQuery BuildQuery() const override;

 protected:
  std::vector<VarSchemeColumn> Columns() const override;
  std::vector<CString> Cells(int row) override;
  bool IsRowEqual() override;
  void TakeRow() override;
};

class CRosetSelectDialog : public CVarSchemeSelectOf<CRosetSet> {
 public:
  using CVarSchemeSelectOf::CVarSchemeSelectOf;
  KVQuery BuildQuery() const override;
  int m_nSafetyColumn = -1;

 protected:
  std::vector<VarSchemeColumn> Columns() const override;
  std::vector<CString> Cells(int row) override;
  bool IsRowEqual() override;
  void TakeRow() override;
};
