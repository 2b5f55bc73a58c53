/*
 * Replaces elements with connection objects or lightweight polylines. Both conversions read the
 * route of the old element, create the new entity and then let HandOver pass the links on through
 * RestoreElemLinks. ConvertToLepObject applies the conversion to connections to a picked list. The
 * laying texts come from a callback installed with SetLepLayingTextFn, which must be set
 * beforehand if the new connections are to carry them.
 */
#include "connections/object/ConvertToLep.h"

#include <vector>

#include "connections/object/CreateConnect.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/SimpleEntities.h"
#include "elements/insertion/ElemSupplies.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "scheme/PolusConnectCommands.h"
#include "scheme/RestoreElemLinks.h"

namespace {

LepLayingTextFn g_layingText = nullptr;

// A KVE_DRAW flag: a 16-bit value, set when not 0.
bool DrawFlag(const ads_name elem, int code) {
  // A value that cannot be read counts as a flag that is not set.
  short v = 0;
  return GetShortFromExtDic(elem, L"KVE_DRAW", code, v) && v != 0;
}
double DrawReal(const ads_name elem, int code) {
  double v = 0;
  return GetRealFromExtDic(elem, L"KVE_DRAW", code, v) ? v : 0.0;
}

// Gives an empty text when no callback is installed or it supplies nothing.
CString FirstLayingText(const ads_name conn, int kind) {
  CStringArray texts;
  if (g_layingText) g_layingText(texts, conn, kind);
  return texts.GetSize() > 0 ? texts[0] : CString();
}

// The points of a line, lightweight polyline or connection object; false for other entities.
bool RoutePoints(const NcDbEntity* ent, std::vector<NcGePoint3d>& route) {
  // Cleared first, so an unsuitable entity leaves an empty route and not the caller's old points.
  route.clear();
  if (auto* c = ZT_Connect::cast(ent)) return c->GetVertices(route), true;
  if (auto* line = NcDbLine::cast(ent)) return route = {line->startPoint(), line->endPoint()}, true;
  if (auto* pl = NcDbPolyline::cast(ent)) {
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
      NcGePoint3d p;
      pl->getPointAt(i, p);
      route.push_back(p);
    }
    return true;
  }
  return false;
}

// The supply and the lead sizes (44, 45) are read from source, the end dressing flags and their
// sizes (40, 41) from elem.
ConnectCreateOptions OptionsOf(const ads_name source, const ads_name elem) {
  ConnectCreateOptions o;
  ElemSupply supply;
  GetElemSupply(source, 0, 0, supply);
  // Presence of A, B, C; use flags of PEN, N and PE.
  o.phase = supply.PolusFlags[0] || supply.PolusFlags[1] || supply.PolusFlags[2];
  o.neutral = supply.PolusFlags[6] || supply.PolusFlags[7];
  o.protective = supply.PolusFlags[8] != 0;
  o.startLeads = DrawFlag(elem, 63);
  o.endLeads = DrawFlag(elem, 64);
  o.startBit0 = DrawFlag(elem, 62), o.startBit1 = DrawFlag(elem, 65);
  o.startSize = DrawReal(elem, 40);
  o.endBit0 = DrawFlag(elem, 66), o.endBit1 = DrawFlag(elem, 67);
  o.endSize = DrawReal(elem, 41);
  o.leadSize1 = DrawReal(source, 44);
  o.leadSize2 = DrawReal(source, 45);
  return o;
}

// Hands the element over to its new entity.
void HandOver(const ads_name source, ads_name elem, const ads_name fresh) {
  ads_name owner;
  // RestoreElemLinks receives a copy, so the caller's source name cannot change.
  ads_name_set(source, owner);
  RestoreElemLinks(owner, elem, fresh);
}

}  // namespace

// Returns the previous callback so that a caller can put it back later.
LepLayingTextFn SetLepLayingTextFn(LepLayingTextFn fn) {
  LepLayingTextFn old = g_layingText;
  g_layingText = fn;
  return old;
}

bool ConvertElemToConnect(const ads_name source, ads_name elem) {
  std::vector<NcGePoint3d> route;
  {
    // The block closes the element before the new object is created and the links are handed over.
    NcDbEntityPointer ent(IdFromEName(elem), NcDb::kForWrite);
    if (!ent) return false;
    // An element that is already a connection counts as converted and is left as it is.
    if (ZT_Connect::cast(ent.object())) return true;
    if (!RoutePoints(ent.object(), route)) return false;
  }
  if (route.size() < 2) return false;
  ConnectCreateOptions options = OptionsOf(source, elem);
  ads_name fresh;
  if (!CreateConnectObject(route.front(), route, options, FirstLayingText(source, 4), FirstLayingText(source, 6),
                           FirstLayingText(source, 7), fresh))
    return false;
  HandOver(source, elem, fresh);
  return true;
}

bool ConvertElemToPolyline(const ads_name source, ads_name elem) {
  std::vector<NcGePoint3d> route;
  bool known = false;
  {
    NcDbEntityPointer ent(IdFromEName(elem), NcDb::kForRead);
    if (!ent) return false;
    if (NcDbPolyline::cast(ent.object())) return true;
    known = RoutePoints(ent.object(), route);
  }
  ads_name fresh;
  if (known && !route.empty()) {
    auto* pl = new NcDbPolyline();
    // The polyline is flat: x and y are taken over and z is dropped.
    for (unsigned i = 0; i < route.size(); ++i) pl->addVertexAt(i, {route[i].x, route[i].y}, 0, 0.0, 0.0);
    if (!AddEntToDrawBase(pl)) {
      // The database has not taken the polyline, so it still belongs to this function. After a
      // successful add it is closed instead.
      delete pl;
      return false;
    }
    pl->close();
    // Picks up the name of the polyline just added, so nothing else may be appended in between.
    ncdbEntLast(fresh);
  } else {
    // The user draws it; a cancelled or empty drawing leaves the last entity as it was, and the element stays.
    ads_name before = {0, 0};
    ncdbEntLast(before);
    ncedCommandS(RTSTR, L"_PLINE", RTSTR, PAUSE, 0);
    // Comparing with the entity that was last before the command tells a finished drawing from a
    // cancelled one.
    if (ncdbEntLast(fresh) != RTNORM || IsEqualEName(fresh, before) ||
        GetEntTypeCode(IdFromEName(fresh)) != 8)
      return false;
  }
  HandOver(source, elem, fresh);
  return true;
}

void ConvertToLepObject() {
  ncutPrintf(L"УКАЖИТЕ ПРИМИТИВЫ-->");
  ElemFilterTexts filter;
  filter.purpose = L"Схемный элемент";
  filter.group = L"Соединение";
  resbuf* elems = nullptr;
  if (!PickElemList(filter, elems, 0)) {
    AfxMessageBox(L"Не задана группа примитивов");
    return;
  }
  if (!elems) {
    AfxMessageBox(L"Не выбраны ЛЭП");
    return;
  }
  for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
    ads_name elem;
    // The conversion takes elem as a modifiable name, so it works on a copy and the list entry
    // stays intact.
    ads_name_set(rb->resval.rlname, elem);
    // The result is not examined: an element that cannot be converted does not stop the rest.
    ConvertElemToConnect(rb->resval.rlname, elem);
  }
  FreeRb(elems);
}
