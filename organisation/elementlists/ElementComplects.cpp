/*
 * Finds which selected elements lie inside others by comparing their outlines, gathers the
 * containers with matching contents into groups, and lists the groups in a dialog.
 * ElementGroupsInfo drives it: the selection becomes a chain of entity names, FindContainers turns
 * that into containers with counted parts, GroupContainers merges them into independent groups,
 * and the dialog reads the result. The groups are kept between calls in one static store tied to
 * the current document, so a repeated command can show them without a new search. All lists are
 * plain linked lists owned by their head and released with FreeComplects.
 */
#include "organisation/elementlists/ElementComplects.h"

#include <algorithm>
#include <cwchar>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ENameChain.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "shell/NumberTexts.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

// The last search's groups and the document they were found in: another drawing never shows them, and they
// go when their document closes (its entity names would name nothing, or another drawing's entities).
class CStoredComplects : public NcApDocManagerReactor {
 public:
  CStoredComplects() { ncDocManagerPtr()->addReactor(this); }
  ~CStoredComplects() override {
    // The store is static and is destroyed at program or module end, when the document manager may
    // already be gone.
    if (NcApDocManager::exists()) ncDocManagerPtr()->removeReactor(this);
    FreeComplects(m_pGroups);
  }
  CStoredComplects(const CStoredComplects&) = delete;
  CStoredComplects& operator=(const CStoredComplects&) = delete;

  // Null both when nothing is stored and when another document is current, so the caller then has
  // to search again.
  ComplectStruct* Current() const { return m_pGroups && m_pDoc && m_pDoc == curDoc() ? m_pGroups : nullptr; }
  // Takes ownership of the list. It must not be the list already held, because that one is freed
  // first.
  void Replace(ComplectStruct* groups) {
    FreeComplects(m_pGroups);
    m_pGroups = groups;
    m_pDoc = curDoc();
  }
  void documentToBeDestroyed(NcApDocument* doc) override {
    if (doc != m_pDoc) return;
    FreeComplects(m_pGroups);
    // Forgetting the pointer matters: a document opened later could get the same address and be
    // taken for this one.
    m_pDoc = nullptr;
  }

 private:
  ComplectStruct* m_pGroups = nullptr;
  NcApDocument* m_pDoc = nullptr;
};

// Built on first use, so the reactor is registered only once the command has run.
CStoredComplects& Stored() {
  static CStoredComplects stored;
  return stored;
}

// Walks the links rather than the nodes, so an empty list needs no special case. The node's own
// next must be null.
void Append(ComplectStruct*& head, ComplectStruct* node) {
  ComplectStruct** tail = &head;
  while (*tail) tail = &(*tail)->next;
  *tail = node;
}

void AppendPart(ComplectPartStruct*& head, ComplectPartStruct* node) {
  ComplectPartStruct** tail = &head;
  while (*tail) tail = &(*tail)->next;
  *tail = node;
}

// Gives a new chain of one name, which the owner releases with FreeRb.
resbuf* NameChain(const ads_name name) { return ncutBuildList(RTENAME, name, 0); }

// Compares one way: each part of the container must be in the group with an equal count, in any
// order. A group of A×2 and B×1 holds a container of A×2, but not one of A×3.
bool GroupHolds(const ComplectStruct* group, const ComplectStruct* container) {
  for (const ComplectPartStruct* p = container->parts; p; p = p->next) {
    bool found = false;
    for (const ComplectPartStruct* q = group->parts; q && !found; q = q->next)
      found = IsSameComplectPart(p, q) && p->count == q->count;
    if (!found) return false;
  }
  return true;
}

// An element of the search: its kind record read once, and its outline in the compact form the pairwise
// comparison walks (every pair reads it: it is kept small).
struct Outline {
  const resbuf* entry = nullptr;
  bool told = false;
  CString texts[5];  // KVE_WHAT 4, 6, 7, 302 and 303
};
struct Box {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool extents = false, part = false;  // read; may be a part (read, and no connection)
};

constexpr int kPartCodes[] = {4, 6, 7, 302, 303};

// Fills both vectors in step, so one index names the same element in each.
void ReadOutlines(const resbuf* elems, std::vector<Outline>& outlines, std::vector<Box>& boxes) {
  for (const resbuf* e = elems; e; e = e->rbnext) {
    Outline o;
    o.entry = e;
    NcDbObjectId whatId;
    // An element without this record keeps five empty texts and can still be a part.
    if (GetExtDicRecId(e->resval.rlname, L"KVE_WHAT", whatId)) {
      const CRecordRead what(whatId);
      for (int i = 0; i < 5; ++i) what.GetString(kPartCodes[i], o.texts[i]);
    }
    NcGePoint3d lo, hi;
    Box b;
    b.extents = GetEntExtents(e->resval.rlname, lo, hi);
    b.minX = lo.x, b.minY = lo.y, b.maxX = hi.x, b.maxY = hi.y;
    b.part = b.extents && o.texts[0] != L"Соединение";
    boxes.push_back(b);
    outlines.push_back(std::move(o));
  }
}

// The part of an element from its texts, as ReadComplectPart reads them: a text of 100 characters or more
// does not fit and reads empty, said once for the element as the record reader says it.
void FillPart(Outline& f, ComplectPartStruct* part) {
  wchar_t* texts[] = {part->kind, part->cls, part->subclass, part->series, part->mark};
  for (int i = 0; i < 5; ++i) {
    if (f.texts[i].GetLength() < 100) {
      std::wcscpy(texts[i], f.texts[i].GetString());
      continue;
    }
    texts[i][0] = 0;
    if (!f.told)
      ncutPrintf(L"\nGetStringFromExtDic: Размер строковой переменной value недостаточен для копирования в него "
                 L"строковой переменной %s",
                 f.texts[i].GetString());
  }
  // Set after the loop, so the first call reports each overlong text, and later containers holding
  // the same element add no repeats.
  f.told = true;
}

// Each container joins the first group that holds it, else starts one. Names and parts are copied,
// so the containers can be freed afterwards.
ComplectStruct* GroupContainers(const ComplectStruct* containers) {
  ComplectStruct* groups = nullptr;
  for (const ComplectStruct* c = containers; c; c = c->next) {
    ComplectStruct* g = groups;
    while (g && !GroupHolds(g, c)) g = g->next;
    if (g) {
      ++g->count;
      AppendEName(g->containers, c->ename);
      continue;
    }
    g = NewComplect();
    g->ename[0] = c->ename[0], g->ename[1] = c->ename[1];
    g->containers = NameChain(c->ename);
    for (const ComplectPartStruct* p = c->parts; p; p = p->next) {
      ComplectPartStruct* copy = NewComplectPart();
      CopyComplectPart(copy, p);
      // CopyComplectPart copies only the texts, so the count must be carried over separately.
      copy->count = p->count;
      AppendPart(g->parts, copy);
    }
    Append(groups, g);
  }
  return groups;
}

}  // namespace

// Sorting by left side spares comparing all pairs. A connection can be a container but never a
// part, and nested elements count in every outline around them.
ComplectStruct* FindContainers(const resbuf* elems) {
  std::vector<Outline> outlines;
  std::vector<Box> boxes;
  ReadOutlines(elems, outlines, boxes);
  // The elements that may be parts, by the left side of their outlines: an element inside E starts at E's
  // left side or right of it, and not right of E's right side.
  std::vector<std::size_t> byLeft;
  for (std::size_t j = 0; j < boxes.size(); ++j)
    if (boxes[j].part) byLeft.push_back(j);
  std::stable_sort(byLeft.begin(), byLeft.end(),
                   [&](std::size_t a, std::size_t b) { return boxes[a].minX < boxes[b].minX; });
  ComplectStruct* containers = nullptr;
  ComplectPartStruct part;  // each inner element's texts, copied into a new part only when new to its container
  std::vector<std::size_t> inside;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box e = boxes[i];
    if (!e.extents) continue;
    inside.clear();
    // Finds the first candidate not left of E, which settles the left-side test. With E from 0 to
    // 10, the loop below stops at the first one starting past 10.
    auto k = std::lower_bound(byLeft.begin(), byLeft.end(), e.minX,
                              [&](std::size_t j, double x) { return boxes[j].minX < x; });
    for (; k != byLeft.end() && boxes[*k].minX <= e.maxX; ++k) {
      const Box& f = boxes[*k];
      // Touching edges count as inside, so two elements with equal outlines contain each other;
      // the index test keeps an element out of itself.
      if (*k != i && f.minY >= e.minY && f.maxX <= e.maxX && f.maxY <= e.maxY) inside.push_back(*k);
    }
    // The parts in the order of the elements.
    std::sort(inside.begin(), inside.end());
    ComplectStruct* container = nullptr;  // E's, once something lies inside it
    for (std::size_t j : inside) {
      FillPart(outlines[j], &part);
      const resbuf* entry = outlines[i].entry;
      if (!container) {
        container = NewComplect();
        ads_name_set(entry->resval.rlname, container->ename);
        container->containers = NameChain(entry->resval.rlname);
        Append(containers, container);
      }
      ComplectPartStruct* same = container->parts;
      while (same && !IsSameComplectPart(same, &part)) same = same->next;
      if (same) {
        ++same->count;
      } else {
        ComplectPartStruct* added = NewComplectPart();
        CopyComplectPart(added, &part);
        AppendPart(container->parts, added);
      }
    }
  }
  return containers;
}

ComplectStruct* NewComplect() { return new ComplectStruct; }
ComplectPartStruct* NewComplectPart() { return new ComplectPartStruct; }

void FreeComplectParts(ComplectPartStruct*& head) {
  while (head) {
    ComplectPartStruct* next = head->next;
    delete head;
    head = next;
  }
}

// Leaves the caller's head null, but any other copy of the pointer is left dangling.
void FreeComplects(ComplectStruct*& head) {
  while (head) {
    ComplectStruct* next = head->next;
    FreeComplectParts(head->parts);
    FreeRb(head->containers);
    delete head;
    head = next;
  }
}

void ReadComplectPart(const ads_name elem, ComplectPartStruct* part) {
  wchar_t* texts[] = {part->kind, part->cls, part->subclass, part->series, part->mark};
  const int codes[] = {4, 6, 7, 302, 303};
  for (int i = 0; i < 5; ++i)
    if (!GetStringFromExtDic(elem, L"KVE_WHAT", codes[i], texts[i], 100)) texts[i][0] = 0;
}

// Case-sensitive, and ignores the counts, which GroupHolds compares itself.
bool IsSameComplectPart(const ComplectPartStruct* a, const ComplectPartStruct* b) {
  return std::wcscmp(a->kind, b->kind) == 0 && std::wcscmp(a->cls, b->cls) == 0 &&
         std::wcscmp(a->subclass, b->subclass) == 0 && std::wcscmp(a->series, b->series) == 0 &&
         std::wcscmp(a->mark, b->mark) == 0;
}

void CopyComplectPart(ComplectPartStruct* to, const ComplectPartStruct* from) {
  std::wcscpy(to->kind, from->kind);
  std::wcscpy(to->cls, from->cls);
  std::wcscpy(to->subclass, from->subclass);
  std::wcscpy(to->series, from->series);
  std::wcscpy(to->mark, from->mark);
}

CElementComplectsDialog::CElementComplectsDialog(CWnd* pParent) : CDialog(IDD_ELEMENT_COMPLECTS, pParent) {}

void CElementComplectsDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_COMPLECTS_LIST, m_List);
}

BOOL CElementComplectsDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_List.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  CRect rect;
  m_List.GetWindowRect(&rect);
  const int w = rect.Width() / 8;
  // The w / 200 is an integer division, giving 0 for a list under 1600 pixels wide, which
  // collapses the first three columns.
  const struct {
    const wchar_t* heading;
    int format, width;
  } columns[] = {{L"N", LVCFMT_LEFT, w / 200},
                 {L"", LVCFMT_LEFT, w / 200},
                 {L"Вид контейнеров", LVCFMT_CENTER, w / 200},
                 {L"Обозн.контейнеров", LVCFMT_CENTER, w},
                 {L"Кол-во контейнеров", LVCFMT_LEFT, w},
                 {L"Состав-Вид", LVCFMT_LEFT, 2 * w},
                 {L"Состав-Класс", LVCFMT_LEFT, 2 * w},
                 {L"Состав-Кол-во", LVCFMT_LEFT, w}};
  for (int i = 0; i < 8; ++i) m_List.InsertColumn(i, columns[i].heading, columns[i].format, columns[i].width);
  for (const ComplectStruct* g = m_pComplects; g; g = g->next) {
    int i = 0;
    for (const ComplectPartStruct* p = g->parts; p; p = p->next, ++i) {
      // The index restarts for each group, so a later group is inserted above the earlier ones.
      m_List.InsertItem(i, FormatInt(i));
      // The group's count and designations stand only on its first part's row.
      if (i == 0) {
        m_List.SetItemText(i, 4, FormatInt(g->count));
        CString names;
        for (const resbuf* rb = g->containers; rb; rb = rb->rbnext) {
          CString designation;
          GetElemString(rb->resval.rlname, L"KVE_DRAW", 2, designation);
          names += (names.IsEmpty() ? L"" : L",") + designation;
        }
        m_List.SetItemText(i, 3, names);
      }
      m_List.SetItemText(i, 5, p->kind);
      m_List.SetItemText(i, 6, p->cls);
      m_List.SetItemText(i, 7, FormatInt(p->count));
    }
  }
  return TRUE;
}

void ElementGroupsInfo() {
  CElementComplectsDialog dlg;
  CTemporaryResourceOverride resources;
  ComplectStruct* shown = Stored().Current();
  if (!shown || AfxMessageBox(L"Обновить информацию по группам?", MB_YESNO) == IDYES) {
    ncutPrintf(L"\nУКАЖИТЕ НАБОР ЭЛЕМЕНТОВ-->");
    ads_name ss;
    if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
      AfxMessageBox(L"Не указаны графические примитивы");
      return;
    }
    ElemFilterTexts scheme;
    scheme.purpose = L"Схемный элемент";
    NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
    resbuf* elems = GetElemList(db, ss, false, 0, scheme, false, {});
    ComplectStruct* containers = FindContainers(elems);
    FreeRb(elems);
    ncedSSFree(ss);
    ComplectStruct* groups = GroupContainers(containers);
    FreeComplects(containers);
    // Returns before Replace, so an earlier stored result survives a search that finds nothing.
    if (!groups) {
      AfxMessageBox(L"Нет контейнеров");
      return;
    }
    Stored().Replace(groups);
    shown = groups;
  }
  // Only lent to the dialog; the store still owns the list.
  dlg.m_pComplects = shown;
  dlg.DoModal();
}
