#pragma once
// The host offers here: nothing; this is the platform's own reader of DXF files, behind ncdbReadDxfFile.
// Our stand-in: one reader of a file's groups into a fresh database, section by section (DxfReader.cpp), with
// the recovery that mends what a damaged file lacks or repeats (DxfRecovery.cpp).

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/nrx/DxfClassTraits.h"
#include "platform/nrx/DxfShared.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbFiler.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NrxInternal.h"

class NcDbBlockReference;
class NcDbDictionary;
class NcDbEntity;
struct NcDbFileGroups;
class NcDbLayout;
class NcDbMline;
class NcDbProxyObject;
class NcDbVertexRun;

class NcDbDxfReader {
 public:
  // The header variables the database keeps as they were read (the current annotation scale among them).
  static std::vector<NcDxfGroup>& otherHeader(NcDbDatabase* db) { return db->m_otherHeader; }
  // checkValues: whether the values must be looked at closely (some are not plainly of their group's kind).
  // aboveReferences: the handle above every one the groups refer to.
  // recover: a damaged drawing is mended where it can be (what was mended is counted) rather than refused.
  NcDbDxfReader(NcDbDatabase* db, NcDxfGroupList groups, bool legacy, bool checkValues, std::uint64_t aboveReferences,
                bool recover = false)
      : m_db(db), m_g(std::move(groups)), m_legacy(legacy), m_checkValues(checkValues || recover),
        m_aboveReferences(aboveReferences), m_recover(recover) {}
  // What a recovery mended, in the order the user is told, and how many of each.
  enum Mend {
    kHandlesGiven,
    kHandlesRenumbered,
    kBlockRecordsMade,
    kLayoutsMade,
    kPointersCleared,
    kValuesReplaced,
    kTrashSkipped,
    kSectionsClosed,
    kOwnersSet,
    kLayoutsListed,
    kLayoutsLinked,
    kObjectsMoved,
    kDictionariesMade,
    kMendKinds
  };
  const std::array<std::size_t, kMendKinds>& mends() const { return m_mends; }
  // Counts what was mended, or (not recovering) says the drawing must be refused.
  bool mend(Mend kind, std::size_t n = 1) {
    if (!m_recover) return false;
    m_mends[kind] += n;
    return true;
  }
  // Tables, records, blocks, entities and objects read from the file: a recovery that reads none refuses it (a
  // drawing with no entity is still a drawing).
  std::size_t objectsRead() const { return m_objectsRead; }
  // Reads a drawing file into db (see ncdbReadDxfFile).
  static Nc::ErrorStatus readFile(NcDbDatabase* db, const wchar_t* fileName, bool recover, bool& mended);
  // What the user is told after a read that succeeded: the objects kept as they were read.
  const std::vector<std::wstring>& warnings() const { return m_warnings; }

  // Reads the whole file into the database; on failure the error says what is wrong and on which line.
  Nc::ErrorStatus read(std::wstring& error) {
    Nc::ErrorStatus es = readAll();
    if (es != Nc::eOk) error = m_error;
    return es;
  }

  const std::wstring& error() const { return m_error; }

 private:
  // Reading (DxfReader.cpp).
  Nc::ErrorStatus readAll();
  void wholeIntegers();
  std::size_t wrongGroup(std::size_t at) const;
  Nc::ErrorStatus fail(std::size_t groupIndex, const std::string& what);
  // Where the extended data (1001 and every group after it) of the object [i, j) start; j when it has none.
  std::size_t xdataStart(std::size_t i, std::size_t j) const {
    std::size_t x = i + 1;
    while (x < j && m_g.code(x) != 1001) ++x;
    return x;
  }
  std::vector<NcDxfGroup> groupsOf(std::size_t b, std::size_t e) const;
  // End of the object that starts at i (the next group 0).
  std::size_t objectEnd(std::size_t i, std::size_t end) const {
    std::size_t j = i + 1;
    while (j < end && m_g.code(j) != 0) ++j;
    return j;
  }
  Nc::ErrorStatus header(std::size_t i, std::size_t end);
  Nc::ErrorStatus classes(std::size_t i, std::size_t end);
  // The handle the file gives an object (group 5, or 105 for dimension styles), 0 when it gives none.
  std::uint64_t fileHandle(std::size_t i, std::size_t j) const {
    for (std::size_t k = i + 1; k < j && k < i + 4; ++k)
      if (m_g.code(k) == 5 || m_g.code(k) == 105) return nrx::dxf::parseHex(m_g.value(k));
    return 0;
  }
  Nc::ErrorStatus bind(NcDbObject* obj, std::size_t i, std::size_t j);
  Nc::ErrorStatus fill(NcDbObject* obj, std::size_t i, std::size_t j);
  void settleFromDxfFields();
  NcRxClass* classByFlags(std::string_view type, std::size_t i) const;
  NcRxClass* classByDxfName(std::string_view type);
  NcDbObject* create(std::string_view type, bool entity, std::size_t i);
  bool namesObject(std::size_t i) const;
  Nc::ErrorStatus readObject(std::size_t i, std::size_t j, bool entity, NcDbObject*& out);
  void keepGroups();
  void dropOtherNames(NcDbFileGroups& kept, std::size_t begin, std::size_t end);
  Nc::ErrorStatus tables(std::size_t i, std::size_t end);
  Nc::ErrorStatus readRecord(NcDbSymbolTable* table, std::size_t i, std::size_t j);
  NcDbBlockTableRecord* blockOf(NcDbObjectId id) { return NcDbBlockTableRecord::cast(NcDbObjectAccess::peek(id)); }
  void attach(NcDbEntity* ent, NcDbBlockTableRecord* current);
  Nc::ErrorStatus readSectionObject(std::size_t i, std::size_t end, bool entity, NcDbObject*& obj, std::size_t& next);
  Nc::ErrorStatus readEntities(std::size_t i, std::size_t end, NcDbBlockTableRecord* current, const char* stop,
                               std::size_t& next);
  bool endsBlock(std::size_t i, std::size_t end) const;
  bool inPaperSpace(std::size_t i, std::size_t j) const;
  Nc::ErrorStatus blocks(std::size_t i, std::size_t end);
  Nc::ErrorStatus entities(std::size_t i, std::size_t end);
  Nc::ErrorStatus objects(std::size_t i, std::size_t end);
  NcDbObjectId recordByName(NcDbObjectId tableId, const std::wstring& name);
  Nc::ErrorStatus finish();

  // Recovery (DxfRecovery.cpp).
  void dropGroups(std::vector<std::size_t> bad);
  Nc::ErrorStatus giveMissingY();
  NcDbObject* keepAsProxy(NcDbObject* damaged, std::size_t i, std::size_t j);
  void legacyBlockRecords(std::size_t i, std::size_t end);
  void buildMissing();
  void settleMissingTables();
  void settleLinetypeTable();
  NcDbBlockTableRecord* makeBlockRecord(const std::wstring& name);
  void settleNamelessRecords();
  void settleEntityRecords();
  void settleStrayAttributes();
  void settleSequenceEnds();
  void settleMultilines();
  NcDbDictionary* openNamedDictionary(const wchar_t* name);
  static std::size_t danglingEntries(const NcDbDictionary* dict);
  void settleGroupDictionary();
  void settleLayoutDictionary();
  bool hasOwnLayout(NcDbObjectId space);
  void settleLostLayouts();
  void settleLayoutsListed();
  bool listLayout(NcDbDictionary* into, NcDbLayout* layout);
  std::array<std::pair<NcDbObjectId, const wchar_t*>, 2> spaces() const;
  void settleLayouts();
  bool linkLayout(NcDbLayout* layout, NcDbObjectId space, const wchar_t* spaceLayoutName);
  void renameLayout(NcDbLayout* layout, const std::wstring& name);
  void dropEntriesOwnedElsewhere(NcDbDictionary* dict);
  std::vector<std::pair<std::size_t, NcDbObjectId>> proxyEntries(const NcDbProxyObject* proxy);
  void dropProxyEntriesOwnedElsewhere(NcDbProxyObject* proxy);
  void settleEntries();
  void settleOwners();
  void noteSectionObject(NcDbObject* obj);
  std::array<NcDbObjectId, 9> tableIds() const;
  bool hasEntityMarker(std::size_t i) const;
  bool misplaced(std::size_t i, bool amongEntities);
  Nc::ErrorStatus readMisplaced(std::size_t i, std::size_t j);
  void noteBlockless(NcDbBlockReference* ref, std::size_t i, std::size_t j);
  void settleBlockless();

  NcDbDatabase* m_db;
  std::vector<NcDbObject*> m_fromDxfFields;  // application objects read from their DXF fields alone
  NcDxfGroupList m_g;
  std::unordered_map<std::string, NcRxClass*> m_classes;
  const std::string* m_lastType = nullptr;
  NcRxClass* m_lastTypeClass = nullptr;
  std::wstring m_error, m_clayer, m_textstyle;
  std::uint64_t m_handseed = 0, m_maxBracket = 0, m_fileSeed = 0;
  std::vector<std::wstring> m_warnings;
  NcDbBlockReference* m_lastInsert = nullptr;
  NcDbVertexRun* m_lastRun = nullptr;
  bool m_legacy = false, m_checkValues = true;
  std::uint64_t m_aboveReferences = 0;
  bool m_recover = false, m_renumbered = false;
  std::array<std::size_t, kMendKinds> m_mends{};
  std::size_t m_objectsRead = 0;
  std::vector<NcDbObject*> m_sectionObjects;  // the objects of the objects section, in file order
  // Of those, the dictionaries and objects of unknown classes (which list entries as a dictionary does), and the
  // layouts, in the same order: the steps that settle entries and layouts walk only these.
  std::vector<NcDbObject*> m_entryHolders, m_layoutsRead;
  std::vector<NcDbMline*> m_mlines;  // the multilines read
  std::vector<NcDbEntity*> m_sequences;        // polylines and block references read
  std::size_t m_misplacedEnd = 0;              // where the last entity read out of its section ends
  // Extension dictionaries and their objects, as read; looked up (the first one of each dictionary) only for an
  // object of the objects section found without an owner, which a file as saved has none of.
  std::vector<std::pair<const NcDbStub*, NcDbObjectId>> m_xdictOf;
  std::unordered_set<const NcDbObject*> m_ownerGiven;  // objects the read gave an owner, a layout or cleared
  // The objects of the host's classes read, with their groups [begin, end) and whether the file gave a handle.
  struct Read {
    NcDbObject* obj;
    std::uint32_t begin, end : 31, handled : 1;
  };
  std::vector<Read> m_read;
  // Block references whose block the file lacks, and the names they give it.
  std::vector<std::pair<NcDbBlockReference*, std::wstring>> m_blockless;
  // Whether the object being read is refused by its class's filing (not by the file); the objects so refused,
  // by their class and the version of its format their groups give.
  bool m_fieldsRefused = false;
  std::map<std::pair<std::wstring, std::wstring>, std::size_t> m_refusedVersions;
  nrx::dxf::ClassTraits m_traits;
  // The filers every object is read and checked with, kept from one object to the next.
  NcDbDxfFiler m_fields{m_db, &m_g, 0, 0}, m_check{m_db};
};
