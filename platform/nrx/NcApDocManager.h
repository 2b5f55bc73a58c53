#pragma once
// The host offers here: the document manager, documents with their databases and locks, its reactors and
// the per-document data template. Our stand-in: one manager per process; the current document's database
// is the working database; strings sent to a document wait for the host's command line.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/nrx/NcDbDatabase.h"

namespace NcAp {
enum DocLockMode {
  kNone = 0x00,
  kAutoWrite = 0x01,
  kNotLocked = 0x02,
  kWrite = 0x04,
  kProtectedAutoWrite = 0x14,
  kRead = 0x20,
  kXWrite = 0x40,
};
}  // namespace NcAp

class NcApDocument {
 public:
  NcDbDatabase* database() const { return m_db.get(); }
  // The drawing file (empty for a new drawing not saved yet).
  const wchar_t* fileName() const { return m_fileName.c_str(); }
  void setFileName(std::wstring name) { m_fileName = std::move(name); }
  const wchar_t* docTitle() const { return m_title.c_str(); }
  NcAp::DocLockMode myLockMode() const { return m_locks > 0 ? m_lockMode : NcAp::kNotLocked; }
  int lockCount() const { return m_locks; }
  // Command strings sent to the document, run by the host's command line before it asks the user again.
  std::deque<std::wstring>& pendingStrings() { return m_pending; }
  // The pick-first set (implied selection): the entities selected before a command.
  NcDbObjectIdArray& pickfirst() { return m_pickfirst; }
  // The previous selection set ("_P").
  NcDbObjectIdArray& previousSelection() { return m_previous; }

 private:
  friend class NcApDocManager;
  std::unique_ptr<NcDbDatabase> m_db;
  std::wstring m_fileName, m_title;
  int m_locks = 0;
  NcAp::DocLockMode m_lockMode = NcAp::kNotLocked;
  std::deque<std::wstring> m_pending;
  NcDbObjectIdArray m_pickfirst, m_previous;
};

class NcApDocManagerReactor {
 public:
  virtual ~NcApDocManagerReactor() = default;
  virtual void documentCreated(NcApDocument* doc) { (void)doc; }
  virtual void documentToBeDestroyed(NcApDocument* doc) { (void)doc; }
  virtual void documentBecameCurrent(NcApDocument* doc) { (void)doc; }
  virtual void documentLockModeChanged(NcApDocument* doc, NcAp::DocLockMode mode) { (void)doc, (void)mode; }
};

class NcApDocManager {
 public:
  NcApDocManager();
  ~NcApDocManager();
  NcApDocManager(const NcApDocManager&) = delete;
  NcApDocManager& operator=(const NcApDocManager&) = delete;

  NcApDocument* curDocument() const { return m_current; }
  NcApDocument* mdiActiveDocument() const { return m_current; }
  // Makes a document current (its database the working database).
  Nc::ErrorStatus setCurDocument(NcApDocument* doc, NcAp::DocLockMode mode = NcAp::kNone, bool activate = false);
  Nc::ErrorStatus activateDocument(NcApDocument* doc, bool bPassScript = false);
  int documentCount() const { return static_cast<int>(m_docs.size()); }
  std::vector<NcApDocument*> documents() const;

  // Locks nest; each lock is undone by one unlock. eLockViolation for an unlock without a lock.
  Nc::ErrorStatus lockDocument(NcApDocument* doc, NcAp::DocLockMode mode = NcAp::kWrite,
                               const wchar_t* globalCmdName = nullptr, const wchar_t* localCmdName = nullptr,
                               bool prompt = true);
  Nc::ErrorStatus unlockDocument(NcApDocument* doc);

  // Queues a command string (commands separated by line breaks) for the document's command line.
  Nc::ErrorStatus sendStringToExecute(NcApDocument* doc, const wchar_t* str, bool activate = true,
                                      bool bWrapUpInactiveDoc = false, bool bEchoString = true);

  void addReactor(NcApDocManagerReactor* r);
  void removeReactor(NcApDocManagerReactor* r);

  // The host's side: a new document holding the database (read from fileName, or new when empty),
  // made current; and closing one (its reactors are told first).
  NcApDocument* addDocument(std::unique_ptr<NcDbDatabase> db, std::wstring fileName);
  Nc::ErrorStatus closeDocument(NcApDocument* doc);
  // Closes the document as closeDocument does, handing its database to the caller instead of freeing it
  // (null when the document is not open).
  std::unique_ptr<NcDbDatabase> closeDocumentKeepingDatabase(NcApDocument* doc);
  // The document of a database, or null.
  NcApDocument* document(const NcDbDatabase* db) const;

  // False once the manager has been destroyed (at process exit).
  static bool exists();

 private:
  std::vector<std::unique_ptr<NcApDocument>> m_docs;
  std::vector<NcApDocManagerReactor*> m_reactors;
  NcApDocument* m_current = nullptr;
  int m_untitled = 0;
};

NcApDocManager* ncDocManagerPtr();
#define ncDocManager ncDocManagerPtr()
// The current document, or null.
NcApDocument* curDoc();

// One T for each document, made on first access, destroyed when the host destroys the document.
template <class T>
class NcApDataManager : public NcApDocManagerReactor {
 public:
  NcApDataManager() { ncDocManagerPtr()->addReactor(this); }
  ~NcApDataManager() override {
    if (NcApDocManager::exists()) ncDocManagerPtr()->removeReactor(this);
  }
  NcApDataManager(const NcApDataManager&) = delete;
  NcApDataManager& operator=(const NcApDataManager&) = delete;

  T& docData() { return docData(curDoc()); }
  T& docData(NcApDocument* doc) {
    auto it = m_data.find(doc);
    if (it == m_data.end()) it = m_data.emplace(doc, std::make_unique<T>()).first;
    return *it->second;
  }
  bool hasData(NcApDocument* doc) const { return m_data.count(doc) != 0; }
  void documentToBeDestroyed(NcApDocument* doc) override { m_data.erase(doc); }

 private:
  std::map<NcApDocument*, std::unique_ptr<T>> m_data;
};
