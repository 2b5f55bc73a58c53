// The wiring-accessory recordsets over the sample tables: the NULL rules, the columns that fill fields of
// other names, the copies that carry the own fields, and the label lines of an accessory without texts.
#include "supports/wiringaccessories/WiringAccessoreSets.h"

#include <gtest/gtest.h>

#include "catalogue/tests/CatalogueFixture.h"
#include "elements/supply/DistribDevSets.h"

namespace {

class WiringAccessoreSets : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    ASSERT_TRUE(OpenCatalogDatabase(L"Wiring.mdb", &m_kind));
  }
  // The row of the mark in the kind's recordset.
  std::unique_ptr<CElemSet> Row(const wchar_t* kind, const wchar_t* table, const wchar_t* mark) {
    std::unique_ptr<CElemSet> rs = MakeWiringAccessoreSet(kind, &m_kind);
    EXPECT_NE(rs, nullptr);
    if (!rs) return rs;
    EXPECT_EQ(rs->OpenSQL(KVQuery{L"SELECT * FROM \"" + CString(table) + L"\" WHERE Mark=?", {CString(mark)}}), 1);
    EXPECT_EQ(rs->Mark, mark);
    return rs;
  }
  CDatabaseEx m_kind;
};

// A mounting box without cable-entry count, voltage and inner length reads 3 and unset; a box that has them
// reads them, its text [SizeC1] in SizeC1Text, [ProtectRate] in ProtRate, [InstallationDevice] in InstDevice.
TEST_F(WiringAccessoreSets, MountingBoxesReadTheirNullRulesAndRenamedColumns) {
  auto bare = Row(kWiringKindAssemblyBox, L"Коробки монтажные", L"КУ-1102");
  auto& b = static_cast<CAssemblyBoxSet&>(*bare);
  EXPECT_EQ(b.CabelEnterCount, 3);
  EXPECT_EQ(b.Unom, kCatalogUnset);
  EXPECT_EQ(b.SizeL2, kCatalogUnset);
  EXPECT_EQ(b.SizeC1Text, L"Ø68 с лапками");
  EXPECT_EQ(b.SizeC1, kCatalogUnset);
  EXPECT_EQ(b.ProtRate, L"IP20");
  EXPECT_EQ(b.InstPlace, L"в перегородку");
  EXPECT_EQ(b.InstDevice, L"подрозетник");
  EXPECT_EQ(b.ViewFile, L"");

  auto full = Row(kWiringKindAssemblyBox, L"Коробки монтажные", L"КУВ-2");
  auto& f = static_cast<CAssemblyBoxSet&>(*full);
  EXPECT_EQ(f.CabelEnterCount, 2);
  EXPECT_EQ(f.Unom, 660.0);
  EXPECT_EQ(f.CabelEnterWay, L"кабельный ввод");
  EXPECT_EQ(f.CabelEnterSize, L"M20");
  EXPECT_EQ(f.SizeL2, 90.0);
  EXPECT_EQ(f.BreakProtMark, L"1Ex e IIC T6 Gb");
  EXPECT_EQ(f.BaseCondImageFile, L"КМ");
}

// A board enclosure's [SizeL], [SizeB], [SizeH] land in SizeL1, SizeB1, SizeH1, a NULL one unset; its
// [ImageList] in ViewFile. A mounting element's [InstallationEnvironment] lands in InstDevice, its
// InstallationEnvironment and the fields its table lacks stay empty.
TEST_F(WiringAccessoreSets, EnclosuresAndMountingElementsFillTheirRenamedFields) {
  auto cover = Row(kWiringKindCover, L"Корпуса щитов", L"ЩМП-2");
  EXPECT_EQ(cover->SizeL1, 400.0);
  EXPECT_EQ(cover->SizeB1, kCatalogUnset);
  EXPECT_EQ(cover->SizeH1, 600.0);
  EXPECT_EQ(cover->ProtRate, L"IP54");
  EXPECT_EQ(cover->BaseCondImageFile, L"КЩ");

  auto elem = Row(kWiringKindAccessore, L"Монтажные элементы", L"Шина N");
  EXPECT_EQ(elem->InstDevice, L"DIN-35");
  EXPECT_EQ(elem->InstallationEnvironment, L"");
  EXPECT_EQ(elem->InstPlace, L"на DIN-рейку");
  EXPECT_EQ(elem->SizeC1, kCatalogUnset);
  EXPECT_EQ(elem->BreakProtMark, L"");
  EXPECT_EQ(elem->Parameter1, L"");
  EXPECT_EQ(elem->Standard, L"ГОСТ Р 51322.1");
  EXPECT_EQ(elem->BaseCondImageFile, L"МЭ");

  auto box = Row(kWiringKindSplitBox, L"Коробки ответвительные", L"КО-85");
  EXPECT_EQ(static_cast<CSplitBoxSet&>(*box).KlemSectAndCount, L"5x4");
  EXPECT_EQ(MakeWiringAccessoreSet(L"КИ.ЛОТОК", &m_kind), nullptr);
}

// A copy carries the catalogue part and the box's own fields.
TEST_F(WiringAccessoreSets, CopiesCarryTheOwnFields) {
  auto full = Row(kWiringKindAssemblyBox, L"Коробки монтажные", L"КУВ-2");
  CAssemblyBoxSet copy;
  copy = static_cast<CAssemblyBoxSet&>(*full);
  EXPECT_EQ(copy.Mark, L"КУВ-2");
  EXPECT_EQ(copy.Unom, 660.0);
  EXPECT_EQ(copy.CabelEnterCount, 2);
  EXPECT_EQ(copy.CabelEnterWay, L"кабельный ввод");
  EXPECT_EQ(copy.CabelEnterSize, L"M20");
}

}  // namespace
