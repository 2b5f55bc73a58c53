#include <gtest/gtest.h>

#include "drawingdata/PolusRecords.h"
#include "scheme/LinkRepair.h"
#include "scheme/PolusBind.h"
#include "scheme/tests/SchemeFixture.h"

namespace {

using Names = std::vector<std::wstring>;

class LinkRepair : public SchemeFixture {
 protected:
  // The records of holder of the type that name target.
  static Names linksTo(const Elem& holder, const Elem& target, const wchar_t* type = L"KVE_") {
    Names out;
    for (const std::wstring& n : recNames(holder, type)) {
      ads_name named;
      if (GetENameFromExtDic(holder.name, n.c_str(), 330, named) && IsEqualEName(named, target.name))
        out.push_back(n);
    }
    return out;
  }
  static void erase(const Elem& e) { NcDbObjectPointer<NcDbEntity>(e.id, NcDb::kForWrite)->erase(); }
  static void addPoles(const Elem& e, int side, int number, const wchar_t* letters) {
    for (const wchar_t* l = letters; *l; ++l) EXPECT_TRUE(CreatePolusRec(e.name, side, number, *l));
  }
};

TEST_F(LinkRepair, DeletingAllLinksTakesEveryBackLinkAndReportsEachRecord) {
  Elem e = addElem(L"E"), x = addElem(L"X"), y = addElem(L"Y"), z = addElem(L"Z"), w = addElem(L"W");
  link(e, 1, x, 1, L"A");
  link(e, 1, y, 1, L"B");
  link(e, 1, z, 1, L"A", L"KVE_NEXT");  // the back link on Z is a KVE_PREV
  link(e, 2, w, 1, L"A", L"KVE_ISCT");
  printed.clear();

  DeleteElemPolusConnects(e.name);

  EXPECT_EQ(printed,
            L"\nУ элемента X удалено подключение по полюсу A к элементу E"
            L"\nУ элемента Y удалено подключение по полюсу B к элементу E"
            L"\nУ элемента Z удалено подключение по полюсу A к элементу E"
            L"\nУ элемента E удалены все подключения по полюсу A"
            L"\nУ элемента E удалены все подключения по полюсу B"
            L"\nУ элемента E удалены все подключения по полюсу A");
  for (const Elem* p : {&x, &y, &z}) {
    EXPECT_EQ(linksTo(*p, e), Names{});
    EXPECT_EQ(linksTo(e, *p), Names{});
  }
  EXPECT_EQ(linksTo(e, w).size(), 1u);  // crossing links are not this command's
  EXPECT_EQ(linksTo(w, e).size(), 1u);
}

TEST_F(LinkRepair, DeletingTheLinksOfAListOfElements) {
  Elem a = addElem(L"A"), b = addElem(L"B"), c = addElem(L"C");
  link(a, 1, b, 1, L"A");
  link(b, 1, c, 1, L"A");
  resbuf* list = ncutBuildList(RTENAME, a.name, RTENAME, c.name, 0);
  DeleteElemListPolusConnects(list);
  ncutRelRb(list);
  EXPECT_EQ(recNames(b, L"KVE_NDER"), Names{});
}

TEST_F(LinkRepair, BadConnectsCleanRemovesOnlyLinksToElementsThatAreGone) {
  Elem e = addElem(L"E"), x = addElem(L"X"), y = addElem(L"Y"), z = addElem(L"Z");
  link(e, 1, x, 1, L"A");
  link(e, 1, y, 1, L"A");
  link(e, 1, z, 1, L"A", L"KVE_NEXT");
  const std::wstring toX = key(L"KVE_NDERA2111_", x), toY = key(L"KVE_NDERA2111_", y);
  const std::wstring toZ = key(L"KVE_NEXTA11_", z);
  erase(x);
  printed.clear();

  BadConnectsClean(e.name);

  EXPECT_EQ(printed, L"\nОЧИСТКА ЭЛЕМЕНТА ОТ НЕСУЩЕСТВУЮЩИХ СВЯЗЕЙ ТИПА  KVE_PREV"
                     L"\nBadConnectsClean: Нет связей"
                     L"\nОЧИСТКА ЭЛЕМЕНТА ОТ НЕСУЩЕСТВУЮЩИХ СВЯЗЕЙ ТИПА  KVE_NEXT"
                     L"\nСвязь  " + toZ +
                     L"\nОЧИСТКА ЭЛЕМЕНТА ОТ НЕСУЩЕСТВУЮЩИХ СВЯЗЕЙ ТИПА  KVE_NDER"
                     L"\nСвязь  " + toX + L"  удалена, т.к. элемент не существует"
                     L"\nСвязь  " + toY);
  EXPECT_EQ(recNames(e, L"KVE_N"), (Names{toY, toZ}));
  EXPECT_EQ(linksTo(y, e).size(), 1u);
}

TEST_F(LinkRepair, ALinkWithoutAPartnerReferenceIsReportedAndKept) {
  Elem e = addElem(L"E");
  ASSERT_TRUE(AddExtDicRec(e.id, L"KVE_NDERA2111_1", Chain{ncutBuildList(1, L"", 60, 0, 0)}));
  printed.clear();
  BadConnectsClean(e.name);
  EXPECT_NE(printed.find(L"\nСвязь  KVE_NDERA2111_1\nBadConnectsClean: Ошибки при возврате ads-имени"),
            std::wstring::npos)
      << printed;
  EXPECT_EQ(recNames(e, L"KVE_NDER"), Names{L"KVE_NDERA2111_1"});
}

TEST_F(LinkRepair, AbsentPoleLinksGoFromBothElementsOnlyWhenThePoleIsGone) {
  Elem e = addElem(L"E"), x = addElem(L"X");
  addPoles(e, 1, 1, L"AN");
  link(e, 1, x, 1, L"AN");
  printed.clear();
  DeleteAbsentPolusConnects(e.name, 'A', 1);
  EXPECT_EQ(printed, L"");
  EXPECT_EQ(linksTo(e, x).size(), 2u);

  ASSERT_TRUE(RemoveExtDicRec(e.id, L"KVE_POLUSN21"));
  DeleteAbsentPolusConnects(e.name, 'N', 1);
  EXPECT_EQ(printed, L"\nЭлемент ссылается на элемент X по полюсу N, однако такого полюса в элементе нет\n Связь удаляется");
  EXPECT_EQ(linksTo(e, x), Names{key(L"KVE_NDERA2111_", x)});
  EXPECT_EQ(linksTo(x, e), Names{key(L"KVE_NDERA1121_", e)});
}

TEST_F(LinkRepair, AbsentOutputLinksGoWithTheirBackLinks) {
  // Output 1 of E feeds X, output 2 feeds Y on A and N.
  Elem e = addElem(L"E"), x = addElem(L"X"), y = addElem(L"Y");
  link(e, 1, x, 1, L"A");
  link(e, 2, y, 1, L"AN");
  printed.clear();

  DeleteAbsentPolusNders(e.name, 'A', 1, 2);

  EXPECT_EQ(recNames(e, L"KVE_NDER"), (Names{key(L"KVE_NDERA2111_", x), key(L"KVE_NDERN2211_", y)}));
  EXPECT_EQ(linksTo(x, e), Names{key(L"KVE_NDERA1121_", e)});
  EXPECT_EQ(linksTo(y, e), Names{key(L"KVE_NDERN1122_", e)});
  EXPECT_EQ(printed, L"");
}

// Two elements linked twice: removing one link takes only its own back link. E feeds X from outputs 1 and 2 into
// input 1 (the back keys share one pair of digits); X also feeds E back from its output into E's input (the back
// key of a link entered through the other side has the same digits as the removed key).
TEST_F(LinkRepair, RemovingOneOfTwoLinksBetweenTwoElementsKeepsTheOthersBackLink) {
  // A second link between the same two elements, as a drawing may hold it (a new link replaces the old one).
  auto second = [](const Elem& a, int sideA, int numberA, const Elem& b, int sideB, int numberB) {
    WriteBind(a.name, GetBindRecName(L"KVE_NDER", L'A', sideA, numberA, sideB, numberB, b.name), b.name);
    WriteBind(b.name, GetBindRecName(L"KVE_NDER", L'A', sideB, numberB, sideA, numberA, a.name), a.name);
  };
  Elem e = addElem(L"E"), x = addElem(L"X");
  link(e, 1, x, 1);
  second(e, 2, 2, x, 1, 1);
  DeleteAbsentPolusNders(e.name, 'A', 1, 2);
  EXPECT_EQ(linksTo(e, x), Names{key(L"KVE_NDERA2111_", x)});
  EXPECT_EQ(linksTo(x, e), Names{key(L"KVE_NDERA1121_", e)});

  Elem f = addElem(L"F"), y = addElem(L"Y");
  link(f, 1, y, 1);
  second(y, 2, 1, f, 1, 1);
  DeleteAbsentPolusNders(y.name, 'A', 0, 1);
  EXPECT_EQ(linksTo(y, f), Names{key(L"KVE_NDERA2111_", f)});
  EXPECT_EQ(linksTo(f, y), Names{key(L"KVE_NDERA1121_", y)});
}

TEST_F(LinkRepair, RekeyingMovesEveryBackLinkToTheElementsKey) {
  Elem e = addElem(L"E"), p = addElem(L"P"), f = addElem(L"F");
  // E's links to P on three poles; P's back links still carry F's key and name F.
  for (const wchar_t* pole : {L"A", L"N", L"G"}) {
    CString own, back;
    own.Format(L"KVE_NDER%s2111_%s", pole, GetPartnerIdText(p.name).GetString());
    back.Format(L"KVE_NDER%s1121_%s", pole, GetPartnerIdText(f.name).GetString());
    ASSERT_TRUE(WriteBind(e.name, own.GetString(), p.name));
    ASSERT_TRUE(WriteBind(p.name, back.GetString(), f.name));
  }
  RekeyNderLinks(e.name, f.name);
  const Names rekeyed{key(L"KVE_NDERA1121_", e), key(L"KVE_NDERN1121_", e), key(L"KVE_NDERG1121_", e)};
  EXPECT_EQ(linksTo(p, e), rekeyed);
  EXPECT_EQ(linksTo(p, f), Names{});
  EXPECT_EQ(tagOf(p, rekeyed[0]), L"");

  RekeyElemLinks(e.name);  // already under E's key: nothing changes
  EXPECT_EQ(recNames(p, L"KVE_NDER"), rekeyed);
}

TEST_F(LinkRepair, RekeyingSkipsLinksToElementsThatAreGone) {
  Elem e = addElem(L"E"), p = addElem(L"P");
  link(e, 1, p, 1, L"A");
  erase(p);
  printed.clear();
  RekeyElemLinks(e.name);
  EXPECT_EQ(printed, L"");
  EXPECT_EQ(recNames(e, L"KVE_NDER").size(), 1u);
}

}  // namespace
