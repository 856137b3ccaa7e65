// A bank statement of many items imported and matched on the real server: the FxClient file
// read, header and items stored in one transaction, the items matched to the partners'
// accounts and each given its open invoice, by a model 97 reference (half of them) or by its
// amount among the partner's open invoices (the other half). ZPV_BENCH_ROWS sets the number of
// open invoices (100000 unless given); the statement has a tenth as many items, over 1,000
// partners. Needs the test cluster (PG* variables) and its template database; without them it
// says so and runs nothing.

#include "bench/support/serverbench.h"
#include "db/pgquery.h"
#include "modules/prenix/statements/izvodimport.h"

#include <benchmark/benchmark.h>

using namespace zpv;
using namespace zpv::bench;
using namespace zpv::prenix;

namespace {

QByteArray g_file;
int g_number = 100;

QString m97(const QString &digits)
{
    return QStringLiteral("%1").arg(98 - int(QString(digits + u"00"_qs).toULongLong() % 97), 2, 10, QLatin1Char('0'));
}

QString invoiceNumber(int n)
{
    return QString::number(n).rightJustified(8, u'0');
}

QString partnerAccount(int p)
{
    const QString digits = u"170"_qs + QString::number(p).rightJustified(13, u'0');
    return u"170-"_qs + digits.mid(3) + u'-' + m97(digits);
}

// Items for every tenth invoice: the partner's account, the invoice's amount; every second with
// the invoice's model 97 reference.
QByteArray statementFile(int invoices)
{
    QString xml = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<pmtnotification><trnlist>\n"_qs;
    for (int n = 10, i = 0; n <= invoices; n += 10, ++i) {
        const bool byReference = i % 2 == 0;
        const QString rac = invoiceNumber(n);
        xml += QStringLiteral("<stmttrn><trntype>UPLATA</trntype><fitid>%1</fitid><benefit>credit</benefit>"
                              "<payeeinfo><name>Kupac %2</name><city>Čačak</city></payeeinfo>"
                              "<payeeaccountinfo><acctid>%3</acctid><bankid>170</bankid></payeeaccountinfo>"
                              "<dtposted>2025-06-30</dtposted><trnamt>%4</trnamt><purposecode>289</purposecode>"
                              "<purpose>Uplata po računu %5</purpose><curdef>RSD</curdef>"
                              "<payeerefmodel>%6</payeerefmodel><payeerefnumber>%7</payeerefnumber></stmttrn>\n")
                   .arg(n)
                   .arg(n % 1000)
                   .arg(partnerAccount(n % 1000))
                   .arg(QString::number(1000 + n) + u".50"_qs)
                   .arg(rac)
                   .arg(byReference ? u"97"_qs : QString())
                   .arg(byReference ? m97(rac) + rac : QString());
    }
    return (xml + u"</trnlist></pmtnotification>\n"_qs).toUtf8();
}

void BM_ImportAndMatch(benchmark::State &state)
{
    QString dokid;
    for (auto _ : state) {
        StatementHeader h;
        h.kid = u"001"_qs;
        h.objekat = u"001"_qs;
        h.broj = QString::number(++g_number).rightJustified(6, u'0');
        h.sema = u"FxClient"_qs;
        h.datum = QDate(2025, 6, 30);
        const Result<QString> r = importStatement(h, g_file, u"2025"_qs);
        if (!r) {
            state.SkipWithError(qPrintable(r.error().message + u' ' + r.error().detail));
            return;
        }
        if (const Result<void> m = matchStatement(h.kid, *r); !m) {
            state.SkipWithError(qPrintable(m.error().message + u' ' + m.error().detail));
            return;
        }
        dokid = *r;
    }
    state.counters["items"] = PGGET(nullptr, Value(u"select count(*) from inp_izvod_stav where kid='001' and dokid='%1'"_qs.arg(dokid))).number();
    state.counters["matched"] = PGGET(nullptr, Value(u"select count(*) from inp_izvod_stav where kid='001' and dokid='%1' and ent_konto<>''"_qs.arg(dokid))).number();
    state.counters["invoices"] = PGGET(nullptr, Value(u"select count(*) from inp_izvod_racun where kid='001' and dokid='%1'"_qs.arg(dokid))).number();
}

} // namespace

BENCHMARK(BM_ImportAndMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    ServerBench b(argc, argv, "bench_prenix");
    if (!b.open())
        return 0;
    b.logIn();
    const int invoices = rowCount();
    // Posted invoices of 1,000 partners, each with its row on the customers' account, and one
    // current account per partner.
    const QString fill = QStringLiteral(
        "insert into posl2025.dokument (kid, objekat, vd, vid, broj, dokid, datum, entitet, sifra, rac_broj,"
        " rac_datum, stt) "
        "select '001', '001', '200', '2', lpad((n + 1000)::text, 6, '0'), '001200' || lpad((n + 1000)::text, 6, '0'),"
        " date '2025-01-01' + n %% 180, 'P', '2' || lpad((n %% 1000)::text, 4, '0'), lpad(n::text, 8, '0'),"
        " date '2025-01-01' + n %% 180, 'K' from generate_series(1, %1) n;"
        "insert into posl2025.gknjiga (kid, dokid, dokstav, datum, vd, vid, konto, entitet, sifra, rac_broj, dug, pot, stt) "
        "select '001', '001200' || lpad((n + 1000)::text, 6, '0'), 1, date '2025-01-01' + n %% 180, '200', '2', '20400',"
        " 'P', '2' || lpad((n %% 1000)::text, 4, '0'), lpad(n::text, 8, '0'), 1000 + n + 0.5, 0, 'K'"
        " from generate_series(1, %1) n;"
        "insert into root.tekuci (entitet, id, tip, rn_banka, rn_racun, rn_kb, banka, csd, dkonto, pkonto) "
        "select 'P', '2' || lpad(p::text, 4, '0'), '0', '170', lpad(p::text, 13, '0'),"
        " funkcije.modul97('170' || lpad(p::text, 13, '0'))::char(2), '170', 'RSD', '43500', '20400'"
        " from generate_series(0, 999) p;")
                             .arg(invoices);
    if (!b.exec(fill) || !b.analyze())
        return b.fail("cannot fill the invoices");
    g_file = statementFile(invoices);
    return b.run(argc, argv);
}
