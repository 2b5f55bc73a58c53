/*
 * Gives the derived tests short ways to fill a drawing and read records back. Make adds an entity
 * and keeps its database id together with its entity name, because the link functions mostly take
 * names and the record functions take ids. RecNames and Ids turn result chains into vectors and
 * free them, so that tests can compare plain values.
 */
#pragma once
// A drawing with elements and plain entities to become their labels: what the label link, command and
// control tests share.

#include <vector>

#include "annotation/tests/LeaderSession.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/LabelLinks.h"
#include "drawingdata/LabelOwner.h"
#include "drawingdata/WholeRecords.h"
#include "platform/nrx/NcDbEntities.h"

class LabelTestSession : public LeaderSession {
 protected:
  struct Ent {
    NcDbObjectId id;
    ads_name name{0, 0};
  };
  Ent Make(NcDbEntity* ent) {
    Ent e{Add(ent)};
    ncdbGetAdsName(e.name, e.id);
    return e;
  }
  Ent Line(double x1, double y1, double x2, double y2) {
    return Make(new NcDbLine(NcGePoint3d(x1, y1, 0), NcGePoint3d(x2, y2, 0)));
  }
  // A scheme element with its designation and the records a label copies from.
  Ent Element(double x, const wchar_t* designation) {
    // Elements lie on y = 0 and are 10 long, so tests space them by x and draw the labels at other
    // heights.
    Ent e = Line(x, 0, x + 10, 0);
    MarkLeaderTestElement(e.id, designation);
    CreateDefaultElemRec(e.id, L"KVE_DRAW");
    SetElemString(e.id, L"KVE_DRAW", 2, designation);
    for (const wchar_t* rec : {L"KVE_DRAW1", L"KVE_DRAW2"}) CreateDefaultElemRec(e.id, rec);
    return e;
  }
  static std::vector<std::wstring> RecNames(const Ent& e, const wchar_t* text) {
    std::vector<std::wstring> names;
    resbuf* rb = GetExtDicRecNames(e.id, text);
    for (const resbuf* p = rb; p; p = p->rbnext) names.emplace_back(p->resval.rstring);
    FreeRb(rb);
    return names;
  }
  // Frees the chain it is given, so a call's result can be passed straight in but must not be used
  // afterwards. A null chain gives an empty vector.
  static std::vector<NcDbObjectId> Ids(resbuf* chain) {
    std::vector<NcDbObjectId> ids;
    for (const resbuf* p = chain; p; p = p->rbnext) ids.push_back(IdFromEName(p->resval.rlname));
    FreeRb(chain);
    return ids;
  }
  // Writes a record under a chosen name, past the automatic numbering, so tests can create gaps or
  // unusual names. The 0 ends the argument list.
  static void AddRec(const Ent& e, const wchar_t* name, const ads_name target) {
    resbuf* chain = ncutBuildList(330, target, 0);
    EXPECT_TRUE(AddExtDicRec(e.id, name, chain));
    ncutRelRb(chain);
  }
  // Builds both sides of a link by hand, the element's record and the label's flag and reference,
  // without the copying that LinkLabelToElem does.
  static void Link(const Ent& elem, const Ent& label) {
    ASSERT_TRUE(AddElemLabelRec(elem.name, label.name));
    CreateDefaultElemRec(label.id, L"KVE_WHAT");
    SetElemInt(label.id, L"KVE_WHAT", 60, 1);
    SetElemEName(label.id, L"KVE_WHAT", 330, elem.name);
  }
  static CString Str(NcDbObjectId id, const wchar_t* rec, int code) {
    CString s;
    GetElemString(id, rec, code, s);
    return s;
  }
};
