#include "app/connectsettings.h"

#include "platform/settingsstore.h"

namespace zpv::shell {

QList<std::pair<QString, QString>> connectParams(const ConnectionEntry &entry)
{
    QList<std::pair<QString, QString>> p;
    p.append({QStringLiteral("host"), entry.host.trimmed()});
    p.append({QStringLiteral("port"), entry.port.trimmed()});
    p.append({QStringLiteral("dbname"), entry.db.trimmed()});
    const QString user = settingsStore().read(applicationKey(QStringLiteral("Database")),
                                              QStringLiteral("User"));
    if (!user.isEmpty())
        p.append({QStringLiteral("user"), user});
    const QByteArray passfile = qgetenv("ZPV_PGPASSFILE");
    if (!passfile.isEmpty())
        p.append({QStringLiteral("passfile"), QString::fromLocal8Bit(passfile)});
    p.append({QStringLiteral("connect_timeout"), QStringLiteral("10")});
    return p;
}

} // namespace zpv::shell
