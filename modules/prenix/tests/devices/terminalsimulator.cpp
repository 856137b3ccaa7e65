// A terminal at the other end of a pseudo-terminal pair: "salje PORT FILE" answers the read
// request with FILE's lines, "prima PORT FILE" keeps what the program sends in FILE. Ends with
// 0 when it has served one transfer.
#include "serialline.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4)
        return 2;
    QSerialPort port;
    if (!openPort(port, a[2]))
        return 3;
    const QDeadlineTimer deadline(60000);
    QByteArray buffer;
    if (a[1] == QLatin1String("salje")) {
        QFile data(a[3]);
        if (!data.open(QIODevice::ReadOnly) || !readUntil(port, buffer, "R\r\n", deadline))
            return 4;
        return send(port, data.readAll() + "END\r\n") ? 0 : 5;
    }
    if (a[1] == QLatin1String("prima")) {
        if (!readUntil(port, buffer, "END\r\n", deadline) || !buffer.startsWith("W\r\n"))
            return 4;
        QSaveFile out(a[3]);
        if (!out.open(QIODevice::WriteOnly) || out.write(buffer.mid(3, buffer.indexOf("END\r\n") - 3)) < 0 ||
            !out.commit())
            return 5;
        return send(port, "OK\r\n") ? 0 : 5;
    }
    return 2;
}
