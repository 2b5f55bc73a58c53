// The receiver dialog's confirmation: the checks of its fields, the catalogue refresh of the new receiver or
// of each edited one, the writing of the edited elements after the group-edit question, and the placement
// of new receivers.
#include <cmath>
#include <utility>

#include "catalogue/ElemSelectDialog.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/ElemGroupWrite.h"
#include "elements/insertion/InsertionServices.h"
#include "elements/insertion/PlaceElemBlocks.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "elements/receivers/LuminaireAxes.h"
#include "elements/receivers/ReceiverDialogFields.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdOutput.h"
#include "scheme/SchemeEditServices.h"
#include "shell/DialogNumbers.h"
#include "shell/FieldValidation.h"

namespace {


// The numeric check of a field that the template has, held to its quantity's domain; a missing field passes.
bool CheckField(CWnd* dlg, int id, const wchar_t* caption, const KvNumberDomain& domain, double& value) {
  CWnd* w = dlg->GetDlgItem(id);
  return !w || CheckEditNumber(w, caption, domain, value);
}
// A power typed in a field the user gives (the others follow it): a number from 0.
bool CheckGivenPower(CWnd* dlg, int id, const wchar_t* caption) {
  CWnd* w = dlg->GetDlgItem(id);
  double value = 0.0;
  return !w || !w->IsWindowEnabled() || CheckEditNumber(w, caption, KvDomain::NonNegative, value);
}
// Percentages of a quantity (the efficiency, the voltage deviations), from 0.1.
constexpr KvNumberDomain kPercent{0.1, 100.0};
// A coefficient: empty gives the unset value, otherwise a number from 0 to 1, refused with its caption.
bool Coefficient(CWnd* dlg, int id, const wchar_t* caption, double unset, double& value) {
  CWnd* w = dlg->GetDlgItem(id);
  return !w || CheckOptionalEditNumber(w, caption, KvDomain::Fraction, unset, value);
}

}  // namespace

void CInsertReceiverDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_bEdit && m_aElemIds.size() >= 2 && !m_ChangeStates.HasChanges() && !ConfirmGroupEdit()) {
    m_bSaveAsDefault = 0;
    return;
  }
  bool verdict = CheckData() != 0;
  m_bMotor = IsItemChecked(this, 595) ? 1 : 0;
  if (m_bMotor && (m_dNnt == 0.0 || m_dNst == 0.0 || m_dCmp == 0.0)) {
    AfxMessageBox(L"Электроприёмник отмечен как электродвигатель, но свойства электродвигателя не заданы.", MB_OK);
    verdict = false;
  }
  if (GetDlgItem(524)) m_sCalcGroup = ItemText(this, 524);
  if (GetDlgItem(525)) m_sCalcSubgroup = ItemText(this, 525);
  if (m_sCalcGroup.IsEmpty() || m_sCalcSubgroup.IsEmpty()) {
    AfxMessageBox(L"Не заданы расчётная группа или подгруппа", MB_OK);
    verdict = false;
  }
  // A utilisation factor is a share of the installed power, from 0.1.
  if (GetDlgItem(1035)) {
    if (ItemText(this, 1035).IsEmpty()) m_dKi = 1.0;
    else if (!CheckField(this, 1035, L"Коэфф. использования", KvNumberDomain{0.1, 1.0}, m_dKi)) verdict = false;
  }
  if (GetDlgItem(1094)) {
    if (ItemText(this, 1094).IsEmpty()) {
      AfxMessageBox(L"Для сооружения не задан коэффициент использования на установленную мощность", MB_OK);
      verdict = false;
    } else if (!Coefficient(this, 1094, L"Коэффициент спроса на установленную мощность", kCatalogUnset,
                            m_dKsInstalled)) {
      verdict = false;
    }
  }
  const struct {
    int id;
    const wchar_t* caption;
    double* value;
  } demands[] = {{1093, L"Коэфф. спроса, распред. уровень", &m_dKsDistrib},
                 {1096, L"Коэфф. спроса, вводной уровень", &m_dKsInput},
                 {1097, L"Коэфф. спроса, вводной уровень", &m_dKsSubstation}};
  for (const auto& d : demands)
    if (!Coefficient(this, d.id, d.caption, kCatalogUnset, *d.value)) verdict = false;
  // The group coefficient is always shown; an empty field reads as 0, as it was stored before.
  if (!Coefficient(this, 1095, L"Коэфф. спроса, групповой уровень", 0.0, m_dKsGroup)) verdict = false;
  CString* building[4] = {&m_sKnotGroup, &m_sKnotSubgroup, &m_sKnotProfile, &m_sKnotRoom};
  for (int i = 0; i < 4; ++i)
    if (GetDlgItem(528 + i)) *building[i] = ItemText(this, 528 + i);
  // A refused S (a decimal comma, an empty field) refuses the confirmation as every other check does, and
  // keeps the S the dialog had; the powers given beside it must be numbers too.
  // Each power field goes by its caption in every message.
  double s = Snom;
  bool powersRead = CheckField(this, 1052, L"Sном", KvDomain::NonNegative, s);
  if (powersRead) Snom = m_nPowerUnit == 0 ? s / 1000.0 : s;
  if (!CheckGivenPower(this, 1050, L"Pном") || !CheckGivenPower(this, 1053, L"Qном")) powersRead = false;
  if (!powersRead) {
    verdict = false;
  } else if (Snom == 0.0) {
    // No power: the field the user gives it in (S unless P or Q is the given one) is named.
    const wchar_t* caption = L"Sном";
    for (auto [id, name] : {std::pair{1050, L"Pном"}, {1053, L"Qном"}})
      if (const CWnd* w = GetDlgItem(id); w && w->IsWindowEnabled()) caption = name;
    if (const CWnd* w = GetDlgItem(1052); !w || w->IsWindowEnabled()) caption = L"Sном";
    CString text;
    text.Format(FieldText::TooLow, caption);
    AfxMessageBox(text, MB_OK);
    verdict = false;
  }
  // cos φ must be a number from 0 to 1: a refused one changes none of the powers.
  double cos = CosFi;
  if (GetDlgItem(1051) && !CheckEditNumber(GetDlgItem(1051), L"Cos", KvDomain::NonNegative, cos)) {
    verdict = false;
  } else if (cos > 1.0 || cos < 0.0) {
    AfxMessageBox(L"Недопустимый косинус", MB_OK);
    verdict = false;
  } else {
    CosFi = cos;
    Pnom = Snom * CosFi;
    Qnom = Snom * std::sin(std::acos(CosFi));
  }
  // A class whose catalogue row allows no load kind leaves the list empty; the receiver would be saved
  // without one and the check of its cos φ skipped.
  if (const CWnd* kinds = GetDlgItem(1691); kinds && static_cast<const CComboBox*>(kinds)->GetCount() == 0) {
    AfxMessageBox(L"Для класса " + ClassName + L" в базе не задан допустимый характер нагрузки", MB_OK);
    verdict = false;
  }
  double least = 0.0;
  GetRealFromRootDic(L"KV_SCHEME_PREF", 46, least);
  const bool mixed = m_sLoadKind == L"Активный и индуктивный" || m_sLoadKind == L"Активный и ёмкостной";
  const bool reactive = m_sLoadKind == L"Ёмкостной" || m_sLoadKind == L"Индуктивный";
  if ((mixed && CosFi < least) || (reactive && CosFi != 0.0) || (m_sLoadKind == L"Активный" && CosFi != 1.0)) {
    AfxMessageBox(L"Для заданного характера нагрузки недопустимый косинус", MB_OK);
    verdict = false;
  }
  const struct {
    int id;
    const wchar_t* caption;
    KvNumberDomain domain;
    double* value;
  } numbers[] = {{1693, L"КПД", kPercent, &m_dEfficiency},
                 {1692, L"Кратн.Iпуск", {1.0, KvDomain::kLargest}, &m_dStartMultiple},
                 {1694, L"dUном", kPercent, &m_dDeviationNormal},
                 {1695, L"dUавар", kPercent, &m_dDeviationEmergency},
                 {1696, L"dUпуск", kPercent, &m_dDeviationStart},
                 {1742, L"Время пуска", KvDomain::NonNegative, &m_dStartTime}};
  for (const auto& n : numbers)
    if (!CheckField(this, n.id, n.caption, n.domain, *n.value)) verdict = false;
  m_nReserve = IsItemChecked(this, 1049) ? 1 : 0;

  bool closed = false;
  if (!m_bEdit) {
    if (!RefreshCatalogData(NcDbObjectId(), NcDbObjectId(), false)) {
      CheckCatalogConflict();
    } else if (verdict) {
      closed = true;
      if (m_bSaveAsDefault) {
        SaveAsDefaults();
        CloseElemDatabase();
        EndDialog(IDCANCEL);
      } else {
        CSchemeElemInsertDialog::OnOK();
      }
    }
  } else {
    closed = EditElems(verdict);
  }
  if (!closed) m_bSaveAsDefault = 0;
}

bool CInsertReceiverDialog::EditElems(bool verdict) {
  SaveScratchCopy();
  const bool group = m_aElemIds.size() > 1;
  int failed = 0;
  for (NcDbObjectId elem : m_aElemIds)
    if (!RefreshCatalogData(elem, elem, group)) ++failed;
  bool catalogueToo = true;
  if (failed > 0) {
    CElementsRedactMessageDialog ask(this);
    ask.m_nElemCount = static_cast<int>(m_aElemIds.size());
    ask.m_nFailedCount = failed;
    const INT_PTR choice = ask.DoModal();
    if (choice != 6 && choice != 7) {
      ReadScratchCopy();
      return false;
    }
    catalogueToo = choice == 6;
  }
  if (!verdict) {
    ReadScratchCopy();
    return false;
  }
  ReadScratchCopy();
  CSchemeElemInsertDialog::OnOK();
  for (std::size_t i = 0; i < m_aElemIds.size(); ++i) {
    NcDbObjectId elem = m_aElemIds[i];
    NcDbObjectId source = PickedSourceOf(elem);
    const bool matched = RefreshCatalogData(elem, source, group) != 0;
    m_bWriteCatalogue = matched && catalogueToo ? 1 : 0;
    if (m_bSaveAsDefault) {
      ncutPrintf(L"\nСохранение в шаблоне чертежа\n");
      SaveAsDefaults();
      ReadScratchCopy();
      continue;
    }
    CString designation;
    GetElemString(elem, L"KVE_DRAW", 2, designation);
    ncutPrintf(L"\nРедактирование элемента %s\n", designation.GetString());
    const NcDbObjectId before = elem;
    WriteElemData(elem, source, false, true);
    m_aElemIds[i] = elem;
    for (NcDbObjectId& picked : m_aPrimitiveIds)
      if (picked == before) picked = source;
    ads_name name;
    ncdbGetAdsName(name, source);
    UpdateElemMarking(name, L"Не изменять");
    // The next element starts again from what the user set.
    ReadScratchCopy();
  }
  return true;
}

bool CInsertReceiverDialog::CreateLuminaireObject(const NcGePoint3d& at, ads_name made) {
  return MakeLumImage(at, m_sBlockName, m_LumDraw.imageLength, m_LumDraw.imageWidth, m_LumDraw.imageHeight,
                      m_dBlockScale, m_dTilt, m_dAzimuth, m_bTurnOrder != 0, m_dBeamEndHeight, made);
}

int CInsertReceiverDialog::PlaceReceivers(NcDbObjectIdArray& ids) {
  const double k = IsMillimetreDrawing() ? 1000.0 : 1.0;
  std::vector<NcGePoint3d> points;
  if (!m_PlaceContour.isNull()) {
    LayOutElemsInRoom(m_PlaceContour, m_Placement.m_nLayoutMode, m_Placement.m_nRows, m_Placement.m_dRowPitch * k,
                      m_Placement.m_dElemPitch * k, m_Placement.m_dRowEdge * k, m_Placement.m_dElemEdge * k,
                      m_dInstallHeight * k, points);
  }
  // The placement chosen in the dialog (mode 2, "объект") is the primitive type of the new receivers.
  if (m_nPlacementMode == 2) m_nPrimitiveType = 2;
  if (m_nPrimitiveType == 2 && ClassName != L"Светильник") {
    m_nPrimitiveType = 0;
    if (m_nPlacementMode == 2) m_nPlacementMode = 0;
  }
  if (m_nPrimitiveType != 2) return PlaceElemBlocks(*this, ids, std::move(points)) ? 1 : 0;
  // Luminaire objects: one at each layout point, or at the one point the user gives.
  if (points.empty()) {
    NcGePoint3d at;
    if (GetPointInputFrom(nullptr, L"ТОЧКА УСТАНОВКИ-->", 0, at) != RTNORM) return 0;
    at.z = m_dInstallHeight * k;
    points.push_back(at);
  }
  for (const NcGePoint3d& at : points) {
    ads_name made;
    if (CreateLuminaireObject(at, made)) ids.push_back(IdFromEName(made));
  }
  return 1;
}
