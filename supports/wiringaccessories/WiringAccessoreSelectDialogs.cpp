#include "supports/wiringaccessories/WiringAccessoreSelectDialogs.h"

#include "drawingdata/UnsetValue.h"
#include "elements/supply/DistribDevSets.h"
#include "platform/mfc/ListCtrl.h"
#include "shell/NumberTexts.h"
#include "supports/wiringaccessories/InsertWiringAccessoreDialog.h"
#include "supports/wiringaccessories/WiringAccessoreSets.h"

namespace {

using C = CElemCatalogData;
using D = CElemSelectDialog;
using Cell = std::function<CString(const CElemSet&)>;
constexpr int kNone = -1;

Cell T(CString C::*f) {
  return [f](const CElemSet& s) { return s.*f; };
}
Cell N(double C::*f, int decimals) {
  return [f, decimals](const CElemSet& s) { return IsUnset(s.*f) ? CString() : FormatDouble(s.*f, decimals); };
}
Cell E() {
  return [](const CElemSet&) { return CString(); };
}
Cell Box(CString CSplitBoxData::*f) {
  return [f](const CElemSet& s) { return static_cast<const CSplitBoxSet&>(s).*f; };
}

// A column with the heading as its help text, or with the help given.
SupportSelectColumn H(const wchar_t* heading, int slot, Cell cell) { return {heading, slot, heading, std::move(cell)}; }
SupportSelectColumn X(const wchar_t* heading, int slot, const wchar_t* help, Cell cell, bool left = false) {
  return {heading, slot, help, std::move(cell), left};
}

const wchar_t* const kPlace =
    L"Место установки относительно поверхностей наружных пространств, помещений, оборудования:\n -на поверхность(в "
    L"т.ч. стен, потолков..),\n -в монолитный пол/стену,\n -в перегородку,\n -в фальшпол,\n -в землю,\n -другое";
const wchar_t* const kMating = L"Сопряжение с конкретным устройством/прибором, их серии, марки";
const wchar_t* const kBlocks =
    L"Блочный состав: наименование сблокированных в одном устройстве составляющих и их количество";

std::vector<SupportSelectColumn> MakerColumns() {
  return {H(L"Производитель", D::SlotFactory, T(&C::Factory)), H(L"Страна", D::SlotCountry, T(&C::Country)),
          H(L"Каталог", D::SlotCatalog, T(&C::Catalog)), H(L"Номер", D::SlotCatalogNumber, T(&C::CatalogNumber)),
          X(L"Стандарт", D::SlotStandard, L"Стандарт", T(&C::Standard), true)};
}

SupportSelectColumn RecordNumber() {
  SupportSelectColumn c = H(L"Номер записи", D::SlotRecordNumber, E());
  c.divisor = 1000;
  return c;
}

// The columns of boxes and mounting elements: the climate heading, the explosion marking's cell and the
// columns the junction box adds after the block composition.
std::vector<SupportSelectColumn> AccessoreColumns(const wchar_t* climate, Cell explosion,
                                                  std::vector<SupportSelectColumn> afterBlocks = {}) {
  std::vector<SupportSelectColumn> c = {
      X(L"Класс", kNone, L"", T(&C::ClassName)),       H(L"Серия", D::SlotSeria, T(&C::Seria)),
      H(L"Марка", D::SlotMark, T(&C::Mark)),           H(L"Описание", D::SlotDescription, T(&C::Description)),
      X(L"Материал", kNone, L"", T(&C::ConstructNat)), X(L"IP", kNone, L"", T(&C::ProtRate)),
      X(climate, kNone, L"", T(&C::ClimaExecution)),   X(L"Цвет", kNone, L"", T(&C::Color)),
      H(L"Маркировка взрывозащиты", kNone, std::move(explosion)),
      X(L"Место установки", D::SlotInstPlace, kPlace, T(&C::InstPlace), true),
      X(L"Сопряжение", kNone, kMating, T(&C::InstDevice))};
  for (SupportSelectColumn& m : MakerColumns()) c.push_back(std::move(m));
  c.push_back(X(L"Блочный состав", kNone, kBlocks, T(&C::BlockComposition)));
  for (SupportSelectColumn& a : afterBlocks) c.push_back(std::move(a));
  const std::pair<const wchar_t*, double C::*> sizes[] = {
      {L"L", &C::SizeL1}, {L"B1", &C::SizeB1}, {L"B2", &C::SizeB2}, {L"H1", &C::SizeH1}, {L"H2", &C::SizeH2}};
  for (const auto& [heading, field] : sizes) c.push_back(X(heading, kNone, L"", N(field, 4)));
  c.push_back(X(L"Вес", kNone, L"", T(&C::Weight)));
  c.push_back(H(L"УГО", D::SlotUgo, T(&C::BaseCondImageFile)));
  c.push_back(RecordNumber());
  return c;
}

// Boxes copy these on OK, their text size SizeC1Text with the sizes (the box's [SizeC1] is a text, and the
// group states compare it with SizeC1); mounting elements the four parameters too.
void AccessoreCopies(SupportSelectSpec& s, bool parameters) {
  s.texts = {&C::Seria,   &C::ExtSeria, &C::Mark,    &C::Description, &C::ConstructNat,  &C::ProtRate,
             &C::ClimaExecution, &C::BreakProtMark, &C::InstPlace, &C::InstDevice, &C::Factory, &C::Country,
             &C::Catalog, &C::CatalogNumber, &C::Standard, &C::BlockComposition, &C::Weight};
  if (parameters)
    s.texts.insert(s.texts.end(), {&C::Parameter1, &C::Parameter2, &C::Parameter3, &C::Parameter4});
  else
    s.texts.push_back(&C::SizeC1Text);
  s.reals = {&C::SizeL1, &C::SizeB1, &C::SizeB2, &C::SizeH1, &C::SizeH2, &C::SizeC1, &C::SizeC2};
  s.everyRowWithoutClass = true;
  s.resetAtOk = true;
}

SupportSelectSpec SplitBoxSpec() {
  SupportSelectSpec s;
  s.columns = AccessoreColumns(L"Климат исп.", T(&C::BreakProtMark),
                               {X(L"Кол-во и сеч.клемм", kNone, L"", Box(&CSplitBoxData::KlemSectAndCount)),
                                X(L"Кол-во и сеч.проводов", kNone, L"", Box(&CSplitBoxData::WireSectAndCount))});
  AccessoreCopies(s, false);
  s.copyRecord = CopySetRecord<CSplitBoxSet>;
  return s;
}

SupportSelectSpec AssemblyBoxSpec() {
  SupportSelectSpec s;
  s.columns = AccessoreColumns(L"Климат.условия", T(&C::BreakProtMark));
  AccessoreCopies(s, false);
  s.copyRecord = CopySetRecord<CAssemblyBoxSet>;
  return s;
}

SupportSelectSpec AccessoreSpec() {
  SupportSelectSpec s;
  // The table of mounting elements has no explosion marking.
  s.columns = AccessoreColumns(L"Климат исп.", E());
  AccessoreCopies(s, true);
  s.copyRecord = CopySetRecord<CWiringAccessoreSet>;
  return s;
}

SupportSelectSpec CoverSpec() {
  SupportSelectSpec s;
  s.columns = {H(L"Серия", D::SlotSeria, T(&C::Seria)),
               H(L"Марка", D::SlotMark, T(&C::Mark)),
               H(L"Описание", D::SlotDescription, T(&C::Description)),
               X(L"IP", kNone, L"", T(&C::ProtRate)),
               X(L"Климат.условия", D::SlotClimaExecution, L"", T(&C::ClimaExecution)),
               H(L"Маркировка взрывозащиты", kNone, T(&C::BreakProtMark)),
               X(L"Место установки", D::SlotInstPlace, kPlace, T(&C::InstPlace), true),
               X(L"Сопряжение", kNone, kMating, T(&C::InstDevice)),
               X(L"Ширина", kNone, L"", N(&C::SizeL1, 2)),
               X(L"Глубина", kNone, L"", N(&C::SizeB1, 2)),
               X(L"Высота", kNone, L"", N(&C::SizeH1, 2))};
  for (SupportSelectColumn& m : MakerColumns()) s.columns.push_back(std::move(m));
  s.columns.push_back(RecordNumber());
  s.texts = {&C::Seria,     &C::ExtSeria,   &C::Mark,    &C::Description, &C::ProtRate,      &C::ClimaExecution,
             &C::BreakProtMark, &C::InstPlace, &C::InstDevice, &C::Factory, &C::Country, &C::Catalog,
             &C::CatalogNumber, &C::Standard};
  s.reals = {&C::SizeL1, &C::SizeB1, &C::SizeH1};
  s.classOnlyWhenSeriesEmpty = true;
  s.resetAtOk = true;
  s.copyRecord = CopySetRecord<CEquipmentCoverSet>;
  return s;
}

template <class Set>
std::unique_ptr<CElemSet> Make(CDatabase* db) {
  return std::make_unique<Set>(db);
}

}  // namespace

CWiringAccessoreSelectOwner::CWiringAccessoreSelectOwner(CInsertWiringAccessoreDialog& dlg)
    : CSupportSelectOwner(dlg), m_Wiring(dlg) {}

bool CWiringAccessoreSelectOwner::IsPreselected(const CElemSet& row) {
  // The fresh states compare every property the group dialog starts at Ф.
  CWiringAccessoresChangeDialog states;
  return m_Wiring.IsKindCatalogEqual(row, &states);
}

void CWiringAccessoreSelectOwner::RefillCatalogLists() { m_Wiring.FillCatalogLists(); }

#define KV_WIRING_SELECT(name, set, spec)               \
  name::name(CWiringAccessoreSelectOwner& owner)        \
      : CCabelSupportSelectDialog(owner, std::make_unique<set>(), Make<set>, spec()) {}
KV_WIRING_SELECT(CCoverSplitBoxSelectDialog, CSplitBoxSet, SplitBoxSpec)
KV_WIRING_SELECT(CAssemblyBoxSelectDialog, CAssemblyBoxSet, AssemblyBoxSpec)
KV_WIRING_SELECT(CEquipmentCoverSelectDialog, CEquipmentCoverSet, CoverSpec)
KV_WIRING_SELECT(CWiringAccessoreSelectDialog, CWiringAccessoreSet, AccessoreSpec)
#undef KV_WIRING_SELECT

bool RunWiringAccessoreSelection(CInsertWiringAccessoreDialog& dlg) {
  CWiringAccessoreSelectOwner owner(dlg);
  const CString& kind = dlg.m_sInterfaceCode;
  std::unique_ptr<CCabelSupportSelectDialog> select;
  if (kind == kWiringKindSplitBox) select = std::make_unique<CCoverSplitBoxSelectDialog>(owner);
  else if (kind == kWiringKindAssemblyBox) select = std::make_unique<CAssemblyBoxSelectDialog>(owner);
  else if (kind == kWiringKindCover) select = std::make_unique<CEquipmentCoverSelectDialog>(owner);
  else if (kind == kWiringKindAccessore) select = std::make_unique<CWiringAccessoreSelectDialog>(owner);
  if (!select || select->DoModal() != IDOK) return false;
  owner.TakeInto(dlg);
  return true;
}
