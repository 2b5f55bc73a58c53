/*
 * Edits a lighting calculation zone: its requirements, planes, reflection factors and list of
 * luminaire variants. Zone data is read from the drawing into m_zone, shown by OnInitDialog, and
 * gathered again by AcceptZone, which works on a copy and commits it only when every check passes.
 * In between, some handlers change m_zone directly while others change only the controls, so until
 * acceptance the current state is split between the two. The variant list control holds the
 * variants while the dialog is open, and m_variants is rebuilt from it on acceptance.
 * WriteElemData then stores the zone and its variants.
 */
#include "lighting/calculation/CalcZoneDialog.h"

#include "elements/receivers/ElemPlaceGeomDialog.h"
#include "lighting/calculation/ChangeCalcZonesDialog.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "lighting/calculation/RoomGeometry.h"
#include "lighting/calculation/ZonePickDialogs.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "shell/NumberTexts.h"
#include "platform/mfc/NumberDomain.h"

#include <map>

namespace {

// Compared as text with the items of the layer-group combo, so it must match the base dialog's
// item exactly.
const wchar_t kKeep[] = L"Не изменять";
const int kPrimitiveRadios[] = {IDC_ZONE_RECTANGLE, IDC_ZONE_OUTLINE, IDC_ZONE_ASSIGN};
// The order of these columns is also the order used by SetRowVariant and RowVariant; all three
// must change together.
const wchar_t* const kVariantHeaders[6] = {L"Серия ", L"Марка ", L"Лампа", L"Таблица ", L"База ", L"Файл "};

// The chosen luminaire of a zone becomes the variant.
void TakeVariant(const LumVariant& v, CalcZoneData& z, CString& file) {
  // The file name goes out separately from the zone data, so AcceptZone can keep it in a local
  // until all checks pass, while a click in the list writes it straight to m_sLumFile.
  z.lumSeries = v.series;
  z.lumMark = v.mark;
  z.lumLamp = v.lamp;
  z.lumTable = v.table;
  z.lumDatabase = v.database;
  file = v.file;
}

CString ItemText(const CWnd* dlg, int id) {
  CString text;
  dlg->GetDlgItemText(id, text);
  return text;
}

}  // namespace

// Ties each requirement's control to its member in the zone data and its field in the norm table.
// Showing and reading loop over this table, so a new requirement needs a row here and a larger
// array size, not another branch.
const CCalcZoneDialog::Requirement CCalcZoneDialog::kRequirements[7] = {
    {IDC_ZONE_E_HOR_COMMON, &CalcZoneData::eHorCommon, &CLightmentNormSet::m_HorCommonLight},
    {IDC_ZONE_E_HOR_COMMON_IN_COMBIN, &CalcZoneData::eHorCommonInCombin, &CLightmentNormSet::m_HorCommonInCombinLight},
    {IDC_ZONE_E_HOR_COMBIN, &CalcZoneData::eHorCombin, &CLightmentNormSet::m_HorCombinLight},
    {IDC_ZONE_E_VERT_COMMON, &CalcZoneData::eVertCommon, &CLightmentNormSet::m_VertCommonLight},
    {IDC_ZONE_E_VERT_COMMON_IN_COMBIN, &CalcZoneData::eVertCommonInCombin,
     &CLightmentNormSet::m_VertCommonInCombinLight},
    {IDC_ZONE_E_VERT_COMBIN, &CalcZoneData::eVertCombin, &CLightmentNormSet::m_VertCombinLight},
    {IDC_ZONE_E_CYL, &CalcZoneData::eCyl, &CLightmentNormSet::m_CylLight},
};

BEGIN_MESSAGE_MAP(CCalcZoneDialog, CCommonInsertDialog)
  ON_BN_CLICKED(IDC_ZONE_SYSTEM_COMMON, &CCalcZoneDialog::OnSystemCommon)
  ON_BN_CLICKED(IDC_ZONE_SYSTEM_COMBINED, &CCalcZoneDialog::OnSystemCombined)
  ON_BN_CLICKED(IDC_ZONE_COUNT_CALC, &CCalcZoneDialog::OnCountCalc)
  ON_BN_CLICKED(IDC_ZONE_COUNT_GIVEN, &CCalcZoneDialog::OnCountGiven)
  ON_BN_CLICKED(IDC_ZONE_VARIANT_ADD, &CCalcZoneDialog::OnAddVariant)
  ON_BN_CLICKED(IDC_ZONE_VARIANT_REMOVE, &CCalcZoneDialog::OnRemoveVariant)
  ON_NOTIFY(NM_CLICK, IDC_ZONE_VARIANTS, &CCalcZoneDialog::OnClickVariants)
  ON_BN_CLICKED(IDC_ZONE_REF_WALL_PICK, &CCalcZoneDialog::OnPickWallRef)
  ON_BN_CLICKED(IDC_ZONE_REF_CEIL_PICK, &CCalcZoneDialog::OnPickCeilRef)
  ON_BN_CLICKED(IDC_ZONE_REF_SURF_PICK, &CCalcZoneDialog::OnPickSurfRef)
  ON_BN_CLICKED(IDC_ZONE_REF_COMBIN, &CCalcZoneDialog::OnPickRefCombin)
  ON_BN_CLICKED(IDC_ZONE_PLACEMENT, &CCalcZoneDialog::OnPlacement)
  ON_BN_CLICKED(IDC_ZONE_CALC_VARIANTS, &CCalcZoneDialog::OnCalcVariants)
  ON_BN_CLICKED(IDC_ZONE_MEDIA_PICK, &CCalcZoneDialog::OnPickMedia)
  ON_BN_CLICKED(IDC_ZONE_FIRE_PICK, &CCalcZoneDialog::OnPickFireZone)
  ON_BN_CLICKED(IDC_ZONE_BREAK_PICK, &CCalcZoneDialog::OnPickBreakZone)
  ON_BN_CLICKED(IDC_ZONE_NORM_LIGHTMENT, &CCalcZoneDialog::OnNormLightment)
  ON_BN_CLICKED(IDC_ZONE_NORM_PLANES, &CCalcZoneDialog::OnNormPlanes)
  ON_BN_CLICKED(IDC_ZONE_NORM_MEDIA, &CCalcZoneDialog::OnNormMedia)
  ON_NOTIFY(NM_CLICK, IDC_ZONE_NORM_LIST, &CCalcZoneDialog::OnClickNormList)
  ON_NOTIFY(LVN_KEYDOWN, IDC_ZONE_NORM_LIST, &CCalcZoneDialog::OnKeydownNormList)
  ON_LBN_SELCHANGE(IDC_ZONE_ROOMS, &CCalcZoneDialog::OnSelchangeRooms)
  ON_LBN_SELCHANGE(IDC_ZONE_SUBGROUPS, &CCalcZoneDialog::OnSelchangeSubgroups)
END_MESSAGE_MAP()

CCalcZoneDialog::CCalcZoneDialog(CWnd* pParent) : CCommonInsertDialog(IDD_CALC_ZONE, pParent), m_NormSet(&g_db) {
  // The norm set is only bound to the shared database here; its query is opened in OnInitDialog.
  m_sPurpose = L"Вспомогательный элемент";
  m_sGroup = kCalcZoneKind;
  m_sKind = kCalcZoneKind;
  m_nPrimitiveType = m_nPlacementMode = m_zone.graphKind;
}

CCalcZoneDialog::~CCalcZoneDialog() {
  // OK and Cancel already close the set; this covers a dialog that ends in another way. The IsOpen
  // test keeps it from being closed twice.
  if (m_NormSet.IsOpen()) m_NormSet.Close();
}

void CCalcZoneDialog::ReadElemData(NcDbObjectId elem, NcDbObjectId primitive, bool keepDrawData) {
  CCommonInsertDialog::ReadElemData(elem, primitive, keepDrawData);
  ReadCalcZoneData(elem, m_zone);
  m_variants = ReadZoneVariants(elem);
  // The area and perimeter are measured from the contour rather than read from the stored zone
  // data, so they follow the contour's present shape.
  GetCurveAreaAndLength(m_idContour, m_dArea, m_dPerimeter);
}

// Merges one zone of a group change: the zone's own stored data is read, then the values whose
// boxes are ticked are taken from the dialog. The result replaces m_zone, so after the call the
// dialog's values for the unticked boxes are no longer there.
void CCalcZoneDialog::ReadUnchangedElemData(NcDbObjectId zone, const CChangeCalcZonesDialog& change) {
  CalcZoneData kept = m_zone;
  ReadCalcZoneData(zone, kept);
  // What the group gets from the dialog whatever the boxes say: the level and the last count's results.
  kept.level = m_zone.level;
  kept.calcLightment = m_zone.calcLightment;
  kept.calc55 = m_zone.calc55;
  if (change.m_bMountHeight) kept.mountHeight = m_zone.mountHeight;
  // The full-calculation box also brings in the reflection and maintenance factors below, even
  // when their own boxes are not ticked.
  if (change.m_bAllCalc) {
    kept.countMode = m_zone.countMode;
    kept.placement = m_zone.placement;
    kept.overhang = m_zone.overhang;
  }
  if (change.m_bAllCalc || change.m_bReflection) {
    kept.refWall = m_zone.refWall;
    kept.refCeil = m_zone.refCeil;
    kept.refSurf = m_zone.refSurf;
  }
  if (change.m_bAllCalc || change.m_bMaintenance) kept.maintenance = m_zone.maintenance;
  m_zone = kept;
}

void CCalcZoneDialog::WriteElemData(NcDbObjectId& elem, NcDbObjectId& primitive, bool groupChange,
                                    bool skipDrawCodes) {
  // The base gets elem by reference and runs first, so the two writes below use the id it leaves
  // there.
  CCommonInsertDialog::WriteElemData(elem, primitive, groupChange, skipDrawCodes);
  WriteCalcZoneData(elem, m_zone);
  WriteZoneVariants(elem, m_variants);
}

// Exchanges only a few values; most fields are read by AcceptZone, which gives them their own
// messages. The list and combo members are attached to their controls here, so they can be used
// only after the first exchange.
void CCalcZoneDialog::DoDataExchange(CDataExchange* pDX) {
  CCommonInsertDialog::DoDataExchange(pDX);
  // The steps of the control-point grid: a grid of no step has no point.
  for (int id : {IDC_ZONE_MOUNT_HEIGHT, IDC_ZONE_STEP_X, IDC_ZONE_STEP_Y}) {
    double& value = id == IDC_ZONE_MOUNT_HEIGHT ? m_zone.mountHeight : id == IDC_ZONE_STEP_X ? m_zone.stepX : m_zone.stepY;
    DDX_Number(pDX, id, value, FieldDomain(id));
  }
  DDX_Radio(pDX, IDC_ZONE_COUNT_CALC, m_zone.countMode);
  DDX_Radio(pDX, IDC_ZONE_RECTANGLE, m_nPrimitiveKind);
  DDX_Control(pDX, IDC_ZONE_NORM_LIST, m_NormList);
  DDX_Control(pDX, IDC_ZONE_VARIANTS, m_VariantList);
  DDX_Control(pDX, IDC_ZONE_SUBGROUPS, m_SubgroupList);
  DDX_Control(pDX, IDC_ZONE_ROOMS, m_RoomList);
  DDX_Control(pDX, IDC_ZONE_MEDIA, m_MediaCombo);
}

void CCalcZoneDialog::ShowFactor(int id, double value) { SetDlgItemText(id, FormatDouble(value, 2)); }

// Selects the list item with the same text if there is one. A value outside the list is put in as
// typed text, and an unset value leaves the combo blank, so it is not mistaken for a requirement
// of 0.
void CCalcZoneDialog::ShowRequirement(int id, double value) {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(id));
  const int at = IsUnsetValue(value) ? -1 : combo->FindStringExact(-1, FormatDouble(value, 2));
  combo->SetCurSel(at);
  if (at < 0) combo->SetWindowText(IsUnsetValue(value) ? CString() : FormatDouble(value, 2));
}

BOOL CCalcZoneDialog::OnInitDialog() {
  // The base set-up runs the first data exchange, which attaches the list controls used further
  // down.
  CCommonInsertDialog::OnInitDialog();
  g_strSQL = L"SELECT * FROM \"Нормы освещённости\"";
  // The rest of the set-up, including the variant columns, runs only when the norm query opens.
  if (m_NormSet.OpenSQL(g_strSQL) != 1) return TRUE;

  if (!m_bEdit) {
    // Both buttons work on the zone's contour, so they are available only when an existing zone is
    // edited.
    GetDlgItem(IDC_ZONE_CALC_VARIANTS)->EnableWindow(FALSE);
    GetDlgItem(IDC_ZONE_PLACEMENT)->EnableWindow(FALSE);
  } else {
    // When a zone is edited its outline already exists, so the way of drawing it can no longer be
    // chosen.
    for (int id : kPrimitiveRadios) GetDlgItem(id)->EnableWindow(FALSE);
    // The base lists "Не изменять" first for an edit; here it comes last, still chosen.
    if (auto* groups = static_cast<CComboBox*>(GetDlgItem(IDC_INSERT_LAYER_GROUP))) {
      const int at = groups->FindStringExact(-1, kKeep);
      if (at >= 0) groups->DeleteString(at);
      // AddString returns the index of the new item, which is selected at once; this works whether
      // or not the old item was found.
      groups->SetCurSel(groups->AddString(kKeep));
    }
  }
  ShowFactor(IDC_ZONE_PERIMETER, m_dPerimeter);
  ShowFactor(IDC_ZONE_AREA, m_dArea);
  ShowFactor(IDC_ZONE_LEVEL, m_zone.level);
  ShowFactor(IDC_ZONE_DIRECTION, m_zone.direction);
  SetDlgItemText(IDC_ZONE_NAME, m_zone.name);
  // 1 is the common system and 2 the combined one; with another value neither button is checked.
  CheckDlgButton(IDC_ZONE_SYSTEM_COMMON, m_zone.lightSystem == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_ZONE_SYSTEM_COMBINED, m_zone.lightSystem == 2 ? BST_CHECKED : BST_UNCHECKED);

  FillNormList();
  FillStdLightmentCombos();
  CheckDlgButton(IDC_ZONE_NORM_LIGHTMENT, m_zone.normLightment == 1 ? BST_CHECKED : BST_UNCHECKED);
  if (m_zone.normLightment != 1) {
    // ShowRequirement searches the items already in each combo, so the combos must be filled
    // before this loop.
    for (const Requirement& r : kRequirements) ShowRequirement(r.id, m_zone.*r.value);
    // The hidden fields carry the stored values through OK, which reads them back.
    const struct {
      int id;
      double value;
    } hidden[] = {{IDC_ZONE_PULS, m_zone.pulsRate}, {IDC_ZONE_BLIND, m_zone.blindRate},
                  {IDC_ZONE_DISKOMF, m_zone.diskomfRate}};
    for (const auto& h : hidden) SetDlgItemText(h.id, IsUnsetValue(h.value) ? CString() : FormatDouble(h.value, 2));
  } else {
    ApplyNormLightment();
  }

  CheckDlgButton(IDC_ZONE_HOR_PLANE, m_zone.horPlane ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_ZONE_VERT_PLANE, m_zone.vertPlane ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_ZONE_NORM_PLANES, m_zone.normPlanes ? BST_CHECKED : BST_UNCHECKED);
  ShowFactor(IDC_ZONE_HOR_HEIGHT, m_zone.horPlaneHeight);
  ShowFactor(IDC_ZONE_VERT_HEIGHT, m_zone.vertPlaneHeight);
  SetDlgItemText(IDC_ZONE_FIRE, m_zone.fireZone);
  SetDlgItemText(IDC_ZONE_BREAK, m_zone.breakZone);
  ShowFactor(IDC_ZONE_REF_WALL, m_zone.refWall);
  ShowFactor(IDC_ZONE_REF_CEIL, m_zone.refCeil);
  ShowFactor(IDC_ZONE_REF_SURF, m_zone.refSurf);
  CheckDlgButton(IDC_ZONE_MEDIA_CONTROL, BST_UNCHECKED);
  CheckDlgButton(IDC_ZONE_ZONES_CONTROL, BST_UNCHECKED);

  CheckDlgButton(IDC_ZONE_NORM_MEDIA, m_zone.normMedia ? BST_CHECKED : BST_UNCHECKED);
  ApplyNormMedia();

  m_VariantList.SetExtendedStyle(m_VariantList.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  RECT rc;
  m_VariantList.GetWindowRect(&rc);
  // Six equal columns across the control: a width of 600 pixels gives 100 for each.
  const int width = (rc.right - rc.left) / 6;
  for (int i = 0; i < 6; ++i) m_VariantList.InsertColumn(i, kVariantHeaders[i], LVCFMT_LEFT, width);
  int chosen = -1;
  for (const LumVariant& v : m_variants) {
    const int row = m_VariantList.GetItemCount();
    m_VariantList.InsertItem(row, v.series);
    SetRowVariant(row, v);
    // The first row with the zone's mark and lamp is the chosen one; series, table and file are
    // not compared. If none matches, row 0 is selected below, so a non-empty list starts with a
    // selection.
    if (chosen < 0 && v.mark == m_zone.lumMark && v.lamp == m_zone.lumLamp) chosen = row;
  }
  if (m_VariantList.GetItemCount() > 0)
    m_VariantList.SetItemState(chosen < 0 ? 0 : chosen, LVIS_SELECTED, LVIS_SELECTED);

  // Set again although the constructor did so, because the base set-up or ReadElemData may have
  // changed them since.
  m_sPurpose = L"Вспомогательный элемент";
  m_sGroup = kCalcZoneKind;
  m_sKind = kCalcZoneKind;
  ShowFactor(IDC_ZONE_MAINTENANCE, m_zone.maintenance);
  ShowFactor(IDC_ZONE_OVERHANG, m_zone.overhang);
  return TRUE;
}

// Gives the allowed range for a numeric field. The map is built once and is static, so a reference
// to its entries stays valid after the call.
const KvNumberDomain& CCalcZoneDialog::FieldDomain(int id) {
  // Requirements are illuminances and rates; a maintenance factor is at least 1 (the flux only falls).
  static const std::map<int, KvNumberDomain> domains = {
      {IDC_ZONE_LEVEL, KvDomain::Finite},           {IDC_ZONE_DIRECTION, KvDomain::Angle},
      {IDC_ZONE_OVERHANG, KvDomain::NonNegative},   {IDC_ZONE_HOR_HEIGHT, KvDomain::NonNegative},
      {IDC_ZONE_VERT_HEIGHT, KvDomain::NonNegative}, {IDC_ZONE_REF_WALL, KvDomain::Fraction},
      {IDC_ZONE_REF_CEIL, KvDomain::Fraction},      {IDC_ZONE_REF_SURF, KvDomain::Fraction},
      {IDC_ZONE_MAINTENANCE, {1.0, 10.0}},         {IDC_ZONE_MOUNT_HEIGHT, KvDomain::NonNegative},
      {IDC_ZONE_STEP_X, KvDomain::Positive},        {IDC_ZONE_STEP_Y, KvDomain::Positive},
  };
  const auto it = domains.find(id);
  // A field without an entry, such as any of the illuminance requirements, accepts zero and above.
  return it == domains.end() ? KvDomain::NonNegative : it->second;
}

// An empty field succeeds as 0 without a range check. Callers for which empty is an error must
// test the text first, as AcceptZone does for the overhang and maintenance factor.
bool CCalcZoneDialog::ReadNumber(int id, double& value) {
  if (ItemText(this, id).Trim().IsEmpty()) {
    value = 0.0;
    return true;
  }
  return ReadField(id, value);
}

bool CCalcZoneDialog::ReadRequirement(int id, double& value) {
  CString text = ItemText(this, id);
  if (text.Trim().IsEmpty() || text == kNotNormalised) {
    // An empty or not-normalised requirement is stored as the unset marker, which keeps it apart
    // from an entered 0.
    value = kUnsetValue;
    return true;
  }
  return ReadField(id, value);
}

// The base OnOK is not called: AcceptZone runs the data exchange itself, and the dialog closes
// only when it succeeds.
void CCalcZoneDialog::OnOK() {
  if (AcceptZone()) EndDialog(IDOK);
}

// Gathers and checks all fields, then commits them. CalcVariants uses it too, so it does not close
// the dialog itself but leaves that to its caller. On false the dialog stays usable with its
// earlier zone data.
bool CCalcZoneDialog::AcceptZone() {
  // Checked on a copy: a refused OK leaves the dialog's values as they were.
  CalcZoneData z = m_zone;
  bool ok = CheckData() == 1;
  // The read stands to the left of && so that it runs even after an earlier failure. With ok
  // first, the remaining fields would be skipped and their errors not reported in the same pass.
  ok = ReadNumber(IDC_ZONE_LEVEL, z.level) && ok;
  z.name = ItemText(this, IDC_ZONE_NAME);
  if (z.name.IsEmpty()) {
    AfxMessageBox(L"Не задано наименование зоны", MB_OK);
    ok = false;
  }
  if (ItemText(this, IDC_ZONE_OVERHANG).Trim().IsEmpty()) {
    AfxMessageBox(L"Не задан свес светильника", MB_OK);
    ok = false;
  } else {
    ok = ReadField(IDC_ZONE_OVERHANG, z.overhang) && ok;
  }
  ok = ReadNumber(IDC_ZONE_DIRECTION, z.direction) && ok;
  // The norm row's texts only when the norm table gave one; otherwise the zone keeps its own.
  if (NormSetReady()) {
    z.normDoc = m_NormSet.m_NormDocName;
    z.buildGroup = m_NormSet.m_BuildGroup;
    z.profile = m_NormSet.m_Buildprofil;
    z.horMode = m_NormSet.m_HorEyeWorkMode;
    z.horSubmode = m_NormSet.m_HorEyeWorkSubmode;
    z.vertMode = m_NormSet.m_VertEyeWorkMode;
    z.vertSubmode = m_NormSet.m_VertEyeWorkSubmode;
  }
  for (const Requirement& r : kRequirements) ok = ReadRequirement(r.id, z.*r.value) && ok;
  ok = ReadRequirement(IDC_ZONE_PULS, z.pulsRate) && ok;
  ok = ReadRequirement(IDC_ZONE_BLIND, z.blindRate) && ok;
  ok = ReadRequirement(IDC_ZONE_DISKOMF, z.diskomfRate) && ok;
  z.horPlane = IsDlgButtonChecked(IDC_ZONE_HOR_PLANE) ? 1 : 0;
  z.vertPlane = IsDlgButtonChecked(IDC_ZONE_VERT_PLANE) ? 1 : 0;
  // A normalised plane needs its height; one that is not keeps the stored height.
  const struct {
    int normalised, id;
    const wchar_t* message;
    // Refers to the height in the copy, so a successful read goes into z and not yet into the
    // dialog's zone.
    double& height;
  } planes[] = {
      {z.horPlane, IDC_ZONE_HOR_HEIGHT, L"Не установлена высота горизонтальной плоскости нормирования",
       z.horPlaneHeight},
      {z.vertPlane, IDC_ZONE_VERT_HEIGHT, L"Не установлена высота на вертикальной плоскости нормирования",
       z.vertPlaneHeight},
  };
  for (const auto& p : planes) {
    if (!p.normalised) continue;
    if (ItemText(this, p.id).Trim().IsEmpty()) {
      AfxMessageBox(p.message, MB_OK);
      ok = false;
    } else {
      ok = ReadField(p.id, p.height) && ok;
    }
  }
  // Without a selection in the combo, the copy keeps the media it took from m_zone.
  if (m_MediaCombo.GetCurSel() >= 0) m_MediaCombo.GetLBText(m_MediaCombo.GetCurSel(), z.media);
  ok = ReadNumber(IDC_ZONE_REF_WALL, z.refWall) && ok;
  ok = ReadNumber(IDC_ZONE_REF_CEIL, z.refCeil) && ok;
  ok = ReadNumber(IDC_ZONE_REF_SURF, z.refSurf) && ok;
  // Starts from the current file, so with no row selected both the file and the zone's luminaire
  // stay unchanged.
  CString file = m_sLumFile;
  if (POSITION pos = m_VariantList.GetFirstSelectedItemPosition())
    TakeVariant(RowVariant(m_VariantList.GetNextSelectedItem(pos)), z, file);
  // The flux is divided by the maintenance factor: an empty one is refused as the count refuses it, never
  // stored as 0.
  if (ItemText(this, IDC_ZONE_MAINTENANCE).Trim().IsEmpty()) {
    AfxMessageBox(L"Не установлен коэффициент запаса", MB_OK);
    ok = false;
  } else {
    ok = ReadField(IDC_ZONE_MAINTENANCE, z.maintenance) && ok;
  }
  if (!ok) return false;

  const CalcZoneData before = m_zone;
  const int primitiveKind = m_nPrimitiveKind;
  // The copy must be in place before UpdateData, because the exchange writes the mounting height,
  // grid steps and count mode into m_zone. Assigning z afterwards would put their old values back.
  m_zone = z;
  if (!UpdateData(TRUE)) {
    // A failed exchange may have changed some members already, so the zone data and the outline
    // kind, which the exchange also writes, are both put back.
    m_zone = before;
    m_nPrimitiveKind = primitiveKind;
    return false;
  }
  m_sLumFile = file;
  // Adding and removing touch only the list control, so the stored variants are rebuilt from its
  // rows, in the order shown.
  m_variants.clear();
  for (int row = 0; row < m_VariantList.GetItemCount(); ++row) m_variants.push_back(RowVariant(row));
  // Closed only after success: the norm row's texts are read above, and a refused OK still needs
  // the set for the next attempt.
  if (m_NormSet.IsOpen()) m_NormSet.Close();
  return true;
}

void CCalcZoneDialog::OnCancel() {
  if (m_NormSet.IsOpen()) m_NormSet.Close();
  CCommonInsertDialog::OnCancel();
}

// AcceptZone does not read the two system buttons; it copies lightSystem from m_zone, so these
// handlers are what carries the choice.
void CCalcZoneDialog::OnSystemCommon() { m_zone.lightSystem = 1; }
void CCalcZoneDialog::OnSystemCombined() { m_zone.lightSystem = 2; }
// Kept up to date on each click because CalcVariants tests countMode before any data exchange has
// run.
void CCalcZoneDialog::OnCountCalc() { m_zone.countMode = 0; }
void CCalcZoneDialog::OnCountGiven() { m_zone.countMode = 1; }

void CCalcZoneDialog::SetRowVariant(int row, const LumVariant& v) {
  const CString* texts[6] = {&v.series, &v.mark, &v.lamp, &v.table, &v.database, &v.file};
  for (int col = 0; col < 6; ++col) m_VariantList.SetItemText(row, col, *texts[col]);
}

// Rebuilds the variant from the six column texts, so whatever is not shown in a column would be
// lost between adding and accepting.
LumVariant CCalcZoneDialog::RowVariant(int row) const {
  return {m_VariantList.GetItemText(row, 0), m_VariantList.GetItemText(row, 1), m_VariantList.GetItemText(row, 2),
          m_VariantList.GetItemText(row, 3), m_VariantList.GetItemText(row, 4), m_VariantList.GetItemText(row, 5)};
}

// The luminaire picker is the receiver dialog preset to a luminaire and to the zone's chosen one.
void CCalcZoneDialog::OnAddVariant() {
  CInsertReceiverDialog dlg;
  dlg.m_sGroup = kReceiverGroup;
  dlg.m_sKind = L"Устройство осветительное";
  dlg.ClassName = L"Светильник";
  dlg.m_sClassTableFormat = L"LTU_LONCOMMON_V1";
  dlg.Seria = m_zone.lumSeries;
  dlg.Mark = m_zone.lumMark;
  dlg.m_sTable = m_zone.lumTable;
  dlg.m_sDatabase = m_zone.lumDatabase;
  dlg.m_sIdentity9 = m_sLumFile;
  if (dlg.DoModal() != IDOK) return;
  const LumVariant picked{dlg.Seria, dlg.Mark, dlg.m_Lamp.Mark, dlg.m_sTable, dlg.m_sDatabase, dlg.m_sIdentity9};
  for (int row = 0; row < m_VariantList.GetItemCount(); ++row) {
    const LumVariant v = RowVariant(row);
    // Series, mark and lamp decide whether a variant is a duplicate. The same three from another
    // table, database or file are refused as well.
    if (v.series == picked.series && v.mark == picked.mark && v.lamp == picked.lamp) {
      AfxMessageBox(L"Выбранный вариант уже содержится в списке", MB_OK);
      return;
    }
  }
  // New variants go to the top, which moves the existing rows down by one. The insertion gives
  // only the first column's text; SetRowVariant fills the rest.
  m_VariantList.InsertItem(0, picked.series);
  SetRowVariant(0, picked);
}

void CCalcZoneDialog::OnRemoveVariant() {
  POSITION pos = m_VariantList.GetFirstSelectedItemPosition();
  if (!pos) {
    AfxMessageBox(L"Не выбран вариант для удаления", MB_OK);
    return;
  }
  // Removes one row per press, the first selected. The zone's chosen luminaire in m_zone is left
  // as it is.
  m_VariantList.DeleteItem(m_VariantList.GetNextSelectedItem(pos));
}

void CCalcZoneDialog::OnClickVariants(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  POSITION pos = m_VariantList.GetFirstSelectedItemPosition();
  if (!pos) return;
  // The clicked luminaire becomes the zone's at once, so the next OnAddVariant opens its picker on
  // it. A click that leaves no row selected changes nothing.
  TakeVariant(RowVariant(m_VariantList.GetNextSelectedItem(pos)), m_zone, m_sLumFile);
}

void CCalcZoneDialog::OnPickWallRef() {
  CWallRefDialog dlg;
  // Only the field changes here, as in the ceiling and surface pickers below; the factor reaches
  // m_zone when AcceptZone reads the field.
  if (dlg.DoModal() == IDOK) ShowFactor(IDC_ZONE_REF_WALL, dlg.m_dRef);
}

void CCalcZoneDialog::OnPickCeilRef() {
  CCeilRefDialog dlg;
  if (dlg.DoModal() == IDOK) ShowFactor(IDC_ZONE_REF_CEIL, dlg.m_dRef);
}

void CCalcZoneDialog::OnPickSurfRef() {
  CWorkSurfaceRefDialog dlg;
  if (dlg.DoModal() == IDOK) ShowFactor(IDC_ZONE_REF_SURF, dlg.m_dRef);
}

void CCalcZoneDialog::OnPickRefCombin() {
  RefCombinDialog dlg;
  if (dlg.DoModal() != IDOK) return;
  // The three factors come as one combination, so they are set together in the zone and in the
  // fields; a cancelled choice changes none of them.
  m_zone.refCeil = dlg.m_dCeil;
  m_zone.refWall = dlg.m_dWall;
  m_zone.refSurf = dlg.m_dSurf;
  ShowFactor(IDC_ZONE_REF_CEIL, m_zone.refCeil);
  ShowFactor(IDC_ZONE_REF_WALL, m_zone.refWall);
  ShowFactor(IDC_ZONE_REF_SURF, m_zone.refSurf);
}

void CCalcZoneDialog::OnPlacement() {
  CElemPlaceGeomDialog dlg;
  // The placement dialog gets a pointer to the zone's own data, not a copy, so m_zone must not be
  // replaced while it is open.
  dlg.m_pData = &m_zone.placement;
  double degrees = 0.0;
  if (!ReadNumber(IDC_ZONE_DIRECTION, degrees)) return;
  dlg.SetDirectionAngle(degrees * 3.141592653589793 / 180.0);
  dlg.m_idOutline = m_idContour;
  dlg.m_dHeight = m_zone.mountHeight;
  if (dlg.DoModal() != IDOK) return;
  m_zone.mountHeight = dlg.m_dHeight;
  // Written with far more digits than the other fields, because the exchange reads this text back
  // into mountHeight on acceptance and a shorter one would round the height.
  SetDlgItemText(IDC_ZONE_MOUNT_HEIGHT, FormatDouble(m_zone.mountHeight, 15));
}

void CCalcZoneDialog::OnPickMedia() {
  CMediaDialog dlg;
  if (dlg.DoModal() != IDOK) return;
  m_zone.media = dlg.m_strName;
  m_sMediaCode = dlg.m_strCode;
  // The combo is reduced to the picked media and that item is selected, since AcceptZone takes the
  // media from the combo's selection.
  m_MediaCombo.ResetContent();
  m_MediaCombo.SetCurSel(m_MediaCombo.AddString(m_zone.media));
}

void CCalcZoneDialog::OnPickFireZone() {
  CFireZoneDialog dlg;
  if (dlg.DoModal() != IDOK) return;
  // AcceptZone does not read this field back, so the zone member must be set here; the control
  // only shows it. The same holds for the zone picked in OnPickBreakZone.
  m_zone.fireZone = dlg.m_strZone;
  SetDlgItemText(IDC_ZONE_FIRE, m_zone.fireZone);
}

void CCalcZoneDialog::OnPickBreakZone() {
  CBreakZoneDialog dlg;
  if (dlg.DoModal() != IDOK) return;
  m_zone.breakZone = dlg.m_strZone;
  SetDlgItemText(IDC_ZONE_BREAK, m_zone.breakZone);
}
