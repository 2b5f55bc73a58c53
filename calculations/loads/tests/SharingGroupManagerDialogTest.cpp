// The editor of the receiver-group pairs driven by the user: the drawing's calculation groups once each,
// adding, refusing, editing in place, removing, and the record it writes, read back after a DXF round trip.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calculations/loads/ReceiverGroupPairs.h"
#include "calculations/loads/SharingGroupManagerDialog.h"
#include "calculations/loads/tests/LoadsDialogResources.h"
#include "calculations/loads/tests/LoadsFixture.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

// The dialog with its list contents kept when it closes.
class CShownPairs : public CSharingGroupManagerDialog {
 public:
  std::vector<std::wstring> rows, left, right;

 protected:
  void OnOK() override {
    Capture();
    CSharingGroupManagerDialog::OnOK();
  }
  void OnCancel() override {
    Capture();
    CSharingGroupManagerDialog::OnCancel();
  }

 private:
  void Capture() {
    rows.clear();
    for (int r = 0; r < m_PairList.GetItemCount(); ++r) {
      std::wstring row;
      for (int c = 0; c < 7; ++c) row += std::wstring(c ? L"|" : L"") + m_PairList.GetItemText(r, c).GetString();
      rows.push_back(row);
    }
    for (auto [box, out] : {std::pair{&m_LeftGroups, &left}, std::pair{&m_RightGroups, &right}}) {
      out->clear();
      for (int i = 0; i < box->GetCount(); ++i) {
        CString entry;
        box->GetText(i, entry);
        out->push_back(entry.GetString());
      }
    }
  }
};

class SharingGroupManager : public LoadsFixture {
 protected:
  void SetUp() override {
    LoadsFixture::SetUp();
    receiver(L"Вентиляция");
    receiver(L"Освещение");
    receiver(L"Вентиляция");
    receiver(nullptr);  // no calculation group
    Elem board = addElem(L"ЩР1", L"Устройство распределения и управления");
    rec(board, L"KVE_CONDITION", {{4, L"Лифты"}});  // not a receiver
  }
  // A receiver (KVE_WHAT 1 to 3) with its calculation group in KVE_CONDITION 4, or none.
  void receiver(const wchar_t* group) {
    Elem e = addElem(L"М", L"Электроприемник");
    if (group) rec(e, L"KVE_CONDITION", {{4, group}});
    NcDbXrecord* what = GetXRecFromExtDict(e.id, L"KVE_WHAT");
    ASSERT_NE(what, nullptr);
    resbuf* chain = ncutBuildList(1, L"Схемный элемент", 2, L"Электроприемник", 3, L"Электроприемник", 6, L"", 0);
    what->setFromRbChain(*chain);
    what->close();
    ncutRelRb(chain);
  }
  static std::wstring Pairs() {
    ReceiverGroupPair* head = GetReceiverGroupPairs();
    std::wstring out;
    for (const ReceiverGroupPair* p = head; p; p = p->next)
      out += std::wstring(p->szGroup1) + L"|" + p->szGroup2 + L"|" + std::to_wstring(p->dK[0]) + L"|" +
             std::to_wstring(p->dK[1]) + L"|" + std::to_wstring(p->dK[2]) + L"|" + std::to_wstring(p->dK[3]) + L"|" +
             std::to_wstring(p->nPriority) + L";";
    FreeReceiverGroupPairs(head);
    return out;
  }
  INT_PTR Run(CShownPairs& dlg, const std::wstring& acts) {
    user.Expect(L":dialog 285\n" + acts + L":end\n");
    const INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(user.Verify());
    return result;
  }

  LoadsDialogResources resources;
};

TEST_F(SharingGroupManager, AnEmptyDrawingAcceptsNoRowsIntoAnEmptyRecord) {
  CShownPairs dlg;
  EXPECT_EQ(Run(dlg, L"click 1\n"), IDOK);
  EXPECT_TRUE(dlg.rows.empty());
  // Every receiver group once in each list, sorted, the receiver without one as an empty entry.
  EXPECT_EQ(dlg.left, (std::vector<std::wstring>{L"", L"Вентиляция", L"Освещение"}));
  EXPECT_EQ(dlg.right, dlg.left);
  EXPECT_TRUE(HasDicEntry(db.namedObjectsDictionaryId(), kReceiverGroupsRecord));
  EXPECT_EQ(Pairs(), L"");
}

TEST_F(SharingGroupManager, AddingRefusingEditingAndRemovingPairs) {
  CShownPairs dlg;
  EXPECT_EQ(Run(dlg, LR"(click 1309
:answer ok "Не выбрана участвующая группа"
choose 1302 "Вентиляция"
click 1309
:answer ok "Не выбрана группа для участия"
choose 1303 "Вентиляция"
click 1309
choose 1303 "Освещение"
click 1309
click 1309
choose 1302 "Освещение"
choose 1303 "Вентиляция"
click 1309
click 1310
:answer ok "Не выбран элемент списка"
rows 1311 1
click 1310
cell 1311 1 2 "0.66666"
cell 1311 1 5 "0.5000"
cell 1311 1 6 "2"
cell 1311 0 6 "0"
click 1
)"),
            IDOK);
  // The same group on both sides adds nothing; a pair can be added twice.
  EXPECT_EQ(dlg.rows, (std::vector<std::wstring>{L"Вентиляция|Освещение|1|1|1|1|0",
                                                 L"Освещение|Вентиляция|0.66666|1|1|0.5000|2"}));
  EXPECT_EQ(Pairs(), L"Вентиляция|Освещение|1.000000|1.000000|1.000000|1.000000|0;"
                     L"Освещение|Вентиляция|0.666660|1.000000|1.000000|0.500000|2;");

  // Reopened, the coefficients show at most four decimals; "Отказаться" writes nothing.
  CShownPairs again;
  EXPECT_EQ(Run(again, L"rows 1311 0\nclick 1310\nclick 2\n"), IDCANCEL);
  EXPECT_EQ(again.rows, (std::vector<std::wstring>{L"Освещение|Вентиляция|0.6667|1|1|0.5|2"}));
  EXPECT_NE(Pairs().find(L"Вентиляция|Освещение"), std::wstring::npos);
}

// A bad priority or coefficient in any row keeps the dialog open and writes nothing, not even the rows before.
TEST_F(SharingGroupManager, ABadValueBlocksAcceptWithItsMessage) {
  const struct {
    int column;
    const wchar_t* text;
    const wchar_t* message;
  } cases[] = {
      {6, L"3", L"Неверное значение режима. Необходимо задать значения 0,1 или 2"},
      {6, L"-1", L"Неверное значение режима. Необходимо задать значения 0,1 или 2"},
      {6, L"один", L"Неверное значение режима. Необходимо задать значения 0,1 или 2"},
      {3, L"0,5", L"Неверное значение коэффициента участия \"\"0,5\"\" в строке 2"},
      {4, L"", L"Неверное значение коэффициента участия \"\"\"\" в строке 2"},
      // A share of the group's power: from 0 to 1, both ends allowed.
      {2, L"-3", L"Неверное значение коэффициента участия \"\"-3\"\" в строке 2. Необходимо задать значение от 0 до 1"},
      {5, L"250", L"Неверное значение коэффициента участия \"\"250\"\" в строке 2"},
      {5, L"1.0001", L"Неверное значение коэффициента участия \"\"1.0001\"\" в строке 2"},
      // A pair whose participating group was cleared would be written as no pair and lost.
      {0, L"", L"Не задана участвующая группа в строке 2"},
  };
  for (const auto& c : cases) {
    CShownPairs dlg;
    std::wstring acts = L"choose 1302 \"Вентиляция\"\nchoose 1303 \"Освещение\"\nclick 1309\nclick 1309\n";
    acts += L"cell 1311 1 " + std::to_wstring(c.column) + L" \"" + c.text + L"\"\n";
    acts += L"click 1\n:answer ok \"" + std::wstring(c.message) + L"\"\nclick 2\n";
    EXPECT_EQ(Run(dlg, acts), IDCANCEL) << UserToUtf8(c.text);
    EXPECT_FALSE(HasDicEntry(db.namedObjectsDictionaryId(), kReceiverGroupsRecord));
  }
}

TEST_F(SharingGroupManager, CoefficientsAtTheEndsOfTheirRangeAreKept) {
  CShownPairs dlg;
  EXPECT_EQ(Run(dlg, L"choose 1302 \"Освещение\"\nchoose 1303 \"Вентиляция\"\nclick 1309\n"
                     L"cell 1311 0 2 \"0\"\ncell 1311 0 5 \"1\"\nclick 1\n"),
            IDOK);
  ReceiverGroupPair* pairs = GetReceiverGroupPairs();
  ASSERT_NE(pairs, nullptr);
  EXPECT_EQ(pairs->dK[0], 0.0);
  EXPECT_EQ(pairs->dK[3], 1.0);
  FreeReceiverGroupPairs(pairs);
}

TEST_F(SharingGroupManager, TheRecordSurvivesADxfSaveAndLoad) {
  CShownPairs dlg;
  EXPECT_EQ(Run(dlg, L"choose 1302 \"Освещение\"\nchoose 1303 \"Вентиляция\"\nclick 1309\n"
                     L"cell 1311 0 4 \"0.75\"\nclick 1\n"),
            IDOK);
  nrxtest::TempDir dir;
  const std::filesystem::path file = dir.path() / "pairs.dxf";
  ASSERT_EQ(db.saveAs(nrx::fromUtf8(file.string()).c_str()), Nc::eOk);
  NcDbDatabase reread(false);
  ASSERT_EQ(reread.readDxfFile(nrx::fromUtf8(file.string()).c_str()), Nc::eOk) << reread.lastFileError();
  ncdbHostApplicationServices()->setWorkingDatabase(&reread);
  EXPECT_EQ(Pairs(), L"Освещение|Вентиляция|1.000000|1.000000|0.750000|1.000000|1;");
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
  if (nrxtest::haveEzdxf()) {
    const std::string audit = nrxtest::ezdxfAudit(file);
    EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit;
  }
}

}  // namespace
