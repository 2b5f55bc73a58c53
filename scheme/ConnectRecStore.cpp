#include "scheme/ConnectRecStore.h"

ConnectRec* CConnectRecStore::New() {
  ConnectRec* rec = m_free;
  if (rec) {
    m_free = rec->next;
  } else {
    if (m_usedInLast == kBlockRecs) {
      m_blocks.push_back(std::make_unique_for_overwrite<ConnectRec[]>(kBlockRecs));
      m_usedInLast = 0;
    }
    rec = &m_blocks.back()[m_usedInLast++];
  }
  ResetConnectRec(*rec);
  return rec;
}

void CConnectRecStore::Release(ConnectRec*& head) {
  if (!head) return;
  ConnectRec* last = head;
  while (last->next) last = last->next;
  last->next = m_free;
  m_free = head;
  head = nullptr;
}
