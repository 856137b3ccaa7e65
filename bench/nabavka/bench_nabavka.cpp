// Purchasing over a large firm on the real server: a catalogue of ZPV_BENCH_ROWS items (200000
// unless given) in one shop, 50 suppliers with 500000 terms (each supplier on a twentieth of
// the catalogue), and a year of 100000 issue documents of three lines each in the shop. Measured:
// one supplier's price list with the other suppliers' terms of the marked item, the whole catalogue
// against one supplier (each also as its statement alone, plain and as a declared cursor), and the
// requisition of the shop in both versions. Needs the test cluster (PG* variables) and its template
// database; without them it says so and runs nothing.
#include "bench/support/serverbench.h"
#include "db/pgquery.h"
#include "db/tpgtable.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "gui/teditstring.h"
#include "gui/membername.h"
#include "gui/tdsbrowse.h"
#include "modules/robno/trobcen.h"
#include "modules/robno/trobfilter.h"
#include "modules/robno/trobtreb.h"
#include "platform/globals.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <benchmark/benchmark.h>

using namespace zpv;
using namespace zpv::bench;
using namespace zpv::robno;

namespace {

void openFor(const Value &in)
{
    TType &t = *TType::from(in);
    t.set(u"Sifra", Value(QStringLiteral("009")));
    t.set(u"Naziv", Value(QStringLiteral("Veliki objekat")));
    t.set(u"Adresa", Value(QString()));
    t.set(u"Mesto", Value(QString()));
    t.set(u"Maska", Value(QStringLiteral("000008")));
}

void priceList(benchmark::State &state, bool defined)
{
    TRobCen w;
    openFor(w.inpParam());
    w.create();
    qobject_cast<gui::TEditString *>(gui::memberChild(&w, u"EdtDob"))->setData(Value(QStringLiteral("D0007")));
    qobject_cast<QCheckBox *>(gui::memberChild(&w, u"ChkDef"))->setChecked(defined);
    for (auto _ : state) {
        w.trazi();
        // The marked row's other suppliers, as a click on the first row shows them.
        w.ds()->goTop();
        zpv::setMember(w.qryDetValue(), u"Sifra", w.ds()->get(Value(QStringLiteral("id"))));
        w.dsDet()->refresh();
    }
    state.counters["rows"] = w.ds()->rowCount();
    state.counters["others"] = w.dsDet()->rowCount();
}

void BM_SupplierPriceList(benchmark::State &state)
{
    priceList(state, true);
}

void BM_WholeCatalogueWithOneSupplier(benchmark::State &state)
{
    priceList(state, false);
}

// The search's own statement, as the window sends it, alone: loaded whole as a plain statement,
// or declared as a held cursor (run to its end on the server, as a paged grid declares it)
// and counted.
void priceListStatement(benchmark::State &state, bool defined, bool declared)
{
    TRobCen w;
    openFor(w.inpParam());
    w.create();
    qobject_cast<gui::TEditString *>(gui::memberChild(&w, u"EdtDob"))
        ->setData(Value(QStringLiteral("D0007")));
    qobject_cast<QCheckBox *>(gui::memberChild(&w, u"ChkDef"))->setChecked(defined);
    w.trazi();
    BoundStatement s = boundStatement(w.qryValue());
    s.text = s.text.trimmed();
    while (s.text.endsWith(u';'))
        s.text.chop(1);
    const BoundStatement declare{
        QStringLiteral("declare bench_cenovnik scroll cursor with hold for ") + s.text, s.params};
    int rows = 0;
    for (auto _ : state) {
        if (declared) {
            if (!PGEXEC(nullptr, declare)) {
                state.SkipWithError("declare failed");
                break;
            }
            const ResultPtr moved =
                PGUSE(nullptr, Value(QStringLiteral("move forward all in bench_cenovnik")));
            rows = moved ? moved->cmdTuples().toInt() : -1;
            PGCLOSE(moved);
            PGEXEC(nullptr, Value(QStringLiteral("close bench_cenovnik")));
        } else {
            const ResultPtr r = PGUSE(nullptr, s);
            rows = r ? r->rows() : -1;
            PGCLOSE(r);
        }
    }
    state.counters["rows"] = rows;
}

void BM_SupplierPriceListStatement(benchmark::State &state)
{
    priceListStatement(state, true, false);
}

void BM_SupplierPriceListCursor(benchmark::State &state)
{
    priceListStatement(state, true, true);
}

void BM_WholeCatalogueStatement(benchmark::State &state)
{
    priceListStatement(state, false, false);
}

void BM_WholeCatalogueCursor(benchmark::State &state)
{
    priceListStatement(state, false, true);
}

void requisition(benchmark::State &state, const char *version)
{
    TRobTreb w;
    w.verzija = QString::fromLatin1(version);
    openFor(w.inpParam());
    w.create();
    for (auto _ : state)
        w.trazi();
    state.counters["rows"] = w.ds()->rowCount();
    w.removeRows();
}

// The same run as the user starts it: a click on the panel's search button of the shown
// window, until the grid has drawn the rows.
void BM_RequisitionStockLevelsWindow(benchmark::State &state)
{
    TRobTreb w;
    w.verzija = QStringLiteral("Ver.1");
    openFor(w.inpParam());
    w.create();
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) {
        state.SkipWithError("the window was not shown");
        return;
    }
    QPushButton *button = w.filter()->btnTrazi();
    for (auto _ : state) {
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {},
                          button->mapTo(&w, button->rect().center()));
        w.brw()->repaint();
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = w.ds()->rowCount();
    w.removeRows();
}

void BM_RequisitionWeekly(benchmark::State &state)
{
    requisition(state, "Ver.2");
}

void BM_RequisitionStockLevels(benchmark::State &state)
{
    requisition(state, "Ver.1");
}

} // namespace

BENCHMARK(BM_SupplierPriceList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeCatalogueWithOneSupplier)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SupplierPriceListStatement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SupplierPriceListCursor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeCatalogueStatement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeCatalogueCursor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RequisitionWeekly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RequisitionStockLevels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RequisitionStockLevelsWindow)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    ServerBench b(argc, argv, "bench_nabavka");
    if (!b.open())
        return 0;
    const int items = rowCount(200000);
    const int documents = std::max(items / 2, 100);
    // Items moved in the year: the first tenth of the catalogue.
    const int moving = std::max(items / 10, 10);
    const QString fill = QStringLiteral(
        "set search_path to public, root, funkcije, posl2025;"
        "insert into artikli_msk (sifra, naziv, status) values ('000008', 'Katalog nabavke', true);"
        "insert into artikli (maska, sifra, orgsifra, naziv, jm, tarifa, tip, status) "
        "select '000008', lpad(g::text, 6, '0'), lpad(g::text, 6, '0'), 'Artikal ' || g, 'kom', 1, 'R', true "
        "from generate_series(1, %1) g;"
        "insert into artikli_pak (maska, sifra, pakovanje, jm, komada) "
        "select '000008', lpad(g::text, 6, '0'), 'KP', 'Pak', 6 from generate_series(5, %1, 5) g;"
        "insert into partneri (sifra, naziv) select 'D' || lpad(s::text, 4, '0'), 'Dobavljac ' || s "
        "from generate_series(1, 50) s;"
        "insert into magacini (klijent, sifra, naziv, vrsta, maska) values ('001', '009', 'Veliki objekat', '1', "
        "'000008');"
        "insert into cenovnik (kid, tip, vrsta, entitet, id, objekat, sifra, cena, rabat, marza, valuta) "
        "select '001', 'U', 'F', 'P', 'D' || lpad(s::text, 4, '0'), '000', lpad(g::text, 6, '0'), "
        "50 + g %% 97, s %% 10, 20, 30 "
        "from generate_series(1, 50) s, generate_series(1, %1) g where (g + s) %% 20 = 0;"
        "insert into lager (kid, magacin, sifra, cena, knj_ulaz, rez_ulaz, knj_izlaz, rez_izlaz, knj_stanje, "
        "rez_stanje, stanje, minkol, optkol, maxkol, alarm, stt_ulaz, stt_izlaz, stt) "
        "select '001', '009', lpad(g::text, 6, '0'), 100 + g %% 50, 200, 0, 150 + g %% 40, 0, 50 - g %% 40, 0, "
        "50 - g %% 40, 2, 3, 4, 10, true, true, true from generate_series(1, %1) g;")
                             .arg(items);
    // The year's documents and lines go in without the posting triggers: the stock rows above
    // already hold the stock the requisition reads, and valuing 300,000 posted lines one item
    // after another is no part of what is measured (through the triggers the fill took more
    // than a quarter of an hour).
    const QString lines = QStringLiteral(
        "set search_path to public, root, funkcije, posl2025;"
        "set session_replication_role = replica;"
        "insert into dokument (kid, objekat, vd, vid, broj, dokid, datum, otp_datum, stt) "
        "select '001', '009', '200', '1', lpad(d::text, 6, '0'), '009200' || lpad(d::text, 6, '0'), "
        "date '2025-01-01' + (d * 364 / %1), date '2025-01-01' + (d * 364 / %1), 'K' "
        "from generate_series(1, %1) d;"
        "insert into rpromet (kid, dokid, dokstav, magacin, sifra, tip, vd, stt, ulaz, izlaz, ncena, pcena) "
        "select '001', '009200' || lpad(d::text, 6, '0'), l, '009', lpad((1 + (d * 7 + l * 13) % %2)::text, 6, '0'), "
        "'I', '200', 'K', 0, 1 + (d + l) % 5, 80, 120 "
        "from generate_series(1, %1) d, generate_series(1, 3) l;"
        "set session_replication_role = origin;")
                              .arg(documents)
                              .arg(moving);
    if (!b.execAsSuperuser(fill) || !b.execAsSuperuser(lines))
        return b.fail("cannot fill the firm");
    b.logIn();
    Value usr = TType::newObject();
    TType::from(usr)->set(u"Sifra", QStringLiteral("01"));
    setGlobalVariable(u"SysUsr", usr);
    return b.run(argc, argv);
}
