#pragma once
// The choice of a connection's section by its design current: the present cable is checked against the
// largest design current of its phase poles (or of its reference element), and a connection chosen by
// calculation whose cable does not carry it gets the smallest section of its own class and series that does,
// with more conductors per pole when no single one suffices. The chosen row is written through the
// connection data.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

class CDatabase;
class CBaseLepSet;
class CDatabaseEx;
class CElemSet;
class CLepLookupMemo;
struct KVQuery;

// Past this many conductors per pole the search gives up.
inline constexpr int kMaxConductorsPerPole = 32;

// The largest design current (pole records of A, B, C at end 0, number 1, group 50) and how many of the
// three records exist.
double GetLepDesignCurrent(const ads_name elem, int& phases);

// What one selection leaves for the list row.
struct LepSelectionRow {
  CString state;        // "Состояние выбора"; empty after a failed catalogue query
  bool written = false; // a row was taken and written
  double section = 0;   // the new section when written
};

// One selection over many connections: each catalogue file they name is connected to once, at its first
// use, and the connection is shared by every selection of the run; the rows of each series a selection
// searches are asked for once and walked again from the first by every later search of that series, and
// the thickness and zero-sequence lookups of the chosen cables are answered once per query.
class CLepSelectionRun {
 public:
  CLepSelectionRun();
  ~CLepSelectionRun();
  CLepSelectionRun(const CLepSelectionRun&) = delete;
  CLepSelectionRun& operator=(const CLepSelectionRun&) = delete;
  // The open connection of the file, or null when it does not open (reported as OpenCatalogDatabase
  // reports, and tried again at the next use).
  CDatabaseEx* Database(const CString& file);
  // The rows of the query on the table, a recordset of busbars (CEltechwareFlatsSet) or of lines of the
  // kind (CBaseLepSet), standing where the last search of the run left it; null when the table is missing,
  // the query fails or finds no row.
  CElemSet* SeriesRows(CDatabase* db, const CString& table, const CString& kind, bool busbar, const KVQuery& query);
  // The section and permissible current of each row of a set of lines SeriesRows gave, in its order, read
  // at the first ask of the run.
  struct RowSection {
    double q, idop;
  };
  const std::vector<RowSection>& Sections(CBaseLepSet& rows);
  // The thickness and zero-sequence answers of the catalogue, kept for the selection.
  CLepLookupMemo& Lookups() { return *m_lookups; }

 private:
  std::map<std::wstring, std::unique_ptr<CDatabaseEx>> m_open;
  std::map<std::wstring, std::unique_ptr<CElemSet>> m_rows;  // a null set: no rows for the query
  std::map<const CBaseLepSet*, std::vector<RowSection>> m_sections;
  std::unique_ptr<CLepLookupMemo> m_lookups;
};

// 1 when the connection is (now) adequate, 0 on any failure. Messages go to message boxes when interactive,
// else to the command line ("\n %s"); alerts to the alert box when interactive. run: the selection this one
// is part of (null: a selection of its own, with its own connection).
int SelectLepByDesignCurrent(const ads_name lep, bool interactive, bool reselect, LepSelectionRow& row,
                             CLepSelectionRun* run = nullptr);
