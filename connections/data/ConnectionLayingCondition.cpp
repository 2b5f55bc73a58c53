#include "connections/data/ConnectionLayingCondition.h"

CString JoinLayingContainers(const CString& individual, const CString& group, const CString& placement) {
  CString text;
  text.Format(L"%s %s %s", individual.GetString(), group.GetString(), placement.GetString());
  if (!text.IsEmpty() && text[0] == L' ') text = text.Mid(1);
  return text;
}
