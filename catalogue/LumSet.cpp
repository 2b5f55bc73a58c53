#include "catalogue/LumSet.h"

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <system_error>

#include "catalogue/CatalogFieldExchange.h"
#include "drawingdata/UnsetValue.h"
#include "platform/win/Path.h"
#include "shell/Globals.h"

namespace {

void RFX_LumTexts(CFieldExchange* pFX, CLumDopBaseData& d, std::initializer_list<std::pair<LPCTSTR, CString CLumDopBaseData::*>> columns) {
  for (const auto& [name, field] : columns) RFX_Text(pFX, name, d.*field);
}

}  // namespace

void CLumSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  using L = CLumDopBaseData;
  RFX_Text(pFX, L"[ClassName]", ClassName);
  RFX_Text(pFX, L"[LampType]", LampType);
  RFX_Text(pFX, L"[InstMethod]", InstMethod);
  RFX_Text(pFX, L"[Nomination]", Nomination);
  RFX_Text(pFX, L"[Seria]", Seria);
  RFX_Text(pFX, L"[Description]", Description);
  RFX_IntOr(pFX, L"[LampCount]", LampCount, 1);
  RFX_DoubleOr(pFX, L"[LampPower]", LampPower, kCatalogUnset);
  RFX_LumTexts(pFX, *this, {{L"[ModifyNumber]", &L::ModifyNumber}, {L"[ModifyDescription]", &L::ModifyDescription}});
  RFX_Text(pFX, L"[KlimaExecution]", ClimaExecution);
  RFX_LumTexts(pFX, *this,
               {{L"[BuildingMat]", &L::BuildingMat},
                {L"[BuildingCover]", &L::BuildingCover},
                {L"[Refl]", &L::Refl},
                {L"[ReflDescription]", &L::ReflDescription},
                {L"[ReflMat]", &L::ReflMat},
                {L"[ReflCover]", &L::ReflCover},
                {L"[ReflChar]", &L::ReflChar},
                {L"[ReflConstruction]", &L::ReflConstruction},
                {L"[ReflSymmetry]", &L::ReflSymmetry},
                {L"[Louver]", &L::Louver},
                {L"[LouverDescription]", &L::LouverDescription},
                {L"[LouverMat]", &L::LouverMat},
                {L"[LouverCover]", &L::LouverCover},
                {L"[LouverChar]", &L::LouverChar},
                {L"[Dispers]", &L::Dispers},
                {L"[DispersDescription]", &L::DispersDescription},
                {L"[DispersMat]", &L::DispersMat},
                {L"[DispersConstruction]", &L::DispersConstruction},
                {L"[DispersTranspar]", &L::DispersTranspar},
                {L"[ProtectGlass]", &L::ProtectGlass},
                {L"[ProtectGlassMat]", &L::ProtectGlassMat},
                {L"[ProtectGlassTranspar]", &L::ProtectGlassTranspar},
                {L"[ProtectNet]", &L::ProtectNet},
                {L"[MountUnit]", &L::MountUnit},
                {L"[Scheme]", &L::Scheme},
                {L"[CoverHard]", &L::CoverHard},
                {L"[ExploitGroup]", &L::ExploitGroup}});
  RFX_Text(pFX, L"[Mark]", Mark);
  RFX_LumTexts(pFX, *this, {{L"[Name]", &L::Name}, {L"[PRAType]", &L::PRAType}});
  RFX_DoubleOr(pFX, L"[PRALoss]", PRALoss, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[KPD]", KPD, kCatalogUnset);
  RFX_LumTexts(pFX, *this,
               {{L"[LampMarkList]", &L::LampMarkList},
                {L"[SocleType]", &L::SocleType},
                {L"[SocleMat]", &L::SocleMat},
                {L"[DistrClass]", &L::DistrClass},
                {L"[CurveClass]", &L::CurveClass},
                {L"[CurveNameAlongForw]", &L::CurveNameAlongForw},
                {L"[CurveNameAlongBakw]", &L::CurveNameAlongBakw},
                {L"[CurveNameReprLeft]", &L::CurveNameReprLeft},
                {L"[CurveNameReprRight]", &L::CurveNameReprRight}});
  RFX_DoubleOr(pFX, L"[ProtDegree]", ProtDegree, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[L]", SizeL1, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[B]", SizeB1, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[H]", SizeH1, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[OptAxisAlong]", OptAxisAlong, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[OptAxisRepr]", OptAxisRepr, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[Weight]", CLumDopBaseData::Weight, kCatalogUnset);
  RFX_IntOr(pFX, L"[PolusCnt]", PolusCount, 2);
  RFX_Bool(pFX, L"[ProtPolus]", ProtPolus);
  RFX_DoubleOr(pFX, L"[Unom]", Unom, 230.0);
  RFX_DoubleOr(pFX, L"[Pnom]", Pnom, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[CosFi]", CosFi, 0.92);
  RFX_Text(pFX, L"[OptProtRate]", ProtRate);
  RFX_LumTexts(pFX, *this,
               {{L"[PRAProtRate]", &L::PRAProtRate},
                {L"[BreakProtLevel]", &L::BreakProtLevel},
                {L"[BreakProtGroup]", &L::BreakProtGroup},
                {L"[BreakProtTClass]", &L::BreakProtTClass}});
  RFX_Text(pFX, L"[BreakProtMark]", BreakProtMark);
  RFX_DoubleOr(pFX, L"[SuspenHMax]", SuspenHMax, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[SuspenHMin]", SuspenHMin, kCatalogUnset);
  RFX_MakerColumns(pFX, *this);
  RFX_LumTexts(pFX, *this, {{L"[MainUsing]", &L::MainUsing}, {L"[View]", &L::View}});
  RFX_Text(pFX, L"[CondImageFile]", BaseCondImageFile);
  if (pFX->m_nOperation != CFieldExchange::Fetch) return;
  // A luminaire needs only its forward curve name to have four equal curves.
  if (CurveNameAlongBakw.IsEmpty()) CurveNameAlongBakw = CurveNameAlongForw;
  if (CurveNameReprLeft.IsEmpty()) CurveNameReprLeft = CurveNameAlongForw;
  if (CurveNameReprRight.IsEmpty()) CurveNameReprRight = CurveNameAlongForw;
  VarUnom = ConstUnom = Unom;
  // A power factor of 0 gives no apparent power rather than a division by zero.
  if (IsUnset(Pnom)) Snom = kCatalogUnset;
  else Snom = CosFi > 0.0 ? Pnom / CosFi : kCatalogUnset;
}

CLumSet& CLumSet::operator=(const CLumSet& other) {
  CSchemeElemSet::operator=(other);
  CLumDopBaseData::operator=(other);
  return *this;
}

bool IsCatalogPathPart(const CString& name) {
  return !name.IsEmpty() && name != L"." && name != L".." && name.FindOneOf(L"\\/:") < 0;
}

bool IsCatalogRelativePath(const CString& path) {
  CString rest = path;
  rest.Replace(L'/', L'\\');
  for (int start = 0; start <= rest.GetLength();) {
    int end = rest.Find(L'\\', start);
    if (end < 0) end = rest.GetLength();
    if (!IsCatalogPathPart(rest.Mid(start, end - start))) return false;
    start = end + 1;
  }
  return true;
}

char PhotometricFileKind(const CString& forwardName) {
  const CString ext = forwardName.Right(3);
  if (ext == L"ldt" || ext == L"LDT") return 'L';
  if (ext == L"ies" || ext == L"IES") return 'I';
  return 0;
}

CString PhotometricFilePath(const CString& forwardName) {
  const char kind = PhotometricFileKind(forwardName);
  if (!kind || !IsCatalogRelativePath(forwardName)) return CString();
  return g_strBasePath + (kind == 'L' ? L"\\LDT\\" : L"\\IES\\") + forwardName;
}

void GetCatalogBasePath(CString& path, const CString& database, const CString& table, const CString& series) {
  path = g_strBasePath;  // the installation's "Base" folder
  if (database.Find(L".mdb") < 0) path += L"\\" + database;
  if (!table.IsEmpty()) path += L"\\" + table;
  if (!series.IsEmpty()) path += L"\\" + series;
}

std::vector<CString> ListPhotometricFolder(const CString& folder, const wchar_t* extension) {
  std::vector<CString> names;
  std::string native;
  DWORD error = 0;
  if (!kv::win::NativePath(folder, native, error)) return names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(native, ec)) {
    const CString name = KvFromUtf8(entry.path().filename().string());
    const bool wanted = !extension ? entry.is_directory(ec)
                                   : entry.is_regular_file(ec) &&
                                         name.Right(static_cast<int>(std::wcslen(extension))).CompareNoCase(extension) == 0;
    if (wanted) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
  return names;
}
