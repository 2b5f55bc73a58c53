#pragma once
// A test's person at the screen: each dialog opens in its window and the test works it with the mouse
// and the keyboard; message boxes and prompts are answered from the test's lines. Screenshots of the
// windows go under the build tree.

#include "host/gui/dialog/FormWindow.h"
#include "platform/shared/tests/TestPaths.h"
#include "platform/user/GTestUser.h"
#include "platform/user/UserScriptWriter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>

class WindowUser : public GTestUser
{
public:
    using Driver = std::function<void(CFormWindow&)>;
    // One driver for each dialog that opens, in order; a dialog with none left is answered from lines.
    std::deque<Driver> drivers;
    UserScriptWriter* writer = nullptr;
    // Whether a driver may leave its dialog open (its owner then ends it as Esc would).
    bool mayLeaveOpen = false;

    UserAnswer Ask(const UserRequest& request) override
    {
        if (request.kind == UserRequestKind::Dialog && !drivers.empty()) {
            Driver drive = std::move(drivers.front());
            drivers.pop_front();
            CFormWindow window(QApplication::activeModalWidget(), *request.form, writer);
            QTimer::singleShot(0, &window, [&] {
                QApplication::setActiveWindow(&window);
                drive(window);
                if (window.Form().IsOpen()) {
                    if (!mayLeaveOpen)
                        ADD_FAILURE() << "the test left dialog " << request.form->DialogId() << " open";
                    window.Abandon();
                }
            });
            window.Run();
            return UserAnswer{};
        }
        // A control's pop-up menu opens as a menu in the window.
        if (request.kind == UserRequestKind::Dialog && request.form && request.form->DialogName() == L"menu")
            return RunFormWindow(QApplication::activeModalWidget(), *request.form, writer);
        UserAnswer answer = GTestUser::Ask(request);
        if (writer)
            writer->Answer(request, answer);
        return answer;
    }
};

// Where screenshots go: the build tree's host/gui/dialog/screenshots.
inline std::filesystem::path ScreenshotFolder()
{
    std::filesystem::path folder = std::filesystem::path(kvtest::BinaryDir()) / "host" / "gui" / "dialog" / "screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

inline void SaveScreenshot(QWidget& window, const std::string& name)
{
    const std::filesystem::path file = ScreenshotFolder() / (name + ".png");
    EXPECT_TRUE(window.grab().save(QString::fromStdString(file.string()))) << file;
}

// The person's acts on widgets.
namespace person {

// Keys that type the characters of a text, Cyrillic ones too (the test library's own typing knows ASCII only).
inline void Keys(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

// Types a text into an edit (what was there is replaced), then Tab takes the focus on.
inline void Type(QWidget* edit, const QString& text)
{
    ASSERT_NE(edit, nullptr);
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    Keys(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// A left click near the control's left edge (where a check box's box and a button's face are).
inline void Click(QWidget* control)
{
    ASSERT_NE(control, nullptr);
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(std::min(8, control->width() / 2), control->height() / 2));
}

inline void Key(QWidget* control, Qt::Key key)
{
    ASSERT_NE(control, nullptr);
    QTest::keyClick(control, key);
}

} // namespace person
