#pragma once
// The host offers here: the drawing database with its tables, dictionaries, header variables and files.
// Our stand-in: drawings are ASCII DXF (R2013) files; a ".dwg" name is read from the ".dxf" beside it
// when the ".dwg" does not exist; saves write a temporary file and rename it over the target.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/nrx/HandleTable.h"
#include "platform/nrx/NcDbObject.h"

class NcDbBlockTable;
class NcDbLayerTable;
class NcDbTextStyleTable;
class NcDbLinetypeTable;
class NcDbViewportTable;
class NcDbSymbolTable;
class NcDbDictionary;
class NcDbUndoLog;

namespace NcDb {
// The drawing units of $INSUNITS. The type is fixed, so a code this list does not name (a later unit of another
// program) is still a value of it and survives a load and a save as it was.
enum UnitsValue : int {
  kUnitsUndefined = 0,
  kUnitsInches = 1,
  kUnitsFeet = 2,
  kUnitsMiles = 3,
  kUnitsMillimeters = 4,
  kUnitsCentimeters = 5,
  kUnitsMeters = 6,
  kUnitsKilometers = 7,
  kUnitsMicroinches = 8,
  kUnitsMils = 9,
  kUnitsYards = 10,
  kUnitsAngstroms = 11,
  kUnitsNanometers = 12,
  kUnitsMicrons = 13,
  kUnitsDecimeters = 14,
  kUnitsDekameters = 15,
  kUnitsHectometers = 16,
  kUnitsGigameters = 17,
  kUnitsAstronomical = 18,
  kUnitsLightYears = 19,
  kUnitsParsecs = 20,
  kUnitsUSSurveyFeet = 21,
  kUnitsUSSurveyInch = 22,
  kUnitsUSSurveyYard = 23,
  kUnitsUSSurveyMile = 24,
};
}  // namespace NcDb

// Old id to new id of one deep clone.
class NcDbIdMapping {
 public:
  bool lookup(NcDbObjectId oldId, NcDbObjectId& newId) const;
  void assign(NcDbObjectId oldId, NcDbObjectId newId) { m_map[oldId] = newId; }
  const std::unordered_map<NcDbObjectId, NcDbObjectId>& map() const { return m_map; }

 private:
  std::unordered_map<NcDbObjectId, NcDbObjectId> m_map;
};

class NcDbDatabase : public NcRxObject {
 public:
  // With buildDefaultDrawing: the tables, "0" layer, "Standard" style, model and paper space with
  // their layouts and the named-objects dictionary. Without: an empty database to read a file into.
  explicit NcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
  ~NcDbDatabase() override;
  NcDbDatabase(const NcDbDatabase&) = delete;
  NcDbDatabase& operator=(const NcDbDatabase&) = delete;

  // Files. Reading replaces the whole content only when the file read without error; otherwise
  // the database is unchanged and the status says why (eFileNotFound, eDwgNeedsRecovery, ...).
  Nc::ErrorStatus readDxfFile(const wchar_t* fileName);
  Nc::ErrorStatus readDwgFile(const wchar_t* fileName) { return readDxfFile(fileName); }
  Nc::ErrorStatus dxfOut(const wchar_t* fileName);
  Nc::ErrorStatus saveAs(const wchar_t* fileName) { return dxfOut(fileName); }
  // The file the database was read from or last saved to.
  const wchar_t* originalFileName() const { return m_fileName.c_str(); }
  // What went wrong with the last read or save, for people.
  const std::wstring& lastFileError() const { return m_fileError; }
  // Counts the closes of objects opened for write: a host compares it with the count at its last save to know
  // whether the drawing has unsaved changes.
  std::uint64_t changeCount() const { return m_changes; }
  void noteChange() { ++m_changes; }
  // The undo of whole commands (NcDbUndo.h), made at its first use; recording only while a step is open.
  NcDbUndoLog& undoLog();
  NcDbUndoLog* undoRecording() const;

  NcDbObjectId blockTableId() const { return m_blockTable; }
  NcDbObjectId layerTableId() const { return m_layerTable; }
  NcDbObjectId textStyleTableId() const { return m_styleTable; }
  NcDbObjectId linetypeTableId() const { return m_linetypeTable; }
  NcDbObjectId viewportTableId() const { return m_vportTable; }
  NcDbObjectId viewTableId() const { return m_viewTable; }
  NcDbObjectId UCSTableId() const { return m_ucsTable; }
  NcDbObjectId regAppTableId() const { return m_appidTable; }
  NcDbObjectId dimStyleTableId() const { return m_dimstyleTable; }
  NcDbObjectId namedObjectsDictionaryId() const { return m_namedObjects; }
  NcDbObjectId layoutDictionaryId() const;
  // The ACAD_MLINESTYLE dictionary of the named objects, opened; asked for write, it is made when missing
  // (in NcDbMline.cpp).
  Nc::ErrorStatus getMLStyleDictionary(NcDbDictionary*& dict, NcDb::OpenMode mode);
  NcDbObjectId modelSpaceId() const;
  NcDbObjectId paperSpaceId() const;
  // Model space when TILEMODE is 1, else paper space.
  NcDbObjectId currentSpaceId() const;
  NcDbObjectId byLayerLinetype() const;
  NcDbObjectId byBlockLinetype() const;
  NcDbObjectId continuousLinetype() const;

  Nc::ErrorStatus getBlockTable(NcDbBlockTable*& table, NcDb::OpenMode mode);
  Nc::ErrorStatus getLayerTable(NcDbLayerTable*& table, NcDb::OpenMode mode);
  Nc::ErrorStatus getTextStyleTable(NcDbTextStyleTable*& table, NcDb::OpenMode mode);
  Nc::ErrorStatus getLinetypeTable(NcDbLinetypeTable*& table, NcDb::OpenMode mode);
  Nc::ErrorStatus getViewportTable(NcDbViewportTable*& table, NcDb::OpenMode mode);
  Nc::ErrorStatus getNamedObjectsDictionary(NcDbDictionary*& dict, NcDb::OpenMode mode);

  // Header variables.
  NcDb::UnitsValue insunits() const { return m_insunits; }
  Nc::ErrorStatus setInsunits(NcDb::UnitsValue u) { m_insunits = u; return Nc::eOk; }
  bool tilemode() const { return m_tilemode; }
  Nc::ErrorStatus setTilemode(bool on) { m_tilemode = on; return Nc::eOk; }
  NcDbObjectId clayer() const { return m_clayer; }
  Nc::ErrorStatus setClayer(NcDbObjectId layerId);
  NcDbObjectId textstyle() const { return m_textstyle; }
  Nc::ErrorStatus setTextstyle(NcDbObjectId styleId);
  double textsize() const { return m_textsize; }
  Nc::ErrorStatus setTextsize(double size);
  std::int16_t osmode() const { return m_osmode; }
  Nc::ErrorStatus setOsmode(std::int16_t v) { m_osmode = v; return Nc::eOk; }
  std::int16_t attreq() const { return m_attreq; }
  // The linetypes' scale ($LTSCALE as the file gave it; 1 without).
  double ltscale() const;
  // Whether the window shows lines at their weights ($LWDISPLAY as the file gave it; off without).
  bool lineWeightDisplay() const;
  Nc::ErrorStatus setAttreq(std::int16_t v) { m_attreq = v; return Nc::eOk; }

  // Makes a new object resident (open for write; the caller closes it). eAlreadyInDb for a resident one.
  Nc::ErrorStatus addNcDbObject(NcDbObjectId& objId, NcDbObject* obj);
  Nc::ErrorStatus addNcDbObject(NcDbObject* obj) {
    NcDbObjectId id;
    return addNcDbObject(id, obj);
  }
  // The id of a handle; with createIfNotFound an id bound to no object yet is made for it.
  Nc::ErrorStatus getNcDbObjectId(NcDbObjectId& id, bool createIfNotFound, const NcDbHandle& h);

  // Clones the objects with everything they own (extension dictionaries, their records, attributes);
  // references among the cloned objects point at the clones. Entities go into owner (a block table record).
  Nc::ErrorStatus deepCloneObjects(const NcDbObjectIdArray& ids, NcDbObjectId owner, NcDbIdMapping& idMap);
  // Copies the block of another database as a new block definition of this one (NcDbInsert.cpp), with all
  // its entities own and use, as the model-space form below does. Refused: a destination name in use
  // (eDuplicateKey), a missing source block (eKeyNotFound).
  Nc::ErrorStatus insert(NcDbObjectId& blockId, const wchar_t* pSourceBlockName, const wchar_t* pDestinationBlockName,
                         NcDbDatabase* pDb, bool preserveSourceDatabase = true);
  // Defines the block blockName from the model space of source (in NcDbInsert.cpp): its entities with all
  // they own (extension dictionaries with their records, attributes) and the layers, linetypes, text
  // styles and blocks they use, where this database has none of that name, and the dynamic parameters of
  // source's model space. An existing block of that name is redefined (its references show the new
  // geometry). Insert units are source's INSUNITS.
  Nc::ErrorStatus insert(NcDbObjectId& blockId, const wchar_t* blockName, NcDbDatabase* source,
                         bool preserveSourceDatabase = true);

  // The database of an entity name's first word, or null.
  static NcDbDatabase* fromSerial(std::int64_t serial);
  std::int64_t serial() const { return m_serial; }
  // Stub of an entity-name index, or null.
  NcDbStub* stubAt(std::int64_t index) const;
  NcDbStub* stubForHandle(std::uint64_t handle, bool create);
  std::uint64_t handseed() const { return m_handseed; }
  // A fresh handle for something that is not an object (the brackets of a block in a file).
  std::uint64_t allocateHandle() { return m_handseed++; }
  // All stubs in the order they were made.
  const std::deque<NcDbStub>& stubs() const { return m_stubs; }
  // Whether the names of records made here are checked (ncdbSymbolNameValid): from the start with the
  // default drawing, from its file's content on for a database made empty, whose reader keeps the
  // names the file gives.
  bool checksSymbolNames() const { return m_checksNames; }

 private:
  friend class NcDbDxfReader;
  friend class NcDbDxfWriter;
  NcDbStub* newStub(std::uint64_t handle);
  void buildDefaults();
  void buildMissing();
  void clear();
  void swapContent(NcDbDatabase& other);
  Nc::ErrorStatus fillBlockFrom(NcDbObjectId blockId, NcDbDatabase* source, NcDbObjectId srcBlockId);

  std::int64_t m_serial;
  std::deque<NcDbStub> m_stubs;
  nrx::HandleTable m_byHandle;
  std::uint64_t m_handseed = 1;
  std::wstring m_fileName, m_fileError;
  std::uint64_t m_changes = 0;

  NcDbObjectId m_blockTable, m_layerTable, m_styleTable, m_linetypeTable, m_vportTable, m_viewTable, m_ucsTable,
      m_appidTable, m_dimstyleTable, m_namedObjects;
  NcDb::UnitsValue m_insunits = NcDb::kUnitsMillimeters;
  bool m_tilemode = true;
  bool m_checksNames = true;
  NcDbObjectId m_clayer, m_textstyle;
  double m_textsize = 2.5;
  // Running snaps for a new drawing and one whose header sets none: endpoint, midpoint, centre, node,
  // intersection, insertion, perpendicular and nearest (NcEdOsnap.h).
  std::int16_t m_osmode = 751, m_attreq = 1;
  // Header variables read from a file that the database does not model, written back as they were.
  std::vector<NcDxfGroup> m_otherHeader;
  // CLASSES entries of classes nobody registered, kept for the next save.
  std::vector<std::vector<NcDxfGroup>> m_unknownClasses;
  // The code page the drawing names ($DWGCODEPAGE); the file itself is always UTF-8.
  std::string m_dwgCodePage = "ANSI_1251";
  std::unique_ptr<NcDbUndoLog> m_undo;
};

class NcDbHostApplicationServices {
 public:
  NcDbDatabase* workingDatabase() const { return m_working; }
  void setWorkingDatabase(NcDbDatabase* db) { m_working = db; }

 private:
  NcDbDatabase* m_working = nullptr;
};

NcDbHostApplicationServices* ncdbHostApplicationServices();

// Internal access for the platform's own classes.
struct NcDbObjectAccess {
  static void setStub(NcDbObject* o, NcDbStub* s) {
    o->m_stub = s;
    if (s) s->erased = o->m_erased, s->writing = o->m_writer;
  }
  static void setOwnerRaw(NcDbObject* o, NcDbObjectId id) {
    o->m_ownerId = id;
    o->m_removed = false;
  }
  // Leaves the object without an owner, as a dictionary's remove does: it is not saved until it has one again.
  static void setRemovedRaw(NcDbObject* o) {
    o->m_ownerId.setNull();
    o->m_removed = true;
  }
  static bool removedRaw(const NcDbObject* o) { return o->m_removed; }
  static void setXdictRaw(NcDbObject* o, NcDbObjectId id) { o->m_xdictId = id; }
  static NcDbObjectIdArray& reactorsRaw(NcDbObject* o) { return o->m_reactors; }
  static void setClosed(NcDbObject* o) { o->setWriter(false), o->m_readers = 0, o->m_notifiers = 0; }
  static void setWritingRaw(NcDbObject* o) { o->setWriter(true); }
  static void setErasedRaw(NcDbObject* o, bool e) {
    o->m_erased = e;
    if (o->m_stub) o->m_stub->erased = e;
  }
  // The object behind an id without opening it (null when unbound).
  static NcDbObject* peek(NcDbObjectId id) { return id.stub() ? id.stub()->object : nullptr; }
  static const NcDbFileGroups* fileGroups(const NcDbObject* o) { return o->m_fileGroups.get(); }
  static NcDbFileGroups& makeFileGroups(NcDbObject* o);
};
