#pragma once
// A connection point ("Установка точки связи схемы"): the scheme element where the scheme goes on in another
// drawing. It names that drawing and, once links are saved from this one, the matching point there is told
// which file and which point lead back: a link is always written into the other drawing, read and saved
// there as a side database.

#include "elements/insertion/SchemeElemInsertDialog.h"
#include "elements/supply/SupplyRecLists.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/nrx/NcDbDatabase.h"

enum : int {
  IDD_CONNECT_POINT = 4446,
  IDC_CONNECT_LINK_FILE = 347,
  IDC_CONNECT_CHOOSE_FILE = 348,
  IDC_CONNECT_PEER = 1414,
  IDC_CONNECT_POINTS = 431,
  IDC_CONNECT_GET_LIST = 1415,
  IDC_CONNECT_SAVE_LINKS = 1416,
  IDC_CONNECT_COMPOSITION = 384,
  IDC_CONNECT_EMBEDDED = 1749,
};

inline constexpr const wchar_t* kConnectPointKind = L"Точка связи схемы";

class CConnectPointInsertDialog : public CSchemeElemInsertDialog, public CConnectPointDopMarkingData {
 public:
  explicit CConnectPointInsertDialog(CWnd* pParent = nullptr);

  void ReadElemData(NcDbObjectId elem, NcDbObjectId source, bool keepDrawData);
  void WriteElemData(NcDbObjectId elem, NcDbObjectId source);
  // The drawing of the link-file field as a side database (the caller deletes it), or null after the message
  // that says why. For writing it is held against other writers and must allow this system to change it.
  NcDbDatabase* OpenLinkedDrawing(bool forWrite);

  CString m_sLinkFile;
  CString m_sPeerDesignation;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override { CDialog::OnCancel(); }
  void OnChooseLinkFile();
  void OnGetPointList();
  void OnSaveLinks();
  void OnMarkingComposition();
  DECLARE_MESSAGE_MAP()

  CListCtrl m_Points;
};

void InsertFileConnectPoint();
// Places new points (an empty list) or writes the dialog's data into the given ones; false when cancelled.
bool DoInsertConnectPoint(NcDbObjectIdArray& elems);
// The data shown come from the first point and the object picked for it; OK writes every point.
bool RedactConnectPoint(const NcDbObjectIdArray& elems, const NcDbObjectIdArray& sources);

void AddConnectPointResources(HINSTANCE module);
