#include "scheme/ConnectList.h"

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/win/MessageBox.h"
#include "scheme/PolusBind.h"

ConnectRec* NewConnectRec() { return new ConnectRec{}; }

void FreeConnectList(ConnectRec*& head) {
  while (head) {
    ConnectRec* next = head->next;
    delete head;
    head = next;
  }
}

namespace {

void CopyText(wchar_t* to, std::size_t size, const wchar_t* from) {
  std::wcsncpy(to, from ? from : L"", size - 1);
  to[size - 1] = L'\0';
}

ConnectRec*& LastLink(ConnectRec*& head) {
  ConnectRec** tail = &head;
  while (*tail) tail = &(*tail)->next;
  return *tail;
}

// A digit 1 to 9 of the key, else 0.
short KeyDigit(const std::wstring& name, std::size_t pos) {
  if (pos >= name.size() || name[pos] < L'1' || name[pos] > L'9') return 0;
  return static_cast<short>(name[pos] - L'0');
}

bool IsInactive(const ads_name partner) {
  int value = 0;
  return GetIntFromExtDic(partner, L"KVE_CONDITION", 67, value) && value != 0;
}

// The first entity reference at 330 and the direction tag of a record's chain; false without a 330.
bool ReadLink(const resbuf* chain, ads_name partner, std::wstring& tag) {
  bool found = false;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    if (rb->restype == 1 && tag.empty() && rb->resval.rstring) tag = rb->resval.rstring;
    if (rb->restype == 330 && !found) {
      ads_name_set(rb->resval.rlname, partner);
      found = true;
    }
  }
  return found;
}

bool HasPartner(const ConnectRec* head, const ads_name partner) {
  for (; head; head = head->next)
    if (IsEqualEName(head->Partner, partner)) return true;
  return false;
}

bool NamesEntity(const ads_name partner) {
  NcDbObjectId id;
  if (!ENameToId(partner, id) || !id.isValid() || id.isErased()) return false;
  NcRxClass* cls = id.objectClass();
  return cls && cls->isDerivedFrom(NcDbEntity::desc());
}

}  // namespace

ConnectRec* CopyConnectRec(const ConnectRec* source) {
  ConnectRec* copy = NewConnectRec();
  ads_name_set(source->Partner, copy->Partner);
  copy->PartnerSide = source->PartnerSide;
  copy->PartnerNumber = source->PartnerNumber;
  CopyText(copy->RecName, std::size(copy->RecName), source->RecName);
  return copy;
}

void AppendConnectList(ConnectRec*& head, const ConnectRec* source) {
  ConnectRec** tail = &LastLink(head);
  for (; source; source = source->next) {
    *tail = CopyConnectRec(source);
    tail = &(*tail)->next;
  }
}

ConnectRec* GetHardConnectList(const ads_name elem, const wchar_t* type, const wchar_t* poles, int number,
                               bool skipInactive) {
  CString key;
  if (number != 0)
    key.Format(L"%s%s%d", type, poles, number);
  else
    key.Format(L"%s%s", type, poles);
  NcDbObjectId elemId, dictId;
  NcDbObjectPointer<NcDbObject> obj;
  if (!ENameToId(elem, elemId) || obj.open(elemId, NcDb::kForRead) != Nc::eOk) {
    ncedAlert(L"GetHardConnectList: Неверный возврат указателя на элемент");
    return nullptr;
  }
  bool hasDict = GetExtDicId(obj.object(), dictId);
  obj.close();
  NcDbObjectPointer<NcDbDictionary> dict;
  if (!hasDict || dict.open(dictId, NcDb::kForRead) != Nc::eOk) {
    ncedAlert(L"GetHardConnectList: Ошибка при возврате указателя на словарь или нет словаря");
    return nullptr;
  }
  std::unique_ptr<NcDbDictionaryIterator> it(dict->newIterator());
  if (!it) {
    ncedAlert(L"GetHardConnectList: Ошибка при возврате указателя на итератор");
    return nullptr;
  }
  const short side = std::wstring(type) == L"KVE_NEXT" ? 1 : std::wstring(type) == L"KVE_PREV" ? 2 : 0;
  ConnectRec* head = nullptr;
  ConnectRec** tail = &head;
  for (; !it->done(); it->next()) {
    if (!std::wcsstr(it->name(), key.GetString())) continue;
    // Read access only: a link record another reader holds open must still count.
    NcDbObjectPointer<NcDbXrecord> rec(it->objectId(), NcDb::kForRead);
    if (!rec) {
      CString text;
      text.Format(L"GetHardConnectList: Ошибка при возврате указателя на запись. Status=%d",
                  static_cast<int>(rec.openStatus()));
      MessageBoxW(nullptr, text.GetString(), L"", MB_OK);
      FreeConnectList(head);
      return nullptr;
    }
    resbuf* chain = nullptr;
    rec->rbChain(&chain);
    rec.close();
    if (!chain) {
      MessageBoxW(nullptr, L"GetHardConnectList: Ошибки при возврате списка ppRb", L"", MB_OK);
      FreeConnectList(head);
      return nullptr;
    }
    ads_name partner;
    std::wstring tag;
    bool found = ReadLink(chain, partner, tag);
    ncutRelRb(chain);
    if (!found || !IsValidEName(partner) || (skipInactive && IsInactive(partner))) continue;
    ConnectRec* node = NewConnectRec();
    ads_name_set(partner, node->Partner);
    CopyText(node->RecName, std::size(node->RecName), it->name());
    node->PartnerSide = side;
    *tail = node;
    tail = &node->next;
  }
  return head;
}

ConnectRec* GetConnectList(const ads_name elem, const wchar_t* direction, const wchar_t* poles, int side, int number,
                           bool skipInactive) {
  CString nodeKey, isctKey;
  std::vector<CString> phaseKeys;  // node key of A, ISCT key of A, then B, then C
  if (side == 0)
    nodeKey.Format(L"KVE_NDER%s", poles);
  else
    nodeKey.Format(L"KVE_NDER%s%d%d", poles, side, number);
  isctKey.Format(L"KVE_ISCT%s", poles);
  const bool anyPhase = std::wstring(poles) == L"F";
  if (anyPhase)
    for (wchar_t phase : {L'A', L'B', L'C'}) {
      CString node, isct;
      if (side == 0)
        node.Format(L"KVE_NDER%c", phase);
      else
        node.Format(L"KVE_NDER%c%d%d", phase, side, number);
      isct.Format(L"KVE_ISCT%c", phase);
      phaseKeys.push_back(node);
      phaseKeys.push_back(isct);
    }
  NcDbObjectId elemId, dictId;
  if (!ENameToId(elem, elemId) || !GetExtDicId(elemId, dictId)) return nullptr;
  NcDbObjectPointer<NcDbDictionary> dict(dictId, NcDb::kForRead);
  if (!dict) return nullptr;
  std::unique_ptr<NcDbDictionaryIterator> it(dict->newIterator());
  const bool everyTag = std::wstring(direction) == L"KVE_NDER";
  ConnectRec* head = nullptr;
  ConnectRec** tail = &head;
  for (; !it->done(); it->next()) {
    const std::wstring name = it->name();
    bool taken = name.find(nodeKey.GetString()) != std::wstring::npos ||
                 name.find(isctKey.GetString()) != std::wstring::npos;
    for (const CString& key : phaseKeys) taken = taken || name.find(key.GetString()) != std::wstring::npos;
    if (!taken) continue;
    resbuf* chain = nullptr;
    {
      NcDbObjectPointer<NcDbXrecord> rec(it->objectId(), NcDb::kForRead);
      if (!rec) continue;
      rec->rbChain(&chain);
    }
    ads_name partner;
    std::wstring tag;
    bool found = ReadLink(chain, partner, tag);
    ncutRelRb(chain);
    if (!found || !NamesEntity(partner) || !IsValidEName(partner)) continue;
    if (skipInactive && IsInactive(partner)) continue;
    if (!everyTag && tag != direction) continue;
    if (anyPhase && HasPartner(head, partner)) continue;
    ConnectRec* node = NewConnectRec();
    ads_name_set(partner, node->Partner);
    CopyText(node->RecName, std::size(node->RecName), name.c_str());
    CopyText(node->Direction, std::size(node->Direction), tag.c_str());
    node->PartnerSide = KeyDigit(name, 11);
    node->PartnerNumber = KeyDigit(name, 12);
    *tail = node;
    tail = &node->next;
  }
  return head;
}
