#include "calculations/protection/nomograms/NomogramCalc.h"

#include <cstdio>
#include <cwchar>
#include <limits>
#include <string>
#include <vector>

#include "platform/mfc/DataExchange.h"
#include "platform/win/Crt.h"
#include "platform/win/Files.h"
#include "shell/DialogNumbers.h"
#include "shell/Globals.h"
#include "shell/NumberTexts.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

enum {
  kClasses = 1208, kNomograms = 514, kDescription = 1314, kTET = 1207, kFI = 670, kDt = 672, kQdT = 671, kQ = 673,
  kAbsX = 1025, kAbsY = 1667, kCorrection = 1656, kT2 = 1658, kT2c = 2019, kCalc = 1653
};

struct CurveRow {
  double name;
  NomogramCurve curve;
};

double Value(CNomogramTableSet& t, double& field) { return t.IsFieldNull(&field) ? kNomogramUnset : field; }

std::vector<CurveRow> ReadRows(CNomogramTableSet& t) {
  std::vector<CurveRow> rows;
  if (t.IsEOF() && t.IsBOF()) return rows;
  t.MoveFirst();
  for (; !t.IsEOF(); t.MoveNext()) {
    CurveRow row{t.m_Name, {}};
    for (int i = 0; i < kNomogramPoints; ++i) {
      row.curve.arg[i] = Value(t, t.m_A[i]);
      row.curve.val[i] = Value(t, t.m_F[i]);
    }
    rows.push_back(row);
  }
  return rows;
}

void FillList(CComboBox& list, double value) { list.AddString(FormatDouble(value, 2)); }

// Every row's Name into one list and the arguments of the first row into another; false when the table does
// not open.
bool FillFromTable(const CString& table, CComboBox* names, CComboBox* args) {
  CNomogramTableSet t;
  if (!OpenNomogramTable(table, t)) return false;
  bool first = true;
  for (; !t.IsEOF(); t.MoveNext()) {
    if (names && !t.IsFieldNull(&t.m_Name)) FillList(*names, t.m_Name);
    if (first && args)
      for (int i = 0; i < kNomogramPoints; ++i)
        if (!t.IsFieldNull(&t.m_A[i])) FillList(*args, t.m_A[i]);
    first = false;
  }
  t.Close();
  return true;
}

std::string ReadLine(FILE* file) {
  std::string line;
  for (int c; (c = std::fgetc(file)) != EOF && c != '\n';) line.push_back(static_cast<char>(c));
  return line;
}

}  // namespace

NomogramCurve::NomogramCurve() {
  for (int i = 0; i < kNomogramPoints; ++i) arg[i] = val[i] = kNomogramUnset;
}

NomogramCurve InterpolateCurveByName(CNomogramTableSet& table, double p) {
  const std::vector<CurveRow> rows = ReadRows(table);
  if (rows.empty()) return {};
  if (p >= rows.back().name) return rows.back().curve;
  if (rows.front().name >= p) return rows.front().curve;
  std::size_t upper = 1;
  while (upper < rows.size() && rows[upper].name < p) ++upper;
  const CurveRow& hi = rows[upper];
  const CurveRow& lo = rows[upper - 1];
  NomogramCurve result;
  const double share = (p - lo.name) / (hi.name - lo.name);
  for (int i = 0; i < kNomogramPoints; ++i) {
    if (!lo.curve.Present(i) || !hi.curve.Present(i)) continue;
    result.arg[i] = lo.curve.arg[i] + (hi.curve.arg[i] - lo.curve.arg[i]) * share;
    result.val[i] = lo.curve.val[i] + (hi.curve.val[i] - lo.curve.val[i]) * share;
  }
  return result;
}

double CurveValueAt(const NomogramCurve& c, double x) {
  int present = -1;
  double upArg = 0, upVal = c.val[0], lowArg = std::numeric_limits<double>::max(), lowVal = kNomogramUnset;
  for (int i = 0; i < kNomogramPoints; ++i) {
    if (!c.Present(i)) continue;
    if (present < 0) present = i;
    if (c.arg[i] > upArg) upArg = c.arg[i], upVal = c.val[i];
    if (c.arg[i] < lowArg) lowArg = c.arg[i], lowVal = c.val[i];
  }
  if (present < 0) return kNomogramUnset;
  double result = kNomogramUnset;
  bool found = false;
  if (x >= upArg) result = upVal, found = true;
  if (x <= lowArg) result = lowVal, found = true;
  if (found) return result;
  int before = -1;
  for (int i = 0; i < kNomogramPoints; ++i) {
    if (!c.Present(i)) continue;
    if (c.arg[i] > x) {
      if (before < 0) return c.val[i];
      return c.val[before] + (c.val[i] - c.val[before]) / (c.arg[i] - c.arg[before]) * (x - c.arg[before]);
    }
    before = i;
  }
  return upVal;
}

NomogramCurve ReadNameF0Curve(CNomogramTableSet& t) {
  NomogramCurve curve;
  if (t.IsEOF() && t.IsBOF()) return curve;
  t.MoveFirst();
  for (int k = 0; k < kNomogramPoints && !t.IsEOF(); ++k, t.MoveNext()) {
    curve.arg[k] = Value(t, t.m_Name);
    curve.val[k] = Value(t, t.m_F[0]);
  }
  return curve;
}

BEGIN_MESSAGE_MAP(CNomogramCalcDialog, CDialog)
  ON_CBN_SELCHANGE(kClasses, &CNomogramCalcDialog::OnClassChanged)
  ON_CBN_SELCHANGE(kNomograms, &CNomogramCalcDialog::OnNomogramChanged)
  ON_BN_CLICKED(kCalc, &CNomogramCalcDialog::CalcNomogram)
END_MESSAGE_MAP()

void CNomogramCalcDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kClasses, m_Classes);
  DDX_Control(pDX, kNomograms, m_Nomograms);
  DDX_Control(pDX, kTET, m_TET);
  DDX_Control(pDX, kFI, m_FI);
  DDX_Control(pDX, kDt, m_Dt);
  DDX_Control(pDX, kQdT, m_QdT);
  DDX_Control(pDX, kQ, m_Q);
}

void CNomogramCalcDialog::ReadInputsFile() {
  FILE* file = _wfopen(g_strNomogramDataFile, L"rb");
  if (!file) return;
  CString lines[7];
  for (CString& line : lines) {
    line = KvFromUtf8(ReadLine(file));
    if (line.GetLength() > 79) line = line.Left(79);
  }
  std::fclose(file);
  m_choice.className = lines[0];
  m_choice.nomogramName = lines[1];
  double* values[5] = {&m_dTET, &m_dFI, &m_dDt, &m_dQdT, &m_dQ};
  for (int i = 0; i < 5; ++i) *values[i] = _wtof(lines[2 + i].GetString());
}

void CNomogramCalcDialog::WriteInputsFile() const {
  FILE* file = _wfopen(g_strNomogramDataFile, L"wb");
  if (!file) return;
  std::string text = KvToUtf8(m_choice.className) + "\n" + KvToUtf8(m_choice.nomogramName) + "\n";
  for (double v : {m_dTET, m_dFI, m_dDt, m_dQdT, m_dQ}) text += KvToUtf8(FormatDouble(v, 4)) + "\n";
  std::fputs(text.c_str(), file);
  std::fclose(file);
}

// Selects the entry equal to the remembered text, else entry 0 (whose text becomes the remembered one).
static void SelectRemembered(CComboBox& list, CString& text) {
  int index = -1;
  for (int i = 0; i < list.GetCount() && index < 0; ++i) {
    CString entry;
    list.GetLBText(i, entry);
    if (entry == text) index = i;
  }
  if (index < 0 && list.GetCount() > 0) index = 0;
  if (index < 0) {
    text.Empty();
    return;
  }
  list.SetCurSel(index);
  list.GetLBText(index, text);
}

void CNomogramCalcDialog::SelectNomogram() {
  FillNomogramList(m_Nomograms, m_choice.className);
  SelectRemembered(m_Nomograms, m_choice.nomogramName);
  ReadNomogramRecord(m_choice);
  FillNomogramValueLists();
}

BOOL CNomogramCalcDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  ReadInputsFile();
  FillNomogramClassList(m_Classes);
  SelectRemembered(m_Classes, m_choice.className);
  SelectNomogram();
  ShowInputs();
  return TRUE;
}

void CNomogramCalcDialog::ShowInputs() {
  const auto put = [](CComboBox& list, double v) { list.SetWindowText(FormatDouble(v, 4)); };
  if (m_choice.algorithm == L"001") {
    put(m_TET, m_dTET), put(m_FI, m_dFI), put(m_QdT, m_dQdT), put(m_Dt, m_dDt);
  } else if (m_choice.algorithm == L"002") {
    put(m_Dt, m_dDt), put(m_Q, m_dQ), put(m_FI, m_dFI), put(m_TET, m_dTET);
  }
}

void CNomogramCalcDialog::OnClassChanged() {
  const int sel = m_Classes.GetCurSel();
  if (sel < 0) return;
  m_Classes.GetLBText(sel, m_choice.className);
  SelectNomogram();
}

void CNomogramCalcDialog::OnNomogramChanged() {
  const int sel = m_Nomograms.GetCurSel();
  if (sel < 0) return;
  m_Nomograms.GetLBText(sel, m_choice.nomogramName);
  ReadNomogramRecord(m_choice);
  FillNomogramValueLists();
}

void CNomogramCalcDialog::FillNomogramValueLists() {
  SetDlgItemText(kDescription, m_choice.description);
  for (CComboBox* list : {&m_TET, &m_FI, &m_Dt, &m_QdT, &m_Q}) {
    list->ResetContent();
    list->SetWindowText(L"");
  }
  const CString* t = m_choice.tableNames;
  if (m_choice.algorithm == L"001") {
    FillFromTable(t[0], &m_TET, &m_FI) && FillFromTable(t[1], nullptr, &m_QdT) && FillFromTable(t[2], &m_Dt, nullptr);
  } else if (m_choice.algorithm == L"002") {
    FillFromTable(t[0], &m_Q, &m_Dt) && FillFromTable(t[1], &m_TET, &m_FI);
  }
}

bool CNomogramCalcDialog::ReadInputs() {
  // The inputs of the nomogram's algorithm, each wholly a number: a text that is not one, or an empty
  // field, is refused with the framework's message and nothing is computed.
  const std::pair<int, double*> all[] = {{kTET, &m_dTET}, {kFI, &m_dFI}, {kDt, &m_dDt}, {kQdT, &m_dQdT}, {kQ, &m_dQ}};
  const bool first = m_choice.algorithm == L"001", second = m_choice.algorithm == L"002";
  for (const auto& [id, value] : all) {
    const bool used = (first && id != kQ) || (second && id != kQdT);
    if (used && !ReadDlgNumberInRange(this, id, -1e9, 1e9, *value)) return false;
  }
  return true;
}

void CNomogramCalcDialog::SetOutput(int id, double value) { SetDlgItemText(id, FormatDouble(value, 3)); }

void CNomogramCalcDialog::CalcNomogram() {
  if (!ReadInputs()) return;
  const CString* t = m_choice.tableNames;
  // Each table is open only while its curve is built; a table that does not open stops the calculation.
  const auto family = [](const CString& table, double p, NomogramCurve& curve) {
    CNomogramTableSet set;
    if (!OpenNomogramTable(table, set)) return false;
    curve = InterpolateCurveByName(set, p);
    set.Close();
    return true;
  };
  const auto pairs = [](const CString& table, NomogramCurve& curve) {
    CNomogramTableSet set;
    if (!OpenNomogramTable(table, set)) return false;
    curve = ReadNameF0Curve(set);
    set.Close();
    return true;
  };
  NomogramCurve c;
  if (m_choice.algorithm == L"001") {
    if (!family(t[0], m_dTET, c)) return;
    const double x = CurveValueAt(c, m_dFI);
    SetOutput(kAbsX, x);
    if (!family(t[1], x, c)) return;
    const double t2 = CurveValueAt(c, m_dQdT);
    SetOutput(kT2, t2);
    if (!pairs(t[2], c)) return;
    const double d = CurveValueAt(c, m_dDt);
    SetOutput(kCorrection, d);
    SetOutput(kT2c, t2 + d);
  } else if (m_choice.algorithm == L"002") {
    if (!family(t[0], m_dQ, c)) return;
    const double t2 = CurveValueAt(c, m_dDt);
    SetOutput(kT2, t2);
    if (!family(t[1], m_dTET, c)) return;
    const double y = CurveValueAt(c, m_dFI);
    SetOutput(kAbsY, y);
    if (!pairs(t[2], c)) return;
    const double x = CurveValueAt(c, y);
    SetOutput(kAbsX, x);
    if (!family(t[3], x, c)) return;
    SetOutput(kT2c, CurveValueAt(c, t2));
  }
}

void CNomogramCalcDialog::OnOK() {
  if (!ReadInputs()) return;
  WriteInputsFile();
  EndDialog(IDOK);
}

void NomogramCalc() {
  CTemporaryResourceOverride resources;
  CNomogramCalcDialog dlg;
  dlg.DoModal();
}
