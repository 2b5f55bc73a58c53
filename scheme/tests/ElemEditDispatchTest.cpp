#include "scheme/ElemEditDispatch.h"

#include <gtest/gtest.h>

#include "drawingdata/RecordValues.h"
#include "scheme/tests/ElemEditFixture.h"

namespace {

std::vector<std::wstring> g_calls;

std::wstring Designations(const ElemIds& ids) {
  std::wstring out;
  for (NcDbObjectId id : ids) {
    CString d;
    GetElemString(id, L"KVE_DRAW", 2, d);
    out += (d.IsEmpty() ? std::wstring(L"label") : std::wstring(d.GetString())) + L",";
  }
  return out;
}

class EditDispatch : public ElemEditFixture {
 protected:
  void SetUp() override {
    ElemEditFixture::SetUp();
    g_calls.clear();
    g_ElemEditors.redactReceiver = [](ElemIds& list, ElemIds& sources) {
      g_calls.push_back(L"receiver " + Designations(list) + L" from " + Designations(sources));
    };
    g_ElemEditors.redactCommut = [](ElemIds& list, ElemIds&) {
      g_calls.push_back(L"commut " + Designations(list));
    };
    g_ElemEditors.redactLeader = [](const ElemIds& list) { g_calls.push_back(L"leader " + Designations(list)); };
    g_ElemEditors.redactSource = [](const ElemIds& list, NcDbObjectId source) {
      g_calls.push_back(L"source " + Designations(list) + L" from " + Designations({source}));
    };
    g_ElemEditors.redactRoom = [](const ElemIds& list, const ads_name) { g_calls.push_back(L"room " + Designations(list)); };
  }
  void TearDown() override {
    g_ElemEditors = {};
    ElemEditFixture::TearDown();
  }
  Elem elem(const wchar_t* designation, const wchar_t* purpose, const wchar_t* group, const wchar_t* kind = L"",
            const wchar_t* role = L"") {
    Elem e = line(designation, {0, 0, 0}, {1, 0, 0});
    resbuf* what = ncutBuildList(1, purpose, 2, group, 3, role, 4, kind, 60, 0, 0);
    EXPECT_TRUE(SetExtDicRecChain(e.id, what, L"KVE_WHAT"));
    ncutRelRb(what);
    return e;
  }
  Elem receiver(const wchar_t* d) { return elem(d, L"Схемный элемент", L"Электроприемник", L"", L"Электроприемник"); }
  Elem breaker(const wchar_t* d) {
    return elem(d, L"Схемный элемент", L"Аппарат защиты и управления", L"", L"Промежуточный элемент");
  }
  void groupEdit(std::initializer_list<const Elem*> picked) {
    user.Expect(select(picked));
    ElemGroupEdit();
  }
};

TEST_F(EditDispatch, PickedLabelEditsItsElementFromTheLabel) {
  Elem r = receiver(L"R1");
  Elem l = labelOf(r);
  user.Expect(select({&l}));
  ElemGEdit();
  EXPECT_EQ(g_calls, (std::vector<std::wstring>{L"receiver R1, from label,"}));
}

// Each row is tested on its own: a group and a kind that both have editors run both; a source gets the
// picked entity's id.
TEST_F(EditDispatch, EveryMatchingRowRunsItsEditor) {
  Elem x = elem(L"X", L"Схемный элемент", L"Электроприемник", L"Выноска");
  Elem s = elem(L"S", L"Схемный элемент", L"Источник питания");
  EditElem(x.name, x.name);
  EditElem(s.name, s.name);
  EXPECT_EQ(g_calls, (std::vector<std::wstring>{L"receiver X, from X,", L"leader X,", L"source S, from S,"}));
}

TEST_F(EditDispatch, KindWithoutItsEditorSaysItIsNotBuiltAndOthersNothing) {
  Elem k = elem(L"K", L"Схемный элемент", L"Соединение");
  Elem other = elem(L"Z", L"Схемный элемент", L"Нечто");
  EditElem(k.name, k.name);
  EXPECT_NE(printed.find(L"ещё не реализована"), std::wstring::npos);
  printed.clear();
  EditElem(other.name, other.name);
  EXPECT_TRUE(printed.empty());
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(EditDispatch, GroupOfOneKindEditsTheElementsFromTheirLabels) {
  Elem r1 = receiver(L"R1"), r2 = receiver(L"R2");
  Elem l1 = labelOf(r1);
  groupEdit({&r1, &l1, &r2});
  EXPECT_NE(printed.find(L"\nВыбрано 2 элементов и 1 ярлыков"), std::wstring::npos);
  EXPECT_EQ(g_calls, (std::vector<std::wstring>{L"receiver R1,R2, from label,"}));
  // Without labels the elements are their own sources; a room goes by its group in a group edit.
  g_calls.clear();
  Elem room = elem(L"P1", L"Вспомогательный элемент", L"Помещение");
  groupEdit({&room});
  EXPECT_EQ(g_calls, (std::vector<std::wstring>{L"room P1,"}));
}

// Two scheme kinds open the set dialog; both ticked leave the group free, so no editor runs. A label alone
// brings its element along and edits it from the label.
TEST_F(EditDispatch, TwoSchemeKindsEditNothingAndALabelEditsItsElement) {
  Elem q = breaker(L"Q1"), r = receiver(L"R1");
  user.Expect(select({&q, &r}) + L"\n:dialog 205\ncheck 588\ncheck 598\nclick 1\n:end");
  ElemGroupEdit();
  EXPECT_NE(printed.find(L"\nВыбрано 2 элементов и 0 ярлыков"), std::wstring::npos);
  EXPECT_TRUE(g_calls.empty());
  Elem l = labelOf(r);
  groupEdit({&l});
  EXPECT_NE(printed.find(L"\nВыбрано 1 элементов и 1 ярлыков"), std::wstring::npos);
  EXPECT_EQ(g_calls, (std::vector<std::wstring>{L"receiver R1, from label,"}));
}

TEST_F(EditDispatch, SchemeAndOtherElementsTogetherAreRefused) {
  Elem r = receiver(L"R1");
  Elem room = elem(L"P1", L"Вспомогательный элемент", L"Помещение");
  user.Expect(select({&r, &room}) + L"\n:dialog 205\ncheck 598\ncheck 527\nclick 1\n:end" +
              L"\n:answer ok \"Недопустимое сочетание элементов для редактирования. Выбраны схемные и несхемные "
              L"элементы\"");
  ElemGroupEdit();
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(printed.find(L"Выбрано"), std::wstring::npos);
}

// An editor that replaces an element leaves the new id in the list it was given, and the caller finds it
// there; the sources are an array of their own even when they are the elements.
TEST_F(EditDispatch, AReplacedElementsNewIdComesBackInPlace) {
  Elem r1 = receiver(L"R1"), r2 = receiver(L"R2");
  static NcDbObjectId s_made;
  s_made = line(L"R1", {5, 5, 0}, {6, 5, 0}).id;
  g_ElemEditors.redactReceiver = [](ElemIds& list, ElemIds& sources) {
    list[0] = s_made;
    sources.assign(sources.size(), NcDbObjectId());
  };
  ElemIds list{r1.id, r2.id}, sources = list;
  EditElemGroup(list, sources, L"Схемный элемент", L"Электроприемник", L"", L"");
  EXPECT_EQ(list, (ElemIds{s_made, r2.id}));
  EXPECT_EQ(sources, (ElemIds{NcDbObjectId(), NcDbObjectId()}));
  // Through the id-array editors of the element modules the same.
  ElemIds again{r1.id, r2.id}, picked{r2.id};
  EditIdArrays([](NcDbObjectIdArray& elems, NcDbObjectIdArray& from) { std::swap(elems[0], from[0]); }, again, picked);
  EXPECT_EQ(again, (ElemIds{r2.id, r2.id}));
  EXPECT_EQ(picked, (ElemIds{r1.id}));
}

TEST_F(EditDispatch, NothingPickedEndsTheEdit) {
  user.Expect(L":esc");
  ElemGEdit();
  ip();
  EXPECT_TRUE(g_calls.empty());
}

}  // namespace

#include <unistd.h>

#include <filesystem>

namespace {

// Composite element drawings: one line element each, designated by the file.
class ComplexElement : public ElemEditFixture {
 protected:
  void SetUp() override {
    ElemEditFixture::SetUp();
    dir = std::filesystem::temp_directory_path() / ("kvcomplex-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    ElemEditFixture::TearDown();
  }
  std::wstring drawing(const wchar_t* name, const wchar_t* designation) {
    NcDbDatabase side;
    auto* part = new NcDbLine({0, 0, 0}, {5, 0, 0});
    part->setDatabaseDefaults(&side);
    NcDbObjectId id;
    {
      NcDbObjectPointer<NcDbBlockTableRecord> ms(side.modelSpaceId(), NcDb::kForWrite);
      EXPECT_EQ(ms->appendNcDbEntity(id, part), Nc::eOk);
      part->close();
    }
    EXPECT_TRUE(AddExtDicRec(id, L"KVE_DRAW", Chain{ncutBuildList(2, designation, 0)}));
    const std::wstring path = (dir / name).wstring();
    EXPECT_EQ(side.saveAs(path.c_str()), Nc::eOk);
    return path;
  }
  // The designations of model space's entities, with their start x; block references as "ref".
  std::wstring parts() {
    std::wstring out;
    for (const Elem& e : newEntities({})) {
      if (NcDbObjectPointer<NcDbBlockReference>(e.id, NcDb::kForRead).openStatus() == Nc::eOk) {
        out += L"ref ";
        continue;
      }
      NcDbObjectPointer<NcDbLine> line(e.id, NcDb::kForRead);
      out += designation(e).GetString() + std::wstring(L"@") + std::to_wstring(int(line->startPoint().x)) + L" ";
    }
    return out;
  }
  std::filesystem::path dir;
};

// The second drawing replaces the definition the first one left, and each insert leaves its parts only.
TEST_F(ComplexElement, EachInsertBringsTheChosenDrawingsParts) {
  const std::wstring first = drawing(L"first.dxf", L"A1"), second = drawing(L"second.dxf", L"B1");
  user.Expect(L":file \"" + first + L"\"\n10,0");
  InsertComplexSchemElement();
  EXPECT_EQ(parts(), L"A1@10 ");
  user.Expect(L":file \"" + second + L"\"\n20,0");
  InsertComplexSchemElement();
  EXPECT_EQ(parts(), L"A1@10 B1@20 ");
  // A cancelled point or file brings in nothing.
  user.Expect(L":file \"" + second + L"\"\n:esc\n:esc");
  InsertComplexSchemElement();
  InsertComplexSchemElement();
  EXPECT_EQ(parts(), L"A1@10 B1@20 ");
}

}  // namespace
