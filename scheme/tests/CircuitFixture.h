#pragma once
// Scheme elements with the whole set of records the circuit former reads, in a drawing with the state layers
// and a settings record, answered by a test user.

#include <memory>

#include "drawingdata/Layers.h"
#include "drawingdata/PolusRecords.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/user/GTestUser.h"
#include "scheme/tests/SchemeFixture.h"

class CircuitFixture : public SchemeFixture {
 protected:
  void SetUp() override {
    SchemeFixture::SetUp();
    addSettings(L"KV_SCHEME_PREF", ncutBuildList(178, 0, 307, L"", 308, L"", 0));
    CreateLayer(kInactiveLayer, 8, false, false, false);
    CreateLayer(kHighlightedLayer, 1, false, false, false);
  }
  // A scheme element with the whole set of records the former reads and pole A (and N) on input and output 1.
  Elem schemeElem(const wchar_t* designation, const wchar_t* role = kMiddle, bool neutral = false) {
    Elem e;
    e.id = addEntityIn(*ncdbHostApplicationServices()->workingDatabase());
    nameOf(e.id, e.name);
    EXPECT_TRUE(AddExtDicRec(e.id, L"KVE_DRAW", Chain{ncutBuildList(2, designation, 3, L"", 0)}));
    EXPECT_TRUE(AddExtDicRec(e.id, L"KVE_WHAT",
                             Chain{ncutBuildList(1, L"Схемный элемент", 2, L"", 3, role, 60, 0, 0)}));
    EXPECT_TRUE(AddExtDicRec(e.id, L"KVE_CONDITION",
                             Chain{ncutBuildList(1, L"", 2, L"", 63, 0, 65, 1, 66, 1, 67, 0, 75, 0, 0)}));
    for (int side = 0; side < 2; ++side) {
      CreatePolusRec(e.name, side, 1, kPolusA);
      if (neutral) CreatePolusRec(e.name, side, 1, kPolusN);
    }
    return e;
  }
  // A text labelling the element: its KVE_LABEL record names it, and it remembers its own base layer.
  Elem label(const Elem& of) {
    Elem l;
    l.id = addEntityIn(*ncdbHostApplicationServices()->workingDatabase());
    nameOf(l.id, l.name);
    EXPECT_TRUE(AddExtDicRec(l.id, L"KVE_DRAW", Chain{ncutBuildList(2, L"", 3, L"", 0)}));
    EXPECT_TRUE(AddExtDicRec(of.id, L"KVE_LABEL1", Chain{ncutBuildList(330, l.name, 0)}));
    return l;
  }
  struct Line3 {
    Elem source, device, receiver;
  };
  Line3 sourceDeviceReceiver() {
    Line3 l{schemeElem(L"S", kSource), schemeElem(L"QF1"), schemeElem(L"R1", kReceiver)};
    link(l.source, 1, l.device, 1);
    link(l.device, 1, l.receiver, 1);
    return l;
  }
  static NcDbObjectId addEntityIn(NcDbDatabase& target) {
    auto* ent = new NcDbLine({0, 0, 0}, {1, 1, 0});
    NcDbObjectPointer<NcDbBlockTableRecord> ms(target.modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    EXPECT_EQ(ms->appendNcDbEntity(id, ent), Nc::eOk);
    ent->close();
    return id;
  }
  // The direction tag of a's pole-A link towards b.
  static CString tag(const Elem& a, const Elem& b, wchar_t pole = L'A') {
    for (const std::wstring& rec : recNames(a, L"KVE_NDER"))
      if (rec[8] == pole && rec.ends_with(L"_" + std::wstring(GetPartnerIdText(b.name).GetString())))
        return tagOf(a, rec);
    return L"<none>";
  }
  static short inactive(const Elem& e) {
    short v = -1;
    GetElemShort(e.name, L"KVE_CONDITION", 67, v);
    return v;
  }
  static CString layerOf(const Elem& e) {
    CString layer;
    GetEntLayerName(layer, e.id);
    return layer;
  }
  // The entities of model space, and the contents of its last MText.
  int CountEntities(CString* mtext = nullptr) {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
    NcDbBlockTableRecordIterator* raw = nullptr;
    EXPECT_EQ(ms->newIterator(raw), Nc::eOk);
    std::unique_ptr<NcDbBlockTableRecordIterator> it(raw);
    int count = 0;
    for (; !it->done(); it->step(), ++count) {
      NcDbEntity* ent = nullptr;
      if (!mtext || it->getEntity(ent, NcDb::kForRead) != Nc::eOk) continue;
      if (auto* text = NcDbMText::cast(ent)) *mtext = text->contents();
      ent->close();
    }
    return count;
  }
  GTestUser user;
  KvScopedUser scope{user};
};

