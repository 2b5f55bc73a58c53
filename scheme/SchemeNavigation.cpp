#include "scheme/SchemeNavigation.h"

#include <cwchar>
#include <iterator>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcEdOutput.h"
#include "scheme/ConnectList.h"
#include "scheme/ConnectRecStore.h"
#include "scheme/FormCircuit.h"
#include "shell/DocData.h"

namespace {

// The element's current input and output numbers (KVE_CONDITION 65, 66), 0 where they cannot be read; the
// record opened once for both.
struct CurrentEnds {
  short in = 0, out = 0;
  explicit CurrentEnds(const ads_name elem) {
    const CElemRecordRead condition(IdFromEName(elem), L"KVE_CONDITION");
    int v = 0;
    if (condition.GetInt(65, v)) in = static_cast<short>(v);
    if (condition.GetInt(66, v)) out = static_cast<short>(v);
  }
};

CString Designation(const ads_name elem) {
  CString d;
  GetElemString(elem, L"KVE_DRAW", 2, d);
  return d;
}

void PrintWalkMessage(const wchar_t* format, const ads_name elem, const CString& pole) {
  const wchar_t* shown = pole == L"A" ? L"L1" : pole == L"B" ? L"L2" : pole == L"C" ? L"L3" : pole.GetString();
  CString message;
  message.Format(format, Designation(elem).GetString(), shown);
  ncutPrintf(L"\n%s\n", message.GetString());
}

int Count(const ConnectRec* list) {
  int n = 0;
  for (; list; list = list->next) ++n;
  return n;
}

bool HandleEnt(const CString& handle, ads_name ent) { return ncdbHandEnt(handle.GetString(), ent) == RTNORM; }

CString HandleText(NcDbObjectId id) {
  wchar_t buf[17] = L"";
  id.handle().getIntoAsciiBuffer(buf, std::size(buf));
  return buf;
}

}  // namespace

std::vector<NcDbDatabase*> GetSchemeDrawBases() {
  DrawBaseArray bases;
  GetOpenedDrawBases(bases);
  std::vector<NcDbDatabase*> out;
  for (INT_PTR i = 0; i < bases.GetSize(); ++i) out.push_back(bases[i]);
  if (out.empty()) out.push_back(ncdbHostApplicationServices()->workingDatabase());
  return out;
}

bool HasPolusRecs(const ads_name elem, wchar_t letter) { return IsPolusDataExist(IdFromEName(elem), letter); }

namespace {

// HasPolusRecs for each letter, in one look at the dictionary: a live entry holds "KVE_POLUS" followed by the
// letter wherever the name holds it so.
void ReadPolusFlags(const NcDbDictionary* dict, bool& a, bool& b, bool& c, bool& p, bool& n, bool& g) {
  a = b = c = p = n = g = false;
  if (!dict) return;
  std::uint8_t letters = 0;
  for (const NcDbDictionary::Entry& e : dict->entries())
    if (IsLiveEntry(e)) letters |= PolusLetters(e.name.c_str(), e.name.size());
  bool* const flags[] = {&a, &b, &c, &p, &n, &g};
  for (int i = 0; i < 6; ++i) *flags[i] = (letters >> i) & 1u;
}

int CountOf(const bool (&flags)[6]) {
  int count = 0;
  for (bool x : flags) count += x;
  return count;
}

}  // namespace

int GetPolusFlags(const ads_name elem, bool& a, bool& b, bool& c, bool& p, bool& n, bool& g) {
  a = b = c = p = n = g = false;
  NcDbObjectId xdict;
  if (!GetExtDicId(IdFromEName(elem), xdict)) return 1;
  NcDbObjectPointer<NcDbDictionary> dict(xdict, NcDb::kForRead);
  if (dict) ReadPolusFlags(dict.object(), a, b, c, p, n, g);
  return 1;
}

int GetPolusCount(const ads_name elem) {
  bool f[6];
  GetPolusFlags(elem, f[0], f[1], f[2], f[3], f[4], f[5]);
  return CountOf(f);
}

int GetPolusCount(const NcDbDictionary* xdict) {
  bool f[6];
  ReadPolusFlags(xdict, f[0], f[1], f[2], f[3], f[4], f[5]);
  return CountOf(f);
}

namespace {

// GetNextElem's list, made in the store when there is one; with the formings of the command, the tagged links
// taken from them and the directed ones asked only where the dictionary names some.
void NextLinks(const ads_name elem, const CString& pole, short arrivalSide, short arrivalNumber, ConnectRec*& links,
               CConnectRecStore* store, CCircuitFormings* formings = nullptr) {
  const auto hard = [&](int number) {
    return store ? GetHardConnectList(elem, L"KVE_NEXT", pole.GetString(), number, true, *store)
                 : GetHardConnectList(elem, L"KVE_NEXT", pole.GetString(), number, true);
  };
  const CurrentEnds ends(elem);
  const short in = ends.in, out = ends.out;
  links = nullptr;
  if (!formings || formings->MayHoldNext(elem)) {
    if (arrivalNumber == in) links = hard(out);
    if (arrivalSide == 2 && !links) links = hard(arrivalNumber);
  }
  if (!store) {
    ConnectRec* tagged = GetConnectList(elem, L"KVE_NEXT", pole.GetString(), 0, 0, false);
    AppendConnectList(links, tagged);
    FreeConnectList(tagged);
    return;
  }
  // The tagged links as AppendConnectList copies them.
  ConnectRec* tagged = formings ? formings->ConnectList(elem, L"KVE_NEXT", pole.GetString(), *store)
                                : GetConnectList(elem, L"KVE_NEXT", pole.GetString(), 0, 0, false, *store);
  ConnectRec** tail = &links;
  while (*tail) tail = &(*tail)->next;
  for (const ConnectRec* t = tagged; t; t = t->next, tail = &(*tail)->next) *tail = CopyConnectRec(t, *store);
  store->Release(tagged);
}

}  // namespace

int GetNextElem(const ads_name elem, const CString& pole, short arrivalSide, short arrivalNumber, ConnectRec*& links) {
  NextLinks(elem, pole, arrivalSide, arrivalNumber, links, nullptr);
  return 1;
}

int GetNextElem(const ads_name elem, const CString& pole, short arrivalSide, short arrivalNumber, ConnectRec*& links,
                CConnectRecStore& store) {
  NextLinks(elem, pole, arrivalSide, arrivalNumber, links, &store);
  return 1;
}

int GetNextElem(const ads_name elem, const CString& pole, short arrivalSide, short arrivalNumber, ConnectRec*& links,
                CConnectRecStore& store, CCircuitFormings& formings) {
  NextLinks(elem, pole, arrivalSide, arrivalNumber, links, &store, &formings);
  return 1;
}

int GetPrevElem(const ads_name elem, const CString& pole, short arrivalSide, short arrivalNumber, ads_name previous,
                short& previousSide, short& previousNumber) {
  const CurrentEnds ends(elem);
  const short in = ends.in, out = ends.out;
  ConnectRec* hard = nullptr;
  if (arrivalNumber != 0) {
    if (arrivalNumber == out && arrivalSide == 2) hard = GetHardConnectList(elem, L"KVE_PREV", pole.GetString(), in, true);
    if (arrivalSide == 1 && !hard)
      hard = GetHardConnectList(elem, L"KVE_PREV", pole.GetString(), arrivalNumber, true);
  } else {
    hard = GetHardConnectList(elem, L"KVE_PREV", pole.GetString(), in, true);
  }
  ConnectRec* nodes = nullptr;
  const wchar_t* failure = nullptr;
  if (Count(hard) >= 2) {
    failure = L"Возврат предыдущего элемента: Два активных входа у элемента %s по полюсу %s по жёстким связям";
  } else {
    nodes = GetConnectList(elem, L"KVE_PREV", pole.GetString(), 0, 0, false);
    if (hard && nodes)
      failure = L"Возврат предыдущего элемента: Два активных входа у элемента %s по полюсу %s по жёстким и "
                L"двунапрвленным связям";
    else if (Count(nodes) >= 2)
      failure = L"Возврат предыдущего элемента: Два активных входа по двунапрвленным связям у элемента %s по полюсу %s";
    else if (!hard && !nodes)
      failure = L"Возврат предыдущего элемента: Обрыв от элемента %s по полюсу %s";
  }
  if (failure) {
    PrintWalkMessage(failure, elem, pole);
  } else {
    const ConnectRec* found = hard ? hard : nodes;
    ads_name_set(found->Partner, previous);
    previousSide = found->PartnerSide;
    previousNumber = found->PartnerNumber;
  }
  FreeConnectList(hard);
  FreeConnectList(nodes);
  return failure ? 0 : 1;
}

bool GetActiveSource(ads_name source) {
  CString handle;
  GetStringFromRootDic(L"KV_SCHEME_PREF", 308, handle);
  if (handle.IsEmpty()) {
    AfxMessageBox(L"Не задан активный источник питания");
    return false;
  }
  // An erased entity keeps its handle until the drawing is saved: it is no source any more.
  if (HandleEnt(handle, source)) {
    NcDbObjectId id;
    if (ncdbGetObjectId(id, source) == Nc::eOk && !id.isErased()) return true;
  }
  const std::vector<NcDbDatabase*> bases = GetSchemeDrawBases();
  if (bases.size() <= 1) {
    AfxMessageBox(L"Не найден установленный активным источник питания.Вероятно он был удалён");
    return false;
  }
  CString path;
  GetStringFromRootDic(L"KV_SCHEME_PREF", 307, path);
  if (path.IsEmpty()) {
    AfxMessageBox(L"Не задан активный источник питания");
    return false;
  }
  NcDbDatabase* holder = nullptr;
  for (std::size_t i = 1; i < bases.size() && !holder; ++i)
    if (bases[i] && path == CString(bases[i]->originalFileName())) holder = bases[i];
  if (!holder) {
    CString message;
    message.Format(L"Не открыт файл %s с активным источником питания, либо путь к файлу задан неверно",
                   path.GetString());
    AfxMessageBox(message.GetString());
    return false;
  }
  NcDbHostApplicationServices* services = ncdbHostApplicationServices();
  NcDbDatabase* working = services->workingDatabase();
  services->setWorkingDatabase(holder);
  const bool found = HandleEnt(handle, source);
  services->setWorkingDatabase(working);
  if (!found)
    AfxMessageBox(L"Не найден установленный активным источник питания. Вероятно он был либо удалён, либо его "
                  L"условное графическое отображение было заменено");
  return found;
}

// The element GetActiveSource would find: the handle in the current drawing, or else in the drawing named by 307.
// A handle alone is not enough, since two drawings of one network may each have an element with it.
bool IsActiveSource(NcDbObjectId elem) {
  CString active, path;
  GetStringFromRootDic(L"KV_SCHEME_PREF", 308, active);
  if (elem.isNull() || active.IsEmpty() || active != HandleText(elem)) return false;
  NcDbDatabase* working = ncdbHostApplicationServices()->workingDatabase();
  if (elem.database() == working) return true;
  ads_name here;
  if (HandleEnt(active, here)) return false;
  GetStringFromRootDic(L"KV_SCHEME_PREF", 307, path);
  return elem.database() && !path.IsEmpty() && path == CString(elem.database()->originalFileName());
}

bool IsActiveSource(const ads_name elem) {
  NcDbObjectId id;
  return ncdbGetObjectId(id, elem) == Nc::eOk && IsActiveSource(id);
}

void SetActiveSource(NcDbObjectId elem, bool make) {
  if (make) {
    ModStringInRootDic(L"KV_SCHEME_PREF", 307, ncdbHostApplicationServices()->workingDatabase()->originalFileName());
    ModStringInRootDic(L"KV_SCHEME_PREF", 308, HandleText(elem).GetString());
  } else if (IsActiveSource(elem)) {
    ModStringInRootDic(L"KV_SCHEME_PREF", 307, L"");
    ModStringInRootDic(L"KV_SCHEME_PREF", 308, L"");
  }
}

bool CheckSchemeSources(const CString& pole, bool stopAtSwitchedOff, bool activeOnly, int mode,
                        CCircuitFormings* formings) {
  const std::vector<NcDbDatabase*> bases = GetSchemeDrawBases();
  const std::vector<NcDbObjectId> sources =
      formings ? formings->SchemeSources(bases) : GetSchemeSources(GetSchemeElemList(bases));
  if (sources.empty()) {
    ncedAlert(L"В схеме нет источников питания. Возможно трансформаторы находятся в режиме промежуточных элементов");
    return false;
  }
  ads_name active = {0, 0};
  if (activeOnly && !GetActiveSource(active)) return false;
  bool ok = true, chosen = false;
  for (NcDbObjectId id : sources) {
    ads_name source;
    if (ncdbGetAdsName(source, id) != Nc::eOk) continue;
    if (activeOnly && !IsEqualEName(source, active)) continue;
    chosen = true;
    ncutPrintf(L"\nФормирователь цепей: выбран источник питания %s\n", Designation(source).GetString());
    if (ok)
      ok = formings ? formings->Form(source, pole.GetString(), stopAtSwitchedOff, mode, bases)
                    : FormCircuit(source, pole.GetString(), stopAtSwitchedOff, mode, bases);
  }
  if (activeOnly && !chosen) {
    // Without this the callers would go on over chains no former run has formed.
    CString message;
    message.Format(L"Элемент %s, установленный активным источником питания, не является источником питания",
                   Designation(active).GetString());
    AfxMessageBox(message.GetString());
    return false;
  }
  return ok;
}
