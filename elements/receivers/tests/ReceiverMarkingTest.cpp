// The receiver's marking: its nine settings in "KVE_DRAW2" by the packing rule (cap and negative value
// included), and the composition dialog's receiver rows: listed by their names, toggled, left alone by
// "Отключить все", kept on cancel and stored in and applied from a profile.
#include <gtest/gtest.h>

#include <string>

#include "drawingdata/ElemRecords.h"
#include "elements/receivers/ReceiverMarking.h"
#include "elements/receivers/tests/RoomFixture.h"

namespace {

// Entries: 4 "КПД" (39), 7 "Расчётная группа" (42).
enum { kEfficiency = 4, kGroup = 7 };

class ReceiverMarking : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // List rows: "Позиция", then the nine receiver rows in their declared order.
    for (int& p : m_elem.m_nOrder) p = 0;
    m_elem.m_nOrder[1] = 1;
    for (int i = 0; i < CReceiverDopMarkingData::kCount; ++i)
      m_elem.m_nOrder[m_receiver.ReceiverMarking[i][CReceiverDopMarkingData::kNumber]] = i + 2;
  }
  INT_PTR Run(const std::wstring& acts) {
    CReceiverMarkingCompDialog dlg;
    dlg.SetData(m_elem, m_scheme, m_receiver);
    dlg.m_strElemGroup = L"Электроприемник";
    dlg.m_strCurrentKind = L"Электроприемники";
    dlg.AddGroupKind(L"Электроприемники");
    m_user.Expect(L":dialog \"Состав справочных записей\"\n" + acts + L":end");
    const INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    if (result == IDOK) dlg.GetData(m_elem, m_scheme, m_receiver);
    return result;
  }
  int& Code(int entry) { return m_receiver.ReceiverMarking[entry][CReceiverDopMarkingData::kCode]; }
  int& Block(int entry) { return m_receiver.ReceiverMarking[entry][CReceiverDopMarkingData::kBlock]; }

  CElemMarkingData m_elem;
  CSchemeElemMarkingData m_scheme;
  CReceiverDopMarkingData m_receiver;
};

TEST_F(ReceiverMarking, Draw2ValuesReadAndWriteBackByThePackingRule) {
  const NcDbObjectId elem = Outline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  ASSERT_TRUE(CreateDefaultElemRec(elem, L"KVE_DRAW2"));
  const struct {
    int stored, block, code, written;
  } cases[] = {{531, 5, 31, 531}, {2531, 19, 31, 1931}, {-5, 0, 0, 0}, {11, 0, 11, 11}};
  for (const auto& c : cases) {
    SetElemInt(elem, L"KVE_DRAW2", 272, c.stored);
    CReceiverDopMarkingData data;
    data.ReadElemData(elem);
    EXPECT_EQ(data.ReceiverMarking[kGroup][CReceiverDopMarkingData::kBlock], c.block) << c.stored;
    EXPECT_EQ(data.ReceiverMarking[kGroup][CReceiverDopMarkingData::kCode], c.code) << c.stored;
    data.WriteElemData(elem);
    EXPECT_EQ(Int(elem, L"KVE_DRAW2", 272), c.written);
  }
  // A record without the nine codes reads all hidden in block 0, and writing adds none of them.
  const NcDbObjectId bare = Outline({{5, 0, 0}, {6, 0, 0}, {6, 1, 0}});
  resbuf* chain = ncutBuildList(1, L"", 0);
  ASSERT_TRUE(AddExtDicRec(bare, L"KVE_DRAW2", chain));
  ncutRelRb(chain);
  CReceiverDopMarkingData data;
  data.ReceiverMarking[kEfficiency][CReceiverDopMarkingData::kCode] = 7;
  data.ReadElemData(bare);
  for (const auto& entry : data.ReceiverMarking) {
    EXPECT_EQ(entry[CReceiverDopMarkingData::kCode], 0);
    EXPECT_EQ(entry[CReceiverDopMarkingData::kBlock], 0);
  }
  data.ReceiverMarking[kEfficiency][CReceiverDopMarkingData::kCode] = 1;
  data.WriteElemData(bare);
  EXPECT_EQ(Int(bare, L"KVE_DRAW2", 179), -12345);
}

TEST_F(ReceiverMarking, TheNineReceiverRowsAreListedByTheirNames) {
  CReceiverMarkingCompDialog dlg;
  dlg.SetData(m_elem, m_scheme, m_receiver);
  dlg.MakePropRows();
  std::vector<CString> names;
  for (const auto& row : dlg.m_Rows)
    if (!row.Name.IsEmpty()) names.push_back(row.Name);
  EXPECT_EQ(names, (std::vector<CString>{L"Позиция", L"Азимут оптической оси", L"Наклон к горизонту оптической оси",
                                         L"Азимут продольной оси", L"Коэфф.спроса на установленную мощность", L"КПД",
                                         L"Коэф.использования", L"Коэф.спроса", L"Расчётная группа",
                                         L"Расчётная подгруппа"}));
  EXPECT_EQ(dlg.m_Rows[2].Block, L"01");
}

// Row 8 of the list is "Расчётная группа": a double click hides it, a second shows it again; a block 0
// entry accepted unchanged keeps block 0.
TEST_F(ReceiverMarking, DoubleClickTogglesAReceiverRow) {
  Code(kGroup) = 1;
  ASSERT_EQ(Run(L"dblclick 567 8\nclick 1\n"), IDOK);
  EXPECT_EQ(Code(kGroup), 0);
  ASSERT_EQ(Run(L"dblclick 567 8\nclick 1\n"), IDOK);
  EXPECT_EQ(Code(kGroup), 1);
  EXPECT_EQ(Block(kGroup), 0);
}

TEST_F(ReceiverMarking, SwitchingAllOffLeavesTheReceiverRows) {
  Code(kEfficiency) = 1;
  Block(kEfficiency) = 4;
  m_elem.m_PositionItem.m_nVariant = 1;
  ASSERT_EQ(Run(L"click 1640\nclick 1\n"), IDOK);
  EXPECT_EQ(m_elem.m_PositionItem.m_nVariant, 0);
  EXPECT_EQ(Code(kEfficiency), 1);
  EXPECT_EQ(Block(kEfficiency), 4);
}

TEST_F(ReceiverMarking, CancelLeavesTheReceiverData) {
  Code(kGroup) = 1;
  ASSERT_EQ(Run(L"dblclick 567 8\nclick 2\n"), IDCANCEL);
  EXPECT_EQ(Code(kGroup), 1);
}

TEST_F(ReceiverMarking, AStoredProfileGivesBackTheReceiverEntries) {
  Code(kEfficiency) = 21;
  Block(kEfficiency) = 3;
  Code(kGroup) = 1;
  ASSERT_EQ(Run(L"set 582 \"Приемники\"\nset 583 \"КПД и группа\"\nset 1850 \"Электроприемники\"\nclick 586\n"
                L":answer yes \"Будет сформирован новый профиль. Продолжить?\"\n"
                L":answer ok \"Параметры отображения сохранены в новом профиле\"\nclick 2\n"),
            IDCANCEL);
  Code(kEfficiency) = Block(kEfficiency) = Code(kGroup) = 0;
  m_elem.m_nOrder[39] = 0;
  ASSERT_EQ(Run(L"choose 582 \"Приемники\"\nclick 405\nclick 1\n"), IDOK);
  EXPECT_EQ(Code(kEfficiency), 21);
  EXPECT_EQ(Block(kEfficiency), 3);
  EXPECT_EQ(Code(kGroup), 1);
  EXPECT_EQ(m_elem.m_nOrder[39], 6);
}

}  // namespace
