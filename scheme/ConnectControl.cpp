#include "scheme/ConnectControl.h"

#include <string>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/LabelOwner.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WinUser.h"
#include "scheme/ConnectList.h"
#include "scheme/GraphContact.h"
#include "scheme/LinkRepair.h"
#include "scheme/PolusConnectCommands.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

struct PolusName {
  wchar_t letter;
  const wchar_t* name;
};
constexpr PolusName kPoles[] = {{L'A', L"L1"}, {L'B', L"L2"}, {L'C', L"L3"}, {L'P', L"P"}, {L'N', L"N"}, {L'G', L"G"}};

CString Designation(const ads_name elem) {
  CString text;
  GetElemString(elem, L"KVE_DRAW", 2, text);
  return text;
}

bool IsConnection(const ads_name elem) {
  CString group;
  return GetElemString(elem, L"KVE_WHAT", 2, group) && group == L"Соединение";
}

// A PEN conductor stands for N and PE and is stood for by either.
bool HasPolusOrPen(const ads_name elem, wchar_t pole) {
  if (HasPolus(elem, pole)) return true;
  switch (pole) {
    case L'P': return HasPolus(elem, L'N') || HasPolus(elem, L'G');
    case L'N':
    case L'G': return HasPolus(elem, L'P');
    default: return false;
  }
}

// Yes to go on; the text is built with the designations and the pole name.
bool Ask(const CString& text) { return MessageBoxW(nullptr, text, L"", MB_YESNO) == IDYES; }

// Removes the element's link record and, when asked, the partner's back link of it.
void RemoveLink(const ConnectRec* rec, const ads_name elem, bool withBackLink) {
  if (!RemoveExtDicRec(elem, rec->RecName)) return;  // already gone this run
  if (withBackLink) RemoveNderBackLink(rec->Partner, elem, rec->RecName, false);
}

// The connection touches the other element: one of the contact points of the connection or of one of
// its labels lies in the other's contact zone.
bool InContact(const ads_name connection, const ads_name other) {
  std::vector<NcDbObjectId> chain{IdFromEName(connection)};
  for (NcDbObjectId label : GetElemLabelIds(chain.front())) chain.push_back(label);
  for (NcDbObjectId id : chain) {
    ads_name ent;
    if (!IsValidObjectId(id) || ncdbGetAdsName(ent, id) != Nc::eOk) continue;
    std::vector<NcGePoint3d> all, phase, neutral, protective;
    if (GetContactPoints(ent, all, phase, neutral, protective) && ElemInCaptureZone(all, other)) return true;
  }
  return false;
}

ConnectRec* PolusLinks(const ads_name elem, wchar_t pole) {
  const wchar_t poles[2] = {pole, L'\0'};
  return GetConnectList(elem, L"KVE_NDER", poles, 0, 0, false);
}

// Pass 1: poles present on both sides. False when the user said No.
bool CheckPoles(const resbuf* elems, const CConnectControlPrefDialog& pref) {
  const bool remove = pref.m_bDeletePoleMismatch != 0;
  for (const PolusName& pole : kPoles) {
    for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
      if (rb->restype != RTENAME) continue;
      const ads_name& e = rb->resval.rlname;
      ConnectRec* links = PolusLinks(e, pole.letter);
      bool goOn = true;
      for (const ConnectRec* rec = links; rec && goOn; rec = rec->next) {
        const CString de = Designation(e), dp = Designation(rec->Partner);
        CString text;
        if (!HasPolusOrPen(e, pole.letter)) {
          text.Format(remove ? L"Элемент %s подключён к элементу %s по полюсу %s, однако такого полюса в элементе %s "
                               L"нет\nСвязь удаляется\nПродолжить? "
                             : L"Элемент %s подключён к элементу %s по полюсу %s, однако такого полюса в элементе %s "
                               L"нет\nПродолжить? ",
                      de.GetString(), dp.GetString(), pole.name, de.GetString());
          goOn = Ask(text);
          if (goOn && remove) RemoveLink(rec, e, true);
        }
        if (goOn && !HasPolusOrPen(rec->Partner, pole.letter)) {
          text.Format(remove ? L"Элемент %s подключён к элементу %s по полюсу %s, однако в последнем такого полюса "
                               L"нет\nСвязь удаляется\nПродолжить? "
                             : L"Элемент %s подключён к элементу %s по полюсу %s, однако в последнем такого полюса "
                               L"нет\nПродолжить? ",
                      de.GetString(), dp.GetString(), pole.name);
          goOn = Ask(text);
          if (goOn && remove) RemoveLink(rec, e, true);
        }
      }
      FreeConnectList(links);
      if (!goOn) return false;
    }
  }
  return true;
}

// One link of pass 2; false when the user said No.
bool CheckLink(const ads_name e, const ConnectRec* rec, const PolusName& pole, const CConnectControlPrefDialog& pref) {
  const ads_name& p = rec->Partner;
  ConnectRec* back = PolusLinks(p, pole.letter);
  bool hasBack = false;
  for (const ConnectRec* b = back; b && !hasBack; b = b->next) hasBack = IsEqualEName(b->Partner, e);
  FreeConnectList(back);
  const CString de = Designation(e), dp = Designation(p);
  CString text;
  if (pref.m_bCheckMutual && !hasBack) {
    MoveEntToLayer(p, kHighlightedLayer);
    text.Format(pref.m_bDeleteNonMutual
                    ? L"Элемент %s подключён к элементу %s по полюсу %s, однако %s не имеет подключения к элементу %s "
                      L"по этому полюсу\nПодключение будет удалено\nПродолжить?"
                    : L"Элемент %s подключён к элементу %s по полюсу %s, однако %s не имеет подключения к элементу %s "
                      L"по этому полюсу\nПродолжить?",
                de.GetString(), dp.GetString(), pole.name, dp.GetString(), de.GetString());
    if (!Ask(text)) return false;
    if (pref.m_bDeleteNonMutual) RemoveLink(rec, e, false);
  }
  // Which side is the connection: 1 the current element, 2 the partner, 0 neither.
  const int connection = IsConnection(e) ? 1 : hasBack && IsConnection(p) ? 2 : 0;
  if (connection && pref.m_bCheckContact &&
      !(connection == 1 ? InContact(e, p) : InContact(p, e))) {
    MoveEntToLayer(p, kHighlightedLayer);
    text.Format(pref.m_bDeleteNoContact
                    ? L"Элемент %s подключён к элементу %s по полюсу %s, однако они не имеют графической "
                      L"связи\nПодключение будет удалено\nПродолжить?"
                    : L"Элемент %s подключён к элементу %s по полюсу %s, однако они не имеют графической "
                      L"связи\nПродолжить?",
                de.GetString(), dp.GetString(), pole.name);
    if (!Ask(text)) return false;
    if (pref.m_bDeleteNoContact) RemoveLink(rec, e, true);
  }
  if (!connection && pref.m_bCheckNoConnect) {
    text.Format(L"Элемент %s подключён к элементу %s по полюсу %s, однако ни один из них не является ЛЭП\nПродолжить?",
                de.GetString(), dp.GetString(), pole.name);
    if (!Ask(text)) return false;
  }
  return true;
}

bool CheckLinks(const resbuf* elems, const CConnectControlPrefDialog& pref) {
  for (const PolusName& pole : kPoles) {
    for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
      if (rb->restype != RTENAME) continue;
      ConnectRec* links = PolusLinks(rb->resval.rlname, pole.letter);
      bool goOn = true;
      for (const ConnectRec* rec = links; rec && goOn; rec = rec->next)
        goOn = CheckLink(rb->resval.rlname, rec, pole, pref);
      FreeConnectList(links);
      if (!goOn) return false;
    }
  }
  return true;
}

}  // namespace

CConnectControlPrefDialog::CConnectControlPrefDialog(CWnd* pParent) : CDialog(IDD_CONNECT_CONTROL_PREF, pParent) {}

CConnectControlPrefDialog::~CConnectControlPrefDialog() = default;

void CConnectControlPrefDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, 1879, m_bCheckPoles);
  DDX_Check(pDX, 622, m_bDeletePoleMismatch);
  DDX_Check(pDX, 588, m_bCheckMutual);
  DDX_Check(pDX, 495, m_bDeleteNonMutual);
  DDX_Check(pDX, 421, m_bCheckContact);
  DDX_Check(pDX, 598, m_bDeleteNoContact);
  DDX_Check(pDX, 527, m_bCheckNoConnect);
}

void AddConnectControlResources(HINSTANCE module) {
  if (KvFindDialogTemplate(module, IDD_CONNECT_CONTROL_PREF)) return;
  constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  KvAddDialogTemplate(
      module,
      {IDD_CONNECT_CONTROL_PREF, L"IDD_CONNECT_CONTROL_PREF", L"Режимы проверки связей",
       WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, {0, 0, 560, 230},
       {{1879, L"Button", kCheck,
         L"проверять наличие полюсов в текущем и подключенном элементах при  наличии связей по эти полюсам",
         {10, 10, 550, 26}},
        {622, L"Button", kCheck, L"удалять такие связи в текущем и подключенном  элементах  при несовпадении",
         {30, 32, 550, 48}},
        {588, L"Button", kCheck, L"проверять взаимность связей между текущим и подключенным элементами",
         {10, 54, 550, 70}},
        {495, L"Button", kCheck, L"удалять свзи в текущем элементе при отсутсвии таких связей", {30, 76, 550, 92}},
        {421, L"Button", kCheck,
         L"проверять графическую связь подключенных друг к другу элементов, один из которых - ЛЭП",
         {10, 98, 550, 114}},
        {598, L"Button", kCheck, L"удалять связи в текущем и подключённом элементах при её отсутствии",
         {30, 120, 550, 136}},
        {527, L"Button", kCheck, L"проверять отсутствие ЛЭП в составе подключенных друг к другу элементов",
         {10, 142, 550, 158}},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", {360, 196, 450, 218}},
        {IDCANCEL, L"Button", kPush, L"Отказаться", {460, 196, 550, 218}}}});
}

void ConnectControl() {
  CTemporaryResourceOverride resources;
  CConnectControlPrefDialog pref;
  pref.m_bCheckPoles = 1;
  pref.m_bDeletePoleMismatch = 1;
  pref.m_bCheckMutual = 1;
  pref.m_bDeleteNonMutual = 1;
  pref.m_bCheckContact = 1;
  pref.m_bDeleteNoContact = 0;
  pref.m_bCheckNoConnect = 0;
  // Only an accepted dialog runs the check: one that cannot open must not run it with the defaults.
  if (pref.DoModal() != IDOK) return;
  MessageBoxW(nullptr, L"УКАЖИТЕ ГРУППУ ЭЛЕМЕНТОВ", L"", MB_OK);
  ElemFilterTexts filter;
  filter.purpose = L"Схемный элемент";
  resbuf* elems = nullptr;
  if (!PickElemList(filter, elems)) {
    MessageBoxW(nullptr, L"Не указаны графические примитивы", L"", MB_OK);
    return;
  }
  if (!pref.m_bCheckPoles || CheckPoles(elems, pref)) CheckLinks(elems, pref);
  FreeRb(elems);
}
