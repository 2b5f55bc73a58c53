// Device marks from catalogue templates and the record copies of the selection dialogs.
#include <gtest/gtest.h>

#include "elements/commut/CommutElemData.h"
#include "elements/commut/CommutMarkTemplates.h"

namespace {

const CString kClima = L"Умеренно-холодный климат (УХЛ4)";

TEST(CommutMarkTemplates, PlaceholdersTakeTheCodesOfTheirValues) {
  CCommutElemData d;
  CString mark;
  const CString empty;
  const CString tmpl = L"ВА47 [Климатическое исполнение]";
  EXPECT_EQ(ExpandCommutMarkTemplate(d, mark, tmpl, empty, kClima), L"ВА47 УХЛ4");
  EXPECT_EQ(ExpandSwitchMarkTemplate(d, mark, tmpl, empty, kClima, empty, empty, empty, empty, empty, empty),
            L"ВА47 УХЛ4");
  EXPECT_EQ(ExpandContactorMarkTemplate(d, mark, tmpl, kClima, empty, empty), L"ВА47 " + kClima);

  const struct {
    const wchar_t* tmpl;
    const wchar_t* want;
  } cases[] = {
      {L"ВН-32 [Сигнальное устройство]-[Климатическое исполнение]", L"ВН-32 СК-УХЛ4"},
      {L"А[Неизвестное свойство]Б", L"АБ"},
      {L"ПВ-63", L"ПВ-63"},
      {L"", L""},
      {L"ПВ-63 [Климатическое", L"ПВ-63 "},
      {L"ПВ [климатическое исполнение]", L"ПВ "},  // names compare exactly
      {L"ПВ [(Климатическое исполнение)]", L"ПВ УХЛ4"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExpandCommutMarkTemplate(d, mark, c.tmpl, L"Сигнальные контакты (СК)", kClima), c.want)
        << KvToUtf8(c.tmpl);
  // A value with "(" and no ")": everything after the "(".
  EXPECT_EQ(ExpandCommutMarkTemplate(d, mark, L"Р[Сигнальное устройство]", L"контакт (СК", kClima), L"РСК");
}

TEST(CommutMarkTemplates, SwitchAndContactorPlaceholders) {
  CCommutElemData d;
  CString mark;
  ExpandSwitchMarkTemplate(d, mark,
                           L"ВР[Привод механизма переключения][Размещение механизма переключения]"
                           L"[Конструкция контактных выводов][Сторона присоединения внешних проводников]"
                           L"[Встроенные дополнительные контакты][Заземляющие контакты][Встроенная защита]",
                           L"ручной (Р)", kClima, L"спереди (1)", L"винт (В)", L"сзади (2)", L"нет (0)",
                           L"есть (З)", L"предохранители (П)");
  EXPECT_EQ(mark, L"ВРР1В20ЗП");
  ExpandContactorMarkTemplate(d, mark, L"КМ [(Uном катушки)]/[Uном катушки] [(Дополнительные контакты)]", kClima,
                              L"230 В (230AC)", L"1НО+1НЗ (11)");
  EXPECT_EQ(mark, L"КМ 230AC/230 В (230AC) 11");
}

TEST(CommutRecordCopies, ImagesTakeEveryPartOfTheirKind) {
  CCircuitBreakerSet row, image;
  row.Mark = L"ВА88-37";
  row.InomList = L"160,250";
  row.IcnVal = 25.0;
  row.I3RezList = L"10,12";
  row.T3RezList = L"0.02";
  row.I1Val = 200.0;
  row.DifBreaker = L"Электронный";
  CopyBreakerRecord(image, row);
  EXPECT_EQ(image.Mark, L"ВА88-37");
  EXPECT_EQ(image.InomList, L"160,250");
  EXPECT_DOUBLE_EQ(image.IcnVal, 25.0);
  EXPECT_EQ(image.I3RezList, L"10,12");
  EXPECT_EQ(image.T3RezList, L"0.02");
  EXPECT_DOUBLE_EQ(image.I1Val, 200.0);
  EXPECT_EQ(image.DifBreaker, L"Электронный");

  CFuzelinkSet fuse, fuseImage;
  fuse.LTDName = L"gG";
  fuse.IOffNomList = L"50,100";
  fuse.RangeAndCategory = L"gG";
  fuse.KbLTDUpp = 1.6;
  CopyFuseRecord(fuseImage, fuse);
  EXPECT_EQ(fuseImage.LTDName, L"gG");
  EXPECT_EQ(fuseImage.IOffNomList, L"50,100");
  EXPECT_EQ(fuseImage.RangeAndCategory, L"gG");
  EXPECT_DOUBLE_EQ(fuseImage.KbLTDUpp, 1.6);
}

}  // namespace
