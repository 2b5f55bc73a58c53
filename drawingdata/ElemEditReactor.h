#pragma once
// The element edit reactor: one persistent reactor object per drawing (entry "ElemEditByAcadPrReactor" of the
// dictionary "KV_REACTORS"), listed on every element, that erases an element's labels when any command
// erases the element. It files only the base data of an object.

#include "platform/nrx/NcDbObject.h"

class CElemEditByAcadPrReactor : public NcDbObject {
  NCRX_DECLARE_MEMBERS(CElemEditByAcadPrReactor);

 public:
  void copied(const NcDbObject* dbObj, const NcDbObject* newObj) override;
  // Erases the entities that codes 330 to 339 of KVE_DRAW, KVE_DRAW1 and KVE_DRAW2 name, except the element.
  void erased(const NcDbObject* dbObj, bool erasing = true) override;
  void openedForModify(const NcDbObject* dbObj) override;
  void modified(const NcDbObject* dbObj) override;
  void objectClosed(NcDbObjectId objId) override;
};

// Erases the live entities that codes 330 to 339 of KVE_DRAW, KVE_DRAW1 and KVE_DRAW2 (in the extension
// dictionary xdict of the element self) name, the element itself excepted; with clear those codes then name
// the element itself, which means none.
void EraseElemRefEntities(NcDbObjectId xdict, const ads_name self, bool clear);

extern const wchar_t* const kReactorsDictName;       // "KV_REACTORS"
extern const wchar_t* const kElemEditReactorEntry;   // "ElemEditByAcadPrReactor"

// Whether obj lists the entry of the named sub-dictionary of the named-objects dictionary as persistent
// reactor; id = the entry's id (null when missing).
bool IsPersReactorAttached(const NcDbObject* obj, const wchar_t* entryName, const wchar_t* dictName,
                           NcDbObjectId& id);
// Removes every persistent reactor the object lists; the host's status when the object does not open.
Nc::ErrorStatus RemoveAllPersReactors(NcDbObjectId id);
Nc::ErrorStatus RemoveAllPersReactors(NcDbObject* obj);

// The entry of "KV_REACTORS" in the working drawing; with create (and make) the dictionary and the entry are
// made when missing, make giving the new reactor object (null when its class is not registered).
NcDbObjectId GetReactorsEntryId(const wchar_t* entry, bool create, NcDbObject* (*make)() = nullptr);
// The element edit reactor of the working drawing, made (with its dictionary) when missing; null on failure.
NcDbObjectId GetElemEditReactorId(bool create);
// Lists the drawing's element edit reactor on the element once; false when it could not be attached.
bool AttachElemEditReactor(NcDbObjectId elem);
