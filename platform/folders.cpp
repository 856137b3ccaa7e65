#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QSysInfo>
#include <QStandardPaths>
#include <QUuid>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace zpv {

QString programDir()
{
    if (!QCoreApplication::instance())
        return QDir::currentPath();
    QDir dir(QCoreApplication::applicationDirPath());
    if (dir.dirName() == u"bin")
        dir.cdUp();
    return dir.absolutePath();
}

bool runsAsSuperuser()
{
#if defined(Q_OS_UNIX)
    return geteuid() == 0;
#else
    return false;
#endif
}

QString userConfigDir()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + u"/.config";
    return base + u"/zpv";
}

QString userDataDir()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + u"/.local/share";
    return base + u"/zpv";
}

QString tempDir()
{
    return QDir::tempPath();
}

QString workDir(const QString &name)
{
    const QString dir = userDataDir() + u'/' + name;
    QDir().mkpath(dir);
    return dir;
}

QString uniqueFileName(const QString &dir, const QString &prefix, const QString &suffix)
{
    const QString unique = QUuid::createUuid().toString(QUuid::Id128).left(12);
    return dir + u'/' + prefix + unique + suffix;
}

QString environmentVariable(const QString &name)
{
    const QString upper = name.toUpper();
    QString value = qEnvironmentVariable(upper.toLatin1().constData());
    if (!value.isEmpty())
        return value;
    if (upper == u"USERNAME")
        return qEnvironmentVariable("USER");
    if (upper == u"COMPUTERNAME")
        return QSysInfo::machineHostName();
    if (upper == u"TEMP" || upper == u"TMP")
        return tempDir();
    return {};
}

QByteArray machineId()
{
    const QByteArray id = QSysInfo::machineUniqueId();
    return id.isEmpty() ? QSysInfo::machineHostName().toUtf8() : id;
}

} // namespace zpv
