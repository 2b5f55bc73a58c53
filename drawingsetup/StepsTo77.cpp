// The small record steps among data versions 55 to 77 (with those below 81 and 107 that run among them):
// marking positions, flag strings, catalogue table and database names, sheet scales, labels pointing back
// to their elements, and the group words of cable products, busbars, mounting and cable-carrying items.
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingsetup/StepsMiddle.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/UpgradeOperations.h"
#include "drawingsetup/UpgradeStepTools.h"

namespace {

constexpr const wchar_t* kWhat = L"KVE_WHAT";

// Each label handle of the element's drawing records (codes 330 to 339) that names another live entity
// gets the element as its owner.
// The handles are read before any is written: the writes go to the labels' records, never to the element's.
void PointLabelsBack(const ads_name elem, void (*write)(const ads_name, const wchar_t*, int, const ads_name)) {
  const COtherEntityTest other(elem);
  for (const CodeEName& label : ElemENames(elem, {L"KVE_DRAW", L"KVE_DRAW1", L"KVE_DRAW2"}, 330, 339))
    if (other(label.name)) write(label.name, kWhat, 330, elem);
}

void SetEName(const ads_name ent, const wchar_t* rec, int code, const ads_name value) {
  SetElemEName(ent, rec, code, value);
}
void ModEName(const ads_name ent, const wchar_t* rec, int code, const ads_name value) {
  ModENameInExtDic(ent, rec, code, value);
}

void CreateWhenMissing(const ads_name elem, const wchar_t* rec) {
  if (!HasExtDicRec(elem, rec)) CreateDefaultElemRec(elem, rec);
}

}  // namespace

namespace {

// Codes 280 to 289, each a 16-bit 0 (the positions of marking properties 40 to 49), behind the order's last
// value.
constexpr UpgradeElemPass kBelow81[] = {{true, 3, {}, [](const ads_name elem) {
                                           NcDbObjectId id;
                                           if (GetExtDicRecId(elem, L"KVE_MARKING_ORDER", id))
                                             AppendZeroShorts(id, 280, 289, false);
                                         }}};

}  // namespace

void UpgradeBelow81(UpgradeRun&) { RunElemPasses(kBelow81); }
std::span<const UpgradeElemPass> PassesBelow81() { return kBelow81; }

namespace {

constexpr UpgradeElemPass kBelow107[] = {
    {true, 0, {.purpose = L"Схемный элемент,Обеспечивающий элемент"}, [](const ads_name elem) {
       {
         CElemRecordWrite draw(IdFromEName(elem), L"KVE_DRAW");
         draw.SetString(300, L"11010000000000000000000111110000000000000000000000");
         draw.SetString(301, L"0000000000000");
         draw.SetString(302, L"0000000000");
       }
       CreateWhenMissing(elem, L"KVE_CONSTRUCTION2");
     }}};

}  // namespace

void UpgradeBelow107(UpgradeRun&) { RunElemPasses(kBelow107); }
std::span<const UpgradeElemPass> PassesBelow107() { return kBelow107; }

namespace {

constexpr UpgradeElemPass kBelow58[] = {
    {true, 0, {.group = L"Устройство распределения и управления"}, [](const ads_name elem) {
       CString table;
       if (GetElemString(elem, kWhat, 307, table) && table.IsEmpty())
         SetElemString(elem, kWhat, 307, L"Распределительные устройства");
     }}};

}  // namespace

void UpgradeBelow58(UpgradeRun&) { RunElemPasses(kBelow58); }
std::span<const UpgradeElemPass> PassesBelow58() { return kBelow58; }

namespace {

constexpr UpgradeElemPass kBelow63[] = {{true, 0, {}, [](const ads_name elem) {
                                           CElemRecordEdit what(IdFromEName(elem), kWhat);
                                           CString base;
                                           what.GetString(308, base);
                                           if (base.IsEmpty()) return;
                                           base += L".mdb";
                                           what.SetString(308, base);
                                         }}};

}  // namespace

void UpgradeBelow63(UpgradeRun&) { RunElemPasses(kBelow63); }
std::span<const UpgradeElemPass> PassesBelow63() { return kBelow63; }

namespace {

constexpr UpgradeElemPass kBelow65[] = {{true, 0, {.group = L"Лист"}, [](const ads_name elem) {
                                           CString scale;
                                           if (GetElemString(elem, L"KVE_PLOT_PROPERTY", 4, scale) && scale.IsEmpty())
                                             SetElemString(elem, L"KVE_PLOT_PROPERTY", 4, L"1:100");
                                         }}};

}  // namespace

void UpgradeBelow65(UpgradeRun&) { RunElemPasses(kBelow65); }
std::span<const UpgradeElemPass> PassesBelow65() { return kBelow65; }

void UpgradeBelow66(UpgradeRun& run) {
  ForEachElem(StepElems(run, false, 3), [](const ads_name elem) { PointLabelsBack(elem, SetEName); });
}

void UpgradeBelow70(UpgradeRun&) { ModIntInRootDic(L"KV_SCHEME_PREF", 271, 0); }

void UpgradeBelow72(UpgradeRun& run) {
  ForEachElem(StepElems(run, false, 3), [](const ads_name elem) {
    PointLabelsBack(elem, ModEName);
    CElemRecordEdit what(IdFromEName(elem), kWhat);
    CString group;
    what.GetString(2, group);
    if (group == L"Кабельное изделие") what.SetString(2, L"Соединение");
    if (group != L"Шина") return;
    what.SetString(2, L"Соединение");
    what.SetString(4, L"Шина электротехническая");
    what.SetString(8, L"КИ.ШИНА ЭЛЕКТРОТЕХНИЧЕСКАЯ");
    what.SetString(308, L"Шины электротехнические.mdb");
  });
}

namespace {

constexpr UpgradeElemPass kBelow73[] = {{true, 3, {}, [](const ads_name elem) {
                                           CElemRecordEdit what(IdFromEName(elem), kWhat);
                                           CString group;
                                           what.GetString(2, group);
                                           if (group == L"Электромонтажное изделие") what.SetString(2, L"Монтажное изделие");
                                         }}};

}  // namespace

void UpgradeBelow73(UpgradeRun&) { RunElemPasses(kBelow73); }
std::span<const UpgradeElemPass> PassesBelow73() { return kBelow73; }

namespace {

constexpr UpgradeElemPass kBelow74[] = {{true, 1, {.kind = L"Кабеленесущее изделие"}, [](const ads_name elem) {
                                           SetElemString(elem, kWhat, 2, L"Кабеленесущее изделие");
                                         }}};

}  // namespace

void UpgradeBelow74(UpgradeRun&) { RunElemPasses(kBelow74); }
std::span<const UpgradeElemPass> PassesBelow74() { return kBelow74; }

namespace {

constexpr UpgradeElemPass kBelow77[] = {
    {false, 1, {.cls = L"Распределитель", .code7 = L"Шина"}, [](const ads_name elem) {
       SetElemString(elem, kWhat, 2, L"Соединение");
       SetElemString(elem, kWhat, 4, L"Шина электротехническая");
       SetElemString(elem, kWhat, 6, L"Шина неизолированная");
       CreateWhenMissing(elem, L"KVE_LEP_ELECTRICAL_CHAR");
       CreateWhenMissing(elem, L"KVE_LEP_ELECTRICAL_CHAR2");
     }}};

}  // namespace

void UpgradeBelow77(UpgradeRun&) { RunElemPasses(kBelow77); }
std::span<const UpgradeElemPass> PassesBelow77() { return kBelow77; }
