/*
 * Lets the user pick fragments of a list of connections, pass after pass. SelectConnectObjects
 * supplies the chain of names; RunFragmentPasses asks for a window or line, works out for each
 * connection which vertex indices it picks, and calls the worker with the object open for writing.
 * A cancelled input is the normal end of the loop and returns whether any pass changed something.
 */
#include "connections/editing/FragmentPasses.h"

#include <memory>

#include "connections/editing/FragmentPicking.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "shell/ShellResources.h"
#include "shell/SmallDialogs.h"
#include "shell/TemporaryResourceOverride.h"

resbuf* SelectConnectObjects(const wchar_t* noSelection, const wchar_t* purpose) {
  ncutPrintf(L"\nУКАЖИТЕ ЛЭП-ОБЪЕКТЫ-->");
  resbuf* filter = ncutBuildList(0, L"ZT_CONNECT", 0);
  ads_name ss = {0, 0};
  const int rc = ncedSSGet(nullptr, nullptr, nullptr, filter, ss);
  ncutRelRb(filter);
  if (rc != RTNORM) {
    AfxMessageBox(noSelection, MB_OK);
    return nullptr;
  }
  ElemFilterTexts texts;
  texts.purpose = purpose;
  texts.group = L"Соединение";
  resbuf* conns = GetElemList(ncdbHostApplicationServices()->workingDatabase(), ss, false, 0, texts, false, {});
  ncedSSFree(ss);
  if (!conns) AfxMessageBox(L"Не выбраны ЛЭП", MB_OK);
  return conns;
}

bool SecantPickingMethod() {
  int method = 0;
  GetIntFromRootDic(L"KV_SCHEME_PREF", 174, method);
  // Any value but 1, including the 0 set beforehand, means the window.
  return method == 1;
}

bool AskSecantPickingMethod() {
  CTemporaryResourceOverride resources(ShellResourceModule());
  CMessage2Dialog ask;
  ask.m_strMessage = L"Укажите способ задания фрагмента";
  ask.m_strButton1 = L"Начальной точкой";
  ask.m_strButton2 = L"Секущей линией";
  ask.m_nHideButton3 = 1;
  return ask.DoModal() != IDOK;
}

bool RunFragmentPasses(const resbuf* conns, bool secant, const FragmentWorker& work) {
  bool changed = false;
  for (;;) {
    FragmentPass pass;
    pass.secant = secant;
    // Owned by the pass: the line is deleted before the next one is asked for, so a worker must
    // not keep pass.line.
    std::unique_ptr<NcDbLine> line;
    if (secant) {
      line.reset(GetLepSecantLine());
      if (!line) return changed;
      pass.line = line.get();
    } else if (!GetPointsWindow(pass.c1, pass.c2)) {
      return changed;
    }
    for (const resbuf* rb = conns; rb; rb = rb->rbnext) {
      if (rb->restype != RTENAME) continue;
      // LineCrossLep opens and closes the connection itself, so it must come before the write
      // pointer below. Results other than 1 skip the connection: no crossing, several crossings,
      // or an object that did not open.
      if (secant && LineCrossLep(rb->resval.rlname, pass.line, pass.crossing) != 1) continue;
      NcDbObjectId id;
      if (ncdbGetObjectId(id, rb->resval.rlname) != Nc::eOk) continue;
      NcDbObjectPointer<ZT_Connect> conn(id, NcDb::kForWrite);
      if (conn.openStatus() != Nc::eOk) continue;
      std::vector<NcGePoint3d> vertices;
      conn->GetVertices(vertices);
      const std::vector<int> picked = secant ? PickFragmentsAtCrossing(vertices, pass.crossing)
                                             : PickVerticesInWindow(vertices, pass.c1, pass.c2);
      if (work(conn.object(), pass, picked)) changed = true;
    }
  }
}
