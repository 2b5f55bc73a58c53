// Leaders, labels and protection zones: the leader object's class, the multileaders' reactor class and the
// editor reactor, the command that rebuilds queued multileaders, and the multileader texts the element
// reactors rebuild.

#include "annotation/LeaderParamDialog.h"
#include "annotation/LeaderReactors.h"
#include "annotation/LeaderText.h"
#include "annotation/ZT_Leader.h"
#include "platform/nrx/NcDbMLeader.h"
#include "scheme/ElemReactors.h"
#include "shell/CommandTable.h"
#include "shell/ModuleServices.h"
#include "shell/ShellResources.h"

void WireAnnotation() {
  AddAnnotationResources(ShellResourceModule());
  g_ModuleClasses[2] = {&ZT_Leader::rxInit, &ZT_Leader::desc};
  g_ModuleClasses[6] = {&ZT_MLeaderPersistentReactor::rxInit, &ZT_MLeaderPersistentReactor::desc};
  g_pfnNewMLeaderEdReactor = []() -> NcEditorReactor* { return new ZT_MLeaderEdReactor(false); };
  SetCommandHandler(L"UpdateLeader2", UpdateLeader2);
  g_MLeaderText.isMLeader = [](const NcDbObject* obj) { return NcDbMLeader::cast(obj) != nullptr; };
  g_MLeaderText.makeLeaderText = [](NcDbObject* obj, bool recapture, bool keepView) {
    MakeLeaderText(NcDbMLeader::cast(obj), recapture, keepView ? 1 : 0);
  };
}
