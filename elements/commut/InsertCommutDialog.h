#pragma once
// The device insert dialog ("Установка и редактирование аппарата защиты и управления"): an element
// insert dialog over the device data, with the device's own controls (utilisation category, trip-zone
// options, series poles, reserve role), its selection conditions, group-change states of each device
// family and the OK sequence of insertion, group editing and the save of the drawing's defaults.
// What other subsystems give (catalogue query and re-match, marking composition and specification,
// labels, design current, time-current charts) it calls through CommutDialogServices.
// The insertion levels and the device data each keep a catalogue part; the insertion levels' is the
// one the controls and the element writers use.

#include "elements/commut/CommutChangeDialogs.h"
#include "elements/commut/CommutElemData.h"
#include "elements/commut/CommutRematch.h"
#include "elements/insertion/ElemGroupWrite.h"
#include "elements/insertion/SchemeElemInsertDialog.h"

enum : int {
  IDD_INSERT_COMMUT = 114,
  IDC_COMMUT_USE_CATEGORY = 1724,
  IDC_COMMUT_CONTACTS_OPEN = 1105,
  IDC_COMMUT_TRANSFORM_RATIO = 505,
  IDC_COMMUT_MEDIA_T = 908,
  IDC_COMMUT_LTD_ON = 1006,
  IDC_COMMUT_STD_ON = 506,
  IDC_COMMUT_STD_I2T_ON = 256,
  IDC_COMMUT_INST_MAIN_ON = 422,
  IDC_COMMUT_INST_REZ_ON = 421,
  IDC_COMMUT_SERIES_POLUS = 1735,
  IDC_COMMUT_RESERVE_FIRST = 721,
  IDC_COMMUT_CALC_CHOICE = 1879,
  IDC_COMMUT_INSTALLED = 1852,
  IDC_COMMUT_DESIGN_CURRENT = 1729,
  IDC_COMMUT_DESIGN_CURRENT_BUTTON = 1730,
  IDC_COMMUT_FILTER_BY_CURRENT = 1728,
  IDC_COMMUT_CONDITIONS = 1352,
  IDC_COMMUT_COMPOSITION = 384,
  IDC_COMMUT_SPECIFICATION = 1751,
};

// The device families, told by the element's kind text.
enum class CommutFamily { Breaker, VDT, Switch, InstallSwitch, Contactor, Starter, Fuse, Fuselink, Relay, Trip,
                          Commutator, Other };
CommutFamily GetCommutFamily(const CString& kindText);

class CInsertCommutDialog;

struct CommutDialogServices {
  // Lists the catalogue rows of the device's class and poles (default: the series of the class's table).
  void (*QueryCatalog)(CInsertCommutDialog& dlg) = nullptr;
  // Checks the dialog data against the catalogue, for an element (null when inserting), group flag for
  // several edited elements; FALSE when no row admits it (default: TRUE, every device passes).
  BOOL (*ReloadCatalogRecord)(CInsertCommutDialog& dlg, NcDbObjectId elem, bool group) = nullptr;
  // The marking composition and the equipment-specification marking dialogs on the device data.
  void (*EditMarkingComposition)(CInsertCommutDialog& dlg) = nullptr;
  void (*EditSpecMarking)(CInsertCommutDialog& dlg) = nullptr;
  // Creates or refreshes the marking labels of the element's data source (default: none).
  void (*UpdateMarking)(NcDbObjectId elem, NcDbObjectId source, const CString& layerGroup) = nullptr;
  // The greatest pole current of the element's scheme (default: none, the edit keeps its text).
  bool (*CalcDesignCurrent)(NcDbObjectId elem, double& current) = nullptr;
  // Rebuilds every time-current chart of the drawing (default: none).
  void (*RefreshCharts)() = nullptr;
};
const CommutDialogServices& GetCommutDialogServices();
CommutDialogServices SetCommutDialogServices(const CommutDialogServices& services);
void ResetCommutDialogServices();

class CInsertCommutDialog : public CSchemeElemInsertDialog, public CCommutElemData {
 public:
  explicit CInsertCommutDialog(CWnd* pParent = nullptr);
  ~CInsertCommutDialog() override;

  // The element level of the dialog, then the device's records (data source for the marking).
  void ReadElemData(NcDbObjectId elem, NcDbObjectId source, bool bFlag);
  void WriteElemData(NcDbObjectId elem, NcDbObjectId target, bool bFlag1, bool bFlag2);

  // The insertion levels' catalogue data, kind, table and ports are the ones the combos and writers use;
  // the device level reads its own copies, which SyncDeviceCatalog makes equal to them.
  CElemCatalogData& ElemCatalog() { return static_cast<CElemInsertDialog&>(*this); }
  CSchemeElemCatalogData& SchemeCatalog() { return static_cast<CSchemeElemInsertDialog&>(*this); }
  CCommutElemData& Device() { return *this; }
  void SyncDeviceCatalog();
  // After the device level took a catalogue row: the insertion levels take it over.
  void SyncFromDevice();

  CommutFamily Family() const { return GetCommutFamily(m_sInterfaceCode); }
  // The group change dialog whose marks govern the device's family.
  const CSchemeElemsChangeDialog& FamilyChange() const;
  void QueryCatalog();
  void UpdateElemCount();
  void UpdateChangeoverControls();

  CCircuitBreakersChangeDialog m_BreakerChange;
  CSwitchsChangeDialog m_SwitchChange;
  CChangeRelaysDialog m_RelayChange;
  CFuzesChangeDialog m_FuzeChange;

  CString m_sInstalledText;        // 1852
  double m_dDesignCurrent = 0.0;   // shown in 1729
  int m_bChoiceByCalc = 0;         // 1879
  int m_nElemCount = 1;            // devices in the element group

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  void OnKind();
  void OnBase();
  void OnClass();
  void OnBaseAccess();
  void OnCommutComposition();
  void OnCommutSinglePolus();
  void OnCommutN();
  void OnCommutVirtualN();
  void OnCommutNetwork();
  void OnPolusBySupply();
  void OnFilterByCurrent() { QueryCatalog(); }
  void OnDesignCurrent();
  void OnUseCategory();
  void OnContactsOpen();
  void OnCatalogSelect();
  void OnConditions();
  void OnComposition384();
  void OnSpecification();
  void OnGroupEdit();
  void OnSaveAsDefault();
  DECLARE_MESSAGE_MAP()

 private:
  bool EditElems(int completeness);
  // How this dialog's data is stored, matched and written to elements.
  ElemGroupWrite GroupSteps();
};

// The utilisation categories of combo 1724, in their order.
extern const wchar_t* const kCommutUseCategories[11];

// The properties the breaker marks leave to the catalogue row: those of a row at П.
CommutCatalogStates BreakerCatalogStates(const CCircuitBreakersChangeDialog& change);
