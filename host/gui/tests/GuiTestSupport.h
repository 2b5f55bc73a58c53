#pragma once
// What the window's tests share: a person who acts on the requests as they wait (clicks, keys, a click on a
// message box's button), a drawing made for a test, and a screenshot of the window under the build tree.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include "host/gui/CommandLine.h"
#include "host/gui/DrawingView.h"
#include "host/gui/GuiWindow.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/shared/tests/TestPaths.h"

namespace guitest {

// One step of the person: acts when its moment has come and says so (true), else waits (false).
using Step = std::function<bool()>;

// Plays the steps in order from a timer while requests wait in the window. A session stuck for longer than
// the patience (no step acts) fails the test and closes the window, so that a test never hangs.
class CPerson
{
public:
    explicit CPerson(CGuiWindow& window, int patienceMs = 20000);
    ~CPerson();
    // Acts on the next request that waits in the window (of this kind, or any when not given).
    void OnRequest(std::function<void()> act, std::optional<UserRequestKind> kind = std::nullopt);
    // Acts on the next modal window (a message box, a file dialog).
    void OnModal(std::function<void(QWidget&)> act);
    // A step of the test's own: it says when it has acted.
    void Then(Step step) { steps_.push_back(std::move(step)); }
    bool Done() const { return steps_.empty(); }

private:
    CGuiWindow& window_;
    QTimer timer_;
    std::deque<Step> steps_;
    int acted_ = 0;        // the request count last acted on
    int idle_ = 0;
    int patience_;
};

// A mouse event at a pixel of the view: a press, a release, a move (with the buttons held), a double click.
void Mouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPointF at);
void Click(QWidget& widget, QPointF at, Qt::MouseButton button = Qt::LeftButton);
// A drag with the left button from one pixel to another, through a few moves.
void Drag(QWidget& widget, QPointF from, QPointF to);
// Types the text into the command line and presses Enter (an empty text: Enter alone); Esc.
void Type(CGuiWindow& window, const QString& text);
void Escape(CGuiWindow& window);

// The pixel of a world point in the view.
QPointF PixelOf(const CDrawingView& view, double x, double y);

// Saves the window as build/host/gui/test-out/<name>.png and returns the image.
QImage Screenshot(QWidget& window, const std::string& name);

// A window over a new drawing (the current document) for a test, shown offscreen at its size.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Adds an entity to model space; its handle.
    std::wstring Add(NcDbEntity* entity);
    NcDbDatabase* Db();
    // Shows the drawing whole after the entities were added.
    void ShowAll();
    CGuiWindow& Window() { return *window_; }
    CDrawingView& View() { return window_->View(); }

    std::unique_ptr<CGuiWindow> window_;
};

} // namespace guitest
