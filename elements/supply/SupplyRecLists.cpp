#include "elements/supply/SupplyRecLists.h"

#include <algorithm>

#include "drawingdata/RecordValues.h"
#include "drawingdata/TextBlockPlace.h"
#include "elements/insertion/ElemInsertDialog.h"

SupplyRecListServices g_SupplyRecListServices;

void CElemRecTextBlocks::SetPropRecText(int block, int position, const CString& text) {
  if (text.IsEmpty()) return;
  m_Texts[{std::clamp(block, 0, kMarkingBlockCount - 1), position}] = text;
}

resbuf* CElemRecTextBlocks::BuildRecTextList() const {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (auto it = m_Texts.begin(); it != m_Texts.end();) {
    const int block = it->first.first;
    CString line;
    for (; it != m_Texts.end() && it->first.first == block; ++it) line += (line.IsEmpty() ? L"" : L" ") + it->second;
    *tail = ncutBuildList(RTSTR, line.GetString(), 0);
    tail = &(*tail)->rbnext;
  }
  return head;
}

namespace {

void MakeCommonRecs(NcDbObjectId elem, const CElemMarkingData& elemData, const CSchemeElemMarkingData& schemeData,
                    CElemRecTextBlocks& blocks) {
  if (g_SupplyRecListServices.makeSchemeElemRecs)
    g_SupplyRecListServices.makeSchemeElemRecs(elem, elemData, schemeData, blocks);
}

constexpr int kFileCode = 175, kPointCode = 176;

void ReadEntry(NcDbObjectId source, int code, CConnectPointDopMarkingData::Entry& entry) {
  GetRecBlockAndNum(source, L"KVE_DRAW2", code, entry.block, entry.flag);
}

}  // namespace

resbuf* MakeDistribDevRecList(NcDbObjectId elem, const CElemMarkingData& elemData,
                              const CSchemeElemMarkingData& schemeData) {
  CElemRecTextBlocks blocks;
  MakeCommonRecs(elem, elemData, schemeData, blocks);
  return blocks.BuildRecTextList();
}

CConnectPointDopMarkingData::CConnectPointDopMarkingData() {
  m_File.number = kFileNumber;
  m_File.caption = L"Файл связи";
  m_Point.number = kPointNumber;
  m_Point.caption = L"Точка связи";
}

void CConnectPointDopMarkingData::ReadMarkingData(NcDbObjectId source) {
  ReadEntry(source, kFileCode, m_File);
  ReadEntry(source, kPointCode, m_Point);
}

void CConnectPointDopMarkingData::WriteMarkingData(NcDbObjectId source) const {
  SetElemInt(source, L"KVE_DRAW2", kFileCode, EncodeTextBlockPlace(m_File.block, m_File.flag));
  SetElemInt(source, L"KVE_DRAW2", kPointCode, EncodeTextBlockPlace(m_Point.block, m_Point.flag));
}

resbuf* MakeConnectPointRecList(NcDbObjectId elem, NcDbObjectId label) {
  CElemMarkingData elemData;
  CSchemeElemMarkingData schemeData;
  elemData.ReadFromElem(label);
  schemeData.ReadFromElem(label);
  GetMarkingOrder(label, elemData.m_nOrder);
  CElemRecTextBlocks blocks;
  MakeCommonRecs(elem, elemData, schemeData, blocks);
  CConnectPointDopMarkingData links;
  links.ReadMarkingData(label);
  CString file, point;
  if (links.m_File.flag > 0 && GetElemString(elem, L"KVE_CONDITION", 1, file)) file.Replace(L"\\", L"/");
  else file.Empty();
  if (links.m_Point.flag <= 0 || !GetElemString(elem, L"KVE_CONDITION", 2, point)) point.Empty();
  blocks.SetPropRecText(links.m_File.block, elemData.m_nOrder[links.m_File.number], file);
  blocks.SetPropRecText(links.m_Point.block, elemData.m_nOrder[links.m_Point.number], point);
  return blocks.BuildRecTextList();
}

CDistribDevMarkingCompDialog::CDistribDevMarkingCompDialog(CWnd* pParent)
    : CSchemeElemMarkingCompDialog(IDD_MARKING_COMP, pParent) {
  SetPropNames();
}

void CDistribDevMarkingCompDialog::SetPropNames() {
  // The other rows keep the captions of the scheme-element composition.
  const struct {
    int number;
    const wchar_t* name;
  } names[] = {{1, L"Позиция"}, {2, L"Вид"}, {20, L"Установленная мощность"}, {31, L"Расчётная мощность"}};
  for (const auto& n : names) m_PropNames[n.number] = n.name;
}

BOOL CDistribDevMarkingCompDialog::OnInitDialog() {
  SetPropNames();
  MakePropRows();
  CSchemeElemMarkingCompDialog::OnInitDialog();
  return TRUE;
}

CConnectPointMarkingDialog::CConnectPointMarkingDialog(CWnd* pParent)
    : CSchemeElemMarkingCompDialog(IDD_MARKING_COMP, pParent) {
  const struct {
    int number;
    const wchar_t* name;
  } names[] = {{20, L"Установленная мощность"}, {31, L"Расчётная мощность"},
               {22, L"Полюса"},                 {25, L"Отклонения от Uном"},
               {28, L"Расчётный ток"},          {21, L"Расчётный коэффициент мощности"},
               {29, L"Токи КЗ"}};
  for (const auto& n : names) m_PropNames[n.number] = n.name;
  // The link rows toggle between "Нет" and "Да".
  for (Entry* e : {&m_File, &m_Point}) {
    m_PropNames[e->number] = e->caption;
    AddSlot(&e->flag, &e->block, e->number, nullptr);
  }
}

void CConnectPointMarkingDialog::SetData(const CElemMarkingData& elem, const CSchemeElemMarkingData& scheme,
                                         const CConnectPointDopMarkingData& links) {
  CSchemeElemMarkingCompDialog::SetData(elem, scheme);
  m_File.flag = links.m_File.flag, m_File.block = links.m_File.block;
  m_Point.flag = links.m_Point.flag, m_Point.block = links.m_Point.block;
}

void CConnectPointMarkingDialog::GetData(CElemMarkingData& elem, CSchemeElemMarkingData& scheme,
                                         CConnectPointDopMarkingData& links) const {
  CSchemeElemMarkingCompDialog::GetData(elem, scheme);
  links.m_File.flag = m_File.flag, links.m_File.block = m_File.block;
  links.m_Point.flag = m_Point.flag, links.m_Point.block = m_Point.block;
}

BOOL CConnectPointMarkingDialog::OnInitDialog() {
  MakePropRows();
  CSchemeElemMarkingCompDialog::OnInitDialog();
  return TRUE;
}

void CConnectPointMarkingDialog::OnSwitchOffAll() {
  m_File.flag = m_Point.flag = 0;
  CSchemeElemMarkingCompDialog::OnSwitchOffAll();
}
