#pragma once
// The base of the insert and edit dialogs of catalogue elements: the choice of the element from its catalogue
// database by kind, database, class, table and series; its catalogue data, designation, position and the texts
// of its purpose, placement and rooms; the accounting by count or length; and the reading and writing of its
// catalogue records. The comparison with a catalogue row and the copy from it follow the Ф, И, П states of a
// group change dialog (none: every property is compared and copied).

#include <vector>

#include "catalogue/DatabaseEx.h"
#include "catalogue/ElemCatalogData.h"
#include "drawingdata/ElemMarkingData.h"
#include "drawingdata/MarkingOrder.h"
#include "elements/insertion/CElemsChangeDialog.h"
#include "elements/insertion/CommonInsertDialog.h"
#include "elements/insertion/ElemSpecMarkingData.h"

class CRecordset;
class CKVRecordset;
struct KVQuery;

// Control ids of the catalogue part.
enum : int {
  IDC_ELEM_KIND = 37529,
  IDC_ELEM_BASE = 37530,
  IDC_ELEM_CLASS = 37531,
  IDC_ELEM_TABLE = 37532,
  IDC_ELEM_SERIA = 37533,
  IDC_ELEM_DESIGNATION = 1022,
  IDC_ELEM_POSITION = 812,
  IDC_ELEM_MARK = 1787,
  IDC_ELEM_PREFIX = 1776,
  IDC_ELEM_SUFFIX = 1587,
  IDC_ELEM_ASSIGNMENT = 2016,
  IDC_ELEM_ROOMS = 1298,
  IDC_ELEM_PLACEMENT = 1773,
  IDC_ELEM_HEIGHT = 649,
  IDC_ELEM_GROUP_COUNT = 1778,
  IDC_ELEM_LENGTH = 1755,
  IDC_ELEM_ALLOWANCE_ABS = 2010,
  IDC_ELEM_ALLOWANCE_REL = 2011,
  IDC_ELEM_DESIGNED = 1206,
  IDC_ELEM_BY_COUNT = 1576,
  IDC_ELEM_BY_LENGTH = 1577,
  IDC_ELEM_EMBEDDED = 37548,
  IDC_ELEM_LENGTH_FROM_DRAWING = 40686,
  IDC_ELEM_GROUP_EDIT = 1467,
  IDC_ELEM_BASE_BUTTON = 2061,
  IDC_ELEM_NEXT_DESIGNATION = 1775,
  IDC_ELEM_CLASS_PREFIX = 1777,
  IDC_ELEM_GROUP_COUNT_HELP = 37552,
  IDC_ELEM_NO_ROWS_TEXT = 1600,
};

inline constexpr const wchar_t* kAllSeries = L"Все серии";

// Its marking part (the label composition, with the marking order as m_nOrder) and its equipment-list part are
// read from and written to the element with the rest.
class CElemInsertDialog : public CCommonInsertDialog,
                          public CElemCatalogData,
                          public CElemMarkingData,
                          public CElemSpecMarkingData {
 public:
  CElemInsertDialog(UINT nIDTemplate, CWnd* pParent = nullptr);
  ~CElemInsertDialog() override;

  int CheckData();
  void ReadElemData(NcDbObjectId elem, NcDbObjectId primitive, bool keepDrawData);
  // Group editing: the element's own values of the properties in state Ф (or whose check box is clear).
  void ReadElemCatalogData(NcDbObjectId elem, NcDbObjectId primitive, const CElemsChangeDialog& change);
  void WriteElemData(NcDbObjectId& elem, NcDbObjectId& primitive, bool groupChange, bool skipDrawCodes);
  // Whether the row's catalogue data fit the dialog's; properties in state П pass.
  virtual bool IsCatalogEqual(const CElemCatalogData& row, const CElemsChangeData* change);
  // The row's values of the properties in state П.
  void CopyCatalogData(const CElemCatalogData& row, const CElemsChangeData* change);
  // 1 when the dialog may close although no row fits.
  int CheckCatalogConflict();
  bool OpenDatabase(const CString& name, CDatabaseEx& db);
  bool OpenElemDatabase();
  bool OpenElemDatabase(const CString& name);
  void CloseElemDatabase();
  // The series of the class's table from the query, into the series combo and list box.
  void InitCatalogLists(const CString& query, CRecordset& rs);
  // The same with a query whose values are parameters.
  void InitCatalogLists(const KVQuery& query, CKVRecordset& rs);
  void LoadKindRows();
  void FillKindCombo();
  void FillBaseCombo();
  void FindKindRow();
  void LoadClasses();
  void FillClassCombo();
  void FillBaseAccessCombo();
  void EnableLengthControls();
  // Edit 1776 shows the designation prefix of the first class row named ClassName.
  void SetPrefixFromClass();

  CString m_sDatabase;
  CString m_sTable;
  CString m_sIdentity9;
  CString m_sInterfaceCode;
  CDatabaseEx m_db;
  CString m_sClassTableFormat;
  CString m_sDesigPrefix;
  CString m_sDesigSuffix;
  CString m_sDesignation;
  CString m_sPosition;
  CStringArray m_aClassNames, m_aClassTables, m_aClassInterfaceCodes, m_aClassImageLists, m_aClassPrefixes;
  int m_nCondition62 = 1;
  int m_nAccounting = 0;
  CString m_sCondition2;
  BYTE m_bConfirmed = 0;
  CStringArray m_aKindGroups, m_aKindNames, m_aKindBases, m_aKindClassFormats, m_aKindDefInterfaceCodes,
      m_aKindDefRGroupCodes;
  CString m_sDefInterfaceCode;
  CString m_sDefRGroupInterfaceCode;
  int m_nGroupCount = 1;
  double m_dLength = 12.5;
  double m_dAllowanceAbs = 0.0;
  double m_dAllowanceRel = 0.0;
  int m_bLengthFromDrawing = 0;
  CString m_sAssignment;
  CString m_sPlacement;
  CString m_sRooms;
  double m_dInstallHeight = 0.0;
  int m_bDesigned = 1;
  NcDbObjectIdArray m_aEmbeddedElems;
  BYTE m_bWriteCatalogue = 1;
  int m_nDraw170 = 0;
  double m_dDraw47[5] = {};  // KVE_DRAW codes 47 to 51

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // Button 37548: the embedded elements of the edited element.
  void OnEmbeddedElems();
  void OnSelchangeKind();
  void OnSelchangeBase();
  void OnSelchangeClass();
  void OnSelchangeBaseAccess();
  void OnSelchangeSeria();
  void OnNextDesignation();
  void OnByCount();
  void OnByLength();
  void OnDesigned();
  void OnGroupCountHelp();
  void OnChooseElemSymbol();
  // "Спецификация" (1751): the equipment-specification flags of the dialog in their dialog.
  virtual void OnSpecMarking();
  // The kinds of every kind row of the group.
  void GetGroupKinds(CStringArray& kinds) const override;
  DECLARE_MESSAGE_MAP()

 private:
  bool IsPhotometricKind() const;
  std::vector<CString> m_CatalogListParams;  // the parameters of the query InitCatalogLists opens
  // The class's first symbol whose drawing exists; a class of photometric files, which has no symbols of its
  // own, takes that of the kind's luminaire class (ChooseKindCatalogueSymbol).
  void ChooseClassSymbol();
  // The first symbol found among the classes of the kind in the kind's catalogue databases (the kind rows that
  // are no folders of photometric files), in row and class order; false when none has one.
  bool ChooseKindCatalogueSymbol();
};

// The elements of an accepted insert dialog: their primitives by its placement mode (at the points, or where
// the user says), each moved to the dialog's layer and given the element records. False when the placement
// was abandoned; the ids placed are appended either way.
bool PlaceAndWriteElems(CElemInsertDialog& dlg, NcDbObjectIdArray& elems, std::vector<NcGePoint3d> points = {});

// The part of text after the first delimiter up to the second (or the end); the whole text without the first.
CString& ExtractBetween(CString& out, const CString& text, const wchar_t delimiters[2]);
