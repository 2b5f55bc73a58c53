#include "scheme/ElemEditServices.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/LabelLinks.h"
#include "platform/nrx/NcDbEntList.h"
#include "scheme/PolusBind.h"

ElemEditServices g_ElemEditServices;

resbuf* SelectElemSet(const ads_name ss, int modeA, int modeB, const ElemSetFlags& first, const ElemSetFlags& second,
                      ElemSetTexts& texts) {
  return g_ElemEditServices.selectElemSet ? g_ElemEditServices.selectElemSet(ss, modeA, modeB, first, second, texts)
                                          : nullptr;
}

std::vector<NcDbObjectId> ElemIdsOf(const resbuf* list) {
  std::vector<NcDbObjectId> ids;
  for (const resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == RTENAME) ids.push_back(IdFromEName(rb->resval.rlname));
  return ids;
}

ElemSetFlags ElemSetFlagsAllOff() {
  ElemSetFlags flags;
  flags.fill(false);
  return flags;
}

ElemSetFlags ElemSetFlagsAllOnExcept(std::initializer_list<int> off) {
  ElemSetFlags flags;
  flags.fill(true);
  for (int i : off) flags.at(static_cast<std::size_t>(i)) = false;
  return flags;
}

int ChooseElem(const resbuf* list, int visibleOnly, ads_name chosen, bool& selectAgain) {
  selectAgain = false;
  return g_ElemEditServices.chooseElem ? g_ElemEditServices.chooseElem(list, visibleOnly, chosen, selectAgain) : 2;
}

bool AddElemLabel(const ads_name elem, const ads_name ent, const CString& elemGroup) {
  if (g_ElemEditServices.addElemLabel) return g_ElemEditServices.addElemLabel(elem, ent, elemGroup);
  return AddElemLabelRec(elem, ent);
}

void DropElemMarkingEntities(const ads_name elem) {
  if (g_ElemEditServices.eraseElemMarkingEntities) g_ElemEditServices.eraseElemMarkingEntities(elem);
}
