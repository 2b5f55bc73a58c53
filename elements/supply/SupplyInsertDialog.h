#pragma once
// What the insert dialogs of power sources and power transformers share: the short-circuit conditions of
// the supply at the element, the added voltage, the active-source mark, the settings entry of the kind
// (its two placement modes, its saved defaults and the scratch record KV_SAVEDELEM), the OK sequence of
// insertion, group editing and the save of the defaults, and the synchronisation with the catalogue
// selection dialog, whose owner part keeps its own copies of the catalogue data.

#include "catalogue/KVRecordset.h"
#include "catalogue/SchemeElemSelectDialog.h"
#include "elements/insertion/ElemGroupWrite.h"
#include "elements/insertion/SchemeElemMarkingCompDialog.h"
#include "elements/insertion/SchemeElemInsertDialog.h"

enum : int {
  IDC_SUPPLY_ADDED_VOLTAGE = 587,
  IDC_SUPPLY_COMPOSITION = 384,
  IDC_SUPPLY_SPECIFICATION = 1751,
};

inline constexpr const wchar_t* kSupplyPurpose = L"Схемный элемент";
inline constexpr const wchar_t* kSourceRole = L"Источник питания";
inline constexpr const wchar_t* kIntermediateRole = L"Промежуточный элемент";

class CSupplyInsertDialog : public CSchemeElemInsertDialog {
 public:
  CSupplyInsertDialog(UINT nIDTemplate, const wchar_t* information, CWnd* pParent = nullptr);
  ~CSupplyInsertDialog() override;

  // The insertion levels' scheme catalogue data (the selection owner part keeps a copy of its own).
  CSchemeElemCatalogData& SchemeData() { return static_cast<CSchemeElemInsertDialog&>(*this); }
  const CSchemeElemCatalogData& SchemeData() const { return static_cast<const CSchemeElemInsertDialog&>(*this); }
  // The rated voltage of a port by its network mode (phase-to-phase for modes 1, 11, 21 and several phases
  // of mode 0).
  double SupplyUnom(const ElemSupply& port) const { return port.NominalVoltage(m_bSinglePolus != 0); }

  // The kind's operations the OK sequence runs.
  virtual void ReadSupplyData(NcDbObjectId elem, NcDbObjectId source, bool keepDrawData) = 0;
  virtual void WriteSupplyData(NcDbObjectId elem, NcDbObjectId source, bool isElem) = 0;
  virtual bool FindCatalogEntry(NcDbObjectId elem, bool several) = 0;
  virtual bool HasGroupChanges() const = 0;
  // The kind's controls read after the data check; false when they leave the data incomplete.
  virtual bool TakeChecks() { return true; }

  // The settings entry of the kind and its scratch record; null ids where missing.
  void FindSettingsIds(NcDbObjectId& info, NcDbObjectId& saved) const;
  // The selection owner part from the dialog's data before a catalogue choice, and back after it.
  void FillSelectOwner(CSchemeElemSelectOwner& owner);
  void TakeSelectOwner(const CSchemeElemSelectOwner& owner);

  CString m_sInformation;
  int m_bActiveSource = 0;
  double m_dShort3 = 0.0;  // three-phase short-circuit current of the supply, kA
  double m_dShort1 = 0.0;  // single-phase, kA
  double m_dRX = 1.0;      // R/X at the fault point of the supply
  double m_dAdded = 0.0;   // added line EMF (source) or output voltage (transformer)

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnSaveAsDefault();
  void OnSpecification();
  // The marking composition of the kind on the dialog's marking order, taken back unless cancelled.
  void RunComposition(CSchemeElemMarkingCompDialog& dlg);
  // The conditions and the added voltage, which both kinds keep under the same codes.
  void ReadConditions(NcDbObjectId elem);
  void WriteConditions(NcDbObjectId elem);
  // The active-source mark of a drawing element; settings objects never become the active source.
  void WriteActiveSource(NcDbObjectId elem, bool isElem);
  DECLARE_MESSAGE_MAP()

 private:
  // How this dialog's data is stored, matched and written to elements.
  ElemGroupWrite GroupSteps();
};

// A query value as its parameter text.
CString QueryNumber(double value);
