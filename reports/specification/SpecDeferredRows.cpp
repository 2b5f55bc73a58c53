#include "reports/specification/SpecDeferredRows.h"

void CDeferredRows::Complete(const SpecDevList& merged) {
  for (const auto& d : merged) {
    Complete(*d);
    for (SpecRows* l : {&d->m_lstSources, &d->m_lstConverters, &d->m_lstCommuts, &d->m_lstMeasureTransfs,
                        &d->m_lstVarSchemeElems, &d->m_lstMountElems, &d->m_lstCabelSupports, &d->m_lstConnections})
      for (auto& r : *l) Complete(*r);
  }
}

void CDeferredRows::Disown() {
  for (auto& entry : m_rows) {
    SumRecNode& row = *entry.first;
    row.m_pElem = nullptr;
    row.m_pSchemeElem = nullptr;
    row.m_pConnection = nullptr;
  }
  m_rows.clear();
}

void CDeferredRows::Complete(SumRecNode& r) {
  auto it = m_rows.find(&r);
  if (it == m_rows.end()) return;
  const Row d = it->second;
  d.make(r, d.id, d.read);
  m_rows.erase(it);
}
