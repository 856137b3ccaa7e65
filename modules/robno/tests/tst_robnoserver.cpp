// The stock core's tables and views on the server: the card's closing quantity is the stock
// row's for every posting status, the views read with the caller's rights (another firm's
// receipts, movements and stock stay unseen), a norm is linked once per object, and a year
// opened later keeps its views reading with the caller's rights. The card's kept sums stay the
// sums of its lines through any sequence of writes.
#include "db/testsupport/serverattacks.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tresult.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace zpv;
using zpv::test::rowsDigest;
using zpv::test::ServerAttack;

namespace {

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
        {"another firm's movements read through the card's sums", limited, A::Read,
         "select count(*) from posl2025.robno_suma where kid='002'", "", "", ""},
        {"a card's sum written by hand", A::Everyone, A::Write,
         "update posl2025.robno_suma set ulaz = ulaz + 1 where kid='001'",
         rowsDigest("posl2025.robno_suma"), "-", ""},
        {"another firm's stock read through the stock view", limited, A::Read,
         "select count(*) from posl2025.vw_lager where kli_sifra='002' and lag_stanje <> 0", "", "",
         ""},
        // the registers deliver the receipts: no session of the program writes them
        {"a receipt written for another firm", A::Everyone, A::Write,
         "insert into posl2025.kasa_dok (kid, dokid, magacin) values ('002', '001255999999', "
         "'001')",
         rowsDigest("posl2025.kasa_dok"), "-", ""},
        {"a norm link written for another firm", limited, A::Write,
         "insert into normativ_link (kid, magacin, sifra, norm_dokid) values "
         "('002', '001', '000001', '005900000001')",
         rowsDigest("root.normativ_link"), "",
         "select exists (select 1 from normativ_link where kid='002' and sifra='000001')"},
        {"the same norm linked twice for one object", A::Everyone, A::Write,
         "insert into normativ_link (kid, magacin, sifra, norm_dokid, norm_magacin) values "
         "('001', '002', '000101', '005900000001', '005')",
         rowsDigest("root.normativ_link"), "-", ""},
        {"the same norm linked twice without an object", A::Everyone, A::Write,
         "insert into normativ_link (kid, magacin, sifra, norm_dokid, norm_magacin) values "
         "('001', '002', '000201', '005900000002', null), "
         "('001', '002', '000201', '005900000002', null)",
         rowsDigest("root.normativ_link"), "-", ""},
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

    // A seeded random run of writes on the goods and price-change lines, their stock values and
    // their documents (status, date, kind, key, removal); after every step the card's
    // kept sums per item, object, day, kind and status are the sums of the card's lines.
    void keptSumsFollowTheLines()
    {
        // Only the sums' triggers run: the stock and the books the lines would post are not
        // what is checked here, and a line of an object without a model could not be posted.
        QString begin =
            QStringLiteral("begin; set search_path to public, root, funkcije, posl2025;");
        for (const char *table : {"rpromet", "cpromet", "cpromet_stanje", "dokument"}) {
            begin += QStringLiteral("alter table posl2025.%1 disable trigger user;")
                         .arg(QLatin1String(table));
            for (const char *op : {"unos", "izmena", "brisanje"})
                if (qstrcmp(table, "dokument") != 0 || qstrcmp(op, "izmena") == 0)
                    begin += QStringLiteral("alter table posl2025.%1 enable trigger robno_suma_%2;")
                                 .arg(QLatin1String(table), QLatin1String(op));
        }
        QVERIFY(m_super->exec(begin, false).ok);
        // A failed step leaves no writes behind for the cases after it.
        const auto rollback =
            qScopeGuard([this] { m_super->exec(QStringLiteral("rollback"), false); });
        QRandomGenerator rnd(72);
        const auto pick = [&](const QStringList &from) {
            return from.at(int(rnd.bounded(from.size())));
        };
        const QStringList statuses = {QStringLiteral("'U'"), QStringLiteral("'N'"),
                                      QStringLiteral("'K'")};
        const QStringList lineStatuses = {QStringLiteral("null"), QStringLiteral("'U'"),
                                          QStringLiteral("'N'"), QStringLiteral("'K'")};
        // Wholesale, retail and an object the code list does not know.
        const QStringList objects = {QStringLiteral("'001'"), QStringLiteral("'002'"),
                                     QStringLiteral("'009'")};
        const QStringList items = {QStringLiteral("'000101'"), QStringLiteral("'000102'"),
                                   QStringLiteral("'000103'")};
        const QStringList kinds = {QStringLiteral("'100'"), QStringLiteral("'120'"),
                                   QStringLiteral("'500'")};
        // The run's documents are numbered from 800000 up (a key is object, kind and number).
        const QString ours =
            QStringLiteral("(select dokid from dokument where kid = '001' and broj >= '800000')");
        const QString anyDoc =
            QStringLiteral("(select dokid from dokument where kid = '001' and broj >= '800000' "
                           "order by random() limit 1)");
        const QString anyLine =
            QStringLiteral("(kid, dokid, dokstav) in (select kid, dokid, dokstav from %1 "
                           "where dokid in %2 order by random() limit 1)");
        int docs = 0;
        int lines = 0;
        QVERIFY(m_super->exec(QStringLiteral("select setseed(0.72)"), false).ok);
        for (int step = 1; step <= 120; ++step) {
            const int op = step <= 6 ? 0 : int(rnd.bounded(11));
            const QString amount = QString::number(rnd.bounded(1, 50000) / 1000.0, 'f', 3);
            QString sql;
            switch (op) {
            case 0: { // a document with goods lines and a price-change line
                const QString kind = pick(kinds);
                const QString broj = QString::number(900000 + ++docs);
                const QString dokid = QStringLiteral("'001' || %1 || '%2'").arg(kind, broj);
                sql = QStringLiteral(
                          "insert into dokument (kid, objekat, vd, vid, broj, dokid, datum, stt) "
                          "values ('001', '001', %1, '2', '%2', %3, date '2025-01-01' + %4, %5);")
                          .arg(kind, broj, dokid)
                          .arg(rnd.bounded(365))
                          .arg(pick(statuses));
                const int n = int(rnd.bounded(1, 5));
                for (int i = 1; i <= n; ++i)
                    sql +=
                        QStringLiteral(
                            "insert into rpromet (kid, dokid, dokstav, magacin, sifra, tip, stt, "
                            "ulaz, izlaz, pcena, lager_cena) values ('001', %1, %2, %3, %4, 'U', "
                            "%5, %6, %7, %8, %9);")
                            .arg(dokid)
                            .arg(++lines)
                            .arg(pick(objects), pick(items), pick(lineStatuses))
                            .arg(i % 2 ? amount : QStringLiteral("0"))
                            .arg(i % 2 ? QStringLiteral("0") : amount)
                            .arg(rnd.bounded(1, 100000) / 100.0, 0, 'f', 2)
                            .arg(rnd.bounded(1, 1000000) / 7000.0, 0, 'f', 6);
                sql +=
                    QStringLiteral(
                        "insert into cpromet (kid, dokid, dokstav, tip, entitet, id, objekat, "
                        "sifra, "
                        "stt, trzisna) values ('001', %1, %2, 'N', 'M', %3, %3, %4, %5, 10);"
                        "insert into cpromet_stanje (kid, dokid, dokstav, kolicina, iznos) values "
                        "('001', %1, %2, 1, %6);")
                        .arg(dokid)
                        .arg(++lines)
                        .arg(pick(objects), pick(items), pick(lineStatuses), amount);
                break;
            }
            case 1:
                sql = QStringLiteral(
                          "update rpromet set ulaz = ulaz + %1, pcena = pcena + 1 where %2")
                          .arg(amount, anyLine.arg(QStringLiteral("rpromet"), ours));
                break;
            case 2:
                sql = QStringLiteral("update rpromet set stt = %1 where %2")
                          .arg(pick(lineStatuses), anyLine.arg(QStringLiteral("rpromet"), ours));
                break;
            case 3:
                sql = QStringLiteral("update dokument set stt = %1 where dokid = %2")
                          .arg(pick(statuses), anyDoc);
                break;
            case 4:
                sql = QStringLiteral("update dokument set datum = datum + %1, vd = %2, dokid = "
                                     "objekat || %2 || broj "
                                     "where dokid = %3")
                          .arg(rnd.bounded(-20, 20))
                          .arg(pick(kinds), anyDoc);
                break;
            case 5:
                sql = QStringLiteral("delete from rpromet where %1")
                          .arg(anyLine.arg(QStringLiteral("rpromet"), ours));
                break;
            case 6:
                sql = QStringLiteral("update cpromet_stanje set iznos = iznos - %1 where %2")
                          .arg(amount, anyLine.arg(QStringLiteral("cpromet_stanje"), ours));
                break;
            case 7: // the stock's own costs written again for many lines at once
                sql = QStringLiteral(
                          "update rpromet set lager_cena = lager_cena * 1.1 where dokid in %1 "
                          "and dokstav % 3 = %2")
                          .arg(ours)
                          .arg(rnd.bounded(3));
                break;
            case 8: // a document renumbered: its lines follow the key
                sql =
                    QStringLiteral("update dokument set broj = '%1', dokid = objekat || vd || '%1' "
                                   "where dokid = %2")
                        .arg(800000 + step)
                        .arg(anyDoc);
                break;
            case 9:
                sql = QStringLiteral("update cpromet set stt = %1, objekat = %2 where %3")
                          .arg(pick(lineStatuses), pick(objects),
                               anyLine.arg(QStringLiteral("cpromet"), ours));
                break;
            default:
                sql = QStringLiteral("delete from dokument where dokid = %1").arg(anyDoc);
                break;
            }
            const ExecOutcome out = m_super->exec(sql, false);
            QVERIFY2(out.ok,
                     qPrintable(QStringLiteral("step %1: %2\n%3").arg(step).arg(out.message, sql)));
            QVERIFY2(value(keptAgainstLines()) == QStringLiteral("0"),
                     qPrintable(QStringLiteral("step %1 (%2): %3")
                                    .arg(step)
                                    .arg(sql, value(keptAgainstLines()))));
        }
        QVERIFY(value(QStringLiteral("select count(*) from posl2025.robno_suma where dokid in %1")
                          .arg(ours))
                    .toInt() > 0);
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
    // The groups where the kept sums and the lines' sums differ (none when they agree).
    static QString keptAgainstLines()
    {
        return QStringLiteral(
            "select count(*) from (select kid, magacin, sifra, datum, vd, s, count(*) as n, "
            "sum(ulaz) as u, "
            "sum(izlaz) as i, sum(ulaz - izlaz) as k, sum(dug) as d, sum(pot) as p, sum(dug - pot) "
            "as v "
            "from posl2025.vw_robno_promet group by 1, 2, 3, 4, 5, 6) a "
            "full join (select x.kid, x.magacin, x.sifra, x.datum, x.vd, x.s, sum(x.redova) as n, "
            "sum(x.ulaz) as u, sum(x.izlaz) as i, sum(x.stanje) as k, "
            "sum(case when m.vrsta = '1' then x.dug_m else x.dug_v end) as d, "
            "sum(case when m.vrsta = '1' then x.pot_m else x.pot_v end) as p, "
            "sum(case when m.vrsta = '1' then x.saldo_m else x.saldo_v end) as v "
            "from posl2025.robno_suma x left join root.magacini m on m.klijent = x.kid and m.sifra "
            "= x.magacin "
            "group by 1, 2, 3, 4, 5, 6) b using (kid, magacin, sifra, datum, vd, s) "
            "where (a.n, a.u, a.i, a.k, a.d, a.p, a.v) is distinct from (b.n, b.u, b.i, b.k, b.d, "
            "b.p, b.v)");
    }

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
