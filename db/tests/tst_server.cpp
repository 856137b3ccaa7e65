#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tresult.h"

#include <QProcess>
#include <QtTest>

using namespace zpv;
using namespace zpv::test;

class tst_Server : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void login_data();
    void login();
    void functions_data();
    void functions();
    void passwordHashCost();
    void yearOpeningCopiesTheModelYear();
    void ddlForEveryYear();
    void sortKeyKeepsTheCollationOrder_data();
    void sortKeyKeepsTheCollationOrder();
    void codesLeftToTheServerNeverCollide_data();
    void codesLeftToTheServerNeverCollide();

private:
    test::TestDatabase m_db;
};

void tst_Server::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // scratch tables, a year's DDL
}

void tst_Server::login_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("demo administrator") << "ADMIN" << "ADMIN" << true;
    QTest::newRow("trimmed and upper-cased") << " admin " << "admin " << true;
    QTest::newRow("wrong password") << "ADMIN" << "ADMIN2" << false;
    QTest::newRow("unknown user") << "NEMA" << "ADMIN" << false;
    QTest::newRow("hostile text") << "ADMIN' or '1'='1" << "x' or '1'='1" << false;
}

void tst_Server::login()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    auto conn = m_db.connection();
    QVERIFY(
        conn->execParams(QStringLiteral("select funkcije.prijava_najava($1);"), {user}, false).ok);
    const ExecOutcome out = conn->execParams(QStringLiteral("select * from login($1, $2);"),
                                             {user, password}, false);
    QVERIFY2(out.ok, qPrintable(out.message));
    QCOMPARE(out.result->rows(), accepted ? 1 : 0);
    if (accepted) {
        QCOMPARE(out.result->fieldGet(Value("sifra")).text(), QStringLiteral("01"));
        QVERIFY(out.result->isNull(0, out.result->fieldNumber(Value("password")) - 1));
        QCOMPARE(scalar("select log();"), QStringLiteral("01"));
        QVERIFY(exec("select logout();"));
    }
    QCOMPARE(scalar("select coalesce(log(), '--');"), QStringLiteral("--"));
}

void tst_Server::functions_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::newRow("eoy") << "select to_char(eoy('2024-02-10'), 'YYYY-MM-DD');" << "2024-12-31";
    QTest::newRow("eom leap") << "select to_char(eom('2024-02-10'), 'YYYY-MM-DD');" << "2024-02-29";
    QTest::newRow("eom december") << "select to_char(eom('2023-12-01'), 'YYYY-MM-DD');" << "2023-12-31";
    QTest::newRow("modul97 a") << "select modul97('1600000000000001');" << "73";
    QTest::newRow("modul97 b") << "select modul97('2650000000001234');" << "88";
    QTest::newRow("modul97 c") << "select modul97('3550000012345678');" << "22";
    QTest::newRow("modul97 not digits") << "select coalesce(modul97('16x0000000000001'), 'null');"
                                        << "null";
    QTest::newRow("jmbg valid") << "select jmbg_check('0101990710008')::text;" << "true";
    QTest::newRow("jmbg valid b") << "select jmbg_check('1503985710002')::text;" << "true";
    QTest::newRow("jmbg control") << "select jmbg_check('0101990710009')::text;" << "false";
    QTest::newRow("jmbg date") << "select jmbg_check('3102022715001')::text;" << "false";
    QTest::newRow("jmbg short") << "select jmbg_check('010199071000')::text;" << "false";
    QTest::newRow("oem2ansi") << "select oem2ansi('Čačak');" << "Čačak";
    QTest::newRow("years") << "select string_agg(godina, ',' order by godina) from godina;"
                           << "2024,2025";
    QTest::newRow("item name length") << "select sadrzaj from postavke where sifra='artikli.duzina';"
                                      << "30";
}

void tst_Server::functions()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    const ExecOutcome out = m_db.connection()->exec(sql, false);
    QVERIFY2(out.ok, qPrintable(out.message));
    QCOMPARE(out.result->rawText(0, 0), expected);
}

// New hashes cost 10 or more; an older, cheaper hash is replaced by the next good login.
void tst_Server::passwordHashCost()
{
    auto conn = m_db.connection();
    // The hash is the installer's to read.
    const auto installer = m_db.connectAsSuperuser();
    const auto cost = [&] {
        const ExecOutcome o = installer->exec(
            QStringLiteral("select substr(password, 1, 7) from root.korisnik where sifra = '01';"), false);
        return o.ok && o.result && o.result->rows() > 0 ? o.result->rawText(0, 0) : QString();
    };
    // Another user's password is set only by a logged-in administrator.
    QCOMPARE(test::logIn(*conn, QStringLiteral("ADMIN"), QStringLiteral("ADMIN")), QString());
    QVERIFY(exec("select korisnik_lozinka('01', 'tajna'); select logout();"));
    QCOMPARE(cost().left(4), QStringLiteral("$2a$"));
    QVERIFY2(cost().mid(4, 2).toInt() >= 10, qPrintable(cost()));

    // The workstation role cannot write a hash; an old cheap one is put there by the installer.
    QVERIFY(m_db.connectAsSuperuser()->exec(
                QStringLiteral("update root.korisnik set password = crypt('TAJNA', gen_salt('bf', 6)) "
                               "where sifra = '01';"), false).ok);
    QCOMPARE(cost(), QStringLiteral("$2a$06$"));
    QCOMPARE(test::logIn(*conn, QStringLiteral("admin"), QStringLiteral("pogresna")),
             QStringLiteral("no row"));
    QCOMPARE(cost(), QStringLiteral("$2a$06$"));
    QCOMPARE(test::logIn(*conn, QStringLiteral("admin"), QStringLiteral("tajna")), QString());
    QVERIFY2(cost().mid(4, 2).toInt() >= 10, qPrintable(cost()));
    QCOMPARE(test::logIn(*conn, QStringLiteral("admin"), QStringLiteral("tajna")), QString());
    QVERIFY(exec("select korisnik_lozinka('01', 'admin'); select logout();"));
}

void tst_Server::yearOpeningCopiesTheModelYear()
{
    // A year table with a shared oid default, a key, an index and a foreign key of its own.
    QVERIFY(exec("create table posl2025.t_dok (kid char(3), dokid char(12), iznos numeric(15,2),"
                 " oid bigint not null default nextval('public.oid_seq') unique,"
                 " primary key (kid, dokid));"
                 "create table posl2025.t_stav (kid char(3), dokid char(12), stav int,"
                 " foreign key (kid, dokid) references posl2025.t_dok);"
                 "create index t_stav_i on posl2025.t_stav (dokid);"));
    const QString ddl = scalar("select get_table_ddl('posl2025', null);");
    QVERIFY(!ddl.isEmpty());
    QString copy = ddl;
    copy.replace(QStringLiteral("posl2025"), QStringLiteral("posl2026"));
    QVERIFY(!copy.contains(QStringLiteral("posl2025")));
    QVERIFY(exec(QStringLiteral("create schema posl2026;") + copy));
    const QString columns = QStringLiteral(
        "select string_agg(table_name||'.'||column_name||':'||data_type||':'||"
        "coalesce(column_default,''), ',' order by table_name, ordinal_position) "
        "from information_schema.columns where table_schema = '%1';");
    QCOMPARE(scalar(columns.arg(QStringLiteral("posl2026"))),
             scalar(columns.arg(QStringLiteral("posl2025"))));
    QVERIFY(exec("insert into posl2026.t_dok (kid, dokid) values ('001','X');"));
    QVERIFY(scalar("select oid from posl2026.t_dok;").toDouble() > 0);
    QVERIFY(!refused("insert into posl2026.t_stav values ('001','Y',1);").isEmpty());
    const QString indexes = QStringLiteral(
        "select count(*) from pg_indexes where schemaname='%1';");
    QCOMPARE(scalar(indexes.arg(QStringLiteral("posl2026"))).toDouble(),
             scalar(indexes.arg(QStringLiteral("posl2025"))).toDouble());
}

void tst_Server::ddlForEveryYear()
{
    QVERIFY(exec("select ddl_sve_godine('create table @SHEMA.t_svuda (a int);');"));
    const auto schemas = resultSet(
        "select table_schema::text from information_schema.tables where table_name = 't_svuda' "
        "order by 1;");
    QVERIFY(schemas);
    QCOMPARE(schemas->rows(), 3);
    QCOMPARE(schemas->rawText(0, 0), QStringLiteral("posl"));
    QCOMPARE(schemas->rawText(2, 0), QStringLiteral("posl2025"));
}

// Sorting by sr_kljuc (bytes) and then by the text gives exactly the collation's order.
void tst_Server::sortKeyKeepsTheCollationOrder_data()
{
    QTest::addColumn<QString>("texts");
    // Serbian names, the two-letter letters in every case, accents of other languages,
    // punctuation, digits, blanks and the characters that expand or drop out.
    QTest::newRow("serbian names")
        << "select unnest(array['Čačak','Cvijić','Ćuprija','Šabac','Sremska Mitrovica','Subotica',"
           "'Žabalj','Zaječar','Đakovica','Dž','Džep','Dunav','Dorćol','Ljig','Lazarevac','Lučani',"
           "'Njegoš','Novi Sad','Nemanja','Ćirić','čika','cigla','šuma','sunce','žito','zima',"
           "'Šumadija 1a d.o.o.','Sumadija 1a d.o.o.','ŠUMADIJA','šumadija','Đorđe','Dimitrije',"
           "'Petrović','Petrovic','Perić','Pešić','Pesic'])";
    QTest::newRow("two-letter letters in every case")
        << "select a || b || c from unnest(array['d','D','l','L','n','N','dž','Dž','DŽ','dŽ','lj',"
           "'Lj','LJ','lJ','nj','Nj','NJ','nJ']) a, unnest(array['','ž','Ž','j','J','z','a','·']) b,"
           " unnest(array['','a','z','ž','·j']) c";
    QTest::newRow("every character of the code page")
        << "select string_agg(convert_from(decode(lpad(to_hex(b), 2, '0'), 'hex'), 'WIN1250'), '') "
           "from (select g, 1 + (g * 7919 + k * 104729) % 255 as b from generate_series(1, 5000) g,"
           " generate_series(1, 1 + g % 6) k) s where b not in (129, 131, 136, 144, 152) group by g";
    QTest::newRow("expansions and ignored characters")
        << "select unnest(array['ss','ß','sß','st','tm','™','tn','...','…','..','l·a','la','ł·a',"
           "'lb','a­b','ab','a b','a-b','a_b','1a','a1','A','a','Á','ä','µ','m','€','$'])";
}

void tst_Server::sortKeyKeepsTheCollationOrder()
{
    QFETCH(QString, texts);
    // Equal texts are equal in both orders, so whole sequences are compared. Texts made by
    // convert_from carry the "C" collation of its encoding name: hence the collate.
    const QString sql =
        QStringLiteral("with t(x) as (select y collate \"default\" from (%1) s(y)), "
                       "o as (select array_agg(x order by x) as a, "
                       "array_agg(x order by sr_kljuc(x) collate \"C\", x) as b from t) "
                       "select cardinality(a), (select min(i) from generate_subscripts(a, 1) i "
                       "where a[i] is distinct from b[i]), "
                       "(select string_agg(x, ' | ') from unnest(a[greatest(1, (select min(i) "
                       "from generate_subscripts(a, 1) i where a[i] is distinct from b[i]) - 2):]"
                       "[1:6]) x) from o;")
            .arg(texts);
    const ExecOutcome out = m_db.connection()->exec(sql, false);
    QVERIFY2(out.ok, qPrintable(out.message));
    QVERIFY(out.result->rawText(0, 0).toInt() > 10);
    QVERIFY2(out.result->isNull(0, 1),
             qPrintable(QStringLiteral("apart from row %1: %2")
                            .arg(out.result->rawText(0, 1), out.result->rawText(0, 2))));
}

// A codebook row saved without a code (as a form saves its proposal left unchanged) takes the
// highest code plus one from the server, under a lock to the end of its transaction: a second
// session adding at the same time waits for the first and takes the code after it instead of
// colliding on the key; a code typed by hand is kept (a promotion rule's is not: its code is
// always the object's next). The second session is another process (psql), so it really waits
// while this one holds its transaction open.
void tst_Server::codesLeftToTheServerNeverCollide_data()
{
    QTest::addColumn<QString>("insert"); // %1 the code ('' for none), %2 a name
    QTest::addColumn<QString>("highest");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("handKept"); // a code given by hand stays the row's
    QTest::newRow("user group") << "insert into korisnik_grupa (sifra, naziv, status) values "
                                   "('%1', '%2', true) returning sifra"
                                << "select max(sifra::int) from korisnik_grupa" << 3 << true;
    QTest::newRow("catalogue")
        << "insert into artikli_msk (sifra, naziv) values ('%1', '%2') returning sifra"
        << "select max(sifra::int) from artikli_msk" << 6 << true;
    // Code 99 of a catalogue is its own: the numbering stays below it.
    QTest::newRow("organisational group")
        << "insert into artikli_org (maska, sifra, naziv) values ('000001', '%1', '%2') returning "
           "sifra"
        << "select max(sifra::int) from artikli_org where maska = '000001' and sifra < '99'" << 2
        << true;
    QTest::newRow("transport line")
        << "insert into trans_linije (klijent, sifra, naziv) values ('001', '%1', '%2') returning "
           "sifra"
        << "select max(sifra::int) from trans_linije where klijent = '001'" << 3 << true;
    // A promotion rule's code counts within its firm's retail object.
    QTest::newRow("promotion rule")
        << "insert into akcije (klijent, objekat, sifra, tip, iznos, naziv) values ('001', '002', "
           "nullif('%1', '')::int, 'P', '10', '%2') returning sifra"
        << "select max(sifra) from akcije where klijent = '001' and objekat = '002'" << 1 << false;
}

void tst_Server::codesLeftToTheServerNeverCollide()
{
    QFETCH(QString, insert);
    QFETCH(QString, highest);
    QFETCH(int, width);
    QFETCH(bool, handKept);
    // Both sessions are the administrator's, as the forms' are.
    const QString login = QStringLiteral(
        "select funkcije.prijava_najava('ADMIN'); select * from login('ADMIN', 'ADMIN');");
    const auto conn = m_db.connection();
    for (const QString &step : login.split(u';', Qt::SkipEmptyParts)) {
        const ExecOutcome in = conn->exec(step, false);
        QVERIFY2(in.ok, qPrintable(in.message));
    }
    // Read as the administrator: a firm's rows are his to see.
    const int top = m_db.scalar(highest).toInt();
    const auto code = [width](int n) { return QString::number(n).rightJustified(width, u'0'); };
    QVERIFY(conn->exec(QStringLiteral("begin;"), false).ok);
    const auto end =
        qScopeGuard([&] { conn->exec(QStringLiteral("rollback; select logout();"), false); });
    const ExecOutcome first = conn->exec(insert.arg(QString(), QStringLiteral("Prvi")), false);
    QVERIFY2(first.ok, qPrintable(first.message));
    QCOMPARE(first.result->rawText(0, 0).trimmed(), code(top + 1));

    // Each -c runs on its own (the login refuses an open transaction).
    QStringList args{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-t"),
                     QStringLiteral("-A"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                     QStringLiteral("-d"), m_db.name()};
    for (const QString &step :
         QStringList{QStringLiteral("set role %1").arg(m_db.role()),
                     QStringLiteral("set search_path to root, public, funkcije")} +
             login.split(u';', Qt::SkipEmptyParts) +
             QStringList{insert.arg(QString(), QStringLiteral("Drugi"))})
        args << QStringLiteral("-c") << step;
    QProcess other;
    other.start(QStringLiteral("psql"), args);
    QVERIFY(other.waitForStarted());
    // The other session waits on the code's lock while this transaction holds it.
    const auto waiting = [&] {
        const auto watcher = m_db.connectAsSuperuser();
        for (int i = 0; i < 200; ++i) {
            const ExecOutcome out = watcher->exec(
                QStringLiteral(
                    "select count(*) from pg_locks where locktype = 'advisory' and not granted "
                    "and database = (select oid from pg_database where datname = "
                    "current_database());"),
                false);
            if (out.ok && out.result->rawText(0, 0) == u"1")
                return true;
            QTest::qWait(50);
        }
        return false;
    };
    const bool waited = waiting();
    QVERIFY(conn->exec(QStringLiteral("commit;"), false).ok);
    const bool finished = other.waitForFinished(20000);
    const QString said = QString::fromUtf8(other.readAllStandardError());
    QVERIFY2(finished && other.exitCode() == 0, qPrintable(said));
    QVERIFY(waited);
    // psql prints every statement's rows: the insert's are the last.
    QCOMPARE(QString::fromUtf8(other.readAllStandardOutput()).trimmed().split(u'\n').last(),
             code(top + 2));

    // A code given by hand is the row's own, or the next one where the server always counts.
    QCOMPARE(m_db.scalar(insert.arg(code(top + 5), QStringLiteral("Treci"))).trimmed(),
             code(handKept ? top + 5 : top + 3));
}

QTEST_GUILESS_MAIN(tst_Server)
#include "tst_server.moc"
