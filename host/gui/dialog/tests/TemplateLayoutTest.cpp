// Every dialog template the module registers opens in the window, and each visible control lies inside the
// dialog and covers no other beyond a pixel or two (group boxes, frames and tab controls hold others). A
// screenshot of each is saved under the build tree.
#include <gtest/gtest.h>

#include "annotation/LeaderParamDialog.h"
#include "calculations/loads/LoadsResources.h"
#include "calculations/network/LoadSheetResources.h"
#include "calculations/network/NetworkResources.h"
#include "calculations/protection/charts/ChartFrameDialogs.h"
#include "calculations/protection/charts/CurveNetDialogs.h"
#include "calculations/protection/nomograms/NomogramLine.h"
#include "calculations/protection/selection/CalcCommutDialog.h"
#include "calculations/shortcircuit/CalcShortDialog.h"
#include "calculations/shortcircuit/ElementShortConditionDialog.h"
#include "calculations/shortcircuit/ShortReportTable.h"
#include "catalogue/ElemSelectDialog.h"
#include "catalogue/LepIDopCorrection.h"
#include "catalogue/NetParamDialog.h"
#include "catalogue/SelElDvigDialog.h"
#include "catalogue/SelectCondImageDialog.h"
#include "catalogue/SelectRoomDialog.h"
#include "connections/data/InsertConnectionDialog.h"
#include "connections/data/LepResistViewDialog.h"
#include "connections/data/ProtectWireDialog.h"
#include "connections/editing/EditingDialogs.h"
#include "connections/editing/FragmentPropertyDialog.h"
#include "connections/editing/GraphicDialogs.h"
#include "connections/editing/LayingConditionDialog.h"
#include "connections/editing/LayingDialogs.h"
#include "connections/editing/LepGroupDialogs.h"
#include "connections/editing/PlanSchemeExchange.h"
#include "connections/object/ContinueConnection.h"
#include "elements/commut/CommutResources.h"
#include "elements/commut/CommutSpecMarkingDialog.h"
#include "elements/commutcatalogue/BreakerResources.h"
#include "elements/commutcatalogue/Resources.h"
#include "elements/insertion/CElemInsertRejimeDialog.h"
#include "elements/insertion/ChangeKnotConditionsDialog.h"
#include "elements/insertion/ChangeMarkingPlacementsDialog.h"
#include "elements/insertion/ElemMarkingCompDialog.h"
#include "elements/insertion/ElemSpecMarkingDialog.h"
#include "elements/insertion/MarkingValueDialogs.h"
#include "elements/receivers/InsertRoomDialog.h"
#include "elements/receivers/RoomPlanDialogs.h"
#include "elements/supply/ConnectPointDialog.h"
#include "elements/supply/SupplyResources.h"
#include "lighting/calculation/InsertInteriorDialog.h"
#include "lighting/calculation/LightStatement.h"
#include "marking/ElemMarkingPlaceDialog.h"
#include "marking/RenameDialog.h"
#include "organisation/elementlists/ElemAddedDialog.h"
#include "organisation/elementlists/ElementsInfoDialog.h"
#include "organisation/elementlists/RedactElemGroupDialog.h"
#include "organisation/elementlists/ViewElemPropDialog.h"
#include "organisation/layers/ProjectsPropertiesDialog.h"
#include "reports/common/AddadFilesDialog.h"
#include "reports/journals/CabJurControl.h"
#include "reports/journals/CableJournal.h"
#include "reports/journals/CableSchedule.h"
#include "reports/journals/LoadTable.h"
#include "reports/journals/MainRecord.h"
#include "reports/journals/TableControl.h"
#include "reports/specification/SpecConditionDialog.h"
#include "reports/specification/SpecControl.h"
#include "scheme/ChangePhaseComposition.h"
#include "scheme/ConnectControl.h"
#include "scheme/ConnectLines.h"
#include "scheme/ElemConnectDialog.h"
#include "scheme/ElemCopy.h"
#include "scheme/ElemMove.h"
#include "scheme/KnotconditionDialog.h"
#include "scheme/SchemeRegime.h"
#include "shell/ShellResources.h"
#include "shell/commands/ChangeRecInDicDialog.h"
#include "shell/commands/PreferenceMarking.h"
#include "shell/commands/Preferences.h"
#include "supports/cablesupports/CabelSupportChangeDialog.h"
#include "supports/trayload/TrayLoadResources.h"
#include "supports/wiringaccessories/WiringAccessoreResources.h"
#include "host/gui/dialog/tests/WindowUser.h"
#include "module/ModuleWiring.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/Resources.h"
#include "shell/ShellResources.h"
#include "platform/user/UserText.h"

#include <sstream>

namespace {

// Each folder's resources: those the module adds at load and those its commands add when first run.
void (*const kAddResources[])(HINSTANCE) = {
    &AddAnnotationResources,
    &AddBreakerSelectResources,
    &AddCabJurControlResources,
    &AddCabelSupportResources,
    &AddCableJournalResources,
    &AddCableScheduleResources,
    &AddCalcShortResources,
    &AddCatalogueResources,
    &AddChangeKnotConditionsResources,
    &AddChangeMarkingPlacementsResources,
    &AddChangePhaseResources,
    &AddChangeRecInDicResources,
    &AddChartFrameResources,
    &AddCommutCalcResources,
    &AddCommutCatalogueResources,
    &AddCommutDialogsResources,
    &AddCommutResources,
    &AddConnectControlResources,
    &AddConnectLineResources,
    &AddConnectPointResources,
    &AddConnectionDataResources,
    &AddConnectionDialogsResources,
    &AddConnectionEditingResources,
    &AddContinueConnectionResources,
    &AddElemAddedResources,
    &AddElemConnectDialogResources,
    &AddElemCopyResources,
    &AddElemMoveResources,
    &AddElementListResources,
    &AddElementsInfoResources,
    &AddFragmentPropertyResources,
    &AddGraphicDialogResources,
    &AddInsertConnectionResources,
    &AddInsertionResources,
    &AddKnotConditionResources,
    &AddLayersResources,
    &AddLayingConditionDialogResources,
    &AddLayingDialogResources,
    &AddLepGroupDialogResources,
    &AddLepIDopCorrectionResources,
    &AddLightStatementResources,
    &AddLightingCalcResources,
    &AddLoadSheetResources,
    &AddLoadTableResources,
    &AddLoadsResources,
    &AddMainRecordResources,
    &AddMarkingCompResources,
    &AddMarkingPlaceResources,
    &AddMarkingValueResources,
    &AddNetParamResources,
    &AddNetworkResources,
    &AddNomogramResources,
    &AddPlanSchemeExchangeResources,
    &AddPreferenceMarkingResources,
    &AddPreferencesResources,
    &AddReceiverResources,
    &AddRenameResources,
    &AddReportsCommonResources,
    &AddRoomPlanResources,
    &AddSchemeRegimeResources,
    &AddSelElDvigResources,
    &AddSelectCondImageResources,
    &AddSelectRoomResources,
    &AddSelectivityChartResources,
    &AddShellResources,
    &AddShortConditionResources,
    &AddShortReportResources,
    &AddSpecConditionResources,
    &AddSpecControlResources,
    &AddSpecMarkingResources,
    &AddSupplyResources,
    &AddTableControlResources,
    &AddTrayLoadResources,
    &AddVarSchemeResources,
    &AddViewElemPropResources,
    &AddWiringAccessoreResources,
};

std::string Name(const QRect& r)
{
    std::ostringstream s;
    s << "(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
    return s.str();
}

// What lies wrong in an open window, a line each: a control outside the dialog, or two that cover each
// other by more than two pixels each way.
std::vector<std::string> LayoutFaults(CFormWindow& window)
{
    std::vector<std::string> faults;
    const QRect frame = window.rect().adjusted(-2, -2, 2, 2);
    const std::vector<UserControl> controls = window.Form().Controls();
    std::vector<std::pair<int, QRect>> solid;
    for (std::size_t i = 0; i < controls.size() && i < window.ControlCount(); ++i) {
        if (!controls[i].visible)
            continue;
        const QRect r = window.ControlAt(i).Widget()->geometry();
        if (!frame.contains(r))
            faults.push_back("control " + std::to_string(controls[i].id) + " " + Name(r) + " outside " + Name(window.rect()));
        if (!window.ControlAt(i).Underneath())
            solid.emplace_back(controls[i].id, r);
    }
    for (std::size_t a = 0; a < solid.size(); ++a)
        for (std::size_t b = a + 1; b < solid.size(); ++b) {
            const QRect both = solid[a].second & solid[b].second;
            if (both.width() > 2 && both.height() > 2)
                faults.push_back("controls " + std::to_string(solid[a].first) + " " + Name(solid[a].second) + " and "
                                 + std::to_string(solid[b].first) + " " + Name(solid[b].second) + " overlap");
        }
    return faults;
}

TEST(TemplateLayout, EveryTemplateOpensWithItsControlsInsideAndApart)
{
    WireModule();
    HINSTANCE module = ShellResourceModule();
    for (auto add : kAddResources)
        add(module);
    AfxSetResourceHandle(module);
    WindowUser user;
    KvScopedUser scope{user};
    const auto templates = KvDialogTemplates(module);
    ASSERT_GT(templates.size(), 100u);
    std::vector<std::string> faults;
    for (const KvDialogTemplate* t : templates) {
        const std::string id = std::to_string(t->id);
        CDialog dlg(t->id);
        bool opened = false;
        user.drivers.push_back([&](CFormWindow& w) {
            opened = true;
            for (const auto& f : LayoutFaults(w))
                faults.push_back(id + " " + UserToUtf8(t->name) + ": " + f);
            SaveScreenshot(w, "template-" + id);
            QTest::keyClick(&w, Qt::Key_Escape);
        });
        dlg.DoModal();
        EXPECT_TRUE(opened) << id;
        user.drivers.clear();
    }
    std::string all;
    for (const auto& f : faults)
        all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
    AfxSetResourceHandle(nullptr);
}

} // namespace
