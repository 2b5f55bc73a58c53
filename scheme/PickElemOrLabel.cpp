#include "scheme/PickElemOrLabel.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdOutput.h"

int PickElemOrLabel(CString prompt, ads_name& element, double point[3], ads_name& picked) {
  CString text;
  text.Format(L"\n%s", prompt.GetString());
  if (ncedEntSel(text.GetString(), element, point) != RTNORM) return 0;
  if (!HasExtDicRec(element, L"KVE_WHAT")) return 0;

  CString kind;
  GetStringFromExtDic(element, L"KVE_WHAT", 1, kind);
  if (kind != L"Схемный элемент" && kind != L"Обеспечивающий элемент" && kind != L"Вспомогательный элемент")
    return 1;

  int role = 0;
  GetIntFromExtDic(element, L"KVE_WHAT", 60, role);
  if (role == 0) {
    ads_name_set(element, picked);
    return 1;
  }
  ncutPrintf(L"\nБыл указан ярлык\n");
  ads_name_set(element, picked);
  ads_name owner = {0, 0};
  NcDbObjectId ownerId;
  if (!GetENameFromExtDic(picked, L"KVE_WHAT", 330, owner) || !ENameToId(owner, ownerId) || !ownerId.isValid() ||
      ownerId.isErased() || (owner[0] == picked[0] && owner[1] == picked[1])) {
    ncedAlert(L"Был указан ярлык, однако элемент, на который он ссылается не существует");
    return 0;
  }
  ads_name_set(owner, element);
  return 1;
}
