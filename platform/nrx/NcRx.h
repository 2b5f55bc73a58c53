#pragma once
// The host offers here: error statuses, runtime classes (NcRxObject, NcRxClass) and the service registry.
// Our stand-in: one process-wide class dictionary keyed by class name; services are empty marker objects.

#include <cstdint>
#include <map>
#include <string>

namespace Nc {
// Statuses of the host calls. The three "was open" statuses keep the numbers
// callers test for (90, 91, 92); the others only need to differ.
// A fixed underlying type: an application may return statuses of its own (1025, say) through the filers.
enum ErrorStatus : int {
  eOk = 0,
  eNotImplementedYet = 1,
  eNotApplicable = 2,
  eInvalidInput = 3,
  eOutOfMemory = 6,
  eBufferTooSmall = 7,
  eInvalidOpenState = 8,
  eNullObjectPointer = 10,
  eNullObjectId = 11,
  eNullHandle = 12,
  eBadDxfSequence = 69,
  eEndOfFile = 21,
  eFilerError = 22,
  eInvalidDxfCode = 23,
  eDwgNeedsRecovery = 24,
  eFileNotFound = 25,
  eFileAccessErr = 26,
  eNoDatabase = 30,
  eWrongDatabase = 31,
  eAlreadyInDb = 32,
  eNotInDatabase = 33,
  eKeyNotFound = 40,
  eDuplicateKey = 41,
  eInvalidKey = 42,
  eContainerNotEmpty = 43,
  eIllegalReplacement = 44,
  eCannotScaleNonUniformly = 50,
  eDegenerateGeometry = 51,
  eNotOpenForRead = 80,
  eNotOpenForWrite = 81,
  eNotOpenForNotify = 82,
  eWasErased = 86,
  eWasNotErased = 87,
  ePermanentlyErased = 88,
  eWasOpenForRead = 90,
  eWasOpenForWrite = 91,
  eWasOpenForUndo = 92,
  eWasNotifying = 93,
  eWasOpenForNotify = 94,
  eWrongObjectType = 100,
  eInvalidIndex = 101,
  eNotThatKindOfClass = 102,
  eLockViolation = 110,
  eOnLockedLayer = 111,
};
}  // namespace Nc

// The host's text for a status: its enumerator name ("eOk", "eKeyNotFound", ...).
const wchar_t* ncadErrorStatusText(Nc::ErrorStatus es);

class NcRxClass;

// Root of every runtime-typed object.
class NcRxObject {
 public:
  virtual ~NcRxObject() = default;
  static NcRxClass* desc();
  static NcRxObject* cast(const NcRxObject* p) { return const_cast<NcRxObject*>(p); }
  virtual NcRxClass* isA() const;
  bool isKindOf(const NcRxClass* aClass) const;
};

// A runtime class: name, parent, DXF name, application, filing versions and its creator.
class NcRxClass : public NcRxObject {
 public:
  using Creator = NcRxObject* (*)();
  NcRxClass(const wchar_t* name, const wchar_t* parentName, int dwgVersion, int maintVersion, int proxyFlags,
            Creator creator, const wchar_t* dxfName, const wchar_t* appName, bool builtIn);
  static NcRxClass* desc();
  NcRxClass* isA() const override;

  const wchar_t* name() const { return m_name.c_str(); }
  const wchar_t* dxfName() const { return m_dxfName.c_str(); }
  const wchar_t* appName() const { return m_appName.c_str(); }
  const wchar_t* parentName() const { return m_parentName.c_str(); }
  NcRxClass* myParent() const { return m_parent; }
  int proxyFlags() const { return m_proxyFlags; }
  int dwgVersion() const { return m_dwgVersion; }
  int maintenanceVersion() const { return m_maintVersion; }
  bool isDerivedFrom(const NcRxClass* other) const;
  NcRxObject* create() const { return m_creator ? m_creator() : nullptr; }
  // True for the host's own classes; false for classes an application registered.
  bool isBuiltIn() const { return m_builtIn; }

  // The registered class of that name, or null.
  static NcRxClass* find(const wchar_t* className);
  // The registered class whose DXF name is that (case-insensitive ASCII), or null.
  static NcRxClass* findByDxfName(const std::wstring& dxfName);

 private:
  friend void ncrxBuildClassHierarchy();
  std::wstring m_name, m_parentName, m_dxfName, m_appName;
  NcRxClass* m_parent = nullptr;
  int m_dwgVersion, m_maintVersion, m_proxyFlags;
  Creator m_creator;
  bool m_builtIn;
};

// Registers a class (parent looked up by name; unresolved parents are linked by
// ncrxBuildClassHierarchy). A second registration of a name returns the first class.
NcRxClass* newNcRxClass(const wchar_t* className, const wchar_t* parentClassName, int dwgVersion, int maintVersion,
                        int proxyFlags, NcRxClass::Creator creator, const wchar_t* dxfName = nullptr,
                        const wchar_t* appName = nullptr);
NcRxClass* newNcRxClass(const wchar_t* className, const wchar_t* parentClassName, int proxyFlags,
                        NcRxClass::Creator creator, const wchar_t* dxfName = nullptr,
                        const wchar_t* appName = nullptr);
// Links every class to its parent by name.
void ncrxBuildClassHierarchy();
// Removes a class from the dictionary and destroys it; a class that is not registered is left alone.
void deleteNcRxClass(NcRxClass* pClass);

// A dictionary of runtime objects by name (the class and service dictionaries).
class NcRxDictionary : public NcRxObject {
 public:
  ~NcRxDictionary() override;
  NcRxObject* at(const wchar_t* key) const;
  // Takes ownership; replaces (and returns) an existing entry of that key.
  NcRxObject* atPut(const wchar_t* key, NcRxObject* obj);
  // Removes the entry and hands the object back to the caller (null when missing).
  NcRxObject* remove(const wchar_t* key);
  bool has(const wchar_t* key) const { return at(key) != nullptr; }
  std::uint32_t numEntries() const { return static_cast<std::uint32_t>(m_map.size()); }

 private:
  std::map<std::wstring, NcRxObject*> m_map;
};

NcRxDictionary* ncrxServiceDictionary();
// Registers a service object under the name (the existing one when already registered).
NcRxObject* ncrxRegisterService(const wchar_t* serviceName);
bool ncrxServiceIsRegistered(const wchar_t* serviceName);

// Declares the runtime-class members of a class.
#define NCRX_DECLARE_MEMBERS(CLASS)                       \
 public:                                                  \
  static NcRxClass* desc();                               \
  static CLASS* cast(const NcRxObject* p) {               \
    return p && p->isKindOf(CLASS::desc()) ? const_cast<CLASS*>(static_cast<const CLASS*>(p)) : nullptr; \
  }                                                       \
  NcRxClass* isA() const override;                        \
  static void rxInit();                                   \
  static NcRxObject* pseudoConstructor()

#define NCRX_WIDEN2(x) L##x
#define NCRX_WIDEN(x) NCRX_WIDEN2(x)

// Defines them for a class registered by its own rxInit (an application's class):
// desc() looks the class up by name until it is registered.
#define NCRX_DXF_DEFINE_MEMBERS(CLASS, PARENT, DWGVER, MAINTVER, PROXY, DXFNAME, APP)                  \
  NcRxClass* CLASS::desc() { return NcRxClass::find(NCRX_WIDEN(#CLASS)); }                                    \
  NcRxClass* CLASS::isA() const { return CLASS::desc(); }                                             \
  NcRxObject* CLASS::pseudoConstructor() { return new CLASS(); }                                      \
  void CLASS::rxInit() {                                                                              \
    PARENT::desc();                                                                                   \
    newNcRxClass(NCRX_WIDEN(#CLASS), PARENT::desc()->name(), DWGVER, MAINTVER, PROXY, &CLASS::pseudoConstructor, \
                 NCRX_WIDEN(#DXFNAME), NCRX_WIDEN(#APP));                                                             \
  }
