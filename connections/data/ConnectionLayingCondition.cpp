#include "connections/data/ConnectionLayingCondition.h"

CString JoinLayingContainers(const CString& individual, const CString& group, const CString& placement) {
  CString text = individual;
  text += L' ';
  text += group;
  text += L' ';
  text += placement;
  if (!text.IsEmpty() && text[0] == L' ') text = text.Mid(1);
  return text;
}
