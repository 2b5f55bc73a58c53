#pragma once
// The catalogue choice of metal products (template 196): flat strip and rod over every row of the caller's
// table, busbars over the rows of the caller's series (every series for "Все серии") ordered by width ×
// thickness. The caller is the connection dialog, and for strip also the cable-support insert dialog; the
// chosen row's fields are written into the caller's catalogue data after a reset, and the list maintains
// the catalogue as every selection dialog does.

#include <vector>

#include "catalogue/MetalwareSets.h"
#include "catalogue/SchemeElemSelectDialog.h"
#include "elements/insertion/ElemInsertDialog.h"

class CConnectionSelectOwner;
class CInsertConnectionDialog;

class CMetalwareSelectDialog : public CElemSelectDialog {
 public:
  CMetalwareSelectDialog(CElemSelectOwner& owner, CElemInsertDialog& caller, CElemSet& set);
  void FillList();
  void FillRowCatalogColumns(int nRow) { CElemSelectDialog::FillRowCatalogColumns(&m_rSet, nRow); }
  std::vector<CString> m_Listed;  // the marks of the last fill

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnAddRecord();
  void OnEditRecord();
  void OnDeleteRecord();
  DECLARE_MESSAGE_MAP()

  // The columns after "Класс", "Серия" and "Марка", their cells, and the fields OK copies.
  virtual void InsertOwnColumns(int& column) = 0;
  virtual void FillOwnCells(int row, int& column) = 0;
  virtual void CopyInto(CElemCatalogData& target) = 0;
  virtual std::unique_ptr<CElemSet> MakeSet() = 0;

  CElemSelectOwner& m_Owner;
  CElemInsertDialog& m_Caller;
  CElemSet& m_rSet;
};

class CMetalwareFlatsSelectDialog : public CMetalwareSelectDialog {
 public:
  CMetalwareFlatsSelectDialog(CElemSelectOwner& owner, CElemInsertDialog& caller);
  CMetalwareFlatsSet m_Set;

 protected:
  void InsertOwnColumns(int& column) override;
  void FillOwnCells(int row, int& column) override;
  void CopyInto(CElemCatalogData& target) override;
  std::unique_ptr<CElemSet> MakeSet() override;
};

class CMetalwareStickSelectDialog : public CMetalwareSelectDialog {
 public:
  CMetalwareStickSelectDialog(CElemSelectOwner& owner, CElemInsertDialog& caller);
  CMetalwareStickSet m_Set;

 protected:
  void InsertOwnColumns(int& column) override;
  void FillOwnCells(int row, int& column) override;
  void CopyInto(CElemCatalogData& target) override;
  std::unique_ptr<CElemSet> MakeSet() override;
};

class CEltechwareFlatsSelectDialog : public CSchemeElemSelectDialog {
 public:
  CEltechwareFlatsSelectDialog(CConnectionSelectOwner& owner, CInsertConnectionDialog& caller);
  void FillList();
  CEltechwareFlatsSet m_Set;
  std::vector<CString> m_Listed;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnAddRecord();
  void OnEditRecord();
  void OnDeleteRecord();
  DECLARE_MESSAGE_MAP()

  CConnectionSelectOwner& m_Owner;
  CInsertConnectionDialog& m_Caller;
};

// Strip for the cable-support insert dialog: true after a choice, written into the owner.
bool RunMetalwareFlatsSelection(CElemInsertDialog& caller, CElemSelectOwner& owner);
// The connection dialog's "БАЗА" for strip, rod and busbars, with the caller's reactions; other kinds go
// to the selection installed before.
void InstallMetalwareSelection();
