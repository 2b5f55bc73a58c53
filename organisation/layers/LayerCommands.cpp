#include "organisation/layers/LayerCommands.h"

#include <climits>
#include <cwchar>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "drawingdata/WorkingDatabase.h"
#include "organisation/layers/LayerGroups.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"

namespace {

const wchar_t* const kColorNames[7] = {L"красный", L"жёлтый", L"зелёный", L"голубой",
                                       L"синий",   L"фиолет.", L"чёрн/бел"};

bool IsStateLayer(const CString& layer) {
  return layer == kInactiveLayer || layer == kHighlightedLayer || layer.Find(L"Недействующие") >= 1;
}

}  // namespace

void MoveElemToBaseLayer(const ads_name elem) {
  CString layer;
  GetEntLayerName(layer, elem);
  if (!IsStateLayer(layer)) return;
  CString base;
  GetStringFromExtDic(elem, L"KVE_DRAW", 3, base);
  if (!base.IsEmpty()) {
    MoveEntToLayer(elem, base);
    return;
  }
  CString what[4];
  const int codes[4] = {1, 2, 4, 6};
  for (int i = 0; i < 4; ++i) GetStringFromExtDic(elem, L"KVE_WHAT", codes[i], what[i]);
  ncutPrintf(L"\nДля %s,%s,%s,%s не установлен базовый слой", what[0].GetString(), what[1].GetString(),
             what[2].GetString(), what[3].GetString());
}

void SetBaseLayer() {
  ElemFilterTexts filter;
  filter.purpose = L"Схемный элемент";
  resbuf* elems = GetElemList(WorkingDb(), false, 0, filter, false);
  for (const resbuf* rb = elems; rb; rb = rb->rbnext)
    if (rb->restype == RTENAME) MoveElemToBaseLayer(rb->resval.rlname);
  FreeRb(elems);
}

void MoveToCurLayer() {
  ncutPrintf(L"\nУкажите примитивы-->");
  ads_name ss;
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    ncedAlert(L"Не выбраны примитивы");
    return;
  }
  std::int32_t count = 0;
  if (ncedSSLength(ss, &count) != RTNORM) {
    AfxMessageBox(L"Невозможно определить количество выбранных примитивов");
    ncedSSFree(ss);
    return;
  }
  const CString current = GetCurLayerName();
  for (std::int32_t i = 0; i < count; ++i) {
    ads_name ent;
    if (ncedSSName(ss, i, ent) == RTNORM) MoveEntToLayer(ent, current);
  }
  ncedSSFree(ss);
}

CString ColorNameFromIndex(int index) {
  if (index >= 1 && index <= 7) return kColorNames[index - 1];
  CString text;
  text.Format(L"%d", index);
  return text;
}

int ColorIndexFromName(const wchar_t* name) {
  if (!name) return 0;
  for (int i = 0; i < 7; ++i)
    if (std::wcscmp(name, kColorNames[i]) == 0) return i + 1;
  const long value = std::wcstol(name, nullptr, 10);
  return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

CString GetLayerColorName(const wchar_t* layer) {
  NcCmColor color;
  NcDb::LineWeight weight = NcDb::kLnWtByLwDefault;
  GetLayerColorAndLineWeight(layer, color, weight);
  return ColorNameFromIndex(color.colorIndex());
}

bool CheckLayerName(const wchar_t* what, const wchar_t* name) {
  const std::wstring fault = ncdbSymbolNameFault(what, name);
  if (fault.empty()) return true;
  AfxMessageBox(fault.c_str());
  return false;
}

bool RenameLayer(const wchar_t* oldName, const wchar_t* newName) {
  if (!oldName || !newName || !*newName || std::wcscmp(oldName, newName) == 0) return false;
  NcDbDatabase* db = WorkingDb();
  NcDbObjectPointer<NcDbLayerTable> table(db ? db->layerTableId() : NcDbObjectId(), NcDb::kForRead);
  if (!table) return false;
  NcDbSymbolTableIterator* it = nullptr;
  if (table->newIterator(it) != Nc::eOk) return false;
  bool renamed = false, found = false;
  for (; !it->done() && !found; it->step()) {
    NcDbLayerTableRecord* rec = nullptr;
    if (it->getRecord(rec, NcDb::kForWrite) != Nc::eOk) continue;
    const wchar_t* name = nullptr;
    rec->getName(name);
    if (name && std::wcscmp(name, oldName) == 0) {
      found = true;
      renamed = rec->setName(newName) == Nc::eOk;
    }
    rec->close();
  }
  delete it;
  return renamed;
}

bool RenameLayerInLayerGroups(const wchar_t* oldName, const wchar_t* newName) {
  if (!oldName || !newName || !*newName || std::wcscmp(oldName, newName) == 0) return false;
  NcDbDatabase* db = WorkingDb();
  if (!db) return false;
  resbuf* chain = GetDicEntryChain(db->namedObjectsDictionaryId(), kLayerGroupsRec);
  bool changed = false;
  for (resbuf* rb = chain; rb; rb = rb->rbnext) {
    if (rb->restype == 301 && rb->resval.rstring && std::wcscmp(rb->resval.rstring, oldName) == 0) {
      nrx::setRbString(rb, newName);
      changed = true;
    }
  }
  if (changed) changed = SetDicEntryChain(db->namedObjectsDictionaryId(), chain, kLayerGroupsRec);
  FreeRb(chain);
  return changed;
}
