#include "db/testsupport/serverattacks.h"

#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tresult.h"

namespace zpv::test {

namespace {

struct Answer
{
    bool ok = false;
    QString value; // the first column of the first row ("" without a row)
    QString message;
};

Answer ask(const std::shared_ptr<TPostGre> &conn, const QString &sql)
{
    const ExecOutcome out = conn->exec(sql, false);
    Answer a{out.ok, {}, out.message.trimmed()};
    if (out.ok && out.result && out.result->rows() > 0 && out.result->cols() > 0)
        a.value = out.result->rawText(0, 0);
    return a;
}

bool nothingFound(const Answer &a)
{
    return !a.ok || a.value.isEmpty() || a.value == u"0" || a.value == u"f";
}

// A session of the workstation role: no login, or logged in as the user.
std::shared_ptr<TPostGre> session(const TestDatabase &db, const QString &user)
{
    auto conn = db.connectAgain();
    if (!conn || !conn->exec(QStringLiteral("select logout();"), false).ok)
        return nullptr;
    if (user.isEmpty())
        return conn;
    return logIn(*conn, user, user).isEmpty() ? conn : nullptr;
}

} // namespace

QStringList runServerAttacks(const TestDatabase &db, const QList<ServerAttack> &attacks)
{
    QStringList faults;
    const auto truth = db.connectAsSuperuser();
    if (!truth || !truth->exec(QStringLiteral("set search_path to public, root, funkcije, posl2025;"),
                               false).ok)
        return {QStringLiteral("no superuser session")};
    const QList<std::pair<int, QString>> attackers{{ServerAttack::NoLogin, QString()},
                                                   {ServerAttack::Komerc, QStringLiteral("KOMERC")},
                                                   {ServerAttack::Prodaja, QStringLiteral("PRODAJA")}};
    for (const ServerAttack &a : attacks) {
        for (const auto &[flag, user] : attackers) {
            if (!(a.sessions & flag))
                continue;
            const QString who = a.name + QStringLiteral(", ")
                                + (user.isEmpty() ? QStringLiteral("no login") : user);
            const auto conn = session(db, user);
            if (!conn) {
                faults << who + QStringLiteral(": no session");
                continue;
            }
            conn->exec(QStringLiteral("set search_path to public, root, funkcije, posl2025;"), false);
            const Answer before = a.kind == ServerAttack::Write ? ask(truth, a.probe) : Answer{};
            const Answer attack = ask(conn, a.sql);
            conn->exec(QStringLiteral("rollback;"), false);
            if (a.kind == ServerAttack::Read) {
                if (!nothingFound(attack))
                    faults << who + QStringLiteral(": read ") + attack.value;
                continue;
            }
            const Answer after = ask(truth, a.probe);
            if (!before.ok || !after.ok)
                faults << who + QStringLiteral(": probe failed: ") + before.message + after.message;
            else if (before.value != after.value)
                faults << who + QStringLiteral(": changed ") + before.value + QStringLiteral(" -> ")
                              + after.value;
        }
        // The administrator's own session may do it.
        const QString who = a.name + QStringLiteral(", ADMIN");
        const auto admin = session(db, QStringLiteral("ADMIN"));
        if (!admin) {
            faults << who + QStringLiteral(": no session");
            continue;
        }
        admin->exec(QStringLiteral("set search_path to public, root, funkcije, posl2025;"), false);
        const bool refusedToAll = a.adminSql == u"-";
        const QString sql = a.adminSql.isEmpty() || refusedToAll ? a.sql : a.adminSql;
        admin->exec(QStringLiteral("begin;"), false);
        const Answer done = ask(admin, sql);
        if (refusedToAll) {
            if (a.kind == ServerAttack::Read ? !nothingFound(done) : done.ok)
                faults << who + QStringLiteral(": allowed");
        } else if (!done.ok) {
            faults << who + QStringLiteral(": refused: ") + done.message;
        } else if (a.kind == ServerAttack::Read && nothingFound(done)) {
            faults << who + QStringLiteral(": found nothing");
        } else if (a.kind == ServerAttack::Write && !a.adminCheck.isEmpty()
                   && ask(admin, a.adminCheck).value != u"t") {
            faults << who + QStringLiteral(": no effect");
        }
        admin->exec(QStringLiteral("rollback;"), false);
    }
    return faults;
}

} // namespace zpv::test
