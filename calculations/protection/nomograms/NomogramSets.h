#pragma once
// The nomograms of the catalogue: table "Номограммы" (one row per nomogram: class, name, description, six
// curve tables with their coordinate kinds, the calculation algorithm) and the curve tables (one row per
// curve: its parameter and 30 points). Both open their own connection from the catalogue's connect string.

#include "platform/mfc/Recordset.h"
#include "platform/mfc/String.h"

inline constexpr int kNomogramTables = 6;
inline constexpr int kNomogramPoints = 30;
// The marker of an empty table slot.
inline constexpr const wchar_t* kNoNomogramTable = L"нет";

class CNomogramClassSet : public CRecordset {
 public:
  CNomogramClassSet();
  ~CNomogramClassSet() override = default;
  CString GetDefaultConnect() override;
  CString GetDefaultSQL() override;
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString m_ClassName, m_NomogramName, m_Description;
  CString m_TableName[kNomogramTables], m_FunctionCoordType[kNomogramTables];
  CString m_CalcAlgorithmNumber;
};

class CNomogramTableSet : public CRecordset {
 public:
  CNomogramTableSet();
  ~CNomogramTableSet() override = default;
  CString GetDefaultConnect() override;
  CString GetDefaultSQL() override;
  void DoFieldExchange(CFieldExchange* pFX) override;

  double m_Name = 0;
  double m_A[kNomogramPoints] = {}, m_F[kNomogramPoints] = {};
};

// The nomogram being chosen in a dialog: its class and name, and what its row of "Номограммы" says.
struct NomogramChoice {
  CString className, nomogramName, description, algorithm;
  CString tableNames[kNomogramTables], coordTypes[kNomogramTables];
};

class CComboBox;
// The class list: every distinct class (exact comparison) in row order (or the combo's own sorting). False
// after the message when "Номограммы" cannot be opened.
bool FillNomogramClassList(CComboBox& list);
// The nomograms of the class, in row order; nothing for an empty class.
bool FillNomogramList(CComboBox& list, const CString& className);
// The row of the chosen nomogram into the choice; unchanged when there is none.
bool ReadNomogramRecord(NomogramChoice& choice);
// Opens the rows of a curve table of the catalogue (all of them, or those of one parameter); false after the
// message when the table cannot be opened. A name that is not a table of the catalogue is refused too.
bool OpenNomogramTable(const CString& table, CNomogramTableSet& set);
bool OpenNomogramCurve(const CString& table, double parameter, CNomogramTableSet& set);
