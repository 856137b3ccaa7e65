#pragma once

#include <QCoreApplication>
#include <QtGlobal>

#include <unistd.h>

// Before QApplication: the browser engine refuses to start its sandbox as root, and offscreen
// there is no GPU.
inline void prepareWebEngineForTests()
{
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-gpu-compositing");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// A test main for test classes that open web views.
#define ZPV_WEBENGINE_TEST_MAIN(TestClass)                                                       \
    int main(int argc, char **argv)                                                              \
    {                                                                                            \
        prepareWebEngineForTests();                                                              \
        QApplication app(argc, argv);                                                            \
        TestClass test;                                                                          \
        return QTest::qExec(&test, argc, argv);                                                  \
    }
