/*
 * Changes one property, visibility or linetype, on the fragments picked from a set of connections.
 * The commands obtain the connections, pass them to a setter and release the chain afterwards;
 * both setters share one read, change and write routine and differ only in the field they assign.
 */
#include "connections/editing/FragmentVisibility.h"

#include "connections/editing/ConnectVertexData.h"
#include "connections/editing/FragmentPasses.h"
#include "connections/editing/GraphicDialogs.h"
#include "connections/object/ZT_Connect.h"
#include "platform/mfc/MessageBox.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

// Sets one vertex datum at every picked index.
template <typename Set>
void PickAndSet(const resbuf* conns, bool secant, Set set) {
  // The whole vertex list is written back, so fields that the setter does not touch keep their
  // values. A connection with nothing picked is left unwritten.
  RunFragmentPasses(conns, secant, [&](ZT_Connect* c, const FragmentPass&, const std::vector<int>& picked) {
    if (picked.empty()) return false;
    std::vector<ConnectVertex> v = ReadConnectVertices(c);
    for (int i : picked) set(v[i]);
    WriteConnectVertices(c, v);
    return true;
  });
}

}  // namespace

void SetLepFragmVisibility(const resbuf* conns, bool visible) {
  const bool secant = AskSecantPickingMethod();
  PickAndSet(conns, secant, [visible](ConnectVertex& v) { v.kind = visible ? 1 : 0; });
}

void SetLepFragmLinetypeByPick(const resbuf* conns, const CString& linetype) {
  const std::wstring name = linetype.GetString();
  // Uses the current picking method without asking, unlike the visibility setter.
  PickAndSet(conns, SecantPickingMethod(), [&name](ConnectVertex& v) { v.linetype = name; });
}

void LepFragmVisibleCommand(bool visible) {
  resbuf* conns = SelectConnectObjects(L"Не указаны ЛЭП-объекты", nullptr);
  if (!conns) return;
  SetLepFragmVisibility(conns, visible);
  ncutRelRb(conns);
}

void SetLepFragmVisible() { LepFragmVisibleCommand(true); }
void SetLepFragmUnVisible() { LepFragmVisibleCommand(false); }

void SetElemFragmLinetype() {
  CString linetype;
  {
    CTemporaryResourceOverride resources(ShellResourceModule());
    CSetLinetypeDialog dlg;
    if (dlg.DoModal() != IDOK) return;
    linetype = dlg.m_strLinetype;
  }
  resbuf* conns = SelectConnectObjects(L"Не выбраны ЛЭП-объекты", nullptr);
  if (!conns) return;
  SetLepFragmLinetypeByPick(conns, linetype);
  ncutRelRb(conns);
}
