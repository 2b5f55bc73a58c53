#include "catalogue/SchemeElemSet.h"

CSchemeElemSet& CSchemeElemSet::operator=(const CSchemeElemSet& other) {
  if (this == &other) return *this;
  CElemCatalogData::operator=(other);
  CSchemeElemCatalogData::operator=(other);
  InomList = other.InomList;
  SetText3 = other.SetText3;
  ConstUnomText = other.ConstUnomText;
  return *this;
}
