/*
 * Builds an element's label lines while its stored value 289, if present, is zero, restores that
 * value before reading them, then joins the non-empty ones and frees the list.
 */
#include "connections/editing/ElemMarkingString.h"

#include "drawingdata/RecordValues.h"
#include "marking/ElemRecList.h"

void GetElemMarkingString(CString& result, const ads_name elem) {
  result.Empty();
  short join = 0;
  const bool hasJoin = GetElemShort(elem, L"KVE_DRAW1", 289, join);
  if (hasJoin) SetElemInt(elem, L"KVE_DRAW1", 289, 0);
  RecTextNode* lines = MakeElemRecList(elem, elem);
  if (hasJoin) SetElemInt(elem, L"KVE_DRAW1", 289, join);
  for (const RecTextNode* n = lines; n; n = n->next)
    if (n->text && *n->text) result += CString(L" ") + n->text;
  FreeRecTextList(lines);
}
