// Leaders, labels and protection zones: the leader object's class, the multileaders' reactor class and the
// editor reactor, the leader dialog, the leader commands and editor, the multileader texts the element
// reactors rebuild, the leader refresh of the marking and the calculations, the label commands and the
// label writer of the element copies, and the lightning-protection zone with its command and editor.

#include "annotation/LabelCommands.h"
#include "annotation/LabelControl.h"
#include "annotation/LabelLink.h"
#include "annotation/LeaderCommands.h"
#include "annotation/LeaderParamDialog.h"
#include "annotation/LeaderReactors.h"
#include "annotation/LeaderText.h"
#include "annotation/LightningZoneDialog.h"
#include "annotation/ZT_LightningProtectZone.h"
#include "annotation/ZT_Leader.h"
#include "calculations/network/FullScheme.h"
#include "calculations/shortcircuit/ShortSchemeCalc.h"
#include "marking/LabelEntities.h"
#include "platform/nrx/NcDbMLeader.h"
#include "scheme/ElemEditDispatch.h"
#include "scheme/ElemEditServices.h"
#include "scheme/ElemReactors.h"
#include "shell/CommandTable.h"
#include "shell/ModuleServices.h"
#include "shell/ShellResources.h"

void WireAnnotation() {
  AddAnnotationResources(ShellResourceModule());
  g_ModuleClasses[2] = {&ZT_Leader::rxInit, &ZT_Leader::desc};
  g_ModuleClasses[6] = {&ZT_MLeaderPersistentReactor::rxInit, &ZT_MLeaderPersistentReactor::desc};
  g_ModuleClasses[8] = {&ZT_LightningProtectZone::rxInit, &ZT_LightningProtectZone::desc};
  g_pfnNewMLeaderEdReactor = []() -> NcEditorReactor* { return new ZT_MLeaderEdReactor(false); };
  SetCommandHandler(L"InsertLeader", InsertLeader);
  SetCommandHandler(L"ChangeLeader", ChangeLeader);
  SetCommandHandler(L"UpdateLeader", UpdateLeader);
  SetCommandHandler(L"UpdateLeader2", UpdateLeader2);
  g_ElemEditors.redactLeader = RedactLeader;
  SetCommandHandler(L"AddLabel", AddLabel);
  SetCommandHandler(L"LabelControl", LabelControl);
  SetCommandHandler(L"InsertElemLabelLine", InsertElemLabelLine);
  SetCommandHandler(L"GoFromLabelToElem", GoFromLabelToElem);
  SetCommandHandler(L"LPZ", LPZ);
  g_ElemEditors.redactLightningProtectZone = RedactLightningProtectZone;
  g_ElemEditServices.addElemLabel = [](const ads_name elem, const ads_name ent, const CString& group) {
    LinkLabelToElem(elem, ent, group);
    return true;
  };
  // The marking and the calculations refresh the texts of the leaders that show a changed element.
  auto refresh = [](const ads_name elem) { UpdateElemLeaders(elem, false, 1); };
  g_LabelServices.updateElemLeaders = refresh;
  ShortCalcServices shortCalc;
  shortCalc.UpdateElemLeaders = refresh;
  SetShortCalcServices(shortCalc);
  FullSchemeServices fullScheme;
  fullScheme.UpdateElemLeaders = refresh;
  SetFullSchemeServices(fullScheme);
  g_MLeaderText.isMLeader = [](const NcDbObject* obj) { return NcDbMLeader::cast(obj) != nullptr; };
  g_MLeaderText.makeLeaderText = [](NcDbObject* obj, bool recapture, bool keepView) {
    MakeLeaderText(NcDbMLeader::cast(obj), recapture, keepView ? 1 : 0);
  };
}
