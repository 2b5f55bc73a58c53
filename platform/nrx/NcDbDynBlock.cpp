#include "platform/nrx/NcDbDynBlock.h"

#include <algorithm>
#include <utility>

#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/Resbuf.h"

namespace {

const wchar_t* const kDefinitionRecord = L"KV_DYNAMIC_BLOCK";
const wchar_t* const kValuesRecord = L"KV_DYNAMIC_VALUES";

// Record codes: 1 name, 70 type; a value is 2 (text) or 40 (real), an allowed value 3 or 41.
resbuf* ReadRecord(NcDbObjectId owner, const wchar_t* name) {
  NcDbObjectId dictId;
  {
    NcDbObjectPointer<NcDbObject> obj(owner, NcDb::kForRead);
    if (obj.openStatus() != Nc::eOk) return nullptr;
    dictId = obj->extensionDictionary();
  }
  NcDbObjectPointer<NcDbDictionary> dict(dictId, NcDb::kForRead);
  NcDbObjectId recId;
  if (dict.openStatus() != Nc::eOk || dict->getAt(name, recId) != Nc::eOk) return nullptr;
  NcDbObjectPointer<NcDbXrecord> rec(recId, NcDb::kForRead);
  resbuf* chain = nullptr;
  if (rec.openStatus() == Nc::eOk) rec->rbChain(&chain);
  return chain;
}

Nc::ErrorStatus WriteRecord(NcDbObjectId owner, const wchar_t* name, const resbuf* chain) {
  NcDbObjectId dictId;
  {
    NcDbObjectPointer<NcDbObject> obj(owner, NcDb::kForWrite);
    if (obj.openStatus() != Nc::eOk) return obj.openStatus();
    if (obj->extensionDictionary().isNull() || obj->extensionDictionary().isErased())
      if (Nc::ErrorStatus es = obj->createExtensionDictionary(); es != Nc::eOk) return es;
    dictId = obj->extensionDictionary();
  }
  NcDbObjectPointer<NcDbDictionary> dict(dictId, NcDb::kForWrite);
  if (dict.openStatus() != Nc::eOk) return dict.openStatus();
  NcDbObjectId recId;
  if (dict->getAt(name, recId) != Nc::eOk) {
    auto* rec = new NcDbXrecord();
    if (Nc::ErrorStatus es = dict->setAt(name, rec, recId); es != Nc::eOk) {
      delete rec;
      return es;
    }
    rec->close();
  }
  NcDbObjectPointer<NcDbXrecord> rec(recId, NcDb::kForWrite);
  if (rec.openStatus() != Nc::eOk) return rec.openStatus();
  return rec->setFromRbChain(*chain);
}

NcDbEvalVariant ValueOf(const resbuf* rb) {
  return rb->restype == 2 || rb->restype == 3 ? NcDbEvalVariant(rb->resval.rstring)
                                               : NcDbEvalVariant(rb->resval.rreal);
}

void Append(resbuf*& head, resbuf*& tail, resbuf* rb) {
  (tail ? tail->rbnext : head) = rb;
  tail = rb;
}

void AppendValue(resbuf*& head, resbuf*& tail, const NcDbEvalVariant& v, bool allowed) {
  if (v.restype() == 1) Append(head, tail, ncutBuildList(allowed ? 3 : 2, v.textValue(), 0));
  else Append(head, tail, ncutBuildList(allowed ? 41 : 40, v.realValue(), 0));
}

struct Parameter {
  std::wstring name;
  short type = 0;
  NcDbEvalVariant value;
  NcDbEvalVariantArray allowed;
};

std::vector<Parameter> ReadParameters(NcDbObjectId owner, const wchar_t* record) {
  std::vector<Parameter> params;
  resbuf* chain = ReadRecord(owner, record);
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    if (rb->restype == 1) params.push_back({rb->resval.rstring ? rb->resval.rstring : L"", 0, {}, {}});
    else if (params.empty()) continue;
    else if (rb->restype == 70) params.back().type = rb->resval.rint;
    else if (rb->restype == 2 || rb->restype == 40) params.back().value = ValueOf(rb);
    else if (rb->restype == 3 || rb->restype == 41) params.back().allowed.push_back(ValueOf(rb));
  }
  ncutRelRb(chain);
  return params;
}

NcDbObjectId DefinitionOf(NcDbObjectId ref) {
  NcDbObjectPointer<NcDbBlockReference> br(ref, NcDb::kForRead);
  return br.openStatus() == Nc::eOk ? br->blockTableRecord() : NcDbObjectId();
}

}  // namespace

bool NcDbDynBlockReference::isDynamicBlock() const {
  const NcDbObjectId def = DefinitionOf(m_ref);
  return !def.isNull() && !ReadParameters(def, kDefinitionRecord).empty();
}

NcDbObjectId NcDbDynBlockReference::dynamicBlockTableRecord() const { return DefinitionOf(m_ref); }

void NcDbDynBlockReference::getBlockProperties(NcDbDynBlockReferencePropertyArray& props) const {
  props.clear();
  const NcDbObjectId def = DefinitionOf(m_ref);
  if (def.isNull()) return;
  const std::vector<Parameter> current = ReadParameters(m_ref, kValuesRecord);
  for (const Parameter& p : ReadParameters(def, kDefinitionRecord)) {
    NcDbEvalVariant value = p.value;
    for (const Parameter& c : current)
      if (c.name == p.name && c.value.restype() == p.type) value = c.value;
    props.emplace_back(m_ref, p.name, p.type, value, p.allowed);
  }
}

Nc::ErrorStatus NcDbDynBlockReferenceProperty::setValue(const NcDbEvalVariant& value) {
  if (value.restype() != m_type) return Nc::eInvalidInput;
  if (!m_allowed.empty() && std::find(m_allowed.begin(), m_allowed.end(), value) == m_allowed.end())
    return Nc::eInvalidInput;
  std::vector<Parameter> current = ReadParameters(m_ref, kValuesRecord);
  bool found = false;
  for (Parameter& c : current)
    if (c.name == m_name) c.value = value, found = true;
  if (!found) current.push_back({m_name, m_type, value, {}});
  resbuf *head = nullptr, *tail = nullptr;
  for (const Parameter& c : current) {
    Append(head, tail, ncutBuildList(1, c.name.c_str(), 0));
    AppendValue(head, tail, c.value, false);
  }
  const Nc::ErrorStatus es = WriteRecord(m_ref, kValuesRecord, head);
  ncutRelRb(head);
  if (es == Nc::eOk) m_value = value;
  return es;
}

Nc::ErrorStatus nrx::addDynBlockParameter(NcDbObjectId blockDef, const wchar_t* name,
                                          const NcDbEvalVariant& defaultValue, const NcDbEvalVariantArray& allowed) {
  resbuf* head = ReadRecord(blockDef, kDefinitionRecord);
  resbuf* tail = head;
  while (tail && tail->rbnext) tail = tail->rbnext;
  Append(head, tail, ncutBuildList(1, name, 70, static_cast<int>(defaultValue.restype()), 0));
  tail = tail->rbnext;
  AppendValue(head, tail, defaultValue, false);
  for (const NcDbEvalVariant& v : allowed) AppendValue(head, tail, v, true);
  const Nc::ErrorStatus es = WriteRecord(blockDef, kDefinitionRecord, head);
  ncutRelRb(head);
  return es;
}

Nc::ErrorStatus nrx::copyDynBlockParameters(NcDbObjectId source, NcDbObjectId target) {
  resbuf* chain = ReadRecord(source, kDefinitionRecord);
  if (!chain) return Nc::eOk;
  const Nc::ErrorStatus es = WriteRecord(target, kDefinitionRecord, chain);
  ncutRelRb(chain);
  return es;
}
