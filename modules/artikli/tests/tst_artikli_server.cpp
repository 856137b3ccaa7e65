// The item tables' rules on the server, by tables of statements and what they leave behind.

#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tresult.h"

#include <QtTest>

using namespace zpv;

class TstArtikliServer : public QObject
{
    Q_OBJECT

private:
    test::TestDatabase m_db;

    Result<ResultPtr> run(const QString &sql) { return m_db.connection()->query(sql); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_db.open(), qPrintable(m_db.error()));
        QVERIFY(run("insert into artikli_msk (sifra, naziv) values ('000050', 'Pravila')").ok());
    }

    // Codes come from the database, one after another within a statement; org_grp and org_sif
    // follow orgsifra; every item has its texts row and its unit level.
    void newItems()
    {
        QVERIFY(run("insert into artikli (maska, orgsifra, naziv, jm, tez_neto) values "
                    "('000050', '300001', 'Prvi', 'kg', 1.5), ('000050', '31', 'Drugi', 'Kom', 0)").ok());
        QCOMPARE(m_db.scalar("select string_agg(sifra||':'||org_grp||':'||coalesce(org_sif,''), "
                             "',' order by sifra) "
                             "from artikli where maska='000050'"),
                 QString("000001:30:0001,000002:31:")); // char(4) of blanks
        QCOMPARE(m_db.scalar("select count(*) from artikli_inf where maska='000050'"),
                 QString("2"));
        QCOMPARE(
            m_db.scalar(
                "select jm||'/'||komada||'/'||tez_neto from artikli_pak where maska='000050' and "
                "sifra='000001' and pakovanje='JP'"),
            QString("kg/1.0000/1.500"));
        QVERIFY(run("insert into artikli (maska, sifra, orgsifra, naziv) values ('000050', '000010', '300010', 'Dat kod')").ok());
        QVERIFY(run("insert into artikli (maska, orgsifra, naziv) values ('000050', '300011', 'Posle')").ok());
        QCOMPARE(
            m_db.scalar("select sifra from artikli where maska='000050' and orgsifra='300011'"),
            QString("000011"));
        QVERIFY(run("update artikli set orgsifra='320005' where maska='000050' and sifra='000001'").ok());
        QCOMPARE(
            m_db.scalar(
                "select org_grp||org_sif from artikli where maska='000050' and sifra='000001'"),
            QString("320005"));
        // The trigger runs only where it changes a row: parts given wrong, or left over from
        // the old orgsifra, are still set from orgsifra; parts given right are kept.
        QVERIFY(run("insert into artikli (maska, sifra, orgsifra, org_grp, org_sif, naziv) values "
                    "('000050', '000020', '330020', '99', '9999', 'Pogresni delovi'), "
                    "('000050', '000021', '33 7', '33', ' 7', 'Tacni delovi')")
                    .ok());
        QVERIFY(run("update artikli set orgsifra='340007', org_sif='0001' where maska='000050' and "
                    "sifra='000011'")
                    .ok());
        QCOMPARE(m_db.scalar("select string_agg(sifra||':'||org_grp||':'||org_sif||'.', ',' order "
                             "by sifra) from artikli where maska='000050' and sifra in ('000011', "
                             "'000020', '000021')"),
                 QString("000011:34:0007.,000020:33:0020.,000021:33: 7."));
    }

    void refused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("item code not six digits") << "insert into artikli (maska, sifra, orgsifra, naziv) values ('000050', 'AB', '300020', 'X')";
        QTest::newRow("org code with letters") << "insert into artikli (maska, orgsifra, naziv) values ('000050', 'X00001', 'X')";
        QTest::newRow("lower-case type") << "insert into artikli (maska, orgsifra, tip, naziv) values ('000050', '300021', 'r', 'X')";
        QTest::newRow("org code twice") << "insert into artikli (maska, orgsifra, naziv) values ('000050', '300010', 'X')";
        QTest::newRow("negative mass") << "insert into artikli (maska, orgsifra, tez_neto, naziv) values ('000050', '300022', -1, 'X')";
        QTest::newRow("barcode twice in a catalogue")
            << "insert into artikli_bkd values ('000050', '8600000000011', '000001', 'JP'), "
               "('000050', '8600000000011', '000002', 'JP')";
        QTest::newRow("item without a name") << "insert into artikli (maska, orgsifra) values ('000050', '300023')";
        QTest::newRow("item with a blank name") << "insert into artikli (maska, orgsifra, naziv) values ('000050', '300024', '   ')";
        QTest::newRow("item renamed to blanks") << "update artikli set naziv='' where maska='000001'";
        QTest::newRow("catalogue code") << "insert into artikli_msk (sifra) values ('12')";
        QTest::newRow("group code lower case") << "insert into artikli_grp (sifra) values ('abc')";
        QTest::newRow("type with a digit") << "insert into artikli_tip (sifra) values ('1')";
        QTest::newRow("link into the same catalogue")
            << "insert into artikli_lnk_lnk values ('000050', '000001', '000050', '000002')";
        QTest::newRow("type in use") << "delete from artikli_tip where sifra='R'";
        QTest::newRow("group in use") << "delete from artikli_grp where sifra='VAG'";
        QTest::newRow("org group in use") << "delete from artikli_org where maska='000001' and sifra='10'";
        QTest::newRow("producer that is no partner")
            << "insert into artikli (maska, orgsifra, naziv, proizvodjac) values ('000050', '300023', 'Tuđ', '99999')";
        QTest::newRow("producer changed to no partner")
            << "update artikli set proizvodjac='99999' where maska='000050' and sifra='000001'";
        QTest::newRow("no org code") << "insert into artikli (maska, naziv) values ('000050', 'Bez koda')";
        QTest::newRow("blank org code") << "update artikli set orgsifra='      ' where maska='000050' and sifra='000001'";
        QTest::newRow("catalogue an object uses")
            << "delete from artikli_msk where sifra in (select maska from magacini where maska is not null)";
        QTest::newRow("name length beyond the column")
            << "update postavke set sadrzaj='61' where sifra='artikli.duzina'";
    }

    void refused()
    {
        QFETCH(QString, sql);
        const QString before = m_db.scalar(
            "select (select count(*) from artikli) + (select count(*) from artikli_bkd) + "
            "(select count(*) from artikli_tip) + (select count(*) from artikli_grp) + "
            "(select count(*) from artikli_org) + (select count(*) from artikli_msk)");
        QVERIFY(!run(sql).ok());
        QCOMPARE(m_db.scalar(
                     "select (select count(*) from artikli) + (select count(*) from artikli_bkd) + "
                     "(select count(*) from artikli_tip) + (select count(*) from artikli_grp) + "
                     "(select count(*) from artikli_org) + (select count(*) from artikli_msk)"),
                 before);
    }

    // A blank producer is none, spaces around a code go; the longest name the length setting
    // allows is kept whole.
    void producerAndNameWidth()
    {
        QVERIFY(run("insert into artikli (maska, orgsifra, naziv, proizvodjac) values "
                    "('000050', '300030', 'Bez proizvođača', '  '), ('000050', '300031', "
                    "'Pekarin', '00003'), "
                    "('000050', '300032', 'Pekarin razmaci', ' 00003 ')")
                    .ok());
        QCOMPARE(m_db.scalar("select string_agg(coalesce(proizvodjac, 'null'), ',' order by "
                             "orgsifra) from artikli "
                             "where maska='000050' and orgsifra in ('300030', '300031', '300032')"),
                 QString("null,00003,00003"));
        QVERIFY(run("update postavke set sadrzaj='60' where sifra='artikli.duzina'").ok());
        const QString name = QString("Dugačak naziv artikla koji zauzima svih šezdeset znakova ").leftJustified(60, 'x');
        QVERIFY(run("update artikli set naziv='" + name + "' where maska='000050' and orgsifra='300030'").ok());
        QCOMPARE(
            m_db.scalar("select naziv from artikli where maska='000050' and orgsifra='300030'"),
            name);
        QVERIFY(run("update postavke set sadrzaj='30' where sifra='artikli.duzina'").ok());
    }

    // Codebook rows nobody uses go.
    void unusedCodebookRows()
    {
        QVERIFY(run("insert into artikli_tip (sifra, naziv) values ('Q', 'Prazan')").ok());
        QVERIFY(run("delete from artikli_tip where sifra='Q'").ok());
        QVERIFY(run("delete from artikli_grp where sifra='SEZ'").ok());
        QVERIFY(run("insert into artikli_org (maska, sifra, naziv) values ('000050', '77', 'Prazna')").ok());
        QVERIFY(run("delete from artikli_org where maska='000050' and sifra='77'").ok());
    }
};

QTEST_MAIN(TstArtikliServer)
#include "tst_artikli_server.moc"
