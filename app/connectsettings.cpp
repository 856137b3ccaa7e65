#include "app/connectsettings.h"

#include "platform/folders.h"
#include "platform/settingsstore.h"

#include <cstdio>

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
    const QString passfile = environmentVariable(QStringLiteral("ZPV_PGPASSFILE"));
    if (!passfile.isEmpty())
        p.append({QStringLiteral("passfile"), passfile});
    p.append({QStringLiteral("connect_timeout"), QStringLiteral("10")});
    return p;
}

QString sessionSetUp()
{
    return QStringLiteral("set search_path to public, root, funkcije;set datestyle to sql, dmy;");
}

Result<bool> addConnection(const QString &entry, const QString &user)
{
    const std::optional<ConnectionEntry> parsed = parseConnectionEntry(entry);
    if (!parsed || connectionEntryText(*parsed) != entry || entry.contains(u';')
        || !readConnectionFields(parsed->naziv, parsed->host, parsed->port, parsed->db,
                                 parsed->klijent).error.isEmpty())
        return makeError(QStringLiteral("Neispravna konekcija: %1").arg(entry),
                         QStringLiteral("expected NAME=DATABASE$FIRM@HOST:PORT"));
    SettingsStore &store = settingsStore();
    bool written = false;
    QStringList list = splitConnectionList(store.read(applicationKey(), QStringLiteral("Connections")));
    if (!list.contains(entry)) {
        list << entry;
        if (!store.write(applicationKey(), QStringLiteral("Connections"), joinConnectionList(list)))
            return makeError(QStringLiteral("Postavke se ne mogu upisati."));
        written = true;
    }
    const QString userKey = applicationKey(QStringLiteral("Database"));
    if (!user.trimmed().isEmpty() && store.read(userKey, QStringLiteral("User")).trimmed().isEmpty()) {
        if (!store.write(userKey, QStringLiteral("User"), user.trimmed()))
            return makeError(QStringLiteral("Postavke se ne mogu upisati."));
        written = true;
    }
    return written;
}

int addConnectionCommand(const QStringList &arguments)
{
    QString entry;
    QString user;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == u"--add-connection" && i + 1 < arguments.size())
            entry = arguments.at(++i);
        else if (a == u"--db-user" && i + 1 < arguments.size())
            user = arguments.at(++i);
        else {
            std::fprintf(stderr, "usage: zpv --add-connection NAME=DATABASE$FIRM@HOST:PORT "
                                 "[--db-user ROLE]\n");
            return 2;
        }
    }
    const Result<bool> r = addConnection(entry, user);
    if (!r) {
        std::fprintf(stderr, "zpv: %s (%s)\n", qPrintable(r.error().message),
                     qPrintable(r.error().detail));
        return 1;
    }
    return 0;
}

} // namespace zpv::shell
