// The element lists and sets: the selection by kind and class behind every editing command's set selection.

#include "organisation/elementlists/RedactElemGroupDialog.h"
#include "scheme/ElemEditServices.h"
#include "shell/ShellResources.h"

void WireElementLists() {
  AddElementListResources(ShellResourceModule());
  g_ElemEditServices.selectElemSet = [](const ads_name ss, int embedded, int labelMode, const ElemSetFlags& checks,
                                        const ElemSetFlags& flags, ElemSetTexts& texts) {
    return SelectElemsByClass(ss, embedded, labelMode, checks, flags, texts);
  };
}
