#include "host/gui/tests/GuiTestSupport.h"

#include <QLineEdit>
#include <QTest>

#include "host/Session.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace guitest {

CPerson::CPerson(CGuiWindow& window, int patienceMs) : window_(window), patience_(patienceMs)
{
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (!steps_.empty() && steps_.front()()) {
            steps_.pop_front();
            idle_ = 0;
            return;
        }
        // Nothing to do while nothing waits; a wait that no step answers is a stuck session.
        const bool waiting = window_.Waiting() || QApplication::activeModalWidget();
        if (!waiting || (idle_ += 5) < patience_)
            return;
        ADD_FAILURE() << "the window waited on a request no step of the test answered";
        idle_ = 0;
        steps_.clear();
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        window_.close();
    });
    timer_.start();
}

CPerson::~CPerson()
{
    EXPECT_TRUE(steps_.empty()) << steps_.size() << " steps of the test were not played";
}

void CPerson::OnRequest(std::function<void()> act, std::optional<UserRequestKind> kind)
{
    steps_.push_back([this, act, kind] {
        const UserRequest* r = window_.Waiting();
        if (!r || window_.Asked() == acted_ || QApplication::activeModalWidget())
            return false;
        if (kind && r->kind != *kind) {
            ADD_FAILURE() << "the window asks " << static_cast<int>(r->kind) << ", the test expected "
                          << static_cast<int>(*kind);
            return false;
        }
        acted_ = window_.Asked();
        act();
        return true;
    });
}

void CPerson::OnModal(std::function<void(QWidget&)> act)
{
    steps_.push_back([act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return false;
        act(*modal);
        return true;
    });
}

void Mouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPointF at)
{
    QMouseEvent e(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &e);
}

void Click(QWidget& widget, QPointF at, Qt::MouseButton button)
{
    Mouse(widget, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, at);
    Mouse(widget, QEvent::MouseButtonPress, button, button, at);
    Mouse(widget, QEvent::MouseButtonRelease, button, Qt::NoButton, at);
}

void Drag(QWidget& widget, QPointF from, QPointF to)
{
    Mouse(widget, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, from);
    Mouse(widget, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
    for (int i = 1; i <= 4; ++i)
        Mouse(widget, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, from + (to - from) * i / 4.0);
    Mouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
}

namespace {

QLineEdit& Line(CGuiWindow& window)
{
    for (QLineEdit* edit : window.CommandLine().findChildren<QLineEdit*>())
        return *edit;
    throw std::runtime_error("the command line has no input line");
}

} // namespace

void Type(CGuiWindow& window, const QString& text)
{
    QLineEdit& line = Line(window);
    line.setText(text);
    QTest::keyClick(&line, Qt::Key_Return);
}

void Escape(CGuiWindow& window)
{
    QTest::keyClick(&Line(window), Qt::Key_Escape);
}

QPointF PixelOf(const CDrawingView& view, double x, double y)
{
    return view.Transform().Map(x, y);
}

QImage Screenshot(QWidget& window, const std::string& name)
{
    const std::filesystem::path dir = std::filesystem::path(kvtest::BinaryDir()) / "host/gui/test-out";
    std::filesystem::create_directories(dir);
    QImage image = window.grab().toImage();
    image.save(QString::fromStdString((dir / (name + ".png")).string()));
    return image;
}

void WindowTest::SetUp()
{
    kvhost::OpenDocument(L"");
    window_ = std::make_unique<CGuiWindow>();
    window_->resize(1000, 700);
    window_->show();
    QApplication::processEvents();
}

void WindowTest::TearDown()
{
    window_.reset();
    if (NcApDocument* doc = curDoc())
        ncDocManagerPtr()->closeDocumentKeepingDatabase(doc);
}

NcDbDatabase* WindowTest::Db()
{
    return ncdbHostApplicationServices()->workingDatabase();
}

std::wstring WindowTest::Add(NcDbEntity* entity)
{
    NcDbBlockTableRecord* ms = nullptr;
    ncdbOpenObject(ms, Db()->modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    ms->appendNcDbEntity(id, entity);
    entity->close();
    ms->close();
    wchar_t handle[32];
    id.handle().getIntoAsciiBuffer(handle, 32);
    return handle;
}

void WindowTest::ShowAll()
{
    window_->Refresh();
    View().ZoomExtents();
    QApplication::processEvents();
}

} // namespace guitest
