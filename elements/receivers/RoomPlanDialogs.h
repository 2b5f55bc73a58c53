#pragma once
// The dialogs of the room commands on the plan: the numbering mode (3005 "Нумерация помещений") and the
// height and floor of rooms (3004 "Редактирование помещений(площадок)").

#include "platform/mfc/Dialog.h"

enum : int {
  IDD_ROOM_NUMBERING = 3005,
  IDC_ROOM_NUMBERING_MODE = 1686,  // the first radio button; 1687 the second
  IDD_CHANGE_ROOMS = 3004,
  IDC_CHANGE_ROOMS_HEIGHT = 1297,
  IDC_CHANGE_ROOMS_FLOOR = 1239,
};

class CRoomNumberingDialog : public CDialog {
 public:
  explicit CRoomNumberingDialog(CWnd* pParent = nullptr);
  // 0 numbers anew left to right and top to bottom, 1 restores the numbers given before.
  int m_nMode = -1;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CChangeRoomsDialog : public CDialog {
 public:
  explicit CChangeRoomsDialog(CWnd* pParent = nullptr);
  double m_dHeight = 0.0;
  short m_nFloor = 0;

 protected:
  // Shown as "%.2f" and "%d"; read back strictly, a refused value keeps the dialog open.
  void DoDataExchange(CDataExchange* pDX) override;
};

// The two templates, added to a module's resources.
void AddRoomPlanResources(HINSTANCE module);
