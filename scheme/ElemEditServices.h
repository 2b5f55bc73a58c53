#pragma once
// What the element selection and editing commands use of later subsystems: the element lists' set
// selection and element chooser, the labels' new-label writer and the marking's label eraser. The module's
// wiring fills the hooks once those subsystems exist; until then each call does the least its callers rely
// on, as said beside it.

#include <array>
#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

using ElemSetFlags = std::array<bool, 40>;
using ElemSetTexts = std::array<CString, 270>;

struct ElemEditServices {
  // The element set chosen among the entities of ss (null: the user selects first); a chain of entity names.
  // modeA is the embedded option (0 to 2), modeB the label mode, first the groups ticked at the start,
  // second the groups offered (entry 39: the embedded options); texts gets the filter rows of the choice,
  // row by row, 9 texts a row, columns 1 to 8 at 0 to 7 ("-" at 0 for a row out of use).
  resbuf* (*selectElemSet)(const ads_name ss, int modeA, int modeB, const ElemSetFlags& first,
                           const ElemSetFlags& second, ElemSetTexts& texts) = nullptr;
  // Shows the element chooser over the list (entity names): 1 OK with chosen set, 2 Cancel; selectAgain
  // set when the user asks for a new set.
  int (*chooseElem)(const resbuf* list, int visibleOnly, ads_name chosen, bool& selectAgain) = nullptr;
  // Makes ent a further label of elem, moved to the labels layer of the element group ("" leaves it).
  bool (*addElemLabel)(const ads_name elem, const ads_name ent, const CString& elemGroup) = nullptr;
  // Erases the label entities at codes 330 to 339 of KVE_DRAW, KVE_DRAW1, KVE_DRAW2 and clears the codes.
  void (*eraseElemMarkingEntities)(const ads_name elem) = nullptr;
  // Exchanges an element's id in the element lists of every time-current chart (none without charts).
  void (*replaceChartElem)(NcDbObjectId oldElem, NcDbObjectId newElem) = nullptr;
};
extern ElemEditServices g_ElemEditServices;

// The element set of the installed set selection (null without it, on cancel or when nothing was chosen);
// the caller frees the chain.
resbuf* SelectElemSet(const ads_name ss, int modeA, int modeB, const ElemSetFlags& first, const ElemSetFlags& second,
                      ElemSetTexts& texts);
// The ids of the entity names of a list, in list order.
std::vector<NcDbObjectId> ElemIdsOf(const resbuf* list);
// The option arrays of the editing commands: the first all off, the second all on but the given entries.
ElemSetFlags ElemSetFlagsAllOff();
ElemSetFlags ElemSetFlagsAllOnExcept(std::initializer_list<int> off);
// The installed chooser's answer; without one nothing is chosen (result 2).
int ChooseElem(const resbuf* list, int visibleOnly, ads_name chosen, bool& selectAgain);
// Without the labels' writer only the element's half of the link is made: its next free KVE_LABEL record.
bool AddElemLabel(const ads_name elem, const ads_name ent, const CString& elemGroup);
// Erases the element's labels with the installed eraser; without the marking: nothing. Its name differs
// from the marking subsystem's eraser, which the module installs here: one name for both made the
// installed eraser this function itself.
void DropElemMarkingEntities(const ads_name elem);
