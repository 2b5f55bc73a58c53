#include "scheme/NderLinks.h"

#include <cwchar>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "platform/mfc/String.h"

NderLinkNode* NewNderLinkNode() {
  NderLinkNode* node = new NderLinkNode{};
  node->ownSide = 1;
  node->partnerSide = 0;
  node->ownNumber = 1;
  node->partnerNumber = 1;
  return node;
}

void FreeNderLinkList(NderLinkNode*& head) {
  while (head) {
    NderLinkNode* next = head->next;
    delete head;
    head = next;
  }
}

int NderPolusIndex(wchar_t letter) {
  const wchar_t* found = letter ? std::wcschr(L"ABCPNG", letter) : nullptr;
  return found ? static_cast<int>(found - L"ABCPNG") : -1;
}

NderLinkNode* GetNderLinkList(const ads_name elem) {
  NderLinkNode* head = nullptr;
  NderLinkNode** tail = &head;
  resbuf* names = GetExtDicRecNames(elem, L"KVE_NDER");
  for (const resbuf* rb = names; rb; rb = rb->rbnext) {
    const CString name = rb->resval.rstring;
    const int at = name.Find(L"KVE_NDER");
    const CString key = name.Mid(at + 8);
    if (key.GetLength() < 5) continue;
    ads_name partner = {0, 0};
    GetENameFromExtDic(elem, name.GetString(), 330, partner);
    const unsigned char ownSide = key[1] == L'2' ? 1 : 0;
    const unsigned char partnerSide = key[3] == L'2' ? 1 : 0;
    const int ownNumber = key[2] - L'0', partnerNumber = key[4] - L'0';
    NderLinkNode* node = head;
    for (; node; node = node->next)
      if (IsEqualEName(node->partner, partner) && node->ownSide == ownSide && node->partnerSide == partnerSide &&
          node->ownNumber == ownNumber && node->partnerNumber == partnerNumber)
        break;
    if (!node) {
      node = NewNderLinkNode();
      CopyEName(node->partner, partner);
      node->ownSide = ownSide;
      node->partnerSide = partnerSide;
      node->ownNumber = ownNumber;
      node->partnerNumber = partnerNumber;
      *tail = node;
      tail = &node->next;
    }
    const int pole = NderPolusIndex(key[0]);
    if (pole >= 0) node->poles[pole] = 1;
  }
  FreeRb(names);
  return head;
}
