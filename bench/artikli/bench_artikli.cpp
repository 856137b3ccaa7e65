// The item browser over a large catalogue on the real server: opening the window, a search by a
// part of the name and by an item group, and a CSV import of 50,000 rows (read, checked and
// written in one transaction). ZPV_BENCH_ROWS sets the catalogue's items (200000 unless given;
// the import takes a quarter of it). Needs the test cluster and its template database.

#include "bench/support/serverbench.h"
#include "db/pgwrite.h"
#include "db/tpgtable.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "modules/artikli/artiklicsv.h"
#include "modules/artikli/tartfilter.h"

#include <benchmark/benchmark.h>

#include <QCheckBox>

using namespace zpv;
using namespace zpv::artikli;

namespace {

const QString kMaska = QStringLiteral("900000");

int itemCount()
{
    return bench::rowCount(200000);
}

TArtFilter *openBrowser()
{
    auto *b = new TArtFilter();
    b->maska = kMaska;
    b->naziv = QStringLiteral("Veliki katalog");
    b->create();
    return b;
}

void uncheckAll(TArtFilter &b)
{
    const TArtFilter::Filter &f = b.filter();
    for (QCheckBox *c : {f.sifra, f.naziv, f.barkod, f.status, f.proizv, f.org, f.grupa, f.tip, f.tarifa})
        c->setChecked(false);
}

void BM_OpenBrowser(benchmark::State &state)
{
    for (auto _ : state) {
        TArtFilter *b = openBrowser();
        benchmark::DoNotOptimize(b);
        delete b;
    }
}

void filterByName(benchmark::State &state, const QString &text)
{
    TArtFilter *b = openBrowser();
    uncheckAll(*b);
    b->filter().naziv->setChecked(true);
    b->filter().edtNaziv->setText(text);
    for (auto _ : state)
        b->search();
    state.counters["rows"] = b->cursor()->rowCount();
    delete b;
}

// "var lju" is part of the names of one item in 200.
void BM_FilterByName(benchmark::State &state)
{
    filterByName(state, QStringLiteral("var lju"));
}

// "ljuti" stands in one name in 20: 10,000 hits among 200,000, in the order of their codes.
void BM_FilterByCommonName(benchmark::State &state)
{
    filterByName(state, QStringLiteral("ljuti"));
}

// The group holds one item in 200.
void BM_FilterByGroup(benchmark::State &state)
{
    TArtFilter *b = openBrowser();
    uncheckAll(*b);
    b->filter().grupa->setChecked(true);
    b->filter().lstGrupa->setData(Value(QStringLiteral("B01")), false);
    for (auto _ : state)
        b->search();
    state.counters["rows"] = b->cursor()->rowCount();
    delete b;
}

QByteArray csvFile(int rows)
{
    QByteArray out = "orgsifra;naziv;barkod;jm;tarifa;tez_bruto;tez_neto;status;aktivan\r\n";
    for (int i = 1; i <= rows; ++i) {
        out += QStringLiteral("%1%2;Uvozni artikal „%3“ č;%4;Kom;1;%5;%6;True;False\r\n")
                   .arg(10 + i / 9999, 2, 10, QChar(u'0'))
                   .arg(i % 9999 + 1, 4, 10, QChar(u'0'))
                   .arg(i)
                   .arg(8600000000000LL + i)
                   .arg(i % 100 * 0.125)
                   .arg(i % 100 * 0.1)
                   .toUtf8();
    }
    return out;
}

void BM_ImportCsv(benchmark::State &state)
{
    const QByteArray file = csvFile(int(state.range(0)));
    // Each import writes a catalogue of its own, across repetitions too.
    static int n = 0;
    for (auto _ : state) {
        const QString maska = QStringLiteral("8%1").arg(++n, 5, 10, QChar(u'0'));
        const Result<csv::Items> items = csv::parse(file);
        const Result<int> written = items ? csv::write(maska, *items) : Result<int>(items.error());
        if (!written) {
            state.SkipWithError(qPrintable(written.error().message + u' ' + written.error().detail));
            break;
        }
    }
    state.counters["rows"] = double(state.range(0));
}

} // namespace

BENCHMARK(BM_OpenBrowser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterByName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterByCommonName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterByGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCsv)->Arg(itemCount() / 4)->Iterations(2)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    bench::ServerBench b(argc, argv, "bench_artikli");
    if (!b.open())
        return 0;
    PGSCHEMAADD(nullptr, QStringLiteral("root"));
    // Names from two word lists and a number, so a pair of word parts picks one item in 200;
    // fifty organisational groups; one item in 200 in the group B01.
    const QString fill = QStringLiteral(
        "insert into artikli_msk (sifra, naziv) values ('%2', 'Veliki katalog');"
        "insert into artikli_grp (sifra, naziv) values ('B01', 'Bench grupa');"
        "insert into artikli (maska, sifra, orgsifra, naziv, jm, tarifa, tip, tez_neto, status) "
        "select '%2', lpad(g::text, 6, '0'), lpad((10 + g %% 50)::text, 2, '0') || lpad((g / 50 + 1)::text, 4, '0'), "
        "(array['Ajvar','Burek','Čaj','Džem','Đevrek','Feta','Grašak','Hleb','Jogurt','Kafa'])[1 + g %% 10] || ' ' || "
        "(array['ljuti','blagi','domaći','veliki','mali','bio','light','extra','classic','novi','stari','lux',"
        "'mini','maxi','plus','premium','fini','sveži','zreli','tamni'])[1 + (g / 10) %% 20] || ' ' || "
        "(g %% 9973)::text, 'Kom', 1, 'R', g %% 100 * 0.01, g %% 17 <> 0 "
        "from generate_series(1, %1) g;"
        "insert into artikli_lnk (maska, sifra, grupa) select '%2', sifra, 'B01' from artikli "
        "where maska='%2' and sifra::int %% 200 = 0;"
        "analyze artikli; analyze artikli_lnk;")
                             .arg(itemCount())
                             .arg(kMaska);
    if (!b.exec(fill))
        return b.fail("cannot fill the catalogue");
    return b.run(argc, argv);
}
