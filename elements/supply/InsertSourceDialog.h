#pragma once
// The power source on the scheme ("Установка и редактирование источника питания"): a node of the external
// power system, described by its short-circuit data and impedances, or a generator chosen from the catalogue
// of generator sets with its reactances and machine data; its records, its catalogue query and matching, and
// the group change, resistance and marking dialogs it opens.

#include "catalogue/GenerSelectDialog.h"
#include "elements/supply/SupplyChangeDialogs.h"
#include "elements/supply/SupplyInsertDialog.h"

enum : int {
  IDD_INSERT_SOURCE = 110,
  IDC_SOURCE_ACTIVE = 1434,
  IDC_SOURCE_STEADY_SHORT = 1895,
  IDC_SOURCE_RESIST = 2022,
};

inline constexpr const wchar_t* kPowerSystemKind = L"КИ.ЭНЕРГОСИСТЕМА";
inline constexpr const wchar_t* kGeneratorKind = L"КИ.ГЕНЕРАТОР";
inline constexpr const wchar_t* kPowerSystemClass = L"Узел энергосистемы";
inline constexpr const wchar_t* kSourceInformation = L"KV_SOURCE_INFORMATION";

class CInsertSourceDialog : public CSupplyInsertDialog, public CGenerSelectOwner {
 public:
  explicit CInsertSourceDialog(CWnd* pParent = nullptr);

  void ReadElemData(NcDbObjectId elem, NcDbObjectId source, bool keepDrawData);
  void WriteElemData(NcDbObjectId elem, NcDbObjectId source, bool groupChange, bool isElem);
  void ReadElemCatalogData(NcDbObjectId elem, const CChangeGenerDialog& change);
  bool FindCatalogEntry(NcDbObjectId elem, bool several) override;
  bool IsCatalogEqual(const CGeneratorSet& row, const CChangeGenerDialog& change);
  void CopyCatalogData(const CGeneratorSet& row, const CChangeGenerDialog& change);
  // The generators of the chosen table with the source voltage and phase count of output 0; empty when the
  // table is not in the catalogue.
  KVQuery BuildCatalogSQL(const CString& extra = CString());
  bool IsGenerator() const { return m_sInterfaceCode == kGeneratorKind; }

  // The selection dialog's view of the owner.
  KVQuery GetCatalogSQL() const override;
  bool IsCatalogEqual(const CGeneratorSet& set) const override;

  void ReadSupplyData(NcDbObjectId elem, NcDbObjectId source, bool keepDrawData) override {
    ReadElemData(elem, source, keepDrawData);
  }
  void WriteSupplyData(NcDbObjectId elem, NcDbObjectId source, bool isElem) override {
    WriteElemData(elem, source, false, isElem);
  }
  bool HasGroupChanges() const override { return m_GenerChange.HasChanges() || m_SourceChange.HasChanges(); }
  bool TakeChecks() override;

  CChangeGenerDialog m_GenerChange;
  CChangeSourceDialog m_SourceChange;
  int m_bSteadyShort = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnKind();
  void OnClassChange();
  void OnTableChange();
  void OnCatalogSelect();
  void OnComposition();
  void OnResist();
  void OnGroupEdit();
  DECLARE_MESSAGE_MAP()
};
