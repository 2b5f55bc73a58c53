#include "calculations/network/NetworkRecords.h"

#include <cstdlib>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "scheme/ConnectList.h"

PowerCalcKnot* NewPowerCalcKnot() {
  auto* knot = new PowerCalcKnot{};
  const Complex unknown{1e10, 1e10};
  for (Complex* z : {&knot->ZaccA, &knot->ZeqA, &knot->ZaccB, &knot->ZeqB, &knot->ZaccC, &knot->ZeqC, &knot->ZaccN,
                     &knot->ZeqN})
    *z = unknown;
  return knot;
}

void FreePowerCalcKnotList(PowerCalcKnot*& head) {
  while (head) {
    PowerCalcKnot* knot = head;
    head = knot->next;
    for (CalcChain** chains : {&knot->chainsA, &knot->chainsB, &knot->chainsC, &knot->chainsN})
      FreeCalcChainList(*chains);
    for (ConnectRec** links : {&knot->linksA, &knot->linksB, &knot->linksC, &knot->linksN}) FreeConnectList(*links);
    for (resbuf** chain : {&knot->chainRA, &knot->chainXA, &knot->chainRB, &knot->chainXB, &knot->chainRC,
                           &knot->chainXC, &knot->chainRN, &knot->chainXN, &knot->pathRA, &knot->pathXA,
                           &knot->pathRB, &knot->pathXB, &knot->pathRC, &knot->pathXC, &knot->childrenA,
                           &knot->childrenB, &knot->childrenC, &knot->childrenN})
      FreeRb(*chain);
    std::free(knot->name);
    std::free(knot->kind);
    delete knot;
  }
}

CalcChain* NewCalcChain() { return new CalcChain{}; }

void FreeCalcChainList(CalcChain*& head) {
  while (head) {
    CalcChain* chain = head;
    head = chain->next;
    FreeCalcChainElemList(chain->elems);
    delete chain;
  }
}

CalcChainElem* NewCalcChainElem() {
  auto* e = new CalcChainElem{};
  for (int i = 0; i < 3; ++i) e->X[i] = e->R[i] = 1e-10;
  for (Complex& z : e->Z) z = {1e-10, 1e-10};
  return e;
}

void FreeCalcChainElemList(CalcChainElem*& head) {
  while (head) {
    CalcChainElem* e = head;
    head = e->next;
    delete e;
  }
}

PowerCalcKnot* FindKnotOfElem(PowerCalcKnot* list, const ads_name elem) {
  for (; list; list = list->next)
    if (IsEqualEName(list->elem, elem)) return list;
  return nullptr;
}

const PowerCalcKnot* FindKnotOfElem(const PowerCalcKnot* list, const ads_name elem) {
  return FindKnotOfElem(const_cast<PowerCalcKnot*>(list), elem);
}
