#pragma once
// Scheme elements drawn as lines, with marking texts (reference records) that name them back, in a drawing
// whose host commands and reactor classes are registered; the user is a test user.

#include <string>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/PolusRecords.h"
#include "organisation/elementlists/RedactElemGroupDialog.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/user/GTestUser.h"
#include "scheme/ElemEditServices.h"
#include "scheme/ElemReactors.h"
#include "scheme/tests/SchemeFixture.h"
#include "shell/ShellResources.h"

class ElemEditFixture : public SchemeFixture {
 protected:
  static void SetUpTestSuite() {
    ZT_ElemCopyReactor::rxInit();
    ZT_PersistentObjReactor::rxInit();
    ncrxBuildClassHierarchy();
    ncedRegisterHostCommands();
  }
  // The commands choose their sets through the selection by kind and class, as in the module.
  void SetUp() override {
    SchemeFixture::SetUp();
    AddElementListResources(ShellResourceModule());
    g_ElemEditServices.selectElemSet = [](const ads_name ss, int embedded, int labelMode, const ElemSetFlags& checks,
                                          const ElemSetFlags& flags, ElemSetTexts& texts) {
      return SelectElemsByClass(ss, embedded, labelMode, checks, flags, texts);
    };
  }
  void TearDown() override {
    g_ElemEditServices.selectElemSet = nullptr;
    EXPECT_TRUE(user.Verify());
    SchemeFixture::TearDown();
  }
  // A scheme element drawn as a line from a to b; its KVE_DRAW codes 330 to 339 name itself (no texts).
  Elem line(const wchar_t* designation, NcGePoint3d a, NcGePoint3d b) {
    Elem e;
    e.id = addEntity(new NcDbLine(a, b));
    nameOf(e.id, e.name);
    resbuf* draw = ncutBuildList(2, designation, 0);
    resbuf* tail = draw;
    for (int code = 330; code <= 339; ++code) tail = tail->rbnext = ncutBuildList(code, e.name, 0);
    EXPECT_TRUE(AddExtDicRec(e.id, L"KVE_DRAW", Chain{draw}));
    EXPECT_TRUE(AddExtDicRec(e.id, L"KVE_WHAT",
                             Chain{ncutBuildList(1, L"Схемный элемент", 2, L"Электроприемник", 4, L"", 60, 0, 0)}));
    EXPECT_TRUE(AddExtDicRec(e.id, L"KVE_CONDITION", Chain{ncutBuildList(67, 0, 171, 0, 333, e.name, 0)}));
    return e;
  }
  // A marking text of the element at KVE_DRAW's code.
  Elem refText(const Elem& of, int code, const wchar_t* text, NcGePoint3d at, int kind = 5) {
    Elem t;
    t.id = addEntity(new NcDbText(at, text));
    nameOf(t.id, t.name);
    EXPECT_TRUE(AddExtDicRec(
        t.id, L"KVE_WHAT",
        Chain{ncutBuildList(1, L"Персональный элемент отображения свойств", 60, 0, 61, kind, 330, of.name, 0)}));
    ModENameInExtDic(of.name, L"KVE_DRAW", code, t.name);
    return t;
  }
  // A label of the owner (the owner's kind words, KVE_WHAT 60 = 1 and 330 = owner), listed by the owner's
  // KVE_LABEL1.
  Elem labelOf(const Elem& owner) {
    Elem l = line(L"", {0, 10, 0}, {1, 10, 0});
    resbuf* what = GetExtDicRecChain(owner.id, L"KVE_WHAT");
    resbuf* tail = what;
    for (; tail->rbnext; tail = tail->rbnext)
      if (tail->restype == 60) tail->resval.rint = 1;
    if (tail->restype == 60) tail->resval.rint = 1;
    tail->rbnext = ncutBuildList(330, owner.name, 0);
    EXPECT_TRUE(SetExtDicRecChain(l.id, what, L"KVE_WHAT"));
    FreeRb(what);
    EXPECT_TRUE(AddExtDicRec(owner.id, L"KVE_LABEL1", Chain{ncutBuildList(330, l.name, 0)}));
    return l;
  }
  static std::wstring handle(NcDbObjectId id) {
    wchar_t buf[20];
    GetHandleText(id, buf);
    return buf;
  }
  static std::wstring select(std::initializer_list<const Elem*> elems) {
    std::wstring line = L":select";
    for (const Elem* e : elems) line += L" " + handle(e->id);
    return line;
  }
  // The live entities of model space other than those given, in drawing order.
  std::vector<Elem> newEntities(const std::vector<NcDbObjectId>& known, NcDbDatabase* in = nullptr) {
    NcDbDatabase* d = in ? in : &db;
    NcDbObjectPointer<NcDbBlockTableRecord> ms(d->modelSpaceId(), NcDb::kForRead);
    std::vector<Elem> out;
    for (NcDbObjectId id : ms->entityIds()) {
      if (id.isErased() || std::find(known.begin(), known.end(), id) != known.end()) continue;
      Elem e;
      e.id = id;
      nameOf(id, e.name);
      out.push_back(e);
    }
    return out;
  }
  std::vector<NcDbObjectId> allEntities() {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
    const auto ids = ms->entityIds();
    return {ids.begin(), ids.end()};
  }
  static NcGePoint3d centre(const Elem& e) {
    ads_point c = {0, 0, 0};
    GetEntCenter(e.name, c);
    return {c[0], c[1], c[2]};
  }
  static CString designation(const Elem& e) {
    CString d;
    GetElemString(e.id, L"KVE_DRAW", 2, d);
    return d;
  }
  // The entity at a record's code.
  static NcDbObjectId refAt(const Elem& e, const wchar_t* rec, int code) {
    ads_name n;
    NcDbObjectId id;
    if (GetENameFromExtDic(e.name, rec, code, n)) ENameToId(n, id);
    return id;
  }
  GTestUser user;
  KvScopedUser scope{user};
};
