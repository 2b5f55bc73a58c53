// Every dialog template the module registers opens in the window, and each visible control lies inside the
// dialog and covers no other beyond a pixel or two (group boxes, frames and tab controls hold others). A
// screenshot of each is saved under the build tree.
#include <gtest/gtest.h>

#include "shell/ShellResources.h"
#include "host/gui/dialog/tests/WindowUser.h"
#include "module/ModuleWiring.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/ResourceList.h"
#include "shell/ShellResources.h"
#include "platform/user/UserText.h"

#include <sstream>

// The folders' resource functions (their headers, all together, clash in their control ids).
void AddAnnotationResources(HINSTANCE module);
void AddBreakerSelectResources(HINSTANCE module);
void AddCabJurControlResources(HINSTANCE module);
void AddCabelSupportResources(HINSTANCE module);
void AddCableJournalResources(HINSTANCE module);
void AddCableScheduleResources(HINSTANCE module);
void AddCalcShortResources(HINSTANCE module);
void AddCatalogueResources(HINSTANCE module);
void AddChangeKnotConditionsResources(HINSTANCE module);
void AddChangeMarkingPlacementsResources(HINSTANCE module);
void AddChangePhaseResources(HINSTANCE module);
void AddChangeRecInDicResources(HINSTANCE module);
void AddChartFrameResources(HINSTANCE module);
void AddCommutCalcResources(HINSTANCE module);
void AddCommutCatalogueResources(HINSTANCE module);
void AddCommutDialogsResources(HINSTANCE module);
void AddCommutResources(HINSTANCE module);
void AddConnectControlResources(HINSTANCE module);
void AddConnectLineResources(HINSTANCE module);
void AddConnectPointResources(HINSTANCE module);
void AddConnectionDataResources(HINSTANCE module);
void AddConnectionDialogsResources(HINSTANCE module);
void AddConnectionEditingResources(HINSTANCE module);
void AddContinueConnectionResources(HINSTANCE module);
void AddElemAddedResources(HINSTANCE module);
void AddElemConnectDialogResources(HINSTANCE module);
void AddElemCopyResources(HINSTANCE module);
void AddElemMoveResources(HINSTANCE module);
void AddElementListResources(HINSTANCE module);
void AddElementsInfoResources(HINSTANCE module);
void AddFragmentPropertyResources(HINSTANCE module);
void AddGraphicDialogResources(HINSTANCE module);
void AddInsertConnectionResources(HINSTANCE module);
void AddInsertionResources(HINSTANCE module);
void AddKnotConditionResources(HINSTANCE module);
void AddLayersResources(HINSTANCE module);
void AddLayingConditionDialogResources(HINSTANCE module);
void AddLayingDialogResources(HINSTANCE module);
void AddLepGroupDialogResources(HINSTANCE module);
void AddLepIDopCorrectionResources(HINSTANCE module);
void AddLightStatementResources(HINSTANCE module);
void AddLightingCalcResources(HINSTANCE module);
void AddLoadSheetResources(HINSTANCE module);
void AddLoadTableResources(HINSTANCE module);
void AddLoadsResources(HINSTANCE module);
void AddMainRecordResources(HINSTANCE module);
void AddMarkingCompResources(HINSTANCE module);
void AddMarkingPlaceResources(HINSTANCE module);
void AddMarkingValueResources(HINSTANCE module);
void AddNetParamResources(HINSTANCE module);
void AddNetworkResources(HINSTANCE module);
void AddNomogramResources(HINSTANCE module);
void AddPlanSchemeExchangeResources(HINSTANCE module);
void AddPreferenceMarkingResources(HINSTANCE module);
void AddPreferencesResources(HINSTANCE module);
void AddReceiverResources(HINSTANCE module);
void AddRenameResources(HINSTANCE module);
void AddReportsCommonResources(HINSTANCE module);
void AddRoomPlanResources(HINSTANCE module);
void AddSchemeRegimeResources(HINSTANCE module);
void AddSelElDvigResources(HINSTANCE module);
void AddSelectCondImageResources(HINSTANCE module);
void AddSelectRoomResources(HINSTANCE module);
void AddSelectivityChartResources(HINSTANCE module);
void AddShellResources(HINSTANCE module);
void AddShortConditionResources(HINSTANCE module);
void AddShortReportResources(HINSTANCE module);
void AddSpecConditionResources(HINSTANCE module);
void AddSpecControlResources(HINSTANCE module);
void AddSpecMarkingResources(HINSTANCE module);
void AddSupplyResources(HINSTANCE module);
void AddTableControlResources(HINSTANCE module);
void AddTrayLoadResources(HINSTANCE module);
void AddVarSchemeResources(HINSTANCE module);
void AddViewElemPropResources(HINSTANCE module);
void AddWiringAccessoreResources(HINSTANCE module);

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
    // A bare dialog whose Cancel is hidden or disabled does not end on Esc; the test only looks at it.
    user.mayLeaveOpen = true;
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
