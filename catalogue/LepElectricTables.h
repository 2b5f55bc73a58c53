#pragma once
// The design tables of lines in the main catalogue and their lookups:
// continuous currents of cables and wires ("Кабели и провода Длительные
// токи") and of busbars ("Шины Длительные токи"), 1-second currents
// ("Кабели и провода Кратковременные токи"), insulation and sheath
// thicknesses, zero-sequence resistances ("Нулевые сопротивления ЛЭП"); the
// count of loaded conductors that selects rows of the current tables; two
// reactance estimates.
//
// The current tables hold one column per standard section (29, ascending);
// a section that is none of them has no value. No recordset here replaces a
// NULL. The lookups bind every text of a query as a parameter (a LIKE pattern
// with its wildcards bracketed), so apostrophes and wildcards in a value match
// literally.

#include <map>
#include <string>
#include <vector>

#include "catalogue/ElemSet.h"
#include "catalogue/KVRecordset.h"

constexpr int kLepSectionCount = 29;
// The standard sections, mm², in the order of the section columns.
extern const double kLepSections[kLepSectionCount];
// The index of the section column within 1e-5 of dSection, or -1.
int GetLepSectionIndex(double dSection);

// A table recordset on the catalogue connection, whose default query is the last
// query text (g_strSQL); type and fields are the recordset's open type and column count.
template <class Base>
class CLepTableSet : public Base {
 public:
  CLepTableSet(CDatabase* pDatabase, UINT type, UINT fields) : Base(pDatabase) {
    this->m_nDefaultType = type;
    this->m_nFields = fields;
  }
  CString GetDefaultConnect() override { return g_db.GetConnect(); }
  CString GetDefaultSQL() override { return g_strSQL; }
};

class CIDopSet : public CKVRecordset {
 public:
  // Always on the catalogue connection, always opened with its query text.
  explicit CIDopSet(CDatabase* pDatabase);
  void DoFieldExchange(CFieldExchange* pFX) override;
  // The current of the row for a section; kCatalogUnset when the section has
  // no column or its cell is NULL.
  double GetSectionValue(double dSection) const;

  CString DocName;
  CString ClassName;
  CString IzolNat;
  int Count = 0;
  int Count1 = 0;
  CString ConductNat;
  int AllCount = 0;
  CString Media;
  CString Current;
  double Unom = 0.0;
  double MediaT = 0.0;
  double MediaR = 0.0;
  double ConductorT = 0.0;
  CString Allocation;
  double Sections[kLepSectionCount] = {};  // [S0,5] ... [S1000]
};

class CAllowCurrentSet : public CLepTableSet<CKVRecordset> {
 public:
  explicit CAllowCurrentSet(CDatabase* pDatabase = nullptr);
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString ConductNat;
  CString ClassName;
  CString Cover;
  CString Form;
  double SizeB1;
  double SizeH1;
  CString Media;
  double MediaT = 0.0;
  double ConductorT = 0.0;
  int ByPolusCount = 0;
  CString CurrentType;
  double AllowCurrent = 0.0;
  CString NormDoc;
  CString Allocation;
};

class CIShortDopSet : public CLepTableSet<CKVRecordset> {
 public:
  explicit CIShortDopSet(CDatabase* pDatabase = nullptr);
  void DoFieldExchange(CFieldExchange* pFX) override;
  double GetSectionValue(double dSection) const;

  CString ClassName;
  CString DocName;
  CString IzolNat;
  CString ConductNat;
  double Unom = 0.0;
  double Tmax = 0.0;
  double Sections[kLepSectionCount] = {};
};

class CIzolHSet : public CLepTableSet<CRecordset> {
 public:
  explicit CIzolHSet(CDatabase* pDatabase = nullptr);
  void DoFieldExchange(CFieldExchange* pFX) override;

  double Q = 0.0;
  CString CurrentType;
  double Unom_min = 0.0;
  double Unom_max = 0.0;
  CString Cover;
  CString IzolNat;
  double IzolH = 0.0;
  CString NormDoc;
};

class CCoverH : public CLepTableSet<CRecordset> {
 public:
  explicit CCoverH(CDatabase* pDatabase = nullptr);
  void DoFieldExchange(CFieldExchange* pFX) override;

  double Dmin = 0.0;
  double Dmax = 0.0;
  CString CoverNat;
  CString ManufactureType;
  CString Form;
  double CoverH = 0.0;
  CString Document;
};

class CNullResistSet : public CLepTableSet<CRecordset> {
 public:
  explicit CNullResistSet(CDatabase* pDatabase = nullptr);
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString ClassName;
  double Unom = 0.0;
  CString ConductNat;
  CString CoverNat;
  int Count = 0;
  int Count1 = 0;
  int Count2 = 0;
  double Q = 0.0;
  double Q1 = 0.0;
  double Q2 = 0.0;
  double R1 = 0.0;
  double X1 = 0.0;
  double R0 = 0.0;
  double X0 = 0.0;
  CString Description;
  CString Document;
};

// The number of loaded conductors of a line for the current tables. The
// pole flags are the last three pole-presence flags of the line's supply;
// poleFlag3, count and count2 do not enter the result.
int GetLoadedConductorCount(int phaseConductors, BOOL poleFlag1, BOOL poleFlag2, BOOL poleFlag3,
                            BOOL singleConductor, int neutralPlace, int count, int count1, int count2, double q,
                            double q1);
// Ohm/km of one conductor: spacing in m, diameter in mm; 1e-10 for spacing 0.
double CalcWireReactance(double spacing, double section, double diameter);
// Ohm/km of the loop of two conductors: spacing in mm, sections in mm².
double CalcLoopReactance(double spacing, double section1, double section2);

// "постоянный" for the direct-current network modes 21, 22 and 23, else "переменный".
CString GetLepCurrentKind(int nNetMode);

// Lookups. Each returns 1 with the value found; 0 when no row matches or the
// row has no value for the section (dValue then kCatalogUnset); otherwise
// the result of the failed open (2, or the ODBC code of its exception); the
// lookups with pError put the database's text of a failed open there.
struct LepIDopQuery {
  CString DocName;
  CString ClassName;
  CString IzolNat;     // matched as a part of [IzolNat]
  CString ConductNat;
  int Count = 0;       // loaded conductors (GetLoadedConductorCount)
  CString Media;
  CString Allocation;
  CString Current;     // GetLepCurrentKind
  double Unom = 0.0;   // the first row with [Unom] at least this, by [Unom] then [AllCount]
};
enum class LepIDopForm {
  kShort,             // DocName, ClassName, IzolNat, ConductNat and Count
  kLaying,            // and Media, Allocation, Current and Unom
  kLayingAnyPlace,    // as kLaying without Allocation
  kSingleConductor,   // DocName, ClassName, IzolNat, ConductNat, Media and Count=1
};
KVQuery BuildIDopSQL(const LepIDopQuery& query, LepIDopForm form);
int LookupIDop(const LepIDopQuery& query, LepIDopForm form, double dSection, double& dValue);

int LookupBusbarAllowCurrent(const CString& strConductNat, int nByPolusCount, const CString& strCurrentType,
                             const CString& strForm, double dSizeB1, double dSizeH1, double& dValue);
// The query of LookupIShortDop: the rows of the class, document, insulation and material from dUnom up.
KVQuery IShortDopQuery(const CString& strClassName, const CString& strDocName, const CString& strIzolNat,
                       const CString& strConductNat, double dUnom);
int LookupIShortDop(const CString& strClassName, const CString& strDocName, const CString& strIzolNat,
                    const CString& strConductNat, double dUnom, double dSection, double& dValue);

// The answers of the thickness and zero-sequence lookups a calculation asks again, kept for its length: a
// lookup with the same query answers from memory as the catalogue answered it the first time (result,
// values and the text of a failure). The calculation owns it; the catalogue does not change while it runs.
class CLepLookupMemo {
 public:
  struct Answer {
    int result = 0;
    double values[4] = {};
    CString error;
  };
  const Answer* Find(const KVQuery& query) const;
  void Keep(const KVQuery& query, const Answer& answer);

 private:
  std::map<std::vector<std::wstring>, Answer> m_answers;  // by the query's SQL, then its parameters
};

int LookupIzolH(double dSection, const CString& strCurrentType, double dUnom, const CString& strIzolNat,
                double& dValue, CString* pError = nullptr, CLepLookupMemo* memo = nullptr);
// Pressed, smooth sheaths ("Прессование", "Гладкая") of the diameter given.
int LookupCoverH(double dDiameter, const CString& strCoverNat, double& dValue, CString* pError = nullptr,
                 CLepLookupMemo* memo = nullptr);

struct LepNullResistQuery {
  CString ClassName;
  double Unom = 0.0;
  CString ConductNat;
  CString CoverNat;
  int Count = 0;
  double Q = 0.0;
  int Count1 = 0;  // the first additional cores enter the query when Count1 > 0
  double Q1 = 0.0;
  int Count2 = 0;
  double Q2 = 0.0;
};
struct LepNullResist {
  double R1 = 0.0, X1 = 0.0, R0 = 0.0, X0 = 0.0;
};
int LookupNullResist(const LepNullResistQuery& query, LepNullResist& values, CString* pError = nullptr,
                     CLepLookupMemo* memo = nullptr);
