#pragma once

#include "modules/prenix/prenix_export.h"

#include "platform/result.h"
#include "platform/value.h"

#include <QList>
#include <QStringList>

namespace zpv::prenix {

// A serial port offered for a transfer: its text in the port list and what the transfer
// command gets as @PORT (a COM port's number, else the device's path).
struct SerialPort
{
    QString text;
    Value id;
};

// The ports of the port lists from the serial ports' data texts ("COM3", "/dev/ttyUSB0"): each
// once, in the order of their numbers. COM3 shows as "3" and passes 3.
PRENIX_EXPORT QList<SerialPort> portRows(const QStringList &dataTexts);
// The serial ports the system lists (Qt Serial Port), as data texts.
PRENIX_EXPORT QStringList systemSerialPorts();

// The ports offered: those the system lists and those the settings name under
// "HKEY_LOCAL_MACHINE\HARDWARE\DEVICEMAP\SERIALCOMM" (values whose names hold "Device"; a
// pseudo-terminal or a port the system does not list goes there). `none` when the computer has
// no port at all: none listed, no value under that key.
struct SerialPortScan
{
    QList<SerialPort> ports;
    bool none = false;
};
PRENIX_EXPORT SerialPortScan scanSerialPorts(const QStringList &systemPorts);

// {{text, id}, ...} for a list field.
PRENIX_EXPORT Value portList(const QList<SerialPort> &ports);
// The key whose value "Port" remembers a terminal's last port.
PRENIX_EXPORT QString portKey(const QString &model, const QString &device);

// The model's transfer folder, which holds its transfer program: the folder set under the
// application key "Dodaci" (value "Folder"), else "Dodaci" in the program's folder; then the
// model's code.
PRENIX_EXPORT QString transferFolder(const QString &model);
// How long a transfer program may run, in seconds (value "Cekanje" under "Dodaci"; 300).
PRENIX_EXPORT int transferTimeout();

struct TransferCommand
{
    QString program; // the full path, inside the transfer folder
    QStringList arguments;
};

// The model's command template ("program;arguments") made into a program and its arguments:
// the arguments are split as a command line first and each filled with @EXEC, @PATH, @FILE and
// @PORT afterwards, so no value can add an argument. The program must lie in `folder`.
PRENIX_EXPORT Result<TransferCommand> transferCommand(const QString &commandTemplate, const QString &folder,
                                                      const QList<std::pair<QString, Value>> &params);

// Runs the program in `folder` and waits for its end, at most `timeoutSeconds`; a program that
// runs longer is stopped. Its exit code.
PRENIX_EXPORT Result<int> runTransfer(const TransferCommand &command, const QString &folder, int timeoutSeconds);

} // namespace zpv::prenix
