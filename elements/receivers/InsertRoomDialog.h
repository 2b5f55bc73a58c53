#pragma once
// The insert and edit dialog of rooms (3009 "Установка помещения"): number, floor, name and height of a
// room (number and name also picked from texts on the drawing), its area and perimeter, the layer group,
// the outline mode of a new room (rectangle, traced contour, existing polylines), the label composition and
// format, and the room's lighting calculation zone. The dialog checks what it is given; the rooms are made
// and written by Accept once it has closed with OK.

#include "elements/insertion/CommonInsertDialog.h"
#include "drawingdata/ElemMarkingData.h"
#include "platform/nrx/Resbuf.h"

enum : int {
  IDD_INSERT_ROOM = 3009,
  IDC_ROOM_NUMBER = 1176,
  IDC_ROOM_FLOOR = 1182,
  IDC_ROOM_NAME_FROM_SCREEN = 1879,
  IDC_ROOM_NUMBER_FROM_SCREEN = 1880,
  IDC_ROOM_NAME = 1079,
  IDC_ROOM_AREA = 1003,
  IDC_ROOM_PERIMETER = 1002,
  IDC_ROOM_HEIGHT = 1004,
  IDC_ROOM_FLOOR_GROUP = 1793,
  IDC_ROOM_HEIGHT_GROUP = 1794,
  IDC_ROOM_LAYER_GROUP_FLAG = 1604,
  IDC_ROOM_ZONE_GROUP = 1795,
  IDC_ROOM_RECTANGLE = 1294,
  IDC_ROOM_CONTOUR = 1296,
  IDC_ROOM_EXISTING = 1295,
  IDC_ROOM_COMPOSITION = 384,
  IDC_ROOM_FORMAT = 382,
  IDC_ROOM_ZONE = 1444,
  IDC_ROOM_ZONE_DELETE = 1596,
};

class CInsertRoomDialog : public CCommonInsertDialog, public CElemMarkingData {
 public:
  explicit CInsertRoomDialog(CWnd* pParent = nullptr);

  // Inserting: fills the dialog from "KV_ROOM_INFORMATION" with the order 1..50 and placement code 175 = 1.
  void ReadDefaults();
  // Editing: fills the dialog from the room.
  void ReadRoom(NcDbObjectId room);
  // The work of an accepted dialog: the rooms of the outline mode (when inserting) or of the list, their
  // records, number blocks and labels.
  void Accept();
  // Writes one room's records.
  void WriteElemData(NcDbObjectId room);

  CString m_sNumber;
  int m_nFloor = 0;
  int m_bNameFromScreen = 0;
  int m_bNumberFromScreen = 0;
  CString m_sName;
  NcDbObjectId m_idRoom;
  double m_dArea = 0.0;
  double m_dPerimeter = 0.0;
  double m_dHeight = 3.0;
  CString m_sMarking;
  CString m_sFormatKind;
  NcDbObjectIdArray m_aEmbedded;
  int m_bFloorGroup = 1;
  int m_bHeightGroup = 1;
  int m_bZoneGroup = 0;
  int m_nOutlineMode = 0;
  // The "Маркировка" layer of the chosen group, found at acceptance.
  CString m_sMarkingLayer;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnComposition();
  void OnFormat();
  void OnZone();
  void OnZoneDelete();
  DECLARE_MESSAGE_MAP()

 private:
  bool OneRoom() const { return m_aElemIds.size() <= 1; }
  // The dialog's checks of its own fields; each failure has its message.
  bool CheckRoomFields();
  // The rooms of a new outline; false ends the command.
  bool CollectNewRooms();
  void WriteNumberBlock(NcDbObjectId room);
};

// The dialog templates of rooms and luminaire placement join the module's resources.
void AddReceiverResources(HINSTANCE module);
