// The probes of the summed rows: read element after element into one probe, each agrees with the holder read
// whole in the same order on every equality test against every row, records and codes missing included.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "connections/data/InsertConnectionDialog.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordSet.h"
#include "drawingdata/RecordValues.h"
#include "elements/commut/InsertCommutDialog.h"
#include "elements/supply/InsertTransformeDialog.h"
#include "reports/common/SumProbe.h"
#include "reports/common/SumRec.h"
#include "reports/specification/SpecCounters.h"
#include "reports/specification/tests/SpecFixture.h"
#include "supports/wiringaccessories/InsertWiringAccessoreDialog.h"

namespace {

class SpecProbe : public SpecFixture {
 protected:
  // Each element read whole as a row; then every element in turn read whole into one holder and as a probe
  // into another, both compared with every row.
  template <class H, class ReadProbe, class Same>
  void ExpectProbeAgrees(const std::vector<NcDbObjectId>& ids, ReadProbe readProbe, Same same) {
    std::vector<std::unique_ptr<SumRecNode>> rows;
    for (NcDbObjectId id : ids) {
      auto row = std::make_unique<SumRecNode>();
      auto* holder = new H();
      row->m_pElem = holder;
      row->m_pSchemeElem = dynamic_cast<CSchemeElemInsertDialog*>(holder);
      if constexpr (std::is_same_v<H, CInsertConnectionDialog>) row->m_pConnection = &holder->m_Lep;
      holder->ReadElemData(id, id, true);
      rows.push_back(std::move(row));
    }
    std::unique_ptr<H> whole(new H()), probe(new H());
    int equal = 0, unequal = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      whole->ReadElemData(ids[i], ids[i], true);
      {
        CElemRecordSet recs(ids[i]);
        readProbe(*probe, recs);
      }
      EXPECT_EQ(whole->m_bDesigned, probe->m_bDesigned) << i;
      for (std::size_t j = 0; j < rows.size(); ++j) {
        const bool byWhole = same(*rows[j], *whole);
        EXPECT_EQ(byWhole, same(*rows[j], *probe)) << "element " << i << ", row " << j;
        ++(byWhole ? equal : unequal);
      }
    }
    // The table holds equal and unequal pairs beyond each element with itself.
    EXPECT_GT(equal, static_cast<int>(ids.size()));
    EXPECT_GT(unequal, 0);
  }

  static std::wstring Flags(int hidden) {
    std::wstring flags = AllShown();
    flags[static_cast<std::size_t>(hidden)] = L'0';
    return flags;
  }
};

TEST_F(SpecProbe, SwitchingDevices) {
  struct Device {
    const wchar_t* mark;
    const wchar_t* use;        // KVE_COMMUTREC 2, null: the code is absent
    double ibn;                // KVE_COMMUTREC 40
    bool commutRec;            // KVE_COMMUTREC present at all
    const wchar_t* factory;    // KVE_WHAT 301
    int hiddenFlag;            // a specification flag shown as 0, -1 none
    bool electrical;           // KVE_ELECTRICAL_CHAR present
  };
  const Device table[] = {
      {L"ВА", L"AC-1", 16, true, L"Завод", -1, true},   {L"ВА", L"AC-1", 16, true, L"Завод", -1, true},
      {L"ВА", L"AC-1", 25, true, L"Завод", -1, true},   {L"ВА", nullptr, 16, true, L"Завод", -1, true},
      {L"ВА", L"AC-1", 16, false, L"Завод", -1, true},  {L"ВА", L"AC-1", 16, true, L"Другой", kSpecFactory, true},
      {L"ВА", L"AC-1", 16, true, L"Другой", -1, true},  {L"ВА", L"AC-1", 16, true, L"Завод", -1, false},
      {L"АП", L"AC-1", 16, true, L"Завод", -1, true},   {L"ВА", L"AC-3", 16, true, L"Завод", -1, true},
  };
  std::vector<NcDbObjectId> ids;
  double x = 0;
  for (const Device& b : table) {
    ElemProps p;
    p.mark = b.mark;
    const NcDbObjectId id = Breaker(L"QF", {x, 0, x + 10, 10}, p);
    x += 20;
    const std::wstring flags = b.hiddenFlag < 0 ? AllShown() : Flags(b.hiddenFlag);
    SetElemString(id, L"KVE_DRAW", 300, flags.c_str());
    SetElemString(id, L"KVE_WHAT", 301, b.factory);
    if (b.commutRec) {
      if (b.use) Rec(id, L"KVE_COMMUTREC", {{2, b.use}, {3, L"ТР-1"}, {40, b.ibn}, {43, 6.0}, {44, 4.5}, {45, 6.0}, {46, 4.5}});
      else Rec(id, L"KVE_COMMUTREC", {{3, L"ТР-1"}, {40, b.ibn}, {43, 6.0}, {44, 4.5}, {45, 6.0}, {46, 4.5}});
    }
    Rec(id, L"KVE_COMMUTREC_DIF", {{40, 0.03}});
    Rec(id, L"KVE_COMMUTCONDITIONREC", {{2, L"AC-3"}});
    if (b.electrical) Rec(id, L"KVE_ELECTRICAL_CHAR", {{6, L"IP20"}, {40, 380.0}, {44, b.ibn}});
    ids.push_back(id);
  }
  ExpectProbeAgrees<CInsertCommutDialog>(
      ids, [](CInsertCommutDialog& h, CElemRecordSet& r) { ReadCommutProbe(h, r); },
      [](const SumRecNode& row, const CInsertCommutDialog& h) { return IsSameCommutSpecData(row, h); });
}

TEST_F(SpecProbe, Connections) {
  struct Line {
    const wchar_t* series;
    int conductors;
    double q;
    double voltage;  // 0: no KVE_ELECTRICAL_CHAR
    bool construction;
  };
  const Line table[] = {{L"ВВГ", 3, 2.5, 380, true}, {L"ВВГ", 3, 2.5, 380, true}, {L"ВВГ", 4, 2.5, 380, true},
                        {L"ВВГ", 3, 4.0, 380, true}, {L"КГ", 3, 2.5, 380, true},  {L"ВВГ", 3, 2.5, 0, true},
                        {L"ВВГ", 3, 2.5, 220, true}, {L"ВВГ", 3, 2.5, 380, false}};
  std::vector<NcDbObjectId> ids;
  double y = 0;
  for (const Line& l : table) {
    ElemProps p;
    p.series = l.series;
    p.conductors = l.conductors;
    p.length = 10;
    const NcDbObjectId id = Cable(L"W", {0, y, 100, y + 10}, p);
    y += 20;
    if (l.construction) SetElemReal(id, L"KVE_CONSTRUCTION", 55, l.q);
    else RemoveExtDicRec(id, L"KVE_CONSTRUCTION");
    if (l.voltage > 0) Rec(id, L"KVE_ELECTRICAL_CHAR", {{40, l.voltage}});
    ids.push_back(id);
  }
  ExpectProbeAgrees<CInsertConnectionDialog>(
      ids, [](CInsertConnectionDialog& h, CElemRecordSet& r) { ReadConnectionProbe(h, h.m_Lep, r); },
      [](const SumRecNode& row, const CInsertConnectionDialog& h) { return IsSameConnectionData(row, h, h.m_Lep); });
}

TEST_F(SpecProbe, SchemeElementsAndMountingItems) {
  const wchar_t* marks[] = {L"ТМ", L"ТМ", L"ТМГ", L"ТМ"};
  std::vector<NcDbObjectId> converters, items;
  double x = 0;
  for (const wchar_t* mark : marks) {
    ElemProps p;
    p.mark = mark;
    converters.push_back(Scheme(L"Преобразователь", L"Трансформатор", L"T", {x, 0, x + 10, 10}, p));
    items.push_back(Elem(L"Обеспечивающий элемент", L"Монтажное изделие", L"Коробка", L"X", {x, 50, x + 10, 60}, p));
    x += 20;
  }
  // The last ones lack a record each.
  RemoveExtDicRec(converters.back(), L"KVE_CONSTRUCTION");
  RemoveExtDicRec(items.back(), L"KVE_WHAT");
  Rec(converters[2], L"KVE_ELECTRICAL_CHAR", {{40, 10000.0}, {41, 0.0}});
  ExpectProbeAgrees<CInsertTransformeDialog>(
      converters, [](CInsertTransformeDialog& h, CElemRecordSet& r) { ReadSchemeElemProbe(h, r); },
      [](const SumRecNode& row, const CInsertTransformeDialog& h) { return IsSameSchemeElemData(row, h); });
  ExpectProbeAgrees<CInsertWiringAccessoreDialog>(
      items, [](CInsertWiringAccessoreDialog& h, CElemRecordSet& r) { ReadElemProbe(h, r); },
      [](const SumRecNode& row, const CInsertWiringAccessoreDialog& h) { return IsSameElemData(row, h); });
}

}  // namespace
