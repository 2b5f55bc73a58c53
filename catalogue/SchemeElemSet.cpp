#include "catalogue/SchemeElemSet.h"

CSchemeElemSet& CSchemeElemSet::operator=(const CSchemeElemSet& other) {
  if (this == &other) return *this;
  CElemSet::operator=(other);
  CSchemeElemCatalogData::operator=(other);
  InomList = other.InomList;
  SetText3 = other.SetText3;
  ConstUnomText = other.ConstUnomText;
  return *this;
}
