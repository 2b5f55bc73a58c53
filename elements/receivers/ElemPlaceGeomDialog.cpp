#include "elements/receivers/ElemPlaceGeomDialog.h"

#include <cmath>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Geometry.h"
#include "elements/receivers/LightingServices.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDatabase.h"
#include "shell/DialogNumbers.h"
#include "shell/NumberTexts.h"

BEGIN_MESSAGE_MAP(CElemPlaceGeomDialog, CDialog)
  ON_EN_CHANGE(IDC_PLACE_TOTAL, &CElemPlaceGeomDialog::OnChangeTotal)
  ON_EN_CHANGE(IDC_PLACE_ROWS, &CElemPlaceGeomDialog::OnChangeRows)
  ON_BN_CLICKED(IDC_PLACE_ROWS_COMPUTED, &CElemPlaceGeomDialog::OnRowsComputed)
  ON_BN_CLICKED(IDC_PLACE_ROWS_GIVEN, &CElemPlaceGeomDialog::OnRowsGiven)
END_MESSAGE_MAP()

namespace {

// What a field shows while it is typed: its number, or 0 for none (not yet given).
double TypedReal(const CWnd* dlg, int id) {
  CString text;
  dlg->GetDlgItemText(id, text);
  return WholeNumberText(text).value_or(0.0);
}
int TypedInt(const CWnd* dlg, int id) { return static_cast<int>(TypedReal(dlg, id)); }

// At acceptance an empty field is 0 (not given); any other text must be a whole count or a length of at
// least 0: "-2" rows or "1,5" m are refused with the framework's message.
bool ReadCount(CWnd* dlg, int id, int& value) { return ReadOptionalDlgNumber(dlg, id, 0, 100000, 0, value); }
bool ReadLength(CWnd* dlg, int id, double& value) {
  return ReadOptionalDlgNumber(dlg, id, 0.0, 100000.0, 0.0, value);
}

}  // namespace

CElemPlaceGeomDialog::CElemPlaceGeomDialog(CWnd* pParent) : CDialog(IDD_ELEM_PLACE_GEOM, pParent) {}

void CElemPlaceGeomDialog::SetDirectionAngle(double radians) {
  m_dAngle = radians;
  m_bAngleGiven = true;
}

bool CElemPlaceGeomDialog::HasFocus(int id) const {
  const CWnd* edit = GetDlgItem(id);
  return edit && CWnd::GetFocus() == edit;
}

void CElemPlaceGeomDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_PLACE_ANY_PER_ROW, m_nLayoutMode);
  DDX_Radio(pDX, IDC_PLACE_ROWS_COMPUTED, m_nRowsMode);
}

BOOL CElemPlaceGeomDialog::OnInitDialog() {
  if (m_pData) {
    m_nTotal = m_pData->m_nTotal;
    m_nRows = m_pData->m_nRows;
    m_nPerRow = m_pData->m_nPerRow;
    m_nLayoutMode = m_pData->m_nLayoutMode;
    m_nRowsMode = m_pData->m_nRowsMode;
    m_dRowPitch = m_pData->m_dRowPitch;
    m_dElemPitch = m_pData->m_dElemPitch;
    m_dRowEdge = m_pData->m_dRowEdge;
    m_dElemEdge = m_pData->m_dElemEdge;
  }
  // The grid is computed in the frame in which the positions are laid out.
  if (!m_bAngleGiven) m_dAngle = GetLayoutZoneAngle(m_idOutline);
  CDialog::OnInitDialog();
  GetDlgItem(IDC_PLACE_ROWS)->EnableWindow(m_nRowsMode != 0);
  SetDlgItemText(IDC_PLACE_TOTAL, FormatInt(m_nTotal));
  SetDlgItemText(IDC_PLACE_ROWS, FormatInt(m_nRows));
  SetDlgItemText(IDC_PLACE_PER_ROW, FormatInt(m_nPerRow));
  SetDlgItemText(IDC_PLACE_ROW_PITCH, FormatDouble(m_dRowPitch, 2));
  SetDlgItemText(IDC_PLACE_ELEM_PITCH, FormatDouble(m_dElemPitch, 2));
  SetDlgItemText(IDC_PLACE_ROW_EDGE, FormatDouble(m_dRowEdge, 2));
  SetDlgItemText(IDC_PLACE_ELEM_EDGE, FormatDouble(m_dElemEdge, 2));
  RecalcGrid();
  return TRUE;
}

void CElemPlaceGeomDialog::RecalcGrid() {
  if (m_idOutline.isNull()) return;
  const LightingServices& lighting = GetLightingServices();
  int rows = TypedInt(this, IDC_PLACE_ROWS), perRow = m_nPerRow;
  double rowPitch = 0.0, rowEdge = 0.0, elemPitch = 0.0, elemEdge = 0.0;
  if (!lighting.CalcLumGrid(lighting.GetPlineVertList(m_idOutline, m_dAngle), TypedInt(this, IDC_PLACE_TOTAL), 0,
                            m_nRowsMode, rows, perRow, rowPitch, rowEdge, elemPitch, elemEdge))
    return;
  m_nRows = rows;
  m_nPerRow = perRow;
  m_dRowPitch = rowPitch;
  m_dRowEdge = rowEdge;
  m_dElemPitch = elemPitch;
  m_dElemEdge = elemEdge;
  if (m_nRowsMode == 0) SetDlgItemText(IDC_PLACE_ROWS, FormatInt(m_nRows));
  SetDlgItemText(IDC_PLACE_PER_ROW, FormatInt(m_nPerRow));
  SetDlgItemText(IDC_PLACE_ROW_PITCH, FormatDouble(m_dRowPitch, 2));
  SetDlgItemText(IDC_PLACE_ROW_EDGE, FormatDouble(m_dRowEdge, 2));
  SetDlgItemText(IDC_PLACE_ELEM_PITCH, FormatDouble(m_dElemPitch, 2));
  SetDlgItemText(IDC_PLACE_ELEM_EDGE, FormatDouble(m_dElemEdge, 2));
}

void CElemPlaceGeomDialog::OnChangeTotal() {
  if (m_idOutline.isNull() || !HasFocus(IDC_PLACE_TOTAL)) return;
  const int total = TypedInt(this, IDC_PLACE_TOTAL);
  if (total == 0) return;
  m_nTotal = total;
  RecalcGrid();
}

void CElemPlaceGeomDialog::OnChangeRows() {
  if (m_idOutline.isNull() || !HasFocus(IDC_PLACE_ROWS)) return;
  const int total = TypedInt(this, IDC_PLACE_TOTAL);
  if (total == 0) {
    AfxMessageBox(L"Задайте вначале общее количество элементов");
    return;
  }
  CString text;
  GetDlgItemText(IDC_PLACE_ROWS, text);
  if (text.IsEmpty() || text == L"0") return;
  int rows = static_cast<int>(std::trunc(WholeNumberText(text).value_or(0.0)));
  if (rows <= 0) return;
  if (rows > total) {
    AfxMessageBox(L"Количество рядов не может быть больше количества элементов");
    rows = total;
    // The edit keeps the focus: its own change notice must find the corrected text.
    SetDlgItemText(IDC_PLACE_ROWS, FormatInt(rows));
  }
  m_nRows = rows;
  RecalcGrid();
}

void CElemPlaceGeomDialog::OnRowsComputed() {
  m_nRowsMode = 0;
  GetDlgItem(IDC_PLACE_ROWS)->EnableWindow(FALSE);
  RecalcGrid();
}

void CElemPlaceGeomDialog::OnRowsGiven() {
  m_nRowsMode = 1;
  GetDlgItem(IDC_PLACE_ROWS)->EnableWindow(TRUE);
  RecalcGrid();
}

void CElemPlaceGeomDialog::OnOK() {
  m_nLayoutMode = IsDlgButtonChecked(IDC_PLACE_ANY_PER_ROW) ? 0 : 1;
  m_nRowsMode = IsDlgButtonChecked(IDC_PLACE_ROWS_GIVEN) ? 1 : 0;
  int rows = 0, total = 0, perRow = 0;
  double rowPitch = 0.0, elemPitch = 0.0, rowEdge = 0.0, elemEdge = 0.0;
  // Each field is read in turn: the first refused one keeps the focus and the dialog open.
  if (!ReadCount(this, IDC_PLACE_ROWS, rows) || !ReadCount(this, IDC_PLACE_TOTAL, total) ||
      !ReadCount(this, IDC_PLACE_PER_ROW, perRow) || !ReadLength(this, IDC_PLACE_ROW_PITCH, rowPitch) ||
      !ReadLength(this, IDC_PLACE_ELEM_PITCH, elemPitch) || !ReadLength(this, IDC_PLACE_ROW_EDGE, rowEdge) ||
      !ReadLength(this, IDC_PLACE_ELEM_EDGE, elemEdge))
    return;
  bool ok = true;
  if (m_nRowsMode == 1 && rows == 0) {
    AfxMessageBox(L"Не задано количество рядов");
    ok = false;
  }
  if (total == 0) {
    AfxMessageBox(L"Не задано общее количество элементов");
    ok = false;
  }
  if (rows > 1 && rowPitch < 1e-5) {
    AfxMessageBox(L"Не задано расстояние между рядами");
    ok = false;
  } else if (rows == 1) {
    rowPitch = 0.0;
  }
  if (total > 1 && elemPitch < 1e-5 && total != rows) {
    AfxMessageBox(L"Не задано расстояние между элементами");
    ok = false;
  } else if (total == 1) {
    elemPitch = 0.0;
  }
  if (!ok) return;
  m_nRows = rows;
  m_nTotal = total;
  m_nPerRow = perRow;
  m_dRowPitch = rowPitch;
  m_dElemPitch = elemPitch;
  m_dRowEdge = rowEdge;
  m_dElemEdge = elemEdge;
  if (!UpdateData(TRUE)) return;
  if (m_pData) {
    m_pData->m_nTotal = m_nTotal;
    m_pData->m_nRows = m_nRows;
    m_pData->m_nPerRow = m_nPerRow;
    m_pData->m_nLayoutMode = m_nLayoutMode;
    m_pData->m_nRowsMode = m_nRowsMode;
    m_pData->m_dRowPitch = m_dRowPitch;
    m_pData->m_dElemPitch = m_dElemPitch;
    m_pData->m_dRowEdge = m_dRowEdge;
    m_pData->m_dElemEdge = m_dElemEdge;
  }
  EndDialog(IDOK);
}
