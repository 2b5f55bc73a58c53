/*
 * Edits the rods, zone height, category and document of a lightning-protection zone. LPZ shows the
 * dialog, lets the user pick the rod points, adds the new zone to model space and then stores the
 * dialog's values in it. RedactLightningProtectZone loads an existing zone into the dialog first
 * and stores through the same function. That function compares the rod counts of dialog and zone
 * to decide whether points have to be picked.
 */
#include "annotation/LightningZoneDialog.h"

#include "annotation/ZT_LightningProtectZone.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntList.h"
#include "shell/DialogNumbers.h"
#include "shell/CellNumbers.h"
#include "shell/NumberTexts.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

const wchar_t* const kZoneWord = L"Зона защиты молниеотвода";

// The rod points the dialog's rods from index first on get, each picked with an empty prompt; false when a
// pick was cancelled (the rods picked before keep their points).
bool PickRodPoints(ZT_LightningProtectZone* zone, const CLightningProtectZoneDialog& dlg, int first) {
  for (int i = first; i < dlg.m_nRodCount && i < ZT_LightningProtectZone::kMaxRods; ++i) {
    NcGePoint3d p;
    // Any answer other than a point ends the picking.
    if (GetPointInputFrom(nullptr, L"", 0, p) != RTNORM) return false;
    zone->rodPoints[i] = p;
    zone->rodHeights[i] = dlg.m_dRodHeights[i];
    // Raised only after the point and height are stored, so the count covers just the rods already
    // placed. If the second of two picks is cancelled, it stays at 1.
    zone->rodCount = static_cast<std::int16_t>(i + 1);
  }
  return true;
}

// A rod stands above the ground and below any mast that is built.
constexpr KvNumberDomain kRodHeight{0.0, 1000.0, true};

}  // namespace

BEGIN_MESSAGE_MAP(CLightningProtectZoneDialog, CDialog)
  ON_BN_CLICKED(IDC_LPZ_ADD_ROD, &CLightningProtectZoneDialog::OnAddRod)
END_MESSAGE_MAP()

CLightningProtectZoneDialog::CLightningProtectZoneDialog(CWnd* pParent) : CDialog(IDD_LIGHTNING_ZONE, pParent) {}

void CLightningProtectZoneDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // 0: the zone at ground level.
  DDX_Number(pDX, IDC_LPZ_ZONE_HEIGHT, m_dZoneHeight, KvNumberDomain{0.0, kRodHeight.most});
  DDX_Control(pDX, IDC_LPZ_HEIGHTS, m_Heights);
  DDX_Radio(pDX, IDC_LPZ_CATEGORY_A, m_nCategory);
  DDX_Radio(pDX, IDC_LPZ_DOCUMENT_1, m_nDocument);
}

void CLightningProtectZoneDialog::AddRow(int row, double height) {
  m_Heights.InsertItem(row, FormatInt(row + 1));
  // The cell text is the working copy of the height: the user edits it in place and OnOK reads it
  // back.
  m_Heights.SetItemText(row, 1, FormatDouble(height, 2));
}

BOOL CLightningProtectZoneDialog::OnInitDialog() {
  // The base call runs the data exchange that binds m_Heights to its control, so it must precede
  // the list calls below.
  CDialog::OnInitDialog();
  m_Heights.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  RECT rc;
  m_Heights.GetClientRect(&rc);
  const int half = (rc.right - rc.left) / 2;
  m_Heights.InsertColumn(0, L"Номер", LVCFMT_LEFT, half);
  m_Heights.InsertColumn(1, L"Высота", LVCFMT_CENTER, half);
  // The count may come from a stored zone, so it is held to the two heights the array has: -1
  // gives 0 rows and 3 gives 2.
  const int rows = m_nRodCount < 0 ? 0 : m_nRodCount > 2 ? 2 : m_nRodCount;
  for (int i = 0; i < rows; ++i) AddRow(i, m_dRodHeights[i]);
  return TRUE;
}

void CLightningProtectZoneDialog::OnAddRod() {
  // The zone holds two rods.
  const int rows = m_Heights.GetItemCount();
  // The added row is counted only by OnOK; m_nRodCount does not change here.
  if (rows >= ZT_LightningProtectZone::kMaxRods) return;
  AddRow(rows, 10.0);
}

void CLightningProtectZoneDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  const int rows = std::min(m_Heights.GetItemCount(), ZT_LightningProtectZone::kMaxRods);
  // The heights are gathered in a copy, so a refused row leaves the members as they were. With a
  // single row the second height keeps its earlier value.
  double heights[2] = {m_dRodHeights[0], m_dRodHeights[1]};
  for (int i = 0; i < rows; ++i) {
    CString column;
    column.Format(L"Высота молниеприёмника %d", i + 1);
    double h = 0;
    if (!ReadCellNumber(m_Heights.GetItemText(i, 1), kRodHeight, column, h)) return;
    // The limit applies to the second document only, and a height of exactly 150 passes.
    if (m_nDocument == 1 && h > 150) {
      CString message;
      message.Format(L"Высота молниеприёмника %d больше 150 м: зона по Док2 не определена", i + 1);
      AfxMessageBox(message);
      return;
    }
    heights[i] = h;
  }
  // A zone height below the ground, or at or above a rod (the lower one of a pair among them), gives no zone.
  CString noZone;
  if (m_dZoneHeight < 0)
    noZone.Format(L"Высота зоны защиты %s м отрицательна: зона защиты не определена",
                  FormatDouble(m_dZoneHeight, 2).GetString());
  // Stops at the first rod that fails, so one message is shown. Equality is refused too: with rods
  // of 10 and 5 and a zone height of 5, the second rod is named.
  for (int i = 0; i < rows && noZone.IsEmpty(); ++i)
    if (m_dZoneHeight >= heights[i])
      noZone.Format(L"Высота зоны защиты %s м не ниже высоты молниеприёмника %d (%s м): зона защиты не определена",
                    FormatDouble(m_dZoneHeight, 2).GetString(), i + 1, FormatDouble(heights[i], 2).GetString());
  if (!noZone.IsEmpty()) {
    AfxMessageBox(noZone);
    return;
  }
  if (m_nDocument == 0 && m_nCategory == 2) {
    AfxMessageBox(L"Надёжность Р=0,9 задаётся только по Док2: выберите другую категорию или документ");
    return;
  }
  // Reached only when every check has passed.
  m_nRodCount = static_cast<std::int16_t>(rows);
  m_dRodHeights[0] = heights[0];
  m_dRodHeights[1] = heights[1];
  // Ends the dialog directly, because CDialog::OnOK would run the data exchange a second time.
  EndDialog(IDOK);
}

void GetLightningProtectZoneData(CLightningProtectZoneDialog& dlg, NcDbObjectId zone) {
  NcDbObjectPointer<ZT_LightningProtectZone> z(zone, NcDb::kForRead);
  // When the zone cannot be opened, the dialog keeps its default values.
  if (z.openStatus() != Nc::eOk) return;
  dlg.m_nRodCount = z->rodCount;
  for (int i = 0; i < ZT_LightningProtectZone::kMaxRods; ++i) dlg.m_dRodHeights[i] = z->rodHeights[i];
  dlg.m_nDocument = z->document;
  dlg.m_nCategory = z->category;
  dlg.m_dZoneHeight = z->zoneHeight;
}

void SetLightningProtectZoneData(CLightningProtectZoneDialog& dlg, NcDbObjectId zone) {
  // The records are made through the id before the zone is opened for write below, so these calls
  // do not meet an object already open.
  if (!HasExtDicRec(zone, L"KVE_WHAT")) {
    CreateDefaultElemRec(zone, L"KVE_WHAT");
    SetElemString(zone, L"KVE_WHAT", 1, L"Групповой элемент отображения свойств");
    for (int code : {2, 4, 6}) SetElemString(zone, L"KVE_WHAT", code, kZoneWord);
  }
  if (!HasExtDicRec(zone, L"KVE_CONDITION")) CreateDefaultElemRec(zone, L"KVE_CONDITION");
  NcDbObjectPointer<ZT_LightningProtectZone> z(zone, NcDb::kForWrite);
  if (z.openStatus() != Nc::eOk) return;
  if (dlg.m_nRodCount > z->rodCount) {
    AfxMessageBox(L"Укажите дополнительные точки расположения молниеотводов");
    // Picking starts after the rods the zone already has: with one in the zone and two in the
    // dialog, only the second is asked for.
    PickRodPoints(z.object(), dlg, z->rodCount);
  } else if (dlg.m_nRodCount == z->rodCount) {
    for (int i = 0; i < z->rodCount && i < ZT_LightningProtectZone::kMaxRods; ++i)
      z->rodHeights[i] = dlg.m_dRodHeights[i];
  }
  // These values are stored even when the picking above was cancelled.
  z->document = static_cast<std::int16_t>(dlg.m_nDocument);
  z->zoneHeight = dlg.m_dZoneHeight;
  z->category = static_cast<std::int16_t>(dlg.m_nCategory);
}

void LPZ() {
  CTemporaryResourceOverride resources;
  CLightningProtectZoneDialog dlg;
  if (dlg.DoModal() != IDOK) return;
  auto* zone = new ZT_LightningProtectZone();
  AfxMessageBox(L"Укажите точки расположения молниеотводов");
  // Starts from zero so that PickRodPoints alone sets the count, which is tested next.
  zone->rodCount = 0;
  const bool picked = PickRodPoints(zone, dlg, 0);
  // A new zone needs all its rods, so one cancelled pick discards it whole, as does a dialog
  // closed with no rows.
  if (!picked || zone->rodCount == 0) {
    delete zone;
    return;
  }
  // Until it is appended the zone belongs to this function and has to be deleted on failure;
  // afterwards it is closed instead.
  if (!AppendToModelSpace(zone)) {
    delete zone;
    return;
  }
  // Must be closed before SetLightningProtectZoneData opens it for write by its id.
  zone->close();
  ads_name last;
  NcDbObjectId id;
  // The zone just appended is the drawing's last entity, which gives its id. Its rod count already
  // equals the dialog's, so no point is asked for twice.
  if (ncdbEntLast(last) == RTNORM && ncdbGetObjectId(id, last) == Nc::eOk) SetLightningProtectZoneData(dlg, id);
}

void RedactLightningProtectZone(const std::vector<NcDbObjectId>& ids) {
  if (ids.empty()) return;
  CTemporaryResourceOverride resources;
  CLightningProtectZoneDialog dlg;
  GetLightningProtectZoneData(dlg, ids.front());
  if (dlg.DoModal() != IDOK) return;
  SetLightningProtectZoneData(dlg, ids.front());
}
