#include "drawingdata/ElemEntityRead.h"

#include "drawingdata/ElemFilterRows.h"
#include "drawingdata/LabelOwner.h"

void EmbeddedElemValues::Read(NcDbObjectId whatId) { ReadComparedValues(CRecordRead(whatId), values); }

void EmbeddedElemTexts::Read(NcDbObjectId whatId) {
  what = std::make_unique<CRecordRead>(whatId);
  what->GetTexts(kComparedCodes, values);
}

void ElemEntityRole::Read(NcDbObjectId id) {
  if (!identity.Any()) return;
  int code60 = 0;
  // Where KVE_WHAT holds the compared values, they are read in the walk of it that finds the role.
  if (identity.old) {
    what.GetInt(60, code60);
  } else {
    what.GetTextsAndInt(kComparedCodes, m_values, 60, code60);
    m_valuesRead = true;
  }
  role = GetLabelElem(id, code60, what, elem);
}

const wchar_t* const (&ElemEntityRole::Values() const)[6] {
  if (!m_valuesRead) {
    if (identity.old) m_old.emplace(identity.oldId);
    (m_old ? *m_old : what).GetTexts(kComparedCodes, m_values);
    m_valuesRead = true;
  }
  return m_values;
}

const std::vector<EmbeddedElemTexts>& ElemEntityRole::Embedded() const {
  if (!m_embeddedRead) {
    ReadEmbeddedValues(identity.recs, m_embedded);
    m_embeddedRead = true;
  }
  return m_embedded;
}
