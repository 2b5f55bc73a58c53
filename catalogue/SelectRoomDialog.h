#pragma once
// The flat picker of a receiver: the specific loads of flats of the owner's class; the chosen
// row's specific power and power factor go back, with the area the caller gave.

#include "catalogue/SchemeElemSelectDialog.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/Recordset.h"

enum { IDD_SELECT_ROOM = 2077, IDC_ROOM_LIST = 1340, IDC_ROOM_AREA = 1341, IDC_ROOM_POWER = 1343 };

class CSelectRoomSet : public CRecordset {
 public:
  explicit CSelectRoomSet(CDatabase* pDatabase);
  CString GetDefaultConnect() override;
  CString GetDefaultSQL() override;
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString ClassName;
  CString Description;
  double Pc = 0.0;  // specific power per flat, kW
  double Cos = 0.0;
  double Snom = 0.0;  // nominal area, m²
  double dP = 0.0;
  CString NormDoc;
};

class CSelectRoomDialog : public CSchemeElemSelectDialog {
 public:
  explicit CSelectRoomDialog(CWnd* pParent = nullptr);

  CDatabase* m_pDatabase = nullptr;
  CSchemeElemSelectOwner* m_pRoomOwner = nullptr;
  CStatic m_PowerText;
  CEdit m_AreaEdit;
  CListCtrl m_RoomList;
  double m_dArea = 0.0;
  double m_dPower = 0.0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnChangeArea() {}
  DECLARE_MESSAGE_MAP()
};

void AddSelectRoomResources(HINSTANCE module);
