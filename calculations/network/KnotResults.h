#pragma once
// The results of the network calculation in the drawing: per phase, the voltage and current of an element
// in its pole records, under the codes of the mode (static 40, 41, 51, 52; start 42, 43, 53, 54); and the
// voltage profile along the branches that feed a knot or a receiver, each element getting the voltage at
// its entry, less the neutral drop where the neutral runs with it.

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "calculations/loads/Complex.h"
#include "calculations/network/NetworkRecords.h"
#include "drawingdata/ENameIndex.h"
#include "drawingdata/WholeRecords.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

// The codes voltage re, voltage im, current re, current im of the mode; false for a mode that writes nothing.
bool GetPoleResultCodes(int mode, int codes[4]);

// Into the current pole records of both ends of the element, poles A, B, C; or, own, into the records of end 0
// number 1 alone.
void WriteElemPoleResults(const ads_name elem, int mode, const Complex U[3], const Complex I[3], bool own = false);

enum class NeutralDrop {
  ByNeutralPole,  // elements with a pole N or PEN take the neutral drop, the others a negligible one
  Every,          // every element takes it
  None,
};

// What the branches of one star carry.
struct BranchProfile {
  int mode = 0;
  bool neutralControl = false;
  Complex supplyU[3]{};  // the voltages at the start of the branches
  Complex I[3]{};
  Complex IN{};
  const CalcChain* chains[3]{};  // per phase, null where the star has no branch
  const CalcChain* neutralChain = nullptr;
  NeutralDrop drop = NeutralDrop::ByNeutralPole;
  // In the start mode pole C of the elements gets the supply values from the walk of phase B only when this
  // element has the pole record C of input 1 (null: always).
  const std::int64_t* startModePoleCOwner = nullptr;
};

// Walks the chains of the phases A, B, C in turn: each element gets, on the phase, the supply voltage less the
// drop of the elements before it (and the neutral drop) and the phase current; on the phases without a
// branch, the supply voltage and no current.
void WriteBranchProfile(const BranchProfile& profile);

// The pole results of one step of the calculation (a knot and its branches, or the receivers of a knot), each
// as WriteElemPoleResults and WriteBranchProfile give it, kept until Write (or the end): a record given
// results more than once is written once, with the last of them. Nothing may read the pole records' results
// while some are kept.
class CPoleResults {
 public:
  explicit CPoleResults(int mode);
  ~CPoleResults() { Write(); }
  CPoleResults(const CPoleResults&) = delete;
  CPoleResults& operator=(const CPoleResults&) = delete;
  void AddElem(const ads_name elem, const Complex U[3], const Complex I[3], bool own = false);
  void AddBranchProfile(const BranchProfile& profile);
  // The results kept, each record's once: element by element in the order the elements were first given one,
  // each element's records in the order first given, all of an element's under one look-up of its dictionary.
  void Write();

 private:
  static constexpr std::uint32_t kNone = ~std::uint32_t{0};
  // What is kept of an element for all its results: its current ends (read: read yet), whether it has a pole N
  // or PEN (-1 not asked yet), and the first of its results kept (each names the next of the element's).
  struct Elem {
    bool read = false;
    int number[2] = {0, 0};
    bool found[2] = {false, false};
    signed char neutral = -1;
    std::uint32_t first = kNone;
  };
  // A pole record's name and its hash as the dictionary finds it, made once for every element.
  struct RecName {
    CString name;
    std::uint32_t keyHash = 0;
  };
  struct Result {
    std::int64_t elem[2];
    Elem* owner;
    const RecName* rec;
    double values[4];
    std::uint32_t next;
  };
  void Add(const ads_name e, wchar_t pole, Complex u, Complex i, bool own);
  void Put(const ads_name e, Elem& elem, wchar_t pole, int side, int number, Complex u, Complex i);
  Elem& ElemOf(const ads_name e) { return m_elems[KeyOf(e)]; }
  // The element with its current ends read.
  Elem& EndsOf(const ads_name e);
  bool HasNeutralPole(const ads_name e);

  int m_codes[4];
  bool m_ok;
  ENameMap<Elem> m_elems;
  std::map<std::tuple<wchar_t, int, int>, RecName> m_names;
  std::vector<Result> m_results;  // in the order the records were first given one
  std::vector<RecordReals> m_elemRecs;  // Write's, an element's records at a time
};
