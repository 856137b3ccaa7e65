#pragma once

// The session of a test as the program's login leaves it, in one place: the user logged in,
// the login's key kept for a reconnect, the year's search path and its tables known to the
// cursors, each through the program's own step (db/login.h), and the globals the
// windows read: SysUsr (the user's row), SysKli (the firm's row), SysApp (year, firm,
// workstation and its process).
//
//     QVERIFY2(m_db.open(), qPrintable(m_db.error()));
//     QCOMPARE(zpv::test::TestSession::as(u"ADMIN"_qs), QString());
//     QCOMPARE(zpv::test::TestSession::as(u"PRODAJA"_qs, TestSession().firm(u"002"_qs)),
//     QString());

#include "db/login.h"
#include "db/pgwrite.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "platform/dyn.h"
#include "platform/globals.h"

#include <QObject>
#include <QString>
#include <QTest>

namespace zpv::test {

class TestSession
{
public:
    // Logs the program's session (defaultConnection()) in as `user`, with the password of the
    // demo (the user's name), in the demo firm 001 and business year 2025: "" once the session
    // is ready, else the server's words ("no row" for a wrong name or password) or the step
    // that failed.
    static QString as(const QString &user) { return as(user, TestSession()); }
    // The same in another firm or year, with another password, workstation or main window:
    //     TestSession::as(u"ADMIN"_qs, TestSession().firm(u"002"_qs))
    static QString as(const QString &user, const TestSession &how);

    // The firm the user switched to, as KLIJENTI's choice of firm leaves it: SysKli from the
    // firm's row (a firm the demo does not hold, a test's own: its code alone), the user, the
    // year and the login kept. A refused read fails the running test.
    static void chooseFirm(const QString &code, CallerLine where = CallerLine());

    TestSession &firm(const QString &code)
    {
        m_firm = code;
        return *this;
    }
    TestSession &year(const QString &year)
    {
        m_year = year;
        return *this;
    }
    TestSession &password(const QString &password)
    {
        m_password = password;
        return *this;
    }
    // SysApp:WsId, the workstation's name as reports print it.
    TestSession &workstation(const QString &name)
    {
        m_workstation = name;
        return *this;
    }
    // Stands for SysApp:App and SysApp:DeskTop (a walker's main window).
    TestSession &desktop(QObject *window)
    {
        m_desktop = window;
        return *this;
    }

private:
    // SysKli from the firm's row: "" once read, else the server's words.
    static QString firmRow(const QString &code);
    static TType *record(QStringView name)
    {
        if (!TType::from(globalVariable(name)))
            setGlobalVariable(name, TType::newObject());
        return TType::from(globalVariable(name));
    }

    QString m_firm = QStringLiteral("001");
    QString m_year = QStringLiteral("2025");
    QString m_password;
    QString m_workstation = QStringLiteral("RADNA-01");
    QObject *m_desktop = nullptr;
};

inline QString TestSession::as(const QString &user, const TestSession &how)
{
    const auto pg = defaultConnection();
    if (!pg)
        return QStringLiteral("no database session");
    const QString password = how.m_password.isEmpty() ? user : how.m_password;
    const ExecOutcome in = login::checkPassword(*pg, QStringLiteral("*"), user, password, false);
    if (!in.ok || !in.result)
        return in.message.trimmed();
    if (in.result->rows() != 1)
        return QStringLiteral("no row");
    in.result->goTop();
    TType *usr = record(u"SysUsr");
    usr->clear();
    usr->setData(in.result->getData());
    if (const Result<void> kept = login::keepKey(*pg); !kept)
        return kept.error().message;
    if (!PGSCHEMAADD(pg.get(), QStringLiteral("root")))
        return QStringLiteral("the cursors do not know root's tables");
    if (const Result<void> year = login::enterYear(*pg, how.m_year); !year)
        return year.error().message;

    TType *app = record(u"SysApp");
    app->set(u"Godina", how.m_year);
    app->set(u"DefKlijent", how.m_firm);
    app->set(u"WsPid", pg->pid());
    app->set(u"WsId", how.m_workstation);
    if (how.m_desktop) {
        app->set(u"App", objectValue(how.m_desktop));
        app->set(u"DeskTop", objectValue(how.m_desktop));
    }
    const ExecOutcome length = pg->exec(
        QStringLiteral("select sadrzaj from postavke where sifra='artikli.duzina';"), false);
    if (length.ok && length.result && length.result->rows() > 0 &&
        !length.result->rawText(0, 0).trimmed().isEmpty())
        app->set(u"ArtLength", length.result->rawText(0, 0).trimmed().toInt());

    return firmRow(how.m_firm);
}

inline QString TestSession::firmRow(const QString &code)
{
    const auto pg = defaultConnection();
    if (!pg)
        return QStringLiteral("no database session");
    TType *kli = record(u"SysKli");
    kli->clear();
    const ExecOutcome firm =
        pg->execParams(QStringLiteral("select * from klijenti where sifra=$1;"), {code}, false);
    if (!firm.ok || !firm.result)
        return firm.message.trimmed();
    if (firm.result->rows() > 0) {
        firm.result->goTop();
        kli->setData(firm.result->getData());
    } else {
        kli->set(u"Sifra", code);
    }
    return {};
}

inline void TestSession::chooseFirm(const QString &code, CallerLine where)
{
    if (const QString failed = firmRow(code); !failed.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("the firm %1: %2").arg(code, failed)), where.file,
                     where.line);
}

} // namespace zpv::test
