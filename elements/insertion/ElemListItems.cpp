#include "elements/insertion/ElemListItems.h"

std::vector<CString> ElemListItems(const CString& list) {
  std::vector<CString> items;
  int start = 0;
  while (start <= list.GetLength()) {
    int comma = list.Find(L',', start);
    if (comma < 0) comma = list.GetLength();
    CString item = list.Mid(start, comma - start);
    item.Trim();
    if (!item.IsEmpty()) items.push_back(item);
    start = comma + 1;
  }
  return items;
}
