#include "scheme/ElemEditDispatch.h"

#include <algorithm>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/LabelOwner.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/FileDialog.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/win/WinUser.h"
#include "scheme/ElemEditServices.h"
#include "scheme/SelectElems.h"
#include "shell/CommandTable.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

ElemEditors g_ElemEditors;

namespace {

// What the editors are given: the list, the sources, the source (an id and an entity name) and the element.
struct EditArgs {
  ElemIds& list;
  ElemIds& sources;
  NcDbObjectId sourceId;
  ads_name sourceName;
  ads_name element;
};

template <class Fn, class... Args>
void Run(Fn fn, Args&&... args) {
  if (fn)
    fn(std::forward<Args>(args)...);
  else
    NotBuiltCommand();
}

// A row of the dispatch table: the code (2 group, 4 kind) the single edit compares and the one the group
// edit compares (0: the group edit has no such row), the words, and the call.
struct EditRow {
  int singleCode, groupCode;
  const wchar_t* word;
  const wchar_t* otherWord;
  void (*run)(const EditArgs&);
};

const EditRow kRows[] = {
    {2, 2, L"Источник питания", nullptr, [](const EditArgs& a) { Run(g_ElemEditors.redactSource, a.list, a.sourceId); }},
    {2, 2, L"Преобразователь", nullptr,
     [](const EditArgs& a) { Run(g_ElemEditors.redactTransforme, a.list, a.sourceId); }},
    {2, 2, L"Соединение", nullptr, [](const EditArgs& a) { Run(g_ElemEditors.redactConnection, a.list, a.sources); }},
    {2, 2, L"Аппарат защиты и управления", nullptr,
     [](const EditArgs& a) { Run(g_ElemEditors.redactCommut, a.list, a.sources); }},
    {2, 2, L"Электроприемник", nullptr, [](const EditArgs& a) { Run(g_ElemEditors.redactReceiver, a.list, a.sources); }},
    {2, 2, L"Устройство распределения и управления", nullptr,
     [](const EditArgs& a) { Run(g_ElemEditors.redactDistribDev, a.list, a.sources); }},
    {2, 2, L"Схемный элемент", nullptr,
     [](const EditArgs& a) { Run(g_ElemEditors.redactVarSchemeElem, a.list, a.sources); }},
    {2, 2, L"Кабеленесущее изделие", nullptr,
     [](const EditArgs& a) { Run(g_ElemEditors.redactCabelSupport, a.list, a.sources); }},
    {2, 2, L"Монтажное изделие", nullptr,
     [](const EditArgs& a) { Run(g_ElemEditors.redactWiringAccessore, a.list, a.sources); }},
    {2, 2, L"Точка связи схемы", nullptr,
     [](const EditArgs& a) { Run(g_ElemEditors.redactConnectPoint, a.list, a.sources); }},
    {2, 2, L"Зона защиты молниеотвода", nullptr,
     [](const EditArgs& a) { Run(g_ElemEditors.redactLightningProtectZone, a.list); }},
    {4, 2, L"Помещение", nullptr, [](const EditArgs& a) { Run(g_ElemEditors.redactRoom, a.list, a.sourceName); }},
    {4, 4, L"Выноска", nullptr, [](const EditArgs& a) { Run(g_ElemEditors.redactLeader, a.list); }},
    {4, 4, L"Лист", nullptr, [](const EditArgs& a) { Run(g_ElemEditors.redactPage, a.list, a.sourceName); }},
    {4, 4, L"Интерьер", nullptr, [](const EditArgs& a) { Run(g_ElemEditors.redactInterior, a.list, a.sourceName); }},
    {4, 2, L"Расчетная зона освещения", nullptr,
     [](const EditArgs& a) { Run(g_ElemEditors.redactCalcZone, a.list, a.sourceName); }},
    {4, 4, L"Ось тока время-токовой зоны", nullptr,
     [](const EditArgs& a) { Run(g_ElemEditors.redactCommutCurveXAxis, a.element); }},
    {4, 4, L"Ось времени время-токовой зоны", nullptr,
     [](const EditArgs& a) { Run(g_ElemEditors.redactCommutCurveYAxis, a.element); }},
    {4, 4, L"Начало к-т время-токовой зоны", nullptr,
     [](const EditArgs& a) { Run(g_ElemEditors.redactCommutCurveStartPoint, a.element); }},
    {4, 4, L"Сетка время-токовой зоны", nullptr,
     [](const EditArgs& a) { Run(g_ElemEditors.getSelectedCommuts, a.element); }},
    {4, 4, L"Кривая время-токовой зоны", nullptr,
     [](const EditArgs& a) { Run(g_ElemEditors.redactCommutCurve, a.element); }},
    {4, 0, L"NOMOGRAM_CROSS_LINE", L"NOMOGRAM_LINE",
     [](const EditArgs& a) { Run(g_ElemEditors.redactNomogrammLine, a.element); }},
};

// The group edit starts with the devices, receivers, distribution devices and connections.
constexpr int kGroupOrder[] = {3, 4, 5, 2, 6, 7, 8, 9, 10, 0, 1, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

bool Matches(const EditRow& row, const CString& value) {
  return value == row.word || (row.otherWord && value == row.otherWord);
}

constexpr int kAnswerColumns = 9;

const CString& Answer(const ElemSetTexts& texts, int row, int column) { return texts[row * kAnswerColumns + column]; }

bool HasBlock(const wchar_t* name) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  NcDbObjectPointer<NcDbBlockTable> table(db ? db->blockTableId() : NcDbObjectId(), NcDb::kForRead);
  return table.openStatus() == Nc::eOk && table->has(name);
}

}  // namespace

void EditElem(const ads_name elem, const ads_name picked) {
  ElemIds list{IdFromEName(elem)}, sources{IdFromEName(picked)};
  CString group, kind;
  GetElemString(elem, L"KVE_WHAT", 2, group);
  GetElemString(elem, L"KVE_WHAT", 4, kind);
  EditArgs args{list, sources, IdFromEName(picked), {picked[0], picked[1]}, {elem[0], elem[1]}};
  for (const EditRow& row : kRows)
    if (Matches(row, row.singleCode == 2 ? group : kind)) row.run(args);
}

void EditElemGroup(ElemIds& list, ElemIds& sources, const CString& /*purpose*/, const CString& group,
                   const CString& kind, const CString& /*cls*/) {
  if (list.empty()) return;
  EditArgs args{list, sources, list.front(), {0, 0}, {0, 0}};
  ncdbGetAdsName(args.sourceName, list.front());
  ads_name_set(args.sourceName, args.element);
  for (int index : kGroupOrder) {
    const EditRow& row = kRows[index];
    if (row.groupCode && Matches(row, row.groupCode == 2 ? group : kind)) row.run(args);
  }
}

void ElemGEdit() {
  ads_name elem, picked;
  if (!SelectElems(L"ЭЛЕМЕНТ ДЛЯ РЕДАКТИРОВАНИЯ", false, nullptr, elem, picked)) return;
  EditElem(elem, picked);
}

void ElemGroupEdit() {
  ElemSetTexts answer;
  resbuf* chosen = SelectElemSet(nullptr, 1, 4, ElemSetFlagsAllOff(), ElemSetFlagsAllOnExcept({14}), answer);
  if (!chosen) return;
  // The set names a labelled element again after each of its labels: each is edited once.
  ElemIds elems, labels;
  for (const resbuf* rb = chosen; rb; rb = rb->rbnext) {
    ElemIds& into = GetLabelState(rb->resval.rlname) != 0 ? labels : elems;
    const NcDbObjectId id = IdFromEName(rb->resval.rlname);
    if (std::find(into.begin(), into.end(), id) == into.end()) into.push_back(id);
  }
  FreeRb(chosen);

  CString purpose, group, kind, cls;
  int rows = 0, schemeRows = 0;
  for (int row = 1; row < 30; ++row) {
    if (Answer(answer, row, 0) == L"-") continue;
    purpose = Answer(answer, row, 0);
    group = Answer(answer, row, 1);
    kind = Answer(answer, row, 3);
    cls = Answer(answer, row, 5);
    ++rows;
    if (purpose == L"Схемный элемент") ++schemeRows;
  }
  if (schemeRows != 0 && schemeRows != rows) {
    AfxMessageBox(L"Недопустимое сочетание элементов для редактирования. Выбраны схемные и несхемные элементы", MB_OK);
    return;
  }
  if (schemeRows >= 2) group.Empty(), kind.Empty();
  ncutPrintf(L"\nВыбрано %d элементов и %d ярлыков", static_cast<int>(elems.size()), static_cast<int>(labels.size()));
  ElemIds sources = labels.empty() ? elems : labels;
  EditElemGroup(elems, sources, purpose, group, kind, cls);
}

void InsertComplexSchemElement() {
  CString path;
  {
    CTemporaryResourceOverride resources(ShellResourceModule());
    CFileDialog dlg(TRUE, nullptr, nullptr, 30, L"Файл dwg|*.dwg|", nullptr, 0, TRUE);
    if (dlg.DoModal() != IDOK) return;
    path = dlg.GetPathName();
  }
  // A cancelled point ends the command; only a block reference that the insert made is exploded, never an
  // older last entity left by a failed insert.
  ads_point point = {0, 0, 0};
  if (GetPointInput(nullptr, L"\nУКАЖИТЕ ТОЧКУ ВСТАВКИ СОСТАВНОГО ЭЛЕМЕНТА", 0, point) != RTNORM) return;
  ads_name before = {0, 0};
  const bool hadLast = ncdbEntLast(before) == RTNORM;
  // The host asks before it redefines a block the drawing has: a second composite element is brought in
  // over the first one's definition, so the question is answered yes.
  const CString block = L"FILE=" + path;
  if (HasBlock(L"FILE"))
    ncedCommandS(RTSTR, L"_INSERT", RTSTR, block.GetString(), RTSTR, L"Y", RT3DPOINT, point, RTSTR, L"1", RTSTR,
                 L"1", RTSTR, L"0", 0);
  else
    ncedCommandS(RTSTR, L"_INSERT", RTSTR, block.GetString(), RT3DPOINT, point, RTSTR, L"1", RTSTR, L"1", RTSTR,
                 L"0", 0);
  ads_name last;
  if (ncdbEntLast(last) != RTNORM || (hadLast && IsEqualEName(last, before))) return;
  if (NcDbObjectPointer<NcDbBlockReference>(IdFromEName(last), NcDb::kForRead).openStatus() != Nc::eOk) return;
  ncedCommandS(RTSTR, L"_EXPLODE", RTENAME, last, RTSTR, L"", 0);
}

void ip() {}
