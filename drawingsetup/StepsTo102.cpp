// The record steps of UpdateDrawing2 below data versions 88 to 110 that concern no element marking.
#include "drawingdata/Blocks.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "drawingsetup/StepsLate.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/UpgradeOperations.h"
#include "drawingsetup/UpgradeServices.h"
#include "drawingsetup/UpgradeStepTools.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbMLeader.h"
#include "shell/NumberTexts.h"

namespace {

constexpr const wchar_t* kWhat = L"KVE_WHAT";

// Settings entries of early versions that nothing reads any longer.
constexpr const wchar_t* kObsoleteEntries[] = {
    L"KV_LEP_INFORMATION2", L"KV_COMMUT_INFORMATION2", L"KV_ARBITRARY_INFORMATION", L"KV_COMMUT_PREFIX_LIST",
    L"COMMUT_PREFIX_LIST", L"KV_COMMUT_OZH_INFORMATION", L"KV_DISTRIBUTOR_PEN_TIRES_INFORMATION",
    L"DISTRIBUTOR_PEN_TIRES_INFORMATION", L"DISTRIBUTOR_TIRES_INFORMATION", L"KV_DISTRIBDEV_INFORMATION2",
    L"KV_DISTRIBDEV_PREFIX_LIST", L"KV_DISTRIBUNIT_PREFIX_LIST", L"DISTRIBUNIT_PREFIX_LIST",
    L"DISTRIBUNIT_INFORMATION", L"DISTRIBUNIT_INFORMATION2", L"RECEIVER_INFORMATION2",
    L"KV_RECEIVER_LTU_INFORMATION", L"KV_RECEIVER_PREFIX_LIST", L"RECEIVER_PREFIX_LIST", L"KV_LEP_PEN_INFORMATION",
    L"LEP_PEN_INFORMATION", L"KV_LEP_PREFIX_LIST", L"LEP_PREFIX_LIST", L"KV_DISTRIBUTOR_TIRES_INFORMATION",
    L"KV_PAGE_INFORMATION", L"PAGE_INFORMATION", L"KV_TIRES_INFORMATION", L"TRANSFORMER_INFORMATION",
    L"KV_TRANSFORMER_INFORMATION2", L"KV_CABELSUPPORT_INFORMATION2", L"KV_MEASURE_TRANSFORMER_INFORMATION",
    L"MEASURE_TRANSFORMER_INFORMATION", L"KV_MEASURE_TRANSFORMER_INFORMATION2", L"KV_SUPPLYMETER_INFORMATION",
    L"KV_SOURCE_INFORMATION2", L"KV_SUPPLYMETER_INFORMATION2", L"KV_USERSCHEME_INFORMATION2",
    L"KV_USERDOP_INFORMATION2", L"USERSCHEME_INFORMATION", L"USERDOP_INFORMATION", L"REACTORS"};

// The contents of a new insert-default entry: empty texts, zero integers, zero reals.
resbuf* BuildEmptyDefaults() {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  auto add = [&tail](int code) -> resbuf* {
    resbuf* rb = ncutNewRb(code);
    if (!rb) return nullptr;
    *tail = rb;
    tail = &rb->rbnext;
    return rb;
  };
  for (int code : {1, 2, 3, 4, 6, 7, 8, 9}) {
    resbuf* rb = add(code);
    if (!rb) return FreeRb(head), nullptr;
    nrx::setRbString(rb, L"");
  }
  for (int code = 60; code <= 69; ++code) {
    resbuf* rb = add(code);
    if (!rb) return FreeRb(head), nullptr;
    rb->resval.rint = 0;
  }
  for (int code = 39; code <= 49; ++code) {
    resbuf* rb = add(code);
    if (!rb) return FreeRb(head), nullptr;
    rb->resval.rreal = 0.0;
  }
  return head;
}

bool ContainsAny(const CString& text, std::initializer_list<const wchar_t*> parts) {
  for (const wchar_t* p : parts)
    if (text.Find(p) >= 0) return true;
  return false;
}

}  // namespace

bool SwitchingDeviceWords(const CString& oldType, const CString& series, const CString& blockName, CString& kind,
                          CString& type) {
  const bool household = blockName.Find(L"OPEN") > 0 || blockName.Find(L"CLOSE") > 0;
  const bool householdSeries = ContainsAny(series, {L"Plexo", L"Bticino", L"Valena"});
  if (oldType == L"Автомат") {
    kind = L"Автоматический выключатель (АВ)";
    type = ContainsAny(series, {L"C120", L"C60", L"iC60", L"S200", L"S 200", L"S230", L"S230R", L"S260", L"S270",
                                L"S280", L"S290"})
               ? L"Выключатель сверхтока бытового назначения (АВ бытовой)"
               : L"Выключатель сверхтока промышленного назначения (АВ промышленный)";
  } else if (oldType == L"Диф автомат") {
    kind = L"Автоматический выключатель (АВ)";
    type = L"Выключатель дифтока и сверхтока (АВДТ)";
  } else if (oldType == L"УЗО") {
    kind = L"Автоматический выключатель (АВ)";
    type = L"Выключатель дифтока (ВДТ)";
  } else if (oldType == L"Предохранитель") {
    kind = L"Предохранитель";
    type = L"Плавкая вставка";
  } else if (oldType == L"Выключатель" || oldType == L"Переключатель") {
    const bool isSwitch = oldType == L"Выключатель";
    kind = L"Выключатель нагрузки";
    type = isSwitch ? L"Выключатель промышленного назначения" : L"Переключатель промышленного назначения";
    if (household || householdSeries)
      type = isSwitch ? L"Выключатель электроустановочный" : L"Переключатель электроустановочный";
  } else if (oldType == L"Контактор") {
    kind = L"Аппарат внешнего управления";
    type = ContainsAny(series, {L"041", L"CT", L"iCT", L"M"}) ? L"Контактор бытового назначения"
                                                            : L"Контактор промышленного назначения";
  } else if (oldType == L"Пускатель") {
    kind = L"Устройство управления ЭД";
    type = oldType;
  } else if (oldType == L"Разъединитель") {
    kind = L"Разъединитель";
    type = oldType;
  } else {
    return false;
  }
  return true;
}

namespace {

constexpr UpgradeElemPass kBelow88[] = {
    {true, 0, {.group = L"Электроприемник"}, [](const ads_name elem) { SetElemInt(elem, L"KVE_CONDITION", 65, 1); }}};

}  // namespace

void UpgradeBelow88(UpgradeRun&) { RunElemPasses(kBelow88); }
std::span<const UpgradeElemPass> PassesBelow88() { return kBelow88; }

void UpgradeBelow91(UpgradeRun&) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  const NcDbObjectId root = db->namedObjectsDictionaryId();
  for (const wchar_t* name : kObsoleteEntries)
    if (HasDicEntry(root, name)) RemoveDicEntry(root, name);
  resbuf* defaults = BuildEmptyDefaults();
  if (!defaults) return;
  for (const wchar_t* name : {L"KV_VARSCHEME_INFORMATION", L"KV_MOUNTELEM_INFORMATION"})
    if (!HasDicEntry(root, name)) AddDicRec(root, name, defaults);
  FreeRb(defaults);
  for (const wchar_t* name : {L"KV_SOURCE_INFORMATION", L"KV_CONVERTER_INFORMATION", L"KV_RECEIVER_INFORMATION",
                              L"KV_CONNECTION_INFORMATION", L"KV_DISTRIBDEV_INFORMATION", L"KV_COMMUT_INFORMATION"})
    for (int code : {60, 61}) ModIntInRootDic(name, code, 0);
}

namespace {

constexpr UpgradeElemPass kBelow92[] = {{false, 0, {.group = L"Выноска"}, [](const ads_name elem) {
                                           double arrow = 0;
                                           {
                                             NcDbObjectPointer<NcDbMLeader> leader(IdFromEName(elem), NcDb::kForWrite);
                                             if (leader.openStatus() != Nc::eOk) return;
                                             arrow = leader->arrowSize();
                                           }
                                           // A zero arrow size has nothing to divide by: the value stays.
                                           double value = 0;
                                           if (arrow == 0.0 || !GetRealFromExtDic(elem, L"KVE_CONDITION", 42, value))
                                             return;
                                           ModRealInExtDic(elem, L"KVE_CONDITION", 42, value / arrow);
                                         }}};

}  // namespace

void UpgradeBelow92(UpgradeRun&) { RunElemPasses(kBelow92); }
std::span<const UpgradeElemPass> PassesBelow92() { return kBelow92; }

namespace {

// A cable product's composition text with its kilovolts.
constexpr UpgradeElemPass kBelow95[] = {
    {true, 0, {.group = L"Соединение", .kind = L"Кабельное изделие"}, [](const ads_name elem) {
       double volts = 0;
       if (!g_UpgradeServices.lepCompositionText || !GetRealFromExtDic(elem, L"KVE_ELECTRICAL_CHAR", 40, volts)) return;
       CString composition;
       g_UpgradeServices.lepCompositionText(elem, true, composition);
       CString text;
       text.Format(L"%s %sкВ", composition.GetString(), FormatDouble(volts / 1000.0, 2).GetString());
       SetElemString(elem, kWhat, 303, text);
     }}};

}  // namespace

void UpgradeBelow95(UpgradeRun&) { RunElemPasses(kBelow95); }
std::span<const UpgradeElemPass> PassesBelow95() { return kBelow95; }

namespace {

constexpr UpgradeElemPass kBelow96[] = {{false, 0, {.kind = L"Текст свойств"}, [](const ads_name elem) {
                                           SetElemInt(elem, kWhat, 61, -1);
                                           SetElemString(elem, kWhat, 1, L"Персональный элемент отображения свойств");
                                           SetElemString(elem, kWhat, 2, L"Текст свойств");
                                         }}};

}  // namespace

void UpgradeBelow96(UpgradeRun&) { RunElemPasses(kBelow96); }
std::span<const UpgradeElemPass> PassesBelow96() { return kBelow96; }

namespace {

constexpr UpgradeElemPass kBelow97[] = {{false, 0, {}, [](const ads_name elem) {
                                           const CString w1 = ElemText(elem, kWhat, 1), w2 = ElemText(elem, kWhat, 2);
                                           auto words = [elem](const wchar_t* c1, const wchar_t* c2) {
                                             SetElemString(elem, kWhat, 1, c1);
                                             SetElemString(elem, kWhat, 2, c2);
                                             SetElemString(elem, kWhat, 4, c2);
                                           };
                                           if (w1 == L"Элемент отображения свойств" &&
                                               w2 == L"Персональный элемент отображения свойств")
                                             words(L"Персональный элемент отображения свойств", L"Текст свойств");
                                           if (w1 == L"Указатель свойств" && w2 == L"Лист") {
                                             words(L"Групповой элемент отображения свойств", L"Лист");
                                             SetElemInt(elem, L"KVE_DRAW1", 277, 1);
                                           }
                                           if (w1 == L"Указатель свойств" && w2 == L"Выноска")
                                             words(L"Групповой элемент отображения свойств", L"Выноска");
                                         }}};

}  // namespace

void UpgradeBelow97(UpgradeRun&) { RunElemPasses(kBelow97); }
std::span<const UpgradeElemPass> PassesBelow97() { return kBelow97; }

namespace {

constexpr UpgradeElemPass kBelow98[] = {{false, 0, {.purpose = L"Преобразователь"}, [](const ads_name elem) {
                                           SetElemInt(elem, L"KVE_CONSTRUCTION", 61, 2);
                                           SetElemInt(elem, L"KVE_CONSTRUCTION", 62, 0);
                                         }}};

}  // namespace

void UpgradeBelow98(UpgradeRun&) { RunElemPasses(kBelow98); }
std::span<const UpgradeElemPass> PassesBelow98() { return kBelow98; }

void UpgradeBelow99(UpgradeRun&) {
  RenameRootDicEntry(L"KV_TRANSFORMER_INFORMATION", L"KV_CONVERTER_INFORMATION");
  RenameRootDicEntry(L"KV_LEP_INFORMATION", L"KV_CONNECTION_INFORMATION");
}

namespace {

constexpr UpgradeElemPass kBelow110[] = {{true, 3, {.group = L"Коммутатор"}, [](const ads_name elem) {
                                            SetElemString(elem, kWhat, 2, L"Аппарат защиты и управления");
                                          }}};

}  // namespace

void UpgradeBelow110(UpgradeRun&) { RunElemPasses(kBelow110); }
std::span<const UpgradeElemPass> PassesBelow110() { return kBelow110; }

namespace {

constexpr UpgradeElemPass kBelow102[] = {
    {true, 3, {.group = L"Аппарат защиты и управления"}, [](const ads_name elem) {
       CString block;
       GetBlockRefName(block, elem);
       CString kind, type;
       if (!SwitchingDeviceWords(ElemText(elem, kWhat, 6), ElemText(elem, kWhat, 302), block, kind, type)) return;
       SetElemString(elem, kWhat, 4, kind);
       SetElemString(elem, kWhat, 6, type);
     }}};

}  // namespace

void UpgradeBelow102(UpgradeRun&) { RunElemPasses(kBelow102); }
std::span<const UpgradeElemPass> PassesBelow102() { return kBelow102; }
