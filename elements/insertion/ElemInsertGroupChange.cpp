// Group editing of catalogue elements: which members the change dialog's states keep, compare and copy.
#include "elements/insertion/ElemInsertDialog.h"
#include "elements/insertion/InsertionServices.h"

#include "drawingdata/Layers.h"
#include "drawingdata/UnsetValue.h"
#include "elements/insertion/ElemSpecMarkingDialog.h"
#include "elements/insertion/PlaceElemBlocks.h"

#include <cwchar>
#include <filesystem>
#include <set>

#include "catalogue/ElemClassSet.h"
#include "catalogue/ElemKindsSet.h"
#include "catalogue/ElemSet.h"
#include "catalogue/KVRecordset.h"
#include "catalogue/SelectCondImageDialog.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Recordset.h"
#include "platform/nrx/NrxInternal.h"
#include "platform/win/WinUser.h"
#include "shell/FieldValidation.h"
#include "shell/Globals.h"
#include "shell/NumberTexts.h"
#include "shell/TemporaryResourceOverride.h"

#include "elements/insertion/ElemListItems.h"

namespace {

using C = CElemCatalogData;


// Which state governs a catalogue member in group editing.
enum class Gov { Prop, Sub, Free };
struct Governed {
  Gov kind;
  int index;
  std::initializer_list<CString C::*> texts;
  std::initializer_list<double C::*> reals;
};
const Governed kGoverned[] = {
    {Gov::Prop, kChangeClass, {&C::ClassName}, {}},
    {Gov::Prop, kChangeSeria, {&C::Seria}, {}},
    {Gov::Prop, kChangeMark, {&C::Mark}, {}},
    {Gov::Prop, kChangeClima, {&C::ClimaExecution}, {}},
    {Gov::Prop, kChangeConstruct, {&C::Construct}, {}},
    {Gov::Sub, kSubExtConstruct, {&C::ExtConstruct}, {}},
    {Gov::Sub, kSubInsConstruct, {&C::InsConstruct}, {}},
    {Gov::Sub, kSubConstructNat, {&C::ConstructNat}, {}},
    {Gov::Sub, kSubCoveringNat, {&C::CoveringNat}, {}},
    {Gov::Prop, kChangeTWork, {&C::TWorkRange}, {}},
    {Gov::Prop, kChangeBreakProt, {&C::BreakProtMark}, {}},
    {Gov::Prop, kChangeProtRate, {&C::ProtRate}, {}},
    {Gov::Prop, kChangeFireProt,
     {&C::FireProtRate, &C::FirePropagation, &C::FireData4, &C::FireData6, &C::FireData7, &C::FireData8}, {}},
    {Gov::Prop, kChangeInstPlace, {&C::InstPlace}, {}},
    {Gov::Prop, kChangeInstDevice, {&C::InstDevice}, {}},
    {Gov::Prop, kChangeInstEnvironment, {&C::InstallationEnvironment, &C::InstEnvment}, {}},
    {Gov::Sub, kSubSizeL1, {}, {&C::SizeL1}},
    {Gov::Sub, kSubSizeL2, {}, {&C::SizeL2}},
    {Gov::Sub, kSubSizeB1, {}, {&C::SizeB1}},
    {Gov::Sub, kSubSizeH1, {}, {&C::SizeH1}},
    {Gov::Sub, kSubSizeB2, {}, {&C::SizeB2}},
    {Gov::Sub, kSubSizeH2, {}, {&C::SizeH2}},
    {Gov::Sub, kSubSizeC1, {&C::SizeC1Text}, {&C::SizeC1}},
    {Gov::Sub, kSubSizeC2, {}, {&C::SizeC2}},
    {Gov::Prop, kChangeFactory, {&C::Factory}, {}},
    {Gov::Sub, kSubCountry, {&C::Country}, {}},
    {Gov::Prop, kChangeStandard, {&C::Standard}, {}},
    {Gov::Prop, kChangeCatalog, {&C::Catalog}, {}},
    {Gov::Free, kFreeExtSeria, {&C::ExtSeria}, {}},
    {Gov::Free, kFreeDescription, {&C::Description}, {}},
    {Gov::Free, kFreeBlockComposition, {&C::BlockComposition}, {}},
    {Gov::Free, kFreeWeight, {&C::Weight}, {&C::WeightValue}},
    {Gov::Free, kFreeCatalogNumber, {&C::CatalogNumber}, {}},
    {Gov::Free, kFreeSizeS, {}, {&C::SizeS}},
    {Gov::Free, kFreeSolidity, {&C::SolidityRate, &C::SolidityMeasureMethod, &C::Solidity}, {&C::SolidityEnergy}},
    {Gov::Free, kFreeBreakSolidity, {&C::BreakSolidityRate}, {}},
    {Gov::Free, kFreeParameter1, {&C::Parameter1}, {}},
    {Gov::Free, kFreeParameter2, {&C::Parameter2}, {}},
    {Gov::Free, kFreeParameter3, {&C::Parameter3}, {}},
    {Gov::Free, kFreeParameter4, {&C::Parameter4}, {}},
};

// The state of a governed group; without a change dialog every property is compared (1) or copied (2).
int StateOf(const Governed& g, const CElemsChangeData* change, int without) {
  if (!change) return without;
  switch (g.kind) {
    case Gov::Prop: return change->m_nState[g.index];
    case Gov::Sub: return change->m_nSubState[g.index];
    case Gov::Free: return change->m_nFreeState[g.index];
  }
  return without;
}

// The members compared with the row: equal texts, texts the row may list with others, sizes the row may leave
// unset.
enum class Test { Equal, Listed, SizeOrUnset, RealEqual };
struct Compared {
  Gov kind;
  int index;
  Test test;
  CString C::*text;
  double C::*real;
};
const Compared kCompared[] = {
    {Gov::Prop, kChangeSeria, Test::Equal, &C::Seria, nullptr},
    {Gov::Prop, kChangeMark, Test::Equal, &C::Mark, nullptr},
    {Gov::Free, kFreeDescription, Test::Equal, &C::Description, nullptr},
    {Gov::Prop, kChangeBreakProt, Test::Equal, &C::BreakProtMark, nullptr},
    {Gov::Prop, kChangeFireProt, Test::Equal, &C::FireProtRate, nullptr},
    {Gov::Prop, kChangeInstDevice, Test::Equal, &C::InstDevice, nullptr},
    {Gov::Free, kFreeBlockComposition, Test::Equal, &C::BlockComposition, nullptr},
    {Gov::Sub, kSubSizeC1, Test::Equal, &C::SizeC1Text, nullptr},
    {Gov::Prop, kChangeStandard, Test::Equal, &C::Standard, nullptr},
    {Gov::Prop, kChangeFactory, Test::Equal, &C::Factory, nullptr},
    {Gov::Sub, kSubCountry, Test::Equal, &C::Country, nullptr},
    {Gov::Prop, kChangeCatalog, Test::Equal, &C::Catalog, nullptr},
    {Gov::Free, kFreeCatalogNumber, Test::Equal, &C::CatalogNumber, nullptr},
    {Gov::Prop, kChangeClima, Test::Listed, &C::ClimaExecution, nullptr},
    {Gov::Prop, kChangeProtRate, Test::Listed, &C::ProtRate, nullptr},
    {Gov::Prop, kChangeInstPlace, Test::Listed, &C::InstPlace, nullptr},
    {Gov::Sub, kSubSizeL1, Test::SizeOrUnset, nullptr, &C::SizeL1},
    {Gov::Sub, kSubSizeL2, Test::SizeOrUnset, nullptr, &C::SizeL2},
    {Gov::Sub, kSubSizeB1, Test::SizeOrUnset, nullptr, &C::SizeB1},
    {Gov::Sub, kSubSizeB2, Test::SizeOrUnset, nullptr, &C::SizeB2},
    {Gov::Sub, kSubSizeH1, Test::SizeOrUnset, nullptr, &C::SizeH1},
    {Gov::Sub, kSubSizeH2, Test::SizeOrUnset, nullptr, &C::SizeH2},
    {Gov::Sub, kSubSizeC1, Test::SizeOrUnset, nullptr, &C::SizeC1},
    {Gov::Sub, kSubSizeC2, Test::SizeOrUnset, nullptr, &C::SizeC2},
    {Gov::Free, kFreeSizeS, Test::RealEqual, nullptr, &C::SizeS},
    {Gov::Free, kFreeWeight, Test::Equal, &C::Weight, nullptr},
    {Gov::Free, kFreeWeight, Test::RealEqual, nullptr, &C::WeightValue},
};


bool Listed(const CString& list, const CString& value) {
  for (const CString& item : ElemListItems(list))
    if (item == value) return true;
  return value.IsEmpty() && list.IsEmpty();
}
}  // namespace

void CElemInsertDialog::ReadElemCatalogData(NcDbObjectId elem, NcDbObjectId primitive,
                                            const CElemsChangeDialog& change) {
  // The element's own values, read aside, replace the dialog's where the state is Ф.
  CElemInsertDialog own(0);
  own.ReadElemData(elem, primitive, true);
  ReadUnchangedElemData(elem, primitive, change);
  for (const Governed& g : kGoverned) {
    if (StateOf(g, &change, 0) != 0) continue;
    for (CString C::*m : g.texts) this->*m = own.*m;
    for (double C::*m : g.reals) this->*m = own.*m;
    if (g.kind == Gov::Prop && g.index == kChangeClass) m_sInterfaceCode = own.m_sInterfaceCode;
  }
  const struct {
    int check;
    CString CElemInsertDialog::*text;
    double CElemInsertDialog::*real;
    int CElemInsertDialog::*number;
  } others[] = {
      {kCheckDesignation, &CElemInsertDialog::m_sDesignation, nullptr, nullptr},
      {kCheckPosition, &CElemInsertDialog::m_sPosition, nullptr, nullptr},
      {kCheckDesigPrefix, &CElemInsertDialog::m_sDesigPrefix, nullptr, nullptr},
      {kCheckDesigSuffix, &CElemInsertDialog::m_sDesigSuffix, nullptr, nullptr},
      {kCheckRooms, &CElemInsertDialog::m_sRooms, nullptr, nullptr},
      {kCheckPlacement, &CElemInsertDialog::m_sPlacement, nullptr, nullptr},
      {kCheckAssignment, &CElemInsertDialog::m_sAssignment, nullptr, nullptr},
      {kCheckInstallHeight, nullptr, &CElemInsertDialog::m_dInstallHeight, nullptr},
      {kCheckGroupCount, nullptr, nullptr, &CElemInsertDialog::m_nGroupCount},
      {kCheckDesigned, nullptr, nullptr, &CElemInsertDialog::m_bDesigned},
      {kCheckLength, nullptr, &CElemInsertDialog::m_dLength, nullptr},
      {kCheckLengthFromDrawing, nullptr, nullptr, &CElemInsertDialog::m_bLengthFromDrawing},
      {kCheckAllowanceAbs, nullptr, &CElemInsertDialog::m_dAllowanceAbs, nullptr},
      {kCheckAllowanceRel, nullptr, &CElemInsertDialog::m_dAllowanceRel, nullptr},
  };
  for (const auto& o : others) {
    if (change.m_bCheck[o.check]) continue;
    if (o.text) this->*o.text = own.*o.text;
    if (o.real) this->*o.real = own.*o.real;
    if (o.number) this->*o.number = own.*o.number;
  }
  if (!change.m_bCheck[kCheckMarkingOrder]) std::copy(std::begin(own.m_nOrder), std::end(own.m_nOrder), m_nOrder);
  if (!change.m_bCheck[kCheckMarking]) {
    // The order array has its own check box.
    int order[kMarkingPropertyCount];
    std::copy(std::begin(m_nOrder), std::end(m_nOrder), order);
    static_cast<CElemMarkingData&>(*this) = own;
    std::copy(std::begin(order), std::end(order), m_nOrder);
  }
  if (!change.m_bCheck[kCheckSpecMarking]) static_cast<CElemSpecMarkingData&>(*this) = own;
  if (!change.m_bKind) m_sKind = own.m_sKind;
  if (!change.m_bDatabase) m_sDatabase = own.m_sDatabase;
  if (!change.m_bTable) m_sTable = own.m_sTable;
  ExtSeria = own.ExtSeria;
}

bool CElemInsertDialog::IsCatalogEqual(const CElemCatalogData& row, const CElemsChangeData* change) {
  for (const Compared& c : kCompared) {
    Governed g{c.kind, c.index, {}, {}};
    if (StateOf(g, change, 1) == 2) continue;
    switch (c.test) {
      case Test::Equal:
        if (row.*c.text != this->*c.text) return false;
        break;
      case Test::Listed:
        if (!Listed(row.*c.text, this->*c.text)) return false;
        break;
      case Test::SizeOrUnset:
        if (IsSet(row.*c.real) && row.*c.real != this->*c.real) return false;
        break;
      case Test::RealEqual:
        if (row.*c.real != this->*c.real) return false;
        break;
    }
  }
  return true;
}

void CElemInsertDialog::CopyCatalogData(const CElemCatalogData& row, const CElemsChangeData* change) {
  for (const Governed& g : kGoverned) {
    if (StateOf(g, change, 2) != 2) continue;
    for (CString C::*m : g.texts) {
      if (m == &C::ClimaExecution || m == &C::ProtRate || m == &C::InstPlace)
        CElemSet::GetFirstOfList(row.*m, this->*m);
      else
        this->*m = row.*m;
    }
    for (double C::*m : g.reals) this->*m = row.*m;
  }
}

int CElemInsertDialog::CheckCatalogConflict() {
  if (m_bEdit) {
    if (AfxMessageBox(L"Установленные в диалоге каталожные свойства противоречат каталожным свойствам элемента.\n"
                      L"Вероятно после обращения к базе были введены изменения либо в выбранной таблице нет "
                      L"соответствеющих записей.\nНеобходимо ещё раз обратиться к базе либо отредактировать таблицу "
                      L"базы.\nВыйти из диалога без изменения каталожных свойств?",
                      MB_YESNO) != IDYES)
      return 0;
    m_bWriteCatalogue = 0;
    return 1;
  }
  AfxMessageBox(L"Установленные в диалоге каталожные свойства противоречат каталожным свойствам элемента.\n"
                L"Вероятно после обращения к базе в диалоге были введены изменения. Необходимо ещё раз обратиться к "
                L"базе");
  return 0;
}

