// The server's rules for document lines on the demo firm: a goods line takes its item's tariff
// at the rate of the document's date, and the lines of a posted ("K") document are refused
// except for what the status step, posting and reversal themselves write.
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "platform/sqltext.h"

using namespace zpv;
using namespace zpv::test;

namespace {

// Runs a statement without a box; the server's words when it is refused, else "".
QString refusal(const QString &sql)
{
    const std::shared_ptr<TPostGre> pg = defaultConnection();
    if (!pg)
        return u"no connection"_qs;
    const ExecOutcome out = pg->exec(sql, false);
    if (out.result)
        out.result->destroy();
    return out.ok ? QString() : (out.detail.isEmpty() ? out.message : out.detail);
}

// Every line of the document in every line table, to see that a refusal changed nothing.
QString lines(const QString &dokid)
{
    return scalar(u"select md5(coalesce((select string_agg(r::text, ',' order by r.dokstav) from rpromet r "
                  "where r.dokid='%1'), '') || coalesce((select string_agg(f::text, ',' order by f.dokstav) "
                  "from fpromet f where f.dokid='%1'), '') || coalesce((select string_agg(c::text, ',' "
                  "order by c.dokstav) from cpromet c where c.dokid='%1'), ''))"_qs.arg(dokid));
}

const QString kPosted = u"Dokument %1 je proknjižen (status \"K\"): njegove stavke se ne menjaju, "
                        "dokument se ispravlja stornom."_qs;

} // namespace

class tst_DokStavke : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void itemTariffOnTheDate_data();
    void itemTariffOnTheDate();
    void postedLinesRefused_data();
    void postedLinesRefused();
    void postingItselfMayWrite_data();
    void postingItselfMayWrite();

private:
    TestDatabase m_db;
};

void tst_DokStavke::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
}

// Each case runs in a transaction that is rolled back: the demo rows stay as they were.
void tst_DokStavke::init()
{
    QVERIFY(exec(u"begin"_qs));
}

void tst_DokStavke::cleanup()
{
    exec(u"rollback"_qs);
}

void tst_DokStavke::itemTariffOnTheDate_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("expected"); // tariff|rate, or the refusal
    // The reduced rate rises to 12 % from 2025-07-01 in this case's history.
    QTest::newRow("yoghurt: reduced rate") << u"000006"_qs << u"2025-03-01"_qs << u"2|10"_qs;
    QTest::newRow("yoghurt: the day before the rise") << u"000006"_qs << u"2025-06-30"_qs << u"2|10"_qs;
    QTest::newRow("yoghurt: from the rise on") << u"000006"_qs << u"2025-07-01"_qs << u"2|12"_qs;
    QTest::newRow("juice: general rate, whatever the reduced one does") << u"000101"_qs << u"2025-07-01"_qs
                                                                         << u"1|20"_qs;
    QTest::newRow("unknown item") << u"999999"_qs << u"2025-03-01"_qs
                                  << u"Artikal <999999> nije u šifarniku artikala <000001>."_qs;
    QTest::newRow("code with a quote") << u"00'01"_qs << u"2025-03-01"_qs
                                       << u"Artikal <00'01> nije u šifarniku artikala <000001>."_qs;
}

void tst_DokStavke::itemTariffOnTheDate()
{
    QFETCH(QString, item);
    QFETCH(QString, date);
    QFETCH(QString, expected);
    QVERIFY(exec(u"insert into tarife_stope (tarifa, datum, stopa) values (2, '2025-07-01', 12)"_qs));
    const QString sql = u"select tarifa || '|' || trim_scale(stopa) from funkcije.artikal_tarifa('000001', "_qs
                        + sql::literal(Value(item)) + u", '"_qs + date + u"')"_qs;
    QVERIFY(exec(u"savepoint t"_qs));
    const QString refused = refusal(sql);
    if (!refused.isEmpty()) {
        QVERIFY2(refused.contains(expected), qPrintable(refused));
        QVERIFY(exec(u"rollback to savepoint t"_qs));
        return;
    }
    QCOMPARE(scalar(sql), expected);
}

void tst_DokStavke::postedLinesRefused_data()
{
    QTest::addColumn<QString>("dokid");
    QTest::addColumn<QString>("sql");
    const QString invoice = u"001200000001"_qs;
    const QString incoming = u"000120000001"_qs;
    const QString prices = u"002260000001"_qs;
    QTest::newRow("goods: a line added") << invoice
        << u"insert into rpromet (kid, dokid, dokstav, magacin, sifra, tip, vd, tarifa, stopa, izlaz) "
           "values ('001', '001200000001', 9, '001', '000006', 'I', '200', 2, 10, 1)"_qs;
    QTest::newRow("goods: a quantity") << invoice
        << u"update rpromet set izlaz = izlaz + 1 where kid='001' and dokid='001200000001' and dokstav=1"_qs;
    QTest::newRow("goods: a price with the status stamp") << invoice
        << u"update rpromet set osnovica = 1, stt = 'K' where kid='001' and dokid='001200000001'"_qs;
    QTest::newRow("goods: a line moved out") << invoice
        << u"update rpromet set dokid = '001200000003' where kid='001' and dokid='001200000001' and dokstav=3"_qs;
    QTest::newRow("goods: a line moved in") << invoice
        << u"update rpromet set dokid = '001200000001', dokstav = 9 where kid='001' and dokid='001200000003' "
           "and dokstav=1"_qs;
    // Writing the header in the same transaction proves nothing: only the owner's steps pass.
    QTest::newRow("goods: after a no-op write of the header") << invoice
        << u"update dokument set info = info where kid='001' and dokid='001200000001'; "
           "update rpromet set izlaz = izlaz + 1 where kid='001' and dokid='001200000001' and dokstav=1"_qs;
    QTest::newRow("goods: a line deleted") << invoice
        << u"delete from rpromet where kid='001' and dokid='001200000001' and dokstav=2"_qs;
    QTest::newRow("goods: among lines of open documents") << invoice
        << u"update rpromet set rabprc = 0 where kid='001' and vd='200'"_qs;
    QTest::newRow("financial: an amount") << incoming
        << u"update fpromet set dug = dug + 1 where kid='001' and dokid='000120000001'"_qs;
    QTest::newRow("financial: a line deleted") << incoming
        << u"delete from fpromet where kid='001' and dokid='000120000001'"_qs;
    QTest::newRow("prices: a new price") << prices
        << u"update cpromet set trzisna = trzisna + 1 where kid='001' and dokid='002260000001'"_qs;
}

void tst_DokStavke::postedLinesRefused()
{
    QFETCH(QString, dokid);
    QFETCH(QString, sql);
    QCOMPARE(scalar(u"select stt from dokument where kid='001' and dokid='%1'"_qs.arg(dokid)), u"K"_qs);
    const QString before = lines(dokid);
    QVERIFY(exec(u"savepoint t"_qs));
    const QString refused = refusal(sql);
    const QString shown = dokid.left(3) + u'-' + dokid.mid(3, 3) + u'-' + dokid.mid(6);
    QVERIFY2(refused.contains(kPosted.arg(shown)), qPrintable(refused));
    QVERIFY(exec(u"rollback to savepoint t"_qs));
    QCOMPARE(lines(dokid), before);
}

void tst_DokStavke::postingItselfMayWrite_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("check"); // a query that answers true once the step is done
    QTest::newRow("the status step stamps the lines")
        << u"select * from dokument_stt('001', '001200000002', 'N')"_qs
        << u"select bool_and(stt = 'K') from rpromet where kid='001' and dokid='001200000002'"_qs;
    QTest::newRow("a reversal writes its own posted lines")
        << u"select dokument_storno('001', '001200000001', null)"_qs
        << u"select count(*) = 3 from rpromet r join dokument d using (kid, dokid) "
           "where d.lnk_dokid='001200000001' and d.oblik='S' and d.stt='K'"_qs;
    QTest::newRow("what posting computes on a line")
        << u"update rpromet set prenet = 1 where kid='001' and dokid='001200000001'"_qs
        << u"select bool_and(prenet = 1) from rpromet where kid='001' and dokid='001200000001'"_qs;
    QTest::newRow("a price change posted")
        << u"update cpromet set stt = 'K' where kid='001' and dokid='002260000001'"_qs
        << u"select bool_and(stt = 'K') from cpromet where kid='001' and dokid='002260000001'"_qs;
    QTest::newRow("lines of a document in entry")
        << u"update rpromet set izlaz = 1 where kid='001' and dokid='001200000003'; "
           "delete from rpromet where kid='001' and dokid='001200000003' and dokstav=2"_qs
        << u"select count(*) = 1 and sum(izlaz) = 1 from rpromet where kid='001' and dokid='001200000003'"_qs;
}

void tst_DokStavke::postingItselfMayWrite()
{
    QFETCH(QString, sql);
    QFETCH(QString, check);
    QCOMPARE(refusal(sql), QString());
    QCOMPARE(scalar(u"select ("_qs + check + u")::text"_qs), u"true"_qs);
}

QTEST_MAIN(tst_DokStavke)
#include "tst_dokstavke.moc"
