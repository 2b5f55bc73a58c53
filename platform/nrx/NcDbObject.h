#pragma once
// The host offers here: database-resident objects and entities, opened for read, write or notify and closed.
// Our stand-in: the database owns every object for its lifetime; erase is a flag; a second writer, or a
// reader while a writer holds the object, is refused with eWasOpenForWrite.

#include <memory>
#include <string>
#include <vector>

#include "platform/nrx/NcDbFiler.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"
#include "platform/nrx/NcRx.h"

namespace NcDb {
enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };
// Fixed underlying types: values read from files need not be one of the named ones.
enum LineWeight : int { kLnWt000 = 0, kLnWt025 = 25, kLnWt050 = 50, kLnWtByLayer = -1, kLnWtByBlock = -2, kLnWtByLwDefault = -3 };
enum Visibility : int { kVisible = 0, kInvisible = 1 };
enum Intersect { kOnBothOperands = 0, kExtendThis = 1, kExtendArg = 2, kExtendBoth = 3 };
}  // namespace NcDb

class NcDbDatabase;
struct NcDbFileGroups;

// The bounding box of an entity.
class NcDbExtents {
 public:
  NcDbExtents();
  NcDbExtents(const NcGePoint3d& mn, const NcGePoint3d& mx) : m_min(mn), m_max(mx) {}
  const NcGePoint3d& minPoint() const { return m_min; }
  const NcGePoint3d& maxPoint() const { return m_max; }
  void set(const NcGePoint3d& mn, const NcGePoint3d& mx) { m_min = mn, m_max = mx; }
  void addPoint(const NcGePoint3d& p);
  void addExt(const NcDbExtents& e);
  bool isValid() const { return m_min.x <= m_max.x; }
  void transformBy(const NcGeMatrix3d& m);

 private:
  NcGePoint3d m_min, m_max;
};

class NcDbObject : public NcRxObject {
  NCRX_DECLARE_MEMBERS(NcDbObject);

 public:
  NcDbObject();
  ~NcDbObject() override;
  NcDbObject(const NcDbObject&) = delete;
  NcDbObject& operator=(const NcDbObject&) = delete;

  NcDbObjectId objectId() const { return NcDbObjectId(m_stub); }
  NcDbObjectId ownerId() const { return m_ownerId; }
  virtual Nc::ErrorStatus setOwnerId(NcDbObjectId ownerId);
  NcDbDatabase* database() const;
  NcDbHandle handle() const { return objectId().handle(); }
  void getNcDbHandle(NcDbHandle& h) const { h = handle(); }

  // Ends this opening; the object is neither read- nor write-enabled afterwards (for this opener).
  Nc::ErrorStatus close();
  Nc::ErrorStatus upgradeOpen();
  Nc::ErrorStatus downgradeOpen();
  bool isReadEnabled() const { return m_writer || m_readers > 0 || m_notifiers > 0; }
  bool isWriteEnabled() const { return m_writer; }
  bool isNotifyEnabled() const { return m_notifiers > 0; }
  bool isNewObject() const { return m_stub == nullptr; }
  bool isErased() const { return m_erased; }
  // Throws std::logic_error: a call on an object not open that way is a programming error.
  void assertReadEnabled() const;
  void assertWriteEnabled();
  void assertNotifyEnabled() const;

  // Sets (or, with false, clears) the erase flag; needs the object open for write.
  Nc::ErrorStatus erase(bool erasing = true);

  NcDbObjectId extensionDictionary() const { return m_xdictId; }
  Nc::ErrorStatus createExtensionDictionary();
  // Erases the extension dictionary; refused with eContainerNotEmpty while it holds entries.
  Nc::ErrorStatus releaseExtensionDictionary();

  void addPersistentReactor(NcDbObjectId id);
  Nc::ErrorStatus removePersistentReactor(NcDbObjectId id);
  bool hasPersistentReactor(NcDbObjectId id) const;
  // A copy of the persistent reactor list.
  NcDbObjectIdArray reactors() const { return m_reactors; }

  // Filing. Base data: owner, extension dictionary and persistent reactors.
  virtual Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer);
  virtual Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const;
  virtual Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer);
  virtual Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const;
  // A new non-resident copy made through the copy filer.
  virtual NcRxObject* clone() const;

  // Notifications a persistent reactor object receives from the objects that list it: openedForModify at
  // an open for write, modified at the writer's close (the object still open), objectClosed after it, erased,
  // and copied from the host's copy (deep clone).
  virtual void erased(const NcDbObject* dbObj, bool erasing = true);
  virtual void copied(const NcDbObject* dbObj, const NcDbObject* newObj);
  virtual void modified(const NcDbObject* dbObj);
  virtual void openedForModify(const NcDbObject* dbObj);
  virtual void objectClosed(NcDbObjectId objId);
  virtual void goodbye(const NcDbObject* dbObj);

 protected:
  virtual Nc::ErrorStatus subErase(bool erasing);

 private:
  friend class NcDbDatabase;
  friend struct NcDbObjectAccess;
  friend Nc::ErrorStatus ncdbOpenNcDbObject(NcDbObject*&, NcDbObjectId, NcDb::OpenMode, bool);
  // Opens or closes for write, the stub told (NcDbStub::writing).
  void setWriter(bool writing) {
    m_writer = writing;
    if (m_stub) m_stub->writing = writing;
  }
  NcDbStub* m_stub = nullptr;
  NcDbObjectId m_ownerId, m_xdictId;
  NcDbObjectIdArray m_reactors;
  // What a drawing file gave the object beyond its class's fields (null when nothing).
  std::unique_ptr<NcDbFileGroups> m_fileGroups;
  int m_readers = 0, m_notifiers = 0;
  // m_removed: taken out of its dictionary by remove and given no owner since (not saved).
  bool m_writer = true, m_erased = false, m_removed = false;
};

class NcGiWorldDraw;

class NcDbEntity : public NcDbObject {
  NCRX_DECLARE_MEMBERS(NcDbEntity);

 public:
  NcDbObjectId blockId() const { return ownerId(); }
  // The layer's name; the text belongs to the entity (do not free it).
  const wchar_t* layer() const;
  NcDbObjectId layerId() const { return m_layerId; }
  // Looks the layer up in the entity's database, or the working database for a new entity.
  Nc::ErrorStatus setLayer(const wchar_t* newVal, bool doSubents = true);
  Nc::ErrorStatus setLayer(NcDbObjectId newVal, bool doSubents = true);
  // 0 by block, 256 by layer, 1..255 the colour. A colour index given replaces a true colour.
  std::uint16_t colorIndex() const { return m_color; }
  Nc::ErrorStatus setColorIndex(std::uint16_t color, bool doSubents = true);
  // A true colour (0xRRGGBB) drawn over the colour index, which stays its nearest index; -1 for none.
  long trueColor() const { return m_trueColor; }
  Nc::ErrorStatus setTrueColor(long rgb, bool doSubents = true);
  const wchar_t* linetype() const;
  NcDbObjectId linetypeId() const { return m_linetypeId; }
  Nc::ErrorStatus setLinetype(const wchar_t* newVal, bool doSubents = true);
  Nc::ErrorStatus setLinetype(NcDbObjectId newVal, bool doSubents = true);
  NcDb::LineWeight lineWeight() const { return m_lineWeight; }
  Nc::ErrorStatus setLineWeight(NcDb::LineWeight w, bool doSubents = true);
  // The entity's own scale of its linetype's dashes, over the drawing's.
  double linetypeScale() const { return m_linetypeScale; }
  Nc::ErrorStatus setLinetypeScale(double scale, bool doSubents = true);
  NcDb::Visibility visibility() const { return m_visibility; }
  Nc::ErrorStatus setVisibility(NcDb::Visibility v, bool doSubents = true);
  // Layer, linetype (by layer) and colour (by layer) from the database (the working one when null).
  void setDatabaseDefaults(NcDbDatabase* db = nullptr);
  void setPropertiesFrom(const NcDbEntity* other, bool doSubents = true);

  virtual Nc::ErrorStatus getGeomExtents(NcDbExtents& extents) const;
  virtual Nc::ErrorStatus transformBy(const NcGeMatrix3d& xform);
  // A transformed non-resident copy.
  virtual Nc::ErrorStatus getTransformedCopy(const NcGeMatrix3d& xform, NcDbEntity*& ent) const;
  // Draws the entity through the context; true when done. The host's entities draw themselves
  // (NcGiDraw.h); an application's class that does not override it is not drawn (false).
  virtual bool worldDraw(NcGiWorldDraw* wd);
  // The host entities that replace this one, appended to the list (the caller owns them).
  virtual Nc::ErrorStatus explode(std::vector<NcDbEntity*>& entitySet) const;
  // Grip and stretch points, appended to the list; a move names the points by their list positions.
  // By default an entity has none (eNotApplicable).
  virtual Nc::ErrorStatus getGripPoints(std::vector<NcGePoint3d>& gripPoints) const;
  virtual Nc::ErrorStatus moveGripPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset);
  virtual Nc::ErrorStatus getStretchPoints(std::vector<NcGePoint3d>& stretchPoints) const;
  virtual Nc::ErrorStatus moveStretchPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset);
  // Object snap points of a mode (1 end, 2 middle, 7 insertion, 8 perpendicular, 10 nearest), appended.
  virtual Nc::ErrorStatus getOsnapPoints(int osnapMode, long gsSelectionMark, const NcGePoint3d& pickPoint,
                                         const NcGePoint3d& lastPoint, const NcGeMatrix3d& viewXform,
                                         std::vector<NcGePoint3d>& snapPoints) const;
  // The crossings with another entity in the XY plane, appended (NcDbIntersect.cpp).
  Nc::ErrorStatus intersectWith(const NcDbEntity* ent, NcDb::Intersect intType,
                                std::vector<NcGePoint3d>& points) const;

  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  NcDbObjectId m_layerId, m_linetypeId;
  std::uint16_t m_color = 256;
  std::int32_t m_trueColor = -1;
  double m_linetypeScale = 1;
  NcDb::LineWeight m_lineWeight = NcDb::kLnWtByLayer;
  NcDb::Visibility m_visibility = NcDb::kVisible;
  mutable std::wstring m_nameCache;
};

// Opens the object of an id. Erased objects give eWasErased unless openErased.
Nc::ErrorStatus ncdbOpenNcDbObject(NcDbObject*& obj, NcDbObjectId id, NcDb::OpenMode mode, bool openErased = false);
Nc::ErrorStatus ncdbOpenNcDbEntity(NcDbEntity*& ent, NcDbObjectId id, NcDb::OpenMode mode, bool openErased = false);

// Opens as T: eNotThatKindOfClass (and nothing left open) when the object is of another class.
template <class T>
Nc::ErrorStatus ncdbOpenObject(T*& obj, NcDbObjectId id, NcDb::OpenMode mode, bool openErased = false) {
  obj = nullptr;
  NcDbObject* p = nullptr;
  Nc::ErrorStatus es = ncdbOpenNcDbObject(p, id, mode, openErased);
  if (es != Nc::eOk) return es;
  obj = T::cast(p);
  if (!obj) {
    p->close();
    return Nc::eNotThatKindOfClass;
  }
  return Nc::eOk;
}

// Holds an opened object and closes it when it goes out of scope.
template <class T>
class NcDbObjectPointer {
 public:
  NcDbObjectPointer() = default;
  NcDbObjectPointer(NcDbObjectId id, NcDb::OpenMode mode, bool openErased = false) { open(id, mode, openErased); }
  ~NcDbObjectPointer() { close(); }
  NcDbObjectPointer(const NcDbObjectPointer&) = delete;
  NcDbObjectPointer& operator=(const NcDbObjectPointer&) = delete;

  Nc::ErrorStatus open(NcDbObjectId id, NcDb::OpenMode mode, bool openErased = false) {
    close();
    m_status = ncdbOpenObject(m_obj, id, mode, openErased);
    return m_status;
  }
  Nc::ErrorStatus openStatus() const { return m_status; }
  T* object() const { return m_obj; }
  T* operator->() const { return m_obj; }
  explicit operator bool() const { return m_obj != nullptr; }
  // Closes now (a resident object) or deletes (a new object never added to a database).
  Nc::ErrorStatus close() {
    if (!m_obj) return Nc::eNullObjectPointer;
    T* p = m_obj;
    m_obj = nullptr;
    m_status = Nc::eNullObjectPointer;
    if (p->isNewObject()) {
      delete p;
      return Nc::eOk;
    }
    return p->close();
  }
  // Hands the object over without closing it.
  T* release() {
    T* p = m_obj;
    m_obj = nullptr;
    m_status = Nc::eNullObjectPointer;
    return p;
  }
  // Takes over an object (typically a new one).
  Nc::ErrorStatus acquire(T*& p) {
    close();
    m_obj = p;
    p = nullptr;
    m_status = m_obj ? Nc::eOk : Nc::eNullObjectPointer;
    return m_status;
  }
  Nc::ErrorStatus create() {
    close();
    m_obj = new T();
    m_status = Nc::eOk;
    return m_status;
  }

 private:
  T* m_obj = nullptr;
  Nc::ErrorStatus m_status = Nc::eNullObjectPointer;
};

using NcDbEntityPointer = NcDbObjectPointer<NcDbEntity>;
