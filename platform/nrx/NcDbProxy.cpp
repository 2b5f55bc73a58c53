#include "platform/nrx/NcDbProxy.h"

#include <algorithm>
#include <charconv>

#include "platform/nrx/NrxInternal.h"

NCDB_BUILTIN_MEMBERS(NcDbProxyObject, NcDbObject, L"AcDbProxyObject", L"ACAD_PROXY_OBJECT")
NCDB_BUILTIN_MEMBERS(NcDbProxyEntity, NcDbEntity, L"AcDbProxyEntity", L"ACAD_PROXY_ENTITY")

NcDbObjectIdArray NcDbProxyData::ownedIds(NcDbDatabase* db) const {
  NcDbObjectIdArray ids;
  if (!db) return ids;
  for (const NcDxfGroup& g : groups) {
    if (g.code != 350 && g.code != 360) continue;
    std::uint64_t h = 0;
    auto r = std::from_chars(g.value.data(), g.value.data() + g.value.size(), h, 16);
    if (r.ec != std::errc() || h == 0) continue;
    if (NcDbStub* s = db->stubForHandle(h, false)) ids.push_back(NcDbObjectId(s));
  }
  return ids;
}

Nc::ErrorStatus NcDbProxyData::dwgOut(NcDbDwgFiler* f) const {
  f->writeString(nrx::fromUtf8(dxfName));
  f->writeUInt32(static_cast<std::uint32_t>(groups.size()));
  for (const NcDxfGroup& g : groups) {
    f->writeInt32(g.code);
    f->writeBytes(g.value.data(), static_cast<std::uint32_t>(g.value.size()));
  }
  return f->filerStatus();
}

Nc::ErrorStatus NcDbProxyData::dwgIn(NcDbDwgFiler* f) {
  std::wstring name;
  std::uint32_t n = 0;
  f->readString(name);
  f->readUInt32(&n);
  std::vector<NcDxfGroup> gs;
  for (std::uint32_t i = 0; i < n && f->filerStatus() == Nc::eOk; ++i) {
    NcDxfGroup g;
    std::int32_t code = 0;
    std::uint32_t len = 0;
    f->readInt32(&code);
    f->readUInt32(&len);
    if (f->filerStatus() != Nc::eOk || len > (1u << 24)) break;
    g.code = code;
    g.value.resize(len);
    f->readBytes(g.value.data(), len);
    gs.push_back(std::move(g));
  }
  if (f->filerStatus() != Nc::eOk) return f->filerStatus();
  dxfName = nrx::toUtf8(name);
  groups = std::move(gs);
  return Nc::eOk;
}

namespace {
// Keeps every group of the object; the base data are read from them as well.
template <class Base>
Nc::ErrorStatus readProxy(Base* self, NcDbProxyData& data, NcDbDxfFiler* f) {
  std::size_t start = f->position();
  Nc::ErrorStatus es = self->NcDbObject::dxfInFields(f);
  data.groups = f->rawGroups(start, f->endPosition());
  f->setPosition(f->endPosition());
  return es;
}

// Written as read; an object the file gave no handle or owner gets its own first, so the save names it.
// An extension dictionary given to the object after it was read is named in its head as well, where the
// file's own groups would name one.
void writeProxy(const NcDbObject* self, const NcDbProxyData& data, NcDbDxfFiler* f) {
  auto head = std::find_if(data.groups.begin(), data.groups.end(), [](const NcDxfGroup& g) { return g.code == 100; });
  auto has = [&](int code) {
    return std::any_of(data.groups.begin(), head, [code](const NcDxfGroup& g) { return g.code == code; });
  };
  const bool namesXdict = std::any_of(data.groups.begin(), head, [](const NcDxfGroup& g) {
    return g.code == 102 && g.value == "{ACAD_XDICTIONARY";
  });
  const NcDbObjectId xdict = self->extensionDictionary();
  const bool addXdict = !namesXdict && xdict.isValid() && !xdict.isErased();
  // The reader takes a handle only from the first groups after the type (a 5 further on is some other value).
  const bool handled = std::any_of(data.groups.begin(), data.groups.begin() + std::min<std::ptrdiff_t>(3, head - data.groups.begin()),
                                   [](const NcDxfGroup& g) { return g.code == 5 || g.code == 105; });
  if (!handled) f->writeHandle(5, self->handle());
  auto& out = f->written();
  const std::size_t first = out.size();
  // The dictionary goes before the owner (the head's 330 outside a 102 group, or the first 100).
  auto at = data.groups.begin();
  if (addXdict) {
    bool inGroup = false;
    for (; at != head; ++at) {
      if (at->code == 102) inGroup = at->value != "}";
      else if (at->code == 330 && !inGroup) break;
    }
  }
  out.insert(out.end(), data.groups.begin(), at);
  if (addXdict) {
    f->writeString(102, L"{ACAD_XDICTIONARY");
    f->writeObjectId(360, xdict);
    f->writeString(102, L"}");
  }
  if (!has(330) && !self->ownerId().isNull()) f->writeObjectId(330, self->ownerId());
  out.insert(out.end(), at, data.groups.end());
  // The handle goes first, ahead of what the file put before it: the owner is placed after it below, and the
  // reader would not take a handle pushed past the first groups.
  if (handled) {
    auto from = out.begin() + static_cast<std::ptrdiff_t>(first);
    auto handle = std::find_if(from, out.end(), [](const NcDxfGroup& g) { return g.code == 5 || g.code == 105; });
    if (handle != out.end()) std::rotate(from, handle, handle + 1);
  }
  // The handle and the owner are the object's: a file's empty or repeated handle was replaced at reading, and an
  // owner the file did not give or that did not exist was set. Group 105 holds the handle of a dimension style
  // only: other readers take one of another kind for no handle.
  for (std::size_t k = first; k < out.size() && k < first + 3; ++k)
    if (out[k].code == 5 || out[k].code == 105) {
      out[k].code = data.dxfName == "DIMSTYLE" ? 105 : 5;
      out[k].value = NcDbDxfFiler::formatHandle(self->handle().value());
    }
  if (self->ownerId().isNull()) return;
  // The owner stands where readers take it: after the handle and the application data that follow it.
  std::size_t place = first;
  while (place < out.size() && (out[place].code == 5 || out[place].code == 105)) ++place;
  while (place < out.size() && out[place].code == 102) {
    const bool opens = out[place].value != "}";
    ++place;
    if (opens)
      while (place < out.size() && !(out[place].code == 102 && out[place].value == "}")) ++place;
  }
  bool inGroup = false;
  for (std::size_t k = first; k < out.size() && out[k].code != 100; ++k) {
    if (out[k].code == 102) inGroup = out[k].value != "}";
    else if (out[k].code == 330 && !inGroup && k != place) {
      out.erase(out.begin() + static_cast<std::ptrdiff_t>(k));
      if (k < place) --place;
      --k;
    }
  }
  const std::string owner = NcDbDxfFiler::formatHandle(self->ownerId().handle().value());
  if (place < out.size() && out[place].code == 330) out[place].value = owner;
  else out.insert(out.begin() + static_cast<std::ptrdiff_t>(std::min(place, out.size())), NcDxfGroup{330, owner});
}
}  // namespace

Nc::ErrorStatus NcDbProxyObject::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbObject::dwgOutFields(f);
  return m_data.dwgOut(f);
}
Nc::ErrorStatus NcDbProxyObject::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbObject::dwgInFields(f); es != Nc::eOk) return es;
  return m_data.dwgIn(f);
}
Nc::ErrorStatus NcDbProxyObject::dxfInFields(NcDbDxfFiler* f) { return readProxy(this, m_data, f); }
Nc::ErrorStatus NcDbProxyObject::dxfOutFields(NcDbDxfFiler* f) const {
  writeProxy(this, m_data, f);
  return f->filerStatus();
}

Nc::ErrorStatus NcDbProxyEntity::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbEntity::dwgOutFields(f);
  return m_data.dwgOut(f);
}
Nc::ErrorStatus NcDbProxyEntity::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
  return m_data.dwgIn(f);
}
Nc::ErrorStatus NcDbProxyEntity::dxfInFields(NcDbDxfFiler* f) { return readProxy(this, m_data, f); }
Nc::ErrorStatus NcDbProxyEntity::dxfOutFields(NcDbDxfFiler* f) const {
  const std::size_t first = f->written().size();
  writeProxy(this, m_data, f);
  // Other readers take for an entity only what has the entity's subclass: one the file gave none gets it, on
  // layer 0, before its own subclasses.
  auto& out = f->written();
  const auto from = out.begin() + static_cast<std::ptrdiff_t>(first);
  if (std::none_of(from, out.end(), [](const NcDxfGroup& g) { return g.code == 100 && g.value == "AcDbEntity"; })) {
    const auto at = std::find_if(from, out.end(), [](const NcDxfGroup& g) { return g.code == 100; });
    out.insert(at, {NcDxfGroup{100, "AcDbEntity"}, NcDxfGroup{8, "0"}});
  }
  return f->filerStatus();
}
