// The stock core's tables and views on the server: the card's closing quantity is the stock
// row's for every posting status, the views read with the caller's rights (another firm's
// receipts, movements and stock stay unseen), a norm is linked once per object, and a year
// opened later keeps its views reading with the caller's rights.
#include "db/testsupport/serverattacks.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tresult.h"

#include <QtTest>

using namespace zpv;
using zpv::test::ServerAttack;

namespace {

QString rows(const QString &table)
{
    return QStringLiteral("select md5(coalesce(string_agg(t::text, ',' order by t::text), '')) from %1 t")
        .arg(table);
}

QList<ServerAttack> attacks()
{
    using A = ServerAttack;
    // KOMERC's group may not work in the second firm; PRODAJA's group may.
    const int limited = A::NoLogin | A::Komerc;
    return {
        {"another firm's receipts read", limited, A::Read,
         "select count(*) from posl2025.kasa_dok where kid='002'", "", "", ""},
        {"another firm's receipt lines read through the view", limited, A::Read,
         "select count(*) from posl2025.vw_kasa_kartica where kid='002'", "", "", ""},
        {"another firm's movements read through the card", limited, A::Read,
         "select count(*) from posl2025.vw_robno_kartica where kid='002'", "", "", ""},
        {"another firm's movements read through the card's rows", limited, A::Read,
         "select count(*) from posl2025.vw_robno_promet where kid='002'", "", "", ""},
        {"another firm's stock read through the stock view", limited, A::Read,
         "select count(*) from posl2025.vw_lager where kli_sifra='002' and lag_stanje <> 0", "", "", ""},
        {"a receipt written for another firm", limited, A::Write,
         "insert into posl2025.kasa_dok (kid, dokid, magacin) values ('002', '001255999999', '001')",
         rows("posl2025.kasa_dok"), "",
         "select exists (select 1 from posl2025.kasa_dok where dokid='001255999999')"},
        {"a norm link written for another firm", limited, A::Write,
         "insert into normativ_link (kid, magacin, sifra, norm_dokid) values "
         "('002', '001', '000001', '005900000001')",
         rows("root.normativ_link"), "",
         "select exists (select 1 from normativ_link where kid='002' and sifra='000001')"},
        {"the same norm linked twice for one object", A::Everyone, A::Write,
         "insert into normativ_link (kid, magacin, sifra, norm_dokid, norm_magacin) values "
         "('001', '002', '000101', '005900000001', '005')",
         rows("root.normativ_link"), "-", ""},
        {"the same norm linked twice without an object", A::Everyone, A::Write,
         "insert into normativ_link (kid, magacin, sifra, norm_dokid, norm_magacin) values "
         "('001', '002', '000201', '005900000002', null), "
         "('001', '002', '000201', '005900000002', null)",
         rows("root.normativ_link"), "-", ""},
    };
}

} // namespace

class tst_RobnoServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_db.open(), qPrintable(m_db.error()));
        m_super = m_db.connectAsSuperuser();
        QVERIFY(m_super);
        // A receipt, a goods line and a stock row of the second firm.
        const ExecOutcome out = m_super->exec(QStringLiteral(
            "set search_path to public, root, funkcije, posl2025;"
            "insert into posl2025.kasa_dok (kid, dokid, magacin, objekat, datum, iznos) values "
            "('002', '001255000901', '001', '001', '2025-03-01 10:00', 50);"
            "insert into posl2025.kasa_stav (kid, dokid, dokstav, sifra, kol, cena, iznos) values "
            "('002', '001255000901', 1, '000001', 1, 50, 50);"
            "insert into posl2025.dokument (kid, objekat, vd, vid, broj, dokid, datum, stt) values "
            "('002', '001', '100', '2', '000901', '001100000901', '2025-03-03', 'U');"
            "insert into posl2025.rpromet (kid, dokid, dokstav, magacin, sifra, tip, vd, ulaz) values "
            "('002', '001100000901', 1, '001', '000001', 'U', '100', 1);"),
                                              false);
        QVERIFY2(out.ok, qPrintable(out.message));
    }

    void attacksAreRefused()
    {
        const QStringList faults = test::runServerAttacks(m_db, attacks());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // For every item and object of the demo year, and each status choice of the card, the
    // card's last running quantity and its sum equal the stock row.
    void cardClosesOnTheStock_data()
    {
        QTest::addColumn<QString>("statuses");
        QTest::addColumn<QString>("column");
        QTest::newRow("every status") << "'U','N','K'" << "stanje";
        QTest::newRow("booked") << "'K'" << "knj_stanje";
        QTest::newRow("unbooked") << "'U','N'" << "rez_stanje";
    }
    void cardClosesOnTheStock()
    {
        QFETCH(QString, statuses);
        QFETCH(QString, column);
        const QString sql = QStringLiteral(
            "select count(*) from posl2025.lager l full join ("
            "  select kid, magacin, sifra, sum(ulaz - izlaz) as kol from posl2025.vw_robno_kartica"
            "  where s in (%1) group by 1, 2, 3) k using (kid, magacin, sifra)"
            " where coalesce(l.%2, 0) <> coalesce(k.kol, 0)")
                                .arg(statuses, column);
        QCOMPARE(value(sql), QStringLiteral("0"));
        // The values of the posted movements are the stock's value.
        QCOMPARE(value(QStringLiteral(
                     "select count(*) from posl2025.lager l full join (select kid, magacin, sifra, "
                     "sum(dug - pot) as v from posl2025.vw_robno_kartica group by 1, 2, 3) k "
                     "using (kid, magacin, sifra) where coalesce(l.iznos, 0) <> coalesce(k.v, 0)")),
                 QStringLiteral("0"));
    }

    // A year opened later copies its views; they still read with the caller's rights.
    void laterYearKeepsTheCallersRights()
    {
        const ExecOutcome out = m_super->exec(QStringLiteral(
            "set role zpv_vlasnik;"
            "create schema posl2031;"
            "create view posl2031.vw_probni as select 1 as x;"
            "reset role;"
            "insert into public.godina (godina) values ('2031');"),
                                              false);
        QVERIFY2(out.ok, qPrintable(out.message));
        QCOMPARE(value(QStringLiteral("select count(*) from pg_class c join pg_namespace n on n.oid = "
                                      "c.relnamespace where c.relkind = 'v' and n.nspname ~ '^posl' and not "
                                      "coalesce(c.reloptions @> array['security_invoker=true'], false)")),
                 QStringLiteral("0"));
    }

private:
    QString value(const QString &sql)
    {
        const ExecOutcome out = m_super->exec(sql, false);
        if (!out.ok)
            return QStringLiteral("ERROR ") + out.message;
        return out.result && out.result->rows() > 0 ? out.result->rawText(0, 0) : QString();
    }

    test::TestDatabase m_db;
    std::shared_ptr<TPostGre> m_super;
};

QTEST_GUILESS_MAIN(tst_RobnoServer)
#include "tst_robnoserver.moc"
