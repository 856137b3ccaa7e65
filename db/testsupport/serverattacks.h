#pragma once

// The server is the security boundary: what the shared workstation role can do from a plain
// connection, anyone can. A table of attacks runs each statement in the sessions an attacker
// has (no login, a limited user) and expects it refused with nothing changed, and the same
// action allowed to the administrator. A module adds the attacks on its own tables as rows of
// its own table and runs them with runServerAttacks().

#include <QString>
#include <QStringList>

namespace zpv::test {

class TestDatabase;

struct ServerAttack
{
    enum Session { NoLogin = 1, Komerc = 2, Prodaja = 4, Everyone = 7 };
    enum Kind {
        Write, // probe (read as the superuser) is the same before and after
        Read,  // the statement is refused or finds nothing (0, empty, NULL)
    };
    QString name;
    int sessions = Everyone;
    Kind kind = Write;
    QString sql;
    // Write: a superuser query whose answer the attack must not change.
    QString probe = {};
    // The administrator's form of the same action ("" = sql; "-" = refused to him as well), run
    // in a transaction that is rolled back; for a write, adminCheck (in that transaction) answers
    // true when the action took effect.
    QString adminSql = {};
    QString adminCheck = {};
};

// Runs every attack; answers one line per fault ("name, session: what happened").
QStringList runServerAttacks(const TestDatabase &db, const QList<ServerAttack> &attacks);

} // namespace zpv::test
