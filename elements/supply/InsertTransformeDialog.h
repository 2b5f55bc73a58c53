#pragma once
// The power transformer on the scheme ("Установка и редактирование преобразователя"): one input (the
// high-voltage winding) and outputs named after their windings ("обм.НН", "обм.НН1", "обм.НН2", "обм.СН"),
// its catalogue data with the winding impedances computed from the chosen row, its role as a power source or
// an intermediate element, and the group change, resistance and marking dialogs it opens.

#include "catalogue/TransformatorSelectDialog.h"
#include "elements/supply/SupplyChangeDialogs.h"
#include "elements/supply/SupplyInsertDialog.h"

enum : int {
  IDD_INSERT_TRANSFORME = 112,
  IDC_TRANSFORME_ACTIVE = 14331,
  IDC_TRANSFORME_SOURCE_MARK = 1094,
  IDC_TRANSFORME_RESIST = 1892,
  IDC_TRANSFORME_ADD_MEDIUM = 1818,
  IDC_TRANSFORME_ADD_LOW = 1821,
  IDC_TRANSFORME_ADD_SPLIT = 1820,
};

inline constexpr const wchar_t* kTransformerKind = L"КИ.ТРАНСФОРМАТОР СИЛОВОЙ";
inline constexpr const wchar_t* kConverterGroup = L"Преобразователь";
inline constexpr const wchar_t* kConverterInformation = L"KV_CONVERTER_INFORMATION";
inline constexpr const wchar_t* kWindingLow = L"обм.НН";
inline constexpr const wchar_t* kWindingLow1 = L"обм.НН1";
inline constexpr const wchar_t* kWindingLow2 = L"обм.НН2";
inline constexpr const wchar_t* kWindingMedium = L"обм.СН";

class CInsertTransformeDialog : public CSupplyInsertDialog, public CTransformatorSelectOwner {
 public:
  explicit CInsertTransformeDialog(CWnd* pParent = nullptr);

  void ReadElemData(NcDbObjectId elem, NcDbObjectId source, bool keepDrawData);
  void WriteElemData(NcDbObjectId elem, NcDbObjectId source, bool groupChange, bool isElem);
  void ReadElemCatalogData(NcDbObjectId elem, const CChangeTransformeDialog& change);
  bool FindCatalogEntry(NcDbObjectId elem, bool several) override;
  bool IsCatalogEqual(const CTransformatorSet& row, const CChangeTransformeDialog& change);
  void CopyCatalogData(const CTransformatorSet& row, const CChangeTransformeDialog& change);
  void CalcWindingImpedances();
  // The transformers whose high voltage lies between the current input's rated voltage and input 0's source
  // voltage, with the windings' voltages and input 0's phases; empty for more than two outputs.
  KVQuery BuildCatalogSQL(const CString& extra = CString());
  void RefillCatalogLists();

  // The source voltage of the output of that name; unset without one.
  double GetWindingUnom(const wchar_t* name) const;
  // Input 0's phase voltage when it has fewer than two phases, else its phase-to-phase voltage.
  double GetHighUnom() const;
  int FindWinding(const wchar_t* name) const;

  KVQuery GetCatalogSQL() const override;
  bool IsCatalogEqual(const CTransformatorSet& set) const override;
  // After a selection, on the selection owner's rated power (the dialog takes it back afterwards).
  void CalcImpedances() override;

  void ReadSupplyData(NcDbObjectId elem, NcDbObjectId source, bool keepDrawData) override {
    ReadElemData(elem, source, keepDrawData);
  }
  void WriteSupplyData(NcDbObjectId elem, NcDbObjectId source, bool isElem) override {
    WriteElemData(elem, source, false, isElem);
  }
  bool HasGroupChanges() const override { return m_Change.HasChanges(); }
  bool TakeChecks() override;

  CChangeTransformeDialog m_Change;
  bool m_bSourceMode = true;
  double m_dNetR = 1e-10;  // RПнн, mOhm
  double m_dNetX = 1e-10;  // XПнн, mOhm

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnKind();
  void OnClassChange();
  void OnTableChange();
  void OnAddMedium();
  void OnAddLow();
  void OnAddSplit();
  void OnInNet();
  void OnOutNet();
  void OnCatalogSelect();
  void OnComposition();
  void OnResist();
  void OnGroupEdit();
  DECLARE_MESSAGE_MAP()

 private:
  void AddWinding(const wchar_t* name);
  void RemoveWindings(const wchar_t* name);
};
