#include "scheme/ChangePhaseComposition.h"

#include <algorithm>
#include <memory>
#include <string>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/win/WinUser.h"
#include "scheme/ConnectList.h"
#include "scheme/SchemeEditServices.h"
#include "scheme/SchemeNavigation.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// All twelve radio buttons form one group: none of the template's controls starts a new one.
constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr int kLevels = 100;
const wchar_t* const kCombinationTexts[6] = {L"L1", L"L2", L"L3", L"L1 и L2", L"L2 и L3", L"L3 и L1"};

void EnsureResources() {
  static const bool added = [] {
    AddChangePhaseResources(ShellResourceModule());
    return true;
  }();
  (void)added;
}

bool IsPhase(wchar_t letter) { return letter == L'A' || letter == L'B' || letter == L'C'; }

std::vector<std::wstring> RecNames(const ads_name elem, const wchar_t* text) {
  std::vector<std::wstring> names;
  resbuf* list = GetExtDicRecNames(elem, text);
  for (const resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == RTSTR && rb->resval.rstring) names.emplace_back(rb->resval.rstring);
  FreeRb(list);
  return names;
}

// The record takes the letter at the position; a name the dictionary already holds is refused there.
void Reletter(const ads_name elem, const std::wstring& name, std::size_t at, wchar_t letter) {
  if (name.size() <= at || name[at] == letter) return;
  std::wstring renamed = name;
  renamed[at] = letter;
  RenameExtDicRec(elem, name.c_str(), renamed.c_str());
}

// For a change between two-phase combinations: the old letters that stay in the new set keep their place,
// the others take the new letters that are not yet used, in alphabetical order. An old letter left without
// a new one stays as it is.
wchar_t MapPhase(wchar_t letter, const std::wstring& oldSet, const std::wstring& newSet) {
  if (newSet.find(letter) != std::wstring::npos) return letter;
  std::wstring leaving, arriving;
  for (wchar_t l : oldSet)
    if (newSet.find(l) == std::wstring::npos) leaving += l;
  for (wchar_t l : newSet)
    if (oldSet.find(l) == std::wstring::npos) arriving += l;
  const std::size_t i = leaving.find(letter);
  return i < arriving.size() ? arriving[i] : letter;
}

std::wstring PhaseSet(bool a, bool b, bool c) {
  std::wstring s;
  if (a) s += L'A';
  if (b) s += L'B';
  if (c) s += L'C';
  return s;
}

// The phase letters that occur at the position among the names.
std::wstring LettersOf(const std::vector<std::wstring>& names, std::size_t at) {
  bool seen[3] = {};
  for (const std::wstring& n : names)
    if (n.size() > at && IsPhase(n[at])) seen[n[at] - L'A'] = true;
  return PhaseSet(seen[0], seen[1], seen[2]);
}

constexpr std::size_t kPolusLetterAt = 9;  // after "KVE_POLUS"
constexpr std::size_t kNderLetterAt = 8;   // after "KVE_NDER"

// The feeder's two-directional links to the start element take the new phases the feeder has.
void RelinkFeeder(const ads_name feeder, const ads_name start, bool n1, bool n2, bool n3) {
  bool fa, fb, fc, fp, fn, fg;
  GetPolusFlags(feeder, fa, fb, fc, fp, fn, fg);
  std::vector<std::wstring> links;
  for (const std::wstring& name : RecNames(feeder, L"KVE_NDER")) {
    ads_name partner = {0, 0};
    if (name.size() > kNderLetterAt && IsPhase(name[kNderLetterAt]) &&
        GetENameFromExtDic(feeder, name.c_str(), 330, partner) && IsEqualEName(partner, start))
      links.push_back(name);
  }
  const std::wstring offered = PhaseSet(n1 && fa, n2 && fb, n3 && fc);
  if (offered.empty()) return;
  if (n1 + n2 + n3 == 1) {
    for (const std::wstring& name : links) Reletter(feeder, name, kNderLetterAt, offered.back());
    return;
  }
  const std::wstring old = LettersOf(links, kNderLetterAt);
  for (const std::wstring& name : links) Reletter(feeder, name, kNderLetterAt, MapPhase(name[kNderLetterAt], old, offered));
}

struct WalkNode {
  ads_name elem;
  short side, number;
};

bool IsReceiver(const ads_name elem) {
  CString role;
  return GetElemString(elem, L"KVE_WHAT", 3, role) && role == L"Электроприемник";
}

int Count(const ConnectRec* list) {
  int n = 0;
  for (; list; list = list->next) ++n;
  return n;
}

}  // namespace

void AddChangePhaseResources(HINSTANCE module) {
  if (KvFindDialogTemplate(module, IDD_CHANGE_PHASE_POLUS)) return;
  KvDialogTemplate t{IDD_CHANGE_PHASE_POLUS, L"IDD_CHANGE_PHASE_POLUS", L"Изменение состава фаз цепи", kDialog,
                     {0, 0, 260, 200}, {}};
  t.items.push_back({-1, L"Button", WS_VISIBLE | BS_GROUPBOX, L"Установленные", {5, 5, 125, 160}});
  t.items.push_back({-1, L"Button", WS_VISIBLE | BS_GROUPBOX, L"Изменённые", {135, 5, 255, 160}});
  for (int i = 0; i < 6; ++i) {
    const int top = 20 + 22 * i;
    t.items.push_back({IDC_PHASE_CURRENT_FIRST + i, L"Button", kRadio | WS_DISABLED, kCombinationTexts[i],
                          {15, top, 115, top + 14}});
  }
  for (int i = 0; i < 6; ++i) {
    const int top = 20 + 22 * i;
    t.items.push_back({IDC_PHASE_NEW_FIRST + i, L"Button", kRadio | WS_TABSTOP, kCombinationTexts[i],
                          {145, top, 245, top + 14}});
  }
  t.items.push_back({IDOK, L"Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, L"OK", {40, 170, 120, 190}});
  t.items.push_back(
      {IDCANCEL, L"Button", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, L"Отказаться", {140, 170, 220, 190}});
  KvAddDialogTemplate(module, t);
}

CChangePhasePolusDialog::CChangePhasePolusDialog(CWnd* pParent) : CDialog(IDD_CHANGE_PHASE_POLUS, pParent) {}

BOOL CChangePhasePolusDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int i = 0; i < 6; ++i) CheckDlgButton(IDC_PHASE_CURRENT_FIRST + i, m_current[i] ? 1 : 0);
  const bool single = m_current[0] || m_current[1] || m_current[2];
  const bool pair = m_current[3] || m_current[4] || m_current[5];
  for (int i = 0; i < 6; ++i) {
    const bool off = (single && i >= 3) || (pair && i < 3);
    if (off)
      if (CWnd* button = GetDlgItem(IDC_PHASE_NEW_FIRST + i)) button->EnableWindow(FALSE);
  }
  return TRUE;
}

void CChangePhasePolusDialog::OnOK() {
  for (int i = 0; i < 6; ++i) m_new[i] = IsDlgButtonChecked(IDC_PHASE_NEW_FIRST + i) != 0;
  for (int i = 0; i < 6; ++i)
    if (m_current[i] && m_new[i]) {
      AfxMessageBox(L"Указано то же сочетание полюсов. Изменений не требуется", MB_OK);
      return;
    }
  m_newL1 = m_new[0] || m_new[3] || m_new[5];
  m_newL2 = m_new[1] || m_new[3] || m_new[4];
  m_newL3 = m_new[2] || m_new[5] || m_new[4];
  if ((m_newL1 && !m_feederA) || (m_newL2 && !m_feederB) || (m_newL3 && !m_feederC)) {
    AfxMessageBox(L"Указанные полюса отсутствуют в питающем узловом элементе. Изменение не возможно", MB_OK);
    return;
  }
  EndDialog(IDOK);
}

int PhaseCombination(bool a, bool b, bool c) {
  if (a && !b && !c) return 0;
  if (!a && b && !c) return 1;
  if (!a && !b && c) return 2;
  if (a && b && !c) return 3;
  if (!a && b && c) return 4;
  if (a && !b && c) return 5;
  return -1;
}

std::vector<NcDbObjectId> CollectPhaseCircuit(const ads_name start) {
  std::vector<NcDbObjectId> collected;
  auto collect = [&collected](const ads_name elem) {
    NcDbObjectId id;
    if (!ENameToId(elem, id) || std::find(collected.begin(), collected.end(), id) != collected.end()) return false;
    collected.push_back(id);
    return true;
  };
  collect(start);
  std::vector<std::vector<WalkNode>> levels(kLevels);
  WalkNode first{};
  ads_name_set(start, first.elem);
  first.side = first.number = 1;
  levels[1].push_back(first);
  for (int level = 1; level < kLevels && !levels[level].empty(); ++level) {
    for (const WalkNode& node : levels[level]) {
      ConnectRec* links = nullptr;
      GetNextElem(node.elem, L"F", node.side, node.number, links);
      for (const ConnectRec* link = links; link; link = link->next) {
        WalkNode at{};
        ads_name_set(link->Partner, at.elem);
        at.side = link->PartnerSide;
        at.number = link->PartnerNumber;
        // An element met again (a loop without a receiver) ends the path.
        while (collect(at.elem) && !IsReceiver(at.elem)) {
          ConnectRec* next = nullptr;
          GetNextElem(at.elem, L"F", at.side, at.number, next);
          const int count = Count(next);
          if (count == 1) {
            ads_name_set(next->Partner, at.elem);
            at.side = next->PartnerSide;
            at.number = next->PartnerNumber;
          } else if (count > 1 && level + 1 < kLevels) {
            levels[level + 1].push_back(at);
          }
          FreeConnectList(next);
          if (count != 1) break;
        }
      }
      FreeConnectList(links);
    }
  }
  return collected;
}

void RelinkElemPhases(const ads_name elem, bool n1, bool n2, bool n3) {
  const std::wstring target = PhaseSet(n1, n2, n3);
  if (target.empty()) return;
  bool a, b, c, p, n, g;
  GetPolusFlags(elem, a, b, c, p, n, g);
  const std::vector<std::wstring> poles = RecNames(elem, L"KVE_POLUS"), links = RecNames(elem, L"KVE_NDER");
  if (target.size() == 1) {
    const wchar_t letter = target[0];
    const bool hasNew = (letter == L'A' && a) || (letter == L'B' && b) || (letter == L'C' && c);
    if (!hasNew)
      for (const std::wstring& name : poles)
        if (name.size() > kPolusLetterAt && IsPhase(name[kPolusLetterAt])) Reletter(elem, name, kPolusLetterAt, letter);
    for (const std::wstring& name : links)
      if (name.size() > kNderLetterAt && IsPhase(name[kNderLetterAt])) Reletter(elem, name, kNderLetterAt, letter);
    return;
  }
  const std::wstring own = PhaseSet(a, b, c), linked = LettersOf(links, kNderLetterAt);
  for (const std::wstring& name : poles)
    if (name.size() > kPolusLetterAt && IsPhase(name[kPolusLetterAt]))
      Reletter(elem, name, kPolusLetterAt, MapPhase(name[kPolusLetterAt], own, target));
  for (const std::wstring& name : links)
    if (name.size() > kNderLetterAt && IsPhase(name[kNderLetterAt]))
      Reletter(elem, name, kNderLetterAt, MapPhase(name[kNderLetterAt], linked, target));
}

void ChangePhaseComposition() {
  AfxMessageBox(L"Укажите начальные элементы цепей", MB_OK);
  resbuf* elems = SelectSchemeElems(1, nullptr, L"Не выбраны примитивы", L"В указанной группе нет элементов схемы");
  if (!elems) return;
  // Released however the command ends, a dialog that throws included.
  const std::unique_ptr<resbuf, int (*)(resbuf*)> owned(elems, &ncutRelRb);
  EnsureResources();
  CTemporaryResourceOverride resources(ShellResourceModule());
  CChangePhasePolusDialog dlg;
  bool ca = true, cb = true, cc = true;
  for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
    bool a, b, c, p, n, g;
    GetPolusFlags(rb->resval.rlname, a, b, c, p, n, g);
    ca = ca && a, cb = cb && b, cc = cc && c;
  }
  if (int current = PhaseCombination(ca, cb, cc); current >= 0) dlg.m_current[current] = true;
  if (dlg.DoModal() != IDOK) return;
  const bool n1 = dlg.m_newL1, n2 = dlg.m_newL2, n3 = dlg.m_newL3;
  for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
    const ads_name& start = rb->resval.rlname;
    ads_name feeder = {0, 0};
    short feederSide = 0, feederNumber = 0;
    if (!GetPrevElem(start, L"F", 0, 0, feeder, feederSide, feederNumber)) continue;
    bool ea, eb, ec, fa, fb, fc, p, n, g;
    GetPolusFlags(start, ea, eb, ec, p, n, g);
    GetPolusFlags(feeder, fa, fb, fc, p, n, g);
    const bool offered = (n1 && fa) || (n2 && fb) || (n3 && fc);
    const bool missing = (n1 && !ea) || (n2 && !eb) || (n3 && !ec);
    if (!offered || !missing) continue;
    for (NcDbObjectId id : CollectPhaseCircuit(start)) {
      ads_name z;
      if (ncdbGetAdsName(z, id) != Nc::eOk) continue;
      RelinkElemPhases(z, n1, n2, n3);
      CString group;
      GetElemString(z, L"KVE_WHAT", 2, group);
      if (group == L"Соединение" || group == L"Аппарат защиты и управления" || group == L"Электроприемник" ||
          group == L"Схемный элемент")
        UpdateElemMarking(z, L"Не изменять");
    }
    RelinkFeeder(feeder, start, n1, n2, n3);
  }
}
