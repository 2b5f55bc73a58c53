/*
 * Edits the end dressings of selected connection objects through one dialog. RedactLepFeelers
 * selects the connections, fills the dialog from the first of them, and after OK applies it to
 * each one that opens for writing. Lead points travel as offsets from an end vertex, in the
 * dialog's own order, and become drawing points again only when they are stored. A single
 * connection takes all values; in a group the ticked boxes choose, and the rest keeps what each
 * connection had.
 */
#include "connections/editing/FeelersRedact.h"

#include <vector>

#include "connections/editing/EditingDialogs.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

// Group boxes by their place in kFeelerGroupBoxes.
enum { kTermIn, kTermOut, kTermSize, kDressIn, kDressOut, kDressSize, kFirstStart = 8, kFirstEnd = 20 };

// Bit 0 goes to first and bit 1 to second, so 2 gives 0 and 1, and 3 gives 1 and 1.
// ApplyFeelersDialog joins them again as first + 2 * second.
void SplitMode(std::int16_t mode, int& first, int& second) {
  first = mode & 1 ? 1 : 0;
  second = mode & 2 ? 1 : 0;
}

// The six offsets of one end in the dialog's order, or back: each coordinate the dialog's when taken.
void OffsetsToDialog(const std::vector<NcGePoint3d>& offsets, double (&values)[6][2]) {
  for (int k = 0; k < 6; ++k) {
    const NcGePoint3d& p = offsets[static_cast<std::size_t>(kFeelerPointOrder[k])];
    values[k][0] = p.x;
    values[k][1] = p.y;
  }
}

// boxes holds an x and a y box for each row: row 3 has boxes[6] and boxes[7], which are group
// boxes 14 and 15 for the start. A coordinate that is not taken keeps its offset.
void DialogToOffsets(const double (&values)[6][2], const int* boxes, bool all, std::vector<NcGePoint3d>& offsets) {
  for (int k = 0; k < 6; ++k) {
    NcGePoint3d& p = offsets[static_cast<std::size_t>(kFeelerPointOrder[k])];
    if (all || boxes[2 * k]) p.x = values[k][0];
    if (all || boxes[2 * k + 1]) p.y = values[k][1];
  }
}

// Both lists get exactly six entries, because the two functions above index them through
// kFeelerPointOrder.
void Offsets(const ZT_Connect* conn, std::vector<NcGePoint3d>& start, std::vector<NcGePoint3d>& end) {
  GetConnectLineVertices(conn, start, end);
  start.resize(6);
  end.resize(6);
}

}  // namespace

void FillFeelersDialog(CFeelersRedactDialog& dlg, const ZT_Connect* conn) {
  std::int16_t mode = 0;
  conn->GetEndFeelerMode(mode);
  SplitMode(mode, dlg.m_nTermIn, dlg.m_nTermOut);
  conn->GetStartFeelerMode(mode);
  SplitMode(mode, dlg.m_nDressIn, dlg.m_nDressOut);
  conn->GetEndFeelerSize(dlg.m_dTermSize);
  conn->GetStartFeelerSize(dlg.m_dDressSize);
  std::vector<NcGePoint3d> start, end;
  Offsets(conn, start, end);
  OffsetsToDialog(start, dlg.m_dStart);
  OffsetsToDialog(end, dlg.m_dEnd);
}

void ApplyFeelersDialog(const CFeelersRedactDialog& dlg, ZT_Connect* conn, bool single) {
  const int* g = dlg.m_nGroup;
  // Both flags live in one number, so ticking either box writes the pair from the dialog.
  if (single || g[kTermIn] || g[kTermOut])
    conn->SetEndFeelerMode(static_cast<std::int16_t>(dlg.m_nTermIn + 2 * dlg.m_nTermOut));
  if (single || g[kTermSize]) conn->SetEndFeelerSize(dlg.m_dTermSize);
  if (single || g[kDressIn] || g[kDressOut])
    conn->SetStartFeelerMode(static_cast<std::int16_t>(dlg.m_nDressIn + 2 * dlg.m_nDressOut));
  if (single || g[kDressSize]) conn->SetStartFeelerSize(dlg.m_dDressSize);
  std::vector<NcGePoint3d> start, end, v;
  Offsets(conn, start, end);
  DialogToOffsets(dlg.m_dStart, g + kFirstStart, single || dlg.m_nAllStart, start);
  DialogToOffsets(dlg.m_dEnd, g + kFirstEnd, single || dlg.m_nAllEnd, end);
  conn->GetVertices(v);
  // Modes and sizes are already set here; only the points need an end vertex to be added to.
  if (v.empty()) return;
  for (NcGePoint3d& p : start) p = v.front() + p.asVector();
  for (NcGePoint3d& p : end) p = v.back() + p.asVector();
  conn->SetStartFeelerPoints(start);
  conn->SetEndFeelerPoints(end);
}

void RedactLepFeelers() {
  CTemporaryResourceOverride resources(ShellResourceModule());
  AddConnectionEditingResources(ShellResourceModule());
  CFeelersRedactDialog dlg;
  ncutPrintf(L"УКАЖИТЕ ПРИМИТИВЫ-->");
  resbuf* filter = ncutBuildList(0, L"ZT_CONNECT", 0);
  ads_name ss = {0, 0};
  const int rc = ncedSSGet(nullptr, nullptr, nullptr, filter, ss);
  ncutRelRb(filter);
  if (rc != RTNORM) {
    AfxMessageBox(L"Не указаны графические примитивы", MB_OK);
    return;
  }
  std::int32_t count = 0;
  ncedSSLength(ss, &count);
  auto idAt = [&ss](std::int32_t i) {
    ads_name name = {0, 0};
    return ncedSSName(ss, i, name) == RTNORM ? IdFromEName(name) : NcDbObjectId();
  };
  // The read pointer closes at the end of this block, before the loop below opens the same
  // connection for writing.
  if (count > 0) {
    NcDbObjectPointer<ZT_Connect> first(idAt(0), NcDb::kForRead);
    if (first.openStatus() == Nc::eOk) FillFeelersDialog(dlg, first.object());
  }
  if (dlg.DoModal() == IDOK) {
    for (std::int32_t i = 0; i < count; ++i) {
      NcDbObjectPointer<ZT_Connect> conn(idAt(i), NcDb::kForWrite);
      if (conn.openStatus() == Nc::eOk) ApplyFeelersDialog(dlg, conn.object(), count == 1);
    }
  }
  ncedSSFree(ss);
}
