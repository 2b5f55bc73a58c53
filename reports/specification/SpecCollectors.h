#pragma once
// The eight collectors of a specification run: what each gathers, how its rows are ordered and what it tells
// when its kind has no elements; each walks its list alone (the GetSpec…List functions) or meets its
// elements in the one walk of a whole run.

#include <array>
#include <memory>
#include <vector>

#include "drawingdata/ElemSelection.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbObjectId.h"
#include "reports/specification/SpecCollection.h"

class CDeferredRows;

// One collector's run: Meet at each element of its list in the walk, then Rows.
class CCollectorRun {
 public:
  virtual ~CCollectorRun() = default;
  virtual void Meet(NcDbObjectId id, const ads_name name) = 0;
  // The walk failed: nothing met stands.
  virtual void Forget() = 0;
  // The rows of the elements met, the devices' lists taking theirs; the kind's message when none was listed.
  virtual SpecRows Rows(SpecDevList& devices) = 0;
};

enum class SpecOrder { Append, Mount, Lep };

// What one collector does differently from the others.
struct CollectorKind {
  ElemFilterTexts filter;
  bool embedded;
  bool extentsOnly;
  SpecRows SpecDevNode::*list;
  bool length, poles, count;
  SpecOrder order;
  const wchar_t* none;
  bool wholeProbe = false;
};

// Each collector: what it gathers, and the run of its holder and equality test.
struct SpecCollector {
  CollectorKind kind;
  std::unique_ptr<CCollectorRun> (*make)(const CollectorKind& kind, int composeMode, CDeferredRows* deferred);

  std::unique_ptr<CCollectorRun> Start(int composeMode, CDeferredRows* deferred) const {
    return make(kind, composeMode, deferred);
  }
  // The collector on its own: its list walked for it alone.
  SpecRows operator()(const std::vector<NcDbDatabase*>& dbs, int composeMode, const ads_name ss,
                      SpecDevList& devices) const;
};

// The collectors in the order of a run: sources, converters, scheme elements of various purposes, measuring
// transformers, mounting items, cable supports, switching devices, connections.
using SpecRunKinds = std::array<const SpecCollector*, 8>;
const SpecRunKinds& SpecRunCollectors();
