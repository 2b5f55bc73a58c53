#pragma once
// The fields of a connection that the catalogue match and lists read, under the names of the connection
// data holder, for tests that need no drawing.

#include <vector>

#include "catalogue/ConnectionDopCatalogData.h"
#include "catalogue/ElemCatalogData.h"
#include "catalogue/ElemSupply.h"
#include "catalogue/SchemeElemCatalogData.h"

struct CatalogLine : CElemCatalogData, CSchemeElemCatalogData, CConnectionDopCatalogData {
  CString Kind = L"КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ", CatalogTable = L"Кабели силовые", Purpose = L"Схемный элемент";
  CString DocIDop, DocIShort, CatalogFilter, Media, Allocation;
  double WorkTemperature = 20.0;
  int LoadedCores = 3;
  std::vector<ElemSupply> Inputs = std::vector<ElemSupply>(1);
  int CurInput = 0;
  BOOL SingleCore = FALSE, CoresByPoles = TRUE;
  int PenPlacement = 0, PePlacement = 0, NPlacement = 0;
  const ElemSupply& CurInputSupply() const { return Inputs[CurInput]; }
};
