// The lines from the current load or knot back to the source in the result dialog, and the stepwise change
// of one line's cable with the recalculation of the source's network.
#include "calculations/loads/LepLength.h"
#include "calculations/network/FullCalcDialog.h"
#include "calculations/network/FullNet.h"
#include "calculations/network/LineCableStep.h"
#include "calculations/network/NetworkResources.h"
#include "calculations/network/SourceNetworks.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "elements/insertion/CalcTextServices.h"
#include "platform/mfc/MessageBox.h"
#include "scheme/SchemeEditServices.h"
#include "scheme/SchemeNavigation.h"
#include "shell/NumberTexts.h"

namespace {

resbuf* NewENameRb(const ads_name e) {
  resbuf* rb = ncutNewRb(RTENAME);
  CopyEName(rb->resval.rlname, e);
  return rb;
}

}  // namespace

void CFullCalcDialog::LineRowValues(int row, const ads_name lep, int sectionDecimals) {
  int count = 0;
  GetElemInt(lep, L"KVE_CONSTRUCTION", 66, count);
  m_LineList.SetItemText(row, m_nCountCol, FormatInt(count));
  double section = 0;
  GetElemReal(lep, L"KVE_CONSTRUCTION", 55, section);
  m_LineList.SetItemText(row, m_nSectionCol, IsUnset(section) ? CString(L"не задано") : FormatDouble(section, sectionDecimals));
  NcDbObjectId id;
  ncdbGetObjectId(id, lep);
  m_LineList.SetItemText(row, m_nLossCol,
                         CallCalcText(g_CalcTextServices.elemLoss, id, L"001000000000001", false, false, L""));
  double unom = 0;
  GetElemReal(lep, L"KVE_ELECTRICAL_CHAR", 40, unom);
  m_LineList.SetItemText(row, m_nUnomCol, FormatDouble(unom, 2));
  CString construction;
  GetElemString(lep, L"KVE_CONSTRUCTION2", 301, construction);
  m_LineList.SetItemText(row, m_nConstructionCol, construction);
}

void CFullCalcDialog::FillLineList() {
  FreeRb(m_pLines);
  m_LineList.DeleteAllItems();
  if (!m_bHasStart) return;
  const bool undesigned = IsDlgButtonChecked(IDC_NET_SHOW_UNDESIGNED) == BST_CHECKED;
  const bool unprotected = IsDlgButtonChecked(IDC_NET_SHOW_UNPROTECTED) == BST_CHECKED;
  ads_name elem = {0, 0};
  CopyEName(elem, m_StartElem);
  short side = 1, number = 0;
  resbuf** tail = &m_pLines;
  // Each step goes one element nearer the source; a scheme has fewer elements than this.
  for (int guard = 0; guard < 100000 && IsValidEName(elem); ++guard) {
    CString designation, kind, role, cls;
    GetElemString(elem, L"KVE_DRAW", 2, designation);
    GetElemString(elem, L"KVE_WHAT", 2, kind);
    GetElemString(elem, L"KVE_WHAT", 3, role);
    GetElemString(elem, L"KVE_WHAT", 4, cls);
    bool designed = false, protectedLine = false;
    GetElemBool(elem, L"KVE_CONDITION", 68, designed);
    GetElemBool(elem, L"KVE_CONDITION", 170, protectedLine);
    short end = 0;
    GetElemShort(elem, L"KVE_CONDITION", 63, end);
    if (role == L"Источник питания") break;
    ads_name prev = {0, 0};
    short prevSide = 0, prevNumber = 0;
    if (GetPrevElem(elem, L"F", side, number, prev, prevSide, prevNumber) != 1) break;
    if (end == 1) break;
    if (kind == L"Соединение" && cls == L"Кабельное изделие" && (designed || undesigned) &&
        (protectedLine || unprotected)) {
      const int row = m_LineList.GetItemCount();
      m_LineList.InsertItem(row, designation);
      LineRowValues(row, elem, 2);
      m_LineList.SetItemText(row, m_nLengthCol, FormatDouble(GetLepLength(elem, false, 0, L""), 0));
      *tail = NewENameRb(elem);
      tail = &(*tail)->rbnext;
    }
    CopyEName(elem, prev);
    side = prevSide;
    number = prevNumber;
  }
}

void CFullCalcDialog::ApplyLineChange() {
  const int row = m_LineList.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) {
    AfxMessageBox(L"Не выбран элемент списка", MB_OK);
    return;
  }
  const resbuf* line = m_pLines;
  for (int i = 0; line && i < row; ++i) line = line->rbnext;
  if (!line) return;
  ads_name lep = {0, 0};
  CopyEName(lep, line->resval.rlname);
  StepLineCable(lep, m_bIncSection, m_bDecSection, m_bIncCount, m_bDecCount);
  LineRowValues(row, lep, 3);

  // The former results stay until the new ones are there: without a source or a result the dialog keeps
  // showing them.
  ads_name source = {0, 0};
  if (!GetActiveSource(source) || !m_pNetResult) return;
  resbuf* chain = nullptr;
  PowerCalcResult* fresh = CalcFullNet(source, m_pLoadNodes, m_pFault, false, m_nCalcMode, &chain, nullptr);
  if (!fresh) {
    FreeRb(chain);
    return;
  }
  int knotRow = m_KnotList.GetNextItem(-1, LVNI_SELECTED);
  if (knotRow < 0) {
    knotRow = 0;
    for (const PowerCalcKnot* k = m_pNetResult->phaseKnots; k && k != m_pKnot; k = k->next) ++knotRow;
  }
  const int loadRow = m_LoadList.GetCurSel();
  FreeCalcTextList(m_pReceivers);
  m_pLoad = nullptr;
  FreePowerCalcKnotList(m_pNetResult->phaseKnots);
  FreePowerCalcKnotList(m_pNetResult->neutralKnots);
  m_pNetResult->phaseKnots = fresh->phaseKnots;
  m_pNetResult->neutralKnots = fresh->neutralKnots;
  fresh->phaseKnots = fresh->neutralKnots = nullptr;
  FreePowerCalcResult(fresh);
  // The chain belongs to the stored entry; without one the dialog keeps the chain it was given.
  if (m_pNetEntry) {
    FreeRb(m_pNetEntry->receivers);
    m_pNetEntry->receivers = chain;
    m_pCalcChain = chain;
  } else {
    FreeRb(chain);
  }

  UpdateElemMarking(lep, L"Не изменять");

  const PowerCalcKnot* k = m_pNetResult->phaseKnots;
  for (int i = 0; k && i < knotRow; ++i) k = k->next;
  m_pKnot = k ? k : m_pNetResult->phaseKnots;
  if (!m_pKnot) return;
  m_pReceivers = CalcKnotReceivers(m_pNetResult, m_pKnot, m_pFault, false, m_nCalcMode, m_pCalcChain, nullptr);
  m_pLoad = m_pReceivers;
  if (loadRow >= 0) {
    const PowerCalcReceiver* r = m_pReceivers;
    for (int i = 0; r && i < loadRow; ++i) r = r->next;
    if (r) m_pLoad = r;
  }
  ShowValues();
}
