#pragma once
// The drawing-resident reactors of elements: ZT_ElemCopyReactor records, while ElemCopy runs the host's
// copy, which new entity is the copy of which element; ZT_PersistentObjReactor warns when an element with
// labels is copied and keeps multileaders' texts current. One object of each lives in "KV_REACTORS"
// ("ElemCopyReactor", "OBJECT_REACTOR"); both file only the base data and their subclass marker.

#include "platform/nrx/NcDbObject.h"

class ZT_ElemCopyReactor : public NcDbObject {
  NCRX_DECLARE_MEMBERS(ZT_ElemCopyReactor);

 public:
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;
  // Appends the pair (source, copy) while recording is on.
  void copied(const NcDbObject* dbObj, const NcDbObject* newObj) override;
  void erased(const NcDbObject* dbObj, bool erasing = true) override;
  void modified(const NcDbObject* dbObj) override;
};

class ZT_PersistentObjReactor : public NcDbObject {
  NCRX_DECLARE_MEMBERS(ZT_PersistentObjReactor);

 public:
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;
  void copied(const NcDbObject* dbObj, const NcDbObject* newObj) override;
  void erased(const NcDbObject* dbObj, bool erasing = true) override;
  void openedForModify(const NcDbObject* dbObj) override;
  // After a copy: warns once when the object names a label; then rebuilds a multileader's text.
  void modified(const NcDbObject* dbObj) override;
  // Rebuilds a multileader's text after every close.
  void objectClosed(NcDbObjectId objId) override;

  bool copyFlag() const { return m_bCopied; }

 private:
  bool m_bCopied = false;  // not filed
};

// The multileader text of the leaders' subsystem, which fills these in when it exists; until then
// multileaders are left as they are.
struct MLeaderTextHooks {
  bool (*isMLeader)(const NcDbObject* obj) = nullptr;
  // obj is open for write.
  void (*makeLeaderText)(NcDbObject* mleader, bool first, bool second) = nullptr;
};
extern MLeaderTextHooks g_MLeaderText;

// The pairs the copy reactor records: entry i of sources was copied into entry i of copies.
struct ElemCopyPairs {
  bool recording = false;
  NcDbObjectIdArray sources, copies;
  void clear() {
    sources.clear();
    copies.clear();
  }
};
ElemCopyPairs& GetElemCopyPairs();

extern const wchar_t* const kElemCopyReactorEntry;  // "ElemCopyReactor"
extern const wchar_t* const kObjectReactorEntry;    // "OBJECT_REACTOR"

// The drawing's copy reactor, made when missing (the drawing set-up normally has made it).
NcDbObjectId GetElemCopyReactorId();
// Lists the copy reactor on the entity once; nothing when the entity does not open for write.
void AttachElemCopyReactor(NcDbObjectId ent);
void AttachElemCopyReactor(const ads_name ent);
// Removes every copy reactor the entity lists.
void DetachElemCopyReactor(NcDbObjectId ent);
void DetachElemCopyReactor(const ads_name ent);
