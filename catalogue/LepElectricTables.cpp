#include "catalogue/LepElectricTables.h"

#include <cmath>

#include "catalogue/ElemSet.h"
#include "drawingdata/UnsetValue.h"

const double kLepSections[kLepSectionCount] = {0.5,  0.75, 1.0,  1.2,  1.5,  2.0,  2.5,  3.0,  4.0,  5.0,
                                               6.0,  8.0,  10.0, 16.0, 25.0, 35.0, 50.0, 70.0, 95.0, 120.0,
                                               150.0, 185.0, 240.0, 300.0, 400.0, 500.0, 625.0, 800.0, 1000.0};

namespace {

const wchar_t* const kSectionColumns[kLepSectionCount] = {
    L"[S0,5]",  L"[S0,75]", L"[S1,0]",  L"[S1,2]",  L"[S1,5]",  L"[S2,0]", L"[S2,5]", L"[S3,0]",
    L"[S4,0]",  L"[S5,0]",  L"[S6,0]",  L"[S8,0]",  L"[S10,0]", L"[S16,0]", L"[S25,0]", L"[S35,0]",
    L"[S50,0]", L"[S70]",   L"[S95]",   L"[S120]",  L"[S150]",  L"[S185]", L"[S240]", L"[S300]",
    L"[S400]",  L"[S500]",  L"[S625]",  L"[S800]",  L"[S1000]"};

void ExchangeSections(CFieldExchange* pFX, double (&sections)[kLepSectionCount]) {
  for (int i = 0; i < kLepSectionCount; ++i) RFX_Double(pFX, kSectionColumns[i], sections[i]);
}

double SectionValue(const CRecordset& rs, const double (&sections)[kLepSectionCount], double dSection) {
  int i = GetLepSectionIndex(dSection);
  if (i < 0 || !rs.IsOpen() || rs.IsEOF() || rs.IsFieldNull(const_cast<double*>(&sections[i]))) return kCatalogUnset;
  return sections[i];
}

// "'%<text>%'" for a LIKE that finds the text inside the column.
CString Contains(const CString& text) { return L"'%" + SqlLikeText(text) + L"%'"; }

// Opens rs on strSQL; 1 with rows, 0 without, else the failure. A plain
// framework recordset is guarded here as CKVRecordset::OpenSQL guards its own,
// and the database's text of its failure goes to pError when asked.
int OpenLookup(CRecordset& rs, const CString& strSQL, CString* pError) {
  if (auto* kv = dynamic_cast<CKVRecordset*>(&rs)) return kv->OpenSQL(strSQL);
  try {
    if (!rs.Open(AFX_DB_USE_DEFAULT_TYPE, strSQL)) return 2;
    return rs.GetRecordCount() > 0 ? 1 : 0;
  } catch (CDBException* e) {
    int code = e->m_nRetCode;
    if (pError) *pError = e->m_strError;
    e->Delete();
    return code == 0 || code == 1 ? 2 : code;
  }
}

// Runs a lookup: a Set opened on sql and, when it has rows, take(first row) gives the result (1 found, 0 not).
// Without a database of its own the lookup shares the module's catalogue connection while it is open, as
// its default connection names the same catalogue.
template <class Set, class Take>
int LookupRow(const CString& sql, Take&& take, CDatabase* db = nullptr, CString* pError = nullptr) {
  if (!db && g_db.IsOpen()) db = &g_db;
  Set rs(db);
  int result = OpenLookup(rs, sql, pError);
  return result == 1 ? take(rs) : result;
}

// The row's value for the section; 0 when the row has none.
auto TakeSection(double dSection, double& dValue) {
  return [dSection, &dValue](const auto& rs) {
    dValue = rs.GetSectionValue(dSection);
    return IsUnset(dValue) ? 0 : 1;
  };
}

}  // namespace

int GetLepSectionIndex(double dSection) {
  for (int i = 0; i < kLepSectionCount; ++i) {
    if (std::fabs(kLepSections[i] - dSection) < 1e-5) return i;
  }
  return -1;
}

// --- recordsets ---------------------------------------------------------------

CIDopSet::CIDopSet(CDatabase* pDatabase) : CKVRecordset(pDatabase) {
  m_nDefaultType = dynaset;
  m_nFields = 43;
}

void CIDopSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[DocName]", DocName);
  RFX_Text(pFX, L"[ClassName]", ClassName);
  RFX_Text(pFX, L"[IzolNat]", IzolNat);
  RFX_Int(pFX, L"[Count]", Count);
  RFX_Int(pFX, L"[Count1]", Count1);
  RFX_Text(pFX, L"[ConductNat]", ConductNat);
  RFX_Int(pFX, L"[AllCount]", AllCount);
  RFX_Text(pFX, L"[Media]", Media);
  RFX_Text(pFX, L"[Current]", Current);
  RFX_Double(pFX, L"[Unom]", Unom);
  RFX_Double(pFX, L"[MediaT]", MediaT);
  RFX_Double(pFX, L"[MediaR]", MediaR);
  RFX_Double(pFX, L"[ConductorT]", ConductorT);
  RFX_Text(pFX, L"[Allocation]", Allocation);
  ExchangeSections(pFX, Sections);
}

double CIDopSet::GetSectionValue(double dSection) const { return SectionValue(*this, Sections, dSection); }

CAllowCurrentSet::CAllowCurrentSet(CDatabase* pDatabase)
    : CLepTableSet(pDatabase, dynaset, 14), SizeB1(kCatalogUnset), SizeH1(kCatalogUnset) {}

void CAllowCurrentSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[NormDoc]", NormDoc);
  RFX_Text(pFX, L"[ClassName]", ClassName);
  RFX_Text(pFX, L"[Cover]", Cover);
  RFX_Text(pFX, L"[ConductNat]", ConductNat);
  RFX_Double(pFX, L"[ConductorT]", ConductorT);
  RFX_Text(pFX, L"[Media]", Media);
  RFX_Double(pFX, L"[MediaT]", MediaT);
  RFX_Text(pFX, L"[Allocation]", Allocation);
  RFX_Double(pFX, L"[SizeB1]", SizeB1);
  RFX_Double(pFX, L"[SizeH1]", SizeH1);
  RFX_Text(pFX, L"[Form]", Form);
  RFX_Int(pFX, L"[ByPolusCount]", ByPolusCount);
  RFX_Text(pFX, L"[CurrentType]", CurrentType);
  RFX_Double(pFX, L"[AllowCurrent]", AllowCurrent);
}

CIShortDopSet::CIShortDopSet(CDatabase* pDatabase) : CLepTableSet(pDatabase, dynaset, 35) {}

void CIShortDopSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[ClassName]", ClassName);
  RFX_Text(pFX, L"[DocName]", DocName);
  RFX_Text(pFX, L"[IzolNat]", IzolNat);
  RFX_Text(pFX, L"[ConductNat]", ConductNat);
  RFX_Double(pFX, L"[Unom]", Unom);
  RFX_Double(pFX, L"[Tmax]", Tmax);
  ExchangeSections(pFX, Sections);
}

double CIShortDopSet::GetSectionValue(double dSection) const { return SectionValue(*this, Sections, dSection); }

CIzolHSet::CIzolHSet(CDatabase* pDatabase) : CLepTableSet(pDatabase, snapshot, 8) {}

void CIzolHSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Double(pFX, L"[Q]", Q);
  RFX_Text(pFX, L"[CurrentType]", CurrentType);
  RFX_Double(pFX, L"[Unom_min]", Unom_min);
  RFX_Double(pFX, L"[Unom_max]", Unom_max);
  RFX_Text(pFX, L"[Cover]", Cover);
  RFX_Text(pFX, L"[IzolNat]", IzolNat);
  RFX_Double(pFX, L"[IzolH]", IzolH);
  RFX_Text(pFX, L"[NormDoc]", NormDoc);
}

CCoverH::CCoverH(CDatabase* pDatabase) : CLepTableSet(pDatabase, snapshot, 7) {}

void CCoverH::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Double(pFX, L"[Dmin]", Dmin);
  RFX_Double(pFX, L"[Dmax]", Dmax);
  RFX_Text(pFX, L"[CoverNat]", CoverNat);
  RFX_Text(pFX, L"[ManufactureType]", ManufactureType);
  RFX_Text(pFX, L"[Form]", Form);
  RFX_Double(pFX, L"[CoverH]", CoverH);
  RFX_Text(pFX, L"[Document]", Document);
}

CNullResistSet::CNullResistSet(CDatabase* pDatabase) : CLepTableSet(pDatabase, dynaset, 16) {}

void CNullResistSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[ClassName]", ClassName);
  RFX_Double(pFX, L"[Unom]", Unom);
  RFX_Text(pFX, L"[ConductNat]", ConductNat);
  RFX_Text(pFX, L"[CoverNat]", CoverNat);
  RFX_Int(pFX, L"[Count]", Count);
  RFX_Int(pFX, L"[Count1]", Count1);
  RFX_Int(pFX, L"[Count2]", Count2);
  RFX_Double(pFX, L"[Q]", Q);
  RFX_Double(pFX, L"[Q1]", Q1);
  RFX_Double(pFX, L"[Q2]", Q2);
  RFX_Double(pFX, L"[R1]", R1);
  RFX_Double(pFX, L"[X1]", X1);
  RFX_Double(pFX, L"[R0]", R0);
  RFX_Double(pFX, L"[X0]", X0);
  RFX_Text(pFX, L"[Description]", Description);
  RFX_Text(pFX, L"[Document]", Document);
}

// --- computations -------------------------------------------------------------

int GetLoadedConductorCount(int phaseConductors, BOOL poleFlag1, BOOL poleFlag2, BOOL, BOOL singleConductor,
                            int neutralPlace, int, int count1, int, double q, double q1) {
  if (singleConductor) return 1;
  if (!poleFlag1 && !poleFlag2) return phaseConductors;
  if (count1 == 0) return phaseConductors + 1;
  if (neutralPlace == 1 && q1 > q) return phaseConductors + 1;
  return phaseConductors;
}

double CalcWireReactance(double spacing, double, double diameter) {
  if (spacing == 0.0) return 1e-10;
  return 0.145 * std::log10(2.0 * spacing / (diameter / 1000.0)) + 0.016;
}

double CalcLoopReactance(double spacing, double section1, double section2) {
  if (spacing == 0.0) return 1e-10;
  const double pi = std::acos(-1.0);
  double d1 = 2.0 * std::sqrt(section1 / pi);
  double d2 = 2.0 * std::sqrt(section2 / pi);
  return 0.145 * std::log10(spacing * spacing / (0.3894 * d1 * 0.3894 * d2));
}

CString GetLepCurrentKind(int nNetMode) {
  return (nNetMode == 21 || nNetMode == 22 || nNetMode == 23) ? CString(L"постоянный") : CString(L"переменный");
}

// --- lookups ------------------------------------------------------------------

CString BuildIDopSQL(const LepIDopQuery& q, LepIDopForm form) {
  CString sql;
  sql.Format(L"SELECT * FROM \"Кабели и провода Длительные токи\" WHERE DocName='%s' AND ClassName='%s' "
             L"AND IzolNat LIKE %s AND ConductNat='%s'",
             SqlText(q.DocName).GetString(), SqlText(q.ClassName).GetString(), Contains(q.IzolNat).GetString(),
             SqlText(q.ConductNat).GetString());
  switch (form) {
    case LepIDopForm::kShort:
      sql.AppendFormat(L" AND Count=%d", q.Count);
      break;
    case LepIDopForm::kLaying:
    case LepIDopForm::kLayingAnyPlace:
      sql.AppendFormat(L" AND Count=%d\n AND Media='%s'", q.Count, SqlText(q.Media).GetString());
      if (form == LepIDopForm::kLaying) sql.AppendFormat(L"\n AND Allocation='%s'", SqlText(q.Allocation).GetString());
      sql.AppendFormat(L"\n AND Current='%s' AND Unom>=%f ORDER BY Unom, AllCount", SqlText(q.Current).GetString(),
                       q.Unom);
      break;
    case LepIDopForm::kSingleConductor:
      sql.AppendFormat(L" AND Media='%s' AND Count=1", SqlText(q.Media).GetString());
      break;
  }
  return sql;
}

int LookupIDop(const LepIDopQuery& query, LepIDopForm form, double dSection, double& dValue) {
  dValue = kCatalogUnset;
  return LookupRow<CIDopSet>(BuildIDopSQL(query, form), TakeSection(dSection, dValue), &g_db);
}

int LookupBusbarAllowCurrent(const CString& strConductNat, int nByPolusCount, const CString& strCurrentType,
                             const CString& strForm, double dSizeB1, double dSizeH1, double& dValue) {
  dValue = kCatalogUnset;
  CString sql;
  sql.Format(L"SELECT * FROM \"Шины Длительные токи\" WHERE ConductNat LIKE %s AND ByPolusCount=%d AND "
             L"CurrentType='%s' AND Form='%s' AND SizeB1=%f AND SizeH1=%f",
             Contains(strConductNat).GetString(), nByPolusCount, SqlText(strCurrentType).GetString(),
             SqlText(strForm).GetString(), dSizeB1, dSizeH1);
  return LookupRow<CAllowCurrentSet>(sql, [&dValue](CAllowCurrentSet& rs) {
    if (rs.IsFieldNull(&rs.AllowCurrent)) return 0;
    dValue = rs.AllowCurrent;
    return 1;
  });
}

int LookupIShortDop(const CString& strClassName, const CString& strDocName, const CString& strIzolNat,
                    const CString& strConductNat, double dUnom, double dSection, double& dValue) {
  dValue = kCatalogUnset;
  CString sql;
  sql.Format(L"SELECT * FROM \"Кабели и провода Кратковременные токи\" WHERE ClassName='%s' AND DocName='%s' "
             L"AND IzolNat LIKE %s AND ConductNat='%s' AND Unom>=%f ORDER BY Unom",
             SqlText(strClassName).GetString(), SqlText(strDocName).GetString(), Contains(strIzolNat).GetString(),
             SqlText(strConductNat).GetString(), dUnom);
  return LookupRow<CIShortDopSet>(sql, TakeSection(dSection, dValue));
}

int LookupIzolH(double dSection, const CString& strCurrentType, double dUnom, const CString& strIzolNat,
                double& dValue, CString* pError) {
  dValue = kCatalogUnset;
  CString sql;
  sql.Format(L"SELECT * FROM \"Кабели и провода Толщина изоляции\" WHERE Q=%f AND CurrentType='%s' AND "
             L"Unom_min<=%f AND Unom_max>=%f AND IzolNat='%s'",
             dSection, SqlText(strCurrentType).GetString(), dUnom, dUnom, SqlText(strIzolNat).GetString());
  return LookupRow<CIzolHSet>(sql, [&dValue](const CIzolHSet& rs) { return dValue = rs.IzolH, 1; }, nullptr, pError);
}

int LookupCoverH(double dDiameter, const CString& strCoverNat, double& dValue, CString* pError) {
  dValue = kCatalogUnset;
  CString sql;
  sql.Format(L"SELECT * FROM \"Кабели и провода Толщина оболочки\" WHERE Dmin<=%f AND Dmax>=%f AND "
             L"CoverNat='%s' AND ManufactureType='%s' AND Form='%s'",
             dDiameter, dDiameter, SqlText(strCoverNat).GetString(), L"Прессование", L"Гладкая");
  return LookupRow<CCoverH>(sql, [&dValue](const CCoverH& rs) { return dValue = rs.CoverH, 1; }, nullptr, pError);
}

int LookupNullResist(const LepNullResistQuery& q, LepNullResist& values, CString* pError) {
  values = LepNullResist();
  CString sql;
  sql.Format(L"SELECT * FROM \"Нулевые сопротивления ЛЭП\" WHERE ClassName='%s' AND Unom>=%f AND ConductNat='%s' "
             L"AND CoverNat='%s' AND Count=%d AND Q=%f",
             SqlText(q.ClassName).GetString(), q.Unom, SqlText(q.ConductNat).GetString(),
             SqlText(q.CoverNat).GetString(), q.Count, q.Q);
  if (q.Count1 > 0) sql.AppendFormat(L" AND Count1=%d AND Q1=%f", q.Count1, q.Q1);
  if (q.Count2 > 0) sql.AppendFormat(L" AND Count2=%d AND Q2=%f", q.Count2, q.Q2);
  return LookupRow<CNullResistSet>(sql, [&values](const CNullResistSet& rs) {
    values = LepNullResist{rs.R1, rs.X1, rs.R0, rs.X0};
    return 1;
  }, nullptr, pError);
}
