/*
 * Lets the user pick a catalogue record for a cable support and carries it into the insert dialog.
 * A spec function for each kind describes the columns, the fields copied on OK and how the table
 * is filtered, and one shared dialog class works from that spec. RunCabelSupportSelection makes an
 * owner holding a copy of the insert dialog's catalogue data and opens the dialog for the kind; OK
 * writes the record into that copy, and TakeInto then moves the copy into the insert dialog. The
 * record number must stay the last column, because the list is filled on that assumption.
 */
#include "supports/cablesupports/CabelSupportSelectDialogs.h"

#include "catalogue/KVRecordset.h"
#include "catalogue/MetalwareSets.h"
#include "drawingdata/UnsetValue.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/Crt.h"
#include "platform/win/WinUser.h"
#include "shell/CellNumbers.h"
#include "shell/NumberTexts.h"
#include "supports/cablesupports/CableSupportSets.h"
#include "supports/cablesupports/InsertCabelSupportDialog.h"
#include "supports/metalware/MetalwareSelectDialogs.h"

namespace {

using C = CElemCatalogData;
using D = CElemSelectDialog;
using Cell = std::function<CString(const CElemSet&)>;
// Marks a column that fills no slot of the base dialog. It is negative so that the slot >= 0 test
// in OnInitDialog keeps it from being used as an index.
constexpr int kNone = -1;

// An unset number becomes an empty cell, so the marker value for "unset" never appears in the list
// as if it were a measurement.
CString Number(double v, int decimals) { return IsUnset(v) ? CString() : FormatDouble(v, decimals); }
// Turns a pointer to a catalogue field into a function that reads that field from whichever row it
// is given. The specs can therefore be built before a record set is open; FillList calls the
// function once for each row.
Cell T(CString C::*f) {
  return [f](const CElemSet& s) { return s.*f; };
}
Cell N(double C::*f, int decimals = 4) {
  return [f, decimals](const CElemSet& s) { return Number(s.*f, decimals); };
}
// Gives an empty cell. It serves columns that keep their heading and place without showing a
// value, and the record number column, whose text FillList writes itself.
Cell E() {
  return [](const CElemSet&) { return CString(); };
}
// Reads a field that is reached through one kind's own record set. The static_cast is unchecked,
// so a spec using it must be paired with a dialog whose set really is of type Set; the
// KV_SUPPORT_SELECT lines at the end make that pairing.
template <class Set>
Cell OwnText(CString Set::*f) {
  return [f](const CElemSet& s) { return static_cast<const Set&>(s).*f; };
}
// The numeric counterpart of OwnText, with the same demand on the row's type and the same empty
// cell for an unset value.
template <class Set>
Cell OwnNumber(double Set::*f, int decimals = 4) {
  return [f, decimals](const CElemSet& s) { return Number(static_cast<const Set&>(s).*f, decimals); };
}

// A column whose help text repeats its heading.
SupportSelectColumn H(const wchar_t* heading, int slot, Cell cell) { return {heading, slot, heading, std::move(cell)}; }
// A null help pointer becomes an empty text here, so the specs can pass nullptr for a column
// without help.
SupportSelectColumn X(const wchar_t* heading, int slot, const wchar_t* help, Cell cell) {
  return {heading, slot, help ? help : L"", std::move(cell)};
}
// Takes the column by value and returns the changed copy. Columns not passed through here are
// centred when OnInitDialog inserts them.
SupportSelectColumn Left(SupportSelectColumn c) {
  c.left = true;
  return c;
}

const wchar_t* const kClima = L"Климатические условия и категория применения по ГОСТ 15150";
const wchar_t* const kPlace =
    L"Место установки относительно поверхностей наружных пространств, помещений, оборудования:\n -на поверхность(в "
    L"т.ч. стен, потолков..),\n -в монолитный пол/стену,\n -в перегородку,\n -в фальшпол,\n -в землю,\n -другое";
const wchar_t* const kFire =
    L"Пожаробезопасность по ГОСТ 53313: теплостойкость, стойкость к воздействию нагретой проволокой, требуемая "
    L"стойкость к воздействию открытого пламени ПВ-0, стойкость к распространению горения при групповой прокладке";
const wchar_t* const kUV = L"УФ-стойкость: Степень стойкости к ультафиолету по ГОСТ 20.57.406-81";
const wchar_t* const kInterface = L"Сопряжение с конкретным устройством/прибором, их серии, марки";
const wchar_t* const kTMin = L"Минимальная температура эксплуатации";
const wchar_t* const kTMax = L"Мвксимальная температура эксплуатации";

// The opening and closing columns every dialog shows, with the roles a kind gives them.
struct Roles {
  bool names = true;   // series, mark, description
  bool makers = true;  // maker, country, catalogue, number, standard, symbol
};
// Gives the first four columns in a fixed order: class, series, mark, description. The class is
// first because FillList uses column 0 to create the row, and callers rely on the description
// being at index 3.
std::vector<SupportSelectColumn> Head(Roles r, const wchar_t* classHelp = L"") {
  return {Left({L"Класс", kNone, classHelp, T(&C::ClassName)}), H(L"Серия", r.names ? D::SlotSeria : kNone, T(&C::Seria)),
          H(L"Марка", r.names ? D::SlotMark : kNone, T(&C::Mark)),
          H(L"Описание", r.names ? D::SlotDescription : kNone, T(&C::Description))};
}
// Must be called after a kind's own columns are added, since it appends the record number and
// FillList writes the row number into whichever column is last.
void Tail(std::vector<SupportSelectColumn>& c, Roles r, bool leftStandard = true, int numberDivisor = 1000) {
  c.push_back(H(L"Производитель", r.makers ? D::SlotFactory : kNone, T(&C::Factory)));
  c.push_back(H(L"Страна", r.makers ? D::SlotCountry : kNone, T(&C::Country)));
  c.push_back(H(L"Каталог", r.makers ? D::SlotCatalog : kNone, T(&C::Catalog)));
  c.push_back(H(L"Номер", r.makers ? D::SlotCatalogNumber : kNone, T(&C::CatalogNumber)));
  SupportSelectColumn standard = H(L"Стандарт", r.makers ? D::SlotStandard : kNone, T(&C::Standard));
  c.push_back(leftStandard ? Left(standard) : standard);
  c.push_back(H(L"УГО", r.makers ? D::SlotUgo : kNone, T(&C::BaseCondImageFile)));
  // The cell function is only a placeholder: FillList puts the row's position there and does not
  // call it.
  SupportSelectColumn number = H(L"Номер записи", D::SlotRecordNumber, E());
  number.divisor = numberDivisor;
  c.push_back(number);
}

// Both roles are off, so apart from the installation place and the record number no column of this
// kind has a slot. Series, mark and maker are still displayed and still copied on OK.
SupportSelectSpec PlasticSpec() {
  SupportSelectSpec s;
  Roles none{false, false};
  s.columns = Head(none);
  s.columns[3].help = L"Описание";
  const std::vector<SupportSelectColumn> own = {
      X(L"Материал", kNone, nullptr, T(&C::ConstructNat)), X(L"Наружн.пов-ть", kNone, nullptr, T(&C::ExtConstruct)),
      X(L"Внутр.пов-ть", kNone, nullptr, T(&C::InsConstruct)), X(L"Rдоп", kNone, nullptr, T(&C::BendingRadius)),
      X(L"Степень прочности", kNone, nullptr, T(&C::SolidityRate)), H(L"Прочность", kNone, N(&C::SolidityEnergy)),
      X(L"Степень ударн.прочности", kNone,
        L"Степень ударной прочности по ГОСТ Р МЭК 61386.1-2014: очень легкая, легкая, средняя, тяжелая, очень тяжелая",
        T(&C::BreakSolidityRate)),
      X(L"Ударн.прочность", kNone,
        L"Ударная прочность по ГОСТ Р МЭК 61386.1-2014: выдерживание падения ударника на образец при минимальной "
        L"температуре эксплуатации: масса, кг/высота падения, мм",
        N(&C::BreakSolidity)),
      H(L"Степень эластичности", kNone, T(&C::ElasticityRate)), X(L"Климат.условия", kNone, kClima, T(&C::ClimaExecution)),
      X(L"УФ-стойкость", kNone, kUV, E()), X(L"Пожаробезопасность", kNone, kFire, T(&C::FireProtRate)),
      Left(X(L"Место установки", D::SlotInstPlace, kPlace, T(&C::InstPlace))), H(L"Среда", kNone, T(&C::InstDevice)),
      X(L"L", kNone, L"Длина для труб мерной длины, мм", N(&C::SizeL1)),
      X(L"B1", kNone, L"Наружный диаметр или наружный размер по ширине для труб прямоугольного сечения, мм", N(&C::SizeB1)),
      X(L"S", kNone, L"Толщина стенки, мм", E()),
      X(L"B2", kNone, L"Внутренний диаметр или внутренний размер по ширине для труб прямоугольного сечения, мм",
        N(&C::SizeB2)),
      X(L"Dу", kNone, L"Условный проход для труб круглого сечения, мм", N(&C::SizeC2)),
      X(L"H1", kNone, L"Наружный размер по высоте для труб прямоугольного сечения, мм или пусто для труб круглого сечения",
        N(&C::SizeH1)),
      X(L"H2", kNone,
        L"Внутренний размер по высоте для труб прямоугольного сечения, мм или пусто для труб круглого сечения",
        N(&C::SizeH2)),
      X(L"Вес", kNone, nullptr, T(&C::Weight))};
  s.columns.insert(s.columns.end(), own.begin(), own.end());
  Tail(s.columns, none, false, 10);
  // OnOK calls SetDefault on the owner's data before it copies the lists below. A field that is
  // displayed but not listed, such as ExtConstruct, is therefore not taken from the chosen row,
  // and its earlier value does not survive that reset either.
  s.resetAtOk = true;
  s.texts = {&C::Seria, &C::Mark, &C::Description, &C::ConstructNat, &C::ClimaExecution, &C::InstPlace, &C::InstDevice,
             &C::Weight, &C::Factory, &C::Country, &C::Catalog, &C::CatalogNumber, &C::Standard};
  s.reals = {&C::SizeL1, &C::SizeB1, &C::SizeB2, &C::SizeH1, &C::SizeH2};
  return s;
}

// Several columns read fields through CElTechnicalPipeSet, so this spec works only with rows of
// that set.
SupportSelectSpec ConduitSpec() {
  SupportSelectSpec s;
  s.columns = Head({});
  s.columns[3].help = L"Описание";
  const std::vector<SupportSelectColumn> own = {
      H(L"Материал", kNone, T(&C::ConstructNat)), X(L"Наружн.пов-ть", kNone, nullptr, T(&C::ExtConstruct)),
      X(L"Внутр.пов-ть", kNone, nullptr, T(&C::InsConstruct)),
      X(L"Степень статич.прочности", kNone, L"Степень статич.прочности: степень прочности при сжатии", T(&C::SolidityRate)),
      X(L"Статич.силов.воздействие", kNone, L"Статич.силов.воздействие: испытательное усилие сжатия",
        T(&C::SolidityMeasureMethod)),
      X(L"Статич.прочность", kNone, L"Статич.прочность: наибольшая нагрузка, не вызывающая деформации", T(&C::Solidity)),
      X(L"Степень ударн.прочности", kNone, L"Степень ударн.прочности: степень ударной прочности",
        T(&C::BreakSolidityRate)),
      X(L"Ударн.силовое воздействие", kNone, L"Ударн.силовое воздействие: испытательный удар",
        T(&C::BreakSolidityMeasureMethod)),
      X(L"Ударн.прочность", kNone, L"Ударн.прочность: выдерживаемый удар", N(&C::BreakSolidity)),
      X(L"Степ.сопр.изгибу", kNone,
        L"Степень сопротивления изгибу: жесткая, гибкая, гибкая самовосстанавливающаяся, особо гибкая",
        OwnText<CElTechnicalPipeSet>(&CElTechnicalPipeSet::CurveRate)),
      X(L"Rдоп", kNone,
        L"Допустимый радиус изгиба: минимальный радиус, изгиб под которым не приводит к деформации трубы: число в мм "
        L"или выражение хD, где х-значение кратностей наружных диаметров трубы",
        T(&C::BendingRadius)),
      X(L"Гибкость", kNone,
        L"Гибкость: количество и условия изгибов, выполненных в соответствии с ГОСТ Р МЭК 61386.23, не приводящих к "
        L"деформации трубы",
        OwnText<CElTechnicalPipeSet>(&CElTechnicalPipeSet::Flexibility)),
      X(L"Степень растяжения", kNone, nullptr, OwnText<CElTechnicalPipeSet>(&CElTechnicalPipeSet::StretchingRate)),
      X(L"Сила растяжения", kNone, nullptr, OwnNumber<CElTechnicalPipeSet>(&CElTechnicalPipeSet::Stretching)),
      X(L"Климат.условия", D::SlotClimaExecution, kClima, T(&C::ClimaExecution)),
      X(L"УФ-стойкость", kNone, kUV, T(&C::UVProtect)),
      X(L"Тмин-Тмакс", kNone, L"Диапазон температур эксплуатации", T(&C::TWorkRange)),
      X(L"Пожаробезопасность", kNone, kFire, T(&C::FireProtRate)),
      Left(X(L"Место установки", D::SlotInstPlace, kPlace, T(&C::InstPlace))), H(L"Среда", kNone, E()),
      X(L"L", kNone, L"Длина для труб мерной длины, мм", N(&C::SizeL1)),
      X(L"B1", kNone, L"Наружный диаметр или наружный размер по ширине для труб прямоугольного сечения, мм", N(&C::SizeB1)),
      X(L"H стенки", kNone, L"Толщина стенки, мм", N(&C::SizeS)),
      X(L"B2", kNone, L"Внутренний диаметр или внутренний размер по ширине для труб прямоугольного сечения, мм",
        N(&C::SizeB2)),
      X(L"Dу", kNone, L"Условный проход для труб круглого сечения, мм", N(&C::SizeC2)),
      X(L"H1", kNone, L"Наружный размер по высоте для труб прямоугольного сечения, мм или пусто для труб круглого сечения",
        N(&C::SizeH1)),
      X(L"H2", kNone,
        L"Внутренний размер по высоте для труб прямоугольного сечения, мм или пусто для труб круглого сечения",
        N(&C::SizeH2)),
      X(L"Вес", kNone, nullptr, T(&C::Weight)), X(L"Цвет", kNone, nullptr, T(&C::Color))};
  s.columns.insert(s.columns.end(), own.begin(), own.end());
  Tail(s.columns, {});
  // CurveRate has a column above but is not among these fields. It travels separately: OnRowChosen
  // takes it from the row, and the owner's TakeInto hands it to the insert dialog.
  s.texts = {&C::Seria, &C::ExtSeria, &C::Mark, &C::Description, &C::ConstructNat, &C::ExtConstruct, &C::InsConstruct,
             &C::Color, &C::ClimaExecution, &C::UVProtect, &C::FireProtRate, &C::InstPlace, &C::InstDevice,
             &C::SolidityRate, &C::SolidityMeasureMethod, &C::Solidity, &C::BreakSolidityRate, &C::Weight,
             &C::Factory, &C::Country, &C::Catalog, &C::CatalogNumber, &C::Standard};
  s.reals = {&C::SolidityEnergy, &C::SizeL1, &C::SizeB1, &C::SizeB2, &C::SizeC2, &C::SizeH1, &C::SizeH2};
  // The size cells can be typed into for a look, yet are never stored: they stay read-only, so no edit
  // looks kept.
  return s;
}

// The climate column has no slot here, unlike the one in the conduit and forcing pipe specs.
// SolidityEnergy is shown with two decimals instead of the usual four; the rounding affects the
// cell only, because OnOK copies the number from the record.
SupportSelectSpec WatergasSpec() {
  SupportSelectSpec s;
  Roles names{true, true};
  s.columns = Head(names);
  s.columns[3].help = L"Описание";
  const std::vector<SupportSelectColumn> own = {
      H(L"Точность", kNone, T(&C::Precision)), H(L"Материал", kNone, T(&C::ConstructNat)),
      H(L"Покрытие", kNone, T(&C::CoveringNat)), X(L"Rдоп", kNone, L"Допустимый радиус изгиба", T(&C::BendingRadius)),
      H(L"Степ.прочности", kNone, T(&C::SolidityRate)), H(L"Прочность", kNone, N(&C::SolidityEnergy, 2)),
      X(L"Климат исп.", kNone, L"Климатич исп.", T(&C::ClimaExecution)), H(L"L", kNone, N(&C::SizeL1)),
      X(L"D", kNone, L"Наружный диаметр", N(&C::SizeB1)), H(L"H стенки", kNone, N(&C::SizeS)),
      X(L"d", kNone, L"Внутренний диаметр", N(&C::SizeB2)), H(L"Dу", kNone, N(&C::SizeC2)),
      H(L"Вес", kNone, T(&C::Weight))};
  s.columns.insert(s.columns.end(), own.begin(), own.end());
  Tail(s.columns, names);
  // The earlier data is reset before the copy, so what the previous product had in fields outside
  // the two lists is not mixed with the new record.
  s.resetAtOk = true;
  s.texts = {&C::Seria, &C::Mark, &C::Description, &C::Precision, &C::ConstructNat, &C::CoveringNat,
             &C::BendingRadius, &C::SolidityRate, &C::ClimaExecution, &C::Weight, &C::Factory, &C::Country,
             &C::Catalog, &C::CatalogNumber, &C::Standard};
  s.reals = {&C::SolidityEnergy, &C::SizeL1, &C::SizeB1, &C::SizeS, &C::SizeB2, &C::SizeC2};
  return s;
}

// SolidityEnergy is presented as the working pressure for this kind, with two decimals, and
// FireProtRate as the combustibility. The SDR column casts the row to CPolyethyleneForcingPipeSet,
// so the spec belongs to that set alone. SDR is displayed but is not among the copied fields.
SupportSelectSpec ForcingSpec() {
  SupportSelectSpec s;
  s.columns = Head({});
  const std::vector<SupportSelectColumn> own = {
      X(L"Материал", kNone, nullptr, T(&C::ConstructNat)),
      X(L"Раб.давление", kNone, L"Максимальное рабочее давление воды при 20 град С МОР, МПа", N(&C::SolidityEnergy, 2)),
      X(L"Климат.условия", D::SlotClimaExecution, kClima, T(&C::ClimaExecution)),
      X(L"Горючесть", kNone, nullptr, T(&C::FireProtRate)), X(L"L", kNone, nullptr, N(&C::SizeL1)),
      X(L"SDR", kNone,
        L"Стандартное размерное отношение: отношение номинального наружного диаметра трубы к номинальной толщине "
        L"стенки SDR",
        OwnNumber<CPolyethyleneForcingPipeSet>(&CPolyethyleneForcingPipeSet::SDR)),
      X(L"B1", kNone, L"Наружный диаметр", N(&C::SizeB1)), X(L"H стенки", kNone, L"Толщина стенки", N(&C::SizeS)),
      X(L"B2", kNone, L"Внутренний диаметр", N(&C::SizeB2)),
      X(L"Rдоп", kNone, L"Минимальный радиус изгиба при прокладке по инструкции изготовителя", T(&C::BendingRadius)),
      X(L"Уд.вес", kNone, nullptr, T(&C::Weight))};
  s.columns.insert(s.columns.end(), own.begin(), own.end());
  Tail(s.columns, {});
  s.resetAtOk = true;
  s.texts = {&C::Seria, &C::Mark, &C::Description, &C::ConstructNat, &C::ClimaExecution, &C::FireProtRate,
             &C::BendingRadius, &C::Weight, &C::Factory, &C::Country, &C::Catalog, &C::CatalogNumber, &C::Standard};
  s.reals = {&C::SolidityEnergy, &C::SizeL1, &C::SizeB1, &C::SizeS, &C::SizeB2};
  return s;
}

// Supports, tray and duct copy the same fields; profiles as supports without the block composition and the
// four parameters.
void StructureCopies(SupportSelectSpec& s, bool profiles) {
  s.texts = {&C::Seria, &C::ExtSeria, &C::Mark, &C::Description, &C::ConstructNat, &C::ExtConstruct, &C::InsConstruct,
             &C::ExtCoveringNat, &C::InsCoveringNat, &C::ProtRate, &C::ClimaExecution, &C::FireProtRate,
             &C::BreakProtMark, &C::InstPlace, &C::InstDevice, &C::SolidityRate, &C::BreakSolidityRate, &C::Weight,
             &C::Factory, &C::Country, &C::Catalog, &C::CatalogNumber, &C::Standard, &C::BaseCondImageFile};
  // Only the roll passes profiles as true, which leaves these five texts of the owner's data as
  // they were.
  if (!profiles)
    s.texts.insert(s.texts.end(), {&C::BlockComposition, &C::Parameter1, &C::Parameter2, &C::Parameter3, &C::Parameter4});
  s.reals = {&C::SizeL1, &C::SizeB1, &C::SizeC1, &C::SizeH1, &C::SizeB2, &C::SizeC2, &C::SizeH2, &C::SolidityEnergy,
             &C::BreakSolidity};
  // With an empty series the query then filters by class alone. Without this flag an empty series
  // would be compared literally, and only records with an empty Seria would be listed.
  s.classOnlyWhenSeriesEmpty = true;
}

// Returns a fresh vector on each call, so a caller may alter the columns without affecting another
// kind.
std::vector<SupportSelectColumn> StructureSizes() {
  return {H(L"Длина", kNone, N(&C::SizeL1)),         H(L"Ширина наруж.", kNone, N(&C::SizeB1)),
          H(L"Высота наруж.", kNone, N(&C::SizeH1)), H(L"Толщина", kNone, N(&C::SizeS)),
          H(L"Ширина внутр.", kNone, N(&C::SizeB2)), H(L"Высота внутр.", kNone, N(&C::SizeH2)),
          H(L"Усл.габарит внур.", kNone, N(&C::SizeC2))};
}

SupportSelectSpec StructureSpec() {
  SupportSelectSpec s;
  s.columns = Head({});
  s.columns[3].help = L"Описание";
  std::vector<SupportSelectColumn> own = {
      X(L"Материал", kNone, nullptr, T(&C::ConstructNat)), X(L"Нар.констр", kNone, nullptr, T(&C::ExtConstruct)),
      X(L"Внутр.констр", kNone, nullptr, T(&C::InsConstruct)), X(L"Нар.покрытие", kNone, nullptr, E()),
      X(L"Внутр.покрытие", kNone, nullptr, E()), X(L"IP", D::SlotProtRate, nullptr, E()),
      X(L"Климат.условия", D::SlotClimaExecution, kClima, T(&C::ClimaExecution)),
      X(L"Тмин-Тмакс", kNone, nullptr, T(&C::TWorkRange)), X(L"Горючесть", kNone, nullptr, E()),
      Left(X(L"Место установки", D::SlotInstPlace, kPlace, T(&C::InstPlace))),
      X(L"Сопряжение", kNone, kInterface, T(&C::InstDevice)),
      X(L"Блочный состав", kNone,
        L"Блочный состав: наименование сблокированных в одном устройстве составляющих и их количество", E())};
  // The temporary vector lives until the loop ends, and each column in it is changed before being
  // copied into own. Clearing the help drops the heading text that H put there.
  for (SupportSelectColumn& c : StructureSizes()) {
    c.help.Empty();
    own.push_back(c);
  }
  const std::vector<SupportSelectColumn> more = {
      X(L"Статич.силов.воздействие", kNone, L"Статич.силов.воздействие: испытательное усилие", E()),
      X(L"Степень статич.прочности", kNone, L"Степень статич.прочности: степень прочности", T(&C::SolidityRate)),
      X(L"Степень статич.прочности", kNone, L"Степень статич.прочности: степень прочности", E()),
      X(L"Ударн.силовое воздействие", kNone, L"Ударн.силовое воздействие: испытательный удар", E()),
      X(L"Степень ударн.прочности", kNone, L"Степень ударн.прочности: степень ударной прочности", E()),
      X(L"Ударн.прочность", kNone, L"Ударн.прочность: выдерживаемый удар", E()), X(L"Вес", kNone, nullptr, T(&C::Weight))};
  own.insert(own.end(), more.begin(), more.end());
  s.columns.insert(s.columns.end(), own.begin(), own.end());
  Tail(s.columns, {});
  StructureCopies(s, false);
  return s;
}

// ExtConstruct and InsConstruct appear here as perforation and cross-section, whereas the
// structure spec shows the same two fields as outer and inner construction. Whoever changes the
// meaning of either field has to look at both lists.
SupportSelectSpec RollSpec() {
  SupportSelectSpec s;
  s.columns = Head({});
  s.columns[3].help = L"Описание";
  std::vector<SupportSelectColumn> own = {
      X(L"Материал", kNone, nullptr, T(&C::ConstructNat)),
      X(L"Перфорация", kNone, L"Перфорация: Форма отверстий перфорации, размеры, шаг в соответствии с ГОСТ 20804-81",
        T(&C::ExtConstruct)),
      X(L"Сечение", kNone, nullptr, T(&C::InsConstruct)), X(L"Покрытие", kNone, nullptr, E()),
      X(L"Толщина покрытия", kNone, nullptr, T(&C::CoveringH)),
      X(L"Способ покрытия", kNone, nullptr, T(&C::CoveringExecution)),
      X(L"Климат.условия", D::SlotClimaExecution, kClima, T(&C::ClimaExecution)),
      X(L"Тмин-Тмакс", kNone, nullptr, T(&C::TWorkRange)),
      Left(X(L"Место установки", D::SlotInstPlace, kPlace, T(&C::InstPlace))), X(L"Сопряжение", kNone, kInterface, E())};
  for (SupportSelectColumn& c : StructureSizes()) {
    c.help.Empty();
    own.push_back(c);
  }
  own.push_back(X(L"Вес", kNone, nullptr, T(&C::Weight)));
  s.columns.insert(s.columns.end(), own.begin(), own.end());
  Tail(s.columns, {});
  // True leaves the block composition and the four parameters out of the copy.
  StructureCopies(s, true);
  return s;
}

// This is the one spec here that lets edited size cells reach the record. It reads several texts
// and areas through CCabelTraySet, so its rows must come from that set.
SupportSelectSpec TraySpec() {
  SupportSelectSpec s;
  s.columns = Head({}, L"Класс");
  s.columns[3].help = L"Описание";
  const std::vector<SupportSelectColumn> own = {
      Left(X(L"Материал", kNone, nullptr, T(&C::ConstructNat))), X(L"Конструкция", kNone, nullptr, T(&C::Construct)),
      X(L"Перфорация", kNone, nullptr, OwnNumber<CCabelTraySet>(&CCabelTraySet::PerforationArea)),
      X(L"Вентиляция", kNone, nullptr, OwnNumber<CCabelTraySet>(&CCabelTraySet::VintelationArea)),
      X(L"Коррозия", kNone,
        L"Степень стойкости к коррозии: неметаллическое исполнение, металлическое исполнение с классами защит 0..8,9А..9D "
        L"по ГОСТ Р 52868—2021",
        T(&C::CorrosionResistance)),
      X(L"Покрытие", kNone, nullptr, T(&C::CoveringNat)), X(L"Толщина покрытия", kNone, nullptr, T(&C::CoveringH)),
      X(L"Обработка", kNone, L"Способ антикоррозийной обработки", T(&C::CoveringExecution)),
      X(L"IP", D::SlotProtRate, nullptr, T(&C::ProtRate)),
      X(L"Климат.условия", D::SlotClimaExecution, kClima, T(&C::ClimaExecution)),
      X(L"Тмин", kNone, kTMin, OwnText<CCabelTraySet>(&CCabelTraySet::TWorkMinL)),
      X(L"Тмакс", kNone, kTMax, OwnText<CCabelTraySet>(&CCabelTraySet::TWorkMaxL)),
      X(L"Возгорание", kNone, L"Возгорание: степень горючести", T(&C::FireProtRate)),
      H(L"Распространение огня", kNone, T(&C::FirePropagation)), X(L"Длина", kNone, nullptr, N(&C::SizeL1)),
      X(L"Ширина", kNone, nullptr, N(&C::SizeB1)), X(L"Высота борта", kNone, nullptr, N(&C::SizeH1)),
      X(L"Толщина", kNone, nullptr, N(&C::SizeS)),
      X(L"Степень статич.прочности", kNone, L"Степень статич.прочности: степень прочности", T(&C::SolidityRate)),
      X(L"БРН", kNone,
        L"Безопасная удельная рабочая нагрузка БРН (ньютон/метр) в зависимоти от длины пролёта Lп (метр) для прямых и "
        L"фасонных секций Lп:БРН или БРН (ньютон) для фасонных и опорных элементов",
        T(&C::Solidity)),
      X(L"Ударн.силовое воздействие", kNone,
        L"Ударн.силовое воздействие:\nПадение ударника массой М(кг) с высоты Н(мм) на образец длиной 250мм при "
        L"минимальной температуре, М/Н",
        T(&C::BreakSolidityMeasureMethod)),
      X(L"Ударн.прочность", kNone, L"Ударн.прочность:\nОтсутствие деформации при ударе с энергией Э, джоуль",
        OwnText<CCabelTraySet>(&CCabelTraySet::BreakSolidityEnergyL)),
      X(L"Вес", kNone, nullptr, T(&C::Weight))};
  s.columns.insert(s.columns.end(), own.begin(), own.end());
  Tail(s.columns, {});
  // The shared copy list also covers fields for which the tray has no column, such as InstPlace,
  // so the chosen row can change more than the list displays.
  StructureCopies(s, false);
  // OnInitDialog compares these names with the headings for exact equality, so renaming a heading
  // above without changing it here would lose the column. "Толщина покрытия" is not mistaken for
  // "Толщина". The four columns must also stand in the order length, width, side height,
  // thickness, because FillRowCatalogColumns assigns them to SizeL1, SizeB1, SizeH1 and SizeS by
  // position.
  s.sizeColumns = {L"Длина", L"Ширина", L"Высота борта", L"Толщина"};
  s.writeSizes = true;
  return s;
}

// The cells for floor cleaning, temperatures and strengths cast the row to CCabelTrunkSet, which
// ties this spec to that set.
SupportSelectSpec TrunkSpec() {
  SupportSelectSpec s;
  s.columns = Head({}, L"Класс");
  s.columns[3].help = L"Описание";
  std::vector<SupportSelectColumn> own = {
      Left(X(L"Материал", kNone, nullptr, T(&C::ConstructNat))),
      X(L"Конструкция", kNone, L"Наружные и внутренние особенности конструкции", T(&C::Construct)),
      X(L"Способ уборки", kNone, L"Способ уборки пола, при котором применим короб",
        OwnText<CCabelTrunkSet>(&CCabelTrunkSet::FloorCleaningConstructL)),
      X(L"IP", D::SlotProtRate, L"Степень защиты от проникновения твёрдых предметов и воды по ГОСТ 14254", T(&C::ProtRate)),
      X(L"Климат.условия", D::SlotClimaExecution, kClima, T(&C::ClimaExecution)),
      X(L"Тмин", kNone, kTMin, OwnText<CCabelTrunkSet>(&CCabelTrunkSet::TWorkMinL)),
      X(L"Тмакс", kNone, kTMax, OwnText<CCabelTrunkSet>(&CCabelTrunkSet::TWorkMaxL)),
      X(L"Возгорание", kNone, L"Возгорание: степень горючести", T(&C::FireProtRate)),
      X(L"Распространение огня", kNone, L"Распространение огня: стойкость к распространению горения",
        T(&C::FirePropagation)),
      X(L"Длина", kNone, L"Длина: определяющий размер прямых секций", N(&C::SizeL1)),
      X(L"Ширина наруж.", kNone, L"Ширина наруж.: определяющий размер сечения", N(&C::SizeB1)),
      X(L"Высота наруж.", kNone, L"Высота наруж.: определяющий размер сечения", N(&C::SizeH1)),
      X(L"Толщина", kNone, L"Толщина стенки", N(&C::SizeS)),
      X(L"Ширина внутр.", kNone, L"Ширина внутр.: справочный размер", N(&C::SizeB2)),
      X(L"Высота внутр.", kNone, L"Высота внутр.: справочный размер", N(&C::SizeH2)),
      X(L"Статич.прочность S1", kNone,
        L"Статическая прочность при малой площади воздействия: отсутствие деформации при приложении усилия (ньютон) к "
        L"поверхности площадью 1 кв.см",
        OwnText<CCabelTrunkSet>(&CCabelTrunkSet::SmallSolidityL)),
      X(L"Статич.прочность S2", kNone,
        L"Статическая прочность при большой площади воздействия: отсутствие деформации при приложении усилия (ньютон) к "
        L"поверхности площадью 125 кв.см",
        OwnText<CCabelTrunkSet>(&CCabelTrunkSet::LargeSolidityL)),
      X(L"Ударн.силовое воздействие", kNone,
        L"Ударн.силовое воздействие:\nПадение ударника массой М(кг) с высоты Н(мм) на образец длиной 250мм при "
        L"минимальной температуре, М/Н",
        T(&C::BreakSolidityMeasureMethod)),
      X(L"Ударн.прочность", kNone, L"Ударн.прочность:\nОтсутствие деформации при ударе с энергией Э, джоуль",
        OwnText<CCabelTrunkSet>(&CCabelTrunkSet::BreakSolidityEnergyL)),
      X(L"Вес", kNone, nullptr, T(&C::Weight))};
  s.columns.insert(s.columns.end(), own.begin(), own.end());
  Tail(s.columns, {});
  StructureCopies(s, false);
  // The duct's size cells are never stored, so they stay read-only: no edit looks kept.
  return s;
}

// The insert dialog as the parent while it is on screen; the tray calculation and the tests use it unseen.
CWnd* ParentOf(CWnd& dlg) { return dlg.GetSafeHwnd() ? &dlg : nullptr; }

// Each instantiation is an ordinary function whose address the dialog can store. OnAddRecord uses
// it to create a second set of the same type without knowing that type.
template <class Set>
std::unique_ptr<CElemSet> Make(CDatabase* db) {
  return std::make_unique<Set>(db);
}

}  // namespace

// ---- The owners ---------------------------------------------------------------------------------------------

CSupportSelectOwner::CSupportSelectOwner(CElemInsertDialog& dlg) : m_Dialog(dlg) {
  m_ElemData = static_cast<const CElemCatalogData&>(dlg);
  m_strCatalogTable = dlg.m_sTable;
  m_ClassNames.Copy(dlg.m_aClassNames);
  m_ClassTables.Copy(dlg.m_aClassTables);
  m_strUgoName = dlg.m_sBlockName;
  m_strUgoPath = dlg.m_sBlockFile;
  m_pMarkWnd = dlg.GetSafeHwnd() ? dlg.GetDlgItem(IDC_ELEM_MARK) : nullptr;
  OpenCatalogDatabase(dlg.m_sDatabase, &m_ElemDb);
}

void CSupportSelectOwner::RepaintUgo() {
  if (m_Dialog.GetSafeHwnd()) m_Dialog.Invalidate();
}

// The catalogue data is replaced as a whole, but the symbol only if the owner has a name for it,
// so an empty name leaves the dialog's current symbol. The mark is also written to its control
// when there is one, because assigning the member does not change the text on screen.
void CSupportSelectOwner::TakeInto(CElemInsertDialog& dlg) const {
  static_cast<CElemCatalogData&>(dlg) = m_ElemData;
  if (!m_strUgoName.IsEmpty()) {
    dlg.m_sBlockName = m_strUgoName;
    dlg.m_sBlockFile = m_strUgoPath;
  }
  if (dlg.GetSafeHwnd() && dlg.GetDlgItem(IDC_ELEM_MARK)) dlg.SetDlgItemText(IDC_ELEM_MARK, m_ElemData.Mark);
}

// Starts from the pipe's present CurveRate; m_bCurveRate later tells whether a chosen row replaced
// it.
CCabelSupportSelectOwner::CCabelSupportSelectOwner(CInsertCabelSupportDialog& dlg)
    : CSupportSelectOwner(dlg), m_Cable(dlg) {
  m_strCurveRate = dlg.CurveRate;
}

// FillList asks this for each row it reads. ApplyFixedStates is not run on the states, so
// properties that it would set to 2, such as kFreeSolidity, are still at 0 here.
bool CCabelSupportSelectOwner::IsPreselected(const CElemSet& row) {
  // The fresh states compare every property the group dialog starts at Ф.
  CCabelSupportChangeDialog states;
  return m_Dialog.IsCatalogEqual(row, &states);
}

void CCabelSupportSelectOwner::RefillCatalogLists() { m_Cable.FillCatalogLists(); }

void CCabelSupportSelectOwner::OnRowChosen(const CElemSet& row) {
  // The cast below is valid only for this kind, for which RunCabelSupportSelection opens the
  // dialog built on CElTechnicalPipeSet. For other kinds the method returns with m_bCurveRate
  // unchanged.
  if (m_Cable.m_sInterfaceCode != kCabelSupportKindTechnicalPipe) return;
  m_strCurveRate = static_cast<const CElTechnicalPipeSet&>(row).CurveRate;
  m_bCurveRate = true;
}

// Hides the base method of the same name and calls it first. The flag matters because CurveRate
// should change only if a pipe row was chosen, even when that row's text is empty.
void CCabelSupportSelectOwner::TakeInto(CInsertCabelSupportDialog& dlg) const {
  CSupportSelectOwner::TakeInto(dlg);
  if (m_bCurveRate) dlg.CurveRate = m_strCurveRate;
}

// ---- The dialog --------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CCabelSupportSelectDialog, CElemSelectDialog)
  ON_BN_CLICKED(IDC_ADD_RECORD, &CCabelSupportSelectDialog::OnAddRecord)
  ON_BN_CLICKED(IDC_CHANGE_RECORD, &CCabelSupportSelectDialog::OnEditRecord)
  ON_BN_CLICKED(IDC_DELETE_RECORD, &CCabelSupportSelectDialog::OnDeleteRecord)
END_MESSAGE_MAP()

CCabelSupportSelectDialog::CCabelSupportSelectDialog(CSupportSelectOwner& owner, std::unique_ptr<CElemSet> set,
                                                     std::unique_ptr<CElemSet> (*makeSet)(CDatabase*),
                                                     SupportSelectSpec spec)
    : CElemSelectDialog(IDD_ELEM_SELECT, ParentOf(owner.m_Dialog)),
      m_Owner(owner),
      m_Set(std::move(set)),
      m_MakeSet(makeSet),
      m_Spec(std::move(spec)) {
  // The base receives plain pointers to the owner and to the set held by m_Set. The owner must
  // outlive the dialog, which RunCabelSupportSelection ensures by declaring it first.
  m_pOwner = &owner;
  m_pCatalogSet = m_Set.get();
}

// Builds the columns from the spec, then the query from the owner's class and series, and fills
// the list. The columns have to come first, since FillList writes cells into them. If the table
// cannot be opened, the dialog stays with its columns and no rows.
BOOL CCabelSupportSelectDialog::OnInitDialog() {
  if (!CElemSelectDialog::OnInitDialog()) return TRUE;
  m_SizeColumns.clear();
  for (int i = 0; i < static_cast<int>(m_Spec.columns.size()); ++i) {
    const SupportSelectColumn& c = m_Spec.columns[i];
    int ignored = -1;
    // Binds to the slot's own entry in m_nSlots or, for a column without a slot, to a throwaway
    // variable, so that -1 never indexes the array.
    int& index = c.slot >= 0 ? m_nSlots[c.slot] : ignored;
    m_List.InsertColumnByShare(i, c.heading, index, c.left ? LVCFMT_LEFT : LVCFMT_CENTER, c.divisor, i);
    m_List.m_Hints.Add(c.help);
    // For the tray this finds columns 18 to 21: four from Head, then fourteen own columns before
    // the length. They are stored in column order, not in the order of the names.
    for (const wchar_t* size : m_Spec.sizeColumns)
      if (CString(size) == c.heading) m_SizeColumns.push_back(i);
  }
  // The sets are constructed without a database, so the connection must be assigned before the
  // table is opened.
  m_Set->m_pDatabase = &m_Owner.m_ElemDb;
  const CElemCatalogData& d = m_Owner.m_ElemData;
  // A table name cannot be a bound parameter in SQL, so it goes into the text through SqlName.
  // Class and series are bound instead, and their order in m_SQLParams must follow the order of
  // the question marks.
  g_strSQL = L"SELECT * FROM \"" + SqlName(m_Owner.m_strCatalogTable) + L"\"";
  m_SQLParams.clear();
  const bool everyRow = m_Spec.everyRowWithoutClass && (d.ClassName.IsEmpty() || d.ClassName == kAllClasses);
  if (!everyRow) {
    g_strSQL += L" WHERE ClassName=?";
    m_SQLParams.push_back(d.ClassName);
  }
  // The series condition is added only together with the class condition. With a class chosen and
  // Seria empty, a tray query ends at "WHERE ClassName=?" with one parameter; a watergas pipe
  // whose ListSeria is not kAllSeries also gets "AND Seria=?" with an empty text.
  const bool allSeries = d.ListSeria == kAllSeries || (m_Spec.classOnlyWhenSeriesEmpty && d.Seria.IsEmpty());
  if (!everyRow && !allSeries) {
    g_strSQL += L" AND Seria=?";
    m_SQLParams.push_back(d.Seria);
  }
  if (!OpenPropertyTable()) return TRUE;
  FillList();
  return TRUE;
}

// Reads the open set from start to end and turns every record into a list row, so a row's index
// equals the record's position in the set at that moment. It is also used to rebuild the list
// after a deletion, which is why the rows and m_Listed are cleared first.
void CCabelSupportSelectDialog::FillList() {
  m_List.DeleteAllItems();
  m_Listed.clear();
  int row = 0;
  // Moving to the first record needs at least one record, so an empty result skips the loop and
  // leaves an empty list.
  if (m_Set->IsOpen() && m_Set->GetRecordCount() > 0) {
    for (m_Set->MoveFirst(); !m_Set->IsEOF(); m_Set->MoveNext(), ++row) {
      // Each later match overwrites the earlier one: if rows 2 and 5 both match, the current row
      // becomes 5. With no match m_nCurrentRow keeps the value it had.
      if (m_Owner.IsPreselected(*m_Set)) m_nCurrentRow = row;
      m_List.InsertItem(row, m_Spec.columns.front().cell(*m_Set));
      for (int col = 1; col < static_cast<int>(m_Spec.columns.size()); ++col) {
        const bool last = col + 1 == static_cast<int>(m_Spec.columns.size());
        // The last column receives the zero-based row index, so the first record shows 0.
        m_List.SetItemText(row, col, last ? FormatInt(row) : m_Spec.columns[col].cell(*m_Set));
      }
      // Kept in step with the rows: entry n is the mark shown in row n.
      m_Listed.push_back(m_Set->Mark);
    }
  }
  FinishListFill();
  for (int column : m_SizeColumns) m_List.m_EditColumns.Add(column);
}

// Moves a row's edited cells into the current record of m_Set and returns false if a size was
// refused. Specs without writeSizes leave the work to the base method and always succeed. Nothing
// is saved here; the callers do that with UpdateRecord.
bool CCabelSupportSelectDialog::FillRowCatalogColumns(int nRow) {
  if (!m_Spec.writeSizes) {
    CElemSelectDialog::FillRowCatalogColumns(m_Set.get(), nRow);
    return true;
  }
  // Every size is read before any field changes: one refused cell leaves the record as it was.
  double CElemCatalogData::*fields[] = {&C::SizeL1, &C::SizeB1, &C::SizeH1, &C::SizeS};
  double sizes[std::size(fields)] = {};
  const size_t count = std::min(m_SizeColumns.size(), std::size(fields));
  // If the third tray size is refused, the first two have been read into sizes only, and the
  // return comes before m_Set is touched.
  for (size_t i = 0; i < count; ++i) {
    const int column = m_SizeColumns[i];
    if (!ReadCellNumber(m_List.GetItemText(nRow, column), KvDomain::Positive, m_Spec.columns[column].heading,
                        sizes[i], kCatalogUnset))
      return false;
  }
  // The base method runs before the sizes are assigned, so the numbers read above are the ones
  // that remain in the record.
  CElemSelectDialog::FillRowCatalogColumns(m_Set.get(), nRow);
  for (size_t i = 0; i < count; ++i) (*m_Set).*fields[i] = sizes[i];
  return true;
}

// Copies the selected record into the owner's data, not into the insert dialog. If no record can
// be selected, the method returns before anything is reset or copied and the dialog stays open.
void CCabelSupportSelectDialog::OnOK() {
  if (!SelectCurrentRecord(m_Set.get())) return;
  CElemCatalogData& target = m_Owner.m_ElemData;
  // This has to precede the copies, or it would wipe out what they bring.
  if (m_Spec.resetAtOk) target.SetDefault();
  // The same member pointer is applied to both sides, so adding a field to a spec's list is enough
  // to have it copied.
  for (CString CElemCatalogData::*f : m_Spec.texts) target.*f = (*m_Set).*f;
  for (double CElemCatalogData::*f : m_Spec.reals) target.*f = (*m_Set).*f;
  // The owner reads further fields from the current row, so this call must come before the set is
  // closed.
  m_Owner.OnRowChosen(*m_Set);
  m_Set->Close();
  CElemSelectDialog::OnOK();
}

// Writes the row as a new record through a second set, because m_Set has to stay on the listed
// records. A refusal to begin, or a refused size, ends the method before UpdateRecord.
void CCabelSupportSelectDialog::OnAddRecord() {
  std::unique_ptr<CElemSet> added = m_MakeSet(&m_Owner.m_ElemDb);
  int row = 0;
  if (!BeginAddRecord(added.get(), row)) return;
  if (!FillRowCatalogColumns(row)) return;
  // FillRowCatalogColumns has put the cell values into m_Set, and this copy is what brings them
  // into the new record. The default branch copies the shared catalogue fields only; a kind
  // needing more than those supplies copyRecord.
  if (m_Spec.copyRecord)
    m_Spec.copyRecord(*added, *m_Set);
  else
    static_cast<CElemCatalogData&>(*added) = static_cast<const CElemCatalogData&>(*m_Set);
  UpdateRecord(added.get(), TRUE, m_strEditTable);
  if (added->IsOpen()) added->Close();
}

// The order is fixed: move to the record, put it into edit mode, change its fields, save. As in
// MFC record sets, fields changed before edit mode would not be stored by the update.
void CCabelSupportSelectDialog::OnEditRecord() {
  int row = 0;
  if (!MoveToSelectedRecord(m_Set.get(), row)) return;
  if (!EditRecord(m_Set.get())) return;
  if (!FillRowCatalogColumns(row)) {
    // The record is already in edit mode here, so a refused size has to end that mode before
    // returning.
    m_Set->CancelUpdate();
    return;
  }
  UpdateRecord(m_Set.get(), FALSE, m_Owner.m_strCatalogTable);
  // The edited values may also be offered in the insert dialog's lists, so those are filled again.
  m_Owner.RefillCatalogLists();
}

// After the deletion the set is queried again, because the rows below have moved up and the list
// must match the set's positions once more.
void CCabelSupportSelectDialog::OnDeleteRecord() {
  DeleteSelectedRecord(m_Set.get());
  if (m_Set->IsOpen()) m_Set->Requery();
  // The old index may now point to another record or past the end. FillList can still replace 0
  // with the row that matches the owner's data.
  m_nCurrentRow = 0;
  FillList();
  // Clears the selection left by the refill, so that a second press of the delete button does not
  // remove a row the user never picked. Each search continues after the row just cleared.
  for (int i = m_List.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_List.GetNextItem(i, LVNI_SELECTED))
    m_List.SetItemState(i, 0, LVIS_SELECTED);
}

// Defines the constructor of one kind's dialog and names its set type once for both the listed set
// and the factory, so the two cannot differ. The spec must suit that set, because the OwnText and
// OwnNumber cells cast to it unchecked.
#define KV_SUPPORT_SELECT(name, set, spec)            \
  name::name(CCabelSupportSelectOwner& owner)         \
      : CCabelSupportSelectDialog(owner, std::make_unique<set>(), Make<set>, spec()) {}
KV_SUPPORT_SELECT(CPlasticCabelSupportSelectDialog, CPlasticCabelSupportSet, PlasticSpec)
KV_SUPPORT_SELECT(CElTechnicalPipeSelectDialog, CElTechnicalPipeSet, ConduitSpec)
KV_SUPPORT_SELECT(CStillWatergasPipeSelectDialog, CStillWatergasPipeSet, WatergasSpec)
KV_SUPPORT_SELECT(CPolyethyleneForcingPipeSelectDialog, CPolyethyleneForcingPipeSet, ForcingSpec)
KV_SUPPORT_SELECT(CSupportingStructureSelectDialog, CSupportingStructureSet, StructureSpec)
KV_SUPPORT_SELECT(CWiringAccessorieRollSelectDialog, CWiringAccessorieRollSet, RollSpec)
KV_SUPPORT_SELECT(CCabelTraySelectDialog, CCabelTraySet, TraySpec)
KV_SUPPORT_SELECT(CCabelTrunkSelectDialog, CCabelTrunkSet, TrunkSpec)
#undef KV_SUPPORT_SELECT

bool RunCabelSupportSelection(CInsertCabelSupportDialog& dlg) {
  // Declared before the dialog pointer, so it is destroyed after the dialog that refers to it.
  CCabelSupportSelectOwner owner(dlg);
  const CString& kind = dlg.m_sInterfaceCode;
  std::unique_ptr<CCabelSupportSelectDialog> select;
  // Each kind code leads to the dialog of its own record set. A code found neither here nor in the
  // flats branch opens nothing and returns false.
  if (kind == kCabelSupportKindStructure) select = std::make_unique<CSupportingStructureSelectDialog>(owner);
  else if (kind == kCabelSupportKindRoll) select = std::make_unique<CWiringAccessorieRollSelectDialog>(owner);
  else if (kind == kCabelSupportKindTray) select = std::make_unique<CCabelTraySelectDialog>(owner);
  else if (kind == kCabelSupportKindTrunk) select = std::make_unique<CCabelTrunkSelectDialog>(owner);
  else if (kind == kCabelSupportKindPlasticPipe) select = std::make_unique<CPlasticCabelSupportSelectDialog>(owner);
  else if (kind == kCabelSupportKindTechnicalPipe) select = std::make_unique<CElTechnicalPipeSelectDialog>(owner);
  else if (kind == kCabelSupportKindWatergasPipe) select = std::make_unique<CStillWatergasPipeSelectDialog>(owner);
  else if (kind == kCabelSupportKindForcingPipe) select = std::make_unique<CPolyethyleneForcingPipeSelectDialog>(owner);
  bool chosen = false;
  if (select) {
    chosen = select->DoModal() == IDOK;
  } else if (kind == kMetalwareKindFlats) {
    // Flats have a selection of their own, but it gets the same owner, so the result comes back by
    // the same path below.
    chosen = RunMetalwareFlatsSelection(dlg, owner);
  }
  // The insert dialog receives the copied data only at this point; after Cancel the owner and its
  // copy are simply dropped.
  if (chosen) owner.TakeInto(dlg);
  return chosen;
}
