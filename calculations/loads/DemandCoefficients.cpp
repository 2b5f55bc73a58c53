#include "calculations/loads/DemandCoefficients.h"

#include <utility>
#include <vector>

#include "calculations/loads/ReceiverKsSet.h"
#include "elements/supply/BuildProfilDialog.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

using KcPoint = std::pair<double, double>;

// The non-empty Kc cells of the current row as (abscissa, Kc), Kc1 first.
std::vector<KcPoint> KcPoints(CReceiverKsSet& row) {
  std::vector<KcPoint> points;
  for (int i = 0; i < kKcCount; ++i)
    if (!row.IsKcNull(i)) points.emplace_back(kKcAbscissae[static_cast<std::size_t>(i)], row.Kc[static_cast<std::size_t>(i)]);
  return points;
}

// Linear between neighbouring points; the end values outside the table.
double Interpolate(const std::vector<KcPoint>& points, double x) {
  if (x < points.front().first) return points.front().second;
  if (x > points.back().first) return points.back().second;
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (points[i].first > x) {
      const auto& [x0, y0] = points[i - 1];
      const auto& [x1, y1] = points[i];
      return y0 + (x - x0) * (y1 - y0) / (x1 - x0);
    }
  }
  return points.back().second;
}

// One building condition: the column equals the value unless the value is "any".
void AddBuildingCondition(KVQuery& query, const wchar_t* column, const CString& value) {
  if (value == kAnyType) return;
  query.strSQL += CString(L" AND ") + column + L" = ?";
  query.params.push_back(value);
}

}  // namespace

CString SqlLikeContains(const CString& text) {
  CString out = L"%";
  for (int i = 0; i < text.GetLength(); ++i) {
    const wchar_t c = text[i];
    if (c == L'%' || c == L'_' || c == L'*' || c == L'?' || c == L'#' || c == L'[') {
      out += L'[';
      out += c;
      out += L']';
    } else {
      out += c;
    }
  }
  return out + L"%";
}

double GetGroupKs(CString group, CString subgroup, int count, double power, CString level, CString buildGroup,
                  CString buildSubgroup, CString buildProfil, CString construct) {
  if (buildProfil.IsEmpty()) buildProfil = L"Нет";
  if (level.IsEmpty()) level = L"Нет";

  KVQuery query{L"SELECT * FROM \"" + SqlName(kDemandTable) + L"\" WHERE RGroup = ? AND RSubgroup = ? AND "
                L"(DistrLevel = ? OR DistrLevel = '" + CString(kAnyType) + L"')",
                {group, subgroup, level}};
  AddBuildingCondition(query, L"BuildGroup", buildGroup);
  AddBuildingCondition(query, L"BuildSubgroup", buildSubgroup);
  AddBuildingCondition(query, L"BuildProfil", buildProfil);
  AddBuildingCondition(query, L"Construct", construct);
  g_strSQL = query.strSQL;

  CReceiverKsSet row(&g_db);
  const int opened = row.OpenSQL(query, TRUE);
  if (opened != 0 && opened != 1) return KV_UNSET_VALUE;
  if (opened == 0) {
    CString message;
    message.Format(L"Для таблицы \"Коэффициенты спроса\" по исходным данным: \nгруппа=\"%s\", \nподгруппа=\"%s\", "
                   L"\nгруппа сооружений=\"%s\", \nподгруппа сооружений=\"%s\",\nпрофиль=\"%s\", "
                   L"\nуровень снабжения=\"%s\", \nконструктивное исполнение=\"%s\"\n-не сформировано ни одной "
                   L"записи. Коэффициент спроса для данной группы установлен 1",
                   group.GetString(), subgroup.GetString(), buildGroup.GetString(), buildSubgroup.GetString(),
                   buildProfil.GetString(), level.GetString(), construct.GetString());
    ncutPrintf(L"\n%s", message.GetString());
    if (row.IsOpen()) row.Close();
    return KV_UNSET_VALUE;
  }

  if (row.IsKcNull(0)) {
    ncedAlert(L"GetGroupKs: Ошибка в базе. Для поля Кс1 установлено пустое значение");
    row.Close();
    return 1.0;
  }
  // The power wins when a condition names both; a condition naming neither counts receivers.
  double x = count;
  if (row.Condition.Find(L"по мощности") >= 0) x = power;
  const double kc = Interpolate(KcPoints(row), x);
  row.Close();
  return kc;
}

double GetParticipationK(CString adjProfil, CString mainProfil) {
  const KVQuery query{L"SELECT * FROM \"" + SqlName(kProfilTable) + L"\" WHERE Profil LIKE ? AND AdjProfil LIKE ?",
                      {SqlLikeContains(mainProfil), SqlLikeContains(adjProfil)}};
  g_strSQL = query.strSQL;
  CProfilSet row(&g_db);
  const int opened = row.OpenSQL(query, FALSE);
  if (opened != 0 && opened != 1) {
    AfxMessageBox(L"Невозможно открыть таблицу \"Сооружения Участие в максимуме\"");
    return 1.0;
  }
  // An empty K gives no reduction rather than a zero load.
  const double k = opened == 1 && !row.IsFieldNull(&row.K) ? row.K : 1.0;
  row.Close();
  return k;
}
