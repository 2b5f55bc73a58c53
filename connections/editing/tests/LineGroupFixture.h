/*
 * Fills a test drawing with the elements and records that line groups are collected from, and
 * turns the result into values a test can compare. The block definition and the contact point
 * function must be in place before elements are made and collected. A test writes the separator if
 * it needs one, adds its elements, then collects; each collection replaces the list held by the
 * fixture. Records and line chains are passed as resbuf chains, which are released here after the
 * call.
 */
#pragma once
// A plan for the line groups: cable lines with designations, receiver and board blocks (a small circle
// round their insertion point) with their contact conditions, and the drawing's designation separator.

#include <vector>

#include "connections/editing/LepEndPoints.h"
#include "connections/editing/LepGroups.h"
#include "connections/editing/tests/EditingFixture.h"
#include "drawingdata/Layers.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "scheme/LinkGeometry.h"

class LineGroupFixture : public EditingFixture {
 protected:
  void SetUp() override {
    // The base goes first, because the block definition is added to the drawing it provides.
    EditingFixture::SetUp();
    auto* def = new NcDbBlockTableRecord();
    // The name is set before the record is added, since the block table finds records by name.
    def->setName(L"ЭП");
    EXPECT_EQ(NcDbObjectPointer<NcDbBlockTable>(db()->blockTableId(), NcDb::kForWrite)->add(m_block, def), Nc::eOk);
    // With radius 0.3, a line ending at x = 99.7 touches the circle of an element placed at x =
    // 100.
    auto* circle = new NcDbCircle({0, 0, 0}, {0, 0, 1}, 0.3);
    def->appendNcDbEntity(circle);
    // Once appended, the circle belongs to the drawing, so it is closed and not deleted.
    circle->close();
    def->close();
    CreateLayer(kHighlightedLayer, 1, false, false, false);
    // The contact function is global; the previous one is kept for TearDown to put back.
    m_oldPoints = SetConnectContactPointsFn(GetConnectContactPoints);
  }
  void TearDown() override {
    SetConnectContactPointsFn(m_oldPoints);
    // The list is still null if the test collected nothing.
    FreeLepGroupList(m_list);
    EditingFixture::TearDown();
  }
  // Applies to the whole drawing, so call it before collect.
  void separator(const wchar_t* text) {
    resbuf* rb = ncutBuildList(1, text, 0);
    EXPECT_TRUE(AddDicRec(db()->namedObjectsDictionaryId(), L"KV_CONNECTION_INFORMATION", rb));
    ncutRelRb(rb);
  }
  // A cable line element: its mark's type, designed (68), left out of groups (69) as asked.
  NcDbObjectId line(NcGePoint3d a, NcGePoint3d b, const wchar_t* designation, const wchar_t* type = L"ВВГ",
                    bool leftOut = false) {
    NcDbObjectId id = add(new NcDbLine(a, b));
    records(id, L"Соединение", designation, type, leftOut);
    return id;
  }
  void records(NcDbObjectId id, const wchar_t* cls, const wchar_t* designation, const wchar_t* type = L"",
               bool leftOut = false) {
    ads_name n;
    ncdbGetAdsName(n, id);
    const bool connection = std::wstring(cls) == L"Соединение";
    resbuf* what = ncutBuildList(1, L"Схемный элемент", 2, cls, 3,
                                 connection ? L"Промежуточный элемент" : L"Конечный элемент", 60, 0, 302, type, 330, n, 0);
    AddExtDicRec(id, L"KVE_WHAT", what);
    ncutRelRb(what);
    resbuf* draw = ncutBuildList(2, designation, 3, L"0", 330, n, 0);
    AddExtDicRec(id, L"KVE_DRAW", draw);
    ncutRelRb(draw);
    // Other classes get this record from elem, with contact mode and distance in place of the
    // laying texts and flags.
    if (connection) {
      resbuf* cond = ncutBuildList(4, L"", 6, L"", 7, L"", 67, 0, 68, 1, 69, leftOut ? 1 : 0, 330, n, 0);
      AddExtDicRec(id, L"KVE_CONDITION", cond);
      ncutRelRb(cond);
    }
  }
  // A block element at the point with contact mode 1 and the capture distance.
  NcDbObjectId elem(NcGePoint3d at, const wchar_t* cls, const wchar_t* designation, double power = 0,
                    double cosPhi = 0, double distance = 2) {
    NcDbObjectId id = add(new NcDbBlockReference(at, m_block));
    records(id, cls, designation);
    resbuf* cond = ncutBuildList(74, 1, 40, distance, 301, L"", 302, L"", 0);
    AddExtDicRec(id, L"KVE_CONDITION", cond);
    ncutRelRb(cond);
    resbuf* el = ncutBuildList(39, power, 42, cosPhi, 0);
    AddExtDicRec(id, L"KVE_ELECTRICAL_CHAR", el);
    ncutRelRb(el);
    return id;
  }
  static resbuf* chain(const std::vector<NcDbObjectId>& ids) {
    resbuf* head = nullptr;
    // Points at the link to fill next, so the first node needs no special case and an empty vector
    // yields null. The caller releases the chain.
    resbuf** next = &head;
    for (NcDbObjectId id : ids) {
      *next = ncutNewRb(RTENAME);
      ncdbGetAdsName((*next)->resval.rlname, id);
      next = &(*next)->rbnext;
    }
    return head;
  }
  // Order and repeats are kept, so a comparison also shows an element listed twice. A null chain
  // gives an empty vector.
  static std::vector<NcDbObjectId> ids(const resbuf* chain) {
    std::vector<NcDbObjectId> out;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
      NcDbObjectId id;
      ncdbGetObjectId(id, rb->resval.rlname);
      out.push_back(id);
    }
    return out;
  }
  // Collects the lines into m_list by marks, elements of every kind searched.
  void collect(const std::vector<NcDbObjectId>& lines, int searchMode = 0, int subgroupMode = 1) {
    // Group pointers taken from an earlier collection dangle after this.
    FreeLepGroupList(m_list);
    resbuf* rb = chain(lines);
    m_list = CollectLepGroups(nullptr, rb, searchMode, {}, true, subgroupMode, 0.5, true, true, true, true, false,
                              false);
    ncutRelRb(rb);
  }
  static CString layerOf(NcDbObjectId id) {
    NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
    return ent ? CString(ent->layer()) : CString();
  }

  NcDbObjectId m_block;
  ConnectContactPointsFn m_oldPoints = nullptr;
  LepGroupList* m_list = nullptr;
};
