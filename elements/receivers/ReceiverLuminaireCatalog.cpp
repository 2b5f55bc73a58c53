// The luminaire part of the receiver's catalogue: a luminaire row of the catalogue or a photometric file of a
// series folder compared with the receiver and copied into it, field by field under the change states (none:
// everything compared, everything copied), and the search of the series folders at confirmation.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "elements/receivers/InsertReceiverDialog.h"
#include "drawingdata/UnsetValue.h"
#include "elements/receivers/LightingServices.h"

namespace {

bool Same(double a, double b) { return std::fabs(a - b) <= 1e-6 * std::fmax(1.0, std::fabs(b)); }

// The part of a path before its last separator, and after it.
CString FolderOf(const CString& path) {
  const int at = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  return at < 0 ? CString() : path.Left(at);
}
CString NameOf(const CString& path) {
  const int at = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  return at < 0 ? path : path.Mid(at + 1);
}

// The lamp set of the file that the receiver's lamp mark names, or the first one when any lamp will do; null
// when there is none.
const LampSetRecord* ChosenLampSet(const LumDataStruct& data, const CString& lampMark, bool anyLamp) {
  for (int i = 0; i < data.LampSetCount; ++i)
    if (anyLamp || lampMark == data.LampSets[i].LampType) return &data.LampSets[i];
  return nullptr;
}

}  // namespace

bool CInsertReceiverDialog::ReadPhotometricFile(const CString& path, LumDataStruct& data, bool curves) const {
  const LightingServices& s = GetLightingServices();
  CString ext = path.Right(4);
  if (ext.CompareNoCase(L".ldt") == 0) return s.GetCurvesFromLdtFile(path, data, curves) == 1;
  if (ext.CompareNoCase(L".ies") == 0) return s.GetCurvesFromIesFile(path, data, curves) == 1;
  return false;
}

bool CInsertReceiverDialog::IsLumRowEqual(const CLumSet& row, const CReceiversChangeDialog* change) const {
  const auto compared = [change](int state) { return !change || state != 2; };
  const int mark = change ? change->m_nState[kChangeMark] : 0, factory = change ? change->m_nState[kChangeFactory] : 0;
  const int country = change ? change->m_nSubState[kSubCountry] : 0, catalog = change ? change->m_nState[kChangeCatalog] : 0;
  const int number = change ? change->m_nFreeState[kFreeCatalogNumber] : 0;
  return (!compared(mark) || row.Mark == Mark) && (!compared(factory) || row.Factory == Factory) &&
         (!compared(country) || row.Country == Country) && (!compared(catalog) || row.Catalog == Catalog) &&
         (!compared(number) || row.CatalogNumber == CatalogNumber);
}

void CInsertReceiverDialog::CopyLumCatalogData(const CLumSet& row, const CReceiversChangeDialog* change) {
  // The sizes a single luminaire has stay its own (typed into the chosen row of the luminaire dialog or kept
  // from an earlier choice): the row gives only those it lacks. A group edit takes the row's as its states say.
  double* sizes[3] = {&SizeL1, &SizeB1, &SizeH1};
  double own[3] = {SizeL1, SizeB1, SizeH1};
  CopyCatalogData(row, change);
  for (int i = 0; i < 3 && !change; ++i)
    if (IsSet(own[i])) *sizes[i] = own[i];
  const bool other = !change || change->m_nState[kChangeOther] == 2;
  if (other) {
    CurveNameAlongForw = row.CurveNameAlongForw;
    CurveNameReprLeft = row.CurveNameReprLeft;
    CurveNameAlongBakw = row.CurveNameAlongBakw;
    CurveNameReprRight = row.CurveNameReprRight;
    LampCount = row.LampCount;
    LampPower = row.LampPower;
  }
  if (!change || change->m_nLampMarkState == 2) {
    m_Lamp.Mark = row.LampType;
    // The lamp's description, maker and catalogue number from the lamp table, as a photometric file's lamp set
    // gives its description: the equipment list names the lamp by them.
    CopyLampTextsOfMark(row.m_pDatabase, m_Lamp);
  }
  if (other) {
    // The row's photometric file or the curves of the curve table it names; its faults on the command line.
    auto data = std::make_unique<LumDataStruct>();
    if (GetLightingServices().ReadLumRecord(row, *data, false) == 1) {
      m_dFirstIntensity = data->MainCurves[1][0];
      FluxBasis = data->ReferenceFlux;
    }
  }
}

bool CInsertReceiverDialog::IsLumFileEqual(const CString& path, const CReceiversChangeDialog* change) const {
  const auto compared = [change](int state) { return !change || state != 2; };
  CString own;
  GetCatalogBasePath(own, m_sDatabase, m_sTable, Seria);
  // The file is the receiver's own by name; in its own series folder unless the series comes from the
  // catalogue.
  if (NameOf(path) != m_sIdentity9) return false;
  if (compared(change ? change->m_nState[kChangeSeria] : 0) && FolderOf(path) != own) return false;
  // Read whole, as the choice and the copy read it: a file of absolute photometry gives its lamp flux only
  // from its intensities, and its header alone would never match the flux the receiver took.
  auto data = std::make_unique<LumDataStruct>();
  if (!ReadPhotometricFile(path, *data, true)) return false;
  if (compared(change ? change->m_nState[kChangeMark] : 0) && data->Mark != Mark) return false;
  if (compared(change ? change->m_nState[kChangeFactory] : 0) && data->Factory != Factory) return false;
  const LampSetRecord* set = ChosenLampSet(*data, m_Lamp.Mark, change && change->m_nLampMarkState == 2);
  if (!set) return false;
  if (!compared(change ? change->m_nState[kChangeOther] : 0)) return true;
  return Same(set->PowerPerLamp, LampPower) && Same(set->FluxPerLamp, m_Lamp.LightStream) && set->LampCount == LampCount;
}

void CInsertReceiverDialog::CopyLumFileData(const CString& path, const CReceiversChangeDialog* change) {
  const auto copied = [change](int state) { return !change || state == 2; };
  auto data = std::make_unique<LumDataStruct>();
  const bool read = ReadPhotometricFile(path, *data, true) && data->LampSetCount > 0;
  // The lamp set the receiver chose, as the comparison found it; the first one when the lamp comes from the
  // file (its lamp-mark state 2 in a group) or the receiver names none of the file's.
  const LampSetRecord* chosen = ChosenLampSet(*data, m_Lamp.Mark, change && change->m_nLampMarkState == 2);
  const LampSetRecord& lamp = chosen ? *chosen : data->LampSets[0];
  if (read) {
    if (copied(change ? change->m_nState[kChangeMark] : 2)) Mark = data->Mark;
    if (copied(change ? change->m_nState[kChangeOther] : 2)) {
      LampCount = lamp.LampCount;
      m_dFirstIntensity = data->MainCurves[1][0];
    }
    if (copied(change ? change->m_nState[kChangeFactory] : 2)) Factory = data->Factory;
    if (copied(change ? change->m_nFreeState[kFreeDescription] : 2)) Description = data->Description;
  }
  FluxBasis = 1000.0;
  CurveNameAlongForw.Empty();
  CurveNameReprLeft.Empty();
  CurveNameAlongBakw.Empty();
  CurveNameReprRight.Empty();
  if (read) {
    if (copied(change ? change->m_nLampMarkState : 2)) m_Lamp.Mark = lamp.LampType;
    m_Lamp.Description = lamp.LampText;
    LampPower = lamp.PowerPerLamp;
    m_Lamp.LightStream = lamp.FluxPerLamp;
  }
  for (CString* text : {&m_Lamp.Seria, &m_Lamp.Factory, &m_Lamp.Country, &m_Lamp.Catalog, &m_Lamp.CatalogNumber,
                        &m_Lamp.Standard})
    text->Empty();
}

bool CInsertReceiverDialog::HasPlainPhotometricPath() const {
  return IsCatalogPathPart(m_sDatabase) && (m_sTable.IsEmpty() || IsCatalogPathPart(m_sTable)) &&
         (Seria.IsEmpty() || IsCatalogPathPart(Seria));
}

int CInsertReceiverDialog::RefreshPhotometricFile(const CReceiversChangeDialog* change) {
  if (!HasPlainPhotometricPath()) return 0;
  // The folders are listed by path: the process's current directory is never changed.
  const wchar_t* extension = m_sInterfaceCode == L"КИ.СВЕТИЛЬНИК.LDT" ? L".LDT" : L".IES";
  std::vector<CString> folders;
  bool bySeries = false;  // the folders are the series folders: the one a file is found in is its series
  if (change && change->m_nState[kChangeSeria] == 2) {
    CString root;
    GetCatalogBasePath(root, m_sDatabase, m_sTable, CString());
    for (const CString& series : ListPhotometricFolder(root, nullptr)) folders.push_back(root + L"\\" + series);
    bySeries = !folders.empty();
    if (folders.empty()) folders.push_back(root);
  } else {
    CString own;
    GetCatalogBasePath(own, m_sDatabase, m_sTable, Seria);
    folders.push_back(own);
  }
  int result = 0;
  for (const CString& folder : folders) {
    for (const CString& name : ListPhotometricFolder(folder, extension)) {
      const CString path = folder + L"\\" + name;
      if (!IsLumFileEqual(path, change)) continue;
      CopyLumFileData(path, change);
      if (bySeries) Seria = NameOf(folder);
      result = 1;
      break;
    }
  }
  return result;
}
