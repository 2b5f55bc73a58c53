#pragma once
// The connection insert and edit dialog (template 120): the catalogue choice and the poles of the line through
// the scheme element base, the connection's own fields of CConnectionElemData through its controls, the catalogue refresh
// after each change, and the OK sequence that validates, inserts, or writes one or several placed connections.
// The connection data live in m_Lep; the catalogue, scheme and port parts of the base are copied into it
// before it is written, calculated or matched, and the catalogue parts back after it was read or matched.

#include "connections/data/ConnectionElemData.h"
#include "connections/data/ConnectionsChangeDialog.h"
#include "connections/data/ResistanceViewValues.h"
#include "elements/insertion/SchemeElemInsertDialog.h"

enum { IDD_INSERT_CONNECTION = 120 };

// Control ids of template 120 beyond the base's.
enum : int {
  IDC_LEP_ROUTE_START = 1023,
  IDC_LEP_ROUTE_END = 1024,
  IDC_LEP_WORK_TEMPERATURE = 1854,
  IDC_LEP_MEAN_DISTANCE = 1809,
  IDC_LEP_OVERLOAD = 1807,
  IDC_LEP_BY_CALCULATION = 1770,
  IDC_LEP_CHANGE_REFERENCE = 1717,
  IDC_LEP_REFERENCE = 1716,
  IDC_LEP_ALLOCATION = 1233,
  IDC_LEP_MEDIA = 965,
  IDC_LEP_SUMMARY = 1852,
  IDC_LEP_LOADED_CORES = 683,
  IDC_LEP_LABEL_FORMAT = 1252,  // 1253, 1254 follow
  IDC_LEP_CORRECTION = 669,
  IDC_LEP_DOC_IDOP = 680,
  IDC_LEP_DOC_ISHORT = 682,
  IDC_LEP_IDOP = 681,
  IDC_LEP_GROUP_CALCULATED = 704,
  IDC_LEP_INDIVIDUAL = 1207,
  IDC_LEP_GROUP = 1208,
  IDC_LEP_ROUTE = 1209,
  IDC_LEP_HEIGHTS = 1210,
  IDC_LEP_PE = 1877,
  IDC_LEP_N = 1882,
  IDC_LEP_PEN = 1878,
  IDC_LEP_SINGLE_CORE = 40680,
  IDC_LEP_CORES_BY_POLES = 1599,
  IDC_LEP_RESISTANCES = 1812,
  IDC_LEP_BY_CURRENT = 556,
  IDC_LEP_CORRECTION_DIALOG = 668,
  IDC_LEP_COMPOSITION = 384,
  IDC_LEP_PROPERTIES = 707,
  IDC_LEP_EMBEDDED = 2022,
  IDC_LEP_SPEC = 1751,
  IDC_LEP_LAYING_CONDITIONS = 1836,
};

class CInsertConnectionDialog : public CSchemeElemInsertDialog {
 public:
  explicit CInsertConnectionDialog(CWnd* pParent = nullptr);

  // The element's data, with the catalogue part and the base's fields of the element.
  void ReadElemData(NcDbObjectId elem, NcDbObjectId source, bool keepPlacement);
  // The base's records, then the connection's; groupChange leaves the placement values as they are.
  void WriteElemData(NcDbObjectId& elem, NcDbObjectId& source, bool flag1, bool groupChange);

  // Catalogue refresh: the eight steps, or the steps given (1-8).
  void Refresh();
  void RefreshSteps(std::initializer_list<int> steps);
  // The catalogue row of the element (null: of the dialog's data) fitting the data; its values taken in.
  bool RefreshCatalogData(NcDbObjectId elem, NcDbObjectId source, bool groupMode);
  void ShowSummary();
  bool IsMetalProduct() const { return m_Lep.Kind.Find(L"МЕТАЛЛОПРОКАТ") >= 0; }
  bool IsBusbar() const;

  // The base's catalogue part into the connection data and back.
  void ToLep();
  void FromLep();

  CConnectionElemData m_Lep;
  // The group-edit marks: of cables, wires and lines, and of busbars and metal products.
  CConnectionsChangeDialog m_ConnectionsChange;
  CMetalwareChangeDialog m_MetalwareChange;
  int m_bGroupEdit = 0;          // set by the editing command
  int m_bChangeReference = 0;    // pick a new reference element when writing
  int m_bRestrictPoles = 1;      // cleared by the editing command
  CString m_sMedia;              // chosen medium of list 965
  double m_dMediaTemperature = 0;
  // The reassign flags the conductor dialogs hand back.
  BYTE m_bPeReassign = 0, m_bNReassign = 0, m_bPenReassign = 0;
  int m_nFailedElems = 0;
  // An embedded conductor a conductor dialog gave up, erased once the element is written.
  ads_name m_ReleasedConductor = {0, 0};

  // The PE (2), N (1) or PEN (3) conductor dialog over the data; true on OK.
  bool EditConductor(int kind);
  // In a group: the element's own values of the fields its marks keep (Ф, or a change box clear) over the
  // dialog's.
  void ReadElemDataByMarks(NcDbObjectId elem, NcDbObjectId source);
  // Erases the conductor given up, once the element no longer names it.
  void ReleaseGivenUpConductor();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  void OnKind();
  void OnBase();
  void OnClass();
  void OnBaseAccess();
  void OnSeria();
  void OnSingleCore();
  void OnPoleComposition();
  void OnPhasesBox();
  void OnPenBox();
  void OnNBox();
  void OnPeBox();
  void OnVirtualPenBox();
  void OnVirtualNBox();
  void OnVirtualPeBox();
  void OnNetworkButton();
  void OnMediaClick(NMHDR* pNMHDR, LRESULT* pResult);
  void OnAllocation();
  void OnDocIDop();
  void OnDocIShort();
  void OnCountChange();
  void OnCoresByPoles();
  void OnDesignedClick();
  void OnGroupCalculated();
  void OnByCalculation();
  void OnCatalogButton();
  void OnResistances();
  void OnPeConductor();
  void OnNConductor();
  void OnPenConductor();
  void OnCorrection();
  void OnByCurrent();
  void OnMarkingComposition();
  void OnProperties();
  void OnEmbedded();
  void OnLayingCondition(UINT nID);
  void OnGroupEditMarks();
  void OnSaveAsDefault();
  void OnLayingSelchange(UINT nID);
  void OnLayingAdd(UINT nID);
  void OnLayingReplace(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  LayingTextList& LayingList(int comboId);
  void FillLayingCombos();
  void EnableConductorButtons();
  // After a change of the poles: the core counts, the conductor buttons and the refresh.
  void AfterPoles();
  void ReadLayingCombos();
  bool Insert(bool ok);
  // IDop := the conductor's permissible current times the cables per pole.
  void SetLineIDop(bool rowTaken);
  bool EditElements(bool ok);
  // A separate protective conductor just written: the line it belongs to is written again with its data.
  void RewriteLineOfConductor(NcDbObjectId elem);
};

// Template 120 into a resource module.
void AddInsertConnectionResources(HINSTANCE module);
