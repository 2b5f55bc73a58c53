#include "calculations/shortcircuit/ShortReportTable.h"

#include <cmath>
#include <vector>

#include "calculations/loads/LepLength.h"
#include "calculations/shortcircuit/ChainSums.h"
#include "reports/common/InsertReportDialog.h"
#include "reports/common/ReportTable.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbTable.h"
#include "platform/win/WinUser.h"
#include "shell/NumberTexts.h"

namespace {

const wchar_t* const kTitles[24] = {
    L"Ток 3-фазного металлического КЗ на входе элемента \"%s\" Iкз3н(дм)=Еил/(Z1*√3)=%sА",
    L"Ток 3-фазного металлического КЗ на выходе элемента \"%s\" Iкз3к(дм)=Еил/(Z1*√3)=%sА",
    L"Ток 3-фазного металлического КЗ в середине элемента \"%s\" Iкз3с(дм)=Еил/(Z1*√3)=%sА",
    L"Ток 3-фазном дугового КЗ на входе элемента \"%s\" Iкз3н(дд)=Еил/(Z1*√3)=%sА",
    L"Ток 3-фазного дугового КЗ на выходе элемента \"%s\" Iкз3к(дд)=Еил/(Z1*√3)=%sА",
    L"Ток 3-фазного дугового КЗ в середине элемента \"%s\" Iкз3с(дд)=Еил/(Z1*√3)=%sА",
    L"Ток 2-фазного металлического КЗ на входе элемента \"%s\" Iкз2н(дм)=Еил/(2*Z1)=%sА",
    L"Ток 2-фазного металлического КЗ на выходе элемента \"%s\" Iкз2к(дм)=Еил/(2*Z1)=%sА",
    L"Ток 2-фазного металлического КЗ в середине элемента \"%s\" Iкз2с(дм)=Еил/(2*Z1)=%sА",
    L"Ток 2-фазного дугового КЗ на входе элемента \"%s\" Iкз2н(дд)=Еил/(2*Z1)=%sА",
    L"Ток 2-фазного дугового КЗ на выходе элемента \"%s\" Iкз2к(дд)=Еил/(2*Z1)=%sА",
    L"Ток 2-фазного дугового КЗ в середине элемента \"%s\" Iкз2с(дд)=Еил/(2*Z1)=%sА",
    L"Ток 1-фазного(через N) металлического КЗ на входе элемента \"%s\" Iкз1Nн(дм)=Еиф/Z0)=%sА",
    L"Ток 1-фазного(через N) металлического КЗ на выходе элемента \"%s\" Iкз1Nк(дм)=Еиф/Z0=%s",
    L"Ток 1-фазного(через N) металлического КЗ в середине элемента \"%s\" Iкз1Nс(дм)=Еиф/Z0=%sА",
    L"Ток 1-фазного(через N) дугового КЗ на входе элемента \"%s\" Iкз1Nн(дд)=Еиф/Z0=%sА",
    L"Ток 1-фазного(через N) дугового КЗ на выходе элемента \"%s\" Iкз1Nк(дд)=Еиф/Z0)=%sА",
    L"Токи 1-фазного(через N) дугового КЗ в середине элемента \"%s\" Iкз1Nс(дд)=Еиф/Z0=%sА",
    L"Ток 1-фазного(через PE) металлического КЗ на входе элемента \"%s\" Iкз1Gн(дм)=Еиф/Z0=%sА",
    L"Ток 1-фазного(через PE) металлического КЗ на выходе элемента \"%s\" Iкз1Gк(дм)=Еиф/Z0=%sА",
    L"Ток 1-фазного(через PE) металлического КЗ в середине элемента \"%s\" Iкз1Gс(дм)=Еиф/Z0=%sА",
    L"Ток 1-фазного(через PE) дугового КЗ на входе элемента \"%s\" Iкз1Gн(дд)=Еиф/Z0=%sА",
    L"Ток 1-фазного(через PE) дугового КЗ на выходе элемента \"%s\" Iкз1Gк(дд)=Еиф/Z0=%sА",
    L"Ток 1-фазного(через PE) дугового КЗ в середине элемента \"%s\" Iкз1Gс(дд)=Еиф/Z0=%sА",
};

constexpr int kTemplateColumns = 13;

// Which template columns a layout keeps, how many the table must have, and which a template loses (from the
// highest down).
struct Layout {
  std::vector<int> kept;
  unsigned required;
  std::vector<int> deleted;
};
const Layout kLayouts[4] = {
    {{0, 1, 2, 3, 11}, 5, {12, 10, 9, 8, 7, 6, 5, 4}},
    {{0, 1, 2, 3, 4, 5, 11}, 7, {12, 10, 9, 8, 7, 6}},
    {{0, 1, 2, 3, 6, 9, 11, 12}, 8, {10, 8, 7, 5, 4}},
    {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 12, {}},
};

// One report: the table and where each template column landed.
struct Report {
  NcDbTable* table;
  int at[kTemplateColumns];

  void put(int row, int column, const CString& text, NcDb::CellAlignment align) const {
    if (at[column] < 0 || row < 0 || static_cast<unsigned>(at[column]) >= table->numColumns()) return;
    table->setTextString(static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(at[column]), text);
    table->setAlignment(static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(at[column]), align);
  }
  void align(int row, int column, NcDb::CellAlignment align) const {
    if (at[column] < 0 || row < 0 || static_cast<unsigned>(at[column]) >= table->numColumns()) return;
    table->setAlignment(static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(at[column]), align);
  }
};

CString Milliohms(double ohms, int decimals) { return FormatDouble(ohms * 1000.0, decimals); }
// A path value in milliohms, left empty when it is nothing.
CString PathMilliohms(double ohms) { return ohms * 1000.0 > 1e-4 ? FormatDouble(ohms * 1000.0, 3) : CString(); }
CString Whole(double value) { return FormatDouble(value, 0); }

double RealOr(const ads_name elem, const wchar_t* rec, int code, double fallback) {
  double value = fallback;
  GetElemReal(elem, rec, code, value);
  return value;
}

// The line data after the element's description: its length and its per-metre impedance, or for the
// single-phase items its loop's when the link has a loop.
CString LineData(const ShortChainLinkRec* link, bool single) {
  const ads_name& e = link->Elem;
  CString length = Whole(GetLepLength(e, false, 0, L""));
  CString text;
  if (!single) {
    text.Format(L" L=%sм Zпрямое=(R=%f, Хе=%f) мОм/м", length.GetString(),
                RealOr(e, L"KVE_LEP_ELECTRICAL_CHAR", 39, 1e-10), RealOr(e, L"KVE_ELECTRICAL_CHAR", 48, 1e-10));
    return text;
  }
  if (!IsLepLink(link)) return text;
  double r = RealOr(e, L"KVE_LEP_ELECTRICAL_CHAR", 141, 1e-10), x = RealOr(e, L"KVE_LEP_ELECTRICAL_CHAR", 45, 1e-10);
  CString name;
  ads_name other = {0, 0};
  if (GetElemEName(e, L"KVE_CONDITION", 334, other) && IsValidEName(other) && !IsEqualEName(other, e)) {
    GetElemString(other, L"KVE_DRAW", 2, name);
    r = RealOr(e, L"KVE_LEP_ELECTRICAL_CHAR", 147, 1e-10);
    x = RealOr(e, L"KVE_LEP_ELECTRICAL_CHAR", 57, 1e-10);
  }
  if (link->R[3] > 1e-4 || link->R[4] > 1e-4) {
    if (name.IsEmpty())
      text.Format(L" L=%sм Zпетли \"Ф-0\"=(R=%f, Х=%f) мОм/м", length.GetString(), r, x);
    else
      text.Format(L" L=%sм Zпетли \"Ф-%s\"=(R=%f, Х=%f) мОм/м", length.GetString(), name.GetString(), r, x);
  } else {
    text.Format(L" L=%sм Zпрямое=(R=%f, Хе=%f) мОм/м", length.GetString(), r, x);
  }
  return text;
}

bool OnPhasePath(const ShortSourceChainRec* chain, const ShortChainLinkRec* link) {
  for (const ShortChainLinkRec* p = chain->PhaseLinks; p; p = p->next)
    if (IsEqualEName(p->Elem, link->Elem)) return true;
  return false;
}

}  // namespace

CResShortConditionDialog::CResShortConditionDialog(CWnd* pParent)
    : CInsertReportDialog(IDD_RES_SHORT_CONDITION, pParent) {}

void CResShortConditionDialog::DeleteColumns(NcDbTable* table, int first, int count) {
  if (!table || IsInstalledTable() || first < 0 || count <= 0) return;
  table->deleteColumns(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(count));
}

void FillShortReportTable(NcDbTable* table, CResShortConditionDialog& dlg, const ShortElemRec* elem,
                          const ShortSourceChainRec* chain, int item, bool heating, int firstRow) {
  if (!table || !elem || !chain || item < 0 || item >= 24) return;
  const int kind = item / 6, arc = item % 6 / 3, pos = item % 3;
  const bool single = item >= 12, pe = item >= 18;
  const Layout& layout = kLayouts[(single ? 2 : 0) + (heating ? 1 : 0)];

  // 1, 2. The columns of the layout.
  for (int column : layout.deleted) dlg.DeleteColumns(table, column, 1);
  if (table->numColumns() < layout.required) {
    CString text;
    text.Format(L"Шаблон не подходит для вывода данных. Требуется минимум %d столбцов", layout.required);
    AfxMessageBox(text, MB_OK);
    return;
  }
  Report out{table, {}};
  for (int& a : out.at) a = -1;
  for (std::size_t i = 0; i < layout.kept.size(); ++i) out.at[layout.kept[i]] = static_cast<int>(i);

  // 3. An installed table keeps nothing of an earlier report.
  if (dlg.IsInstalledTable())
    for (std::uint32_t r = 0; r < table->numRows(); ++r)
      if (r == 2 || r >= 5)
        for (std::uint32_t c = 0; c < layout.required && c < table->numColumns(); ++c) table->deleteContent(r, c);

  // 4, 5. The title with the current.
  const int rmsBlocks[3][2] = {{kBlockInRmsMetal, kBlockInRmsArc},
                               {kBlockOutRmsMetal, kBlockOutRmsArc},
                               {kBlockPointRmsMetal, kBlockPointRmsArc}};
  const double emf = single ? chain->Emf / std::sqrt(3.0) : chain->Emf;
  CString title;
  title.Format(kTitles[item], elem->Designation, Whole(chain->Currents[rmsBlocks[pos][arc]].I[kind]).GetString());
  table->setTextString(0, 0, title);

  // 6. The drawing's current text style for all rows.
  if (NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase()) table->setTextStyle(db->textstyle());

  // 7. The header row: the source, its EMF and the impedances of the fault.
  // The heated phase sums hold the two-phase metallic ones in the order output, input, point; the loop
  // triples the N and PE loops at the output, the input, the point.
  constexpr int kTwoMetal[3] = {4, 3, 5};
  const int heatPhase = kind == kFaultThree ? arc * 6 + pos : arc ? 9 + pos : kTwoMetal[pos];
  const int heatSingle = arc * 6 + (pe ? 3 : 0) + pos;
  constexpr int kLoopAt[3] = {2, 0, 4};
  const int loop = kLoopAt[pos] + (pe ? 1 : 0);
  const double faultR = !heating ? chain->Z1[pos][1]
                        : single ? chain->RHeatSingle[heatSingle]
                                 : chain->RHeatPhase[heatPhase];
  const int header = firstRow;
  out.align(header, 0, NcDb::kMiddleLeft);
  out.put(header, 1, chain->SourceDesignation, NcDb::kMiddleLeft);
  out.put(header, 2, FormatDouble(emf, 2), NcDb::kMiddleCenter);
  out.put(header, 3, Milliohms(faultR, 2), NcDb::kMiddleCenter);
  out.put(header, 11, Milliohms(chain->Z1[pos][2], 2), NcDb::kMiddleCenter);
  if (single) {
    const double returnR = heating ? chain->RHeatReturn[heatSingle] : chain->ZReturn[(pe ? 3 : 0) + pos][1];
    const double loopR = heating ? chain->RHeatLoop[heatSingle] : chain->ZLoop[loop][1];
    out.put(header, 6, Milliohms(returnR, 2), NcDb::kMiddleCenter);
    out.put(header, 9, Milliohms(loopR, 2), NcDb::kMiddleCenter);
    out.put(header, 12, Milliohms(chain->ZLoop[loop][2], 2), NcDb::kMiddleCenter);
  }

  // 8, 9. The path: the phase links, then the N or PE links off the phase path.
  std::vector<const ShortChainLinkRec*> links;
  for (const ShortChainLinkRec* l = chain->PhaseLinks; l; l = l->next) links.push_back(l);
  if (single)
    for (const ShortChainLinkRec* l = pe ? chain->ProtectiveLinks : chain->NeutralLinks; l; l = l->next)
      if (!OnPhasePath(chain, l)) links.push_back(l);
  const int b = 2 * pos + arc;
  const int place = pe ? 2 : 1, loopPlace = pe ? 4 : 3, heatReturn = pe ? 5 : 4, heatLoop = pe ? 7 : 6;
  int row = header + 3;
  for (const ShortChainLinkRec* l : links) {
    for (int c = 0; c < kTemplateColumns; ++c) out.align(row, c, c < 3 ? NcDb::kMiddleLeft : NcDb::kMiddleCenter);
    out.put(row, 0, l->Designation, NcDb::kMiddleLeft);
    out.put(row, 1, l->Type, NcDb::kMiddleLeft);
    CString what;
    GetElemString(l->Elem, L"KVE_WHAT", 303, what);
    if (CString(l->Kind) == L"Соединение") what += LineData(l, single);
    out.put(row, 2, what, NcDb::kMiddleLeft);
    out.put(row, 3, PathMilliohms(l->R[0]), NcDb::kMiddleCenter);
    out.put(row, 11, PathMilliohms(l->X[0]), NcDb::kMiddleCenter);
    if (single) {
      out.put(row, 6, PathMilliohms(l->R[place]), NcDb::kMiddleCenter);
      out.put(row, 9, PathMilliohms(l->R[loopPlace]), NcDb::kMiddleCenter);
      out.put(row, 12, PathMilliohms(l->X[loopPlace]), NcDb::kMiddleCenter);
    }
    if (heating) {
      const double temperature = l->EndTemperature[b][kind], heated = l->RHeat[b][kind];
      if (temperature != 0 && (!single || heated * 1000.0 > 1e-4))
        out.put(row, 4, Whole(temperature), NcDb::kMiddleCenter);
      out.put(row, 5, PathMilliohms(heated), NcDb::kMiddleCenter);
      if (single) {
        if (temperature != 0) out.put(row, 7, Whole(temperature), NcDb::kMiddleCenter);
        out.put(row, 8, PathMilliohms(l->RHeat[b][heatReturn]), NcDb::kMiddleCenter);
        out.put(row, 10, PathMilliohms(l->RHeat[b][heatLoop]), NcDb::kMiddleCenter);
      }
    }
    NextTableRow(table, row);
  }

  // 10. The arc's resistance, as the element's conditions hold it.
  if (arc) {
    out.put(row, 1, L"Сопротивление дуги", NcDb::kTopLeft);
    out.put(row, 3, FormatDouble(RealOr(elem->Elem, L"KVE_CONDITION", 54, 0.0), 3), NcDb::kMiddleCenter);
    NextTableRow(table, row);
  }
}

void AddShortReportResources(HINSTANCE module) {
  if (KvFindDialogTemplate(module, IDD_RES_SHORT_CONDITION)) return;
  constexpr DWORD kText = WS_VISIBLE | SS_LEFT;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  constexpr DWORD kCombo = WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL;
  constexpr DWORD kReport = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL;
  KvAddDialogTemplate(
      module,
      {IDD_RES_SHORT_CONDITION, L"IDD_RES_SHORT_CONDITION", L"Формирование спецификации",
       WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, {0, 0, 560, 400},
       {{-1, L"Static", kText, L"М шаблона", {10, 10, 90, 24}},
        {IDC_REPORT_TEMPLATE_SCALE, L"Edit", kEdit, L"", {95, 8, 170, 24}},
        {-1, L"Static", kText, L"М док-та", {190, 10, 260, 24}},
        {IDC_REPORT_DOC_SCALE, L"ComboBox", kCombo, L"", {265, 8, 360, 120}},
        {-1, L"Static", kText, L"Шаблоны документов", {10, 34, 300, 48}},
        {IDC_REPORT_TEMPLATES, L"SysListView32", kReport, L"", {10, 50, 550, 200}},
        {-1, L"Static", kText, L"Группы слоёв документов", {10, 210, 200, 224}},
        {IDC_REPORT_LAYER_GROUPS, L"ComboBox", kCombo, L"", {205, 208, 550, 320}},
        {-1, L"Static", kText,
         L"При использовании установленной таблицы она должна соответствовать количеству фаз тока КЗ, а также "
         L"учёту нагрева проводников при КЗ",
         {10, 236, 550, 276}},
        {-1, L"Static", kText, L"Начальный номер строк с данными АКАД-таблицы", {10, 290, 400, 304}},
        {IDC_REPORT_START_ROW, L"Edit", kEdit, L"", {410, 288, 550, 304}},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", {360, 366, 450, 388}},
        {IDCANCEL, L"Button", kPush, L"Отказаться", {460, 366, 550, 388}}}});
}
