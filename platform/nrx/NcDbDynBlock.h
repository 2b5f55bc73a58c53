#pragma once
// The host offers here: the dynamic-block view of a block reference and its properties (visibility states,
// linear distances, lists of values), each with a name, a value type, a current value and allowed values.
// Our stand-in: the parameters are a record "KV_DYNAMIC_BLOCK" of the definition's extension dictionary and
// a reference's current values a record "KV_DYNAMIC_VALUES" of its own; no anonymous blocks are made.

#include <string>
#include <vector>

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcRx.h"

// A property value: type 1 a text, 40 a real, 0 none (the host's value type codes as the module reads them).
class NcDbEvalVariant {
 public:
  NcDbEvalVariant() = default;
  explicit NcDbEvalVariant(const wchar_t* text) : m_type(1), m_text(text ? text : L"") {}
  explicit NcDbEvalVariant(double real) : m_type(40), m_real(real) {}
  short restype() const { return m_type; }
  const wchar_t* textValue() const { return m_text.c_str(); }
  double realValue() const { return m_real; }
  bool operator==(const NcDbEvalVariant& other) const {
    return m_type == other.m_type && (m_type == 1 ? m_text == other.m_text : m_real == other.m_real);
  }

 private:
  short m_type = 0;
  std::wstring m_text;
  double m_real = 0;
};
using NcDbEvalVariantArray = std::vector<NcDbEvalVariant>;

class NcDbDynBlockReferenceProperty {
 public:
  NcDbDynBlockReferenceProperty(NcDbObjectId ref, const std::wstring& name, short type, NcDbEvalVariant value,
                                NcDbEvalVariantArray allowed)
      : m_ref(ref), m_name(name), m_type(type), m_value(std::move(value)), m_allowed(std::move(allowed)) {}
  const wchar_t* propertyName() const { return m_name.c_str(); }
  short propertyType() const { return m_type; }
  NcDbEvalVariant value() const { return m_value; }
  // Refused (eInvalidInput) for a value of another type or outside a non-empty allowed list.
  Nc::ErrorStatus setValue(const NcDbEvalVariant& value);
  Nc::ErrorStatus getAllowedValues(NcDbEvalVariantArray& values) const {
    values = m_allowed;
    return Nc::eOk;
  }

 private:
  NcDbObjectId m_ref;
  std::wstring m_name;
  short m_type;
  NcDbEvalVariant m_value;
  NcDbEvalVariantArray m_allowed;
};
using NcDbDynBlockReferencePropertyArray = std::vector<NcDbDynBlockReferenceProperty>;

class NcDbDynBlockReference {
 public:
  explicit NcDbDynBlockReference(NcDbObjectId blockRefId) : m_ref(blockRefId) {}
  bool isDynamicBlock() const;
  // The properties in definition order, each with the reference's current value (the default when unset).
  void getBlockProperties(NcDbDynBlockReferencePropertyArray& props) const;
  NcDbObjectId dynamicBlockTableRecord() const;
  NcDbObjectId blockId() const { return m_ref; }

 private:
  NcDbObjectId m_ref;
};

namespace nrx {
// Gives a block definition a dynamic parameter (fixtures and tests: the module never defines one).
Nc::ErrorStatus addDynBlockParameter(NcDbObjectId blockDef, const wchar_t* name, const NcDbEvalVariant& defaultValue,
                                     const NcDbEvalVariantArray& allowed = {});
// Gives target (a block definition) the parameters of source (of any database), as a block defined from
// a dynamic block's drawing takes them; a target whose source has none keeps its own.
Nc::ErrorStatus copyDynBlockParameters(NcDbObjectId source, NcDbObjectId target);
}  // namespace nrx
