// The server's side of users and rights: who is logged in can be set only by login(), a
// password only by its user or an administrator, and the menu follows the group's rights.

#include "db/testsupport/testdatabase.h"
#include "gui/testsupport/testsession.h"
#include "db/tpostgre.h"
#include "db/tresult.h"

#include <QtTest>

using namespace zpv;

class tst_BezbednostServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void identityIsSetOnlyByLogin_data();
    void identityIsSetOnlyByLogin();
    void loginIsPerSession();
    void leftoverSessionRowServesNobody();
    void reconnectContinuesWithTheKeyOnly();
    void roleSettingsHoldInEveryCopy();
    void keysAndSessionsEndWithTheUser_data();
    void keysAndSessionsEndWithTheUser();
    void passwordChanges_data();
    void passwordChanges();
    void firstAdministratorPassword();
    void menuFollowsTheGroupsRights_data();
    void menuFollowsTheGroupsRights();
    void keysRefuseASecondRow_data();
    void keysRefuseASecondRow();
    void placeRightsCoverEveryNumberingPlace();
    void rightsFollowChangesInOpenSessions();
    void keptPlansFollowRights();

private:
    QString text(const QString &sql, const std::shared_ptr<TPostGre> &conn = {});
    bool login(const QString &user, const QString &password);

    test::TestDatabase m_db;
    std::shared_ptr<TPostGre> m_super; // reads what the workstation role may not (the hashes)
};

void tst_BezbednostServer::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    m_super = m_db.connectAsSuperuser();
    QVERIFY(m_super && m_super->exec(QStringLiteral("set search_path to public, root, funkcije;"), false).ok);
    // The cases start from a plain session.
    cleanup();
}

void tst_BezbednostServer::cleanup()
{
    m_db.connection()->exec(QStringLiteral("rollback; select logout();"), false);
}

QString tst_BezbednostServer::text(const QString &sql, const std::shared_ptr<TPostGre> &conn)
{
    const ExecOutcome out = (conn ? conn : m_db.connection())->exec(sql, false);
    if (!out.ok || !out.result || out.result->rows() == 0)
        return out.ok ? QString() : QStringLiteral("ERROR ") + out.message;
    return out.result->rawText(0, 0);
}

bool tst_BezbednostServer::login(const QString &user, const QString &password)
{
    return test::TestSession::as(user, test::TestSession().password(password)).isEmpty();
}

// Whatever a plain session writes, log() and the administrator check answer no one.
void tst_BezbednostServer::identityIsSetOnlyByLogin_data()
{
    QTest::addColumn<QString>("attempt");
    QTest::addColumn<bool>("refused");
    QTest::newRow("set") << "set zpv.korisnik = '01';" << false;
    QTest::newRow("set_config") << "select set_config('zpv.korisnik', '01', false);" << false;
    QTest::newRow("session row") << "insert into prijava.sesija values (pg_backend_pid(), now(), '01');"
                                 << true;
    QTest::newRow("session table") << "delete from prijava.sesija;" << true;
    QTest::newRow("password hash")
        << "update root.korisnik set password = crypt('X', gen_salt('bf')) where sifra = '01';" << true;
    QTest::newRow("new user with a hash")
        << "insert into root.korisnik (sifra, grupa, username, password) values ('77', '001', 'X', 'h');"
        << true;
}

void tst_BezbednostServer::identityIsSetOnlyByLogin()
{
    QFETCH(QString, attempt);
    QFETCH(bool, refused);
    const ExecOutcome out = m_db.connection()->exec(attempt, false);
    QCOMPARE(!out.ok, refused);
    if (refused)
        QCOMPARE(out.sqlState, QStringLiteral("42501"));
    QCOMPARE(text(QStringLiteral("select coalesce(log(), '--');")), QStringLiteral("--"));
    QCOMPARE(text(QStringLiteral("select administrator()::text;")), QStringLiteral("false"));
}

void tst_BezbednostServer::loginIsPerSession()
{
    QVERIFY(login(QStringLiteral("admin"), QStringLiteral("admin")));
    QCOMPARE(text(QStringLiteral("select log();")), QStringLiteral("01"));
    const auto other = m_db.connectAgain();
    QVERIFY(other->exec(QStringLiteral("select logout();"), false).ok);
    QCOMPARE(text(QStringLiteral("select coalesce(log(), '--');"), other), QStringLiteral("--"));
    QVERIFY(!login(QStringLiteral("admin"), QStringLiteral("pogresna")));
    QCOMPARE(text(QStringLiteral("select coalesce(log(), '--');")), QStringLiteral("--"));
}

// A session row of this process id and start that this connection did not write (as one left by
// an ended connection whose pid came back) gives it no login, whatever sign it sets itself.
void tst_BezbednostServer::leftoverSessionRowServesNobody()
{
    const auto plain = m_db.connectAgain();
    QVERIFY(plain->exec(QStringLiteral("select logout();"), false).ok);
    const QString pid = text(QStringLiteral("select pg_backend_pid();"), plain);
    const ExecOutcome left = m_super->execParams(
        QStringLiteral("insert into prijava.sesija (pid, pocetak, korisnik) "
                       "select pid, backend_start, '01' from pg_stat_activity where pid = $1::int;"),
        {pid}, false);
    QVERIFY2(left.ok, qPrintable(left.message));
    QCOMPARE(text(QStringLiteral("select coalesce(log(), '--');"), plain), QStringLiteral("--"));
    QCOMPARE(text(QStringLiteral("select set_config('zpv.sesija', '', false); "
                                 "select coalesce(log(), '--') || cardinality(zastita.firme());"), plain),
             QStringLiteral("--0"));
    QVERIFY(m_super->execParams(QStringLiteral("delete from prijava.sesija where pid = $1::int;"), {pid}, false).ok);
}

// A new connection continues a login only with the key that login handed out.
void tst_BezbednostServer::reconnectContinuesWithTheKeyOnly()
{
    const auto plain = m_db.connectAgain();
    QVERIFY(plain->exec(QStringLiteral("select logout();"), false).ok);
    const auto resume = [&](const QString &key) {
        const ExecOutcome out = plain->execParams(QStringLiteral("select sesija_nastavi($1)::text;"), {key}, false);
        return out.ok && out.result && out.result->rawText(0, 0) == u"true";
    };
    QVERIFY(text(QStringLiteral("select coalesce(sesija_kljuc(), '--');")) == u"--"); // nobody logged in
    QVERIFY(login(QStringLiteral("KOMERC"), QStringLiteral("KOMERC")));
    const QString key = text(QStringLiteral("select sesija_kljuc();"));
    QCOMPARE(key.size(), 64);
    QVERIFY(!resume(QStringLiteral("0123")));
    QCOMPARE(text(QStringLiteral("select coalesce(log(), '--');"), plain), QStringLiteral("--"));
    QVERIFY(resume(key));
    QCOMPARE(text(QStringLiteral("select log();"), plain), QStringLiteral("02"));
    // The key moved on with the login; logging out ends it.
    QVERIFY(plain->exec(QStringLiteral("select logout();"), false).ok);
    QVERIFY(!resume(key));
    QCOMPARE(text(QStringLiteral("select coalesce(log(), '--');"), plain), QStringLiteral("--"));
}

// The workstation role's settings in the database hold in a copy of it too (this test's own
// database is a clone of the template): bound parameters stay out of the server's log, and a
// transaction left idle ends after 30 s.
void tst_BezbednostServer::roleSettingsHoldInEveryCopy()
{
    QCOMPARE(text(QStringLiteral(
                 "select current_setting('idle_in_transaction_session_timeout') || ' ' || "
                 "current_setting('log_parameter_max_length') || ' ' || "
                 "current_setting('log_parameter_max_length_on_error');")),
             QStringLiteral("30s 0 0"));
}

void tst_BezbednostServer::keysAndSessionsEndWithTheUser_data()
{
    QTest::addColumn<QString>("who"); // "admin", "self" (the user's first connection), "super"
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("undo");
    QTest::addColumn<bool>("keyContinues");
    QTest::addColumn<bool>("firstStays");
    QTest::addColumn<bool>("secondStays");
    QTest::newRow("set inactive") << "admin"
                                  << "update korisnik set status = false where sifra = '77'"
                                  << "update korisnik set status = true where sifra = '77'" << false
                                  << false << false;
    QTest::newRow("group inactive")
        << "super"
        << "update root.korisnik_grupa set status = false where sifra = '002'"
        << "update root.korisnik_grupa set status = true where sifra = '002'" << false << true
        << true;
    QTest::newRow("password set by the administrator") << "admin"
                                                       << "select korisnik_lozinka('77', 'druga')"
                                                       << "" << false << false << false;
    QTest::newRow("password changed by himself") << "self"
                                                 << "select korisnik_lozinka('77', 'druga')"
                                                 << "" << true << true << false;
    QTest::newRow("deleted") << "admin"
                             << "select korisnik_brisi('77')"
                             << "" << false << false << false;
}

// A user set inactive, given a new password or deleted is logged out on every connection and
// no reconnect key of his continues (his own change keeps the connection he made it from); a
// key of an inactive group's user continues nothing either.
void tst_BezbednostServer::keysAndSessionsEndWithTheUser()
{
    QFETCH(QString, who);
    QFETCH(QString, change);
    QFETCH(QString, undo);
    QFETCH(bool, keyContinues);
    QFETCH(bool, firstStays);
    QFETCH(bool, secondStays);
    const auto admin = m_db.connectAgain();
    QVERIFY(admin);
    QVERIFY(
        admin
            ->exec(QStringLiteral("select korisnik_brisi('77') from korisnik where sifra = '77';"
                                  "select korisnik_dodaj('77', '002', 'PROBA');"
                                  "select korisnik_lozinka('77', 'proba');"),
                   false)
            .ok);
    const auto proba = [&] {
        auto c = m_db.connectAgain();
        return c && c->exec(QStringLiteral("select logout();"), false).ok &&
                       test::logIn(*c, QStringLiteral("PROBA"), QStringLiteral("proba")).isEmpty()
                   ? c
                   : nullptr;
    };
    const auto first = proba();
    const auto second = proba();
    QVERIFY(first && second);
    const QString key = text(QStringLiteral("select funkcije.prijava_kljuc();"), first);
    QCOMPARE(key.size(), 64);

    const auto by = who == u"admin" ? admin : who == u"self" ? first : m_super;
    const ExecOutcome done = by->exec(change, false);
    QVERIFY2(done.ok, qPrintable(done.message));
    const QString logged = QStringLiteral("select coalesce(log(), '--');");
    QCOMPARE(text(logged, first), firstStays ? QStringLiteral("77") : QStringLiteral("--"));
    QCOMPARE(text(logged, second), secondStays ? QStringLiteral("77") : QStringLiteral("--"));
    const auto later = m_db.connectAgain();
    QVERIFY(later && later->exec(QStringLiteral("select logout();"), false).ok);
    QCOMPARE(text(QStringLiteral("select funkcije.prijava_nastavi('%1')::text;").arg(key), later),
             keyContinues ? QStringLiteral("true") : QStringLiteral("false"));
    QCOMPARE(text(logged, later), keyContinues ? QStringLiteral("77") : QStringLiteral("--"));

    if (!undo.isEmpty())
        QVERIFY(by->exec(undo, false).ok);
    QVERIFY(
        admin
            ->exec(QStringLiteral("select korisnik_brisi('77') from korisnik where sifra = '77';"),
                   false)
            .ok);
}

void tst_BezbednostServer::passwordChanges_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("nobody, administrator") << "" << "" << "01" << false;
    QTest::newRow("nobody, user") << "" << "" << "02" << false;
    QTest::newRow("user, administrator") << "KOMERC" << "KOMERC" << "01" << false;
    QTest::newRow("user, himself") << "KOMERC" << "KOMERC" << "02" << true;
    QTest::newRow("administrator, user") << "ADMIN" << "ADMIN" << "02" << true;
}

void tst_BezbednostServer::passwordChanges()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, target);
    QFETCH(bool, allowed);
    if (!user.isEmpty())
        QVERIFY(login(user, password));
    const QString hash = QStringLiteral("select password from korisnik where sifra = '%1';").arg(target);
    const QString before = text(hash, m_super);
    const ExecOutcome out = m_db.connection()->execParams(
        QStringLiteral("select korisnik_lozinka($1, $2);"), {target, QStringLiteral("nova")}, false);
    QCOMPARE(out.ok, allowed);
    const QString after = text(hash, m_super);
    QCOMPARE(after != before, allowed);
    if (!allowed) {
        QCOMPARE(out.sqlState, QStringLiteral("42501"));
        return;
    }
    // The new password logs in; the old one is put back for the next case.
    QVERIFY(login(target == u"01" ? QStringLiteral("ADMIN") : QStringLiteral("KOMERC"), QStringLiteral("NOVA")));
    QVERIFY(m_db.connection()->execParams(QStringLiteral("select korisnik_lozinka($1, $2);"),
                                          {target, target == u"01" ? QStringLiteral("admin") : QStringLiteral("komerc")},
                                          false).ok);
}

// A new installation: zpvdb create lets the first administrator's password be set once from
// any session (nobody else's); the rows of the users decide nothing.
void tst_BezbednostServer::firstAdministratorPassword()
{
    const QString saved = text(QStringLiteral("select password from root.korisnik where sifra='01';"), m_super);
    const auto set = [&](const QString &user) {
        return m_db.connection()->execParams(QStringLiteral("select korisnik_lozinka($1, $2);"),
                                             {user, QStringLiteral("prva")}, false).ok;
    };
    // Without the flag, no administrator having a password opens nothing.
    QVERIFY(m_super->exec(QStringLiteral("update root.korisnik set password=null where grupa='001';"), false).ok);
    QVERIFY(!set(QStringLiteral("01")));
    QVERIFY(m_super->exec(QStringLiteral("update zastita.instalacija set prvi_administrator=true;"), false).ok);
    QVERIFY(!set(QStringLiteral("02")));
    QVERIFY(set(QStringLiteral("01")));
    QVERIFY(!set(QStringLiteral("01"))); // once only
    QCOMPARE(text(QStringLiteral("select prvi_administrator::text from zastita.instalacija;"), m_super),
             QStringLiteral("false"));
    QVERIFY(m_super->execParams(QStringLiteral("update root.korisnik set password=$1 where sifra='01';"), {saved},
                                false).ok);
    QVERIFY(login(QStringLiteral("admin"), QStringLiteral("admin")));
}

// The rows of the menu view for each demo user: the administrators every active row, the
// commercial clerk the program's menu, "O programu", the partners, items, documents and goods
// menus with what is below them, the sales clerk the shops' sales instead of the goods.
void tst_BezbednostServer::menuFollowsTheGroupsRights_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("expected");
    QTest::newRow("administrator") << "ADMIN" << "select sifra from meniji where status";
    QTest::newRow("commercial clerk")
        << "KOMERC"
        << "select sifra from meniji where status and (sifra in (1, 2, 21) or "
           "1 in (sifra, pripada) or 1200 in (sifra, pripada) or 1300 in (sifra, pripada) "
           "or 1500 in (sifra, pripada) or 2000 in (sifra, pripada))";
    QTest::newRow("sales clerk")
        << "PRODAJA"
        << "select sifra from meniji where status and (sifra in (1, 2, 21) or "
           "1 in (sifra, pripada) or 1200 in (sifra, pripada) or 1300 in (sifra, pripada) "
           "or 1500 in (sifra, pripada) or 2500 in (sifra, pripada))";
}

void tst_BezbednostServer::menuFollowsTheGroupsRights()
{
    QFETCH(QString, user);
    QFETCH(QString, expected);
    QVERIFY(login(user, user));
    QCOMPARE(text(QStringLiteral("select string_agg(sifra::text, ',' order by sifra) from view_korisnik_grupa_meni;")),
             text(QStringLiteral("select string_agg(sifra::text, ',' order by sifra) from (%1) r;").arg(expected)));
    QVERIFY(text(QStringLiteral("select count(*) from view_korisnik_grupa_meni where sifra in (600, 601, 602);"))
            == (user == u"ADMIN" ? u"3" : u"0"));
}

void tst_BezbednostServer::keysRefuseASecondRow_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("menu right") << "insert into korisnik_grupa_meni (grupa, meni, status) values ('001', 600, true);";
    QTest::newRow("document-kind right") << "insert into korisnik_grupa_vd (grupa, vd, status) values ('002', '201', true);";
    QTest::newRow("group code") << "insert into korisnik_grupa (sifra, naziv) values ('002', 'Druga');";
    QTest::newRow("user code") << "select korisnik_dodaj('02', '001', 'NOVI');";
    QTest::newRow("login name as the login reads it") << "select korisnik_dodaj('03', '001', ' komerc');";
    QTest::newRow("firm right") << "insert into korisnik_grupa_klijent values ('002', '001', false);";
}

void tst_BezbednostServer::keysRefuseASecondRow()
{
    QFETCH(QString, sql);
    QVERIFY(login(QStringLiteral("ADMIN"), QStringLiteral("admin")));
    const ExecOutcome out = m_db.connection()->exec(sql, false);
    QVERIFY(!out.ok);
    QCOMPARE(out.sqlState, QStringLiteral("23505"));
}

// The places the rights list offers are the places that number documents, of every kind, each
// with a row id of its own.
void tst_BezbednostServer::placeRightsCoverEveryNumberingPlace()
{
    QVERIFY(login(QStringLiteral("ADMIN"), QStringLiteral("admin")));
    QCOMPARE(text(QStringLiteral(
                 "select count(*) from root.klijenti k cross join lateral funkcije.mbroj(k.sifra) m "
                 "where not exists (select 1 from view_korisnik_mbroj v "
                 "where v.klijent=m.klijent and v.tip=m.tip and v.sifra=m.sifra);")),
             QStringLiteral("0"));
    QCOMPARE(text(QStringLiteral("select string_agg(distinct tip, '' order by tip) from view_korisnik_mbroj "
                                 "where klijent='001';")),
             text(QStringLiteral("select string_agg(distinct tip, '' order by tip) from funkcije.mbroj('001');")));
    QVERIFY(text(QStringLiteral("select string_agg(distinct tip, '' order by tip) from view_korisnik_mbroj;")).contains(u'M'));
    QCOMPARE(text(QStringLiteral("select count(*) - count(distinct oid) + count(*) filter (where oid is null) "
                                 "from view_korisnik_mbroj;")),
             QStringLiteral("0"));
}

// The rights a session found at its login follow a change from its commit on, in the sessions
// already logged in: a firm forbidden to the group, a kind's right, a new firm, a user moved to
// another group.
void tst_BezbednostServer::rightsFollowChangesInOpenSessions()
{
    QVERIFY(login(QStringLiteral("KOMERC"), QStringLiteral("KOMERC")));
    const QString rights = QStringLiteral(
        "select array_to_string(zastita.firme(), ',') || '/' || array_to_string(zastita.vrste_izuzete(), ',') "
        "|| '/' || (select string_agg(distinct klijent, ',' order by klijent) from magacini);");
    const auto change = [this](const char *sql) {
        const ExecOutcome out = m_super->exec(QString::fromLatin1(sql), false);
        return out.ok ? QString() : out.message;
    };
    QCOMPARE(text(rights), QStringLiteral("001,003/201,301/001,003"));
    QCOMPARE(change("begin; update korisnik_grupa_klijent set status = false "
                    "where grupa = '002' and klijent = '001';"),
             QString());
    QCOMPARE(text(rights), QStringLiteral("001,003/201,301/001,003")); // not committed yet
    QCOMPARE(change("commit;"), QString());
    QCOMPARE(text(rights), QStringLiteral("003/201,301/003"));
    QCOMPARE(change("update korisnik_grupa_vd set status = false where grupa = '002' and vd = '201';"), QString());
    QCOMPARE(text(rights), QStringLiteral("003/301/003"));
    QCOMPARE(change("insert into klijenti (sifra) values ('004');"), QString());
    QCOMPARE(text(rights), QStringLiteral("003,004/301/003"));
    QCOMPARE(change("update korisnik set grupa = '001' where sifra = '02';"), QString());
    QCOMPARE(text(rights), QStringLiteral("001,002,003,004//001,002,003"));
    // Back as the other cases found it.
    QCOMPARE(change("update korisnik set grupa = '002' where sifra = '02';"
                    "delete from klijenti where sifra = '004';"
                    "update korisnik_grupa_vd set status = true where grupa = '002' and vd = '201';"
                    "update korisnik_grupa_klijent set status = true where grupa = '002' and klijent = '001';"),
             QString());
    QCOMPARE(text(rights), QStringLiteral("001,003/201,301/001,003"));
}

// The policies' rights are constants of a plan: a plan kept across statements (a prepared
// statement, a statement of a server function) is made again when they change, at a login, a
// change of the rights by another session and a logout.
void tst_BezbednostServer::keptPlansFollowRights()
{
    const auto conn = m_db.connection();
    QVERIFY(conn->exec(QStringLiteral("set plan_cache_mode = force_generic_plan;"
                                      "prepare firme_magacina as select coalesce(string_agg(distinct klijent, ',' "
                                      "order by klijent), '-') from magacini;"),
                       false)
                .ok);
    const QString kept = QStringLiteral("execute firme_magacina;");
    const auto change = [this](const char *sql) {
        const ExecOutcome out = m_super->exec(QString::fromLatin1(sql), false);
        return out.ok ? QString() : out.message;
    };
    QCOMPARE(text(kept), QStringLiteral("-"));
    QVERIFY(login(QStringLiteral("KOMERC"), QStringLiteral("KOMERC")));
    QCOMPARE(text(kept), QStringLiteral("001,003"));
    QCOMPARE(change("update korisnik_grupa_klijent set status = false where grupa = '002' and klijent = '001';"),
             QString());
    QCOMPARE(text(kept), QStringLiteral("003"));
    QCOMPARE(change("update korisnik_grupa_klijent set status = true where grupa = '002' and klijent = '001';"),
             QString());
    QCOMPARE(text(kept), QStringLiteral("001,003"));
    QVERIFY(conn->exec(QStringLiteral("select logout();"), false).ok);
    QCOMPARE(text(kept), QStringLiteral("-"));
    QVERIFY(login(QStringLiteral("admin"), QStringLiteral("admin")));
    QCOMPARE(text(kept), QStringLiteral("001,002,003"));
    QVERIFY(conn->exec(QStringLiteral("deallocate firme_magacina; reset plan_cache_mode;"), false).ok);
}

QTEST_GUILESS_MAIN(tst_BezbednostServer)
#include "tst_server.moc"
