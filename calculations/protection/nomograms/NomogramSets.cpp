#include "calculations/protection/nomograms/NomogramSets.h"

#include <vector>

#include "catalogue/KVRecordset.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/MessageBox.h"

namespace {

const std::vector<CString>& PointColumns() {
  static const std::vector<CString> names = [] {
    std::vector<CString> out;
    for (int i = 0; i < kNomogramPoints; ++i) {
      CString a, f;
      a.Format(L"[A%d]", i);
      f.Format(L"[F%d]", i);
      out.push_back(a);
      out.push_back(f);
    }
    return out;
  }();
  return names;
}

// Opens the set on the query; false after the message naming the failure.
template <class Set>
bool OpenQuery(Set& set, const KVQuery& query, const CString& failure) {
  set.m_kvParams = query.params;
  try {
    set.Open(CRecordset::dynaset, query.strSQL);
    return true;
  } catch (CDBException* e) {
    CString text;
    text.Format(failure, e->m_strError.GetString());
    e->Delete();
    AfxMessageBox(text);
    return false;
  }
}

bool OpenClasses(CNomogramClassSet& set, const KVQuery& query) {
  return OpenQuery(set, query, L"Ошибки при подключении к таблице \"Номограммы\":%s");
}

bool OpenCurveQuery(const CString& table, const KVQuery& query, CNomogramTableSet& set) {
  CString failure;
  failure.Format(L"Невозможно открыть таблицу  \"%s\" :%%s", table.GetString());
  if (!CatalogTableExists(g_db, table)) {
    CString text;
    text.Format(failure, L"нет такой таблицы в базе");
    AfxMessageBox(text);
    return false;
  }
  return OpenQuery(set, query, failure);
}

}  // namespace

CNomogramClassSet::CNomogramClassSet() : CRecordset(nullptr) {
  m_nFields = 16;
  m_nDefaultType = dynaset;
}

CString CNomogramClassSet::GetDefaultConnect() { return g_db.GetConnect(); }
CString CNomogramClassSet::GetDefaultSQL() { return g_strSQL; }

void CNomogramClassSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[ClassName]", m_ClassName, 255);
  RFX_Text(pFX, L"[NomogramName]", m_NomogramName, 255);
  RFX_Text(pFX, L"[Description]", m_Description, 255);
  static const wchar_t* const kNames[kNomogramTables][2] = {
      {L"[TableName1]", L"[FunctionCoordType1]"}, {L"[TableName2]", L"[FunctionCoordType2]"},
      {L"[TableName3]", L"[FunctionCoordType3]"}, {L"[TableName4]", L"[FunctionCoordType4]"},
      {L"[TableName5]", L"[FunctionCoordType5]"}, {L"[TableName6]", L"[FunctionCoordType6]"}};
  for (int i = 0; i < kNomogramTables; ++i) {
    RFX_Text(pFX, kNames[i][0], m_TableName[i], 255);
    RFX_Text(pFX, kNames[i][1], m_FunctionCoordType[i], 255);
  }
  RFX_Text(pFX, L"[CalcAlgorithmNumber]", m_CalcAlgorithmNumber, 255);
}

CNomogramTableSet::CNomogramTableSet() : CRecordset(nullptr) {
  m_nFields = 1 + 2 * kNomogramPoints;
  m_nDefaultType = dynaset;
}

CString CNomogramTableSet::GetDefaultConnect() { return g_db.GetConnect(); }
CString CNomogramTableSet::GetDefaultSQL() { return g_strSQL; }

void CNomogramTableSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Double(pFX, L"[Name]", m_Name);
  const std::vector<CString>& names = PointColumns();
  for (int i = 0; i < kNomogramPoints; ++i) {
    RFX_Double(pFX, names[2 * i], m_A[i]);
    RFX_Double(pFX, names[2 * i + 1], m_F[i]);
  }
}

bool FillNomogramClassList(CComboBox& list) {
  list.ResetContent();
  CNomogramClassSet set;
  if (!OpenClasses(set, {L"SELECT * FROM \"Номограммы\"", {}})) return false;
  std::vector<CString> seen;
  for (; !set.IsEOF(); set.MoveNext()) {
    bool known = false;
    for (const CString& s : seen) known = known || s == set.m_ClassName;
    if (known) continue;
    seen.push_back(set.m_ClassName);
    list.AddString(set.m_ClassName);
  }
  set.Close();
  return true;
}

bool FillNomogramList(CComboBox& list, const CString& className) {
  list.ResetContent();
  if (className.IsEmpty()) return true;
  CNomogramClassSet set;
  if (!OpenClasses(set, {L"SELECT * FROM \"Номограммы\" WHERE ClassName=?", {className}})) return false;
  for (; !set.IsEOF(); set.MoveNext()) list.AddString(set.m_NomogramName);
  set.Close();
  return true;
}

bool ReadNomogramRecord(NomogramChoice& c) {
  if (c.className.IsEmpty() || c.nomogramName.IsEmpty()) return true;
  CNomogramClassSet set;
  if (!OpenClasses(set, {L"SELECT * FROM \"Номограммы\" WHERE ClassName=? AND NomogramName=?",
                         {c.className, c.nomogramName}}))
    return false;
  if (!set.IsEOF()) {
    c.description = set.m_Description;
    c.algorithm = set.m_CalcAlgorithmNumber;
    for (int i = 0; i < kNomogramTables; ++i) {
      c.tableNames[i] = set.m_TableName[i];
      c.coordTypes[i] = set.m_FunctionCoordType[i];
    }
  }
  set.Close();
  return true;
}

bool OpenNomogramTable(const CString& table, CNomogramTableSet& set) {
  return OpenCurveQuery(table, {L"SELECT * FROM \"" + SqlName(table) + L"\"", {}}, set);
}

bool OpenNomogramCurve(const CString& table, double parameter, CNomogramTableSet& set) {
  CString value;
  value.Format(L"%f", parameter);
  return OpenCurveQuery(table, {L"SELECT * FROM \"" + SqlName(table) + L"\" WHERE Name=?", {value}}, set);
}
