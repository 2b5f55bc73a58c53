// The zone dialog: at most two rows, the heights and choices it accepts, and the refusals where no formula
// covers the zone.
#include <gtest/gtest.h>

#include "annotation/LightningZoneDialog.h"
#include "annotation/ZT_LightningProtectZone.h"
#include "annotation/tests/LeaderSession.h"
#include "drawingdata/DictionaryAccess.h"

namespace {

// The rows the list holds when OK is pressed.
class CRowsCapture : public CLightningProtectZoneDialog {
 public:
  int rows = -1;

 protected:
  void OnOK() override {
    rows = m_Heights.GetItemCount();
    CLightningProtectZoneDialog::OnOK();
  }
};

class LightningZoneDialog : public LeaderSession {
 protected:
  INT_PTR Run(CLightningProtectZoneDialog& dlg, const std::wstring& lines) {
    m_user.Expect(L":dialog 505\n" + lines + L"\n:end");
    CTemporaryResourceOverride resources;
    return dlg.DoModal();
  }
};

TEST_F(LightningZoneDialog, PlusAddsRowsUpToTwoAndOkTakesTheirHeights) {
  CRowsCapture dlg;
  EXPECT_EQ(Run(dlg, L"click 1846\nclick 1846\nclick 1846\ncell 1842 0 1 \"12.5\"\nset 1839 \"3\"\ncheck 1845\n"
                     L"check 1844\nclick 1"),
            IDOK);
  EXPECT_EQ(dlg.rows, 2);
  EXPECT_EQ(dlg.m_nRodCount, 2);
  EXPECT_EQ(dlg.m_dRodHeights[0], 12.5);
  EXPECT_EQ(dlg.m_dRodHeights[1], 10.0);
  EXPECT_EQ(dlg.m_dZoneHeight, 3.0);
  EXPECT_EQ(dlg.m_nCategory, 2);
  EXPECT_EQ(dlg.m_nDocument, 1);
}

TEST_F(LightningZoneDialog, ZonesNoFormulaCoversAreRefusedWithTheDialogKept) {
  struct Case {
    const wchar_t* acts;
    const wchar_t* message;
  } cases[] = {
      {L"check 1845\ncheck 1843", L"Надёжность Р=0,9 задаётся только по Док2: выберите другую категорию или документ"},
      {L"check 1844\ncell 1842 0 1 \"151\"", L"Высота молниеприёмника 1 больше 150 м: зона по Док2 не определена"},
      // Zone heights that give no zone, each named.
      {L"set 1839 \"12\"", L"Высота зоны защиты 12 м не ниже высоты молниеприёмника 1 (10 м): зона защиты не определена"},
      {L"set 1839 \"10\"", L"Высота зоны защиты 10 м не ниже высоты молниеприёмника 1 (10 м): зона защиты не определена"},
      {L"click 1846\ncell 1842 1 1 \"4\"\nset 1839 \"5\"",
       L"Высота зоны защиты 5 м не ниже высоты молниеприёмника 2 (4 м): зона защиты не определена"},
  };
  // A height that is no rod's is refused with the range it must lie in: a word, a decimal comma, 0, a height
  // beyond any mast; so is a zone height below the ground or beyond the double range.
  const std::wstring rod = L"Столбец <Высота молниеприёмника 1>: Введите число больше 0 и не больше 1000.";
  const std::wstring zone = L"Введите число от 0 до 1000.";
  const Case refused[] = {
      {L"cell 1842 0 1 \"десять\"", rod.c_str()},
      {L"cell 1842 0 1 \"0\"", rod.c_str()},
      {L"cell 1842 0 1 \"10,5\"", rod.c_str()},
      {L"cell 1842 0 1 \"1e300\"", rod.c_str()},
      {L"set 1839 \"-1\"", zone.c_str()},
      {L"set 1839 \"1e400\"", L"Введите число."},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(KvToUtf8(c.acts));
    CLightningProtectZoneDialog dlg;
    EXPECT_EQ(Run(dlg, std::wstring(c.acts) + L"\nclick 1\n:answer ok \"" + c.message + L"\"\nclick 2"), IDCANCEL);
    EXPECT_EQ(dlg.m_dZoneHeight, 5.0);
    EXPECT_EQ(dlg.m_dRodHeights[0], 10.0);
  }
  for (const Case& c : cases) {
    CLightningProtectZoneDialog dlg;
    EXPECT_EQ(Run(dlg, std::wstring(c.acts) + L"\nclick 1\n:answer ok \"" + c.message + L"\"\nclick 2"), IDCANCEL);
    EXPECT_EQ(dlg.m_nRodCount, 1);
    EXPECT_EQ(dlg.m_dRodHeights[0], 10.0);
  }
}

// Heights edited in the dialog of a zone reach the zone, whose drawing follows them.
TEST_F(LightningZoneDialog, EditedHeightsReachTheZone) {
  if (!ZT_LightningProtectZone::desc()) ZT_LightningProtectZone::rxInit();
  auto* zone = new ZT_LightningProtectZone();
  zone->rodCount = 1;
  zone->rodHeights[0] = 10;
  zone->zoneHeight = 2;
  NcDbObjectId id;
  ASSERT_TRUE(AppendToModelSpace(zone));
  id = zone->objectId();
  zone->close();
  m_user.Expect(L":dialog 505\ncell 1842 0 1 \"25\"\nset 1839 \"4\"\nclick 1\n:end");
  RedactLightningProtectZone({id});
  NcDbObjectPointer<ZT_LightningProtectZone> z(id, NcDb::kForRead);
  ASSERT_EQ(z.openStatus(), Nc::eOk);
  EXPECT_EQ(z->rodHeights[0], 25.0);
  EXPECT_EQ(z->zoneHeight, 4.0);
}

}  // namespace
