#include "scheme/ElemCopy.h"

#include <algorithm>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/LabelLinks.h"
#include "drawingdata/LabelOwner.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "elements/insertion/InsertionServices.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/win/WinUser.h"
#include "scheme/ConnectList.h"
#include "scheme/ElemEditServices.h"
#include "scheme/ElemReactors.h"
#include "scheme/LinkRepair.h"
#include "scheme/PolusBind.h"
#include "scheme/SchemeNavigation.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"
#include "shell/commands/UtilityCommands.h"

namespace {

using Ids = std::vector<NcDbObjectId>;

const wchar_t* const kRefRecords[] = {L"KVE_DRAW", L"KVE_DRAW1", L"KVE_DRAW2"};
const wchar_t kLinkPoles[] = {L'A', L'B', L'C', L'P', L'N', L'G'};

void EnsureResources() {
  static const bool added = [] {
    AddElemCopyResources(ShellResourceModule());
    return true;
  }();
  (void)added;
}

bool Contains(const Ids& ids, NcDbObjectId id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

Ids Without(const Ids& from, const Ids& out) {
  Ids rest;
  for (NcDbObjectId id : from)
    if (!Contains(out, id)) rest.push_back(id);
  return rest;
}

bool NameOf(NcDbObjectId id, ads_name name) {
  ads_name got;
  if (ncdbGetAdsName(got, id) != Nc::eOk) return false;
  ads_name_set(got, name);
  return true;
}

// The entity at the code of the record, null when missing or not a live entity.
NcDbObjectId LiveRef(NcDbObjectId ent, const wchar_t* rec, int code) {
  ads_name ref;
  NcDbObjectId id;
  if (!GetENameFromExtDic(ent, rec, code, ref) || !IsValidEName(ref) || !ENameToId(ref, id)) return {};
  return id;
}

int LabelFlag(NcDbObjectId id) {
  int flag = 0;
  GetIntFromExtDic(id, L"KVE_WHAT", 60, flag);
  return flag;
}

// The partners of the element's KVE_NDER links of one pole, one per link record.
struct Link {
  ads_name partner;
  CString recName;
};
std::vector<Link> LinksOf(const ads_name elem, wchar_t pole) {
  const wchar_t poles[] = {pole, L'\0'};
  ConnectRec* list = GetConnectList(elem, L"KVE_NDER", poles, 0, 0, false);
  std::vector<Link> links;
  for (const ConnectRec* rec = list; rec; rec = rec->next) {
    Link l;
    ads_name_set(rec->Partner, l.partner);
    l.recName = rec->RecName;
    links.push_back(l);
  }
  FreeConnectList(list);
  return links;
}

bool IsSeparateProtectiveConductor(const ads_name elem) {
  bool a, b, c, p, n, g;
  GetPolusFlags(elem, a, b, c, p, n, g);
  return !a && !b && !c && !n && (p || g);
}

CString Joined(const CString& a, const CString& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return a + L"\n" + b;
}

// The name of a link record on b towards the copy, made from b's record towards the source: the whole
// head of the name (type, pole, both ends) and the copy's id in place of the source's.
CString LinkNameTowards(const CString& fromSource, const ads_name copy) {
  const int underscore = fromSource.Find(L'_', 8);
  const CString head = underscore >= 0 ? fromSource.Left(underscore + 1) : fromSource + L"_";
  return head + GetPartnerIdText(copy);
}

}  // namespace

// ---- The conditions dialog ----

void AddElemCopyResources(HINSTANCE module) {
  if (KvFindDialogTemplate(module, IDD_ELEM_COPY_CONDITION)) return;
  constexpr DWORD kText = WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_READONLY;
  constexpr DWORD kFirst = WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON;
  constexpr DWORD kNext = WS_VISIBLE | BS_AUTORADIOBUTTON;
  constexpr DWORD kHiddenFirst = WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON;
  constexpr DWORD kGroup = WS_VISIBLE | BS_GROUPBOX;
  KvAddDialogTemplate(
      module,
      {IDD_ELEM_COPY_CONDITION,
       L"IDD_ELEM_COPY_CONDITION",
       L"Условия копирования набора примитивов",
       WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
       {0, 0, 600, 640},
       {{IDC_STATIC, L"Button", kGroup, L"Ярлыки элементов", {5, 5, 595, 105}},
        {IDC_COPY_LABELS_TEXT, L"Edit", kText, L"", {10, 20, 590, 50}},
        {IDC_COPY_LABELS_NONE, L"Button", kFirst, L"не копировать", {10, 55, 590, 67}},
        {IDC_COPY_LABELS_PLAIN, L"Button", kNext, L"копировать с удалением у копий признака ярлыка", {10, 70, 590, 82}},
        {IDC_COPY_LABELS_NEW, L"Button", kNext, L"копировать с добавлениенм нового ярлыка у элемента",
         {10, 85, 590, 97}},
        {IDC_STATIC, L"Button", kGroup, L"Элементы со ссылками на ярлыки", {5, 110, 595, 185}},
        {IDC_COPY_ELEMLABELS_TEXT, L"Edit", kText, L"", {10, 125, 590, 155}},
        {IDC_COPY_ELEMLABELS_NONE, L"Button", kHiddenFirst, L"не копировать", {10, 160, 590, 172}},
        {IDC_COPY_ELEMLABELS_CUT, L"Button", kNext, L"копировать с удалением у копий элементов ссылок на ярлыки",
         {10, 172, 590, 184}},
        {IDC_COPY_WORKING_A, L"Button", kHiddenFirst, L"", {10, 186, 100, 196}},
        {IDC_COPY_WORKING_B, L"Button", BS_AUTORADIOBUTTON, L"", {110, 186, 200, 196}},
        {IDC_STATIC, L"Button", kGroup, L"Связи элементов", {5, 200, 595, 290}},
        {IDC_COPY_LINKS_TEXT, L"Edit", kText, L"", {10, 215, 590, 255}},
        {IDC_COPY_LINKS_CUT, L"Button", kFirst,
         L"удалить связи между копиями элементов группы А и элементами группы Б", {10, 260, 590, 272}},
        {IDC_COPY_LINKS_SET, L"Button", kNext, L"установить связи от элементов группы Б к копиям элементов группы А",
         {10, 275, 590, 287}},
        {IDC_STATIC, L"Button", kGroup, L"Элементы с признаком \"проектировать по ссылке\"", {5, 295, 595, 385}},
        {IDC_COPY_BYREF_TEXT, L"Edit", kText, L"", {10, 310, 590, 335}},
        {IDC_COPY_BYREF_KEEP, L"Button", kFirst, L"копировать с сохранением ссылки на элемент", {10, 340, 590, 352}},
        {IDC_COPY_BYREF_CUT, L"Button", kNext, L"копировать с удалением ссылки на элемент", {10, 355, 590, 367}},
        {IDC_COPY_BYREF_NONE, L"Button", kNext, L"не копировать", {10, 370, 590, 382}},
        {IDC_STATIC, L"Button", kGroup, L"Элементы-отдельные защитные проводники", {5, 390, 595, 465}},
        {IDC_COPY_CONDUCTORS_TEXT, L"Edit", kText, L"", {10, 405, 590, 430}},
        {IDC_COPY_CONDUCTORS_CUT, L"Button", kFirst, L"копировать с удалением ссылок у копий элементов ",
         {10, 435, 590, 447}},
        {IDC_COPY_CONDUCTORS_NONE, L"Button", kNext, L"не копировать", {10, 450, 590, 462}},
        {IDC_STATIC, L"Button", kGroup, L"Элементы со ссылками на отдельный защитный проводник", {5, 470, 595, 545}},
        {IDC_COPY_USERS_TEXT, L"Edit", kText, L"", {10, 485, 590, 510}},
        {IDC_COPY_USERS_CUT, L"Button", kFirst, L"копировать с удалением ссылок у копий элементов",
         {10, 515, 590, 527}},
        {IDC_COPY_USERS_NONE, L"Button", kNext, L"не копировать", {10, 530, 590, 542}},
        // The groups of separate working conductors stay hidden and are not read.
        {1820, L"Button", kHiddenFirst, L"", {10, 548, 100, 558}},
        {1821, L"Button", BS_AUTORADIOBUTTON, L"", {110, 548, 200, 558}},
        {1688, L"Button", kHiddenFirst, L"", {210, 548, 300, 558}},
        {1689, L"Button", BS_AUTORADIOBUTTON, L"", {310, 548, 400, 558}},
        {1026, L"Edit", WS_BORDER | ES_READONLY, L"", {410, 548, 490, 558}},
        {1657, L"Edit", WS_BORDER | ES_READONLY, L"", {500, 548, 590, 558}},
        {IDC_COPY_OTHERS, L"Button", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX,
         L"копировать  кроме ярлыков и элементов и другие примитивы набора", {10, 565, 590, 580}},
        {IDOK, L"Button", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, L"Принять", {180, 595, 280, 620}},
        {IDCANCEL, L"Button", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, L"Отказаться", {320, 595, 420, 620}}}});
}

CElemCopyConditionDialog::CElemCopyConditionDialog(CWnd* pParent) : CDialog(IDD_ELEM_COPY_CONDITION, pParent) {}

void CElemCopyConditionDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_COPY_LABELS_NONE, m_nLabels);
  DDX_Radio(pDX, IDC_COPY_ELEMLABELS_NONE, m_nElemLabels);
  DDX_Radio(pDX, IDC_COPY_WORKING_A, m_nWorking);
  DDX_Radio(pDX, IDC_COPY_LINKS_CUT, m_nLinks);
  DDX_Radio(pDX, IDC_COPY_CONDUCTORS_CUT, m_nConductors);
  DDX_Radio(pDX, IDC_COPY_USERS_CUT, m_nUsers);
  DDX_Radio(pDX, IDC_COPY_BYREF_KEEP, m_nByRef);
  DDX_Check(pDX, IDC_COPY_OTHERS, m_nCopyOthers);
  DDX_Text(pDX, IDC_COPY_LABELS_TEXT, m_strLabels);
  DDX_Text(pDX, IDC_COPY_ELEMLABELS_TEXT, m_strElemLabels);
  DDX_Text(pDX, IDC_COPY_LINKS_TEXT, m_strLinks);
  DDX_Text(pDX, IDC_COPY_BYREF_TEXT, m_strByRef);
  DDX_Text(pDX, IDC_COPY_CONDUCTORS_TEXT, m_strConductors);
  DDX_Text(pDX, IDC_COPY_USERS_TEXT, m_strUsers);
}

BOOL CElemCopyConditionDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  const struct {
    bool hide;
    std::initializer_list<int> ids;
  } groups[] = {
      {m_bHideLabels, {IDC_COPY_LABELS_NONE, IDC_COPY_LABELS_PLAIN, IDC_COPY_LABELS_NEW}},
      {m_bHideElemLabels, {IDC_COPY_ELEMLABELS_CUT}},
      {m_bHideLinks, {IDC_COPY_LINKS_CUT, IDC_COPY_LINKS_SET}},
      {m_bHideByRef, {IDC_COPY_BYREF_KEEP, IDC_COPY_BYREF_CUT, IDC_COPY_BYREF_NONE}},
      {m_bHideConductors, {IDC_COPY_CONDUCTORS_CUT, IDC_COPY_CONDUCTORS_NONE}},
      {m_bHideUsers, {IDC_COPY_USERS_CUT, IDC_COPY_USERS_NONE}},
  };
  for (const auto& g : groups)
    if (g.hide)
      for (int id : g.ids)
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
  return TRUE;
}

// ---- Classification ----

ElemCopyLists ClassifyElemCopySet(const Ids& chosen) {
  ElemCopyLists l;
  for (NcDbObjectId id : chosen) (LabelFlag(id) == 0 ? l.elements : l.labels).push_back(id);
  for (NcDbObjectId label : l.labels)
    (Contains(l.elements, LiveRef(label, L"KVE_WHAT", 330)) ? l.labelsInside : l.labelsOutside).push_back(label);
  for (NcDbObjectId elem : l.elements) {
    Ids own;
    for (NcDbObjectId label : GetElemLabelIds(elem))
      if (label != elem) own.push_back(label);
    if (own.empty()) l.elemsWithoutLabels.push_back(elem);
    for (NcDbObjectId label : own)
      (Contains(l.labels, label) ? l.elemsWithLabelsInside : l.elemsWithLabelsOutside).push_back(elem);
  }
  for (NcDbObjectId elem : l.elements) {
    ads_name name;
    if (!NameOf(elem, name)) continue;
    bool any = false, outside = false;
    for (wchar_t pole : kLinkPoles)
      for (const Link& link : LinksOf(name, pole)) {
        any = true;
        if (!Contains(l.elements, IdFromEName(link.partner))) outside = true;
      }
    (!any ? l.notConnected : outside ? l.groupA : l.connectedPairwise).push_back(elem);
  }
  for (NcDbObjectId elem : l.elements) {
    const NcDbObjectId ref = LiveRef(elem, L"KVE_CONDITION", 333);
    if (!ref.isNull() && ref != elem) l.byReference.push_back(elem);
  }
  for (NcDbObjectId elem : l.elements) {
    ads_name name;
    if (!NameOf(elem, name)) continue;
    int mode = 0;
    GetIntFromExtDic(elem, L"KVE_CONDITION", 171, mode);
    const NcDbObjectId conductor = LiveRef(elem, L"KVE_CONDITION", 334);
    ads_name served;
    const bool hasServed = GetENameFromExtDic(elem, L"KVE_CONDITION", 335, served);
    const bool servesItself = hasServed && IdFromEName(served) == elem;
    if (IsSeparateProtectiveConductor(name)) {
      if (!servesItself && !conductor.isNull()) l.conductors.push_back(elem);
    } else if (mode == 40 && !conductor.isNull() && conductor != elem) {
      l.conductorUsers.push_back(elem);
    }
  }
  for (NcDbObjectId c : l.conductors) {
    ads_name served;
    NcDbObjectId servedId;
    if (GetENameFromExtDic(c, L"KVE_CONDITION", 335, served)) servedId = IdFromEName(served);
    if (!Contains(l.conductorUsers, servedId)) l.conductorsOutside.push_back(c);
  }
  for (NcDbObjectId u : l.conductorUsers)
    if (!Contains(l.conductors, LiveRef(u, L"KVE_CONDITION", 334))) l.conductorUsersOutside.push_back(u);
  return l;
}

void SetElemCopyConditions(const ElemCopyLists& l, CElemCopyConditionDialog& dlg) {
  const CString noElements = L"В наборе для копирования элементы отсутствуют";
  if (l.labels.empty())
    dlg.m_strLabels = L"В наборе для копирования ярлыки отсутствуют";
  else if (!l.labelsOutside.empty())
    dlg.m_strLabels =
        L"В наборе для копирования имеются ярлыки, которые ссылаются на элементы, не входящие в состав набора для "
        L"копирования\nНеобходимо указать, что делать с этими ярлыками";
  else
    dlg.m_strLabels =
        L"В наборе для копирования имеются ярлыки, которые ссылаются на элементы, входящие в состав набора";

  if (l.elements.empty())
    dlg.m_strElemLabels = noElements;
  else if (!l.elemsWithLabelsOutside.empty())
    dlg.m_strElemLabels =
        L"В наборе для копирования имеются элементы, которые ссылаются на ярлыки, не входящие в состав набора для "
        L"копирования\nНеобходимо указать, что делать с этими элементами";
  else
    dlg.m_strElemLabels = Joined(
        l.elemsWithoutLabels.empty() ? CString() : CString(L"В наборе для копирования имеются элементы, у которых отсутствуют ярлыки"),
        l.elemsWithLabelsInside.empty()
            ? CString()
            : CString(L"В наборе для копирования имеются элементы, которые ссылаются на ярлыки, входящие в состав набора"));

  if (l.elements.empty())
    dlg.m_strLinks = noElements;
  else if (!l.groupA.empty())
    dlg.m_strLinks =
        L"В наборе для копирования имеются элементы (группа А), подключенные к элементам, не входящим в набор для "
        L"копирования(группа Б) \nНеобходимо указать, что делать с копиями элементов группы А";
  else
    dlg.m_strLinks = Joined(
        l.notConnected.empty() ? CString() : CString(L"В наборе для копирования элементы не подключенны"),
        l.connectedPairwise.empty() ? CString()
                                    : CString(L"В наборе для копирования подключенные элементы попарно подключены"));

  dlg.m_strByRef = l.byReference.empty()
                       ? L"В наборе для копирования элементы с признаком \"проектировать по ссылке\" отсутствуют"
                       : L"В наборе для копирования имеются элементы, проектируемые по ссылке";

  if (l.conductors.empty())
    dlg.m_strConductors = L"В наборе для копирования отдельные защитные проводники отсутствуют";
  else if (!l.conductorsOutside.empty())
    dlg.m_strConductors =
        L"В наборе для копирования имеются отдельные защитные проводники, которые ссылаются на элементы, не "
        L"входящие в состав набора для копирования";
  else
    dlg.m_strConductors =
        L"В наборе для копирования имеются отдельные защитные проводники, которые ссылаются на элементы, входящие "
        L"в состав набора для копирования";

  if (l.conductorUsers.empty())
    dlg.m_strUsers = L"В наборе для копирования элементы со ссылками на отдельные защитные проводники отсутствуют";
  else if (!l.conductorUsersOutside.empty())
    dlg.m_strUsers =
        L"В наборе для копирования имеются элементы со ссылками на отдельные защитные проводники, которые в свою "
        L"очередь ссылаются на элементы, не входящие в состав набора для копирования";
  else
    dlg.m_strUsers =
        L"В наборе для копирования имеются элементы со ссылками на отдельные защитные проводники, которые в свою "
        L"очередь ссылаются на элементы, входящие в состав набора для копирования";

  dlg.m_bHideLabels = l.labelsOutside.empty();
  dlg.m_bHideElemLabels = l.elemsWithLabelsOutside.empty();
  dlg.m_bHideLinks = l.groupA.empty();
  dlg.m_bHideByRef = l.byReference.empty();
  dlg.m_bHideConductors = l.conductorsOutside.empty();
  dlg.m_bHideUsers = l.conductorUsersOutside.empty();
}

// ---- Copies of reference records ----

void MoveAllStretchPoints(NcDbEntity* ent, const NcGeVector3d& v) {
  std::vector<NcGePoint3d> points;
  if (ent->getStretchPoints(points) != Nc::eOk || points.empty()) return;
  std::vector<int> all(points.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  ent->moveStretchPointsAt(all, v);
}

bool CopyEntByVector(const ads_name ent, const NcGeVector3d& v, ads_name copy) {
  NcDbObjectPointer<NcDbEntity> source(IdFromEName(ent), NcDb::kForRead);
  if (source.openStatus() != Nc::eOk) return false;
  auto* clone = NcDbEntity::cast(source->clone());
  source.close();
  if (!clone) return false;
  if (!AppendToModelSpace(clone)) {
    delete clone;
    return false;
  }
  MoveAllStretchPoints(clone, v);
  const NcDbObjectId id = clone->objectId();
  clone->close();
  if (!NameOf(id, copy)) return false;
  // The clone is an entity of its own: it takes copies of the source's records, never the source's own.
  CopyElemDic(ent, copy);
  return true;
}

namespace {

// Stores the entity at the record's code of the element and the element at the entity's KVE_WHAT 330.
void SetElemMarkingEntity(const ads_name elem, const wchar_t* rec, int code, const ads_name ent) {
  if (!IsValidEName(ent)) return;
  ModENameInExtDic(elem, rec, code, ent);
  ModENameInExtDic(ent, L"KVE_WHAT", 330, elem);
}

}  // namespace

void CopyElemRefRecs(const ads_name source, const ads_name copy, const NcGeVector3d& v) {
  if (!HasExtDicRec(copy, L"KVE_WHAT")) return;
  for (const wchar_t* rec : kRefRecords)
    for (int code = 330; code <= 339; ++code) {
      ads_name ref, refCopy;
      if (!GetElemMarkingEntity(source, rec, code, ref) || !CopyEntByVector(ref, v, refCopy)) continue;
      // The text's own records, KVE_WHAT 61 among them, came over with it.
      SetElemMarkingEntity(copy, rec, code, refCopy);
    }
  CString kind;
  if (!GetElemString(source, L"KVE_WHAT", 4, kind) || kind != L"Помещение") return;
  for (int code : {332, 333}) {
    ads_name part, partCopy;
    if (!GetENameFromExtDic(source, L"KVE_WHAT", code, part) || !IsValidEName(part) || IsEqualEName(part, source))
      continue;
    if (!CopyEntByVector(part, v, partCopy)) continue;
    ModENameInExtDic(copy, L"KVE_WHAT", code, partCopy);
    ModENameInExtDic(partCopy, L"KVE_WHAT", 330, copy);
  }
}

// ---- The command ----

namespace {

struct CopyChoices {
  int labels, links, byRef, conductors, users;
};

// Repairs or cuts the references of one copy c of the source o.
void RepairCopy(NcDbObjectId o, NcDbObjectId c, const ElemCopyLists& l, const CopyChoices& choice) {
  ads_name on, cn;
  if (!NameOf(o, on) || !NameOf(c, cn)) return;
  DetachElemCopyReactor(c);
  ads_point oc = {0, 0, 0}, cc = {0, 0, 0};
  GetEntCenter(on, oc);
  GetEntCenter(cn, cc);
  const NcGeVector3d shift(cc[0] - oc[0], cc[1] - oc[1], cc[2] - oc[2]);

  if (Contains(l.elemsWithLabelsOutside, o)) {
    resbuf* names = GetExtDicRecNames(c, L"KVE_LABEL");
    for (const resbuf* rb = names; rb; rb = rb->rbnext) {
      const NcDbObjectId label = LiveRef(c, rb->resval.rstring, 330);
      if (label.isNull() || LiveRef(label, L"KVE_WHAT", 330) != c) RemoveExtDicRec(c, rb->resval.rstring);
    }
    FreeRb(names);
  }
  if (Contains(l.labelsOutside, o)) {
    if (choice.labels == 1) {
      DelElemRecs(c);
    } else if (choice.labels == 2) {
      CString recName;
      ads_name ownerName;
      if (GetLabelRecName(on, ownerName, recName) && !recName.IsEmpty())
        AddElemLabel(ownerName, cn, GetInsertionServices().GetElemGroupName(IdFromEName(ownerName)));
    }
  }
  if (Contains(l.groupA, o)) {
    for (wchar_t pole : kLinkPoles)
      for (const Link& link : LinksOf(cn, pole)) {
        bool backToCopy = false;
        const std::vector<Link> peerLinks = LinksOf(link.partner, pole);
        for (const Link& back : peerLinks) backToCopy = backToCopy || IsEqualEName(back.partner, cn);
        if (backToCopy) continue;
        if (choice.links == 0) {
          RemoveExtDicRec(cn, link.recName.GetString());
          continue;
        }
        for (const Link& back : peerLinks)
          if (IsEqualEName(back.partner, on)) {
            WriteBind(link.partner, LinkNameTowards(back.recName, cn).GetString(), cn);
            break;
          }
      }
  }
  if (choice.byRef == 1 && Contains(l.byReference, o)) ModENameInExtDic(cn, L"KVE_CONDITION", 333, cn);
  if (choice.conductors == 0 && Contains(l.conductorsOutside, o)) {
    ModENameInExtDic(cn, L"KVE_CONDITION", 334, cn);
    SetElemInt(cn, L"KVE_CONDITION", 171, 0);
  }
  if (choice.users == 0 && Contains(l.conductorUsersOutside, o)) {
    ModENameInExtDic(cn, L"KVE_CONDITION", 334, cn);
    SetElemInt(cn, L"KVE_CONDITION", 171, -1);
  }
  CopyElemRefRecs(on, cn, shift);
}

}  // namespace

void ElemCopy() {
  EnsureResources();
  CTemporaryResourceOverride resources(ShellResourceModule());
  ads_name ss;
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    AfxMessageBox(L"Не выбраны примитивы", MB_OK);
    return;
  }
  ElemSetTexts texts;
  resbuf* list = SelectElemSet(ss, 0, 3, ElemSetFlagsAllOff(), ElemSetFlagsAllOnExcept({14, 39}), texts);
  const Ids chosen = ElemIdsOf(list);
  FreeRb(list);
  if (chosen.empty()) {
    ncedSSFree(ss);
    return;
  }
  // The set keeps its plain primitives only: elements, labels and marking entities go their own ways.
  Ids plain;
  for (NcDbObjectId id : *nced::selectionSet(ss))
    if (!HasExtDicRec(id, L"KVE_WHAT")) plain.push_back(id);
  ncedSSFree(ss);

  const ElemCopyLists lists = ClassifyElemCopySet(chosen);
  CElemCopyConditionDialog dlg;
  SetElemCopyConditions(lists, dlg);
  if (dlg.DoModal() != IDOK) return;
  const CopyChoices choice{dlg.m_nLabels, dlg.m_nLinks, dlg.m_nByRef, dlg.m_nConductors, dlg.m_nUsers};
  if (choice.labels == 0 && !lists.labelsOutside.empty() && lists.elements.empty() && dlg.m_nCopyOthers &&
      plain.empty())
    return;

  Ids copySet = chosen;
  if (choice.labels == 0) copySet = Without(copySet, lists.labelsOutside);
  if (choice.byRef == 2) copySet = Without(copySet, lists.byReference);
  if (choice.conductors == 1) copySet = Without(copySet, lists.conductorsOutside);
  if (choice.users == 1) copySet = Without(copySet, lists.conductorUsersOutside);
  Ids toCopy = copySet;
  if (dlg.m_nCopyOthers) toCopy.insert(toCopy.end(), plain.begin(), plain.end());
  if (toCopy.empty()) return;

  // Without a base point there is nothing to copy from: the command ends before anything changes.
  ads_point base, ucsBase;
  if (GetPointInput(nullptr, L"\nБАЗОВАЯ ТОЧКА", 0, base) != RTNORM) return;
  TransPoint(base, 0, ucsBase, 1);

  for (NcDbObjectId id : copySet) AttachElemCopyReactor(id);
  ElemCopyPairs& pairs = GetElemCopyPairs();
  pairs.clear();
  pairs.recording = true;
  ads_name copySs;
  nced::newSelectionSet(NcDbObjectIdArray(toCopy.begin(), toCopy.end()), copySs);
  ncedCommandS(RTSTR, L"_COPY", RTPICKS, copySs, RTSTR, L"", RT3DPOINT, ucsBase, 0);
  ncedSSFree(copySs);
  pairs.recording = false;

  const NcDbObjectIdArray sources = pairs.sources, copies = pairs.copies;
  for (std::size_t i = 0; i < sources.size() && i < copies.size(); ++i)
    RepairCopy(sources[i], copies[i], lists, choice);
  // The host's copy re-points the links between copies but leaves their keys ending in the sources' ids;
  // each copy's partners re-key their back links to it, so a later link to a source gets a key of its own.
  for (NcDbObjectId c : copies) {
    ads_name cn;
    if (NameOf(c, cn)) RekeyElemLinks(cn);
  }
  for (NcDbObjectId id : copySet) DetachElemCopyReactor(id);
  pairs.clear();
}
