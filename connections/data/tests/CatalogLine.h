#pragma once
// The connection data holder as a cable of the sample catalogue's power-cable table.

#include "catalogue/BaseLepSet.h"
#include "connections/data/ConnectionElemData.h"

struct CatalogLine : CConnectionElemData {
  CatalogLine() {
    Kind = kLepKindCable;
    CatalogTable = L"Кабели силовые";
    Purpose = L"Схемный элемент";
    LoadedCores = 3;
    CoresByPoles = TRUE;
  }
};
