#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "drawingdata/Blocks.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Prompts.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/user/GTestUser.h"

namespace {

// A current document with block "B" (a line and an attribute definition) referenced twice in model space and
// once in paper space.
class Blocks : public ::testing::Test {
 protected:
  void SetUp() override {
    m_doc = ncDocManagerPtr()->addDocument(std::make_unique<NcDbDatabase>(), L"");
    m_oldAlert = ncedSetAlertSink([this](const std::wstring& t) { alerts += t; });
    auto* def = new NcDbBlockTableRecord();
    def->setName(L"B");
    EXPECT_EQ(NcDbObjectPointer<NcDbBlockTable>(db()->blockTableId(), NcDb::kForWrite)->add(block, def), Nc::eOk);
    def->appendNcDbEntity(new NcDbLine({0, 0, 0}, {2, 0, 0}));
    def->close();
    ref1 = addRef(db()->modelSpaceId(), {10, 10, 0}, L"Поз", L"QF1");
    ref2 = addRef(db()->modelSpaceId(), {30, 5, 0}, nullptr, nullptr);
    paperRef = addRef(db()->paperSpaceId(), {1, 1, 0}, nullptr, nullptr);
  }
  void TearDown() override {
    ncedSetAlertSink(m_oldAlert);
    ncDocManagerPtr()->closeDocument(m_doc);
    m_user.Verify();
  }
  NcDbDatabase* db() const { return m_doc->database(); }
  NcDbObjectId addRef(NcDbObjectId spaceId, NcGePoint3d at, const wchar_t* tag, const wchar_t* text) {
    auto* ref = new NcDbBlockReference(at, block);
    NcDbObjectId id;
    EXPECT_EQ(NcDbObjectPointer<NcDbBlockTableRecord>(spaceId, NcDb::kForWrite)->appendNcDbEntity(id, ref), Nc::eOk);
    if (tag) {
      auto* att = new NcDbAttribute();
      att->setTag(tag);
      att->setTextString(text);
      ref->appendAttribute(att);
      att->close();
    }
    ref->close();
    return id;
  }
  // Runs the command on a picked reference, answering the point prompt with point.
  void runSbbc(NcDbObjectId picked, const wchar_t* point) {
    wchar_t handle[17];
    GetHandleText(picked, handle);
    m_user.Expect(L":pick " + std::wstring(handle) + L"\n" + point);
    SetBlockBasePointCommand();
  }
  static NcGePoint3d at(NcDbObjectId id) { return NcDbObjectPointer<NcDbBlockReference>(id, NcDb::kForRead)->position(); }
  NcGePoint3d origin() const { return NcDbObjectPointer<NcDbBlockTableRecord>(block, NcDb::kForRead)->origin(); }

  GTestUser m_user;
  KvScopedUser m_scope{m_user};
  NcApDocument* m_doc = nullptr;
  NcDbObjectId block, ref1, ref2, paperRef;
  std::wstring alerts;

 private:
  NcEdTextSink m_oldAlert;
};

TEST_F(Blocks, ReferencePositionScaleNameAndAttributes) {
  double pos[3] = {0, 0, 7};
  EXPECT_TRUE(GetBlockRefPosition(ref1, pos));
  EXPECT_EQ(pos[0], 10);
  NcDbObjectId line;
  auto* ent = new NcDbLine({0, 0, 0}, {4, 2, 0});
  NcDbObjectPointer<NcDbBlockTableRecord>(db()->modelSpaceId(), NcDb::kForWrite)->appendNcDbEntity(line, ent);
  ent->close();
  pos[2] = 7;
  EXPECT_FALSE(GetBlockRefPosition(line, pos));
  EXPECT_EQ(pos[0], 2);
  EXPECT_EQ(pos[1], 1);
  EXPECT_EQ(pos[2], 7);

  NcGeScale3d scale;
  EXPECT_EQ(SetBlockRefScale(ref1, NcGeScale3d(0, 5, 5)), 0);
  GetBlockRefScale(scale, ref1);
  EXPECT_EQ(scale.sy, 1);
  GetBlockRefScale(scale, line);
  EXPECT_EQ(scale.sx, 1);

  CString name;
  EXPECT_EQ(GetDynBlockPropString(ref1, L"Видимость", name), -1) << "a plain block has no properties";
  GetBlockRefName(name, ref2);
  EXPECT_EQ(name, L"B");
  GetBlockRefName(name, line);
  EXPECT_EQ(name, L"");

  CString text;
  EXPECT_TRUE(GetAttText(ref1, L"Поз", text));
  EXPECT_EQ(text, L"QF1");
  EXPECT_FALSE(GetAttText(ref1, L"поз", text)) << "tags compare exactly";
  SetAttText(ref1, L"Поз", L"QF2");
  EXPECT_TRUE(GetAttText(ref1, L"Поз", text));
  EXPECT_EQ(text, L"QF2");
  EXPECT_FALSE(GetAttText(ref2, L"Поз", text));
}

TEST_F(Blocks, DynamicPropertiesByNameAndType) {
  EXPECT_EQ(nrx::addDynBlockParameter(block, L"Видимость", NcDbEvalVariant(L"Вкл"),
                                      {NcDbEvalVariant(L"Вкл"), NcDbEvalVariant(L"Откл")}),
            Nc::eOk);
  EXPECT_EQ(nrx::addDynBlockParameter(block, L"Длина", NcDbEvalVariant(25.0)), Nc::eOk);
  EXPECT_EQ(nrx::addDynBlockParameter(block, L"Сечение", NcDbEvalVariant(2.5),
                                      {NcDbEvalVariant(1.5), NcDbEvalVariant(2.5)}),
            Nc::eOk);
  CString text;
  double real = 7;
  EXPECT_EQ(GetDynBlockPropString(ref1, L"Видимость", text), 1);
  EXPECT_EQ(text, L"Вкл");
  EXPECT_EQ(GetDynBlockPropReal(ref1, L"Длина", real), 1);
  EXPECT_EQ(real, 25.0);
  EXPECT_EQ(GetDynBlockPropReal(ref1, L"Видимость", real), -1) << "a text property is no real one";
  EXPECT_EQ(real, 0.0);

  EXPECT_EQ(SetDynBlockPropText(ref1, L"Видимость", L"откл"), -1) << "letter case matters";
  EXPECT_EQ(SetDynBlockPropText(ref1, L"Видимость", L"Мигает"), -1);
  EXPECT_EQ(SetDynBlockPropText(ref1, L"Длина", L"30"), -1);
  EXPECT_EQ(GetDynBlockPropString(ref1, L"Видимость", text), 1);
  EXPECT_EQ(text, L"Вкл");
  EXPECT_EQ(SetDynBlockPropText(ref1, L"Видимость", L"Откл"), 1);
  EXPECT_EQ(GetDynBlockPropString(ref1, L"Видимость", text), 1);
  EXPECT_EQ(text, L"Откл");
  EXPECT_EQ(GetDynBlockPropString(ref2, L"Видимость", text), 1);
  EXPECT_EQ(text, L"Вкл") << "each reference keeps its own values";

  // Only values of the list are taken by a list parameter.
  NcDbDynBlockReference dyn(ref2);
  NcDbDynBlockReferencePropertyArray props;
  dyn.getBlockProperties(props);
  ASSERT_EQ(props.size(), 3u);
  EXPECT_NE(props[2].setValue(NcDbEvalVariant(2.0)), Nc::eOk);
  EXPECT_EQ(props[2].setValue(NcDbEvalVariant(1.5)), Nc::eOk);
  EXPECT_EQ(GetDynBlockPropReal(ref2, L"Сечение", real), 1);
  EXPECT_EQ(real, 1.5);

  NcDbDynBlockReference* view = nullptr;
  EXPECT_FALSE(GetDynBlockRef(block, view)) << "a definition is no reference";
  EXPECT_EQ(view, nullptr);
}

TEST_F(Blocks, SbbcMovesTheBasePointAndKeepsTheCurrentSpaceReferencesInPlace) {
  runSbbc(ref1, L"12,13");
  // The picked point is the new insertion point of the picked reference; the block moved by the same step.
  EXPECT_EQ(at(ref1), NcGePoint3d(12, 13, 0));
  EXPECT_EQ(at(ref2), NcGePoint3d(32, 8, 0));
  EXPECT_EQ(origin(), NcGePoint3d(2, 3, 0));
  EXPECT_EQ(at(paperRef), NcGePoint3d(1, 1, 0)) << "other layouts are left alone";
}

TEST_F(Blocks, ACancelledPickOrPointChangesNothing) {
  m_user.Expect(L":esc");
  SetBlockBasePointCommand();
  EXPECT_EQ(alerts, L"Не указан примитив");

  runSbbc(ref2, L":esc");
  EXPECT_EQ(at(ref1), NcGePoint3d(10, 10, 0));
  EXPECT_EQ(at(ref2), NcGePoint3d(30, 5, 0));
  EXPECT_EQ(origin(), NcGePoint3d(0, 0, 0));
}

}  // namespace
