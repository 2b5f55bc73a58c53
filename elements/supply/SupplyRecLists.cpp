/*
 * Builds the label lines of distribution devices and connection points and fills the rows of their
 * composition dialogs. For a connection point the two link properties travel as flag and block:
 * read from the object with the label settings, edited through slots in the dialog, and written
 * back as one encoded number each. The label builder uses the same data to decide whether and
 * where each link text appears.
 */
#include "elements/supply/SupplyRecLists.h"

#include "drawingdata/RecordValues.h"
#include "drawingdata/TextBlockPlace.h"

namespace {

constexpr int kFileCode = 175, kPointCode = 176;

// Both links share this decoding, so block and flag come out of one stored value; 301, for
// example, is block 3 with flag 1.
void ReadEntry(NcDbObjectId source, int code, CConnectPointDopMarkingData::Entry& entry) {
  GetRecBlockAndNum(source, L"KVE_DRAW2", code, entry.block, entry.flag);
}

}  // namespace

RecTextNode* MakeDistribDevRecList(NcDbObjectId data, NcDbObjectId format) {
  return MakeSchemeElemCommonRecList(data, format);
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

// The inverse of ReadMarkingData: block 3 with flag 1 is stored as 301. The number and caption are
// fixed by the constructor and are not stored.
void CConnectPointDopMarkingData::WriteMarkingData(NcDbObjectId source) const {
  SetElemInt(source, L"KVE_DRAW2", kFileCode, EncodeTextBlockPlace(m_File.block, m_File.flag));
  SetElemInt(source, L"KVE_DRAW2", kPointCode, EncodeTextBlockPlace(m_Point.block, m_Point.flag));
}

RecTextNode* MakeConnectPointRecList(NcDbObjectId data, NcDbObjectId format) {
  CSchemeElemMakeRecList list;
  list.MakeSchemeElemRecs(data, format);
  CConnectPointDopMarkingData links;
  // The display settings come from format, while the link texts below are read from data, so a
  // label can show the point's links under its own settings.
  links.ReadMarkingData(format);
  CString file, point;
  if (links.m_File.flag > 0 && GetElemString(data, L"KVE_CONDITION", 1, file)) {
    file.Replace(L"\\", L"/");
    // An empty link leaves the cell to whatever property shares its position.
    if (!file.IsEmpty()) list.PutText(links.m_File.block, links.m_File.number, file);
  }
  // The flag is tested first, so a hidden link is not even read; a missing or empty designation
  // puts nothing into the cell.
  if (links.m_Point.flag > 0 && GetElemString(data, L"KVE_CONDITION", 2, point) && !point.IsEmpty())
    list.PutText(links.m_Point.block, links.m_Point.number, point);
  return list.BuildRecTextList(format);
}

CDistribDevMarkingCompDialog::CDistribDevMarkingCompDialog(CWnd* pParent)
    : CSchemeElemMarkingCompDialog(IDD_MARKING_COMP, pParent) {
  SetPropNames();
}

// Entries are assigned by property number, so repeated calls are harmless and numbers not listed
// stay untouched.
void CDistribDevMarkingCompDialog::SetPropNames() {
  // The other rows keep the captions of the scheme-element composition.
  const struct {
    int number;
    const wchar_t* name;
  } names[] = {{1, L"Позиция"}, {2, L"Вид"}, {20, L"Установленная мощность"}, {31, L"Расчётная мощность"}};
  for (const auto& n : names) m_PropNames[n.number] = n.name;
}

BOOL CDistribDevMarkingCompDialog::OnInitDialog() {
  // The captions are set again before MakePropRows, so the rows carry the device's names even if
  // the table was changed after construction.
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
    // Number and caption are already filled here, because the constructor of the link data base
    // runs before this body.
    m_PropNames[e->number] = e->caption;
    // The slot points straight at this dialog's own flag and block, so edits in the row land in
    // m_File or m_Point, and the slots are valid only as long as this object.
    AddSlot(&e->flag, &e->block, e->number, nullptr);
  }
}

// Only flag and block are copied. Number and caption must stay as constructed, since the slots and
// rows were registered under them.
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
  // As in the device dialog, the rows have to exist before the base initialisation runs.
  MakePropRows();
  CSchemeElemMarkingCompDialog::OnInitDialog();
  return TRUE;
}

void CConnectPointMarkingDialog::OnSwitchOffAll() {
  // The link flags are the dialog's own addition to the common rows, so they are cleared here;
  // their blocks are left alone, which keeps the chosen positions.
  m_File.flag = m_Point.flag = 0;
  CSchemeElemMarkingCompDialog::OnSwitchOffAll();
}
