#include "platform/nrx/NcRx.h"

#include <algorithm>
#include <cwctype>
#include <string_view>

namespace {

// Looked up by a name's characters as given, with no copy of the name made for the look-up.
struct ClassRegistry {
  std::map<std::wstring, NcRxClass*, std::less<>> byName;
  // Upper-case DXF name to class, for readers that meet a type name per object.
  std::map<std::wstring, NcRxClass*> byDxfName;
  ~ClassRegistry() {
    for (auto& [name, cls] : byName) delete cls;
  }
};

ClassRegistry& registry() {
  static ClassRegistry r;
  return r;
}

std::wstring upperAscii(std::wstring s) {
  for (auto& c : s)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  return s;
}

}  // namespace

const wchar_t* ncadErrorStatusText(Nc::ErrorStatus es) {
  switch (es) {
#define KV_ES(name) \
  case Nc::name:    \
    return NCRX_WIDEN(#name);
    KV_ES(eOk) KV_ES(eNotImplementedYet) KV_ES(eNotApplicable) KV_ES(eInvalidInput) KV_ES(eOutOfMemory)
    KV_ES(eBufferTooSmall) KV_ES(eInvalidOpenState) KV_ES(eNullObjectPointer) KV_ES(eNullObjectId)
    KV_ES(eNullHandle) KV_ES(eBadDxfSequence) KV_ES(eEndOfFile) KV_ES(eFilerError) KV_ES(eInvalidDxfCode)
    KV_ES(eDwgNeedsRecovery) KV_ES(eFileNotFound) KV_ES(eFileAccessErr) KV_ES(eNoDatabase) KV_ES(eWrongDatabase)
    KV_ES(eAlreadyInDb) KV_ES(eNotInDatabase) KV_ES(eKeyNotFound) KV_ES(eDuplicateKey) KV_ES(eInvalidKey)
    KV_ES(eContainerNotEmpty) KV_ES(eIllegalReplacement) KV_ES(eCannotScaleNonUniformly)
    KV_ES(eDegenerateGeometry) KV_ES(eNotOpenForRead) KV_ES(eNotOpenForWrite) KV_ES(eNotOpenForNotify)
    KV_ES(eWasErased) KV_ES(eWasNotErased) KV_ES(ePermanentlyErased) KV_ES(eWasOpenForRead)
    KV_ES(eWasOpenForWrite) KV_ES(eWasOpenForUndo) KV_ES(eWasNotifying) KV_ES(eWasOpenForNotify)
    KV_ES(eWrongObjectType) KV_ES(eInvalidIndex) KV_ES(eNotThatKindOfClass) KV_ES(eLockViolation) KV_ES(eOnLockedLayer)
#undef KV_ES
  }
  return L"eUnknownStatus";
}

NcRxClass* NcRxObject::desc() {
  static NcRxClass* cls = newNcRxClass(L"AcRxObject", L"", 0, 0, 0, nullptr, L"", L"");
  return cls;
}

NcRxClass* NcRxObject::isA() const { return NcRxObject::desc(); }

bool NcRxObject::isKindOf(const NcRxClass* aClass) const {
  const NcRxClass* mine = isA();
  return mine && aClass && mine->isDerivedFrom(aClass);
}

NcRxClass::NcRxClass(const wchar_t* name, const wchar_t* parentName, int dwgVersion, int maintVersion,
                     int proxyFlags, Creator creator, const wchar_t* dxfName, const wchar_t* appName, bool builtIn)
    : m_name(name ? name : L""),
      m_parentName(parentName ? parentName : L""),
      m_dxfName(dxfName ? dxfName : L""),
      m_appName(appName ? appName : L""),
      m_dwgVersion(dwgVersion),
      m_maintVersion(maintVersion),
      m_proxyFlags(proxyFlags),
      m_creator(creator),
      m_builtIn(builtIn) {}

NcRxClass* NcRxClass::desc() {
  static NcRxClass* cls = newNcRxClass(L"AcRxClass", L"AcRxObject", 0, 0, 0, nullptr, L"", L"");
  return cls;
}

NcRxClass* NcRxClass::isA() const { return NcRxClass::desc(); }

bool NcRxClass::isDerivedFrom(const NcRxClass* other) const {
  for (const NcRxClass* c = this; c; c = c->m_parent)
    if (c == other) return true;
  return false;
}

NcRxClass* NcRxClass::find(const wchar_t* className) {
  if (!className) return nullptr;
  auto& m = registry().byName;
  auto it = m.find(std::wstring_view(className));
  return it == m.end() ? nullptr : it->second;
}

NcRxClass* NcRxClass::findByDxfName(const std::wstring& dxfName) {
  auto& m = registry().byDxfName;
  auto it = m.find(upperAscii(dxfName));
  return it == m.end() ? nullptr : it->second;
}

namespace {
NcRxClass* registerClass(const wchar_t* className, const wchar_t* parentClassName, int dwgVersion, int maintVersion,
                         int proxyFlags, NcRxClass::Creator creator, const wchar_t* dxfName, const wchar_t* appName) {
  if (NcRxClass* existing = NcRxClass::find(className)) return existing;
  // The host's own classes carry the "Ac" lineage prefix; everything else is an application's class.
  std::wstring n = className ? className : L"";
  bool builtIn = n.rfind(L"AcRx", 0) == 0 || n.rfind(L"AcDb", 0) == 0;
  auto* cls = new NcRxClass(className, parentClassName, dwgVersion, maintVersion, proxyFlags, creator, dxfName,
                            appName, builtIn);
  registry().byName[n] = cls;
  if (dxfName && *dxfName) registry().byDxfName.emplace(upperAscii(dxfName), cls);
  ncrxBuildClassHierarchy();
  return cls;
}
}  // namespace

NcRxClass* newNcRxClass(const wchar_t* className, const wchar_t* parentClassName, int dwgVersion, int maintVersion,
                        int proxyFlags, NcRxClass::Creator creator, const wchar_t* dxfName, const wchar_t* appName) {
  return registerClass(className, parentClassName, dwgVersion, maintVersion, proxyFlags, creator, dxfName, appName);
}

NcRxClass* newNcRxClass(const wchar_t* className, const wchar_t* parentClassName, int proxyFlags,
                        NcRxClass::Creator creator, const wchar_t* dxfName, const wchar_t* appName) {
  return registerClass(className, parentClassName, 0, 0, proxyFlags, creator, dxfName, appName);
}

void ncrxBuildClassHierarchy() {
  for (auto& [name, cls] : registry().byName) {
    auto it = registry().byName.find(cls->m_parentName);
    cls->m_parent = (it == registry().byName.end() || it->second == cls) ? nullptr : it->second;
  }
}

void deleteNcRxClass(NcRxClass* pClass) {
  if (!pClass) return;
  auto& m = registry().byName;
  auto it = std::find_if(m.begin(), m.end(), [&](auto& e) { return e.second == pClass; });
  if (it == m.end()) return;
  m.erase(it);
  auto& byDxf = registry().byDxfName;
  for (auto d = byDxf.begin(); d != byDxf.end();) d = d->second == pClass ? byDxf.erase(d) : std::next(d);
  for (auto& [name, cls] : m)
    if (cls->myParent() == pClass) ncrxBuildClassHierarchy();
  delete pClass;
}

NcRxDictionary::~NcRxDictionary() {
  for (auto& [k, v] : m_map) delete v;
}

NcRxObject* NcRxDictionary::at(const wchar_t* key) const {
  if (!key) return nullptr;
  auto it = m_map.find(key);
  return it == m_map.end() ? nullptr : it->second;
}

NcRxObject* NcRxDictionary::atPut(const wchar_t* key, NcRxObject* obj) {
  NcRxObject*& slot = m_map[key ? key : L""];
  NcRxObject* old = slot;
  slot = obj;
  return old;
}

NcRxObject* NcRxDictionary::remove(const wchar_t* key) {
  if (!key) return nullptr;
  auto it = m_map.find(key);
  if (it == m_map.end()) return nullptr;
  NcRxObject* obj = it->second;
  m_map.erase(it);
  return obj;
}

NcRxDictionary* ncrxServiceDictionary() {
  static NcRxDictionary services;
  return &services;
}

NcRxObject* ncrxRegisterService(const wchar_t* serviceName) {
  NcRxDictionary* d = ncrxServiceDictionary();
  if (NcRxObject* existing = d->at(serviceName)) return existing;
  auto* service = new NcRxObject();
  d->atPut(serviceName, service);
  return service;
}

bool ncrxServiceIsRegistered(const wchar_t* serviceName) { return ncrxServiceDictionary()->has(serviceName); }
