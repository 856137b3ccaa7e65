#pragma once

// The session of a test as the program's login leaves it, in one place: the user logged in
// (the attempt counted, then login() with the password), the login's key kept for a
// reconnect, the year's search path and its tables known to the cursors, and the globals the
// windows read: SysUsr (the user's row), SysKli (the firm's row), SysApp (year, firm,
// workstation and its process).
//
//     QVERIFY2(m_db.open(), qPrintable(m_db.error()));
//     QCOMPARE(zpv::test::TestSession::as(u"ADMIN"_qs), QString());
//     QCOMPARE(zpv::test::TestSession::as(u"PRODAJA"_qs, TestSession().firm(u"002"_qs)),
//     QString());

#include "db/pgwrite.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "platform/dyn.h"
#include "platform/globals.h"

#include <QObject>
#include <QRegularExpression>
#include <QString>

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
    // The year names a schema: only four digits reach the statement.
    if (!QRegularExpression(QStringLiteral("^\\d{4}$")).match(how.m_year).hasMatch())
        return QStringLiteral("no business year ") + how.m_year;
    const QString password = how.m_password.isEmpty() ? user : how.m_password;
    const ExecOutcome counted =
        pg->execParams(QStringLiteral("select funkcije.prijava_najava($1);"), {user}, false);
    if (!counted.ok)
        return counted.message.trimmed();
    const ExecOutcome in = pg->execParams(QStringLiteral("select * from funkcije.login($1, $2);"),
                                          {user, password}, false);
    if (!in.ok || !in.result)
        return in.message.trimmed();
    if (in.result->rows() != 1)
        return QStringLiteral("no row");
    in.result->goTop();
    TType *usr = record(u"SysUsr");
    usr->clear();
    usr->setData(in.result->getData());

    const ExecOutcome key = pg->exec(QStringLiteral("select funkcije.prijava_kljuc();"), false);
    if (!key.ok || !key.result || key.result->rows() < 1)
        return QStringLiteral("no login key: ") + key.message;
    if (const Result<void> kept = pg->addSessionStep(
            QStringLiteral("identity"), QStringLiteral("select funkcije.prijava_nastavi($1);"),
            {key.result->rawText(0, 0)}, TPostGre::StepKind::Identity);
        !kept)
        return kept.error().message;
    if (const Result<void> path = pg->addSessionStep(
            QStringLiteral("year"),
            QStringLiteral("set search_path to public, root, funkcije, posl") + how.m_year + u';');
        !path)
        return path.error().message;
    if (!PGSCHEMAADD(nullptr, QStringLiteral("root")) ||
        !PGSCHEMAADD(nullptr, QStringLiteral("posl") + how.m_year))
        return QStringLiteral("the cursors do not know the year's tables");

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

    TType *kli = record(u"SysKli");
    kli->clear();
    const ExecOutcome firm = pg->execParams(
        QStringLiteral("select * from klijenti where sifra=$1;"), {how.m_firm}, false);
    if (!firm.ok || !firm.result)
        return firm.message.trimmed();
    if (firm.result->rows() > 0) {
        firm.result->goTop();
        kli->setData(firm.result->getData());
    } else {
        // A firm the demo does not hold (a test's own): known by its code.
        kli->set(u"Sifra", how.m_firm);
    }
    return {};
}

} // namespace zpv::test
