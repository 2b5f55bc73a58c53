#include "elements/receivers/InsertRoomDialog.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "elements/insertion/ElemInsertDialog.h"
#include "elements/insertion/InsertionServices.h"
#include "elements/receivers/LightingServices.h"
#include "elements/receivers/RoomMarkingCompDialog.h"
#include "elements/receivers/RoomRecords.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/WinUser.h"
#include "shell/NumberTexts.h"

BEGIN_MESSAGE_MAP(CInsertRoomDialog, CCommonInsertDialog)
  ON_BN_CLICKED(IDC_ROOM_COMPOSITION, &CInsertRoomDialog::OnComposition)
  ON_BN_CLICKED(IDC_ROOM_FORMAT, &CInsertRoomDialog::OnFormat)
  ON_BN_CLICKED(IDC_ROOM_ZONE, &CInsertRoomDialog::OnZone)
  ON_BN_CLICKED(IDC_ROOM_ZONE_DELETE, &CInsertRoomDialog::OnZoneDelete)
END_MESSAGE_MAP()

namespace {

const int kOutlineRadios[] = {IDC_ROOM_RECTANGLE, IDC_ROOM_CONTOUR, IDC_ROOM_EXISTING};

}  // namespace

CInsertRoomDialog::CInsertRoomDialog(CWnd* pParent) : CCommonInsertDialog(IDD_INSERT_ROOM, pParent) {
  m_sPurpose = kRoomPurpose;
  m_sGroup = kRoomClass;
  m_sKind = kRoomClass;
  m_bLayerGroup = 1;
}

void CInsertRoomDialog::ReadDefaults() {
  resbuf* chain = GetRoomDefaultsChain();
  ReadRoomMarking(chain, *this, m_sMarking);
  ReadRoomLabelPlacement(chain, *this, m_sFormatKind);
  FreeRb(chain);
  for (int i = 0; i < kMarkingPropertyCount; ++i) m_nOrder[i] = i + 1;
  FixCoordinates = 1;
  m_nPrimitiveType = m_nPlacementMode = kRoomPrimitiveType;
}

void CInsertRoomDialog::ReadRoom(NcDbObjectId room) {
  m_idRoom = room;
  GetLightingServices().GetCurveAreaAndLength(room, m_dArea, m_dPerimeter);
  ads_name name;
  m_aEmbedded.clear();
  if (ncdbGetAdsName(name, room) == Nc::eOk) GetEmbedElemList(name, m_aEmbedded, false);
  GetElemString(room, L"KVE_DRAW", 2, m_sNumber);
  GetElemInt(room, L"KVE_DRAW", 61, m_nPrimitiveType);
  GetElemInt(room, L"KVE_DRAW", 64, m_nFloor);
  GetElemReal(room, L"KVE_CONSTRUCTION", 42, m_dHeight);
  GetElemString(room, L"KVE_CONDITION", 1, m_sName);
  resbuf* chain = GetRoomDraw1Chain(room);
  ReadRoomMarking(chain, *this, m_sMarking);
  ReadRoomLabelPlacement(chain, *this, m_sFormatKind);
  FreeRb(chain);
  for (int i = 0; i < kMarkingPropertyCount; ++i) m_nOrder[i] = i + 1;
  GetMarkingOrder(room, m_nOrder);
  m_nOutlineMode = -1;
}

BOOL CInsertRoomDialog::OnInitDialog() {
  CCommonInsertDialog::OnInitDialog();
  SetDlgItemText(IDC_ROOM_NUMBER, m_sNumber);
  SetDlgItemText(IDC_ROOM_FLOOR, FormatInt(m_nFloor));
  SetDlgItemText(IDC_ROOM_NAME, m_sName);
  CheckDlgButton(IDC_ROOM_NAME_FROM_SCREEN, m_bNameFromScreen ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_ROOM_NUMBER_FROM_SCREEN, m_bNumberFromScreen ? BST_CHECKED : BST_UNCHECKED);
  const struct {
    int id;
    int flag;
  } groups[] = {{IDC_ROOM_FLOOR_GROUP, m_bFloorGroup},
                {IDC_ROOM_HEIGHT_GROUP, m_bHeightGroup},
                {IDC_ROOM_LAYER_GROUP_FLAG, m_bLayerGroup},
                {IDC_ROOM_ZONE_GROUP, m_bZoneGroup}};
  for (const auto& g : groups) {
    CheckDlgButton(g.id, g.flag ? BST_CHECKED : BST_UNCHECKED);
    if (OneRoom()) GetDlgItem(g.id)->ShowWindow(SW_HIDE);
  }
  for (int i = 0; i < 3; ++i) CheckDlgButton(kOutlineRadios[i], i == m_nOutlineMode ? BST_CHECKED : BST_UNCHECKED);
  if (m_bEdit) {
    for (int id : kOutlineRadios) GetDlgItem(id)->EnableWindow(FALSE);
    GetDlgItem(IDC_ROOM_ZONE_DELETE)->EnableWindow(HasExtDicRec(m_idRoom, L"KVE_ELEMENT0") || !m_aEmbedded.empty());
    SetDlgItemText(IDC_ROOM_PERIMETER, FormatDouble(m_dPerimeter, 3));
    SetDlgItemText(IDC_ROOM_AREA, FormatDouble(m_dArea, 3));
  } else {
    GetDlgItem(IDC_ROOM_ZONE)->EnableWindow(FALSE);
    GetDlgItem(IDC_ROOM_ZONE_DELETE)->EnableWindow(FALSE);
  }
  SetDlgItemText(IDC_ROOM_HEIGHT, FormatDouble(m_dHeight, 3));
  return TRUE;
}

bool CInsertRoomDialog::CheckRoomFields() {
  bool ok = true;
  CString name, number, floor, height;
  GetDlgItemText(IDC_ROOM_NAME, name);
  GetDlgItemText(IDC_ROOM_NUMBER, number);
  GetDlgItemText(IDC_ROOM_FLOOR, floor);
  GetDlgItemText(IDC_ROOM_HEIGHT, height);
  m_bNameFromScreen = IsDlgButtonChecked(IDC_ROOM_NAME_FROM_SCREEN) ? 1 : 0;
  m_bNumberFromScreen = IsDlgButtonChecked(IDC_ROOM_NUMBER_FROM_SCREEN) ? 1 : 0;
  if (name.IsEmpty() && !m_bNameFromScreen) {
    AfxMessageBox(L"Не задано наименование помещения");
    ok = false;
  }
  if (number.IsEmpty() && !m_bNumberFromScreen) {
    AfxMessageBox(L"Не задан номер помещения");
    ok = false;
  }
  int floorValue = m_nFloor;
  if (floor.Trim().IsEmpty()) {
    AfxMessageBox(L"Не задан этаж помещения");
    ok = false;
  } else if (!KvReadDlgNumber(this, IDC_ROOM_FLOOR, KvNumberDomain{-32768.0, 32767.0}, floorValue)) {
    ok = false;
  }
  // A room has a height: a zero value in any spelling and a text that is not a number are refused too.
  double heightValue = m_dHeight;
  if (height.Trim().IsEmpty() || height == L"0") {
    AfxMessageBox(L"Не задана высота помещения");
    ok = false;
  } else if (!KvReadDlgNumber(this, IDC_ROOM_HEIGHT, KvDomain::Finite, heightValue)) {
    ok = false;
  } else if (heightValue <= 0.0) {
    AfxMessageBox(L"Не задана высота помещения");
    ok = false;
  }
  if (!ok) return false;
  m_sName = name;
  m_sNumber = number;
  m_nFloor = floorValue;
  m_dHeight = heightValue;
  return true;
}

void CInsertRoomDialog::OnOK() {
  if (CheckData() != 1) return;
  if (!CheckRoomFields()) return;
  if (!OneRoom()) {
    m_bFloorGroup = IsDlgButtonChecked(IDC_ROOM_FLOOR_GROUP) ? 1 : 0;
    m_bHeightGroup = IsDlgButtonChecked(IDC_ROOM_HEIGHT_GROUP) ? 1 : 0;
    m_bLayerGroup = IsDlgButtonChecked(IDC_ROOM_LAYER_GROUP_FLAG) ? 1 : 0;
    m_bZoneGroup = IsDlgButtonChecked(IDC_ROOM_ZONE_GROUP) ? 1 : 0;
  }
  for (int i = 0; i < 3; ++i)
    if (IsDlgButtonChecked(kOutlineRadios[i])) m_nOutlineMode = i;
  CString group = m_sLayerGroup;
  if (group == L"Не изменять" && !m_aElemIds.empty()) group = GetInsertionServices().GetElemGroupName(m_aElemIds.front());
  m_sMarkingLayer.Empty();
  GetInsertionServices().GetNewElemLayer(group, L"Маркировка", m_sMarkingLayer);
  EndDialog(IDOK);
}

void CInsertRoomDialog::OnComposition() {
  CRoomMarkingCompDialog dlg(this);
  dlg.SetData(*this);
  if (dlg.DoModal() != IDOK) return;
  dlg.GetData(*this);
}

void CInsertRoomDialog::OnFormat() {
  CStringArray kinds;
  kinds.Add(L"ROOM");
  GetInsertionServices().EditMarkingPlacement(this, m_sGroup, L"ROOM", kinds, m_sFormatKind, *this);
}

void CInsertRoomDialog::OnZone() {
  const LightingServices& lighting = GetLightingServices();
  if (HasExtDicRec(m_idRoom, L"KVE_ELEMENT0"))
    lighting.RedactCalcZone(m_aEmbedded, m_bZoneGroup != 0);
  else
    lighting.InsertCalcZone(m_idRoom);
  EndDialog(IDCANCEL);
}

void CInsertRoomDialog::OnZoneDelete() {
  resbuf* names = GetExtDicRecNames(m_idRoom, L"KVE_ELEMENT");
  NcDbObjectId dict;
  bool erased = GetExtDicId(m_idRoom, dict);
  for (const resbuf* rb = names; rb && erased; rb = rb->rbnext) erased = RemoveDicEntry(dict, rb->resval.rstring);
  FreeRb(names);
  if (!erased) return;
  m_aEmbedded.clear();
  GetDlgItem(IDC_ROOM_ZONE)->EnableWindow(TRUE);
  GetDlgItem(IDC_ROOM_ZONE_DELETE)->EnableWindow(FALSE);
}
