// kvmessage CAPTION TEXT: shows a failure of a program without a window of its own (the launcher) in a
// message box. Status 0 once the box was shown and closed; 5 (said nowhere) where no window can open,
// and the caller says the failure on standard error.

#include <QApplication>

#include "host/gui/GuiFailure.h"
#include "host/gui/GuiStart.h"

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const std::wstring caption = QString::fromLocal8Bit(argv[1]).toStdWString();
    const std::wstring text = QString::fromLocal8Bit(argv[2]).toStdWString();
    std::wstring why;
    int toolkitArgc = 1;
    auto app = GuiStart(toolkitArgc, argv, why, nullptr);
    if (!app)
        return kGuiCannotStart;
    GuiShowFailure(caption, text);
    return 0;
}
