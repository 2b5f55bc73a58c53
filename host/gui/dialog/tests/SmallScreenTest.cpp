// On a laptop's screen (1366 × 768, the ctest entry gives the offscreen screen that size) a dialog larger
// than the screen opens within it, its page scrollable, and its buttons can be reached and pressed.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "host/gui/dialog/tests/WindowUser.h"
#include "module/ModuleWiring.h"
#include "module/tests/EveryModuleResource.h"
#include "platform/mfc/Dialog.h"
#include "shell/ShellResources.h"

namespace {

TEST(SmallScreen, TheBreakerChoiceFitsTheScreenWithItsButtonsReachable)
{
    const QRect room = QApplication::primaryScreen()->availableGeometry();
    if (room.width() > 1366 || room.height() > 768)
        GTEST_SKIP() << "the screen is not a laptop's: run through its ctest entry";
    WireModule();
    HINSTANCE module = ShellResourceModule();
    AddEveryModuleResource(module);
    AfxSetResourceHandle(module);
    WindowUser user;
    user.mayLeaveOpen = true;
    KvScopedUser scope{user};
    bool opened = false;
    user.drivers.push_back([&](CFormWindow& w) {
        opened = true;
        EXPECT_LE(w.width(), room.width());
        EXPECT_LE(w.height(), room.height());
        auto* scroll = w.findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_GT(scroll->verticalScrollBar()->maximum() + scroll->horizontalScrollBar()->maximum(), 0);
        for (int id : {1, 2}) {
            auto* button = qobject_cast<QPushButton*>(w.ControlWidget(id));
            ASSERT_NE(button, nullptr) << id;
            scroll->ensureWidgetVisible(button);
            const QRect shown(button->mapTo(&w, QPoint(0, 0)), button->size());
            EXPECT_TRUE(w.rect().contains(shown)) << id;
        }
        SaveScreenshot(w, "small-screen-118");
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    CDialog dlg(118);
    dlg.DoModal();
    EXPECT_TRUE(opened);
    AfxSetResourceHandle(nullptr);
}

} // namespace
