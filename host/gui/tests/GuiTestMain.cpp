// The window's tests run offscreen unless told otherwise: there is no display in CI.
#include <gtest/gtest.h>

#include <QApplication>

#include "host/Session.h"
#include "platform/nrx/NcEdHostCommands.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ncedRegisterHostCommands();
    kvhost::RegisterSessionCommands();
    return RUN_ALL_TESTS();
}
