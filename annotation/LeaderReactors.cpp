/*
 * Gets a multileader's text rebuilt after an edit, in two stages. The object reactor records the
 * first vertices when the multileader is opened for change, compares them once it is modified, and
 * on a difference queues the id on the editor reactor and registers that reactor. When a listed
 * command ends, the editor reactor sends UpdateLeader2 as a command string, so the rebuild runs as
 * its own command and not inside a notification. UpdateLeader2 works through the queue, empties it
 * and unregisters the reactor until the next change.
 */
#include "annotation/LeaderReactors.h"

#include <algorithm>
#include <cwchar>

#include "annotation/LeaderText.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbMLeader.h"
#include "shell/KolvardApp.h"

NCRX_DXF_DEFINE_MEMBERS(ZT_MLeaderPersistentReactor, NcDbObject, 31, 1, 0, ZT_MLEADER_PERSISTENT_REACTOR, ArxDbg)

namespace {

const wchar_t* const kDxfName = L"ZT_MLEADER_PERSISTENT_REACTOR";
// Stands for a vertex not yet recorded. It differs from a real position, so a leader modified
// before its first recording is queued.
constexpr double kUnset = 7777777777.0;

std::vector<NcGePoint3d> FirstVertices(const NcDbMLeader& m) {
  std::vector<int> lines;
  m.getLeaderLineIndexes(lines);
  std::vector<NcGePoint3d> out;
  for (int index : lines) {
    NcGePoint3d p(kUnset, kUnset, kUnset);
    m.getFirstVertex(index, p);
    out.push_back(p);
  }
  return out;
}

}  // namespace

ZT_MLeaderPersistentReactor::ZT_MLeaderPersistentReactor() : firstVertices{NcGePoint3d(kUnset, kUnset, kUnset)} {}

Nc::ErrorStatus ZT_MLeaderPersistentReactor::dwgInFields(NcDbDwgFiler* filer) {
  assertWriteEnabled();
  NcDbObject::dwgInFields(filer);
  return filer->filerStatus();
}

Nc::ErrorStatus ZT_MLeaderPersistentReactor::dwgOutFields(NcDbDwgFiler* filer) const {
  assertReadEnabled();
  NcDbObject::dwgOutFields(filer);
  return filer->filerStatus();
}

Nc::ErrorStatus ZT_MLeaderPersistentReactor::dxfInFields(NcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (Nc::ErrorStatus es = NcDbObject::dxfInFields(filer); es != Nc::eOk) return es;
  // The name must be the one dxfOutFields writes under group code 100, or the object cannot be
  // read back.
  if (!filer->atSubclassData(kDxfName)) return Nc::eBadDxfSequence;
  return filer->filerStatus();
}

Nc::ErrorStatus ZT_MLeaderPersistentReactor::dxfOutFields(NcDbDxfFiler* filer) const {
  assertReadEnabled();
  NcDbObject::dxfOutFields(filer);
  filer->writeItem(100, kDxfName);
  return filer->filerStatus();
}

void ZT_MLeaderPersistentReactor::copied(const NcDbObject*, const NcDbObject*) {}

void ZT_MLeaderPersistentReactor::openedForModify(const NcDbObject* dbObj) {
  if (const NcDbMLeader* m = NcDbMLeader::cast(dbObj)) firstVertices = FirstVertices(*m);
}

void ZT_MLeaderPersistentReactor::modified(const NcDbObject* dbObj) {
  const NcDbMLeader* m = NcDbMLeader::cast(dbObj);
  ZT_MLeaderEdReactor* ed = MLeaderEdReactor();
  if (!m || !ed) return;
  const std::vector<NcGePoint3d> now = FirstVertices(*m);
  for (std::size_t k = 0; k < now.size(); ++k) {
    // Vertices are paired by their place in the list. With one recorded and two present now, k = 1
    // has no partner and counts as moved.
    if (k < firstVertices.size() && now[k].isEqualTo(firstVertices[k])) continue;
    ed->Queue(m->objectId());
    ed->Attach();
  }
}

ZT_MLeaderEdReactor::ZT_MLeaderEdReactor(bool attach) : attached(attach) {
  if (!attached) return;
  // Cleared first, because Attach begins with Detach, which would otherwise remove a reactor that
  // was never added.
  attached = false;
  Attach();
}

ZT_MLeaderEdReactor::~ZT_MLeaderEdReactor() { Detach(); }

void ZT_MLeaderEdReactor::Attach() {
  // Dropping an earlier registration first keeps repeated calls from modified down to one
  // registration.
  Detach();
  if (attached || !ncedEditor()) return;
  ncedEditor()->addReactor(this);
  attached = true;
}

void ZT_MLeaderEdReactor::Detach() {
  if (!attached || !ncedEditor()) return;
  ncedEditor()->removeReactor(this);
  attached = false;
}

void ZT_MLeaderEdReactor::Queue(NcDbObjectId id) {
  if (std::find(pendingLeaders.begin(), pendingLeaders.end(), id) == pendingLeaders.end()) pendingLeaders.push_back(id);
}

void ZT_MLeaderEdReactor::SendUpdate() {
  NcApDocManager* docs = ncDocManager;
  if (docs && docs->curDocument()) docs->sendStringToExecute(docs->curDocument(), L"UpdateLeader2\n", true, false, true);
}

void ZT_MLeaderEdReactor::commandEnded(const wchar_t* cmdStr) {
  if (pendingLeaders.empty() || !cmdStr) return;
  // The comparison is case-sensitive, hence both spellings of each name. After another command the
  // queue stays as it is and waits for a listed one.
  for (const wchar_t* name : {L"MOVE", L"move", L"GRIP_STRETCH", L"grip_stretch", L"COPY", L"copy", L"NUDGE", L"nudge"})
    if (std::wcscmp(cmdStr, name) == 0) return SendUpdate();
}

void ZT_MLeaderEdReactor::commandCancelled(const wchar_t* cmdStr) {
  if (!pendingLeaders.empty() && cmdStr && std::wcscmp(cmdStr, L"COPY") == 0) SendUpdate();
}

void ZT_MLeaderEdReactor::commandFailed(const wchar_t*) {}

ZT_MLeaderEdReactor* MLeaderEdReactor() { return dynamic_cast<ZT_MLeaderEdReactor*>(g_pMLeaderEdReactor); }

void UpdateLeader2() {
  ZT_MLeaderEdReactor* ed = MLeaderEdReactor();
  if (!ed) return;
  // The rebuild opens each multileader for write; its first vertices stay, so nothing is queued again.
  const NcDbObjectIdArray queued = ed->pendingLeaders;
  for (const NcDbObjectId& id : queued) {
    NcDbObjectPointer<NcDbMLeader> m(id, NcDb::kForWrite);
    // Recapture is requested because a moved vertex may point at other elements than the stored
    // ones. An id that cannot be opened is passed over and leaves the queue with the rest.
    if (m.openStatus() == Nc::eOk) MakeLeaderText(m.object(), true, 0);
  }
  ed->pendingLeaders.clear();
  ed->Detach();
}
