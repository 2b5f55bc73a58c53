// Which links count as lines and as conductor-like elements in the chain sums, and how the sample
// catalogue's connection classes fall.
#include "calculations/shortcircuit/ChainSums.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "calculations/shortcircuit/ShortRecords.h"
#include "catalogue/ElemClassSet.h"
#include "catalogue/ElemKindsSet.h"
#include "catalogue/ElemSet.h"
#include "catalogue/tests/CatalogueFixture.h"

namespace {

TEST(ChainLinkKinds, LinesAndConductorLikeLinks) {
  const struct {
    const wchar_t *kind, *subKind, *type;
    bool line, conductorLike;
  } rows[] = {
      {L"Соединение", L"Кабельное изделие", L"Кабель силовой", true, true},
      {L"Соединение", L"Кабельное изделие", L"Провод изолированный", true, true},
      {L"Соединение", L"Кабельное изделие", L"Провод неизолированный", true, true},
      {L"Соединение", L"Кабельное изделие", L"Кабель контрольный", false, false},
      {L"Соединение", L"Токопровод", L"", true, true},
      {L"Соединение", L"кабельное изделие", L"Кабель силовой", false, false},  // exact, case-sensitive
      {L"Схемный элемент", L"Кабельное изделие", L"Кабель силовой", false, false},
      {L"Источник питания", L"Генератор", L"", false, true},
      {L"Источник питания", L"Узел энергосистемы", L"", false, false},
      {L"Преобразователь", L"", L"Трансформатор силовой", false, true},
      {L"", L"", L"Болтовые соединения кабелей", false, false},
  };
  for (const auto& r : rows) {
    ShortChainLinkRec* l = NewShortChainLink();
    SetRecText(l->Kind, r.kind);
    SetRecText(l->SubKind, r.subKind);
    SetRecText(l->Type, r.type);
    EXPECT_EQ(IsLepLink(l), r.line) << std::wstring(r.subKind).size() << " " << std::wstring(r.type).size();
    EXPECT_EQ(IsLepGenConvLink(l), r.conductorLike) << std::wstring(r.kind).size();
    FreeShortChainLinks(l);
  }
  EXPECT_FALSE(IsLepLink(nullptr));
  EXPECT_FALSE(IsLepGenConvLink(nullptr));
}

// Every connection class of the sample catalogue, as the connection dialog writes it (kind "Соединение",
// the class row's kind and class as KVE_WHAT 4 and 6): cables and overhead wires are lines, busbars are of
// the subkind the zero-sequence walk adds the busbar impedance for; each class's kind is offered for
// connections by the kinds table.
class SampleLineClasses : public CatalogueTest {};

TEST_F(SampleLineClasses, CablesAndOverheadWiresAreLinesBusbarsAreBars) {
  CDatabaseEx lines;
  ASSERT_TRUE(OpenCatalogDatabase(L"Lines.mdb", &lines));
  CElemClassSet classes(L"Ф0", &lines);
  ASSERT_EQ(classes.OpenSQL(L"SELECT * FROM \"Классы\""), 1);
  std::set<std::wstring> codes;
  for (; !classes.IsEOF(); classes.MoveNext()) {
    const std::string what = KvToUtf8(classes.m_KindName + L" / " + classes.m_ClassName);
    ShortChainLinkRec* l = NewShortChainLink();
    SetRecText(l->Kind, L"Соединение");
    SetRecText(l->SubKind, classes.m_KindName.GetString());
    SetRecText(l->Type, classes.m_ClassName.GetString());
    const CString& code = classes.m_InterfaceCode;
    codes.insert(code.GetString());
    if (code == L"КИ.ШИНА ЭЛЕКТРОТЕХНИЧЕСКАЯ") {
      EXPECT_EQ(classes.m_KindName, L"Шина электротехническая") << what;
      EXPECT_FALSE(IsLepLink(l)) << what;
    } else {
      EXPECT_TRUE(IsLepLink(l)) << what;
    }
    FreeShortChainLinks(l);
    CElemKindsSet kinds(L"Ф0", &g_db);
    EXPECT_EQ(kinds.OpenSQL(KVQuery{L"SELECT * FROM \"Базы элементов\" WHERE [Group] = ? AND [Kind] = ?",
                                    {L"Соединение", classes.m_KindName}}),
              1)
        << what;
  }
  EXPECT_EQ(codes, (std::set<std::wstring>{L"КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ", L"КИ.ЛЭП", L"КИ.ШИНА ЭЛЕКТРОТЕХНИЧЕСКАЯ"}));
}

}  // namespace
