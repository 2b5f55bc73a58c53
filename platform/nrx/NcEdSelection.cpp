#include "platform/nrx/NcEdSelection.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbEntType.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdCommandStack.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdGeometry.h"
#include "platform/nrx/NcEdSelectionIndex.h"
#include "platform/user/User.h"
#include "platform/user/UserText.h"

namespace {

constexpr std::int64_t kSetMark = -1;

struct Sets {
  std::map<std::int64_t, NcDbObjectIdArray> sets;
  std::int64_t next = 1;
};

Sets& sets() {
  static Sets s;
  return s;
}

NcDbDatabase* working() { return ncdbHostApplicationServices()->workingDatabase(); }

NcDbObjectIdArray* setOf(const ads_name ss) {
  if (!ss || ss[0] != kSetMark) return nullptr;
  auto it = sets().sets.find(ss[1]);
  return it == sets().sets.end() ? nullptr : &it->second;
}

NcDbObjectId idOf(const ads_name name) {
  NcDbObjectId id;
  if (name) ncdbGetObjectId(id, name);
  return id;
}

nced::Vec2 xy(const double* p) { return {p[0], p[1]}; }

std::vector<nced::Vec2> pointList(const void* p) {
  std::vector<nced::Vec2> out;
  for (auto* rb = static_cast<const resbuf*>(p); rb; rb = rb->rbnext)
    if (rb->restype == RTPOINT || rb->restype == RT3DPOINT) out.push_back(xy(rb->resval.rpoint));
  return out;
}

// ---- Filters ----

// '#' a digit, '@' a letter, '.' neither, '*' any run, '?' one character, '~' (first) negation,
// '[...]' a class ('~' inside negates it), '`' takes the next character literally, ',' separates patterns.
bool matchOne(const std::wstring& p, std::size_t i, const std::wstring& s, std::size_t j) {
  while (i < p.size()) {
    wchar_t c = p[i];
    if (c == L'*') {
      for (std::size_t k = j; k <= s.size(); ++k)
        if (matchOne(p, i + 1, s, k)) return true;
      return false;
    }
    if (j >= s.size()) return false;
    wchar_t t = s[j];
    if (c == L'?') {
    } else if (c == L'#') {
      if (!std::iswdigit(t)) return false;
    } else if (c == L'@') {
      if (!std::iswalpha(t)) return false;
    } else if (c == L'.') {
      if (std::iswalnum(t)) return false;
    } else if (c == L'[') {
      std::size_t end = p.find(L']', i + 1);
      if (end == std::wstring::npos) return false;
      bool neg = i + 1 < end && p[i + 1] == L'~';
      bool in = false;
      for (std::size_t k = i + 1 + (neg ? 1 : 0); k < end; ++k) {
        if (k + 2 < end && p[k + 1] == L'-') {
          if (t >= p[k] && t <= p[k + 2]) in = true;
          k += 2;
        } else if (p[k] == t) {
          in = true;
        }
      }
      if (in == neg) return false;
      i = end;
    } else {
      if (c == L'`' && i + 1 < p.size()) c = p[++i];
      if (c != t) return false;
    }
    ++i, ++j;
  }
  return j == s.size();
}

bool wildMatch(const std::wstring& pattern, const std::wstring& text) {
  std::wstring p = UserFold(pattern), s = UserFold(text);
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = start;
    while (comma < p.size() && p[comma] != L',') comma += p[comma] == L'`' ? 2 : 1;
    std::wstring one = p.substr(start, comma - start);
    bool neg = !one.empty() && one[0] == L'~';
    if (matchOne(neg ? one.substr(1) : one, 0, s, 0) != neg) return true;
    if (comma >= p.size()) return false;
    start = comma + 1;
  }
}

bool compare(const std::wstring& op, double a, double b) {
  if (op == L"*") return true;
  if (op == L"=") return std::fabs(a - b) < 1e-10;
  if (op == L"!=" || op == L"/=" || op == L"<>") return std::fabs(a - b) >= 1e-10;
  if (op == L"<") return a < b;
  if (op == L"<=") return a <= b;
  if (op == L">") return a > b;
  if (op == L">=") return a >= b;
  if (op == L"&") return (static_cast<long long>(a) & static_cast<long long>(b)) != 0;
  if (op == L"&=") return (static_cast<long long>(a) & static_cast<long long>(b)) == static_cast<long long>(b);
  return false;
}

bool numeric(const resbuf* rb, double& v) {
  switch (nrx::rbKind(rb->restype)) {
    case nrx::RbKind::Real: v = rb->resval.rreal; return true;
    case nrx::RbKind::Int16: v = rb->resval.rint; return true;
    case nrx::RbKind::Int32: v = rb->resval.rlong; return true;
    case nrx::RbKind::Int64: v = static_cast<double>(rb->resval.mnInt64); return true;
    default: return false;
  }
}

// One group of the entity against one group of the filter, with the relational operator given before it.
bool groupPasses(const resbuf* e, const resbuf* f, const std::wstring& op) {
  switch (nrx::rbKind(f->restype)) {
    case nrx::RbKind::String: {
      std::wstring ev = e->resval.rstring ? e->resval.rstring : L"";
      std::wstring fv = f->resval.rstring ? f->resval.rstring : L"";
      if (op.empty()) return wildMatch(fv, ev);
      bool same = UserSameFolded(ev, fv);
      if (op == L"*") return true;
      if (op == L"=") return same;
      if (op == L"!=" || op == L"/=" || op == L"<>") return !same;
      return false;
    }
    case nrx::RbKind::Point: {
      std::wstring ops[3] = {L"=", L"=", L"="};
      if (!op.empty()) {
        std::size_t k = 0, start = 0;
        for (std::size_t i = 0; i <= op.size() && k < 3; ++i)
          if (i == op.size() || op[i] == L',') ops[k++] = op.substr(start, i - start), start = i + 1;
        if (k == 1) ops[1] = ops[2] = ops[0];
      }
      for (int i = 0; i < 3; ++i)
        if (!compare(ops[i], e->resval.rpoint[i], f->resval.rpoint[i])) return false;
      return true;
    }
    case nrx::RbKind::EName: return e->resval.rlname[0] == f->resval.rlname[0] && e->resval.rlname[1] == f->resval.rlname[1];
    default: {
      double a = 0, b = 0;
      if (!numeric(e, a) || !numeric(f, b)) return false;
      return compare(op.empty() ? L"=" : op, a, b);
    }
  }
}

class FilterEval {
 public:
  explicit FilterEval(const resbuf* entity) : m_entity(entity) {}

  // Every operand from f up to the end of the list or a closing operator (left in f).
  bool all(const resbuf*& f) {
    bool ok = true;
    while (f && !closing(f)) ok = operand(f) && ok;
    return ok;
  }

 private:
  static bool isOp(const resbuf* f, const wchar_t* text) {
    return f->restype == -4 && f->resval.rstring && UserSameFolded(f->resval.rstring, text);
  }
  static bool closing(const resbuf* f) {
    return f->restype == -4 && f->resval.rstring && std::wstring(f->resval.rstring).size() > 1 &&
           std::wstring(f->resval.rstring).back() == L'>';
  }

  // Evaluates one operand and moves f past it.
  bool operand(const resbuf*& f) {
    if (f->restype == -4 && f->resval.rstring && f->resval.rstring[0] == L'<' && std::wcslen(f->resval.rstring) > 2) {
      std::wstring op = UserUpper(f->resval.rstring + 1);
      f = f->rbnext;
      std::vector<bool> results;
      while (f && !closing(f)) results.push_back(operand(f));
      if (f) f = f->rbnext;  // the closing operator
      int n = 0;
      for (bool r : results) n += r;
      if (op == L"AND") return n == static_cast<int>(results.size());
      if (op == L"OR") return n > 0;
      if (op == L"XOR") return n == 1;
      if (op == L"NOT") return n == 0;
      return false;
    }
    std::wstring rel;
    if (f->restype == -4) {
      rel = f->resval.rstring ? f->resval.rstring : L"";
      f = f->rbnext;
      if (!f) return false;
    }
    if (f->restype == -3) {
      // Extended data: entities carrying data of every application named after -3.
      f = f->rbnext;
      bool ok = true;
      while (f && f->restype == 1001) {
        ok = ok && hasXdata(f->resval.rstring ? f->resval.rstring : L"");
        f = f->rbnext;
      }
      return ok;
    }
    const resbuf* test = f;
    f = f->rbnext;
    return groupTest(test, rel);
  }

  bool hasXdata(const std::wstring& app) const {
    bool inX = false;
    for (const resbuf* e = m_entity; e; e = e->rbnext) {
      if (e->restype == -3) inX = true;
      if (inX && e->restype == 1001 && e->resval.rstring && wildMatch(app, e->resval.rstring)) return true;
    }
    return false;
  }

  bool groupTest(const resbuf* f, const std::wstring& rel) const {
    int code = f->restype == RTDXF0 ? 0 : f->restype;
    bool seen = false;
    for (const resbuf* e = m_entity; e; e = e->rbnext) {
      int ecode = e->restype == RTDXF0 ? 0 : e->restype;
      if (ecode != code) continue;
      seen = true;
      if (groupPasses(e, f, rel)) return true;
    }
    if (!seen && code == 62) {
      // A colour not written is "by layer".
      resbuf byLayer{};
      byLayer.restype = 62;
      byLayer.resval.rint = 256;
      return groupPasses(&byLayer, f, rel);
    }
    return false;
  }

  const resbuf* m_entity;
};

NcDbObjectIdArray filtered(const NcDbObjectIdArray& ids, const resbuf* filter) {
  if (!filter) return ids;
  NcDbObjectIdArray out;
  for (NcDbObjectId id : ids)
    if (nced::passesFilter(id, filter)) out.push_back(id);
  return out;
}

// The entities of the space whose outline passes the test, which finds none far from the points.
template <class Test>
NcDbObjectIdArray byGeometry(const std::vector<nced::Vec2>& near, Test&& test) {
  NcDbObjectIdArray out;
  const auto tested = [&](NcDbObjectId id) {
    NcDbEntityPointer ent(id, NcDb::kForRead);
    if (ent && test(nced::outlineOf(ent.object()))) out.push_back(id);
  };
  if (const nced::CSelectionIndex* index = nced::CSelectionIndex::For(working())) {
    const nced::Box window = nced::boxOf(near);
    for (std::uint32_t i : index->Near(window)) {
      const nced::CSelectionIndex::Entry& e = index->Entries()[i];
      if (!e.boxed || !nced::farApart(e.box, window)) tested(e.id);
    }
    return out;
  }
  for (NcDbObjectId id : nced::spaceEntities(working())) tested(id);
  return out;
}

NcDbObjectIdArray lastEntity() {
  ads_name last;
  NcDbObjectIdArray out;
  if (ncdbEntLast(last) == RTNORM) out.push_back(idOf(last));
  return out;
}

NcDbObjectIdArray fromHandles(const std::vector<std::wstring>& handles) {
  NcDbObjectIdArray out;
  for (auto& h : handles) {
    UserPick pick;
    pick.handle = h;
    NcDbObjectId id = nced::resolvePick(pick);
    if (!id.isNull() && !id.isErased() && !out.contains(id)) out.push_back(id);
  }
  return out;
}

// The user's selection as entities.
NcDbObjectIdArray resolve(const UserSelection& s) {
  using K = UserSelectionKind;
  NcApDocument* doc = curDoc();
  switch (s.kind) {
    case K::Handles: return fromHandles(s.handles);
    case K::Points: {
      NcDbObjectIdArray out;
      for (const UserPoint& p : s.points) {
        UserPick pick;
        pick.kind = UserPickKind::Point;
        pick.point = p;
        NcDbObjectId id = nced::resolvePick(pick);
        if (!id.isNull() && !out.contains(id)) out.push_back(id);
      }
      return out;
    }
    case K::All: return nced::spaceEntities(working());
    case K::Last: return lastEntity();
    case K::Previous: return doc ? doc->previousSelection() : NcDbObjectIdArray();
    case K::Window:
    case K::Crossing: {
      auto poly = nced::rectangle({s.first.x, s.first.y}, {s.second.x, s.second.y});
      bool window = s.kind == K::Window;
      return byGeometry(poly, [&](const auto& o) { return window ? nced::insidePolygon(o, poly) : nced::crossingPolygon(o, poly); });
    }
  }
  return {};
}

bool commandHoldsPickfirst() {
  NcApDocument* doc = curDoc();
  if (!doc || doc->pickfirst().empty()) return false;
  const auto& active = ncedEditor()->activeCommands();
  if (active.empty()) return true;
  NcEdCommand* cmd = ncedRegCmds()->lookupGlobalCmd(active.back().c_str());
  return cmd && (cmd->commandFlags() & NcEdCommand::kUsePickSet);
}

}  // namespace

namespace nced {

NcDbObjectIdArray spaceEntities(NcDbDatabase* db, bool allSpaces) {
  NcDbObjectIdArray out;
  if (!db) return out;
  NcDbObjectIdArray spaces;
  if (!allSpaces) {
    spaces.push_back(db->currentSpaceId());
  } else {
    NcDbObjectPointer<NcDbBlockTable> table(db->blockTableId(), NcDb::kForRead);
    NcDbSymbolTableIterator* it = nullptr;
    if (table && table->newIterator(it) == Nc::eOk) {
      for (std::unique_ptr<NcDbSymbolTableIterator> hold(it); !it->done(); it->step()) {
        NcDbObjectPointer<NcDbBlockTableRecord> rec;
        NcDbObjectId id;
        it->getRecordId(id);
        if (rec.open(id, NcDb::kForRead) == Nc::eOk && rec->isLayout()) spaces.push_back(id);
      }
    }
  }
  for (NcDbObjectId space : spaces) {
    NcDbObjectPointer<NcDbBlockTableRecord> rec(space, NcDb::kForRead);
    NcDbBlockTableRecordIterator* it = nullptr;
    if (!rec || rec->newIterator(it) != Nc::eOk) continue;
    std::unique_ptr<NcDbBlockTableRecordIterator> hold(it);
    for (; !it->done(); it->step()) {
      NcDbObjectId id;
      if (it->getEntityId(id) == Nc::eOk && !id.isErased()) out.push_back(id);
    }
  }
  return out;
}

// A filter of plain type tests, which no group of an entity's list but its type can answer.
bool typesOnly(const resbuf* filter) {
  for (const resbuf* f = filter; f; f = f->rbnext)
    if (f->restype != 0 && f->restype != RTDXF0) return false;
  return true;
}

namespace {
CSelectionIndex* g_innermostIndex = nullptr;
}  // namespace

CSelectionIndex::CSelectionIndex(NcDbDatabase* db)
    : m_db(db), m_changes(db ? db->changeCount() : 0), m_tilemode(db ? db->tilemode() : true),
      m_outer(g_innermostIndex) {
  if (db)
    for (NcDbObjectId id : spaceEntities(db)) {
      NcDbEntityPointer ent(id, NcDb::kForRead);
      m_entries.push_back({id, bool(ent), ent ? boxOf(outlineOf(ent.object())) : Box()});
    }
  MakeGrid();
  g_innermostIndex = this;
}

namespace {

// A box whose four sides are finite numbers in order.
bool Finite(const Box& b) {
  return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1) && b.x0 <= b.x1 &&
         b.y0 <= b.y1;
}

// The boxes a cell side takes at most before a box goes among those tested everywhere.
constexpr int kMostCellsABox = 64;

}  // namespace

void CSelectionIndex::MakeGrid() {
  for (const Entry& e : m_entries)
    if (e.boxed && Finite(e.box)) {
      m_extent.add({e.box.x0, e.box.y0});
      m_extent.add({e.box.x1, e.box.y1});
    }
  std::size_t boxed = 0;
  for (const Entry& e : m_entries) boxed += e.boxed && Finite(e.box);
  // About one cell a box, in cells of the extent's proportions.
  const double width = m_extent.x1 - m_extent.x0, height = m_extent.y1 - m_extent.y0;
  if (boxed > 0 && std::isfinite(width) && std::isfinite(height)) {
    const double side = std::sqrt(std::max(width, 1e-9) * std::max(height, 1e-9) / static_cast<double>(boxed));
    m_columns = static_cast<int>(std::clamp(width / side, 1.0, 4096.0));
    m_rows = static_cast<int>(std::clamp(height / side, 1.0, 4096.0));
    m_cellWidth = width > 0 ? width / m_columns : 1;
    m_cellHeight = height > 0 ? height / m_rows : 1;
  }
  const auto column = [&](double x) {
    return std::clamp(static_cast<int>((x - m_extent.x0) / m_cellWidth), 0, m_columns - 1);
  };
  const auto row = [&](double y) { return std::clamp(static_cast<int>((y - m_extent.y0) / m_cellHeight), 0, m_rows - 1); };
  // Each box's cells counted, then placed.
  m_cellStart.assign(static_cast<std::size_t>(m_columns) * m_rows + 1, 0);
  std::vector<bool> gridded(m_entries.size(), false);
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    const Entry& e = m_entries[i];
    if (m_columns == 0 || !e.boxed || !Finite(e.box)) continue;
    const int c0 = column(e.box.x0), c1 = column(e.box.x1), r0 = row(e.box.y0), r1 = row(e.box.y1);
    if (c1 - c0 >= kMostCellsABox || r1 - r0 >= kMostCellsABox) continue;
    gridded[i] = true;
    m_widestSpan = std::max(m_widestSpan, e.box.span());
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) ++m_cellStart[static_cast<std::size_t>(r) * m_columns + c + 1];
  }
  for (std::size_t k = 1; k < m_cellStart.size(); ++k) m_cellStart[k] += m_cellStart[k - 1];
  m_cellEntries.resize(m_cellStart.back());
  std::vector<std::uint32_t> filled(m_cellStart.begin(), m_cellStart.end() - 1);
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    if (!gridded[i]) {
      m_everywhere.push_back(static_cast<std::uint32_t>(i));
      continue;
    }
    const Box& b = m_entries[i].box;
    for (int r = row(b.y0); r <= row(b.y1); ++r)
      for (int c = column(b.x0); c <= column(b.x1); ++c)
        m_cellEntries[filled[static_cast<std::size_t>(r) * m_columns + c]++] = static_cast<std::uint32_t>(i);
  }
}

std::vector<std::uint32_t> CSelectionIndex::Near(const Box& window) const {
  std::vector<std::uint32_t> near;
  if (!Finite(window)) {
    for (std::uint32_t i = 0; i < m_entries.size(); ++i) near.push_back(i);
    return near;
  }
  near = m_everywhere;
  // Wider than the margin farApart leaves between any box of the grid and the window.
  const double margin = 2e-6 * (1 + m_widestSpan + window.span()) + 1e-9 * (m_cellWidth + m_cellHeight);
  const double x0 = window.x0 - margin, x1 = window.x1 + margin, y0 = window.y0 - margin, y1 = window.y1 + margin;
  if (m_columns > 0 && x1 >= m_extent.x0 && x0 <= m_extent.x1 && y1 >= m_extent.y0 && y0 <= m_extent.y1) {
    const auto column = [&](double x) {
      return static_cast<int>(std::clamp((x - m_extent.x0) / m_cellWidth, 0.0, m_columns - 1.0));
    };
    const auto row = [&](double y) {
      return static_cast<int>(std::clamp((y - m_extent.y0) / m_cellHeight, 0.0, m_rows - 1.0));
    };
    for (int r = row(y0); r <= row(y1); ++r)
      for (int c = column(x0); c <= column(x1); ++c) {
        const std::size_t cell = static_cast<std::size_t>(r) * m_columns + c;
        near.insert(near.end(), m_cellEntries.begin() + m_cellStart[cell], m_cellEntries.begin() + m_cellStart[cell + 1]);
      }
  }
  // In the entries' order, each once: a box over several cells is met in each.
  std::sort(near.begin(), near.end());
  near.erase(std::unique(near.begin(), near.end()), near.end());
  return near;
}

CSelectionIndex::~CSelectionIndex() { g_innermostIndex = m_outer; }

const CSelectionIndex* CSelectionIndex::For(const NcDbDatabase* db) {
  for (const CSelectionIndex* index = g_innermostIndex; index; index = index->m_outer)
    if (db && index->m_db == db)
      return db->changeCount() == index->m_changes && db->tilemode() == index->m_tilemode ? index : nullptr;
  return nullptr;
}

bool passesFilter(NcDbObjectId id, const resbuf* filter) {
  ads_name name;
  if (ncdbGetAdsName(name, id) != Nc::eOk) return false;
  if (typesOnly(filter)) {
    // The type alone, as the entity's list would give it, without the list of all its groups.
    std::wstring type;
    if (!nrx::entityTypeName(id, type)) return false;
    resbuf typeGroup{};
    typeGroup.restype = 0;
    typeGroup.resval.rstring = type.data();
    FilterEval eval(&typeGroup);
    const resbuf* f = filter;
    return eval.all(f);
  }
  resbuf* list = ncdbEntGet(name);
  if (!list) return false;
  FilterEval eval(list);
  const resbuf* f = filter;
  bool ok = eval.all(f);
  ncutRelRb(list);
  return ok;
}

void newSelectionSet(const NcDbObjectIdArray& ids, ads_name ss) {
  std::int64_t n = sets().next++;
  sets().sets[n] = ids;
  ss[0] = kSetMark;
  ss[1] = n;
}

const NcDbObjectIdArray* selectionSet(const ads_name ss) { return setOf(ss); }

}  // namespace nced

int ncedSSGet(const wchar_t* str, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss) {
  ads_name_clear(ss);
  NcDbDatabase* db = working();
  if (!db) return RTERROR;
  std::wstring mode = str ? UserUpper(str) : L"";
  if (!mode.empty() && mode[0] == L'_') mode.erase(0, 1);
  NcApDocument* doc = curDoc();
  NcDbObjectIdArray ids;
  if (mode.empty()) {
    auto& pending = nced::pendingInputs();
    if (commandHoldsPickfirst()) {
      ids = doc->pickfirst();
    } else if (!pending.empty() && pending.front().kind == nced::Input::Selection) {
      // A set among a command's arguments answers the selection (with no document to hold it as pick-first).
      const NcDbObjectIdArray* given = nced::selectionSet(pending.front().name);
      pending.pop_front();
      if (!pending.empty() && pending.front().kind == nced::Input::Text && pending.front().text.empty())
        pending.pop_front();
      if (!given) return RTERROR;
      ids = *given;
    } else {
      UserRequest r;
      r.kind = UserRequestKind::Selection;
      r.prompt = L"\nВыберите объекты: ";
      bool fromArguments = !pending.empty() && pending.front().kind != nced::Input::Pause;
      UserAnswer a = nced::ask(r);
      // Among a command's arguments an empty text ends the selection, as Enter does.
      if (fromArguments && !pending.empty() && pending.front().kind == nced::Input::Text && pending.front().text.empty())
        pending.pop_front();
      if (a.status == UserStatus::Cancel || a.status == UserStatus::End) return RTCAN;
      if (a.status != UserStatus::Ok) return RTERROR;
      ids = resolve(a.selection);
    }
  } else if (mode == L"X") {
    ids = nced::spaceEntities(db, true);
  } else if (mode == L"A") {
    ids = nced::spaceEntities(db);
  } else if (mode == L"W" || mode == L"C") {
    if (!pt1 || !pt2) return RTERROR;
    auto poly = nced::rectangle(xy(static_cast<const double*>(pt1)), xy(static_cast<const double*>(pt2)));
    bool window = mode == L"W";
    ids = byGeometry(poly, [&](const auto& o) { return window ? nced::insidePolygon(o, poly) : nced::crossingPolygon(o, poly); });
  } else if (mode == L"WP" || mode == L"CP" || mode == L"F") {
    auto pts = pointList(pt1);
    if (pts.size() < (mode == L"F" ? 2u : 3u)) return RTERROR;
    ids = byGeometry(pts, [&](const auto& o) {
      return mode == L"F" ? nced::meetsFence(o, pts) : mode == L"WP" ? nced::insidePolygon(o, pts) : nced::crossingPolygon(o, pts);
    });
  } else if (mode == L"I") {
    if (doc) ids = doc->pickfirst();
  } else if (mode == L"P") {
    if (doc) ids = doc->previousSelection();
  } else if (mode == L"L") {
    ids = lastEntity();
  } else {
    return RTERROR;
  }
  NcDbObjectIdArray live;
  for (NcDbObjectId id : ids)
    if (id.isValid() && !id.isErased()) live.push_back(id);
  ids = filtered(live, filter);
  if (ids.empty()) return RTERROR;
  if (doc) doc->previousSelection() = ids;
  nced::newSelectionSet(ids, ss);
  return RTNORM;
}

int ncedSSFree(const ads_name sname) {
  if (!setOf(sname)) return RTERROR;
  sets().sets.erase(sname[1]);
  return RTNORM;
}

int ncedSSLength(const ads_name sname, std::int32_t* len) {
  auto* s = setOf(sname);
  if (!s || !len) return RTERROR;
  *len = static_cast<std::int32_t>(s->size());
  return RTNORM;
}

int ncedSSName(const ads_name ss, std::int32_t i, ads_name entres) {
  auto* s = setOf(ss);
  if (!s || i < 0 || static_cast<std::size_t>(i) >= s->size()) return RTERROR;
  ads_name name;
  if (ncdbGetAdsName(name, (*s)[i]) != Nc::eOk) return RTERROR;
  ads_name_set(name, entres);
  return RTNORM;
}

int ncedSSAdd(const ads_name ename, const ads_name sname, ads_name result) {
  NcDbObjectId id = ename && !ads_name_nil(ename) ? idOf(ename) : NcDbObjectId();
  if (ename && !ads_name_nil(ename) && id.isNull()) return RTERROR;
  if (!sname || ads_name_nil(sname)) {
    NcDbObjectIdArray ids;
    if (!id.isNull()) ids.push_back(id);
    nced::newSelectionSet(ids, result);
    return RTNORM;
  }
  auto* s = setOf(sname);
  if (!s) return RTERROR;
  if (!id.isNull() && !s->contains(id)) s->push_back(id);
  ads_name_set(sname, result);
  return RTNORM;
}

int ncedSSDel(const ads_name ename, const ads_name ss) {
  auto* s = setOf(ss);
  int index = 0;
  if (!s || !s->find(idOf(ename), index)) return RTERROR;
  s->removeAt(index);
  return RTNORM;
}

int ncedSSMemb(const ads_name ename, const ads_name ss) {
  auto* s = setOf(ss);
  return s && s->contains(idOf(ename)) ? RTNORM : RTERROR;
}

int ncedSSSetFirst(const ads_name pset, const ads_name) {
  NcApDocument* doc = curDoc();
  if (!doc) return RTERROR;
  if (!pset || ads_name_nil(pset)) {
    doc->pickfirst().clear();
    return RTNORM;
  }
  auto* s = setOf(pset);
  if (!s) return RTERROR;
  doc->pickfirst() = *s;
  return RTNORM;
}

int ncedSSGetFirst(resbuf** gset, resbuf** pset) {
  if (gset) *gset = nullptr;
  if (!pset) return RTERROR;
  *pset = nullptr;
  NcApDocument* doc = curDoc();
  if (!doc || doc->pickfirst().empty()) return RTNORM;
  ads_name ss;
  nced::newSelectionSet(doc->pickfirst(), ss);
  *pset = ncutNewRb(RTPICKS);
  (*pset)->resval.rlname[0] = ss[0];
  (*pset)->resval.rlname[1] = ss[1];
  return RTNORM;
}
