#pragma once
// The element list (dialog 125 "Список элементов"): one row per listed object that passes the selection
// rows, with the columns the switches show, a sums list, and the ways it ends (zoom or accept, the three
// selections). Two instances live with each document's data; pick mode serves the scheme commands.

#include <array>
#include <vector>

#include "drawingdata/ElemSelection.h"
#include "organisation/elementlists/ElemInfoColumns.h"
#include "organisation/elementlists/ElemInfoCells.h"
#include "scheme/ElemEditDispatch.h"
#include "platform/mfc/Array.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"
#include "shell/KVListCtrl.h"

#define IDD_ELEMENTS_INFO 125
#define IDC_ELEM_INFO_LIST 567
#define IDC_ELEM_INFO_SUMS 2021
#define IDC_ELEM_INFO_SELECT 2022
#define IDC_ELEM_INFO_SELECT_LABELS 659
#define IDC_ELEM_INFO_SELECT_OBJECTS 660
#define IDC_ELEM_INFO_KINDS 726
#define IDC_ELEM_INFO_DELETE 1653
#define IDC_ELEM_INFO_EDIT 1654
#define IDC_ELEM_INFO_COLUMNS 986
#define IDC_ELEM_INFO_EMBEDDED 996
#define IDC_ELEM_INFO_SUM 1657
#define IDC_ELEM_INFO_HELP 1658
#define IDC_ELEM_INFO_SOURCE 1786
#define IDC_ELEM_INFO_SOURCE_WORKING 1421
#define IDC_ELEM_INFO_SOURCE_ADDED 1424
#define IDC_ELEM_INFO_SOURCE_ALL 1422
#define IDC_ELEM_INFO_PATHS 1655
#define IDC_ELEM_INFO_WRITE 1590
#define IDC_ELEM_INFO_TOTAL 2063
#define IDC_ELEM_INFO_HIDDEN 2064
#define IDC_ELEM_INFO_UP 1661

class CElementsInfoDialog : public CDialog {
 public:
  explicit CElementsInfoDialog(CWnd* pParent = nullptr);
  ~CElementsInfoDialog() override;
  CElementsInfoDialog(const CElementsInfoDialog&) = delete;
  CElementsInfoDialog& operator=(const CElementsInfoDialog&) = delete;

  std::array<bool, 40> m_aGroupTicks;
  resbuf* m_pElemList = nullptr;      // owned
  resbuf* m_pSelectedList = nullptr;  // owned until the caller takes it
  int m_nSelectedCount = 0;
  int m_nAction = -1;  // -1 none, 0 zoom or accept, 1 elements, 2 elements and labels, 3 the listed objects
  std::array<CString, 7> m_aSetTexts;
  ElemFilterTable m_Table;
  bool m_bNewSelection = false;
  int m_nPickMode = 0;
  std::array<CString, 5> m_aSumTexts;
  int m_nShowEmbedded = 0;
  int m_nWriteCheck = 0;
  int m_nSource = -1;
  CStringArray m_aAddPaths;
  CArray<NcDbDatabase*, NcDbDatabase*> m_aDatabases;
  ElemInfoSwitches m_Switches;
  // Where each shown column stands (-1 not shown) and the sums row of each summable column (-1 none).
  std::array<int, kElemInfoColumnCount + 1> m_aColumnPos;
  std::array<int, kElemInfoColumnCount + 1> m_aSumRow;
  // The header each column had at the last build (empty when hidden).
  std::array<CString, kElemInfoColumnCount + 1> m_aShownHeaders;

  CKVListCtrl m_List;
  CListCtrl m_Sums;
  CStatic m_Total;
  CStatic m_Hidden;

  // Reads every additional path into a side database, asking about the files that cannot be read; false
  // when the user refused, with the working database left alone in the array.
  bool OpenAdditionalDrawings(bool forWriting);
  // Offers to save the side databases (when "открывать для записи" is ticked), deletes them, empties the array.
  void CloseAdditionalDrawings();
  // Builds the selected list from the selected rows; "Не выбраны элементы списка" when none is.
  bool CollectSelectedElems();
  void FillElemInfoList();
  // Writes the row of a listed object whose values come from elem; create inserts it at index.
  void FillElemInfoRow(const ads_name elem, const ads_name listed, int index, bool create);
  void BuildListColumns();
  // Keeps, inserts or removes the column at p by the show flag; the next position.
  int EnsureListColumn(int p, const CString& header, bool show, int format, int width, int* remember = nullptr);
  void SumSelectedRows();
  // Button 986: the column options dialog, then the columns rebuilt and every row rewritten.
  void OnChangeColumns();
  // After a group edit of the selected rows: each row rewritten from its element or label as the editors left
  // them (elems and labels as chosen, the After arrays as the editors left them; a replaced object's new name
  // goes into the ID columns and the element list is rebuilt from the rows); then the embedded elements of the
  // rows' objects that the list lacks go in after their host.
  void UpdateRowsAfterGroupEdit(const std::vector<int>& rows, const ElemIds& elems, const ElemIds& elemsAfter,
                                const ElemIds& labels, const ElemIds& labelsAfter);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnSelectElems();
  void OnSelectElemsAndLabels();
  void OnSelectObjects();
  // The source radios of the working drawing: a new set picked on the drawing (the dialog ends for it), or
  // every element of the drawing listed.
  void OnSourceFragment();
  void OnSourceWorkingDrawing();
  // The sources "дополнит.файлы" and "все файлы", and "Список" of the additional paths.
  void OnSourceAdded();
  void OnSourceAll();
  void OnChangePaths();
  // Editing from the list: an edited cell written into its element, the selected rows' objects erased, the
  // group edit of the selected rows, the selection rows by kind and class, embedded elements shown or not,
  // rows moved (1661 to 1664), the help on the order of group processing.
  LRESULT OnCellEdited(WPARAM, LPARAM);
  void OnDeleteRows();
  void OnGroupEdit();
  void OnChooseKinds();
  void OnShowEmbedded();
  void OnMoveRows(UINT nID);
  void OnHelp();
  DECLARE_MESSAGE_MAP()

 private:
  void EndWithAction(int action);
  // Enables or disables the buttons whose results act on the working drawing only.
  void EnableDrawingActions(bool enable);
  // Deletes the side databases without saving and empties the array.
  void DeleteSideDatabases();
  // The same, with the working database put back as entry 0.
  void DropSideDatabases();
  // The same after the saving question when they were read to be written.
  void DiscardSideDatabases();
  // Saves each side database over its file; a file that cannot be written is named.
  void SaveSideDatabases();
  // The elements of the side databases (source 2) or of all databases (3) listed.
  void ListAdditionalDrawings(int source);
  bool m_bSidesForWriting = false;
  // The object of a row, from its ID columns.
  void RowObject(int row, ads_name name) const;
  void UpdateEditedRows(const std::vector<int>& rows, const ElemIds& elems, const ElemIds& elemsAfter,
                        const ElemIds& labels, const ElemIds& labelsAfter);
  void AddEmbeddedRows(const std::vector<int>& rows);
  // Every column but the two ID columns as wide as its header and contents.
  void FitColumnWidths();
  // A shown column a row writes: its number, its position, and whether its value goes into the control
  // current column as well.
  struct RowColumn {
    int column;
    int at;
    bool control;
    bool recordsOnly;
  };
  // The shown columns a row reads, in the order it writes them: the record columns, then the others.
  std::vector<RowColumn> RowColumns() const;
  // listedRecs: a set opened on the listed object already.
  void WriteRow(const std::vector<RowColumn>& columns, const ads_name elem, const ads_name listed, int index,
                bool create, CElemRecordSet* listedRecs = nullptr, CRecordNameBook* book = nullptr);
};

void AddElementsInfoResources(HINSTANCE module);
// The command: the element list of a set of objects, ended by a zoom or a selection.
void ElementsInfo();
