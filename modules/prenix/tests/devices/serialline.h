#pragma once

// The line exchange of the test terminal and the stand-in transfer program over a serial port:
// lines end in CR LF, a data block ends with the line "END".

#include <QByteArray>
#include <QDeadlineTimer>
#include <QSerialPort>

inline bool openPort(QSerialPort &port, const QString &name)
{
    port.setPortName(name);
    port.setBaudRate(QSerialPort::Baud9600);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    return port.open(QIODevice::ReadWrite);
}

// Reads until `buffer` holds `end`; false at the deadline.
inline bool readUntil(QSerialPort &port, QByteArray &buffer, const QByteArray &end, QDeadlineTimer deadline)
{
    while (!buffer.contains(end)) {
        if (deadline.hasExpired())
            return false;
        if (port.waitForReadyRead(200) || port.bytesAvailable() > 0)
            buffer += port.readAll();
    }
    return true;
}

inline bool send(QSerialPort &port, const QByteArray &bytes)
{
    if (port.write(bytes) != bytes.size())
        return false;
    while (port.bytesToWrite() > 0)
        if (!port.waitForBytesWritten(5000))
            return false;
    return true;
}
