#pragma once

// What the device exchange tests share: the stand-in transfer program installed in the SP2
// model's transfer folder, and a pair of pseudo-terminals made by socat.

#include "modules/prenix/devices/terminaltransfer.h"
#include "platform/settingsstore.h"
#include "platform/testsupport/outsideprogram.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace zpv::test {

// Copies the stand-in under the seeded command's program name into `dir`/Dodaci/SP2 and makes
// that folder the transfer folders' base in the settings.
inline bool installTransferStub(const QTemporaryDir &dir, SettingsStore &store)
{
    const QString sp2 = dir.filePath(QStringLiteral("Dodaci/SP2"));
    const QString program = sp2 + QStringLiteral("/sp2prenos");
    return QDir().mkpath(sp2) && QFile::copy(QStringLiteral(TRANSFER_STUB), program)
           && QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
           && store.write(applicationKey(QStringLiteral("Dodaci")), QStringLiteral("Folder"),
                          dir.filePath(QStringLiteral("Dodaci")));
}

// Two pseudo-terminals joined by socat: the program's end and the terminal's end, as links in
// a folder; socat ends with the object.
class PseudoTerminals
{
public:
    ~PseudoTerminals()
    {
        if (m_socat.state() != QProcess::NotRunning) {
            m_socat.terminate();
            m_socat.waitForFinished(5000);
        }
    }

    bool start(const QTemporaryDir &dir)
    {
        if (m_socat.state() != QProcess::NotRunning)
            return true;
        if (!requireProgram(QStringLiteral("socat")))
            return false;
        // Names of this process's own: a port's lock file is named after the port.
        const QString pid = QString::number(QCoreApplication::applicationPid());
        program = dir.filePath(QStringLiteral("ttyProgram") + pid);
        terminal = dir.filePath(QStringLiteral("ttyTerminal") + pid);
        m_socat.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + program,
                                                QStringLiteral("pty,raw,echo=0,link=") + terminal});
        QDeadlineTimer deadline(10000);
        while (!(QFile::exists(program) && QFile::exists(terminal)) && !deadline.hasExpired())
            QTest::qWait(50);
        return QFile::exists(program) && QFile::exists(terminal);
    }

    QString program, terminal;

private:
    QProcess m_socat;
};

} // namespace zpv::test
