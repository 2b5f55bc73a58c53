// Gathering the equipment specification: the collectors' rows, the devices' compositions by composition mode,
// receivers, luminaires and lamps, the merging of equal devices, and the sources searched.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/ConnectionDopCatalogData.h"
#include "elements/insertion/ElemInsertDialog.h"
#include "platform/nrx/NcEdSelection.h"
#include "reports/common/SideDrawings.h"
#include "reports/specification/SpecCollection.h"
#include "reports/specification/tests/SpecFixture.h"

namespace {

struct RowSeen {
  CString designations;
  int count;
  bool operator==(const RowSeen&) const = default;
};

std::vector<RowSeen> Seen(const SpecRows& rows) {
  std::vector<RowSeen> seen;
  for (const auto& r : rows) seen.push_back({r->m_strDesignations, r->m_nCount});
  return seen;
}

void PrintTo(const RowSeen& r, std::ostream* os) { *os << KvToUtf8(r.designations) << " x" << r.count; }

class SpecCollection_ : public SpecFixture {
 protected:
  // Device 1ЩР holding a source, a converter and two equal three-pole breakers counted per pole (1 and 2
  // pieces); a breaker and a current transformer embedded in it; outside it three cables of one class and
  // series (main conductors 3, 5, 4), a calculated group cable, a receiver, a calculated group receiver, a
  // receiver not designed, and a luminaire of count 3 with 2 lamps.
  void DrawScheme() {
    m_device = Device(L"1ЩР", {0, 0, 100, 100});
    Scheme(L"Источник питания", L"Генератор", L"G1", {10, 10, 20, 20});
    Scheme(L"Преобразователь", L"Трансформатор", L"T1", {30, 10, 40, 20});
    ElemProps pole;
    pole.perPole = 1;
    Breaker(L"QF1", {10, 40, 20, 50}, pole);
    pole.pieces = 2;
    Breaker(L"QF2", {30, 40, 40, 50}, pole);
    ElemProps other;
    other.mark = L"ВА-2";
    Embedded(m_device, 0, L"Аппарат защиты и управления", L"Выключатель", L"QF3", other);
    Embedded(m_device, 1, L"Схемный элемент", L"Измерительный трансформатор", L"TA1");
    for (const auto& [name, conductors] : {std::pair{L"W1", 3}, {L"W2", 5}, {L"W3", 4}}) {
      ElemProps c;
      c.conductors = conductors;
      c.length = 10;
      Cable(name, {200, 0, 300, 10}, c);
    }
    ElemProps group;
    group.groupCalc = 1;
    Cable(L"WG", {200, 20, 300, 30}, group);
    Receiver(L"Двигатель", L"M1", {400, 0, 410, 10});
    Receiver(L"Двигатель", L"MG", {400, 20, 410, 30}, group);
    ElemProps off;
    off.designed = 0;
    Receiver(L"Нагреватель", L"EK1", {400, 40, 410, 50}, off);
    Breaker(L"QF9", {450, 40, 460, 50}, off);
    Luminaire(L"EL1", {500, 0, 510, 10}, 3, 2);
  }
  std::vector<NcDbDatabase*> Working() { return {db()}; }

  NcDbObjectId m_device;
};

TEST_F(SpecCollection_, CompositionsByModeAndTheCollectorsOwnRows) {
  DrawScheme();
  for (int mode : {0, 1, 2}) {
    printed.clear();
    SpecCollection c;
    CollectSpecification(Working(), mode, 1, nullptr, c);
    ASSERT_EQ(c.merged.size(), 1u) << mode;
    const SpecDevNode& d = *c.merged[0];
    EXPECT_EQ(d.m_strDesignations, CString(L"1ЩР"));
    EXPECT_EQ(d.m_nCount, 1);
    EXPECT_EQ(d.m_pElem->Description, CString(L"описание")) << "the device read whole";
    if (mode == 1) {
      EXPECT_FALSE(d.HasComposition());
      EXPECT_EQ(Seen(c.sources), (std::vector<RowSeen>{{L"G1", 1}}));
      EXPECT_EQ(Seen(c.converters), (std::vector<RowSeen>{{L"T1", 1}}));
      // The embedded breaker is found right after its host.
      EXPECT_EQ(Seen(c.commuts), (std::vector<RowSeen>{{L"QF3", 1}, {L"QF1 QF2", 9}}));
      EXPECT_EQ(Seen(c.measureTransfs), (std::vector<RowSeen>{{L"TA1", 1}}));
    } else {
      // The breakers per pole: 1 × 3 + 2 × 3; the embedded breaker is not inside by its extents.
      EXPECT_EQ(Seen(d.m_lstSources), (std::vector<RowSeen>{{L"G1", 1}})) << mode;
      EXPECT_EQ(Seen(d.m_lstConverters), (std::vector<RowSeen>{{L"T1", 1}}));
      EXPECT_EQ(Seen(d.m_lstCommuts), (std::vector<RowSeen>{{L"QF1 QF2", 9}}));
      EXPECT_EQ(Seen(d.m_lstMeasureTransfs), (std::vector<RowSeen>{{L"TA1", 1}}));
      EXPECT_TRUE(c.sources.empty() && c.converters.empty() && c.measureTransfs.empty());
      EXPECT_EQ(Seen(c.commuts), (std::vector<RowSeen>{{L"QF3", 1}}));
      // The device's rows hold their first element read whole, as the document needs them.
      const CElemInsertDialog& first = *d.m_lstCommuts[0]->m_pElem;
      EXPECT_EQ(first.m_sDesignation, CString(L"QF1"));
      EXPECT_EQ(first.Description, CString(L"описание"));
    }
    // One row per main conductor count, in the order 3, 4, 5; the group cable is left out.
    ASSERT_EQ(c.connections.size(), 3u);
    std::vector<int> counts;
    for (const auto& r : c.connections) counts.push_back(r->m_pConnection->Count);
    EXPECT_EQ(counts, (std::vector{3, 4, 5}));
    EXPECT_EQ(Seen(c.connections), (std::vector<RowSeen>{{L"W1", 0}, {L"W3", 0}, {L"W2", 0}}));
    EXPECT_DOUBLE_EQ(c.connections[0]->m_dQuantity, 10.0);
    // Receivers: neither the group receiver nor the one not designed; the luminaire counts 3, its lamps 3 × 2.
    ASSERT_EQ(c.receivers.size(), 1u);
    EXPECT_EQ(c.receivers[0]->m_pElem->m_sKind, CString(L"Двигатель"));
    EXPECT_EQ(Seen(c.luminaires), (std::vector<RowSeen>{{L"", 3}}));
    EXPECT_EQ(Seen(c.lamps), (std::vector<RowSeen>{{L"", 6}}));
    // The kinds without elements say so.
    EXPECT_NE(printed.find(L"\nСпецификация: Нет монтажных элементов"), std::wstring::npos);
    EXPECT_NE(printed.find(L"\nСпецификация: Нет монтажных кабеленесущих элементов"), std::wstring::npos);
    EXPECT_NE(printed.find(L"\nСпецификация: Нет схемных элементов различного назначения"), std::wstring::npos);
    EXPECT_EQ(printed.find(L"Нет РУ"), std::wstring::npos);
  }
}

// Cables of one catalogue cable share a row, named by their designation with its conductor composition; one
// laid two to a pole is written apart, under its own designation.
TEST_F(SpecCollection_, ACableRowCarriesItsCompositionAndKeepsOtherLayingsApart) {
  const struct {
    const wchar_t* name;
    int perPole;
  } cables[] = {{L"W1", 1}, {L"W2", 2}, {L"W3", 1}};
  for (const auto& c : cables) {
    ElemProps p;
    p.series = L"ВВГ";
    p.pieces = c.perPole;
    p.length = 10;
    Cable(c.name, {200, 0, 300, 10}, p);
  }
  SpecCollection c;
  CollectSpecification(Working(), 2, 1, nullptr, c);
  std::vector<std::wstring> rows;
  for (const auto& r : c.connections)
    rows.push_back(std::wstring(r->m_strDesignations.GetString()) + L": " + r->m_strComposition.GetString());
  // A new row of the same class, series and conductor count goes before the rows it equals in them.
  EXPECT_EQ(rows, (std::vector<std::wstring>{L"W2: 2x(ВВГ 3x2.5+1x1.5)", L"W1 W3: ВВГ 3x2.5+1x1.5"}));
}

// Luminaires of one type add their counts; their lamps add each element's lamp count times its luminaires.
TEST_F(SpecCollection_, LuminairesAndLampsByType) {
  Luminaire(L"EL1", {0, 0, 10, 10}, 3, 2);
  Luminaire(L"EL2", {20, 0, 30, 10}, 1, 2);
  Luminaire(L"EL3", {40, 0, 50, 10}, 1, 4, L"ЛЛ-36");
  SpecCollection c;
  CollectSpecification(Working(), 1, 1, nullptr, c);
  EXPECT_EQ(Seen(c.luminaires), (std::vector<RowSeen>{{L"", 5}}));
  EXPECT_EQ(Seen(c.lamps), (std::vector<RowSeen>{{L"", 3 * 2 + 1 * 2}, {L"", 4}}));
  EXPECT_NE(printed.find(L"\nСпецификация: Нет РУ"), std::wstring::npos);
}

// An element inside two overlapping devices belongs to the later one; a device not designed holds nothing.
TEST_F(SpecCollection_, TheLastDeviceHoldingAnElementWins) {
  Device(L"A", {0, 0, 100, 100});
  Device(L"B", {50, 0, 150, 100});
  ElemProps off;
  off.designed = 0;
  Device(L"C", {0, 0, 200, 100}, off);
  Breaker(L"QF1", {60, 10, 70, 20});
  Breaker(L"QF2", {10, 10, 20, 20});
  Breaker(L"QF3", {160, 10, 170, 20});
  SpecCollection c;
  CollectSpecification(Working(), 2, 1, nullptr, c);
  ASSERT_EQ(c.merged.size(), 1u);  // A and B are equal: B's breaker list holds what A's does
  SpecDevList devices;
  CollectSpecDevices(Working(), nullptr, devices);
  ASSERT_EQ(devices.size(), 2u);
  SpecRows own = GetSpecCommutList(Working(), 2, 1, nullptr, devices);
  EXPECT_EQ(Seen(devices[0]->m_lstCommuts), (std::vector<RowSeen>{{L"QF2", 1}}));
  EXPECT_EQ(Seen(devices[1]->m_lstCommuts), (std::vector<RowSeen>{{L"QF1", 1}}));
  EXPECT_EQ(Seen(own), (std::vector<RowSeen>{{L"QF3", 1}}));
}

TEST_F(SpecCollection_, EqualDevicesMergeOneWay) {
  ElemProps longer;
  longer.length = 12;
  ElemProps cable;
  cable.length = 10;
  // E1 and E2: equal with equal compositions. E3 holds two breakers, E4 one of them: E4 merges into E3.
  // E5 has no breaker and stays apart from E6 that has one; E7 and E8 differ in their cable's length alone.
  const struct {
    const wchar_t* device;
    const wchar_t* mark;  // the devices of one mark are compared with one another
    std::vector<const wchar_t*> breakers;
    const ElemProps* cable;
  } devices[] = {{L"E1", L"Щ-1", {L"ВА"}, nullptr},        {L"E2", L"Щ-1", {L"ВА"}, nullptr},
                 {L"E3", L"Щ-2", {L"ВА", L"АП"}, nullptr},  {L"E4", L"Щ-2", {L"АП"}, nullptr},
                 {L"E5", L"Щ-3", {}, nullptr},              {L"E6", L"Щ-3", {L"ВА"}, nullptr},
                 {L"E7", L"Щ-4", {}, &cable},               {L"E8", L"Щ-4", {}, &longer}};
  double x = 0;
  for (const auto& d : devices) {
    ElemProps p;
    p.mark = d.mark;
    Device(d.device, {x, 0, x + 100, 100}, p);
    double y = 10;
    for (const wchar_t* b : d.breakers) {
      ElemProps bp;
      bp.mark = b;
      Breaker(L"QF", {x + 10, y, x + 20, y + 10}, bp);
      y += 20;
    }
    if (d.cable) Cable(L"W", {x + 10, 80, x + 90, 90}, *d.cable);
    x += 200;
  }
  SpecCollection c;
  CollectSpecification(Working(), 2, 1, nullptr, c);
  std::vector<RowSeen> merged;
  for (const auto& d : c.merged) merged.push_back({d->m_strDesignations, d->m_nCount});
  EXPECT_EQ(merged, (std::vector<RowSeen>{{L"E1 E2", 2}, {L"E3 E4", 2}, {L"E5", 1}, {L"E6", 1}, {L"E7", 1}, {L"E8", 1}}));
  // With one list for all, equal devices merge whatever lay inside them.
  SpecCollection one;
  CollectSpecification(Working(), 1, 1, nullptr, one);
  merged.clear();
  for (const auto& d : one.merged) merged.push_back({d->m_strDesignations, d->m_nCount});
  EXPECT_EQ(merged, (std::vector<RowSeen>{{L"E1 E2", 2}, {L"E3 E4", 2}, {L"E5 E6", 2}, {L"E7 E8", 2}}));
}

// Source 0: the selected entities alone; any other source: the whole working drawing and the added one.
TEST_F(SpecCollection_, TheSelectionOrTheWholeDrawingsWithTheAddedOne) {
  Breaker(L"QF1", {0, 0, 10, 10});
  ElemProps other;
  other.mark = L"ВА-2";
  Breaker(L"QF2", {100, 0, 110, 10}, other);
  const std::filesystem::path added = templates() / "added.dxf";
  {
    NcDbDatabase side;
    auto* line = new NcDbLine({0, 0, 0}, {10, 10, 0});
    NcDbObjectId id;
    {
      NcDbObjectPointer<NcDbBlockTableRecord> ms(side.modelSpaceId(), NcDb::kForWrite);
      ASSERT_EQ(ms->appendNcDbEntity(id, line), Nc::eOk);
    }
    line->close();
    Records(id, L"Схемный элемент", L"Аппарат защиты и управления", L"Выключатель", L"QF7", ElemProps{});
    ASSERT_EQ(side.saveAs(KvFromUtf8(added.string())), Nc::eOk);
  }
  CStringArray files;
  files.Add(KvFromUtf8(added.string()));
  std::vector<NcDbDatabase*> dbs;
  ASSERT_TRUE(OpenSideDrawings(files, dbs));
  ASSERT_EQ(dbs.size(), 2u);
  SpecCollection whole;
  CollectSpecification(dbs, 1, 1, nullptr, whole);
  EXPECT_EQ(Seen(whole.commuts), (std::vector<RowSeen>{{L"QF1 QF7", 2}, {L"QF2", 1}}));

  user.Expect(L":select window -5,-5 50,50");
  ads_name ss;
  ASSERT_EQ(ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTNORM);
  SpecCollection fragment;
  CollectSpecification(dbs, 1, 0, ss, fragment);
  ncedSSFree(ss);
  EXPECT_EQ(Seen(fragment.commuts), (std::vector<RowSeen>{{L"QF1", 1}}));
  CloseSideDrawings(dbs);
}

// Mounting items keep their kinds together, each new row before the first of its kind whose class (then
// series) begins with a letter not above its own.
TEST_F(SpecCollection_, MountingOrder) {
  const struct {
    const wchar_t* kind;
    const wchar_t* cls;
    const wchar_t* name;
  } items[] = {{L"Коробка", L"Б", L"X1"}, {L"Крепёж", L"А", L"X2"}, {L"Коробка", L"В", L"X3"}, {L"Коробка", L"А", L"X4"}};
  double x = 0;
  for (const auto& i : items) {
    ElemProps p;
    p.cls = i.cls;
    Elem(L"Обеспечивающий элемент", L"Монтажное изделие", i.kind, i.name, {x, 0, x + 10, 10}, p);
    x += 20;
  }
  SpecDevList devices;
  SpecRows rows = GetSpecMountElemList({db()}, 1, 1, nullptr, devices);
  // X3 (В) goes before X1 (Б); X4 (А) finds no row of its kind it may precede and is appended.
  EXPECT_EQ(Seen(rows), (std::vector<RowSeen>{{L"X3", 1}, {L"X1", 1}, {L"X2", 1}, {L"X4", 1}}));
}

}  // namespace
