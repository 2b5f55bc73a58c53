#pragma once
// Element records as the calculation leaves them for the results dialog and the report: the fixture chain
// faulted on its cable W1 (40 m along, heated by distinct currents per block and fault kind so that a swapped
// column shows), and a second element QF1 without chains, in this order.

#include "calculations/shortcircuit/CalcKZByGOST.h"
#include "calculations/shortcircuit/tests/ShortChainFixture.h"
#include "drawingdata/RecordValues.h"

class ShortResultsFixture : public ShortChainFixture {
 protected:
  void SetUp() override {
    ShortChainFixture::SetUp();
    buildChain();
    real(w, L"KVE_CONDITION", 56, 40);
    cond(w, 75, 1);
    ShortFaultTask task = taskOf(w);
    ASSERT_EQ(CalcKZByGOST(&task, chain), 1);
    ads_name_set(s.name, chain->Source);
    SetRecText(chain->SourceDesignation, L"ИП1");
    SetRecText(chain->SourceSubKind, L"Узел энергосистемы");
    SetRecText(chain->SourceType, L"Сеть 0.4");
    SetRecText(chain->Status, L"Норма");
    for (ShortChainLinkRec* l : {chain->PhaseLinks, chain->NeutralLinks, chain->ProtectiveLinks})
      for (int n = 0; l; l = l->next, ++n)
        for (int b = 0; b < kLinkBlockCount; ++b)
          for (int k = 0; k < kFaultKindCount; ++k) {
            l->I[b][k] = 1000 * (n + 1) + 100 * b + 10 * k + 1;
            l->EndTemperature[b][k] = 20 + 10 * b + k;
            l->RHeat[b][k] = 0.001 * (n + 1) + 0.0001 * b + 0.00001 * k;
          }
    for (ShortChainLinkRec* l = chain->NeutralLinks; l; l = l->next) l->RHeat[0][4] = 0.0042;
    for (ShortChainLinkRec* l = chain->ProtectiveLinks; l; l = l->next) l->RHeat[0][5] = 0.0043;
    elems = record(w, L"W1", L"Кабельное изделие", L"Кабель силовой");
    elems->Chains = chain;
    chain = nullptr;
    elems->next = record(qf, L"QF1", L"Автомат", L"ВА47");
  }
  void TearDown() override {
    FreeShortChainList(elems);
    ShortChainFixture::TearDown();
  }
  static ShortElemRec* record(const ScElem& e, const wchar_t* designation, const wchar_t* subKind,
                              const wchar_t* type) {
    ShortElemRec* r = NewShortElemRec();
    ads_name_set(e.name, r->Elem);
    SetRecText(r->Designation, designation);
    SetRecText(r->SubKind, subKind);
    SetRecText(r->Type, type);
    return r;
  }
  ShortSourceChainRec* chainOf() const { return elems->Chains; }

  ShortElemRec* elems = nullptr;
};
