#include "lighting/photometry/curves/CurveReport.h"

#include "platform/nrx/NcEdOutput.h"
#include "platform/win/Files.h"
#include "shell/Globals.h"

CCurveReport::CCurveReport(const wchar_t* fileName, bool truncate) {
  if (g_strInstallPath.IsEmpty()) return;
  const CString path = g_strInstallPath + fileName;
  m_file = _wfopen(path.GetString(), truncate ? L"w" : L"a");
}

CCurveReport::~CCurveReport() {
  if (m_file) std::fclose(m_file);
}

void CCurveReport::Log(const CString& text) {
  if (!m_file) return;
  const std::string utf8 = KvToUtf8(text);
  std::fwrite(utf8.data(), 1, utf8.size(), m_file);
}

void CCurveReport::Print(const CString& text) { ncutPrintf(L"%s", text.GetString()); }
