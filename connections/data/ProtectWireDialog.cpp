/*
 * Lets the user choose what serves as the protective conductor of a connection: cores, sheath or
 * armour of its cable, or a separate conductor at a given distance. OnInitDialog enables the
 * choices that suit the cable, and OnOK checks the chosen one and stores it in m_nPlacement,
 * m_dDistance and m_Separate. A separate conductor may be embedded, which creates a record under
 * the edited element at once. One that is given up is merely noted in m_ReleasedEmbedded, for
 * EraseReleasedConductor to erase later.
 */
#include "connections/data/ProtectWireDialog.h"

#include <cwchar>

#include "connections/data/ConnectionElemData.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/NumberDomain.h"

namespace {
enum {
  IDC_WIRE_DISTANCE_LABEL = 1083,
  IDC_WIRE_SEPARATE_NAME = 1878,
  IDC_WIRE_REASSIGN = 1879,
  IDC_WIRE_EMBEDDED = 1880,
  IDC_WIRE_DISTANCE = 1890,
};
constexpr int kSeparateIndex = CProtectWireDialog::kRadioCount - 1;

// Reads the insert-mode flags of the connection settings and puts them back on leaving.
class InsertModeFlagsHold {
 public:
  // Both entries are set to 0 for the lifetime of the object. Because the destructor restores
  // them, each way out of the scope puts the old values back.
  InsertModeFlagsHold() {
    GetIntFromRootDic(kConnectionInformation, 60, m_template);
    GetIntFromRootDic(kConnectionInformation, 61, m_skipDialog);
    ModIntInRootDic(kConnectionInformation, 60, 0);
    ModIntInRootDic(kConnectionInformation, 61, 0);
  }
  ~InsertModeFlagsHold() {
    ModIntInRootDic(kConnectionInformation, 60, m_template);
    ModIntInRootDic(kConnectionInformation, 61, m_skipDialog);
  }
  InsertModeFlagsHold(const InsertModeFlagsHold&) = delete;
  InsertModeFlagsHold& operator=(const InsertModeFlagsHold&) = delete;

 private:
  int m_template = 0, m_skipDialog = 0;
};

void EraseRecord(NcDbObjectId id) {
  NcDbObject* obj = nullptr;
  if (ncdbOpenObject(obj, id, NcDb::kForWrite) != Nc::eOk) return;
  obj->erase();
  obj->close();
}
}  // namespace

// Runs parallel to kRadioCodes: the same index gives button and placement. The separate conductor
// must stay last, since kSeparateIndex and the loop over the cable choices depend on it.
const int CProtectWireDialog::kRadioIds[kRadioCount] = {1883, 1884, 1885, 1886, 1888, 1820,
                                                        1821, 1887, 1889, 1868, 1869, 1877};
const short CProtectWireDialog::kRadioCodes[kRadioCount] = {
    kWireMainCores,      kWireFirstCores,       kWireSecondCores,       kWireSheath,
    kWireMainCoresSheath, kWireFirstCoresSheath, kWireSecondCoresSheath, kWireArmour,
    kWireMainCoresArmour, kWireFirstCoresArmour, kWireSecondCoresArmour, kWireSeparate};

CProtectWireDialog::CProtectWireDialog(CWnd* pParent) : CDialog(IDD_PROTECT_WIRE, pParent) {}

void CProtectWireDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_WIRE_SEPARATE_NAME, m_SeparateName);
  DDX_Control(pDX, IDC_WIRE_DISTANCE, m_DistanceEdit);
  for (int i = 0; i < kRadioCount; ++i) DDX_Control(pDX, kRadioIds[i], m_Radio[i]);
  DDX_Check(pDX, IDC_WIRE_REASSIGN, m_bReassign);
  DDX_Control(pDX, IDC_WIRE_EMBEDDED, m_EmbeddedCheck);
}

BOOL CProtectWireDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int i = 0; i < kRadioCount; ++i) m_Radio[i].SetCheck(kRadioCodes[i] == m_nPlacement ? BST_CHECKED : BST_UNCHECKED);

  auto enable = [this](int id, BOOL on) {
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
  };
  // The two groups exclude each other: with a pen or an own pole the separate conductor's controls
  // are disabled, otherwise the cable placements are cleared and disabled.
  const bool inCable = m_bHasPen || m_bHasOwnPole;
  if (!inCable) {
    for (int i = 0; i < kSeparateIndex; ++i) {
      m_Radio[i].SetCheck(BST_UNCHECKED);
      m_Radio[i].EnableWindow(FALSE);
    }
  } else {
    for (int id : {kRadioIds[kSeparateIndex], int(IDC_WIRE_EMBEDDED), int(IDC_WIRE_DISTANCE_LABEL),
                   int(IDC_WIRE_SEPARATE_NAME), int(IDC_WIRE_DISTANCE)})
      enable(id, FALSE);
  }
  if (!m_bShowSeparate) {
    for (int id : {kRadioIds[kSeparateIndex], int(IDC_WIRE_EMBEDDED), int(IDC_WIRE_DISTANCE),
                   int(IDC_WIRE_DISTANCE_LABEL), int(IDC_WIRE_SEPARATE_NAME)})
      if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
  }
  CString distance;
  distance.Format(L"%.2f", m_dDistance);
  m_DistanceEdit.SetWindowText(distance);
  if (m_strSeparateName == L"нет") {
    for (int id : {kRadioIds[kSeparateIndex], int(IDC_WIRE_REASSIGN), int(IDC_WIRE_DISTANCE),
                   int(IDC_WIRE_DISTANCE_LABEL)})
      enable(id, FALSE);
  } else {
    m_SeparateName.SetWindowText(m_strSeparateName);
  }
  // These four buttons are the placements that use the armour, alone or together with cores.
  if (m_strArmorNat == L"Сталь")
    for (int id : {1887, 1889, 1868, 1869}) enable(id, FALSE);
  return TRUE;
}

void CProtectWireDialog::OnOK() {
  short placement = kWireUnplaced;
  for (int i = 0; i < kRadioCount; ++i)
    if (m_Radio[i].GetCheck() == BST_CHECKED) placement = kRadioCodes[i];
  if (placement == kWireUnplaced) {
    AfxMessageBox(L"Не назначен защитный проводник");
    return;
  }
  if (placement != kWireSeparate) {
    // An embedded conductor is only given up here; erasing it now would leave the element pointing at
    // an erased record if the connection dialog is then cancelled.
    if (GetObjKind(m_Separate) == 0) CopyEName(m_ReleasedEmbedded, m_Separate);
    // Cleared after the copy above, which needs the old name. The distance keeps its former value
    // on this path.
    m_Separate[0] = m_Separate[1] = 0;
    m_nPlacement = placement;
    CDialog::OnOK();
    return;
  }
  CString text;
  m_DistanceEdit.GetWindowText(text);
  if (text == L"" || text == L"0") {
    AfxMessageBox(L"Не задано расстояние до отдельного проводника");
    return;
  }
  const bool embedded = m_EmbeddedCheck.GetCheck() == BST_CHECKED;
  const bool editMode = m_pOwner && m_pOwner->m_bEditMode;
  // Past this test an embedded choice implies a non-null m_pOwner, which CreateEmbeddedConductor
  // uses without checking.
  if (!editMode && embedded) {
    AfxMessageBox(L"Установка встроенного защитного проводника возможна только в режиме редактирования");
    return;
  }
  // A distance in metres, above 0: a comma, garbage or a value out of range is refused with the range.
  double distance = m_dDistance;
  // Reads into a local, so a refused number or a failed creation below leaves m_dDistance and
  // m_nPlacement as they were.
  if (!KvReadDlgNumber(this, IDC_WIRE_DISTANCE, KvDomain::Positive, distance)) return;
  ads_name edited = {0, 0};
  if (m_pOwner) ncdbGetAdsName(edited, m_pOwner->m_EditedElemId);
  // A record is created just while m_Separate still names the edited element itself; if it names
  // another conductor, that one is kept. A failure leaves the dialog open.
  if (embedded && IsEqualEName(m_Separate, edited) && !CreateEmbeddedConductor()) return;
  m_nPlacement = placement;
  m_dDistance = distance;
  CDialog::OnOK();
}

bool CProtectWireDialog::CreateEmbeddedConductor() {
  const NcDbObjectId elem = m_pOwner->m_EditedElemId;
  const CString name = GetFreeEmbedElemKey(elem);
  resbuf* chain = ncutBuildList(1, L"", 0);
  NcDbObjectId record;
  const bool added = AddExtDicRec(elem, name.GetString(), chain, &record);
  // The chain is released whether or not the record was added.
  ncutRelRb(chain);
  if (!added) return false;
  NcDbObjectId dict;
  CreateExtDic(record, dict);
  // Must be in place before the insertion and is undone on both returns below.
  InsertModeFlagsHold flags;
  // If the insertion fails, the new record is erased again and m_Separate stays unchanged, so no
  // empty record remains under the element.
  if (!m_pOwner->InsertEmbeddedConductor(record)) {
    EraseRecord(record);
    return false;
  }
  ncdbGetAdsName(m_Separate, record);
  return true;
}

void EraseReleasedConductor(ads_name embedded) {
  if (GetObjKind(embedded) == 0) EraseRecord(IdFromEName(embedded));
  // Zeroed in either case, so the caller's name cannot go on pointing at an erased record.
  embedded[0] = embedded[1] = 0;
}

