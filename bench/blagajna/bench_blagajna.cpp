// Collections and monthly bills over a large heating plant on the real server: ZPV_BENCH_ROWS
// service customers of firm 002 (100000 unless given) with five ledger rows each, searched for
// their debt at a cash desk by part of a name, by code and by a bill's payment reference; and
// the monthly bills of kind 400 of 2,000 and of 20,000 of them (a tenth and a fifth of the
// customers at a small size), three services each, written to PDF with the peak resident memory
// of each run (the kernel's high-water mark, reset before it), which must not grow with the
// pages. Needs the test cluster (PG* variables) and its template database; without them it
// says so and runs nothing.

#include "bench/support/peakmemory.h"
#include "bench/support/rows.h"
#include "bench/support/serverbench.h"
#include "db/pgquery.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "gui/arkon/ttype.h"
#include "gui/teditstring.h"
#include "modules/blagajna/tblagkomtrazi.h"
#include "platform/globals.h"
#include "report/reportengine.h"

#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zpv;
using namespace zpv::bench;
using namespace zpv::blagajna;

namespace {

int g_customers = 0;

// The search window of cash desk 002 as the place chooser opens it, searching `text`.
void search(benchmark::State &state, const QString &text)
{
    TBlagKomTrazi w;
    TType::from(w.inpParam())->set(u"Sifra", Value(QStringLiteral("002")));
    TType::from(w.inpParam())->set(u"Naziv", Value(QStringLiteral("Blagajna")));
    w.create();
    w.edtTrazi()->setData(Value(text));
    for (auto _ : state)
        w.trazi();
    state.counters["found"] = w.ds()->rowCount();
}

void BM_DebtByName(benchmark::State &state) { search(state, QStringLiteral("marko 4240")); }
void BM_DebtByCode(benchmark::State &state) { search(state, QString::number(10000 + g_customers / 2)); }
void BM_DebtByReference(benchmark::State &state)
{
    search(state, QStringLiteral("10-25-080-%1-001").arg(10000 + g_customers / 3, 6, 10, QLatin1Char('0')));
}

// The bills of the first `range(0)` customers (fewer at a small size) in one PDF.
void BM_MonthlyBillsPdf(benchmark::State &state)
{
    const int bills = std::min(int(state.range(0)), g_customers / (state.range(0) > 5000 ? 5 : 10));
    QStringList numbers;
    for (int n = 1; n <= bills; ++n)
        numbers << QStringLiteral("'%1'").arg(n + 100000, 6, 10, QLatin1Char('0'));
    QByteArray def = PGGET(nullptr, Value(QStringLiteral("select sadrzaj from vd_report where sifra='RACUN_KOMITENTA'")))
                         .text().toUtf8();
    QTemporaryDir dir;
    int pages = 0;
    double peak = 0;
    for (auto _ : state) {
        bench::resetPeakMemory();
        report::ReportEngine engine;
        engine.setConnection(defaultConnection());
        if (!engine.loadDefinition(def)) {
            state.SkipWithError("definition");
            return;
        }
        engine.setParamValue(QStringLiteral("KLIJENT"), Value(QStringLiteral("002")));
        engine.setParamValue(QStringLiteral("OBJEKAT"), Value(QStringLiteral("080")));
        engine.setParamValue(QStringLiteral("VD"), Value(QStringLiteral("400")));
        engine.setParamValue(QStringLiteral("ARTSHEMA"), Value(QStringLiteral("000004")));
        engine.setParamValue(QStringLiteral("LISTA"), Value(numbers.join(u',')));
        const auto r = engine.saveToPdf(dir.filePath(QStringLiteral("racuni.pdf")), false);
        if (!r) {
            state.SkipWithError(qPrintable(r.error().message));
            return;
        }
        pages = engine.pageCount();
        peak = std::max(peak, bench::peakMegabytes());
    }
    state.counters["bills"] = bills;
    state.counters["pages"] = pages;
    state.counters["peak_MB"] = peak;
}

} // namespace

BENCHMARK(BM_DebtByName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DebtByCode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DebtByReference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthlyBillsPdf)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    ServerBench b(argc, argv, "bench_blagajna");
    if (!b.open())
        return 0;
    b.logIn();
    // The heating plant's cash desk: its firm is the current one.
    TType::from(globalVariable(u"SysKli"))->set(u"Sifra", QStringLiteral("002"));
    g_customers = rowCount();
    // Customers from code 10000 up; four monthly bills and a payment on the ledger of each; the
    // November bill of each of the first 20,000 as a document with three service lines.
    const QString fill = QStringLiteral(
        "set search_path to public, root, funkcije, posl2025;"
        "insert into komitenti (klijent, sifra, tip, pib, naziv, drzava, mesto, ulica, broj, ptt_broj, status) "
        "select '002', (10000 + n)::text, 'F', lpad(n::text, 13, '3'), "
        "(array['Petrović','Jovanović','Nikolić','Đorđević','Šarić','Čolić'])[1 + n %% 6] || ' ' "
        "|| (array['Marko','Ana','Žarko','Ljiljana'])[1 + n %% 4] || ' ' || n, "
        "'688', '11000', '0000' || (1 + n %% 2), (n %% 200)::text, '11000', true from generate_series(1, %1) n;"
        "insert into gknjiga (kid, dokid, dokstav, datum, vd, vid, konto, entitet, sifra, rac_broj, rac_datum, "
        "rac_valuta, poziv, dug, pot) "
        "select '002', case when m < 4 then '080400' else '080340' end || lpad((n * 5 + m)::text, 6, '0'), 1, "
        "date '2025-07-31' + m * 30, case when m < 4 then '400' else '340' end, case when m < 4 then '8' else '9' end, "
        "'20400', 'K', (10000 + n)::text, 'R-' || m, date '2025-07-31' + m * 30, date '2025-08-15' + m * 30, "
        "lpad((7 + m)::text, 2, '0') || '-25-080-' || lpad((10000 + n)::text, 6, '0') || '-001', "
        "case when m < 4 then 2000 + n %% 700 else 0 end, case when m = 4 then 1500 else 0 end "
        "from generate_series(1, %1) n cross join generate_series(0, 4) m;"
        "insert into dokument (kid, objekat, vd, vid, broj, dokid, entitet, sifra, datum, rac_datum, rac_valuta, "
        "rac_poziv, stt) "
        "select '002', '080', '400', '8', lpad((100000 + n)::text, 6, '0'), '080400' || lpad((100000 + n)::text, 6, '0'), "
        "'K', (10000 + n)::text, date '2025-11-30', date '2025-11-30', date '2025-12-15', "
        "'11-25-080-' || lpad((10000 + n)::text, 6, '0') || '-001', 'N' from generate_series(1, least(%1, 20000)) n;"
        "insert into fpromet (kid, dokid, dokstav, datum, tip, vd, rac_poziv, rac_datum, konto, entitet, sifra, "
        "tarifa, stopa, osnovica, pdv, dug) "
        "select '002', '080400' || lpad((100000 + n)::text, 6, '0'), l, date '2025-11-30', 'I', '400', "
        "'11-25-080-' || lpad((10000 + n)::text, 6, '0') || '-001', date '2025-11-30', '61400', 'A', a.sifra, a.tarifa, 10, "
        "1000 + n %% 300 + l, round((1000 + n %% 300 + l) * 0.1, 2), round((1000 + n %% 300 + l) * 1.1, 2) "
        "from generate_series(1, least(%1, 20000)) n cross join generate_series(1, 3) l "
        "join artikli a on a.maska = '000004' and a.orgsifra = (array['400001','400003','400021'])[l];")
                             .arg(g_customers);
    // Ledger rows of no document are posting's (the owner's) alone: written as the superuser.
    if (!b.execAsSuperuser(fill))
        return b.fail("cannot fill the customers, their ledger and bills");
    return b.run(argc, argv);
}
