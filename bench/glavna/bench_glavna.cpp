// The ledger inquiries over a large year on the real server: the ledger by account for the
// whole year, an account card of one partner with every second document on it (running
// balances included), and the balances of every partner on the customers' account.
// ZPV_BENCH_ROWS sets the number of documents (100000 unless given), each of ten ledger lines.
// Needs the test cluster (PG* variables) and its template database; without them it says so and
// runs nothing.

#include "bench/support/serverbench.h"
#include "db/pgquery.h"
#include "db/pgwrite.h"
#include "db/tpgtable.h"
#include "gui/arkon/ttype.h"
#include "gui/tarlistbox.h"
#include "gui/tdatepicker.h"
#include "gui/teditstring.h"
#include "modules/glavna/tgk.h"
#include "modules/glavna/tgkkartica.h"
#include "modules/glavna/tgklikvidnost.h"
#include "modules/glavna/tgkskraceni.h"
#include "gui/tdslistbox.h"

#include <QThread>

#include <benchmark/benchmark.h>

using namespace zpv;
using namespace zpv::bench;
using namespace zpv::glavna;

namespace {

void BM_LedgerByAccountYear(benchmark::State &state)
{
    TGk w;
    w.create();
    w.edtDatumOd()->setData(QDate(2025, 1, 1));
    w.edtDatumDo()->setData(QDate(2025, 12, 31));
    w.edtIntervalOd()->setData(QString());
    w.edtIntervalDo()->setData(QString());
    w.lstDatum()->setData(Value("datum"));
    for (auto _ : state)
        w.trazi();
    state.counters["rows"] = w.cursor().rowCount();
}

void BM_AccountCard(benchmark::State &state)
{
    TGkKartica w;
    TType *inp = TType::from(w.inpParam);
    inp->set(u"Oj", QStringLiteral("***"));
    inp->set(u"Konto", QStringLiteral("20400"));
    inp->set(u"Entitet", QStringLiteral("P"));
    inp->set(u"Sifra", QStringLiteral("VELIK"));
    inp->set(u"Naziv", QStringLiteral("Veliki kupac"));
    inp->set(u"Polje", QStringLiteral("datum"));
    inp->set(u"DatumOd", QDate(2025, 1, 1));
    inp->set(u"DatumDo", QDate(2025, 12, 31));
    inp->set(u"Dug", 0);
    inp->set(u"Pot", 0);
    inp->set(u"Saldo", 0);
    w.create();
    for (auto _ : state)
        w.trazi();
    state.counters["rows"] = w.cursor().rowCount();
}

// Every partner's balance on the customers' account (1,001 partners).
void BM_PartnerBalances(benchmark::State &state)
{
    TGkSkraceni w;
    w.create();
    w.lstRacun()->setData(Value(customersAccount()), false);
    for (auto _ : state)
        w.trazi();
    state.counters["rows"] = w.partners().rowCount();
}

} // namespace

BENCHMARK(BM_LedgerByAccountYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccountCard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartnerBalances)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    ServerBench b(argc, argv, "bench_glavna");
    if (!b.open())
        return 0;
    b.logIn();
    // Documents of ten lines in five balanced pairs over ten accounts, dated through the year;
    // 1,000 partners, and every second document's first line to one large customer.
    const QString fill = QStringLiteral(
        "insert into gknjiga (kid, dokid, dokstav, datum, vd, vid, oj, konto, entitet, sifra, rac_broj,"
        " rac_datum, rac_valuta, dug, pot, stt) "
        "select '001', '001900' || lpad(d::text, 6, '0'), l, date '2025-01-01' + d %% 365, '900', '1', '001',"
        " (array['20400','60100','43500','27000','24100','20400','13400','50100','47000','43500'])[l], 'P',"
        " case when l = 1 and d %% 2 = 0 then 'VELIK' else lpad((d %% 1000)::text, 5, '0') end,"
        " 'R-' || d, date '2025-01-01' + d %% 365, date '2025-01-31' + d %% 365,"
        " case when l %% 2 = 1 then ((d * 7 + l) %% 100000) / 100.0 else 0 end,"
        " case when l %% 2 = 0 then ((d * 7 + l - 1) %% 100000) / 100.0 else 0 end, 'K' "
        "from generate_series(1, %1) d, generate_series(1, 10) l;")
                             .arg(rowCount());
    // A year in use has been read before: the first reading of new rows marks them as seen.
    // Ledger rows of no document are posting's (the owner's) alone: the fill writes them as the
    // superuser.
    if (!b.execAsSuperuser(QStringLiteral("set search_path to public, root, funkcije, posl2025;") +
                           fill) ||
        !b.exec(QStringLiteral("select count(*) from posl2025.gknjiga")) ||
        !PGSCHEMAADD(nullptr, QStringLiteral("posl2025")))
        return b.fail("cannot fill the ledger");
    // The server's own analysis of the new rows (the workstation role may not run it), as a
    // year in use has it; at most two minutes.
    for (int i = 0; i < 120 && rowCount() >= 10000; ++i) {
        const Value left = PGGET(nullptr, Value(QStringLiteral(
            "select n_mod_since_analyze from pg_stat_user_tables where schemaname='posl2025' and relname='gknjiga'")));
        if (left.toInt64() < 100000)
            break;
        QThread::sleep(1);
    }
    return b.run(argc, argv);
}
