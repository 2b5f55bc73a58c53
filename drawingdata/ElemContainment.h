#pragma once
// Whether an element lies inside another (a board, a frame): by extents (X and Y only, edges inside) against
// the container and optionally its labels, or, for an element embedded in a host element (a record of the
// host's extension dictionary), by belonging to that host.
// The labels of an element are read by the subsystem that owns them, which installs its readers in
// ElemListServices; until then the element's KVE_LABEL records (code 330) are read (and removed) directly.

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

struct ElemListServices {
  // The label entities of the element, led by the element when asked; null when none.
  resbuf* (*GetElemLabelList)(const ads_name elem, bool withElem) = nullptr;
  // Removes every record of the entity whose name contains "KVE_LABEL": the entity lists no labels.
  void (*RemoveElemLabelLinks)(const ads_name ent) = nullptr;
};

const ElemListServices& GetElemListServices();
// Installs the non-null members; returns what was in force before.
ElemListServices SetElemListServices(const ElemListServices& services);
void ResetElemListServices();

// Entity-name chains through the services in force; the caller releases them with FreeRb.
resbuf* GetElemLabelList(const ads_name elem, bool withElem);
void RemoveElemLabelLinks(const ads_name ent);

// mode 0: the centre of the element's extents lies inside; 1: its whole extents do; any other: never (an
// embedded element still belongs to its host). found receives the entity that passed (the container or
// one of its labels).
bool FindElemContainer(const ads_name elem, const ads_name container, int mode, bool withLabels, ads_name found);
bool IsElemInsideEnt(const ads_name elem, const ads_name container, int mode, bool withLabels);
// The candidates (an entity-name chain) that contain the element (mode 1, with labels), in their order;
// null when none does.
resbuf* GetElemContainerList(const ads_name elem, const resbuf* candidates);
