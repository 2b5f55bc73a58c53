#include "scheme/SelectElems.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/LabelOwner.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "scheme/ElemEditServices.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

const wchar_t* const kNotMarking = L"-Персональный элемент отображения свойств";

resbuf* ListElems(const ads_name ss, bool visibleOnly, const wchar_t* kind, const wchar_t* cls) {
  ElemFilterTexts filter;
  filter.purpose = kind ? kind : kNotMarking;
  filter.group = cls;
  return GetElemList(ncdbHostApplicationServices()->workingDatabase(), ss, false, 3, filter, visibleOnly, {});
}

int Select(const CString& prompt, bool showBox, const ads_name selection, const wchar_t* kind, const wchar_t* cls,
           ads_name element, ads_name picked) {
  CTemporaryResourceOverride resources(ShellResourceModule());
  ads_name own;
  const bool asked = selection == nullptr;
  if (asked) {
    const CString text = L"\n" + prompt + L". УКАЖИТЕ НАБОР ЭЛЕМЕНТОВ-->";
    if (showBox) AfxMessageBox(text, MB_OK);
    ncutPrintf(L"%s", text.GetString());
    if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, own) != RTNORM) {
      if (showBox) AfxMessageBox(L"Не указаны графические примитивы", MB_OK);
      ncutPrintf(L"%s", L"Не указаны графические примитивы");
      return 0;
    }
    selection = own;
  }
  bool visibleOnly = false;
  GetBoolFromRootDic(L"KV_SCHEME_PREF", 172, visibleOnly);
  resbuf* list = ListElems(selection, visibleOnly, kind, cls);
  if (asked) ncedSSFree(own);
  if (!list) {
    AfxMessageBox(L"Не выбраны элементы", MB_OK);
    return 0;
  }
  ads_name taken;
  if (!list->rbnext) {
    ads_name_set(list->resval.rlname, taken);
  } else {
    for (;;) {
      bool selectAgain = false;
      const int rc = ChooseElem(list, visibleOnly ? 1 : 0, taken, selectAgain);
      if (rc == 2) {
        FreeRb(list);
        return 0;
      }
      if (!selectAgain) {
        if (rc == 1) break;
        continue;
      }
      ncutPrintf(L"%s", L"ЗАДАЙТЕ НАБОР ЭЛЕМЕНТОВ");
      ads_name again;
      if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, again) != RTNORM) {
        AfxMessageBox(L"Ошибки при задании набора примитивов", MB_OK);
        FreeRb(list);
        return 0;
      }
      resbuf* fresh = ListElems(again, true, kind, cls);
      ncedSSFree(again);
      if (!fresh) {
        AfxMessageBox(L"В заданном наборе KV-элементы отсутствуют", MB_OK);
        FreeRb(list);
        return 0;
      }
      FreeRb(list);
      list = fresh;
    }
  }
  FreeRb(list);
  ads_name owner;
  const int role = GetLabelElem(taken, owner);
  if (role == 1) {
    ads_name_set(owner, element);
    ads_name_set(taken, picked);
  } else {
    // A broken label stands for itself.
    if (role != -1) ads_name_set(owner, element);
    else ads_name_set(taken, element);
    ads_name_set(element, picked);
  }
  return 1;
}

}  // namespace

int SelectElems(CString prompt, bool showBox, const ads_name selection, ads_name& element, ads_name& picked) {
  return Select(prompt, showBox, selection, nullptr, nullptr, element, picked);
}

int SelectElemsOfKind(CString prompt, bool showBox, const ads_name selection, const wchar_t* kind, const wchar_t* cls,
                      NcDbObjectId& element, NcDbObjectId& picked) {
  ads_name e, p;
  if (!Select(prompt, showBox, selection, kind, cls, e, p)) return 0;
  element = IdFromEName(e);
  picked = IdFromEName(p);
  return 1;
}

bool PickPlainEntity(CString prompt, ads_name& entity) {
  CString text;
  text.Format(L"\n%s", prompt.GetString());
  for (int attempt = 1; attempt <= 4; ++attempt) {
    ads_point pt;
    if (ncedEntSel(text.GetString(), entity, pt) != RTNORM) {
      AfxMessageBox(L"Ошибка при указании элемента", MB_OK);
      continue;
    }
    if (!HasExtDicRec(entity, L"KVE_WHAT")) return true;
    if (AfxMessageBox(L"Примитив имеет статус KV-элемента\nПринять элемент?", MB_YESNO) != IDYES) continue;
    DropElemMarkingEntities(entity);
    DelElemRecs(entity);
    return true;
  }
  return false;
}
