// Stands in for an SP2 terminal's transfer program: "prijem PORT FILE" asks the terminal for
// its document and writes it to FILE, "slanje PORT FILE" sends FILE to the terminal, "visi"
// never ends. Ends with 1 when the transfer succeeded, as the real programs do.
#include "serialline.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QThread>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.value(1) == QLatin1String("visi")) {
        for (;;)
            QThread::sleep(60);
    }
    if (a.size() < 4)
        return 2;
    QSerialPort port;
    if (!openPort(port, a[2]))
        return 3;
    const QDeadlineTimer deadline(15000);
    QByteArray buffer;
    if (a[1] == QLatin1String("prijem")) {
        if (!send(port, "R\r\n") || !readUntil(port, buffer, "END\r\n", deadline))
            return 4;
        QSaveFile out(a[3]);
        if (!out.open(QIODevice::WriteOnly) || out.write(buffer.left(buffer.indexOf("END\r\n"))) < 0 || !out.commit())
            return 5;
        return 1;
    }
    if (a[1] == QLatin1String("slanje")) {
        QFile in(a[3]);
        if (!in.open(QIODevice::ReadOnly))
            return 5;
        if (!send(port, "W\r\n" + in.readAll() + "END\r\n") || !readUntil(port, buffer, "OK\r\n", deadline))
            return 4;
        return 1;
    }
    return 2;
}
