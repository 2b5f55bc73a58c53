#include "marking/AutoMarking.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemContainment.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/RecordValues.h"
#include "marking/CalcTexts.h"
#include "marking/LabelEntities.h"
#include "marking/RenameDialog.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcEdOutput.h"
#include "scheme/ElemEditServices.h"
#include "scheme/SortEntsByPosition.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

// A copy of a chain of entity names (the groups are reordered on their own).
resbuf* CopyNames(const std::vector<const resbuf*>& items) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const resbuf* rb : items) {
    resbuf* copy = ncutNewRb(RTENAME);
    ads_name_set(rb->resval.rlname, copy->resval.rlname);
    *tail = copy;
    tail = &copy->rbnext;
  }
  return head;
}

std::vector<const resbuf*> Names(const resbuf* chain) {
  std::vector<const resbuf*> items;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext)
    if (rb->restype == RTENAME) items.push_back(rb);
  return items;
}

CString Draw(const ads_name elem, int code) {
  CString text;
  GetElemString(elem, L"KVE_DRAW", code, text);
  return text;
}

CString BoardText(bool shown, bool upper, const CString& board) {
  if (!shown) return CString();
  CString text = board;
  return upper ? text.MakeUpper() : text.MakeLower();
}

MarkCounter* FindCounter(std::vector<MarkCounter>& counters, const CString& prefix) {
  for (MarkCounter& c : counters)
    if (c.prefix == prefix) return &c;
  return nullptr;
}

}  // namespace

AutoMarkOptions& RememberedAutoMarkOptions() {
  static AutoMarkOptions options;
  return options;
}

CString BuildElemMark(const AutoMarkOptions& o, const CString& elemPrefix, const CString& boardName, int first,
                      int count) {
  const CString prefix = o.usePrefix ? elemPrefix : CString();
  const CString separator = o.useSeparator ? o.separator : CString();
  const CString prefixBoard = BoardText(o.boardInPrefix, o.prefixUpper, boardName);
  const CString suffixBoard = BoardText(o.boardInSuffix, o.suffixUpper, boardName);
  CString mark;
  for (int i = 0; i < count; ++i) {
    CString item;
    if (o.numberingOff)
      item.Format(L"%s%s%s%s%s%s ", prefix.GetString(), o.prefix.GetString(), prefixBoard.GetString(),
                  separator.GetString(), o.suffix.GetString(), suffixBoard.GetString());
    else
      item.Format(L"%s%s%s%s%d%s%s ", prefix.GetString(), o.prefix.GetString(), prefixBoard.GetString(),
                  separator.GetString(), first + i, o.suffix.GetString(), suffixBoard.GetString());
    mark += item;
  }
  if (!mark.IsEmpty()) mark.Delete(mark.GetLength() - 1);
  return mark;
}

CString ElemSetClass(const CString* table) {
  CString cls;
  for (int row = 1; row < 30; ++row)
    if (table[row * 9] != L"-") cls = table[row * 9 + 1];
  return cls;
}

void MarkElemSet(const resbuf* set, const CString& setClass, const AutoMarkOptions& o) {
  const std::vector<const resbuf*> selected = Names(set);
  ElemFilterTexts boardFilter;
  boardFilter.purpose = L"Схемный элемент";
  boardFilter.group = L"Устройство распределения и управления";
  resbuf* boardChain = GetElemList(ncdbHostApplicationServices()->workingDatabase(), false, 0, boardFilter, false);
  const std::vector<const resbuf*> boards = Names(boardChain);

  std::vector<resbuf*> groups;
  if (o.withinBoards) {
    for (const resbuf* board : boards) {
      std::vector<const resbuf*> inside;
      for (const resbuf* e : selected)
        if (IsElemInsideEnt(e->resval.rlname, board->resval.rlname, o.containment, true)) inside.push_back(e);
      groups.push_back(CopyNames(inside));
    }
  } else {
    groups.push_back(CopyNames(selected));
  }

  // Counters serve every group: numbering goes on from board to board.
  std::vector<MarkCounter> counters;
  if (o.usePrefix) {
    for (const resbuf* e : selected) {
      const CString prefix = Draw(e->resval.rlname, 8);
      if (!prefix.IsEmpty() && !FindCounter(counters, prefix)) counters.push_back({prefix, o.startNumber});
    }
  }
  // Without the element prefixes every element takes its numbers from one counter.
  counters.push_back({CString(), o.startNumber});
  MarkCounter& single = counters.back();

  const bool receivers = setClass == L"Электроприемник" && o.receiverCount;
  // The marks change no value the source-loss texts walk by: the walks are kept over the set.
  CSourceLossWalks walks;
  for (resbuf*& group : groups) {
    if (o.xDirection != 0 || o.yDirection != 0) SortEntsByPosition(group, o.xDirection, o.yDirection);
    CString boardName;
    if (group)
      for (const resbuf* board : boards)
        if (IsElemInsideEnt(group->resval.rlname, board->resval.rlname, 1, true)) {
          boardName = Draw(board->resval.rlname, 2);
          break;
        }
    for (const resbuf* e : Names(group)) {
      const ads_name& elem = e->resval.rlname;
      int count = 1;
      if (receivers) {
        short stored = 1;
        GetElemShort(elem, L"KVE_CONSTRUCTION", 66, stored);
        count = stored;
      }
      const CString elemPrefix = o.usePrefix ? Draw(elem, 8) : CString();
      const CString before = Draw(elem, 2);
      // An element without a prefix of its own (a board brought in from a drawing that never had one) has no
      // sequence: it keeps its mark rather than become ".1", and no number is spent on it.
      if (o.usePrefix && elemPrefix.IsEmpty()) {
        ncutPrintf(L"\nУ элемента \"%s\" нет префикса обозначения: обозначение не изменено\n", before.GetString());
        continue;
      }
      MarkCounter* counter = o.usePrefix ? FindCounter(counters, elemPrefix) : &single;
      if (!counter) counter = &single;
      // No receivers: the element keeps its mark and no number is spent.
      if (count < 1) {
        ncutPrintf(L"\nПереименование с \"%s\" на \"%s\"\n", before.GetString(), before.GetString());
        continue;
      }
      const CString mark = BuildElemMark(o, elemPrefix, boardName, counter->nextNumber, count);
      counter->nextNumber += count;
      SetElemString(elem, L"KVE_DRAW", o.target == 1 ? 1 : 2, mark.GetString());
      ncutPrintf(L"\nПереименование с \"%s\" на \"%s\"\n", before.GetString(), mark.GetString());
      RefreshElemMarking(elem, kKeepLayers);
    }
  }
  for (resbuf*& group : groups) FreeRb(group);
  FreeRb(boardChain);
}

void ElemMarking() {
  ElemSetTexts texts;
  resbuf* set = SelectElemSet(nullptr, 1, 1, ElemSetFlagsAllOff(), ElemSetFlagsAllOnExcept({10, 11, 12, 13, 14}), texts);
  if (!set) return;
  const CString setClass = ElemSetClass(texts.data());

  AutoMarkOptions& remembered = RememberedAutoMarkOptions();
  AutoMarkOptions options = remembered;
  options.startNumber = 1;
  options.numberingOff = false;
  options.target = 0;
  {
    CTemporaryResourceOverride resources;
    CRenameDialog dlg;
    dlg.SetOptions(options);
    if (dlg.DoModal() != IDOK) {
      FreeRb(set);
      return;
    }
    options = dlg.GetOptions();
  }
  MarkElemSet(set, setClass, options);
  remembered = options;
  FreeRb(set);
}
