/*
 * Keeps the open documents, which of them is current and how often each is locked, and tells
 * reactors of changes. Opening a document goes through setCurDocument, as does closing the current
 * one, so the current document and the host's working database change together there. Reactors are
 * called synchronously, after the manager's own state is updated, except on closing, where they
 * are told while the document is still listed.
 */
#include "platform/nrx/NcApDocManager.h"

#include <algorithm>

namespace {
// A plain bool has no destructor, so it can still be read at process exit after the static manager
// is gone.
bool g_managerAlive = false;

// Reactors may remove themselves while told: each is told from a copy of the list.
template <class Fn>
void tell(const std::vector<NcApDocManagerReactor*>& reactors, Fn&& fn) {
  // A reactor removed by an earlier one in the same round is skipped, because the live list is
  // searched before each call; one added during the round waits for the next event.
  auto copy = reactors;
  for (auto* r : copy)
    if (std::find(reactors.begin(), reactors.end(), r) != reactors.end()) fn(r);
}
}  // namespace

NcApDocManager::NcApDocManager() { g_managerAlive = true; }

NcApDocManager::~NcApDocManager() {
  g_managerAlive = false;
  // The documents are freed after this body, so the working database is cleared before its owner
  // goes.
  ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

bool NcApDocManager::exists() { return g_managerAlive; }

NcApDocManager* ncDocManagerPtr() {
  static NcApDocManager manager;
  return &manager;
}

NcApDocument* curDoc() { return ncDocManagerPtr()->curDocument(); }

std::vector<NcApDocument*> NcApDocManager::documents() const {
  std::vector<NcApDocument*> out;
  for (auto& d : m_docs) out.push_back(d.get());
  return out;
}

Nc::ErrorStatus NcApDocManager::setCurDocument(NcApDocument* doc, NcAp::DocLockMode mode, bool) {
  if (doc && !document(doc->database())) return Nc::eInvalidInput;
  m_current = doc;
  ncdbHostApplicationServices()->setWorkingDatabase(doc ? doc->database() : nullptr);
  // The lock comes first, so documentLockModeChanged reaches the reactors before
  // documentBecameCurrent.
  if (doc && mode != NcAp::kNone) lockDocument(doc, mode);
  tell(m_reactors, [&](NcApDocManagerReactor* r) { r->documentBecameCurrent(doc); });
  return Nc::eOk;
}

Nc::ErrorStatus NcApDocManager::activateDocument(NcApDocument* doc, bool) { return setCurDocument(doc); }

Nc::ErrorStatus NcApDocManager::lockDocument(NcApDocument* doc, NcAp::DocLockMode mode, const wchar_t*,
                                             const wchar_t*, bool) {
  if (!doc) return Nc::eNullObjectPointer;
  ++doc->m_locks;
  // Nested locks share one mode: the latest lock's mode stands until the count is back to zero.
  doc->m_lockMode = mode;
  tell(m_reactors, [&](NcApDocManagerReactor* r) { r->documentLockModeChanged(doc, mode); });
  return Nc::eOk;
}

Nc::ErrorStatus NcApDocManager::unlockDocument(NcApDocument* doc) {
  if (!doc) return Nc::eNullObjectPointer;
  if (doc->m_locks == 0) return Nc::eLockViolation;
  if (--doc->m_locks == 0) doc->m_lockMode = NcAp::kNotLocked;
  tell(m_reactors, [&](NcApDocManagerReactor* r) { r->documentLockModeChanged(doc, doc->myLockMode()); });
  return Nc::eOk;
}

Nc::ErrorStatus NcApDocManager::sendStringToExecute(NcApDocument* doc, const wchar_t* str, bool activate, bool,
                                                    bool) {
  if (!doc || !str) return Nc::eInvalidInput;
  std::wstring s = str, line;
  // Either break character ends a command and empty pieces are dropped, so "A\r\nB" queues "A" and
  // "B"; a last piece without a break is queued too.
  for (wchar_t c : s) {
    if (c == L'\n' || c == L'\r') {
      if (!line.empty()) doc->m_pending.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) doc->m_pending.push_back(line);
  if (activate) setCurDocument(doc);
  return Nc::eOk;
}

void NcApDocManager::addReactor(NcApDocManagerReactor* r) {
  if (r && std::find(m_reactors.begin(), m_reactors.end(), r) == m_reactors.end()) m_reactors.push_back(r);
}

void NcApDocManager::removeReactor(NcApDocManagerReactor* r) {
  m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), r), m_reactors.end());
}

NcApDocument* NcApDocManager::addDocument(std::unique_ptr<NcDbDatabase> db, std::wstring fileName) {
  auto doc = std::make_unique<NcApDocument>();
  doc->m_db = std::move(db);
  doc->m_fileName = std::move(fileName);
  if (doc->m_fileName.empty()) {
    // Only the title is made up (Drawing1.dwg, then Drawing2.dwg); the file name stays empty,
    // which marks the drawing as unsaved.
    doc->m_title = L"Drawing" + std::to_wstring(++m_untitled) + L".dwg";
  } else {
    auto slash = doc->m_fileName.find_last_of(L"/\\");
    doc->m_title = slash == std::wstring::npos ? doc->m_fileName : doc->m_fileName.substr(slash + 1);
  }
  NcApDocument* p = doc.get();
  m_docs.push_back(std::move(doc));
  tell(m_reactors, [&](NcApDocManagerReactor* r) { r->documentCreated(p); });
  setCurDocument(p);
  return p;
}

Nc::ErrorStatus NcApDocManager::closeDocument(NcApDocument* doc) {
  if (std::none_of(m_docs.begin(), m_docs.end(), [&](auto& d) { return d.get() == doc; })) return Nc::eInvalidInput;
  closeDocumentKeepingDatabase(doc);
  return Nc::eOk;
}

// The document leaves the list before a successor is chosen, so the last remaining one, or null,
// becomes current. The local owner keeps the closed document alive while reactors hear of that
// change. closeDocument drops the returned pointer, which frees the database.
std::unique_ptr<NcDbDatabase> NcApDocManager::closeDocumentKeepingDatabase(NcApDocument* doc) {
  auto it = std::find_if(m_docs.begin(), m_docs.end(), [&](auto& d) { return d.get() == doc; });
  if (it == m_docs.end()) return nullptr;
  tell(m_reactors, [&](NcApDocManagerReactor* r) { r->documentToBeDestroyed(doc); });
  std::unique_ptr<NcApDocument> gone = std::move(*it);
  m_docs.erase(it);
  if (m_current == doc) setCurDocument(m_docs.empty() ? nullptr : m_docs.back().get());
  return std::move(gone->m_db);
}

NcApDocument* NcApDocManager::document(const NcDbDatabase* db) const {
  for (auto& d : m_docs)
    if (d->database() == db) return d.get();
  return nullptr;
}
