#include <gtest/gtest.h>

#include <string>

#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "organisation/layers/ElemLGroupManagerDialog.h"
#include "organisation/layers/LayerGroups.h"
#include "organisation/layers/ProjectsPropertiesDialog.h"
#include "organisation/layers/tests/LayersFixture.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "shell/ShellResources.h"

namespace {

class ElemLGroupDialog : public LayersFixture {
 protected:
  void SetUp() override {
    LayersFixture::SetUp();
    AddLayersResources(ShellResourceModule());
    settings(L"KV_SCHEME_PREF", ncutBuildList(3, L"KVОбщее", 4, L"E", 6, L"-", 7, L"Общее", 8, L"{", 9, L"}", 173, 0,
                                              301, L"Элементы", 0));
    settings(L"KV_LAYER_GROUPS", ncutBuildList(300, L"KVОбщее", 60, 0, 61, 0, 62, 0, 301, L"E-{Общее}-Элементы", 60,
                                               1, 0));
  }
  int color(const wchar_t* layer) {
    NcDbObjectPointer<NcDbLayerTableRecord> rec(layerId(layer), NcDb::kForRead);
    return rec.openStatus() == Nc::eOk ? rec->colorIndex() : -1;
  }
  void run(const std::wstring& acts) {
    user.Expect(L":dialog 299\n" + acts + L"\nclick 1\n:end");
    CElemLGroupManagerDialog dlg;
    dlg.DoModal();
  }
};

// A changed layer name takes the present layer along with its entities and its colour; a layer with no
// colour caption is made in its category's default colour, never colour 0.
TEST_F(ElemLGroupDialog, ApplyRenamesThePresentLayerAndKeepsItsColourWithoutACaption) {
  SetLayerColor(L"E-{Общее}-Элементы", 5);
  const NcDbObjectId line = element(L"E-{Общее}-Элементы");
  run(L"choose 2028 \"Общее\"\nexpect 1344 \"E-{Общее}-Элементы\"\nexpect 1395 \"синий\"\n"
      L"set 1344 \"E-{Общее}-Символы\"\nclick 437");
  EXPECT_TRUE(layerId(L"E-{Общее}-Элементы").isNull());
  EXPECT_EQ(GetElemGroupLayerName(L"Общее", L"Элементы"), CString(L"E-{Общее}-Символы"));
  NcDbObjectPointer<NcDbEntity> ent(line, NcDb::kForRead);
  EXPECT_EQ(ent->layerId(), layerId(L"E-{Общее}-Символы"));
  ent.close();
  EXPECT_EQ(color(L"E-{Общее}-Символы"), 5);
  // The layer group names the renamed layer.
  const LayerGroupNode* group = nullptr;
  LayerGroupNode* groups = GetLayerGroupList();
  group = FindLayerGroupOfLayer(groups, L"E-{Общее}-Символы");
  EXPECT_NE(group, nullptr);
  FreeLayerGroupList(groups);

  // A layer typed without forming has no colour caption: it is made in the category's default colour.
  run(L"choose 2028 \"Общее\"\nset 1345 \"E-{Общее}-Справки\"\nclick 437");
  EXPECT_EQ(color(L"E-{Общее}-Справки"), 16);
  EXPECT_EQ(color(L"E-{Общее}-Символы"), 5);
}

// The name is formed with no group selected too; the colour caption starts at the category's default; the
// colour dialog's Esc keeps the caption, a number sets it.
TEST_F(ElemLGroupDialog, FormedNamesAndColourChoice) {
  ModStringInRootDic(L"KV_SCHEME_PREF", 7, L"Нет такой");
  run(L"click 2022\nexpect 1344 \"E-{}-Элементы\"\nexpect 1395 \"12\"\nclick 1395\n:esc\nexpect 1395 \"12\"\n"
      L"click 1395\n3\nexpect 1395 \"зелёный\"");
}

// The drawing's current group follows its rename and is cleared when it is deleted; deleting the only
// group leaves the record empty.
TEST_F(ElemLGroupDialog, CurrentGroupFollowsRenameAndDelete) {
  run(L"choose 2028 \"Общее\"\nset 2016 \"Общее\"\nclick 1172\n:answer ok \"Старая и новая группы совпадают\"\n"
      L"set 2016 \"Главное\"\nclick 1172\nexpect 1344 \"E-{Общее}-Элементы\"");
  CString current;
  GetStringFromRootDic(L"KV_SCHEME_PREF", 7, current);
  EXPECT_EQ(current, CString(L"Главное"));
  EXPECT_FALSE(layerId(L"E-{Главное}-Маркировка").isNull());
  run(L"choose 2028 \"Главное\"\nclick 1257");
  GetStringFromRootDic(L"KV_SCHEME_PREF", 7, current);
  EXPECT_EQ(current, CString(L""));
  EXPECT_EQ(GetElemGroupLayerList(), nullptr);
}

// A rename to a group whose layers the drawing has already would leave the group's frame on a layer no group
// names: it is refused whole, with the reason, and the group, its layers and the current group stay.
TEST_F(ElemLGroupDialog, ARenameOntoExistingLayersIsRefusedWhole) {
  CreateLayer(L"E-{Главное}-Маркировка", 3, false, false, false);
  const NcDbObjectId frame = element(L"E-{Общее}-Элементы");
  run(L"choose 2028 \"Общее\"\nset 2016 \"Главное\"\nclick 1172\n"
      L":answer ok \"уже имеется в чертеже. Группа не переименована\"");
  CString current;
  GetStringFromRootDic(L"KV_SCHEME_PREF", 7, current);
  EXPECT_EQ(current, CString(L"Общее"));
  EXPECT_EQ(GetElemGroupLayerName(L"Общее", L"Элементы"), CString(L"E-{Общее}-Элементы"));
  EXPECT_EQ(GetElemGroupLayerName(L"Главное", L"Элементы"), CString(L""));
  EXPECT_FALSE(layerId(L"E-{Общее}-Элементы").isNull());
  EXPECT_TRUE(layerId(L"E-{Главное}-Элементы").isNull());
  NcDbObjectPointer<NcDbEntity> ent(frame, NcDb::kForRead);
  EXPECT_EQ(ent->layerId(), layerId(L"E-{Общее}-Элементы"));
}

}  // namespace
