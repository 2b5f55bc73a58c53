#include "catalogue/LumSet.h"

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <system_error>

#include "catalogue/CatalogFieldExchange.h"
#include "platform/win/Path.h"
#include "shell/Globals.h"

void CLumSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Texts(pFX, *this, {{L"[ClassName]", &CElemCatalogData::ClassName},
                         {L"[Seria]", &CElemCatalogData::Seria},
                         {L"[Mark]", &CElemCatalogData::Mark},
                         {L"[Description]", &CElemCatalogData::Description},
                         {L"[ProtRate]", &CElemCatalogData::ProtRate},
                         {L"[ClimaExecution]", &CElemCatalogData::ClimaExecution},
                         {L"[InstPlace]", &CElemCatalogData::InstPlace}});
  RFX_IntOr(pFX, L"[PolusCnt]", PolusCount, 2);
  RFX_BoolOr(pFX, L"[ProtPolus]", ProtPolus, TRUE);
  RFX_DoubleOr(pFX, L"[Unom]", Unom, 230.0);
  RFX_DoubleOr(pFX, L"[Pnom]", Pnom, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[Cos]", CosFi, 0.92);
  RFX_Text(pFX, L"[LampType]", LampType);
  RFX_IntOr(pFX, L"[LampCount]", LampCount, 1);
  RFX_DoubleOr(pFX, L"[LampPower]", LampPower, kCatalogUnset);
  RFX_Text(pFX, L"[LampMarkList]", LampMarkList);
  RFX_Text(pFX, L"[SocleType]", SocleType);
  RFX_Text(pFX, L"[CurveNameAlongForw]", CurveNameAlongForw);
  RFX_Text(pFX, L"[CurveNameReprLeft]", CurveNameReprLeft);
  RFX_Text(pFX, L"[CurveNameAlongBakw]", CurveNameAlongBakw);
  RFX_Text(pFX, L"[CurveNameReprRight]", CurveNameReprRight);
  RFX_Text(pFX, L"[CurveFile]", CurveFile);
  RFX_DoubleOr(pFX, L"[KPD]", KPD, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[SizeL1]", SizeL1, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[SizeB1]", SizeB1, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[SizeH1]", SizeH1, kCatalogUnset);
  RFX_MakerColumns(pFX, *this);
  RFX_Text(pFX, L"[BaseCondImageFile]", BaseCondImageFile);
  if (pFX->m_nOperation != CFieldExchange::Fetch) return;
  VarUnom = ConstUnom = Unom;
  Snom = Pnom < 7777777777.0 && CosFi > 0.0 ? Pnom / CosFi : kCatalogUnset;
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

CString CLumSet::CurveFilePath() const {
  if (CurveFile.IsEmpty() || !IsCatalogRelativePath(CurveFile)) return CString();
  CString lower = CurveFile;
  lower.MakeLower();
  const wchar_t* folder = lower.Right(4) == L".ldt" ? L"LDT" : L"IES";
  return g_strBasePath + L"\\" + folder + L"\\" + CurveFile;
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
