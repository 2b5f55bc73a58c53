#pragma once
// The record inspection dialog: the group codes and values of an entity or dictionary, the entries of its
// dictionary, and the editing, adding and deleting of single values and records; and the commands that open
// it or clean the drawing's own data.

#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

constexpr UINT IDD_CHANGE_REC_IN_DIC = 3448;
constexpr int IDC_REC_OBJECT_CODES = 627;
constexpr int IDC_REC_ENTRIES = 1137;
constexpr int IDC_REC_ENTRY_CODES = 1138;
constexpr int IDC_REC_STRING = 1139;
constexpr int IDC_REC_APPLY = 1140;
constexpr int IDC_REC_REAL = 1141;
constexpr int IDC_REC_INT = 1142;
constexpr int IDC_REC_X = 1143;
constexpr int IDC_REC_Y = 1144;
constexpr int IDC_REC_Z = 1145;
constexpr int IDC_REC_NAME1 = 1146;
constexpr int IDC_REC_NAME2 = 1147;
constexpr int IDC_REC_RECORD_CODES = 1148;
constexpr int IDC_REC_UNUSED = 1314;
constexpr int IDC_REC_TYPE = 1331;
constexpr int IDC_REC_OBJ_NAME1 = 1333;
constexpr int IDC_REC_OBJ_NAME2 = 1334;
constexpr int IDC_REC_LAYER = 1335;
constexpr int IDC_REC_COLOR = 1336;
constexpr int IDC_REC_LINETYPE = 1337;
constexpr int IDC_REC_LINEWEIGHT = 1338;
constexpr int IDC_REC_DELETE = 1435;
constexpr int IDC_REC_DELETE_ALL = 1436;
constexpr int IDC_REC_ADD = 1437;
constexpr int IDC_REC_ADD_CODES = 1438;
constexpr int IDC_REC_CODES_TO_ADD = 1439;
constexpr int IDC_REC_HANDLE = 39800;

class CChangeRecInDicDialog : public CDialog {
 public:
  explicit CChangeRecInDicDialog(CWnd* pParent = nullptr, bool modal = true);
  ~CChangeRecInDicDialog() override;

  // The object shown; the dictionary listed (its extension dictionary when left null).
  ads_name m_ObjName = {0, 0};
  NcDbObjectId m_DicId;
  CString m_strUnused;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void PostNcDestroy() override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  void OnSelChangeEntries();
  void OnSelChangeObjectCodes();
  void OnSelChangeEntryCodes();
  void OnSelChangeRecordCodes();
  void OnApply();
  void OnDeleteEntries();
  void OnAddCodes();
  DECLARE_MESSAGE_MAP()

 private:
  void FillEntries();
  void ShowEntry();
  void ShowValue(const resbuf* value);
  void ChooseCode(int list, const resbuf* values);
  void ReleaseLists();
  // Opens another dialog, not modal, on the entity.
  static void OpenModeless(const ads_name ent);

  bool m_bModal = true;
  NcDbObjectId m_EntryId;
  CString m_strEntryName;
  int m_nChosenCode = 0;
  resbuf* m_pObjList = nullptr;
  resbuf* m_pEntryList = nullptr;
  resbuf* m_pRecList = nullptr;
  resbuf* m_pChosenValue = nullptr;
  int m_nValueType = RTNONE;

  CListBox m_Entries, m_EntryCodes, m_RecordCodes, m_ObjectCodes;
};

// Adds the dialog's template to a resource module (once).
void AddChangeRecInDicResources(HINSTANCE module);

// sel, selp and rroot: the dialog on a picked entity, an entity inside a block, the named-objects dictionary.
void SelCommand();
void SelpCommand();
void RrootCommand();
// Removes the settings records, text styles and layers of the system from the working drawing.
void CleanFileCommand();
// Strips the formatting codes from the texts of the picked multiline texts.
void CleanTxtFormatSymbolsCommand();
