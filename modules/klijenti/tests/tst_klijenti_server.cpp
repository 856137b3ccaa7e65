// A firm's data stay whole on the server: its delete takes or refuses every row that keys on it,
// and its code is never given to another firm.

#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tresult.h"

#include <QtTest>

using namespace zpv;

class TstKlijentiServer : public QObject
{
    Q_OBJECT

private:
    test::TestDatabase m_db;

    Result<ResultPtr> run(const QString &sql) { return m_db.connection()->query(sql); }
    // A new firm with a code the server gives.
    QString newFirm(const QString &naziv)
    {
        return m_db.scalar("insert into klijenti (naziv) values ('" + naziv + "') returning sifra");
    }
    // How many rows of the shared tables name the firm (large objects of its attachments too).
    QString rowsOf(const QString &k)
    {
        return m_db.scalar("select (select count(*) from partneri_uslovi where klijent='" + k +
                           "') || ',' || "
                           "(select count(*) from partneri_usluge where klijent='" +
                           k +
                           "') || ',' || "
                           "(select count(*) from cenovnik where kid='" +
                           k +
                           "') || ',' || "
                           "(select count(*) from korisnik_grupa_klijent where klijent='" +
                           k +
                           "') || ',' || "
                           "(select count(*) from korisnik_grupa_oj where klijent='" +
                           k +
                           "') || ',' || "
                           "(select count(*) from korisnik_grupa_mbroj where klijent='" +
                           k +
                           "') || ',' || "
                           "(select count(*) from korisnik_identitet where klijent='" +
                           k +
                           "') || ',' || "
                           "(select count(*) from trans_linije where klijent='" +
                           k +
                           "') || ',' || "
                           "(select count(*) from trans_rute where klijent='" +
                           k +
                           "') || ',' || "
                           "(select count(*) from mp_grupe where klijent='" +
                           k +
                           "') || ',' || "
                           "(select count(*) from magacini where klijent='" +
                           k +
                           "') || ',' || "
                           "(select count(*) from arhiva where klijent='KLI' and dokid='" +
                           k +
                           "') || ',' || "
                           "(select count(*) from pg_largeobject_metadata where oid in "
                           " (select lo_oid from public.tst_lo where klijent='" +
                           k + "'))");
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_db.open(), qPrintable(m_db.error()));
        QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error()));
        QVERIFY(run("create table public.tst_lo (klijent text, lo_oid oid)").ok());
    }

    // Conditions, services, prices, rights, identities, routes, groups, objects and attachments
    // with their large objects go with the firm.
    void deleteTakesTheFirmsRows()
    {
        const QString k = newFirm("Prolazna firma");
        QVERIFY(k.size() == 3);
        const QString rows =
            "insert into partneri_uslovi (klijent, partner, tip, objekat) values ('@K', '00001', "
            "'F', '001');"
            "insert into partneri_usluge (klijent, partner, magacin, broj, sifra) values ('@K', "
            "'00001', '001', 1, '000001');"
            "insert into cenovnik (kid, tip, vrsta, entitet, id, objekat, sifra) values ('@K', "
            "'I', 'M', 'P', '00001', '001', '000001');"
            "insert into korisnik_grupa_klijent (grupa, klijent, status) values ('001', '@K', "
            "true);"
            "insert into korisnik_grupa_oj (grupa, klijent, oj, status) values ('001', '@K', "
            "'001', true);"
            "insert into korisnik_grupa_mbroj (grupa, klijent, tip, mbroj, status) values ('001', "
            "'@K', 'M', '001', true);"
            "insert into korisnik_identitet (korisnik, klijent, acc_server, acc_mail, acc_user, "
            "acc_pass, acc_port, acc_ssl) "
            "values ('01', '@K', 'smtp.firma.rs', 'a@firma.rs', 'a', 'tajna', 25, false);"
            "insert into trans_linije (klijent, sifra, naziv) values ('@K', '001', 'Linija');"
            "insert into trans_rute (klijent, linija, id, oj, poredak) values ('@K', '001', "
            "'00001', '', 1);"
            "insert into mp_grupe (klijent, sifra, naziv) values ('@K', '01', 'Grupa');"
            "insert into magacini (klijent, naziv, vrsta) values ('@K', 'Magacin', '2');"
            "insert into public.tst_lo select '@K', lo_oid from arhiva where klijent='KLI' and "
            "dokid='@K';";
        // The attachment's object is the owner's, as the program's functions make it.
        QVERIFY(test::execAsOwner(
            QString(
                "set role zpv_vlasnik;"
                "insert into arhiva (klijent, godina, dokid, sifra, poredak, naziv, ext, lo_oid) "
                "values ('KLI', '0000', '@K', 1, 1, 'LOGO', 'PNG', lo_from_bytea(0, 'logo'));"
                "reset role;")
                .replace("@K", k)));
        const auto filled = run(QString(rows).replace("@K", k));
        QVERIFY2(filled.ok(), qPrintable(filled.ok() ? QString() : filled.error().message));
        QCOMPARE(rowsOf(k), QString("1,1,1,1,1,1,1,1,1,1,1,1,1"));
        const auto deleted = run("delete from klijenti where sifra='" + k + "'");
        QVERIFY2(deleted.ok(), qPrintable(deleted.ok() ? QString() : deleted.error().message));
        QCOMPARE(rowsOf(k), QString("0,0,0,0,0,0,0,0,0,0,0,0,0"));
    }

    // A firm others still keep records of stays, whole, with the reason.
    void deleteRefused_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("reason");
        // Ledger rows come from posting only, which runs as the owner: the superuser writes them.
        QTest::addColumn<bool>("owners");
        QTest::newRow("service customer") << "insert into komitenti (klijent, sifra, naziv) values ('@K', '1', 'Kupac')"
                                          << "postoje komitenti" << false;
        QTest::newRow("employee") << "insert into radnici (klijent, sifra, ime) values ('@K', '00001', 'Pera')"
                                  << "postoje radnici" << false;
        QTest::newRow("fixed asset") << "insert into sredstva (klijent, sifra, naziv) values ('@K', '000001', 'Kombi')"
                                     << "postoje osnovna sredstva" << false;
        QTest::newRow("ledger row of a year")
            << "insert into posl2025.gknjiga (kid, dokid, konto, dug) values ('@K', '001100000001', '24100', 1)"
            << "postoje podaci (posl2025.gknjiga)" << true;
    }

    void deleteRefused()
    {
        QFETCH(QString, rows);
        QFETCH(QString, reason);
        QFETCH(bool, owners);
        const QString k = newFirm("Firma sa evidencijom");
        if (owners) {
            const auto super = m_db.connectAsSuperuser();
            QVERIFY(super && super->exec(QString(rows).replace("@K", k), false).ok);
            rows.clear();
        }
        QVERIFY(run(QString(rows).replace("@K", k) + ";"
                    "insert into partneri_uslovi (klijent, partner, tip, objekat) values ('" + k + "', '00001', 'F', '001');")
                    .ok());
        const auto refused = run("delete from klijenti where sifra='" + k + "'");
        QVERIFY(!refused.ok());
        QVERIFY2(refused.error().detail.contains(reason), qPrintable(refused.error().detail));
        QCOMPARE(m_db.scalar("select count(*) from klijenti where sifra='" + k + "'"),
                 QString("1"));
        QCOMPARE(m_db.scalar("select count(*) from partneri_uslovi where klijent='" + k + "'"),
                 QString("1"));
    }

    // The code of a deleted firm is never given again, by the server or typed.
    void codeIsGivenOnce()
    {
        const QString first = newFirm("Prva kratka");
        QVERIFY(run("delete from klijenti where sifra='" + first + "'").ok());
        const QString second = newFirm("Druga kratka");
        QVERIFY2(second.toInt() > first.toInt(), qPrintable(first + " / " + second));
        const auto typed = run("insert into klijenti (sifra, naziv) values ('" + first + "', 'Treća')");
        QVERIFY(!typed.ok());
        QVERIFY2(typed.error().detail.contains("već korišćena"), qPrintable(typed.error().detail));
        QVERIFY(!run("update klijenti set sifra='" + first + "' where sifra='" + second + "'").ok());
        QCOMPARE(m_db.scalar("select count(*) from klijenti where sifra in ('" + first + "', '" +
                             second + "')"),
                 QString("1"));
    }
};

QTEST_MAIN(TstKlijentiServer)
#include "tst_klijenti_server.moc"
