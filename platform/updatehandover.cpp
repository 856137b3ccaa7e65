#include "platform/updatehandover.h"

#include "platform/eventlog.h"
#include "platform/folders.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace zpv {

QString updateScriptPath()
{
#if defined(_WIN32)
    return QDir::toNativeSeparators(programDir() + QStringLiteral("/Update/Update.vbs"));
#else
    return programDir() + QStringLiteral("/Update/update.sh");
#endif
}

bool startUpdateScript()
{
    const QString script = updateScriptPath();
    if (!QFileInfo(script).isFile()) {
        eventLog().write(EventLog::Type::Warning, QStringLiteral("update script missing: ") + script);
        return false;
    }
#if defined(_WIN32)
    const bool started = QProcess::startDetached(QStringLiteral("WScript.exe"),
                                                 {script, QStringLiteral("//I"), QStringLiteral("//Nologo")});
#else
    const bool started = QProcess::startDetached(QStringLiteral("/bin/sh"), {script});
#endif
    if (!started)
        eventLog().write(EventLog::Type::Warning, QStringLiteral("update script not started: ") + script);
    return started;
}

} // namespace zpv
