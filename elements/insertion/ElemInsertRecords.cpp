// The element's records read into the dialog's data and written from it, and the placed blocks recorded.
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


namespace {

using C = CElemCatalogData;

const wchar_t* const kWhat = L"KVE_WHAT";
const wchar_t* const kConstruction = L"KVE_CONSTRUCTION";
const wchar_t* const kConstruction2 = L"KVE_CONSTRUCTION2";
const wchar_t* const kCondition = L"KVE_CONDITION";
const wchar_t* const kDraw = L"KVE_DRAW";
const wchar_t* const kDocument = L"KVE_DOCUMENT";


// The catalogue members kept in the element's records.
struct TextField {
  const wchar_t* rec;
  int code;
  CString C::*member;
};
struct RealField {
  const wchar_t* rec;
  int code;
  double C::*member;
};
const TextField kTexts[] = {
    {kWhat, 7, &C::ExtSeria},
    {kWhat, 300, &C::Standard},
    {kWhat, 301, &C::Factory},
    {kWhat, 302, &C::Seria},
    {kWhat, 303, &C::Mark},
    {kWhat, 304, &C::CatalogNumber},
    {kWhat, 305, &C::Country},
    {kWhat, 306, &C::Catalog},
    {kWhat, 309, &C::Description},
    {kConstruction, 6, &C::CoveringNat},
    {kConstruction, 9, &C::Weight},
    {kConstruction, 300, &C::ConstructNat},
    {kConstruction, 301, &C::InstPlace},
    {kConstruction, 302, &C::InstDevice},
    {kConstruction, 303, &C::ProtRate},
    {kConstruction, 304, &C::BreakProtMark},
    {kConstruction, 305, &C::ClimaExecution},
    {kConstruction, 306, &C::FireProtRate},
    {kConstruction, 307, &C::BlockComposition},
    {kConstruction, 308, &C::Color},
    {kConstruction, 309, &C::SizeC1Text},
    {kConstruction2, 1, &C::TWorkRange},
    {kConstruction2, 2, &C::InstallationEnvironment},
    {kConstruction2, 3, &C::InstEnvment},
    {kConstruction2, 4, &C::FireData4},
    {kConstruction2, 6, &C::FireData6},
    {kConstruction2, 7, &C::FireData7},
    {kConstruction2, 8, &C::FireData8},
    {kConstruction2, 9, &C::FirePropagation},
    {kConstruction2, 300, &C::SolidityRate},
    {kConstruction2, 301, &C::SolidityMeasureMethod},
    {kConstruction2, 302, &C::Solidity},
    {kConstruction2, 303, &C::BreakSolidityRate},
};
const RealField kReals[] = {
    {kConstruction, 39, &C::SizeL1},       {kConstruction, 40, &C::SizeH1},  {kConstruction, 41, &C::SizeB1},
    {kConstruction, 42, &C::SizeH2},       {kConstruction, 43, &C::SizeB2},  {kConstruction, 44, &C::SizeC1},
    {kConstruction, 45, &C::SizeC2},       {kConstruction2, 39, &C::WeightValue},
    {kConstruction2, 40, &C::SolidityEnergy},
};


}  // namespace

void CElemInsertDialog::ReadElemData(NcDbObjectId elem, NcDbObjectId primitive, bool keepDrawData) {
  CCommonInsertDialog::ReadElemData(elem, primitive, keepDrawData);
  GetElemString(elem, kWhat, 4, m_sKind);
  GetElemString(elem, kWhat, 6, ClassName);
  GetElemString(elem, kWhat, 8, m_sInterfaceCode);
  GetElemString(elem, kWhat, 9, m_sIdentity9);
  GetElemString(elem, kWhat, 307, m_sTable);
  GetElemString(elem, kWhat, 308, m_sDatabase);
  for (const TextField& f : kTexts) GetElemString(elem, f.rec, f.code, this->*f.member);
  for (const RealField& f : kReals) GetElemReal(elem, f.rec, f.code, this->*f.member);
  GetElemReal(elem, kConstruction, 50, m_dLength);
  GetElemInt(elem, kConstruction, 66, m_nGroupCount);
  GetElemReal(elem, kCondition, 52, m_dAllowanceAbs);
  GetElemReal(elem, kCondition, 53, m_dAllowanceRel);
  GetElemReal(elem, kCondition, 39, m_dInstallHeight);
  GetElemInt(elem, kCondition, 70, m_bLengthFromDrawing);
  GetElemInt(elem, kCondition, 62, m_nCondition62);
  int confirmed = 0;
  if (GetElemInt(elem, kCondition, 173, confirmed)) m_bConfirmed = confirmed >= 1 ? 1 : 0;
  GetElemInt(elem, kCondition, 68, m_bDesigned);
  GetElemString(elem, kCondition, 2, m_sCondition2);
  GetElemString(elem, kCondition, 301, m_sPlacement);
  GetElemString(elem, kCondition, 302, m_sAssignment);
  GetElemString(elem, kCondition, 303, m_sRooms);
  GetElemString(elem, kDraw, 1, m_sPosition);
  GetElemString(elem, kDraw, 2, m_sDesignation);
  GetElemString(elem, kDraw, 8, m_sDesigPrefix);
  GetElemString(elem, kDraw, 9, m_sDesigSuffix);
  GetElemInt(elem, kDocument, 60, m_nAccounting);
  GetElemInt(primitive, kDraw, 170, m_nDraw170);
  for (int i = 0; i < 5; ++i) GetElemReal(primitive, kDraw, 47 + i, m_dDraw47[i]);
  GetMarkingOrder(primitive, m_nOrder);
  CElemMarkingData::ReadFromElem(primitive);
  CElemSpecMarkingData::ReadFromElem(elem);
}

void CElemInsertDialog::WriteElemData(NcDbObjectId& elem, NcDbObjectId& primitive, bool groupChange,
                                      bool skipDrawCodes) {
  CCommonInsertDialog::WriteElemData(elem, primitive, groupChange, skipDrawCodes);
  for (const wchar_t* rec : {kConstruction, kConstruction2, kCondition, kDocument, L"KVE_DRAW2", L"KVE_MARKING_ORDER"})
    if (!HasExtDicRec(elem, rec)) CreateDefaultElemRec(elem, rec);
  // The primitive carries the marking records.
  for (const wchar_t* rec : {L"KVE_DRAW2", L"KVE_MARKING_ORDER"})
    if (primitive != elem && !HasExtDicRec(primitive, rec)) CreateDefaultElemRec(primitive, rec);
  if (m_bWriteCatalogue) {
    for (NcDbObjectId owner : {elem, primitive}) {
      SetElemString(owner, kWhat, 4, m_sKind);
      SetElemString(owner, kWhat, 6, ClassName);
      if (elem == primitive) break;
    }
    SetElemString(elem, kWhat, 8, m_sInterfaceCode);
    SetElemString(elem, kWhat, 9, m_sIdentity9);
    SetElemString(elem, kWhat, 307, m_sTable);
    SetElemString(elem, kWhat, 308, m_sDatabase);
    for (const TextField& f : kTexts) SetElemString(elem, f.rec, f.code, this->*f.member);
    for (const RealField& f : kReals) SetElemReal(elem, f.rec, f.code, this->*f.member);
    // The labels carry the element's kind and class too.
    for (const wchar_t* rec : {kDraw, L"KVE_DRAW1", L"KVE_DRAW2"}) {
      for (int code = 330; code <= 339; ++code) {
        NcDbObjectId label;
        if (!GetElemObjectId(elem, rec, code, label) || label.isNull() || label == elem || label.isErased()) continue;
        SetElemString(label, kWhat, 4, m_sKind);
        SetElemString(label, kWhat, 6, ClassName);
      }
    }
  }
  SetElemReal(elem, kConstruction, 50, m_dLength);
  SetElemInt(elem, kConstruction, 66, m_nGroupCount);
  SetElemReal(elem, kCondition, 52, m_dAllowanceAbs);
  SetElemReal(elem, kCondition, 53, m_dAllowanceRel);
  SetElemReal(elem, kCondition, 39, m_dInstallHeight);
  SetElemInt(elem, kCondition, 70, m_bLengthFromDrawing);
  SetElemInt(elem, kCondition, 62, m_nCondition62);
  SetElemInt(elem, kCondition, 173, m_bConfirmed);
  SetElemInt(elem, kCondition, 68, m_bDesigned);
  SetElemString(elem, kCondition, 2, m_sCondition2);
  SetElemString(elem, kCondition, 301, m_sPlacement);
  SetElemString(elem, kCondition, 302, m_sAssignment);
  SetElemString(elem, kCondition, 303, m_sRooms);
  SetElemString(elem, kDraw, 1, m_sPosition);
  SetElemString(elem, kDraw, 2, m_sDesignation);
  SetElemString(elem, kDraw, 8, m_sDesigPrefix);
  SetElemString(elem, kDraw, 9, m_sDesigSuffix);
  SetElemInt(elem, kDocument, 60, m_nAccounting);
  SetMarkingOrder(primitive, m_nOrder);
  CElemMarkingData::WriteToElem(primitive);
  SetElemInt(primitive, kDraw, 170, m_nDraw170);
  for (int i = 0; i < 5; ++i) SetElemReal(primitive, kDraw, 47 + i, m_dDraw47[i]);
  CElemSpecMarkingData::WriteToElem(elem);
}

bool PlaceAndWriteElems(CElemInsertDialog& dlg, NcDbObjectIdArray& elems, std::vector<NcGePoint3d> points) {
  NcDbObjectIdArray placed;
  const bool ok = PlaceElemBlocks(dlg, placed, std::move(points));
  for (NcDbObjectId id : placed) {
    if (!dlg.m_sLayer.IsEmpty()) MoveEntToLayer(id, dlg.m_sLayer);
    NcDbObjectId elem = id, primitive = id;
    dlg.WriteElemData(elem, primitive, false, true);
    elems.push_back(elem);
  }
  return ok;
}

