#include "modules/prenix/devices/terminaltransfer.h"

#include "gui/arkon/registry.h"
#include "gui/arkon/tquery.h"
#include "platform/folders.h"
#include "platform/modalservice.h"
#include "platform/settingsstore.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <QTimer>

#include <algorithm>

namespace zpv::prenix {

namespace {

const QString kSerialComm = QStringLiteral("HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM");

// The number a port is ordered by: a COM port's, else the digits its name ends with.
qint64 portNumber(const QString &data)
{
    static const QRegularExpression tail(QStringLiteral("([0-9]+)$"));
    const auto m = tail.match(data);
    return m.hasMatch() ? m.captured(1).left(9).toLongLong() : -1;
}

bool isComPort(const QString &data)
{
    static const QRegularExpression com(QStringLiteral("^COM[0-9]+$"), QRegularExpression::CaseInsensitiveOption);
    return com.match(data).hasMatch();
}

} // namespace

QList<SerialPort> portRows(const QStringList &dataTexts)
{
    QStringList data;
    for (const QString &d : dataTexts)
        if (!d.trimmed().isEmpty() && !data.contains(d.trimmed()))
            data << d.trimmed();
    std::stable_sort(data.begin(), data.end(), [](const QString &a, const QString &b) {
        const qint64 na = portNumber(a), nb = portNumber(b);
        return na != nb ? na < nb : a < b;
    });
    QList<SerialPort> rows;
    for (const QString &d : data) {
        if (isComPort(d))
            rows << SerialPort{d.mid(3).leftJustified(10, u' '), Value(double(d.mid(3).toInt()))};
        else
            rows << SerialPort{d.leftJustified(10, u' '), Value(d)};
    }
    return rows;
}

QStringList systemSerialPorts()
{
    QStringList data;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        data << (isComPort(info.portName()) ? info.portName() : info.systemLocation());
    return data;
}

SerialPortScan scanSerialPorts(const QStringList &systemPorts)
{
    QStringList data = systemPorts;
    const SettingsStore &store = settingsStore();
    const QStringList names = store.valueNames(kSerialComm);
    // The store keeps value names without regard to case, as the registry compares them.
    for (const QString &name : names)
        if (name.contains(u"Device", Qt::CaseInsensitive))
            data << store.read(kSerialComm, name);
    return {portRows(data), systemPorts.isEmpty() && names.isEmpty()};
}

Value portList(const QList<SerialPort> &ports)
{
    ValueList rows;
    for (const SerialPort &p : ports)
        rows.push_back(Value::list(Value(p.text), p.id));
    return Value::array(std::move(rows));
}

QString portKey(const QString &model, const QString &device)
{
    return applicationKey(model + u'\\' + device);
}

QString transferFolder(const QString &model)
{
    QString base = settingsStore().read(applicationKey(u"Dodaci"_qs), u"Folder"_qs).trimmed();
    if (base.isEmpty())
        base = QDir(programDir()).filePath(u"Dodaci"_qs);
    return QDir(base).filePath(model.trimmed());
}

int transferTimeout()
{
    const Value v = regReadEntry(applicationKey(u"Dodaci"_qs), u"Cekanje"_qs);
    const int seconds = v.isNumber() ? v.toInt() : v.text().trimmed().toInt();
    return seconds > 0 ? seconds : 300;
}

Result<TransferCommand> transferCommand(const QString &commandTemplate, const QString &folder,
                                        const QList<std::pair<QString, Value>> &params)
{
    const qsizetype cut = commandTemplate.indexOf(u';');
    const QString programPart = commandTemplate.left(cut).trimmed();
    if (cut < 0 || programPart.isEmpty())
        return makeError(QStringLiteral("Komanda za prenos nije zadata."),
                         QStringLiteral("Komanda \"%1\" nema program i \";\".").arg(commandTemplate));
    TQuery fill;
    for (const auto &[name, value] : params)
        fill.setParam(name, value);
    TransferCommand command;
    for (const QString &argument : QProcess::splitCommand(commandTemplate.mid(cut + 1)))
        command.arguments << fill.expand(argument);
    const QStringList programParts = QProcess::splitCommand(programPart);
    const QString program = fill.expand(programParts.isEmpty() ? programPart : programParts.first());
    const QFileInfo dir(folder);
    const QFileInfo file(QDir(folder).absoluteFilePath(program));
    const QString dirPath = dir.canonicalFilePath();
    const QString filePath = file.canonicalFilePath();
    if (dirPath.isEmpty() || filePath.isEmpty() || !file.isFile())
        return makeError(QStringLiteral("Program za prenos %1 ne postoji.").arg(file.absoluteFilePath()));
    // Only the programs installed in the model's folder run: the command comes from the
    // database, not from the one who may start them.
    if (!filePath.startsWith(dirPath + u'/') || !QFileInfo(filePath).isExecutable())
        return makeError(QStringLiteral("Program za prenos %1 nije program iz foldera %2.").arg(program, folder));
    command.program = filePath;
    return command;
}

Result<int> runTransfer(const TransferCommand &command, const QString &folder, int timeoutSeconds)
{
    QProcess process;
    process.setProgram(command.program);
    process.setArguments(command.arguments);
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            loop.quit();
    });
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    // The window waits for the transfer, as the terminal does; it keeps painting meanwhile.
    modalService().setWaitCursor(true);
    process.start();
    timer.start(std::max(1, timeoutSeconds) * 1000);
    if (process.state() != QProcess::NotRunning || process.error() != QProcess::FailedToStart)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    modalService().setWaitCursor(false);
    if (process.error() == QProcess::FailedToStart)
        return makeError(QStringLiteral("Program za prenos %1 nije pokrenut.").arg(command.program),
                         process.errorString());
    if (timedOut && process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
        return makeError(QStringLiteral("Program za prenos %1 nije završio posao za %2 s i zaustavljen je.")
                             .arg(QFileInfo(command.program).fileName())
                             .arg(timeoutSeconds));
    }
    if (process.exitStatus() == QProcess::CrashExit)
        return makeError(QStringLiteral("Program za prenos %1 je prekinut.").arg(QFileInfo(command.program).fileName()),
                         process.errorString());
    return process.exitCode();
}

} // namespace zpv::prenix
