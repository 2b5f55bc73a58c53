// Which links count as lines and as conductor-like elements in the chain sums.
#include "calculations/shortcircuit/ChainSums.h"

#include <gtest/gtest.h>

#include "calculations/shortcircuit/ShortRecords.h"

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

}  // namespace
