#pragma once

#include "gui/webview.h"

#include <QCoreApplication>
#include <QtGlobal>

// Before QApplication: as the program prepares the engine, and offscreen there is no GPU.
inline void prepareWebEngineForTests()
{
    zpv::gui::prepareWebEngine();
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-gpu-compositing");
}

// A test main for test classes that open web views.
#define ZPV_WEBENGINE_TEST_MAIN(TestClass)                                                         \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        prepareWebEngineForTests();                                                                \
        QApplication app(argc, argv);                                                              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
