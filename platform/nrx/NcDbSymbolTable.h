#pragma once
// The host offers here: symbol tables (blocks, layers, text styles, linetypes, viewports, ...) and layouts.
// Our stand-in: records are found by name without case; a table keeps its records in the order added.

#include <string>
#include <vector>

#include "platform/nrx/NcDbObject.h"

class NcDbSymbolTableRecord;
class NcDbSymbolTableIterator;
class NcDbBlockTableRecordIterator;

// The characters no name of a table record (a layer, block, text style, ...) may hold, as a message lists them.
extern const wchar_t* const kNcdbSymbolNameRefused;  // < > / \ " : ; ? * | = `
// Whether the name may name a record made in a drawing: not empty and none of kNcdbSymbolNameRefused. A
// block's and a viewport's name may begin with "*" (the spaces "*Model_Space", "*Paper_Space…", the
// anonymous blocks "*U…", the viewport "*Active").
bool ncdbSymbolNameValid(const wchar_t* name, bool mayBeginWithStar = false);
// The refusal of an invalid name in Russian, naming it ("Недопустимое имя слоя "…": …"; what is the word
// after "имя": "слоя", "блока", "группы"); empty when the name is valid.
std::wstring ncdbSymbolNameFault(const wchar_t* what, const wchar_t* name, bool mayBeginWithStar = false);

class NcDbSymbolTable : public NcDbObject {
  NCRX_DECLARE_MEMBERS(NcDbSymbolTable);

 public:
  Nc::ErrorStatus getAt(const wchar_t* entryName, NcDbObjectId& recordId, bool getErasedRecord = false) const;
  Nc::ErrorStatus getAt(const wchar_t* entryName, NcDbSymbolTableRecord*& record, NcDb::OpenMode mode,
                        bool openErasedRecord = false) const;
  bool has(const wchar_t* name) const;
  bool has(NcDbObjectId id) const;
  // Adds a new record (made resident, open for write; the caller closes it). eDuplicateKey when
  // a record of that name exists, eWrongObjectType for a record of another table's kind, eInvalidInput
  // for an empty name or one ncdbSymbolNameValid refuses (a database waiting for a file keeps the names
  // its reader gives).
  Nc::ErrorStatus add(NcDbObjectId& recordId, NcDbSymbolTableRecord* record);
  Nc::ErrorStatus add(NcDbSymbolTableRecord* record) {
    NcDbObjectId id;
    return add(id, record);
  }
  // The caller deletes the iterator.
  Nc::ErrorStatus newIterator(NcDbSymbolTableIterator*& it, bool atBeginning = true, bool skipDeleted = true) const;
  const NcDbObjectIdArray& recordIds() const { return m_records; }

  // The DXF table name ("LAYER") and the class of its records.
  virtual const wchar_t* dxfTableName() const { return L""; }
  virtual NcRxClass* recordClass() const;

  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 protected:
  template <class R>
  Nc::ErrorStatus getTyped(const wchar_t* name, R*& rec, NcDb::OpenMode mode, bool openErased) const {
    rec = nullptr;
    NcDbObjectId id;
    Nc::ErrorStatus es = getAt(name, id, openErased);
    return es == Nc::eOk ? ncdbOpenObject(rec, id, mode, openErased) : es;
  }

 private:
  friend class NcDbDxfReader;
  friend class NcDbDatabase;
  // add without the name's check: a record copied from another drawing keeps the name it had there.
  Nc::ErrorStatus addAsGiven(NcDbObjectId& recordId, NcDbSymbolTableRecord* record);
  NcDbObjectIdArray m_records;
};

class NcDbSymbolTableRecord : public NcDbObject {
  NCRX_DECLARE_MEMBERS(NcDbSymbolTableRecord);

 public:
  Nc::ErrorStatus getName(const wchar_t*& name) const {
    name = m_name.c_str();
    return Nc::eOk;
  }
  Nc::ErrorStatus getName(std::wstring& name) const {
    name = m_name;
    return Nc::eOk;
  }
  const wchar_t* name() const { return m_name.c_str(); }
  const std::wstring& foldedName() const { return m_folded; }
  // Renaming onto the name of another record of the same table is refused with eDuplicateKey, a record
  // of a drawing to a name ncdbSymbolNameValid refuses with eInvalidInput (a new record's name is checked
  // when it is added).
  Nc::ErrorStatus setName(const wchar_t* name);
  // Whether the record's name may begin with "*" (a block's, a viewport's).
  bool nameMayBeginWithStar() const;
  std::int16_t flags() const { return m_flags; }
  void setFlags(std::int16_t f) { m_flags = f; }

  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 protected:
  // Reads the 2 name and 70 flags that follow a record's own subclass marker.
  Nc::ErrorStatus readNameAndFlags(NcDbDxfFiler* filer, const wchar_t* marker);
  void writeNameAndFlags(NcDbDxfFiler* filer, const wchar_t* marker) const;

 private:
  std::wstring m_name, m_folded;
  std::int16_t m_flags = 0;
};

// Walks a list of ids, skipping erased objects when asked to.
class NcDbIdListIterator {
 public:
  NcDbIdListIterator(const NcDbObjectIdArray& ids, bool skipDeleted);
  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const { return m_pos >= m_ids.size(); }
  void step(bool forward = true, bool skipDeleted = true);

 protected:
  NcDbObjectId current() const { return done() ? NcDbObjectId() : m_ids[m_pos]; }

 private:
  void skip();
  NcDbObjectIdArray m_ids;
  std::size_t m_pos = 0;
  bool m_skipDeleted;
};

class NcDbSymbolTableIterator : public NcDbIdListIterator {
 public:
  using NcDbIdListIterator::NcDbIdListIterator;
  Nc::ErrorStatus getRecordId(NcDbObjectId& id) const;
  template <class R>
  Nc::ErrorStatus getRecord(R*& rec, NcDb::OpenMode mode, bool openErased = false) const {
    return done() ? Nc::eInvalidIndex : ncdbOpenObject(rec, current(), mode, openErased);
  }
};

// ---- Blocks ----

class NcDbBlockTableRecord : public NcDbSymbolTableRecord {
  NCRX_DECLARE_MEMBERS(NcDbBlockTableRecord);

 public:
  // Makes the entity resident and appends it; it stays open for write and the caller closes it.
  Nc::ErrorStatus appendNcDbEntity(NcDbObjectId& id, NcDbEntity* ent);
  Nc::ErrorStatus appendNcDbEntity(NcDbEntity* ent) {
    NcDbObjectId id;
    return appendNcDbEntity(id, ent);
  }
  // The caller deletes the iterator; erased entities are skipped.
  Nc::ErrorStatus newIterator(NcDbBlockTableRecordIterator*& it, bool atBeginning = true,
                              bool skipDeleted = true) const;
  const NcDbObjectIdArray& entityIds() const { return m_entities; }
  NcGePoint3d origin() const { return m_origin; }
  Nc::ErrorStatus setOrigin(const NcGePoint3d& p);
  bool isLayout() const;
  bool isAnonymous() const { return (flags() & 1) != 0; }
  bool hasAttributeDefinitions() const;
  NcDbObjectId getLayoutId() const { return m_layout; }
  Nc::ErrorStatus setLayoutId(NcDbObjectId id);
  const wchar_t* comments() const { return m_comments.c_str(); }
  Nc::ErrorStatus setComments(const wchar_t* c);
  // The units the block's geometry is drawn in (the codes of INSUNITS; 0 unitless) and whether its
  // references must be scaled alike on every axis.
  enum BlockScaling { kAny = 0, kUniform = 1 };
  std::int16_t blockInsertUnits() const { return m_insertUnits; }
  Nc::ErrorStatus setBlockInsertUnits(std::int16_t units);
  BlockScaling blockScaling() const { return m_scaling; }
  Nc::ErrorStatus setBlockScaling(BlockScaling scaling);
  // Handles of the BLOCK and ENDBLK groups that bracket the block in a DXF file.
  std::uint64_t beginHandle() const { return m_beginHandle; }
  std::uint64_t endHandle() const { return m_endHandle; }
  void setBracketHandles(std::uint64_t b, std::uint64_t e) { m_beginHandle = b, m_endHandle = e; }
  // Extended data a file gave the BLOCK (0) and ENDBLK (1) groups, saved with them again.
  const std::vector<NcDxfGroup>& bracketXdata(int which) const { return m_bracketXdata[which ? 1 : 0]; }

  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  friend class NcDbDxfReader;
  friend class NcDbDatabase;
  NcDbObjectIdArray m_entities;
  NcGePoint3d m_origin;
  NcDbObjectId m_layout;
  std::wstring m_comments;
  std::uint64_t m_beginHandle = 0, m_endHandle = 0;
  std::vector<NcDxfGroup> m_bracketXdata[2];
  std::int16_t m_insertUnits = 0;
  BlockScaling m_scaling = kAny;
};

class NcDbBlockTableRecordIterator : public NcDbIdListIterator {
 public:
  using NcDbIdListIterator::NcDbIdListIterator;
  Nc::ErrorStatus getEntityId(NcDbObjectId& id) const;
  Nc::ErrorStatus getEntity(NcDbEntity*& ent, NcDb::OpenMode mode, bool openErased = false) const;
};

#define NCDB_DECLARE_TABLE(TABLE, RECORD)                                                      \
  class RECORD;                                                                                \
  class TABLE : public NcDbSymbolTable {                                                       \
    NCRX_DECLARE_MEMBERS(TABLE);                                                               \
                                                                                               \
   public:                                                                                     \
    using NcDbSymbolTable::getAt;                                                              \
    Nc::ErrorStatus getAt(const wchar_t* name, RECORD*& rec, NcDb::OpenMode mode,              \
                          bool openErased = false) const {                                     \
      return getTyped(name, rec, mode, openErased);                                            \
    }                                                                                          \
    const wchar_t* dxfTableName() const override;                                              \
    NcRxClass* recordClass() const override;                                                   \
  };

NCDB_DECLARE_TABLE(NcDbBlockTable, NcDbBlockTableRecord)
NCDB_DECLARE_TABLE(NcDbLayerTable, NcDbLayerTableRecord)
NCDB_DECLARE_TABLE(NcDbTextStyleTable, NcDbTextStyleTableRecord)
NCDB_DECLARE_TABLE(NcDbLinetypeTable, NcDbLinetypeTableRecord)
NCDB_DECLARE_TABLE(NcDbViewportTable, NcDbViewportTableRecord)
NCDB_DECLARE_TABLE(NcDbViewTable, NcDbViewTableRecord)
NCDB_DECLARE_TABLE(NcDbUCSTable, NcDbUCSTableRecord)
NCDB_DECLARE_TABLE(NcDbRegAppTable, NcDbRegAppTableRecord)
NCDB_DECLARE_TABLE(NcDbDimStyleTable, NcDbDimStyleTableRecord)

// ---- Records ----

class NcDbLayerTableRecord : public NcDbSymbolTableRecord {
  NCRX_DECLARE_MEMBERS(NcDbLayerTableRecord);

 public:
  bool isOff() const { return m_off; }
  void setIsOff(bool off) { m_off = off; }
  bool isFrozen() const { return (flags() & 1) != 0; }
  void setIsFrozen(bool on) { setFlags(on ? (flags() | 1) : (flags() & ~1)); }
  bool VPDFLT() const { return (flags() & 2) != 0; }
  void setVPDFLT(bool on) { setFlags(on ? (flags() | 2) : (flags() & ~2)); }
  bool isLocked() const { return (flags() & 4) != 0; }
  void setIsLocked(bool on) { setFlags(on ? (flags() | 4) : (flags() & ~4)); }
  std::int16_t colorIndex() const { return m_color; }
  void setColorIndex(std::int16_t c) { m_color = c; }
  NcDbObjectId linetypeObjectId() const { return m_linetype; }
  void setLinetypeObjectId(NcDbObjectId id) { m_linetype = id; }
  NcDb::LineWeight lineWeight() const { return m_lineWeight; }
  void setLineWeight(NcDb::LineWeight w) { m_lineWeight = w; }
  bool isPlottable() const { return m_plot; }
  void setIsPlottable(bool p) { m_plot = p; }

  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  bool m_off = false, m_plot = true;
  std::int16_t m_color = 7;
  NcDbObjectId m_linetype;
  NcDb::LineWeight m_lineWeight = NcDb::kLnWtByLwDefault;
};

class NcDbTextStyleTableRecord : public NcDbSymbolTableRecord {
  NCRX_DECLARE_MEMBERS(NcDbTextStyleTableRecord);

 public:
  double textSize() const { return m_size; }
  void setTextSize(double v) { m_size = v; }
  double xScale() const { return m_xscale; }
  void setXScale(double v) { m_xscale = v; }
  double obliquingAngle() const { return m_oblique; }
  void setObliquingAngle(double v) { m_oblique = v; }
  double priorSize() const { return m_prior; }
  void setPriorSize(double v) { m_prior = v; }
  const wchar_t* fileName() const { return m_file.c_str(); }
  void setFileName(const wchar_t* f) { m_file = f ? f : L""; }
  const wchar_t* bigFontFileName() const { return m_bigFont.c_str(); }
  void setBigFontFileName(const wchar_t* f) { m_bigFont = f ? f : L""; }
  // The font description of a TrueType style.
  Nc::ErrorStatus font(std::wstring& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;
  Nc::ErrorStatus setFont(const wchar_t* typeface, bool bold, bool italic, int charset, int pitchAndFamily);

  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  double m_size = 0, m_xscale = 1, m_oblique = 0, m_prior = 2.5;
  std::wstring m_file = L"txt", m_bigFont, m_typeface;
  bool m_bold = false, m_italic = false;
  int m_charset = 0, m_pitch = 0;
};

class NcDbLinetypeTableRecord : public NcDbSymbolTableRecord {
  NCRX_DECLARE_MEMBERS(NcDbLinetypeTableRecord);

 public:
  const wchar_t* comments() const { return m_comments.c_str(); }
  void setComments(const wchar_t* c) { m_comments = c ? c : L""; }
  double patternLength() const;
  int numDashes() const { return static_cast<int>(m_dashes.size()); }
  void setNumDashes(int n) { m_dashes.resize(n < 0 ? 0 : n); }
  double dashLengthAt(int i) const { return m_dashes.at(i); }
  void setDashLengthAt(int i, double v) { m_dashes.at(i) = v; }

  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  std::wstring m_comments;
  std::vector<double> m_dashes;
};

class NcDbViewportTableRecord : public NcDbSymbolTableRecord {
  NCRX_DECLARE_MEMBERS(NcDbViewportTableRecord);

 public:
  NcGePoint2d centerPoint() const { return m_center; }
  void setCenterPoint(const NcGePoint2d& p) { m_center = p; }
  double height() const { return m_height; }
  void setHeight(double h) { m_height = h; }
  double width() const { return m_height * m_aspect; }
  void setWidth(double w) { m_aspect = m_height > 0 ? w / m_height : 1; }
  NcGeVector3d viewDirection() const { return m_dir; }
  void setViewDirection(const NcGeVector3d& v) { m_dir = v; }
  NcGePoint3d target() const { return m_target; }
  void setTarget(const NcGePoint3d& p) { m_target = p; }

  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  NcGePoint2d m_center{210, 148.5};
  double m_height = 297, m_aspect = 1.5;
  NcGeVector3d m_dir{0, 0, 1};
  NcGePoint3d m_target;
};

#define NCDB_DECLARE_PLAIN_RECORD(RECORD)                                  \
  class RECORD : public NcDbSymbolTableRecord {                            \
    NCRX_DECLARE_MEMBERS(RECORD);                                          \
                                                                           \
   public:                                                                 \
    Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;             \
    Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;      \
  };

NCDB_DECLARE_PLAIN_RECORD(NcDbViewTableRecord)
NCDB_DECLARE_PLAIN_RECORD(NcDbUCSTableRecord)
NCDB_DECLARE_PLAIN_RECORD(NcDbRegAppTableRecord)
NCDB_DECLARE_PLAIN_RECORD(NcDbDimStyleTableRecord)

// A layout: a named tab bound to one space block.
class NcDbLayout : public NcDbObject {
  NCRX_DECLARE_MEMBERS(NcDbLayout);

 public:
  const wchar_t* getLayoutName() const { return m_name.c_str(); }
  Nc::ErrorStatus setLayoutName(const wchar_t* name);
  int getTabOrder() const { return m_tabOrder; }
  void setTabOrder(int order) { m_tabOrder = order; }
  NcDbObjectId getBlockTableRecordId() const { return m_block; }
  Nc::ErrorStatus setBlockTableRecordId(NcDbObjectId id);

  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  std::wstring m_name;
  int m_tabOrder = 0;
  NcDbObjectId m_block;
};
