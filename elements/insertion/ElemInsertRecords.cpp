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
#include <vector>

#include "catalogue/ElemClassSet.h"
#include "catalogue/ElemKindsSet.h"
#include "catalogue/ElemSet.h"
#include "catalogue/KVRecordset.h"
#include "catalogue/SelectCondImageDialog.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordWrite.h"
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
  // Each record is opened once for all its values.
  {
    const CElemRecordRead what(elem, kWhat);
    what.ReadString(4, m_sKind);
    what.ReadString(6, ClassName);
    what.ReadString(8, m_sInterfaceCode);
    what.ReadString(9, m_sIdentity9);
    what.ReadString(307, m_sTable);
    what.ReadString(308, m_sDatabase);
    for (const TextField& f : kTexts)
      if (f.rec == kWhat) what.ReadString(f.code, this->*f.member);
  }
  for (const wchar_t* rec : {kConstruction, kConstruction2}) {
    const CElemRecordRead construction(elem, rec);
    for (const TextField& f : kTexts)
      if (f.rec == rec) construction.ReadString(f.code, this->*f.member);
    for (const RealField& f : kReals)
      if (f.rec == rec) construction.GetReal(f.code, this->*f.member);
    if (rec != kConstruction) continue;
    construction.GetReal(50, m_dLength);
    construction.GetInt(66, m_nGroupCount);
  }
  {
    const CElemRecordRead condition(elem, kCondition);
    condition.GetReal(52, m_dAllowanceAbs);
    condition.GetReal(53, m_dAllowanceRel);
    condition.GetReal(39, m_dInstallHeight);
    condition.GetInt(70, m_bLengthFromDrawing);
    condition.GetInt(62, m_nCondition62);
    int confirmed = 0;
    if (condition.GetInt(173, confirmed)) m_bConfirmed = confirmed >= 1 ? 1 : 0;
    condition.GetInt(68, m_bDesigned);
    condition.ReadString(2, m_sCondition2);
    condition.ReadString(301, m_sPlacement);
    condition.ReadString(302, m_sAssignment);
    condition.ReadString(303, m_sRooms);
  }
  {
    const CElemRecordRead draw(elem, kDraw);
    draw.ReadString(1, m_sPosition);
    draw.ReadString(2, m_sDesignation);
    draw.ReadString(8, m_sDesigPrefix);
    draw.ReadString(9, m_sDesigSuffix);
  }
  CElemRecordRead(elem, kDocument).GetInt(60, m_nAccounting);
  {
    const CElemRecordRead draw(primitive, kDraw);
    draw.GetInt(170, m_nDraw170);
    for (int i = 0; i < 5; ++i) draw.GetReal(47 + i, m_dDraw47[i]);
  }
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
  // Each record is opened once for all its values, and closed before another record of the same
  // owner may be.
  if (m_bWriteCatalogue) {
    {
      CElemRecordWrite what(elem, kWhat);
      what.SetString(4, m_sKind);
      what.SetString(6, ClassName);
      what.SetString(8, m_sInterfaceCode);
      what.SetString(9, m_sIdentity9);
      what.SetString(307, m_sTable);
      what.SetString(308, m_sDatabase);
      for (const TextField& f : kTexts)
        if (f.rec == kWhat) what.SetString(f.code, this->*f.member);
    }
    if (primitive != elem) {
      CElemRecordWrite what(primitive, kWhat);
      what.SetString(4, m_sKind);
      what.SetString(6, ClassName);
    }
    for (const wchar_t* rec : {kConstruction, kConstruction2}) {
      CElemRecordWrite construction(elem, rec);
      for (const TextField& f : kTexts)
        if (f.rec == rec) construction.SetString(f.code, this->*f.member);
      for (const RealField& f : kReals)
        if (f.rec == rec) construction.SetReal(f.code, this->*f.member);
    }
    // The labels carry the element's kind and class too.
    for (const wchar_t* rec : {kDraw, L"KVE_DRAW1", L"KVE_DRAW2"}) {
      std::vector<NcDbObjectId> labels;
      {
        const CElemRecordRead links(elem, rec);
        for (int code = 330; code <= 339; ++code) {
          ads_name name;
          NcDbObjectId label;
          if (!links.GetEName(code, name) || !ENameToId(name, label) || label.isNull() || label == elem ||
              label.isErased())
            continue;
          labels.push_back(label);
        }
      }
      for (NcDbObjectId label : labels) {
        CElemRecordWrite what(label, kWhat);
        what.SetString(4, m_sKind);
        what.SetString(6, ClassName);
      }
    }
  }
  {
    CElemRecordWrite construction(elem, kConstruction);
    construction.SetReal(50, m_dLength);
    construction.SetInt(66, m_nGroupCount);
  }
  {
    CElemRecordWrite condition(elem, kCondition);
    condition.SetReal(52, m_dAllowanceAbs);
    condition.SetReal(53, m_dAllowanceRel);
    condition.SetReal(39, m_dInstallHeight);
    condition.SetInt(70, m_bLengthFromDrawing);
    condition.SetInt(62, m_nCondition62);
    condition.SetInt(173, m_bConfirmed);
    condition.SetInt(68, m_bDesigned);
    condition.SetString(2, m_sCondition2);
    condition.SetString(301, m_sPlacement);
    condition.SetString(302, m_sAssignment);
    condition.SetString(303, m_sRooms);
  }
  {
    CElemRecordWrite draw(elem, kDraw);
    draw.SetString(1, m_sPosition);
    draw.SetString(2, m_sDesignation);
    draw.SetString(8, m_sDesigPrefix);
    draw.SetString(9, m_sDesigSuffix);
  }
  CElemRecordWrite(elem, kDocument).SetInt(60, m_nAccounting);
  SetMarkingOrder(primitive, m_nOrder);
  CElemMarkingData::WriteToElem(primitive);
  {
    CElemRecordWrite draw(primitive, kDraw);
    draw.SetInt(170, m_nDraw170);
    for (int i = 0; i < 5; ++i) draw.SetReal(47 + i, m_dDraw47[i]);
  }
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

