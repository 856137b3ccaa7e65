#include "app/shell.h"
#include "app/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zpv"));
    zpv::shell::appSys();
    zpv::shell::dbeSys();
    return zpv::shell::runMain();
}
