// The upgrade steps of luminaires and lighting zones: the refresh from the receiver catalogue (below 27),
// the photometric file name moved to its code (below 60), the refresh from the photometric file or the
// luminaire catalogue (below 61), and the zones' variants widened from four texts to six (below 62).
#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

#include "catalogue/DatabaseEx.h"
#include "catalogue/ElemSet.h"
#include "catalogue/LumDataStruct.h"
#include "catalogue/LumSet.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "drawingsetup/StepsEarly.h"
#include "drawingsetup/StepsMiddle.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/UpgradeServices.h"
#include "drawingsetup/UpgradeStepTools.h"
#include "platform/mfc/MessageBox.h"

namespace {

constexpr const wchar_t* kWhat = L"KVE_WHAT";
constexpr const wchar_t* kLamp = L"KVE_LTU_LAMPDATA";
constexpr const wchar_t* kLight = L"KVE_LIGHT_CHAR";

bool NamesPhotometricFile(const CString& text) {
  for (const wchar_t* part : {L"LDT", L"ldt", L"IES", L"ies"})
    if (text.Find(part) >= 0) return true;
  return false;
}

// The catalogue connection of a step, closed at its end.
class CStepCatalog {
 public:
  explicit CStepCatalog(const wchar_t* file) : m_open(OpenCatalogDatabase(file, &m_db)) {}
  ~CStepCatalog() {
    if (m_db.IsOpen()) m_db.Close();
  }
  bool IsOpen() const { return m_open; }
  CDatabase* Db() { return &m_db; }

 private:
  CDatabaseEx m_db;
  bool m_open;
};

// The luminaires a step has read, each once: a read that succeeds is kept under its key (the catalogue
// series, mark and table, or the photometric file) for the luminaires after it; one that fails is tried
// again, with its lines, for each luminaire that asks for it.
class CLuminaireReads {
 public:
  template <class Read>
  const LumDataStruct* Get(const CString& key, Read&& read, bool (*succeeded)(int)) {
    if (auto at = m_read.find(key); at != m_read.end()) return at->second.get();
    auto data = std::make_unique<LumDataStruct>();
    if (!succeeded(read(*data))) return nullptr;
    return m_read.emplace(key, std::move(data)).first->second.get();
  }

 private:
  std::map<CString, std::unique_ptr<LumDataStruct>> m_read;
};

CString ReadKey(std::initializer_list<CString> parts) {
  CString key;
  for (const CString& part : parts) key += part + L'\n';
  return key;
}

// The first lamp set of the luminaire whose designation is the lamp name; null when none is.
const LampSetRecord* FindLampSet(const LumDataStruct& data, const CString& lamp) {
  for (int i = 0; i < data.LampSetCount && i < LumCurveData::kLampSets; ++i)
    if (lamp == data.LampSets[i].LampType) return &data.LampSets[i];
  return nullptr;
}

// The photometric file of a luminaire: the folder of its catalogue table and series below Base, then its
// file name; empty when a part of it could lead out of that folder.
CString PhotometricPath(const CString& table, const CString& series, const CString& file) {
  for (const CString* part : {&table, &series})
    if (!part->IsEmpty() && !IsCatalogPathPart(*part)) return CString();
  if (!IsCatalogPathPart(file)) return CString();
  CString folder;
  GetCatalogBasePath(folder, L"Светильники.mdb", table, series);
  return folder + L"\\" + file;
}

bool ReadOne(int result) { return result == 1; }

// The luminaire's data from the catalogue or its photometric file; null when it is not read.
const LumDataStruct* ReadLuminaire(CStepCatalog& catalog, CLuminaireReads& reads, const ads_name elem) {
  const CString designation = ElemText(elem, kWhat, 8), file = ElemText(elem, kWhat, 9);
  const CString table = ElemText(elem, kWhat, 307), series = ElemText(elem, kWhat, 302);
  const UpgradeServices& s = g_UpgradeServices;
  if (designation == L"КИ.СВЕТИЛЬНИК") {
    if (!s.getLumFromBase) return nullptr;
    const CString mark = ElemText(elem, kWhat, 303);
    return reads.Get(
        ReadKey({L"", series, mark, table}),
        [&](LumDataStruct& data) { return s.getLumFromBase(catalog.Db(), series, mark, table, data, false); },
        ReadOne);
  }
  const bool ldt = designation == L"КИ.СВЕТИЛЬНИК.LDT", ies = designation == L"КИ.СВЕТИЛЬНИК.IES";
  if (!ldt && !ies) return nullptr;
  // A path a drawing text could lead out of Base is not read: the luminaire keeps its data.
  const CString path = PhotometricPath(table, series, file);
  if (path.IsEmpty()) return nullptr;
  auto* read = ldt ? s.getCurvesFromLdtFile : s.getCurvesFromIesFile;
  if (!read) return nullptr;
  return reads.Get(ReadKey({ldt ? L"LDT" : L"IES", path}),
                   [&](LumDataStruct& data) { return read(path, data, true); }, ReadOne);
}

void RefreshLuminaire(CStepCatalog& catalog, CLuminaireReads& reads, const ads_name elem) {
  const CString lamp = ElemText(elem, kLamp, 303);
  const LumDataStruct* data = ReadLuminaire(catalog, reads, elem);
  if (!data) return;
  const CString curves[] = {data->CurveNameAlongForw, data->CurveNameAlongBakw, data->CurveNameReprLeft,
                            data->CurveNameReprRight};
  for (int i = 0; i < 4; ++i) ModStringInExtDic(elem, kLight, i + 1, curves[i]);
  ModStringInExtDic(elem, kWhat, 301, data->Factory);
  ModRealInExtDic(elem, kLight, 43, static_cast<double>(data->MainCurves[2][0]));
  ModRealInExtDic(elem, kLight, 44, data->FluxBasis);
  if (const LampSetRecord* set = FindLampSet(*data, lamp)) {
    ModRealInExtDic(elem, kLamp, 40, set->PowerPerLamp);
    ModRealInExtDic(elem, kLamp, 50, set->FluxPerLamp);
    SetElemInt(elem, kLight, 60, set->LampCount);
  }
}

// The six texts of each group of four: the photometric file name moves to the sixth, the catalogue file
// name is the fifth.
resbuf* WidenedVariants(const resbuf* old) {
  std::vector<CString> texts;
  for (const resbuf* rb = old; rb; rb = rb->rbnext)
    texts.push_back(nrx::rbKind(rb->restype) == nrx::RbKind::String ? CString(rb->resval.rstring) : CString());
  resbuf* head = nullptr;
  resbuf** tail = &head;
  auto add = [&tail](const CString& text) {
    *tail = ncutNewRb(300);
    nrx::setRbString(*tail, text.GetString());
    tail = &(*tail)->rbnext;
  };
  for (std::size_t i = 0; i < texts.size(); i += 4) {
    const bool file = NamesPhotometricFile(texts[i]);
    add(file ? CString() : texts[i]);
    for (std::size_t k = i + 1; k < i + 4 && k < texts.size(); ++k) add(texts[k]);
    add(L"Светильники.mdb");
    add(file ? texts[i] : CString());
  }
  return head;
}

}  // namespace

void UpgradeBelow27(UpgradeRun& run) {
  if (!g_UpgradeServices.getLumFromBase) return;
  CStepCatalog catalog(L"Электроприемники.mdb");
  if (!catalog.IsOpen()) return;
  std::vector<CString> failed;
  CLuminaireReads reads;
  ForEachElem(StepElems(run, true, 0, {.cls = L"Светильник"}), [&](const ads_name elem) {
    int state = 0;
    if (!GetElemInt(elem, L"KVE_CONDITION", 69, state) || state != 0) return;
    const CString series = ElemText(elem, kWhat, 302), mark = ElemText(elem, kWhat, 303),
                  table = ElemText(elem, kWhat, 307), lamp = ElemText(elem, kLamp, 303);
    const LumDataStruct* data = reads.Get(
        ReadKey({series, mark, table}),
        [&](LumDataStruct& read) {
          return g_UpgradeServices.getLumFromBase(catalog.Db(), series, mark, table, read, false);
        },
        [](int result) { return result > 0; });
    if (data) {
      ModStringInExtDic(elem, kWhat, 309, data->Description);
      if (const LampSetRecord* set = FindLampSet(*data, lamp)) {
        ModStringInExtDic(elem, kLamp, 309, set->LampText);
        SetElemInt(elem, kLight, 60, set->LampCount);
      }
    } else if (std::find(failed.begin(), failed.end(), mark) == failed.end()) {
      failed.push_back(mark);
    }
  });
  if (failed.empty()) return;
  CString text = L"При обновлении светильников выявлены ошибки для марок: ";
  for (const CString& mark : failed) text += mark + L";";
  AfxMessageBox(text, MB_OK);
}

namespace {

void MovePhotometricFileName(const ads_name elem) {
  const CString photometry = ElemText(elem, kWhat, 302);
  if (!NamesPhotometricFile(photometry)) return;
  ModStringInExtDic(elem, kWhat, 9, photometry);
  ModStringInExtDic(elem, kWhat, 302, L"");
}

// The luminaire catalogue opened, and the luminaires read, once for the walk; a catalogue that does not open
// leaves every luminaire as it is.
UpgradeElemPass::Work RefreshLuminaires(const UpgradeRun&) {
  const UpgradeServices& s = g_UpgradeServices;
  if (!s.getLumFromBase && !s.getCurvesFromLdtFile && !s.getCurvesFromIesFile) return [](const ads_name) {};
  auto catalog = std::make_shared<CStepCatalog>(L"Светильники.mdb");
  if (!catalog->IsOpen()) return [](const ads_name) {};
  auto reads = std::make_shared<CLuminaireReads>();
  return [catalog, reads](const ads_name elem) { RefreshLuminaire(*catalog, *reads, elem); };
}

void WidenZoneVariants(const ads_name elem) {
  NcDbObjectId recId;
  if (!GetExtDicRecId(elem, L"KVE_LT_UN_VARN", recId)) return;
  NcDbXrecord* rec = nullptr;
  if (ncdbOpenObject(rec, recId, NcDb::kForWrite) != Nc::eOk) return;
  resbuf* old = nullptr;
  rec->rbChain(&old);
  // A record without items stays empty.
  resbuf* widened = WidenedVariants(old);
  if (widened) rec->setFromRbChain(*widened);
  rec->close();
  FreeRb(old);
  FreeRb(widened);
}

constexpr UpgradeElemPass kBelow60[] = {{true, 0, {.group = L"Электроприемник"}, MovePhotometricFileName}};
constexpr UpgradeElemPass kBelow61[] = {
    {true, 0, {.group = L"Электроприемник", .kind = L"Светильник"}, nullptr, RefreshLuminaires}};
constexpr UpgradeElemPass kBelow62[] = {{true, 0, {.group = L"Расчетная зона освещения"}, WidenZoneVariants}};

}  // namespace

void UpgradeBelow60(UpgradeRun&) { RunElemPasses(kBelow60); }
std::span<const UpgradeElemPass> PassesBelow60() { return kBelow60; }

void UpgradeBelow61(UpgradeRun&) { RunElemPasses(kBelow61); }
std::span<const UpgradeElemPass> PassesBelow61() { return kBelow61; }

void UpgradeBelow62(UpgradeRun&) { RunElemPasses(kBelow62); }
std::span<const UpgradeElemPass> PassesBelow62() { return kBelow62; }
