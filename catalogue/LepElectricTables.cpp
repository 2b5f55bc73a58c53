#include "catalogue/LepElectricTables.h"

#include <algorithm>
#include <cmath>
#include <iterator>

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

// "%<text>%", the parameter of a LIKE that finds the text inside the column: its wildcards bracketed as
// SqlLikeText brackets them, its apostrophes as they are (a parameter is no literal).
CString Contains(const CString& text) {
  CString pattern = SqlLikeText(text);
  pattern.Replace(L"''", L"'");
  return L"%" + pattern + L"%";
}

// Opens rs on the query; 1 with rows, 0 without, else the failure. A plain
// framework recordset is guarded here as CKVRecordset::OpenSQL guards its own,
// and the database's text of its failure goes to pError when asked.
int OpenLookup(CRecordset& rs, const KVQuery& query, CString* pError) {
  if (auto* kv = dynamic_cast<CKVRecordset*>(&rs)) return kv->OpenSQL(query);
  rs.m_kvParams = query.params;
  try {
    if (!rs.Open(AFX_DB_USE_DEFAULT_TYPE, query.strSQL)) return 2;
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
int LookupRow(const KVQuery& query, Take&& take, CDatabase* db = nullptr, CString* pError = nullptr) {
  if (!db && g_db.IsOpen()) db = &g_db;
  Set rs(db);
  int result = OpenLookup(rs, query, pError);
  return result == 1 ? take(rs) : result;
}

std::vector<std::wstring> MemoKey(const KVQuery& query) {
  std::vector<std::wstring> key{query.strSQL.GetString()};
  for (const CString& p : query.params) key.emplace_back(p.GetString());
  return key;
}

// A lookup of up to four values through the memo when there is one: answered from it when it holds the
// query, else asked (ask(values, error) gives the result; values it does not set keep what they held) and
// kept. The text of a failure goes to pError as the lookup itself gives it.
template <class Ask>
int RememberedLookup(const KVQuery& query, CLepLookupMemo* memo, double (&values)[4], CString* pError, Ask&& ask) {
  const CLepLookupMemo::Answer* kept = memo ? memo->Find(query) : nullptr;
  CLepLookupMemo::Answer answer;
  if (!kept) {
    std::copy(std::begin(values), std::end(values), std::begin(answer.values));
    answer.result = ask(answer.values, answer.error);
    if (memo) memo->Keep(query, answer);
    kept = &answer;
  }
  std::copy(std::begin(kept->values), std::end(kept->values), std::begin(values));
  if (pError && !kept->error.IsEmpty()) *pError = kept->error;
  return kept->result;
}

// The row's value for the section; 0 when the row has none.
auto TakeSection(double dSection, double& dValue) {
  return [dSection, &dValue](const auto& rs) {
    dValue = rs.GetSectionValue(dSection);
    return IsUnset(dValue) ? 0 : 1;
  };
}

}  // namespace

const CLepLookupMemo::Answer* CLepLookupMemo::Find(const KVQuery& query) const {
  const auto it = m_answers.find(MemoKey(query));
  return it == m_answers.end() ? nullptr : &it->second;
}

void CLepLookupMemo::Keep(const KVQuery& query, const Answer& answer) { m_answers.emplace(MemoKey(query), answer); }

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

KVQuery BuildIDopSQL(const LepIDopQuery& q, LepIDopForm form) {
  KVQuery query{L"SELECT * FROM \"Кабели и провода Длительные токи\" WHERE DocName=? AND ClassName=? "
                L"AND IzolNat LIKE ? AND ConductNat=?",
                {q.DocName, q.ClassName, Contains(q.IzolNat), q.ConductNat}};
  CString& sql = query.strSQL;
  switch (form) {
    case LepIDopForm::kShort:
      sql.AppendFormat(L" AND Count=%d", q.Count);
      break;
    case LepIDopForm::kLaying:
    case LepIDopForm::kLayingAnyPlace:
      sql.AppendFormat(L" AND Count=%d\n AND Media=?", q.Count);
      query.params.push_back(q.Media);
      if (form == LepIDopForm::kLaying) {
        sql += L"\n AND Allocation=?";
        query.params.push_back(q.Allocation);
      }
      sql.AppendFormat(L"\n AND Current=? AND Unom>=%f ORDER BY Unom, AllCount", q.Unom);
      query.params.push_back(q.Current);
      break;
    case LepIDopForm::kSingleConductor:
      sql += L" AND Media=? AND Count=1";
      query.params.push_back(q.Media);
      break;
  }
  return query;
}

int LookupIDop(const LepIDopQuery& query, LepIDopForm form, double dSection, double& dValue) {
  dValue = kCatalogUnset;
  return LookupRow<CIDopSet>(BuildIDopSQL(query, form), TakeSection(dSection, dValue), &g_db);
}

int LookupBusbarAllowCurrent(const CString& strConductNat, int nByPolusCount, const CString& strCurrentType,
                             const CString& strForm, double dSizeB1, double dSizeH1, double& dValue) {
  dValue = kCatalogUnset;
  KVQuery query{CString(), {Contains(strConductNat), strCurrentType, strForm}};
  query.strSQL.Format(L"SELECT * FROM \"Шины Длительные токи\" WHERE ConductNat LIKE ? AND ByPolusCount=%d AND "
                      L"CurrentType=? AND Form=? AND SizeB1=%f AND SizeH1=%f",
                      nByPolusCount, dSizeB1, dSizeH1);
  return LookupRow<CAllowCurrentSet>(query, [&dValue](CAllowCurrentSet& rs) {
    if (rs.IsFieldNull(&rs.AllowCurrent)) return 0;
    dValue = rs.AllowCurrent;
    return 1;
  });
}

KVQuery IShortDopQuery(const CString& strClassName, const CString& strDocName, const CString& strIzolNat,
                       const CString& strConductNat, double dUnom) {
  KVQuery query{CString(), {strClassName, strDocName, Contains(strIzolNat), strConductNat}};
  query.strSQL.Format(L"SELECT * FROM \"Кабели и провода Кратковременные токи\" WHERE ClassName=? AND DocName=? "
                      L"AND IzolNat LIKE ? AND ConductNat=? AND Unom>=%f ORDER BY Unom",
                      dUnom);
  return query;
}

int LookupIShortDop(const CString& strClassName, const CString& strDocName, const CString& strIzolNat,
                    const CString& strConductNat, double dUnom, double dSection, double& dValue) {
  dValue = kCatalogUnset;
  return LookupRow<CIShortDopSet>(IShortDopQuery(strClassName, strDocName, strIzolNat, strConductNat, dUnom),
                                  TakeSection(dSection, dValue));
}

int LookupIzolH(double dSection, const CString& strCurrentType, double dUnom, const CString& strIzolNat,
                double& dValue, CString* pError, CLepLookupMemo* memo) {
  dValue = kCatalogUnset;
  KVQuery query{CString(), {strCurrentType, strIzolNat}};
  query.strSQL.Format(L"SELECT * FROM \"Кабели и провода Толщина изоляции\" WHERE Q=%f AND CurrentType=? AND "
                      L"Unom_min<=%f AND Unom_max>=%f AND IzolNat=?",
                      dSection, dUnom, dUnom);
  double values[4] = {kCatalogUnset};
  const int result = RememberedLookup(query, memo, values, pError, [&query](double (&v)[4], CString& error) {
    return LookupRow<CIzolHSet>(query, [&v](const CIzolHSet& rs) { return v[0] = rs.IzolH, 1; }, nullptr, &error);
  });
  dValue = values[0];
  return result;
}

int LookupCoverH(double dDiameter, const CString& strCoverNat, double& dValue, CString* pError,
                 CLepLookupMemo* memo) {
  dValue = kCatalogUnset;
  KVQuery query{CString(), {strCoverNat, CString(L"Прессование"), CString(L"Гладкая")}};
  query.strSQL.Format(L"SELECT * FROM \"Кабели и провода Толщина оболочки\" WHERE Dmin<=%f AND Dmax>=%f AND "
                      L"CoverNat=? AND ManufactureType=? AND Form=?",
                      dDiameter, dDiameter);
  double values[4] = {kCatalogUnset};
  const int result = RememberedLookup(query, memo, values, pError, [&query](double (&v)[4], CString& error) {
    return LookupRow<CCoverH>(query, [&v](const CCoverH& rs) { return v[0] = rs.CoverH, 1; }, nullptr, &error);
  });
  dValue = values[0];
  return result;
}

int LookupNullResist(const LepNullResistQuery& q, LepNullResist& values, CString* pError, CLepLookupMemo* memo) {
  values = LepNullResist();
  KVQuery query{CString(), {q.ClassName, q.ConductNat, q.CoverNat}};
  query.strSQL.Format(L"SELECT * FROM \"Нулевые сопротивления ЛЭП\" WHERE ClassName=? AND Unom>=%f AND ConductNat=? "
                      L"AND CoverNat=? AND Count=%d AND Q=%f",
                      q.Unom, q.Count, q.Q);
  if (q.Count1 > 0) query.strSQL.AppendFormat(L" AND Count1=%d AND Q1=%f", q.Count1, q.Q1);
  if (q.Count2 > 0) query.strSQL.AppendFormat(L" AND Count2=%d AND Q2=%f", q.Count2, q.Q2);
  double found[4] = {};
  const int result = RememberedLookup(query, memo, found, pError, [&query](double (&v)[4], CString& error) {
    return LookupRow<CNullResistSet>(query, [&v](const CNullResistSet& rs) {
      v[0] = rs.R1, v[1] = rs.X1, v[2] = rs.R0, v[3] = rs.X0;
      return 1;
    }, nullptr, &error);
  });
  if (result == 1) values = LepNullResist{found[0], found[1], found[2], found[3]};
  return result;
}
