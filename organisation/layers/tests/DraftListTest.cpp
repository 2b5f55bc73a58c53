// DLC on a picked table: a table lacking its title, its header row or its data rows is refused with the
// reason; one with all three shows its rows.
#include <gtest/gtest.h>

#include <string>

#include "organisation/layers/DraftList.h"
#include "organisation/layers/ProjectsPropertiesDialog.h"
#include "organisation/layers/tests/LayersFixture.h"
#include "platform/nrx/NcDbTable.h"
#include "shell/ShellResources.h"

namespace {

class DraftList : public LayersFixture {
 protected:
  void SetUp() override {
    LayersFixture::SetUp();
    AddLayersResources(ShellResourceModule());
  }
  std::wstring PickTable(std::uint32_t rows) {
    auto* table = new NcDbTable;
    table->setSize(rows, 3);
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    EXPECT_EQ(ms->appendNcDbEntity(id, table), Nc::eOk);
    table->close();
    wchar_t handle[32];
    id.handle().getIntoAsciiBuffer(handle, 32);
    return L":answer ok \"Укажите таблицу или шаблон ВЕДОМОСТИ ДОКУМЕНТОВ\"\n:pick " + std::wstring(handle) + L"\n";
  }
};

TEST_F(DraftList, ATableIsRefusedForTheFirstRowItLacks) {
  const struct {
    std::uint32_t rows;
    const wchar_t* answer;
  } cases[] = {
      {0, L":answer ok \"Неверный стиль таблицы. Отсутствует название\""},
      {1, L":answer ok \"Неверный стиль таблицы. Отсутствуют заголовки\""},
      {2, L":answer ok \"Неверный стиль таблицы. Отсутствуют строки данных\""},
      {3, L":dialog 301\nclick 1\n:end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    user.Expect(PickTable(c.rows) + c.answer);
    DLC();
    EXPECT_TRUE(user.Verify());
  }
}

}  // namespace
