// Dialog 218 on a catalogue copy and a drawing with one text style: the data shown and taken back on OK only,
// the refused OKs, and the placement profiles of a breaker listed, applied, added, saved and deleted.
#include "marking/ElemMarkingPlaceDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/tests/CatalogueFixture.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace {

const wchar_t* const kGroup = L"Аппарат защиты и управления";
const wchar_t* const kKind = L"Автоматические выключатели";

class PlaceDialog : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    NcDbObjectPointer<NcDbTextStyleTable> table(db.textStyleTableId(), NcDb::kForWrite);
    auto* rec = new NcDbTextStyleTableRecord();
    rec->setName(L"KvTxtStyle01");
    rec->setTextSize(2.5);
    rec->setXScale(0.8);
    rec->setFileName(L"txt");
    NcDbObjectId id;
    EXPECT_EQ(table->add(id, rec), Nc::eOk);
    rec->close();
    table.close();
    m_module = KvCreateResourceModule(L"marking-place-test");
    AddMarkingPlaceResources(m_module);
    m_previousResources = AfxGetResourceHandle();
    AfxSetResourceHandle(m_module);
    for (int i = 0; i < 20; ++i) data.BlockPositionNums[i] = 10 + i;
    data.TextStyle = L"KvTxtStyle01";
  }
  void TearDown() override {
    AfxSetResourceHandle(m_previousResources);
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
    CatalogueTest::TearDown();
  }
  // The dialog on the data for a breaker; true when it ended with OK.
  bool run(const std::wstring& acts) {
    m_user.Expect(L":dialog 218\n" + acts + L"\n:end");
    CStringArray kinds;
    for (const wchar_t* k : {kKind, L"Пускатели и контакторы", L"Предохранители"}) kinds.Add(k);
    const bool ok = EditMarkingPlacement(nullptr, kGroup, kKind, kinds, profile, data);
    EXPECT_TRUE(m_user.Verify());
    return ok;
  }
  // The stored profile of that name in the table, read into placement data; false when there is none.
  bool stored(const CString& name, CElemtMarkingPlaceProfilSet& set) {
    return set.OpenSQL(KVQuery{L"SELECT * FROM \"Маркировка Формат\" WHERE ProfilName = ?", {name}}) == 1;
  }
  NcDbDatabase db;
  HINSTANCE m_module = nullptr;
  HINSTANCE m_previousResources = nullptr;   // the other tests of this program find their templates there
  CElemPlacementMarkingData data;
  CString profile = L"Прежний";
};

// The fields show the data; OK takes the edited fields, the step cells and the chosen style row back, Cancel
// nothing.
TEST_F(PlaceDialog, OkTakesTheEditedPlacementAndCancelNothing) {
  EXPECT_TRUE(run(L"expect 376 \"0\"\nexpect 427 \"-0.3\"\nexpect 1834 3 1 \"13\"\nexpect 1834 3 0 \"4\"\n"
                  L"expect 2021 1 0 \"Standard\"\nexpect 2021 2 0 \"KvTxtStyle01\"\nexpect 2021 2 3 \"0.8\"\nexpect 1749 \"Вверху слева\"\n"
                  L"expect 582 \"Прежний\"\n"
                  L"set 376 \"2.5\"\ncell 1834 3 1 \"7\"\nchoose 1749 \"Внизу справа\"\ncheck 462\ncheck 467\n"
                  L"check 426\ncheck 573\nset 912 \";\"\nrows 2021 0\nset 582 \"Мой\"\nclick 1"));
  EXPECT_DOUBLE_EQ(data.TextOffsetX, 2.5);
  EXPECT_EQ(data.BlockPositionNums[3], 7);
  EXPECT_EQ(data.BlockPositionNums[4], 14);
  EXPECT_EQ(data.TextJustify, 8);
  EXPECT_EQ(data.DistanceUnits, 1);
  EXPECT_EQ(data.ObjectBasePoint, 9);
  EXPECT_EQ(data.TextOrientation, 1);
  EXPECT_EQ(data.UnderlineLines, 1);
  EXPECT_EQ(data.ValueSeparator, L";");
  EXPECT_EQ(data.TextStyle, kDrawingTextStyle);
  EXPECT_EQ(profile, L"Мой");

  const CElemPlacementMarkingData before = data;
  EXPECT_FALSE(run(L"set 376 \"9\"\ncell 1834 0 1 \"5\"\nclick 2"));
  EXPECT_DOUBLE_EQ(data.TextOffsetX, before.TextOffsetX);
  EXPECT_EQ(data.BlockPositionNums[0], before.BlockPositionNums[0]);
  EXPECT_EQ(profile, L"Мой");
}

// A style that the drawing lacks selects "По установленному"; OK without a style row, with a number typed
// with a comma, with a step cell that is no integer, with a text height below 0 or a step of 0 keeps the dialog
// open and changes nothing.
TEST_F(PlaceDialog, RefusedOkKeepsTheDialogOpen) {
  data.TextStyle = L"Нет такого";
  EXPECT_TRUE(run(L"click 1"));
  EXPECT_EQ(data.TextStyle, kDrawingTextStyle);

  const CElemPlacementMarkingData before = data;
  EXPECT_FALSE(run(L"rows 2021\nclick 1\n:answer ok \"Не установлен стиль текста\"\nrows 2021 1\n"
                   L"set 427 \"1,5\"\nclick 1\n:answer ok\nset 427 \"1.5\"\ncell 1834 2 1 \"2x\"\nclick 1\n"
                   L":answer ok \"Кратность единичного шага текстового блока 3 должна быть целым числом\"\n"
                   L"cell 1834 2 1 \"2\"\nset 550 \"-5\"\nclick 1\n:answer ok \"Введите число от 0 до 10000.\"\n"
                   L"set 550 \"2.5\"\nset 375 \"0\"\nclick 1\n"
                   L":answer ok \"Шаг между текстовыми блоками не может быть равен 0\"\nclick 2"));
  EXPECT_DOUBLE_EQ(data.TextOffsetY, before.TextOffsetY);
  EXPECT_DOUBLE_EQ(data.TextSize, before.TextSize);
  EXPECT_DOUBLE_EQ(data.StepBetweenBlocks, before.StepBetweenBlocks);
  EXPECT_EQ(data.TextStyle, kDrawingTextStyle);
  EXPECT_EQ(data.BlockPositionNums[2], before.BlockPositionNums[2]);
}

// Applying the short-list profile changes only the first three step rows, shows an
// empty separator as one space, its style row and alignment; OK takes them.
TEST_F(PlaceDialog, ApplyingAProfileChangesOnlyWhatItHolds) {
  EXPECT_TRUE(run(L"click 405\n:answer ok \"Не выбран профиль из списка\"\n"
                  L"choose 582 \"Автомат: справа вверху\"\n"
                  L"expect 583 \"записи справа сверху в единицах чертежа, подчёркнуты\"\n"
                  L"expect 1850 \"Автоматические выключатели,Предохранители\"\nclick 405\n"
                  L"expect 1834 0 1 \"2\"\nexpect 1834 2 1 \"1\"\nexpect 1834 3 1 \"13\"\nexpect 913 \" \"\n"
                  L"expect 912 \" / \"\nexpect 1749 \"Вверху справа\"\nexpect 376 \"3\"\nclick 1"));
  EXPECT_EQ(data.BlockPositionNums[0], 2);
  EXPECT_EQ(data.BlockPositionNums[1], 0);
  EXPECT_EQ(data.BlockPositionNums[2], 1);
  EXPECT_EQ(data.BlockPositionNums[3], 13);
  EXPECT_EQ(data.MultiValueSeparator, L" ");
  EXPECT_EQ(data.ValueSeparator, L" / ");
  EXPECT_EQ(data.TextStyle, L"KvTxtStyle01");
  EXPECT_EQ(data.ObjectBasePoint, 7);
  EXPECT_EQ(data.TextJustify, 2);
  EXPECT_EQ(data.DistanceUnits, 1);
  EXPECT_DOUBLE_EQ(data.StepBetweenBlocks, -4.0);
  EXPECT_EQ(data.UnderlineLines, 1);
}

// Adding: a kind of another group and a listed name are refused; an empty kind list answered No is every
// kind; one-space separators are stored empty and the step list as the cells show it. Saving into it with
// a changed kind list asks twice; deleting removes it.
TEST_F(PlaceDialog, AddSaveAndDeleteAProfile) {
  EXPECT_FALSE(run(
      L"set 582 \"Новый\"\nset 583 \"описание\"\nset 1850 \"Электродвигатели\"\nclick 586\n"
      L":answer ok \"Указанный в списке видов вид элемента \"\"Электродвигатели\"\" не существует\"\n"
      L"set 582 \"Аппарат: под УГО\"\nset 1850 \"Автоматические\"\nclick 586\n"
      L":answer ok \"Для видов элементов, указанных в списке \"\"Список видов\"\", профиль под таким именем уже "
      L"существует. Задайте другое имя\"\n"
      L"set 582 \"Новый\"\nset 1850 \"\"\ncell 1834 1 1 \"5\"\nset 376 \"1.25\"\nrows 2021 2\nclick 586\n"
      L":answer no\n:answer yes \"Будет сформирован новый профиль. Продолжить?\"\n"
      L":answer ok \"Параметры отображения сохранены в новом профиле\"\n"
      L"choose 582 \"Новый\"\nexpect 1850 \"Для всех видов\"\nclick 2"));
  CElemtMarkingPlaceProfilSet set(&g_db);
  ASSERT_TRUE(stored(L"Новый", set));
  EXPECT_EQ(set.ElemGroup, kGroup);
  EXPECT_EQ(set.ElemKind, kAllKinds);
  EXPECT_EQ(set.Description, L"описание");
  EXPECT_EQ(set.ValueSeparator, L"");
  EXPECT_EQ(set.MultiValueSeparator, L"");
  EXPECT_EQ(set.TextStyle, L"KvTxtStyle01");
  EXPECT_DOUBLE_EQ(set.TextOffsetX, 1.25);
  EXPECT_EQ(set.BlockNumbersText, L"10,5,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29");
  set.Close();
  EXPECT_FALSE(run(L"choose 582 \"Новый\"\nset 1850 \"Автоматические выключатели\"\nset 913 \"; \"\nclick 584\n"
                   L":answer no \"Список видов элементов был изменён. Необходимо убедиться, что список справочных "
                   L"свойств одинаков для всех видов из списка или для всех видов группы. Приостановить сохранение?\"\n"
                   L":answer yes \"Свойства существующего профиля c именем \"\"Новый\"\" будут изменены. Продолжить?\"\n"
                   L":answer ok \"Параметры отображения сохранены в существующем профиле\"\nclick 2"));
  ASSERT_TRUE(stored(L"Новый", set));
  EXPECT_EQ(set.ElemKind, kKind);
  EXPECT_EQ(set.MultiValueSeparator, L"; ");
  set.Close();

  EXPECT_FALSE(run(L"choose 582 \"Новый\"\nclick 682\n:answer no \"Выбранный профиль будет удалён из базы. Продолжить?\"\n"
                   L"click 682\n:answer yes\n:answer ok \"Выбранный профиль удален из базы\"\n"
                   L"choose 582 \"Автомат: справа вверху\"\nclick 2"));
  EXPECT_FALSE(stored(L"Новый", set));
}

// A profile whose step list is empty leaves every step row as it was.
TEST_F(PlaceDialog, AProfileWithoutStepsKeepsTheRows) {
  g_db.ExecuteSQL(L"UPDATE \"Маркировка Формат\" SET StepCountsList = NULL WHERE RecBasePoint = 7");
  EXPECT_TRUE(run(L"choose 582 \"Автомат: справа вверху\"\nclick 405\nexpect 1834 0 1 \"10\"\nclick 1"));
  EXPECT_EQ(data.BlockPositionNums[0], 10);
  EXPECT_EQ(data.ObjectBasePoint, 7);
}

// An empty table takes its first profile through "Добавить" (and through the save of an empty list).
TEST_F(PlaceDialog, AnEmptyTableTakesItsFirstProfile) {
  g_db.ExecuteSQL(L"DELETE FROM \"Маркировка Формат\"");
  EXPECT_FALSE(run(L"set 582 \"Первый\"\nset 583 \"первый профиль\"\nset 1850 \"Автоматические выключатели\"\n"
                   L"click 584\n:answer yes \"Будет сформирован новый профиль. Продолжить?\"\n"
                   L":answer ok \"Параметры отображения сохранены в новом профиле\"\nchoose 582 \"Первый\"\nclick 2"));
  CElemtMarkingPlaceProfilSet set(&g_db);
  ASSERT_TRUE(stored(L"Первый", set));
  EXPECT_EQ(set.ElemKind, kKind);
}

}  // namespace
