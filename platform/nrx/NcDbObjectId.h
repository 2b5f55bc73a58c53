#pragma once
// The host offers here: object ids, handles and the two-word entity names (ads_name).
// Our stand-in: an id is a pointer to a stub the database keeps for its lifetime; an entity
// name is (database serial, stub index), so ids and names map 1:1, side databases included.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/nrx/NcRx.h"

class NcDbDatabase;
class NcDbObject;

typedef std::int64_t ads_name[2];

inline void ads_name_set(const ads_name from, ads_name to) {
  to[0] = from[0];
  to[1] = from[1];
}
inline void ads_name_clear(ads_name n) { n[0] = n[1] = 0; }
inline bool ads_name_nil(const ads_name n) { return n[0] == 0 && n[1] == 0; }
inline bool ads_name_equal(const ads_name a, const ads_name b) { return a[0] == b[0] && a[1] == b[1]; }

// A 64-bit handle, unique within its database and kept in the drawing file.
class NcDbHandle {
 public:
  NcDbHandle() = default;
  NcDbHandle(std::uint64_t v) : m_value(v) {}
  // Parses hexadecimal text; invalid text gives the null handle.
  explicit NcDbHandle(const wchar_t* hex);
  bool isNull() const { return m_value == 0; }
  std::uint64_t value() const { return m_value; }
  operator std::uint64_t() const { return m_value; }
  // Upper-case hexadecimal without leading zeros ("" for null is not used: null gives "0").
  bool getIntoAsciiBuffer(wchar_t* buf, std::size_t bufLen) const;
  NcDbHandle& operator++() {
    ++m_value;
    return *this;
  }

 private:
  std::uint64_t m_value = 0;
};

// What a database keeps for each id; owned by the database.
struct NcDbStub {
  NcDbDatabase* database = nullptr;
  NcDbObject* object = nullptr;
  std::uint64_t handle = 0;
  std::int64_t index = 0;
  // The object's erased flag, mirrored: whether an id names an erased object is told without reaching it.
  bool erased = false;
  // Whether the object is open for write, mirrored as the erased flag is: whether it would open for read is
  // told without reaching it.
  bool writing = false;
  // How many times the object was closed after a write (it wraps): a reader that noted it knows whether the
  // object changed since.
  std::uint32_t writes = 0;
};

class NcDbObjectId {
 public:
  NcDbObjectId() = default;
  explicit NcDbObjectId(NcDbStub* stub) : m_stub(stub) {}
  bool isNull() const { return m_stub == nullptr; }
  void setNull() { m_stub = nullptr; }
  // Not null and bound to an object of its database.
  bool isValid() const { return m_stub && m_stub->object; }
  bool isErased() const { return m_stub && m_stub->object && m_stub->erased; }
  NcDbHandle handle() const { return m_stub ? NcDbHandle(m_stub->handle) : NcDbHandle(); }
  NcDbDatabase* database() const { return m_stub ? m_stub->database : nullptr; }
  NcRxClass* objectClass() const;
  NcDbStub* stub() const { return m_stub; }
  bool operator==(const NcDbObjectId& o) const { return m_stub == o.m_stub; }
  bool operator!=(const NcDbObjectId& o) const { return m_stub != o.m_stub; }
  bool operator<(const NcDbObjectId& o) const { return std::less<NcDbStub*>()(m_stub, o.m_stub); }
  static const NcDbObjectId kNull;

 private:
  NcDbStub* m_stub = nullptr;
};

template <>
struct std::hash<NcDbObjectId> {
  std::size_t operator()(const NcDbObjectId& id) const noexcept { return std::hash<NcDbStub*>()(id.stub()); }
};

// Typed ids for filing: how an object refers to another (ownership or pointer, hard or soft).
class NcDbHardOwnershipId : public NcDbObjectId {
 public:
  NcDbHardOwnershipId() = default;
  NcDbHardOwnershipId(const NcDbObjectId& id) : NcDbObjectId(id) {}
};
class NcDbSoftOwnershipId : public NcDbObjectId {
 public:
  NcDbSoftOwnershipId() = default;
  NcDbSoftOwnershipId(const NcDbObjectId& id) : NcDbObjectId(id) {}
};
class NcDbHardPointerId : public NcDbObjectId {
 public:
  NcDbHardPointerId() = default;
  NcDbHardPointerId(const NcDbObjectId& id) : NcDbObjectId(id) {}
};
class NcDbSoftPointerId : public NcDbObjectId {
 public:
  NcDbSoftPointerId() = default;
  NcDbSoftPointerId(const NcDbObjectId& id) : NcDbObjectId(id) {}
};

class NcDbObjectIdArray : public std::vector<NcDbObjectId> {
 public:
  using std::vector<NcDbObjectId>::vector;
  int length() const { return static_cast<int>(size()); }
  int logicalLength() const { return length(); }
  NcDbObjectIdArray& append(const NcDbObjectId& id) {
    push_back(id);
    return *this;
  }
  bool contains(const NcDbObjectId& id) const;
  bool find(const NcDbObjectId& id, int& index) const;
  NcDbObjectIdArray& removeAt(int index) {
    erase(begin() + index);
    return *this;
  }
  bool isEmpty() const { return empty(); }
};

// Converts an entity name to its id (eInvalidInput for names of no live database or stub).
Nc::ErrorStatus ncdbGetObjectId(NcDbObjectId& objId, const ads_name objName);
// Converts an id to its entity name (eNullObjectId for the null id).
Nc::ErrorStatus ncdbGetAdsName(ads_name& objName, NcDbObjectId objId);
