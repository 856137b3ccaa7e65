// A firm's data stay whole on the server: its delete takes or refuses every row that keys on it,
// its code is never given to another firm, and the firms' and partners' numbers hold to the
// forms' rules whoever writes them.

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

    // The firm and partner forms' rules for tax and registration numbers, held by the server for
    // the shared role's own statements: a number is judged when it is new or changed (the check
    // digits worked by hand: PIB 101000018 by MOD 11,10; MB 12345674 and 17162543 by MOD 11 with
    // weights 2,7,6,5,4,3,2; JMBG 0505970782014 by its MOD 11), a row stored with an old bad
    // number keeps it while another column is corrected.
    void numbersHeldByTheServer_data()
    {
        QTest::addColumn<QString>("stored"); // the owner's old row state, before the statement
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal"); // empty: the statement is taken
        const QString partner = "insert into partneri (naziv, pib, mb, tip, pdv_zona) values ";
        const QString badPib = "Pib %1 nije ispravan: kontrolna cifra se ne slaže.";
        const QString badMb = "Matični broj %1 nije ispravan: kontrolna cifra se ne slaže.";
        QTest::newRow("partner, good numbers")
            << "" << partner + "('Dobar', '101000018', '12345674', 'P', '0')"
            << "";
        QTest::newRow("partner, PIB's check digit")
            << "" << partner + "('Loš', '101000019', '', 'P', '0')" << badPib.arg("101000019");
        QTest::newRow("partner, PIB of eight digits")
            << "" << partner + "('Kratak', '10100001', '', 'P', '0')" << badPib.arg("10100001");
        QTest::newRow("partner, MB's check digit")
            << "" << partner + "('Loš mb', '101000018', '12345678', 'P', '0')"
            << badMb.arg("12345678");
        QTest::newRow("partner, MB of seven digits")
            << "" << partner + "('Kratak mb', '', '1234567', 'P', '0')" << badMb.arg("1234567");
        QTest::newRow("partner abroad, its own numbers")
            << "" << partner + "('Strani', 'DE811907980', '12345678', 'P', '3')"
            << "";
        QTest::newRow("farm producer, personal number")
            << "" << partner + "('Proizvođač', '0505970782014', '', 'R', '0')"
            << "";
        QTest::newRow("natural person, personal number's check digit")
            << "" << partner + "('Lice', '0505970782015', '', 'F', '0')"
            << badPib.arg("0505970782015");
        QTest::newRow("legal person, personal number")
            << "" << partner + "('Firma', '0505970782014', '', 'P', '0')"
            << badPib.arg("0505970782014");
        QTest::newRow("partner with an old bad MB, its name corrected")
            << "update root.partneri set mb='20000001' where sifra='00001'"
            << "update partneri set naziv='Ispravljen naziv' where sifra='00001'"
            << "";
        QTest::newRow("partner with an old bad MB, the same MB written again")
            << "update root.partneri set mb='20000001' where sifra='00001'"
            << "update partneri set mb='20000001', tel='011/1' where sifra='00001'"
            << "";
        QTest::newRow("partner with an old bad MB, another bad one")
            << "update root.partneri set mb='20000001' where sifra='00001'"
            << "update partneri set mb='20000002' where sifra='00001'" << badMb.arg("20000002");
        QTest::newRow("partner, PIB changed to a bad one")
            << ""
            << "update partneri set pib='101000017' where sifra='00001'" << badPib.arg("101000017");
        QTest::newRow("firm, MB's check digit")
            << ""
            << "update klijenti set mb='12345678' where sifra='002'" << badMb.arg("12345678");
        QTest::newRow("firm, good MB") << ""
                                       << "update klijenti set mb='17162543' where sifra='002'"
                                       << "";
        QTest::newRow("new firm, MB of seven digits")
            << ""
            << "insert into klijenti (naziv, mb) values ('Nova', '1234567')"
            << badMb.arg("1234567");
        QTest::newRow("firm with an old bad MB, its phone corrected")
            << "update root.klijenti set mb='87654321' where sifra='002'"
            << "update klijenti set tel='021/1' where sifra='002'"
            << "";
    }

    void numbersHeldByTheServer()
    {
        QFETCH(QString, stored);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        // The rows as they were, and the old state written with the triggers off (as a row
        // stored before the checks), both put back afterwards.
        const auto super = m_db.connectAsSuperuser();
        QVERIFY(super);
        QVERIFY(super
                    ->exec("create temp table was_p as select sifra, naziv, tel, mb, pib from "
                           "root.partneri where sifra='00001'; "
                           "create temp table was_k as select sifra, mb, tel from root.klijenti "
                           "where sifra='002';")
                    .ok);
        const QString offTriggers = "begin; set local session_replication_role = replica; ";
        // put back even when a check below fails
        const auto putBack = qScopeGuard([&] {
            super->exec(
                offTriggers +
                "delete from root.partneri where naziv in ('Dobar', 'Strani', 'Proizvođač'); "
                "update root.partneri p set naziv=w.naziv, tel=w.tel, mb=w.mb, pib=w.pib "
                "from was_p w where p.sifra=w.sifra; "
                "update root.klijenti k set mb=w.mb, tel=w.tel from was_k w where k.sifra=w.sifra; "
                "commit;");
        });
        if (!stored.isEmpty())
            QVERIFY(super->exec(offTriggers + stored + "; commit;").ok);
        const auto r = run(sql);
        if (refusal.isEmpty()) {
            QVERIFY2(r.ok(), qPrintable(r.ok() ? QString() : r.error().message));
        } else {
            QVERIFY(!r.ok());
            QVERIFY2(r.error().message.contains(refusal), qPrintable(r.error().message));
        }
    }
};

QTEST_MAIN(TstKlijentiServer)
#include "tst_klijenti_server.moc"
