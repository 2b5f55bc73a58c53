#include "host/gui/GuiStart.h"

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Who says that the toolkit's platform failed (null: nobody).
const char* g_program = "kvhost";

// The toolkit aborts the process when its platform does not start; while the application is made, such
// a fault ends the process with the window's status and a message the person can read.
void StartFault(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg) {
        if (g_program)
            std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        return;
    }
    if (g_program)
        std::fprintf(stderr, "%s: окно не открывается: графическая система не запускается (%s)\n", g_program,
                     message.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(kGuiCannotStart);
}

// The platform the toolkit will use: the one named by QT_QPA_PLATFORM, else the display's.
std::string PlatformName()
{
    if (const char* named = std::getenv("QT_QPA_PLATFORM"); named && *named) {
        std::string name = named;
        return name.substr(0, name.find_first_of(";:"));
    }
    if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland && *wayland)
        return "wayland";
    if (const char* x = std::getenv("DISPLAY"); x && *x)
        return "xcb";
    return {};
}

} // namespace

std::unique_ptr<QApplication> GuiStart(int& argc, char** argv, std::wstring& why, const char* program)
{
    g_program = program;
    const std::string platform = PlatformName();
    if (platform.empty()) {
        why = L"нет дисплея (переменные DISPLAY и WAYLAND_DISPLAY не заданы); запустите kvhost без --gui, "
              L"чтобы работать в терминале";
        return nullptr;
    }
    const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    if (QDir(plugins).entryList({QStringLiteral("libq%1*.so").arg(QString::fromStdString(platform))}).isEmpty()) {
        why = L"графическая платформа \"" + QString::fromStdString(platform).toStdWString()
              + L"\" не установлена (пакет qt6-qpa-plugins)";
        return nullptr;
    }
    QtMessageHandler previous = qInstallMessageHandler(StartFault);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    // The toolkit's own texts (file dialogs, standard buttons) in Russian, as the rest of the window.
    auto* russian = new QTranslator(app.get());
    if (russian->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(russian);
    return app;
}
