#pragma once
// The reactors that keep multileaders' texts current: the persistent reactor object attached to each
// multileader queues it when a leader line's first vertex moves, and the module's one editor reactor has
// "UpdateLeader2" run after the editing command, which rebuilds the queued texts.

#include <vector>

#include "platform/nrx/NcDbObject.h"
#include "platform/nrx/NcEdCommandStack.h"

class ZT_MLeaderPersistentReactor : public NcDbObject {
  NCRX_DECLARE_MEMBERS(ZT_MLeaderPersistentReactor);

 public:
  ZT_MLeaderPersistentReactor();
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;
  void copied(const NcDbObject* dbObj, const NcDbObject* newObj) override;
  // Records the first vertex of every leader line.
  void openedForModify(const NcDbObject* dbObj) override;
  // Queues the multileader (once) when a first vertex moved, attaching the editor reactor.
  void modified(const NcDbObject* dbObj) override;

  // Working data, not filed: one unset point until the first recording.
  std::vector<NcGePoint3d> firstVertices;
};

class ZT_MLeaderEdReactor : public NcEditorReactor {
 public:
  explicit ZT_MLeaderEdReactor(bool attach = false);
  ~ZT_MLeaderEdReactor() override;
  // After MOVE, GRIP_STRETCH, COPY or NUDGE (as the host spells them) with leaders queued: "UpdateLeader2".
  void commandEnded(const wchar_t* cmdStr) override;
  // A cancelled "COPY" with leaders queued: "UpdateLeader2".
  void commandCancelled(const wchar_t* cmdStr) override;
  void commandFailed(const wchar_t* cmdStr) override;
  void Attach();
  void Detach();
  // Appends the multileader unless it is queued already.
  void Queue(NcDbObjectId id);

  bool attached = false;
  NcDbObjectIdArray pendingLeaders;

 private:
  void SendUpdate();
};

// The module's editor reactor (made by the shell at start-up); null before.
ZT_MLeaderEdReactor* MLeaderEdReactor();
// The command UpdateLeader2: rebuilds the queued multileaders' texts, empties the queue and detaches.
void UpdateLeader2();
