// Every dialog template the module registers opens in the window, and each visible control lies inside the
// dialog and covers no other beyond a pixel or two (group boxes, frames and tab controls hold others). A
// screenshot of each is saved under the build tree.
#include <gtest/gtest.h>

#include "shell/ShellResources.h"
#include "host/gui/dialog/tests/WindowUser.h"
#include "module/ModuleWiring.h"
#include "module/tests/EveryModuleResource.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/ResourceList.h"
#include "shell/ShellResources.h"
#include "platform/user/UserText.h"

#include <sstream>

namespace {

std::string Name(const QRect& r)
{
    std::ostringstream s;
    s << "(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
    return s.str();
}

// What lies wrong in an open window, a line each: a control outside the dialog (its page, of the template's
// size, which scrolls where the screen is smaller), or two that cover each other by more than two pixels
// each way.
std::vector<std::string> LayoutFaults(CFormWindow& window)
{
    std::vector<std::string> faults;
    const QWidget* page = window.ControlCount() ? window.ControlAt(0).Widget()->parentWidget() : &window;
    const QRect frame = page->rect().adjusted(-2, -2, 2, 2);
    const std::vector<UserControl> controls = window.Form().Controls();
    std::vector<std::pair<int, QRect>> solid;
    for (std::size_t i = 0; i < controls.size() && i < window.ControlCount(); ++i) {
        if (!controls[i].visible)
            continue;
        const QRect r = window.ControlAt(i).Widget()->geometry();
        if (!frame.contains(r))
            faults.push_back("control " + std::to_string(controls[i].id) + " " + Name(r) + " outside " + Name(page->rect()));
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
    AddEveryModuleResource(module);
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
