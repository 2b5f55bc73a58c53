#include "annotation/LabelCommands.h"

#include <cmath>
#include <vector>

#include "annotation/CommandHolders.h"
#include "annotation/LabelLink.h"
#include "annotation/LabelPropDialog.h"
#include "connections/editing/LepEndPoints.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/LabelLinks.h"
#include "drawingdata/LabelOwner.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/Views.h"
#include "drawingdata/WorkingDatabase.h"
#include "elements/insertion/InsertionServices.h"
#include "marking/LabelEntities.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdOutput.h"
#include "scheme/ConnectLines.h"
#include "scheme/LinkRepair.h"
#include "scheme/SelectElems.h"
#include "shell/TemporaryResourceOverride.h"

LabelCommandServices g_LabelCommandServices;

namespace {

const wchar_t* const kWhat = L"KVE_WHAT";
const wchar_t* const kNoEntities = L"Не указаны графические примитивы";
const wchar_t* const kNoElems = L"Не указаны KV-Элементы";
const wchar_t* const kElemPrompt = L"\nУКАЖИТЕ KV-ЭЛЕМЕНТ (ГРУППУ KV-ЭЛЕМЕНТОВ-->";
const wchar_t* const kPrototypeNote =
    L"Укажите прототип ярлыка и базовую точку на нём.\t\t\t\t\t\t    \n"
    L"***********************************************\t\t\t\t\t\t\t\n"
    L"* Следуйте запросам командной строки!    *\t\t\t\t\t\t\t\n"
    L"***********************************************";

struct Name {
  ads_name n{0, 0};
};

std::vector<Name> NamesOf(const resbuf* chain) {
  std::vector<Name> names;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext)
    if (rb->restype == RTENAME) names.push_back({{rb->resval.rlname[0], rb->resval.rlname[1]}});
  return names;
}

std::vector<Name> NamesOf(const SelectionSet& set) {
  std::vector<Name> names;
  const std::int32_t n = set.Length();
  for (std::int32_t i = 0; i < n; ++i) {
    Name e;
    if (ncedSSName(set.ss, i, e.n) == RTNORM) names.push_back(e);
  }
  return names;
}

// The elements of a picked set, labels replaced by their elements, of the kinds joined in the filter.
resbuf* PickElems(const wchar_t* kinds, bool embedded, const wchar_t* noSelection) {
  ncutPrintf(L"%s", kElemPrompt);
  SelectionSet picked;
  picked.ok = ncedSSGet(nullptr, nullptr, nullptr, nullptr, picked.ss) == RTNORM;
  if (!picked.ok) {
    AfxMessageBox(noSelection);
    return nullptr;
  }
  ElemFilterTexts texts;
  texts.purpose = kinds;
  resbuf* elems = GetElemList(WorkingDb(), picked.ss, embedded, 1, texts, false, {});
  if (!elems) AfxMessageBox(kNoElems);
  return elems;
}

CString KindList(std::initializer_list<const wchar_t*> kinds) {
  CString joined;
  for (const wchar_t* k : kinds) {
    if (!joined.IsEmpty()) joined += L",";
    joined += k;
  }
  return joined;
}

// The label copies of a prototype, one per element, each placed by the user's second point; false when no
// prototype was picked.
bool CopyPrototype(int count, std::vector<Name>& labels) {
  AfxMessageBox(kPrototypeNote);
  ads_name proto;
  ads_point base;
  if (ncedEntSel(L"\nУкажите прототип", proto, base) != RTNORM) {
    ncutPrintf(L"\nНе выбран прототип");
    return false;
  }
  ads_point given;
  if (GetPointInput(nullptr, L"\nУкажите базовую точку на указанном примитиве", 0, given) == RTNORM)
    for (int i = 0; i < 3; ++i) base[i] = given[i];
  SelectionSet protoSet;
  protoSet.ok = ncedSSAdd(proto, nullptr, protoSet.ss) == RTNORM;
  if (!protoSet.ok) return true;
  for (int i = 0; i < count; ++i) {
    ads_name before{0, 0};
    ncdbEntLast(before);
    // The copy command repeats until Enter: one copy, placed by the user's second point.
    ncedCommandS(RTSTR, L"_COPY", RTPICKS, protoSet.ss, RTSTR, L"", RTPOINT, base, RTSTR, PAUSE, RTSTR, L"", RTNONE);
    Name made;
    if (ncdbEntLast(made.n) == RTNORM && !IsEqualEName(made.n, before)) labels.push_back(made);
  }
  return true;
}

// Points the references of every other element that name the entity back at that element itself.
void DetachReferences(const ads_name ent, const std::vector<Name>& others) {
  for (const Name& e : others) {
    auto repoint = [&](const wchar_t* rec, int first, int last) {
      for (int code = first; code <= last; ++code) {
        ads_name ref;
        if (GetENameFromExtDic(e.n, rec, code, ref) && IsEqualEName(ref, ent)) ModENameInExtDic(e.n, rec, code, e.n);
      }
    };
    repoint(kWhat, 330, 335);
    repoint(L"KVE_CONDITION", 330, 336);
  }
}

// Readies an entity to become a label: a label leaves its element, an element loses its own labels (after
// the user's word), its marking texts and its pole links. False when the user declined.
bool PrepareLabel(const ads_name ent, const std::vector<Name>& others) {
  if (!HasExtDicRec(ent, kWhat)) return true;
  CString designation;
  GetStringFromExtDic(ent, L"KVE_DRAW", 2, designation);
  if (GetLabelState(ent) == 1) {
    ads_name elem;
    GetLabelElem(ent, elem);
    RemoveElemLabelRecsOf(elem, ent);
  } else {
    NameChain own{GetElemLabelList(ent, false)};
    if (own.rb) {
      CString question;
      question.Format(L"В качестве ярлыка назначается элемент %s, который имеет ярлыки. Ярлыки и справочные "
                      L"записи к ним будут удалены.\nПродолжить?",
                      designation.GetString());
      if (AfxMessageBox(question, MB_YESNO) != IDYES) return false;
      for (const Name& l : NamesOf(own.rb)) {
        EraseElemMarkingEntities(l.n);
        EraseEnt(l.n);
      }
    }
  }
  EraseElemMarkingEntities(ent);
  DeleteElemPolusConnects(ent);
  DetachReferences(ent, others);
  return true;
}

const Name& ElemOfPair(const std::vector<Name>& elems, std::size_t i) { return elems.size() == 1 ? elems[0] : elems[i]; }

// One cycle of AddLabel; false ends the command.
bool AddLabelCycle(CLabelPropDialog& dlg) {
  if (dlg.DoModal() != IDOK) return false;
  dlg.m_strLabelsLayer = GetInsertionServices().GetElemGroupLayerName(dlg.m_strElemGroup, L"Ярлыки");

  NameChain elemChain;
  if (dlg.m_nElemMode == 0) {
    elemChain.rb = PickElems(KindList({L"Схемный элемент", L"Обеспечивающий элемент", L"Лист"}), false, kNoEntities);
  } else {
    int count = 0;
    if (g_LabelCommandServices.chooseElems) elemChain.rb = g_LabelCommandServices.chooseElems(PickChooserElems, count);
  }
  if (!elemChain.rb) return false;
  const std::vector<Name> elems = NamesOf(elemChain.rb);

  std::vector<Name> labels;
  if (dlg.m_nLabelMode == 0) {
    ncutPrintf(L"Укажите графический примитив (группу примитивов)-->");
    SelectionSet picked;
    picked.ok = ncedSSGet(nullptr, nullptr, nullptr, nullptr, picked.ss) == RTNORM;
    if (!picked.ok) {
      AfxMessageBox(kNoEntities);
      return false;
    }
    labels = NamesOf(picked);
  } else if (!CopyPrototype(static_cast<int>(elems.size()), labels)) {
    return false;
  }

  if (elems.size() != labels.size() && elems.size() != 1) {
    AfxMessageBox(L"Количество элементов и ярлыков не одинаково. Продолжение невозможно");
    return false;
  }
  // An element cannot label itself: linking would strip its own records.
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (!IsEqualEName(labels[i].n, ElemOfPair(elems, i).n)) continue;
    CString designation, text;
    GetStringFromExtDic(labels[i].n, L"KVE_DRAW", 2, designation);
    text.Format(L"Элемент %s не может быть назначен ярлыком самого себя. Продолжение невозможно",
                designation.GetString());
    AfxMessageBox(text);
    return false;
  }

  ElemFilterTexts notGroup;
  notGroup.purpose = L"-Групповой элемент отображения свойств";
  NameChain othersChain{GetElemList(WorkingDb(), false, 0, notGroup, false)};
  const std::vector<Name> others = NamesOf(othersChain.rb);
  for (const Name& l : labels)
    if (!PrepareLabel(l.n, others)) return false;

  for (std::size_t i = 0; i < labels.size(); ++i) {
    const Name& elem = ElemOfPair(elems, i);
    LinkLabelToElem(elem.n, labels[i].n, CString());
    if (!dlg.m_strLabelsLayer.IsEmpty()) MoveEntToLayer(labels[i].n, dlg.m_strLabelsLayer);
    UpdateElemMarking(IdFromEName(labels[i].n), dlg.m_strElemGroup);
  }
  return true;
}

// The two anchors of an entity: its extents' centre twice, or a connection's two ends.
void Anchors(const ads_name ent, NcGePoint3d& first, NcGePoint3d& second) {
  NcGePoint3d lo, hi;
  GetEntExtents(ent, lo, hi);
  first = second = NcGePoint3d((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0);
  CString kind;
  if (!GetStringFromExtDic(ent, kWhat, 4, kind) || kind != L"Соединение") return;
  NcGePoint3d start, end;
  GetEntStartPoint(start, ent);
  if (std::fabs(start.x - 7777777777.0) <= 0.01) return;
  GetEntEndPoint(end, ent);
  first = start;
  second = end;
}

void DrawPairLine(const ads_name elem, const ads_name label) {
  NcGePoint3d e[2], l[2];
  Anchors(elem, e[0], e[1]);
  Anchors(label, l[0], l[1]);
  double best = 1e12;
  NcGePoint3d from = e[0], to = l[0];
  for (const auto& [ei, li] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
    const double d = e[ei].distanceTo(l[li]);
    if (d < best) {
      best = d;
      from = e[ei];
      to = l[li];
    }
  }
  DrawConnectLine(from, to);
}

}  // namespace

resbuf* PickChooserElems() {
  return PickElems(KindList({L"Схемный элемент", L"Обеспечивающий элемент", L"Лист", L"Вспомогательный элемент"}),
                   true, L"Ошибки при указании графических примитивов");
}

void AddLabel() {
  CTemporaryResourceOverride resources;
  CLabelPropDialog dlg;
  dlg.m_nElemMode = dlg.m_nLabelMode = 0;
  for (bool first = true;; first = false) {
    if (!first) {
      wchar_t answer[256] = {0};
      if (ncedGetString(0, L"\nЦикл задания пар \"KV-Элемент - Ярлык\". ENTER-Продолжить, ESC-Завершить", answer) ==
          RTCAN)
        return;
    }
    if (!AddLabelCycle(dlg)) return;
  }
}

void InsertElemLabelLine() {
  ncutPrintf(L"\nУКАЖИТЕ ГРУППУ ЭЛЕМЕНТОВ");
  SelectionSet picked;
  picked.ok = ncedSSGet(nullptr, nullptr, nullptr, nullptr, picked.ss) == RTNORM;
  if (!picked.ok) {
    AfxMessageBox(kNoEntities);
    return;
  }
  NameChain elems{GetElemList(WorkingDb(), picked.ss, false, 0, ElemFilterTexts{}, false, {})};
  NameChain labels{GetElemList(WorkingDb(), picked.ss, false, 2, ElemFilterTexts{}, false, {})};
  if (!elems.rb && !labels.rb) {
    AfxMessageBox(L"Не указана группа элементов и ярлыков");
    return;
  }
  for (const Name& e : NamesOf(elems.rb)) {
    LabelRecNode* recs = GetElemLabelRecList(e.n, false);
    for (const LabelRecNode* r = recs; r; r = r->next) DrawPairLine(e.n, r->ent);
    FreeLabelRecList(recs);
  }
  for (const Name& l : NamesOf(labels.rb)) {
    ads_name elem;
    if (GetENameFromExtDic(l.n, kWhat, 330, elem)) DrawPairLine(elem, l.n);
  }
}

void GoFromLabelToElem() {
  ads_name elem{0, 0}, picked{0, 0};
  if (SelectElems(L"ЯРЛЫК-->", false, nullptr, elem, picked) != 0) ZoomToEnt(elem);
}
