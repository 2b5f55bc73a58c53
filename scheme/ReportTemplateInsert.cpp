#include "scheme/ReportTemplateInsert.h"

#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "scheme/SymbolInsert.h"

bool InsertReportTemplate(const CString& blockName, const CString& path, double scale, const CString& layer,
                          ads_name last) {
  const double at[3] = {0, 0, 0};
  double scales[3] = {scale, scale, scale};
  ads_name ref = {0, 0};
  if (!InsertCondImageBlock(blockName, path, true, true, at, 0.0, scales, layer, ref)) return false;
  if (ncedCommandS(RTSTR, L"-EXPLODE", RTENAME, ref, RTSTR, L"", 0) != RTNORM) return false;
  return ncdbEntLast(last) == RTNORM;
}
