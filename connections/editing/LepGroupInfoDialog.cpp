#include <algorithm>

#include "connections/data/ConnectionCommands.h"
#include "connections/data/LineLabelTexts.h"
#include "connections/editing/LepGroupDialogs.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "elements/receivers/LuminaireAxes.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "shell/NumberTexts.h"

namespace {

// The host's real-to-text conversion in decimal units: fixed decimals, trailing zeros kept.
CString RealToText(double value, int decimals) {
  CString text;
  text.Format(L"%.*f", decimals, value);
  return text;
}

void AddOnce(std::vector<CString>& list, const CString& text) {
  if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
}

// Each item followed by ", ", the last ", " removed.
CString JoinCommas(const std::vector<CString>& items) {
  CString text;
  for (const CString& item : items) text += item + L", ";
  if (!items.empty()) text = text.Left(text.GetLength() - 2);
  return text;
}

// The non-empty items, each after "; ", the leading "; " removed.
CString JoinSemicolons(const std::vector<CString>& items) {
  CString text;
  for (const CString& item : items)
    if (!item.IsEmpty()) text += L"; " + item;
  return text.IsEmpty() ? text : text.Mid(2);
}

}  // namespace

BEGIN_MESSAGE_MAP(CLepGroupInfoDialog, CDialog)
  ON_BN_CLICKED(IDC_LEP_GROUP_HIGHLIGHT, &CLepGroupInfoDialog::OnHighlightSubgroups)
  ON_BN_CLICKED(IDC_LEP_GROUP_UNHIGHLIGHT, &CLepGroupInfoDialog::OnUnhighlightSubgroup)
  ON_BN_CLICKED(IDC_LEP_GROUP_EDIT, &CLepGroupInfoDialog::OnEditSubgroupLines)
END_MESSAGE_MAP()

CLepGroupInfoDialog::CLepGroupInfoDialog(CWnd* pParent) : CDialog(IDD_LEP_GROUP_INFO, pParent) {}
CLepGroupInfoDialog::CLepGroupInfoDialog(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

void CLepGroupInfoDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LEP_GROUP_TABLE, m_GroupList);
}

BOOL CLepGroupInfoDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_GroupList.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  CRect rect;
  m_GroupList.GetWindowRect(&rect);
  const int width = rect.Width();
  const wchar_t* headers[kLgColumnCount] = {
      L"Группа", L"Кол.каб.", L"Кол.ЭП", L"Pсумм", L"Ср.сos", L"Обознач.", L"Марка соединения", L"Длина", L"РУ",
      L"Условия прокладки", L"Усл.прокл.1:Индивидуально", L"Усл.прокл.2:Группой", L"Усл.прокл.3:Размещением",
      L"Помещения", L"Размещение", L"Назначение", L"Расстояние"};
  for (int c = 0; c < kLgColumnCount; ++c)
    m_nColumns[c] = m_GroupList.InsertColumn(c, headers[c], LVCFMT_LEFT, c == kLgLayingKey ? width / 1000 : width / 6);
  FillLepGroupList();
  for (int c = 0; c < kLgColumnCount; ++c)
    if (c != kLgLayingKey) m_GroupList.SetColumnWidth(m_nColumns[c], LVSCW_AUTOSIZE_USEHEADER);
  return TRUE;
}

void CLepGroupInfoDialog::FillLepGroupList() {
  if (!m_pGroups) return;
  int row = 0;
  for (const LepGroup* group : m_pGroups->groups) {
    for (const LepGroup* sub : group->subgroups) {
      int receivers = 0;
      double p = 0, w = 0;
      std::vector<CString> designations, placements, purposes, roomNames;
      std::vector<const resbuf*> rooms;
      for (const resbuf* rb = sub->endElems; rb; rb = rb->rbnext) {
        if (rb->restype != RTENAME) continue;
        CString cls;
        if (!GetElemString(rb->resval.rlname, L"KVE_WHAT", 2, cls) || cls != L"Электроприемник") continue;
        ++receivers;
        double s = 0, c = 0;
        GetElemReal(rb->resval.rlname, L"KVE_ELECTRICAL_CHAR", 39, s);
        GetElemReal(rb->resval.rlname, L"KVE_ELECTRICAL_CHAR", 42, c);
        p += s * c;
        w += s * c * c;
        CString text;
        if (GetElemString(rb->resval.rlname, L"KVE_DRAW", 2, text)) AddOnce(designations, text);
        if (GetElemString(rb->resval.rlname, L"KVE_CONDITION", 301, text) && !text.IsEmpty()) AddOnce(placements, text);
        if (GetElemString(rb->resval.rlname, L"KVE_CONDITION", 302, text) && !text.IsEmpty()) AddOnce(purposes, text);
        for (const resbuf* room = m_pRooms; room; room = room->rbnext) {
          if (room->restype != RTENAME || std::find(rooms.begin(), rooms.end(), room) != rooms.end()) continue;
          if (!IsElemInRoom(rb->resval.rlname, room->resval.rlname)) continue;
          rooms.push_back(room);
          CString name;
          GetElemString(room->resval.rlname, L"KVE_DRAW", 2, name);
          roomNames.push_back(name);
        }
      }
      m_GroupList.InsertItem(row, group->name);
      m_GroupList.SetItemText(row, m_nColumns[kLgLines], RealToText(sub->lineCount, 0));
      m_GroupList.SetItemText(row, m_nColumns[kLgReceivers], RealToText(receivers, 0));
      m_GroupList.SetItemText(row, m_nColumns[kLgPower], RealToText(p, 2));
      m_GroupList.SetItemText(row, m_nColumns[kLgCos], RealToText(p == 0 ? 0.0 : w / p, 2));
      m_GroupList.SetItemText(row, m_nColumns[kLgDesignations], JoinCommas(designations));
      m_GroupList.SetItemText(row, m_nColumns[kLgRooms], JoinCommas(roomNames));
      m_GroupList.SetItemText(row, m_nColumns[kLgPlacements], JoinCommas(placements));
      m_GroupList.SetItemText(row, m_nColumns[kLgPurposes], JoinCommas(purposes));
      m_GroupList.SetItemText(row, m_nColumns[kLgMark], sub->mark);
      m_GroupList.SetItemText(row, m_nColumns[kLgLength], FormatDouble(sub->length, 2));
      m_GroupList.SetItemText(row, m_nColumns[kLgDistance], RealToText(0, 1));
      std::vector<CString> laying[3];
      const int kinds[3] = {4, 6, 7};
      for (const resbuf* rb = sub->lines; rb; rb = rb->rbnext) {
        NcDbObjectId id;
        if (rb->restype != RTENAME || !ENameToId(rb->resval.rlname, id)) continue;
        for (int k = 0; k < 3; ++k) {
          std::vector<CString> texts;
          GetLepLayingText(id, texts, false, kinds[k]);
          for (const CString& t : texts) AddOnce(laying[k], t);
        }
      }
      m_GroupList.SetItemText(row, m_nColumns[kLgLaying1], JoinSemicolons(laying[0]));
      m_GroupList.SetItemText(row, m_nColumns[kLgLaying2], JoinSemicolons(laying[1]));
      m_GroupList.SetItemText(row, m_nColumns[kLgLaying3], JoinSemicolons(laying[2]));
      m_GroupList.SetItemText(row, m_nColumns[kLgLayingKey], L"");
      ++row;
    }
  }
}

void CLepGroupInfoDialog::TakeRowKeys(int row) {
  m_strGroupKey = m_GroupList.GetItemText(row, m_nColumns[kLgGroup]);
  m_strMarkKey = m_GroupList.GetItemText(row, m_nColumns[kLgMark]);
  m_strLayingKey = m_GroupList.GetItemText(row, m_nColumns[kLgLayingKey]);
}

void CLepGroupInfoDialog::HighlightLepSubgroup() {
  if (!m_pGroups) return;
  auto move = [this](const resbuf* chain) {
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
      if (rb->restype != RTENAME) continue;
      if (m_bHighlight) {
        MoveEntToLayer(rb->resval.rlname, kHighlightedLayer);
      } else if (m_bUnhighlight) {
        CString layer;
        if (GetElemString(rb->resval.rlname, L"KVE_DRAW", 3, layer) && !layer.IsEmpty())
          MoveEntToLayer(rb->resval.rlname, layer);
      }
    }
  };
  for (const LepGroup* group : m_pGroups->groups) {
    if (group->name != m_strGroupKey) continue;
    for (const LepGroup* sub : group->subgroups) {
      if (sub->mark != m_strMarkKey) continue;
      move(sub->lines);
      move(sub->endElems);
      break;
    }
  }
  ncedCommandS(RTSTR, L"_regen", RTNONE);
}

void CLepGroupInfoDialog::OnHighlightSubgroups() {
  if (m_GroupList.GetSelectedCount() == 0) {
    AfxMessageBox(L"Не выбраны подгруппы", MB_OK);
    return;
  }
  for (POSITION pos = m_GroupList.GetFirstSelectedItemPosition(); pos;) {
    TakeRowKeys(m_GroupList.GetNextSelectedItem(pos));
    m_bHighlight = true;
    m_bUnhighlight = false;
    HighlightLepSubgroup();
  }
}

void CLepGroupInfoDialog::OnUnhighlightSubgroup() {
  if (m_GroupList.GetSelectedCount() == 0) {
    AfxMessageBox(L"Не выбрана группа", MB_OK);
    return;
  }
  POSITION pos = m_GroupList.GetFirstSelectedItemPosition();
  TakeRowKeys(m_GroupList.GetNextSelectedItem(pos));
  m_bHighlight = false;
  m_bUnhighlight = true;
  HighlightLepSubgroup();
}

void CLepGroupInfoDialog::GetSelectedSubgroupLines(NcDbObjectIdArray& ids) {
  if (!m_pGroups) return;
  for (POSITION pos = m_GroupList.GetFirstSelectedItemPosition(); pos;) {
    TakeRowKeys(m_GroupList.GetNextSelectedItem(pos));
    for (const LepGroup* group : m_pGroups->groups) {
      if (group->name != m_strGroupKey) continue;
      const bool has = std::any_of(group->subgroups.begin(), group->subgroups.end(), [this](const LepGroup* s) {
        return s->mark == m_strMarkKey && s->laying == m_strLayingKey;
      });
      if (!has) continue;
      // The whole group's lines, not only the sub-group's.
      for (const resbuf* rb = group->lines; rb; rb = rb->rbnext) {
        NcDbObjectId id;
        if (rb->restype == RTENAME && ENameToId(rb->resval.rlname, id)) ids.push_back(id);
      }
      break;
    }
  }
}

void CLepGroupInfoDialog::OnEditSubgroupLines() {
  if (m_GroupList.GetSelectedCount() == 0) {
    AfxMessageBox(L"Не выбраны группы для редактирования", MB_OK);
    return;
  }
  NcDbObjectIdArray ids;
  GetSelectedSubgroupLines(ids);
  if (!ids.empty()) RedactConnection(ids, ids);
  if (AfxMessageBox(L"Обновить список групп?", MB_YESNO) != IDYES || !m_Recollect) return;
  // The old list goes with the new collection; the table shows the new one only.
  m_pGroups = m_Recollect();
  m_GroupList.DeleteAllItems();
  FillLepGroupList();
}
