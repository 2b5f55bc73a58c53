#include "drawingdata/UserDictionaries.h"

#include "drawingdata/DictionaryAccess.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

const resbuf* FindGroup(const resbuf* list, int code) {
  for (; list; list = list->rbnext)
    if (list->restype == code) return list;
  return nullptr;
}

}  // namespace

int SetUserDicInRootDic(const wchar_t* name, ads_name out) {
  ads_name root;
  if (ncdbNamedObjDict(root) != RTNORM) {
    ncutPrintf(L"\nSetUserDicInRootDic: Неправильный возврат е-имени корневого словаря");
    return 0;
  }
  if (resbuf* found = ncdbDictSearch(root, name, 0)) {
    const resbuf* self = FindGroup(found, -1);
    if (self) ads_name_set(self->resval.rlname, out);
    ncutRelRb(found);
    return self ? 1 : 0;
  }
  resbuf* list = ncutBuildList(RTDXF0, L"DICTIONARY", 100, L"AcDbDictionary", 0);
  if (!list) {
    ncutPrintf(L"\nSetUserDicInRootDic: Ошибки при создании списка словаря   %s ", name);
    return 0;
  }
  int result = 0;
  if (ncdbEntMakeX(list, out) != RTNORM) {
    ncutPrintf(L"\nSetUserDicInRootDic: Ошибка при создании словаря  %s ", name);
  } else if (ncdbDictAdd(root, name, out) != RTNORM) {
    ncutPrintf(L"\nSetUserDicInRootDic: Неправильная запись пользовательского словаря %s в корневой", name);
  } else {
    result = 1;
  }
  ncutRelRb(list);
  return result;
}

int GetRootDicEntryEName(const wchar_t* name, ads_name out) {
  ads_name root;
  if (ncdbNamedObjDict(root) != RTNORM) return 0;
  resbuf* found = ncdbDictSearch(root, name, 0);
  if (!found) return 0;
  const resbuf* self = FindGroup(found, -1);
  if (self) ads_name_set(self->resval.rlname, out);
  ncutRelRb(found);
  return self ? 1 : 0;
}

void ModStringInUserDic(const ads_name dict, const wchar_t* recName, int code, const wchar_t* text) {
  NcDbObjectId dictId;
  if (!ENameToId(dict, dictId)) {
    ncedAlert(L"ModStringInUserDic: Ошибки при возврате указателя на словарь");
    return;
  }
  NcDbDictionary* d = nullptr;
  if (ncdbOpenObject(d, dictId, NcDb::kForWrite) != Nc::eOk) {
    ncedAlert(L"ModStringInUserDic: Ошибки при возврате указателя на класс словаря");
    return;
  }
  NcDbObjectId recId;
  NcDbXrecord* rec = nullptr;
  bool opened = d->getAt(recName, recId) == Nc::eOk && ncdbOpenObject(rec, recId, NcDb::kForWrite) == Nc::eOk;
  d->close();
  if (!opened) return;
  resbuf* chain = nullptr;
  rec->rbChain(&chain);
  if (!chain) {
    ncutPrintf(L"\nModStringInUserDic: Ошибки при возврате списка ppRb");
    rec->close();
    return;
  }
  resbuf* slot = const_cast<resbuf*>(FindGroup(chain, code));
  if (slot) {
    nrx::setRbString(slot, text ? text : L"");
    rec->setFromRbChain(*chain);
  }
  rec->close();
  ncutRelRb(chain);
}

int ModENameInUserDic(const ads_name dict, const wchar_t* recName, int code, const ads_name ename) {
  resbuf* list = ncdbDictSearch(dict, recName, 0);
  if (!list) {
    ncutPrintf(L"\nModENameInUserDic: Ошибки при возврате кодов записи %s или запись не создана", recName);
    return 0;
  }
  ads_name old = {0, 0};
  if (const resbuf* self = FindGroup(list, -1)) ads_name_set(self->resval.rlname, old);
  resbuf* slot = nullptr;
  for (resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == 100 && rb->resval.rstring && std::wstring(rb->resval.rstring) == L"AcDbXrecord") {
      slot = const_cast<resbuf*>(FindGroup(rb->rbnext, code));
      break;
    }
  if (!slot) {
    ncutPrintf(L"\nModENameInUserDic: В записи %s код %d отсутствует", recName, code);
    ncutRelRb(list);
    return 0;
  }
  slot->resval.rlname[0] = ename[0];
  slot->resval.rlname[1] = ename[1];
  int result = 0;
  ads_name made;
  if (ncdbEntMakeX(list, made) != RTNORM) {
    ncutPrintf(L"\nModENameInUserDic: Ошибки при создании записи %s ", recName);
  } else if (ncdbEntDel(old) != RTNORM) {
    ncutPrintf(L"\nModENameInUserDic: Ошибки при удалении %s ", recName);
    ncdbEntDel(made);
  } else if (ncdbDictAdd(dict, recName, made) != RTNORM) {
    ncutPrintf(L"\nModENameInUserDic: Неправильная запись %s в пользовательский словарь ", recName);
    ncdbEntDel(old);  // the old record comes back under its name
    ncdbEntDel(made);
  } else {
    result = 1;
  }
  ncutRelRb(list);
  return result;
}
