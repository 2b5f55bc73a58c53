#pragma once
// Specification fixtures: elements of every kind drawn as boxes (a device's box holds what lies inside it),
// with the records the holders read; every element shows all its specification properties.

#include <string>

#include "drawingdata/EmbedElems.h"
#include "platform/nrx/NcDbEntities.h"
#include "reports/common/tests/ReportFixture.h"
#include "reports/journals/tests/ElemRecords.h"

struct Box {
  double x0, y0, x1, y1;
};

// What differs between the fixture's elements.
struct ElemProps {
  const wchar_t* cls = L"Класс";
  const wchar_t* series = L"Серия";
  const wchar_t* mark = L"М-1";
  int pieces = 1;
  int perPole = 0;
  int designed = 1;
  int groupCalc = 0;
  int accounting = 0;
  int conductors = 3;  // main conductors of a connection
  double length = 0;   // of a connection or an item counted by length, entered by hand
};

inline const std::wstring& AllShown() {
  static const std::wstring flags(50, L'2');
  return flags;
}

class SpecFixture : public ReportFixture {
 protected:
  // The element's records (on an entity or an embedded record alike).
  void Records(NcDbObjectId id, const wchar_t* purpose, const wchar_t* group, const wchar_t* kind, const wchar_t* name,
               const ElemProps& p) {
    Rec(id, L"KVE_WHAT", {{1, purpose}, {2, group}, {3, group}, {4, kind}, {6, p.cls}, {302, p.series},
                          {303, p.mark}, {304, L"К-100"}, {301, L"Завод"}, {309, L"описание"}});
    Rec(id, L"KVE_DRAW", {{2, name}, {300, AllShown().c_str()}, {301, L"0000000000000"}});
    Rec(id, L"KVE_CONDITION", {{65, 1}, {66, 1}, {68, p.designed}, {69, p.groupCalc}, {70, 0}});
    Rec(id, L"KVE_CONSTRUCTION", {{50, p.length}, {55, 2.5}, {56, 1.5}, {60, p.perPole}, {66, p.pieces},
                                  {67, p.conductors}, {68, 1}, {69, 0}});
    Rec(id, L"KVE_DOCUMENT", {{60, p.accounting}});
    if (p.perPole)
      for (const wchar_t* pole : {L"KVE_POLUSA11", L"KVE_POLUSB11", L"KVE_POLUSC11"}) Rec(id, pole, {{60, 1}});
  }
  NcDbObjectId Elem(const wchar_t* purpose, const wchar_t* group, const wchar_t* kind, const wchar_t* name, Box b,
                    const ElemProps& p = {}) {
    const NcDbObjectId id = add(new NcDbLine({b.x0, b.y0, 0}, {b.x1, b.y1, 0}));
    Records(id, purpose, group, kind, name, p);
    return id;
  }
  NcDbObjectId Scheme(const wchar_t* group, const wchar_t* kind, const wchar_t* name, Box b, const ElemProps& p = {}) {
    return Elem(L"Схемный элемент", group, kind, name, b, p);
  }
  NcDbObjectId Device(const wchar_t* name, Box b, const ElemProps& p = {}) {
    return Scheme(L"Устройство распределения и управления", L"Щит", name, b, p);
  }
  NcDbObjectId Breaker(const wchar_t* name, Box b, const ElemProps& p = {}) {
    return Scheme(L"Аппарат защиты и управления", L"Выключатель", name, b, p);
  }
  NcDbObjectId Cable(const wchar_t* name, Box b, const ElemProps& p) {
    return Scheme(L"Соединение", L"Кабельное изделие", name, b, p);
  }
  NcDbObjectId Receiver(const wchar_t* kind, const wchar_t* name, Box b, const ElemProps& p = {}) {
    return Scheme(L"Электроприемник", kind, name, b, p);
  }
  NcDbObjectId Luminaire(const wchar_t* name, Box b, int count, int lamps, const wchar_t* lampMark = L"ЛН-60") {
    ElemProps p;
    p.pieces = count;
    const NcDbObjectId id = Receiver(L"Устройство осветительное", name, b, p);
    Rec(id, L"KVE_LIGHT_CHAR", {{60, lamps}});
    Rec(id, L"KVE_LTU_LAMPDATA", {{303, lampMark}, {40, 60.0}, {309, L"накаливания"}, {304, L"Л-1"}, {301, L"Ламповый"}});
    return id;
  }
  // An element embedded in the host.
  NcDbObjectId Embedded(NcDbObjectId host, int n, const wchar_t* group, const wchar_t* kind, const wchar_t* name,
                        const ElemProps& p = {}) {
    NcDbObjectId rec;
    EXPECT_TRUE(GetEmbedElemRec(host, EmbedElemKey(n), rec));
    Records(rec, L"Схемный элемент", group, kind, name, p);
    return rec;
  }
};
