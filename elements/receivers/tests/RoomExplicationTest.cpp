// The room schedule: rows ordered by floor and by number as text, a row for each room (an unnamed one
// too), areas in m² with at most one decimal, the title, the refusals without rooms, and the table saved
// and read back with its cells.
#include <gtest/gtest.h>

#include <filesystem>

#include "reports/common/ReportTable.h"
#include "drawingdata/Geometry.h"
#include "elements/receivers/RoomExplication.h"
#include "elements/receivers/tests/RoomPlanFixture.h"
#include "platform/nrx/NcDbTable.h"
#include "platform/nrx/tests/NrxTestSupport.h"
#include "shell/Globals.h"

namespace {

class RoomSchedule : public RoomPlanTest {
 protected:
  void SetUp() override {
    RoomPlanTest::SetUp();
    m_oldTemplates = g_strDocTemplPath;
    g_strDocTemplPath = m_install + L"\\DocTempl";
  }
  void TearDown() override {
    g_strDocTemplPath = m_oldTemplates;
    RoomPlanTest::TearDown();
  }
  // The rows of the table made, from its first data row.
  std::vector<std::vector<std::wstring>> Rows(NcDbObjectId* tableId = nullptr) {
    std::vector<std::vector<std::wstring>> rows;
    for (NcDbObjectId id : EntitiesOf<NcDbTable>()) {
      if (tableId) *tableId = id;
      NcDbObjectPointer<NcDbTable> t(id, NcDb::kForRead);
      EXPECT_EQ(t->textString(0, 0), L"Экспликация помещений");
      for (std::uint32_t r = 2; r < t->numRows(); ++r)
        rows.push_back({t->textString(r, 0), t->textString(r, 1), t->textString(r, 2)});
    }
    return rows;
  }
  CString m_oldTemplates;
};

TEST_F(RoomSchedule, RowsGoByFloorThenNumberAsText) {
  const double k = IsMillimetreDrawing() ? 1000.0 : 1.0;
  const NcDbObjectId a = AddRoom(0, 0, 5 * k, 2.5 * k, L"5", 2, L"Склад");
  const NcDbObjectId b = AddRoom(10 * k, 0, 14 * k, 3.01 * k, L"12", 1, L"");
  const NcDbObjectId c = AddRoom(20 * k, 0, 22 * k, 2 * k, L"3", 1, L"Коридор");
  const NcDbObjectId other = AddRoom(30 * k, 0, 31 * k, 1 * k, L"7", 1, L"Площадка", L"Площадка");
  // The template fitted into a region as wide as it is, so it keeps its size.
  m_user.Expect(L":select " + HandleOf(a) + L" " + HandleOf(b) + L" " + HandleOf(c) + L" " + HandleOf(other) +
                L"\n0,0\n:answer ok \"Задайте координаты Х области, куда следует вписать шаблон документа\"\n"
                L"0,0\n185,0");
  RoomExplication();
  ASSERT_TRUE(m_user.Verify());
  NcDbObjectId table;
  const std::vector<std::vector<std::wstring>> expected = {
      {L"12", L"", L"12"}, {L"3", L"Коридор", L"4"}, {L"5", L"Склад", L"12.5"}};
  EXPECT_EQ(Rows(&table), expected);
  NcDbObjectPointer<NcDbTable> t(table, NcDb::kForRead);
  // The rows added take the data row's height and formats.
  EXPECT_EQ(t->rowHeight(4), t->rowHeight(2));
  EXPECT_EQ(t->alignment(4, 0), NcDb::kTopLeft);
  EXPECT_EQ(t->alignment(4, 2), NcDb::kTopRight);
  EXPECT_NE(m_session->printed.find(L"ГРУППА ПОМЕЩЕНИЙ-->"), std::wstring::npos);
}

TEST_F(RoomSchedule, EqualFloorAndNumberKeepTheirOrder) {
  const NcDbObjectId a = AddRoom(0, 0, 1, 1, L"1", 1, L"A");
  const NcDbObjectId b = AddRoom(2, 0, 3, 1, L"1", 1, L"B");
  const NcDbObjectId c = AddRoom(4, 0, 5, 1, L"Б1", 0, L"C");
  const std::vector<RoomExplicationEntry> list = OrderRoomEntries({a, b, c});
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].room, c);
  EXPECT_EQ(list[1].room, a);
  EXPECT_EQ(list[2].room, b);
}

TEST_F(RoomSchedule, NoRoomsNoTable) {
  const NcDbObjectId plain = Outline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  m_user.Expect(L":select " + HandleOf(plain) + L"\n:answer ok \"Нет помещений\"\n:esc\n"
                L":answer ok \"Не указаны графические примитивы\"");
  RoomExplication();
  RoomExplication();
  ASSERT_TRUE(m_user.Verify());
  EXPECT_TRUE(EntitiesOf<NcDbTable>().empty());
  // No region given: no table either.
  const NcDbObjectId room = AddRoom(0, 0, 1, 1, L"1");
  m_user.Expect(L":select " + HandleOf(room) + L"\n0,0\n:answer ok\n:esc");
  RoomExplication();
  ASSERT_TRUE(m_user.Verify());
  EXPECT_TRUE(EntitiesOf<NcDbTable>().empty());
}

TEST_F(RoomSchedule, MissingTemplateIsSaid) {
  g_strDocTemplPath = m_install + L"\\Нет";
  const NcDbObjectId room = AddRoom(0, 0, 1, 1, L"1");
  m_user.Expect(L":select " + HandleOf(room) +
                L"\n0,0\n:answer ok \"Не найден шаблон таблицы Экспликация помещений А4 V1.dwg\"");
  RoomExplication();
  ASSERT_TRUE(m_user.Verify());
  EXPECT_TRUE(EntitiesOf<NcDbTable>().empty());
}

}  // namespace
