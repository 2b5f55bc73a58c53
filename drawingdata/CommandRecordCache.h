#pragma once
// The entries of dictionaries found during one command: a dictionary's entry of a name (an element's record in
// its extension dictionary, a settings record in the named-objects dictionary) is looked up once, and found here
// again while no dictionary changed since (ncdbLookupSerial): the dictionary is not opened again, nor the name
// looked up.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcEdCommandStack.h"

class CCommandRecordCache {
 public:
  // What is known of a dictionary's entry of a name.
  enum class Known { kNot, kFound, kAbsent };

  // Becomes the cache of the running command, unless one is already (a command run inside another, or work
  // that opens its own around a command's): then it leaves that one in place and holds nothing itself.
  CCommandRecordCache();
  ~CCommandRecordCache();
  CCommandRecordCache(const CCommandRecordCache&) = delete;
  CCommandRecordCache& operator=(const CCommandRecordCache&) = delete;

  // The running command's cache; null outside one.
  static CCommandRecordCache* Current() { return s_current; }

  // The dictionary's live entry of the name (kFound, id set) or its lack (kAbsent), as last noted while no
  // dictionary changed since; kNot when not known.
  Known Find(NcDbObjectId dict, const wchar_t* name, NcDbObjectId& id);
  // Notes what a look-up in the dictionary, opened for read, found.
  void Note(NcDbObjectId dict, const wchar_t* name, Known known, NcDbObjectId id);
  // The extension dictionary of an object (null for none), as the object, opened for read, last gave it while
  // nothing changed since: kFound with xdict set, or kNot when not known or when the object would not open
  // for read now (erased or open for write).
  Known FindExtDic(NcDbObjectId obj, NcDbObjectId& xdict);
  // Notes what the object, opened for read, gave.
  void NoteExtDic(NcDbObjectId obj, NcDbObjectId xdict);

 private:
  // A slot of the table: stale (empty) unless its serial is the table's.
  struct Slot {
    NcDbStub* dict = nullptr;
    std::uint64_t serial = ~std::uint64_t{0};
    NcDbObjectId id;
    std::uint32_t name = 0;
    bool found = false;
  };
  // What a slot answers for an object instead of a dictionary's entry of a name: the object's extension
  // dictionary. Names are numbered below it.
  static constexpr std::uint32_t kExtDic = 0x7FFFFFFFu;
  // The number of a name among the names met (by its characters); -1 once too many are kept.
  int NameNumber(const wchar_t* name);
  Slot* Probe(NcDbStub* dict, std::uint32_t name);
  Known FindSlot(NcDbStub* dict, std::uint32_t key, NcDbObjectId& id);
  void NoteSlot(NcDbStub* dict, std::uint32_t key, bool found, NcDbObjectId id);
  // Brings the table to the drawing's serial: every slot of another is empty.
  void Refresh();
  void Grow();

  static CCommandRecordCache* s_current;
  bool m_installed = false;
  std::vector<Slot> m_slots;
  std::size_t m_used = 0;
  std::uint64_t m_serial = 0;
  // The names met, one after another in one block of characters: name n ends where m_nameEnds[n] says and
  // begins where the one before it ends.
  std::vector<wchar_t> m_nameChars;
  std::vector<std::uint32_t> m_nameEnds;
  // Whether name n is the text of that many characters.
  bool SameName(int n, const wchar_t* name, std::size_t size) const;
  // The numbers of the names by the hash of their characters, each slot with the hash (open addressing, number
  // -1 where empty).
  struct NameSlot {
    std::uint32_t hash = 0;
    int number = -1;
  };
  std::vector<NameSlot> m_nameSlots;
  // The names last asked for by their address, each with its number and a copy of its characters (of a name
  // short enough): a name met again at its address is compared with the copy, read once.
  static constexpr std::size_t kAskedChars = 27;
  struct Asked {
    const wchar_t* at = nullptr;
    int number = -1;
    std::uint32_t size = 0;
    wchar_t chars[kAskedChars];
  };
  Asked m_asked[64];
};

// The command reactor that gives each command of the editor its cache, dropped at the command's end
// (ended, cancelled or failed); a command run inside another shares the outer one's.
class CCommandRecordsReactor : public NcEditorReactor {
 public:
  void commandWillStart(const wchar_t* cmdStr) override;
  void commandEnded(const wchar_t* cmdStr) override;
  void commandCancelled(const wchar_t* cmdStr) override;
  void commandFailed(const wchar_t* cmdStr) override;

 private:
  void End();
  int m_depth = 0;
  std::unique_ptr<CCommandRecordCache> m_cache;
};
