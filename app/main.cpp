#include "app/connectsettings.h"
#include "app/shell.h"
#include "app/startup.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstring>

int main(int argc, char *argv[])
{
    // Setting up a connection needs no window system.
    if (argc > 1 && std::strcmp(argv[1], "--add-connection") == 0) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("zpv"));
        return zpv::shell::addConnectionCommand(QCoreApplication::arguments());
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zpv"));
    zpv::shell::appSys();
    zpv::shell::dbeSys();
    return zpv::shell::runMain();
}
