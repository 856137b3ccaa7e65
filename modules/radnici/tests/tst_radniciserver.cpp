// The employees' tables on the server: codes the database gives, one default account, the
// photo kept with its arhiva row in one transaction, what goes with a deleted employee, and the
// attacks of a plain session on another firm's employees.

#include "modules/radnici/radnicidialogs.h"
#include "modules/radnici/radnicifoto.h"

#include "db/testsupport/serverattacks.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tresult.h"

#include <QtTest>

using namespace zpv;
using zpv::test::ServerAttack;

class tst_RadniciServer : public QObject
{
    Q_OBJECT

private:
    test::TestDatabase m_db;

    Result<ResultPtr> run(const QString &sql) { return m_db.connection()->query(sql); }
    QString photoOid(const QString &key)
    {
        return m_db.scalar(
            u"select coalesce(max(lo_oid)::text, '-') from arhiva where klijent='RAD' "
            u"and godina='0000' and dokid='"_qs +
            key + u"' and naziv='FOTO'"_qs);
    }
    int objects()
    {
        return m_db.scalar(u"select count(*) from pg_largeobject_metadata"_qs).toInt();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_db.open(), qPrintable(m_db.error()));
        QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // injected faults
    }

    // New employees and contracts are numbered by the database within their firm.
    void codesComeFromTheDatabase()
    {
        QVERIFY(run(u"insert into radnici (klijent, ime, prezime) values ('001', 'A', 'Prvi'), ('001', 'B', 'Drugi'), "
                    u"('002', 'C', 'Treći')"_qs).ok());
        QCOMPARE(
            m_db.scalar(
                u"select string_agg(klijent||':'||sifra, ',' order by klijent, sifra) from radnici "
                u"where prezime in ('Prvi', 'Drugi', 'Treći')"_qs),
            u"001:00006,001:00007,002:00002"_qs);
        QVERIFY(run(u"insert into radnici_ugovori (klijent, radnik) values ('001', '00006'), ('001', '00007')"_qs).ok());
        QCOMPARE(
            m_db.scalar(
                u"select string_agg(broj, ',' order by broj) from radnici_ugovori where radnik in ('00006', '00007')"_qs),
            u"000006,000007"_qs);
        QVERIFY(run(u"delete from radnici_ugovori where radnik in ('00006', '00007')"_qs).ok());
        QVERIFY(run(u"delete from radnici where prezime in ('Prvi', 'Drugi', 'Treći')"_qs).ok());
    }

    // Two default accounts of one employee are refused by the server.
    void oneDefaultAccount()
    {
        const auto r = run(u"update tekuci set aktivan=true where entitet='R' and id='001:00001'"_qs);
        QVERIFY(!r);
        QCOMPARE(r.error().sqlState, u"23505"_qs);
        QCOMPARE(
            m_db.scalar(
                u"select count(*) from tekuci where entitet='R' and id='001:00001' and aktivan"_qs),
            u"1"_qs);
    }

    // The control digits of an account number: the bank part blank-padded, the account part
    // zero-filled on the left; anything but digits gives none.
    void controlNumbers_data()
    {
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("digits");
        QTest::newRow("short account") << "160" << "555123" << "03";
        QTest::newRow("full account") << "265" << "1234567" << "57";
        QTest::newRow("blanks around") << "205" << "  777444  " << "24";
        QTest::newRow("thirteen digits") << "160" << "0000000012345" << "95";
        QTest::newRow("letters") << "160" << "12A45" << "";
    }
    void controlNumbers()
    {
        QFETCH(QString, bank);
        QFETCH(QString, account);
        QFETCH(QString, digits);
        QCOMPARE(radnici::accountControlNumber(bank, account), digits);
    }

    // Stored, replaced in place (same object, same row), read back byte for byte, removed.
    void photoKeptWithItsRow()
    {
        static const char firstBytes[] = "\xff\xd8\xff\xe0 prva\x00slika";
        const QByteArray first(firstBytes, sizeof firstBytes - 1);
        const QByteArray second(5000, '\x42');
        const int before = objects();
        QCOMPARE(photoOid(u"001:00004"_qs), u"-"_qs);
        auto w = radnici::writePhoto(u"001"_qs, u"00004"_qs, first);
        QVERIFY(w && w.value());
        const QString oid = photoOid(u"001:00004"_qs);
        QVERIFY(oid != u"-");
        QCOMPARE(radnici::readPhoto(u"001"_qs, u"00004"_qs).value(), first);
        w = radnici::writePhoto(u"001"_qs, u"00004"_qs, second);
        QVERIFY(w && w.value());
        QCOMPARE(photoOid(u"001:00004"_qs), oid);
        QCOMPARE(radnici::readPhoto(u"001"_qs, u"00004"_qs).value(), second);
        QCOMPARE(objects(), before + 1);
        w = radnici::writePhoto(u"001"_qs, u"00004"_qs, {});
        QVERIFY(w && w.value());
        QCOMPARE(photoOid(u"001:00004"_qs), u"-"_qs);
        QCOMPARE(objects(), before);
        // Removing a photo that is not there removes nothing.
        w = radnici::writePhoto(u"001"_qs, u"00004"_qs, {});
        QVERIFY(w && !w.value());
        QVERIFY(radnici::readPhoto(u"001"_qs, u"00004"_qs).value().isEmpty());
        // An employee the firm does not have gets none.
        QVERIFY(!radnici::writePhoto(u"001"_qs, u"09999"_qs, first));
    }

    // A failure after the object was written and before its row is touched keeps the old photo.
    void faultBetweenPhotoAndRowKeepsTheOldPhoto()
    {
        const QByteArray old = radnici::readPhoto(u"001"_qs, u"00001"_qs).value();
        QVERIFY(!old.isEmpty());
        QVERIFY(run(u"create function pg_temp.kvar() returns trigger language plpgsql as $$ begin "
                    u"raise exception 'kvar u arhivi'; end $$; create trigger kvar before update on arhiva "
                    u"for each row execute function pg_temp.kvar()"_qs).ok());
        const auto w = radnici::writePhoto(u"001"_qs, u"00001"_qs, QByteArray(300, 'x'));
        QVERIFY(!w);
        QVERIFY2(w.error().detail.contains(u"kvar u arhivi"_qs), qPrintable(w.error().detail));
        QVERIFY(run(u"select zpv_test_ddl('drop trigger kvar on root.arhiva')"_qs).ok());
        QCOMPARE(radnici::readPhoto(u"001"_qs, u"00001"_qs).value(), old);
    }

    // An employee with contracts stays; without them his accounts and photo go with him.
    void deleteTakesAccountsAndPhoto()
    {
        const auto refused = run(u"delete from radnici where klijent='001' and sifra='00001'"_qs);
        QVERIFY(!refused);
        QVERIFY2(refused.error().detail.contains(u"ugovori o radu"_qs), qPrintable(refused.error().detail));
        QCOMPARE(
            m_db.scalar(u"select count(*) from tekuci where entitet='R' and id='001:00001'"_qs),
            u"2"_qs);

        QVERIFY(run(u"insert into tekuci (entitet, id, tip, rn_banka, rn_racun, rn_kb, aktivan) values "
                    u"('R', '001:00003', '0', '160', '1', '00', true)"_qs).ok());
        const int before = objects();
        QVERIFY(photoOid(u"001:00003"_qs) != u"-");
        QVERIFY(run(u"delete from radnici where klijent='001' and sifra='00003'"_qs).ok());
        QCOMPARE(photoOid(u"001:00003"_qs), u"-"_qs);
        QCOMPARE(objects(), before - 1);
        QCOMPARE(
            m_db.scalar(u"select count(*) from tekuci where entitet='R' and id='001:00003'"_qs),
            u"0"_qs);
    }

    void attacks()
    {
        using A = ServerAttack;
        const int outsiders = A::NoLogin | A::Komerc;
        const QString employees = u"select md5(string_agg(r::text, ',' order by r.oid)) from root.radnici r"_qs;
        const QString photos = u"select count(*)::text || '/' || (select count(*) from pg_largeobject_metadata) "
                               u"from root.arhiva where klijent='RAD'"_qs;
        const QList<ServerAttack> rows = {
            {"another firm's employees", outsiders, A::Read,
             "select count(*) from radnici where klijent='002'", "", "", ""},
            {"another firm's employee changed", outsiders, A::Write,
             "update radnici set ime='Napad' where klijent='002'", employees, "",
             "select bool_and(ime='Napad') from radnici where klijent='002'"},
            {"another firm's employee accounts", outsiders, A::Read,
             "select count(*) from tekuci where entitet='R' and id like '002:%'", "", "", ""},
            {"account written for another firm's employee", outsiders, A::Write,
             "insert into tekuci (entitet, id, tip, aktivan) values ('R', '002:00001', '0', false)",
             "select count(*) from root.tekuci where entitet='R'", "",
             "select count(*) = 5 from tekuci where entitet='R'"},
            {"another firm's photo written", outsiders, A::Write,
             "select funkcije.radnik_foto_upisi('002', '00001', '\\x01')", photos, "",
             "select count(*) = 3 from arhiva where klijent='RAD'"},
            {"another firm's contract", outsiders, A::Write,
             "insert into radnici_ugovori (klijent, radnik) values ('002', '00001')",
             "select count(*) from root.radnici_ugovori", "",
             "select count(*) = 6 from radnici_ugovori"},
            {"photo object unlinked past the function", A::Everyone, A::Write,
             "select lo_unlink(lo_oid) from arhiva where klijent='RAD'", photos, "-", ""},
        };
        const QStringList faults = test::runServerAttacks(m_db, rows);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // The session's own firm reads its photo through the function; no login reads none.
        QVERIFY(!radnici::readPhoto(u"001"_qs, u"00002"_qs).value().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_RadniciServer)
#include "tst_radniciserver.moc"
