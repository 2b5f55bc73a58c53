#include "drawingdata/Blocks.h"

#include <cwchar>
#include <memory>
#include <utility>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdEditor.h"

namespace {

// Visits every attribute of the reference opened in the mode until visit answers true.
template <class Visit>
void ForEachAttribute(NcDbObjectId refId, NcDb::OpenMode mode, Visit visit) {
  NcDbBlockReference* ref = nullptr;
  if (!OpenBlockRef(refId, ref)) return;
  std::unique_ptr<NcDbObjectIterator> it(ref->attributeIterator());
  for (; it && !it->done(); it->step()) {
    NcDbObjectPointer<NcDbAttribute> att(it->objectId(), mode);
    if (att.openStatus() == Nc::eOk && visit(att.object())) break;
  }
  ref->close();
}

// The properties of a dynamic reference; false (no properties) for anything else.
bool DynProperties(NcDbObjectId id, NcDbDynBlockReferencePropertyArray& props) {
  NcDbDynBlockReference* dyn = nullptr;
  const bool dynamic = GetDynBlockRef(id, dyn);
  if (dynamic) dyn->getBlockProperties(props);
  delete dyn;
  return dynamic;
}

// The current value of the first property with the name and type; null when there is none.
bool FindDynValue(NcDbObjectId id, const wchar_t* name, short type, NcDbEvalVariant& value) {
  NcDbDynBlockReferencePropertyArray props;
  if (!DynProperties(id, props)) return false;
  for (const NcDbDynBlockReferenceProperty& prop : props) {
    if (prop.propertyType() != type || std::wcscmp(prop.propertyName(), name) != 0) continue;
    value = prop.value();
    return true;
  }
  return false;
}

}  // namespace

bool GetDynBlockRef(NcDbObjectId id, NcDbDynBlockReference*& dyn) {
  dyn = nullptr;
  if (!IsBlockRef(id)) return false;
  dyn = new NcDbDynBlockReference(id);
  return dyn->isDynamicBlock();
}

int SetDynBlockPropText(NcDbObjectId id, const wchar_t* name, const wchar_t* value) {
  NcDbDynBlockReferencePropertyArray props;
  if (!DynProperties(id, props)) return -1;
  for (NcDbDynBlockReferenceProperty& prop : props) {
    if (prop.propertyType() != 1 || std::wcscmp(prop.propertyName(), name) != 0) continue;
    NcDbEvalVariantArray allowed;
    prop.getAllowedValues(allowed);
    for (const NcDbEvalVariant& v : allowed) {
      if (std::wcscmp(v.textValue(), value) != 0) continue;
      prop.setValue(v);
      return 1;
    }
  }
  return -1;
}

int GetDynBlockPropReal(NcDbObjectId id, const wchar_t* name, double& value) {
  value = 0.0;
  NcDbEvalVariant v;
  if (!FindDynValue(id, name, 40, v)) return -1;
  value = v.realValue();
  return 1;
}

int GetDynBlockPropReal(const ads_name ename, const wchar_t* name, double& value) {
  return GetDynBlockPropReal(IdFromEName(ename), name, value);
}

int GetDynBlockPropString(NcDbObjectId id, const wchar_t* name, CString& value) {
  value = L"";
  NcDbEvalVariant v;
  if (!FindDynValue(id, name, 1, v)) return -1;
  value = v.textValue();
  return 1;
}

int GetDynBlockPropString(const ads_name ename, const wchar_t* name, CString& value) {
  return GetDynBlockPropString(IdFromEName(ename), name, value);
}

bool OpenBlockRef(NcDbObjectId id, NcDbBlockReference*& ref) {
  ref = nullptr;
  return id.isValid() && ncdbOpenObject(ref, id, NcDb::kForRead) == Nc::eOk;
}

bool IsBlockRef(NcDbObjectId id) {
  NcDbBlockReference* ref = nullptr;
  if (!OpenBlockRef(id, ref)) return false;
  ref->close();
  return true;
}

bool GetBlockRefPosition(NcDbObjectId id, double pos[3]) {
  if (id.isNull() || !id.isValid()) return false;
  NcDbBlockReference* ref = nullptr;
  if (OpenBlockRef(id, ref)) {
    const NcGePoint3d p = ref->position();
    ref->close();
    pos[0] = p.x, pos[1] = p.y, pos[2] = p.z;
    return true;
  }
  NcGePoint3d lower, upper;
  if (GetEntExtents(id, lower, upper)) {
    pos[0] = (lower.x + upper.x) / 2;
    pos[1] = (lower.y + upper.y) / 2;
  }
  return false;
}

bool GetBlockRefPosition(const ads_name ename, double pos[3]) {
  IsValidEName(ename);  // for its diagnostic lines only
  return GetBlockRefPosition(IdFromEName(ename), pos);
}

void GetBlockRefScale(NcGeScale3d& scale, NcDbObjectId id) {
  scale = NcGeScale3d(1, 1, 1);
  NcDbBlockReference* ref = nullptr;
  if (!OpenBlockRef(id, ref)) return;
  scale = ref->scaleFactors();
  ref->close();
}

void GetBlockRefScale(NcGeScale3d& scale, const ads_name ename) { GetBlockRefScale(scale, IdFromEName(ename)); }

int SetBlockRefScale(NcDbObjectId id, const NcGeScale3d& scale) {
  NcDbObjectPointer<NcDbBlockReference> ref(id, NcDb::kForWrite);
  if (ref.openStatus() != Nc::eOk) return ref.openStatus();
  ref->setScaleFactors(scale.sx == 0.0 ? NcGeScale3d(1, 1, 1) : scale);
  return 0;
}

void GetBlockRefName(CString& name, NcDbObjectId id) {
  name = L"";
  NcDbBlockTableRecord* def = nullptr;
  if (OpenBlockRefDefinition(id, def, NcDb::kForRead) != Nc::eOk) return;
  const wchar_t* text = nullptr;
  if (def->getName(text) == Nc::eOk && text) name = text;
  def->close();
}

void GetBlockRefName(CString& name, const ads_name ename) { GetBlockRefName(name, IdFromEName(ename)); }

void GetBlockRefAttIds(NcDbObjectId& attId, NcDbObjectId refId, const wchar_t* tag) {
  attId = NcDbObjectId();
  ForEachAttribute(refId, NcDb::kForRead, [&](NcDbAttribute* att) {
    if (std::wcscmp(att->tag(), tag) != 0) return false;
    attId = att->objectId();
    return true;
  });
}

bool GetAttText(NcDbObjectId refId, const wchar_t* tag, CString& text) {
  bool found = false;
  ForEachAttribute(refId, NcDb::kForRead, [&](NcDbAttribute* att) {
    if (std::wcscmp(att->tag(), tag) != 0) return false;
    text = att->textString();
    return found = true;
  });
  return found;
}

bool GetAttText(const ads_name ref, const wchar_t* tag, CString& text) {
  return GetAttText(IdFromEName(ref), tag, text);
}

void SetAttText(NcDbObjectId refId, const wchar_t* tag, const wchar_t* text) {
  ForEachAttribute(refId, NcDb::kForWrite, [&](NcDbAttribute* att) {
    if (std::wcscmp(att->tag(), tag) != 0) return false;
    att->setTextString(text);
    return true;
  });
}

void SetAttText(const ads_name ref, const wchar_t* tag, const wchar_t* text) { SetAttText(IdFromEName(ref), tag, text); }

void ChangeBlockBasePoint(NcDbObjectId refId) {
  CString blockName;
  GetBlockRefName(blockName, refId);
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db || blockName.IsEmpty()) return;

  // The references of the block in the current space, with their insertion points.
  std::vector<std::pair<NcDbObjectId, NcGePoint3d>> refs;
  {
    NcDbObjectId spaceId;
    NcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, NcDb::kForRead) != Nc::eOk) return;
    table->getAt(db->tilemode() ? L"*Model_Space" : L"*Paper_Space", spaceId);
    table->close();
    NcDbObjectPointer<NcDbBlockTableRecord> space(spaceId, NcDb::kForRead);
    if (space.openStatus() != Nc::eOk) return;
    NcDbBlockTableRecordIterator* it = nullptr;
    if (space->newIterator(it) != Nc::eOk) return;
    for (; !it->done(); it->step()) {
      NcDbObjectId id;
      it->getEntityId(id);
      NcDbBlockReference* ref = nullptr;
      if (!OpenBlockRef(id, ref)) continue;
      const NcGePoint3d at = ref->position();
      ref->close();
      CString name;
      GetBlockRefName(name, id);
      if (name == blockName) refs.emplace_back(id, at);
    }
    delete it;
  }

  double p[3] = {0, 0, 0};
  GetBlockRefPosition(refId, p);
  NcGePoint3d q;
  if (GetPointInputFrom(nullptr, L"\nДЛЯ ВЫБРАННОГО БЛОКА ВВЕДИТЕ БАЗОВУЮ ТОЧКУ--->", 0, q) != RTNORM) return;
  const double dx = q.x - p[0], dy = q.y - p[1];

  NcDbBlockTableRecord* def = nullptr;
  if (OpenBlockRefDefinition(refId, def, NcDb::kForWrite) == Nc::eOk) {
    const NcGePoint3d o = def->origin();
    def->setOrigin({o.x + dx, o.y + dy, 0});
    def->close();
  }
  for (const auto& [id, r] : refs) {
    NcDbObjectPointer<NcDbBlockReference> ref(id, NcDb::kForWrite);
    if (ref.openStatus() == Nc::eOk) ref->setPosition({r.x + dx, r.y + dy, 0});
  }
}
