// Entering a goods receipt line by line through the document window's line form (the form is
// filled and confirmed, its insert script stores the line, the window reads its lines again),
// at 100 and 500 lines: the time per line, and of the last fifty lines alone, shows whether a
// line costs more as the document grows. Writing 2,000 and 16,000 lines of one item into a
// posted receipt in one statement. And posting 10,000 receipts again in the one
// statement the window's mass re-post sends (ZPV_BENCH_ROWS documents when given, and the line
// counts scaled with it). Needs the test cluster (PG* variables) and its
// template database; without them it says so and runs nothing.

#include "modules/dokument/tdokdokument.h"

#include "bench/support/serverbench.h"
#include "db/pgquery.h"
#include "db/pgwrite.h"
#include "db/tpgtable.h"
#include "db/tresult.h"
#include "gui/arkon/tquery.h"
#include "gui2/tdialogedit.h"
#include "platform/sqltext.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QPushButton>

#include <algorithm>

using namespace zpv;
using zpv::dokument::TDokDokument;

namespace {

ScriptedModalService *g_modal = nullptr;

int documents()
{
    return bench::rowCount(10000);
}
int g_next = 100; // receipt numbers of the line benchmark

const QString kItems[] = {QStringLiteral("000101"), QStringLiteral("000102"), QStringLiteral("000201"),
                          QStringLiteral("000202"), QStringLiteral("000203")};

// One line through the form: the dialog is filled and confirmed as the user does.
void enterLine(TDokDokument *w, int n)
{
    g_modal->act([n](ModalRequest &r) {
        auto *dlg = qobject_cast<modina2::TDialogEdit *>(r.dialog.data());
        if (!dlg)
            return;
        dlg->setData(Value(QStringLiteral("selArtikal")), Value(kItems[n % 5]));
        dlg->setData(Value(QStringLiteral("numKolicina")), Value(double(1 + n % 7)));
        dlg->setData(Value(QStringLiteral("numCena")), Value(100.0 + n % 13));
        dlg->setData(Value(QStringLiteral("numProdajna")), Value(180.0));
        dlg->okButton()->click();
    });
    Value ignored;
    w->callMethod(u"BdyUnos", {}, ignored);
}

// A new receipt in entry (the next number) shown in the document window.
TDokDokument *newReceipt()
{
    const QString broj = QString::number(++g_next).rightJustified(6, u'0');
    PGEXEC(nullptr,
           Value(QStringLiteral(
                     "insert into dokument (kid, objekat, vd, vid, broj, dokid, entitet, "
                     "sifra, datum) values ('001', '001', '100', '2', '%1', '001100%1', 'P', "
                     "'00001', '2025-06-01');")
                     .arg(broj)));
    auto *w = new TDokDokument(nullptr);
    w->create(
        {QStringLiteral("M"), QStringLiteral("001"), QStringLiteral("100"), QStringLiteral("2")});
    w->initFilter();
    w->trazi(QStringLiteral("001100") + broj);
    w->showDok();
    w->show();
    return w;
}

void BM_EnterLines(benchmark::State &state)
{
    const int lines = std::max(1, int(state.range(0) * std::min(documents(), 10000) / 10000));
    const int tail = std::min(50, lines);
    double lastMs = 0;
    double allMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto *w = newReceipt();
        state.ResumeTiming();
        QElapsedTimer all;
        all.start();
        QElapsedTimer last;
        for (int n = 0; n < lines; ++n) {
            if (n == lines - tail)
                last.start();
            enterLine(w, n);
        }
        lastMs = double(last.nsecsElapsed()) / 1e6 / tail;
        allMs = double(all.nsecsElapsed()) / 1e6 / lines;
        state.PauseTiming();
        delete w;
        state.ResumeTiming();
    }
    state.counters["ms_per_line"] = allMs;
    state.counters["last50_ms_per_line"] = lastMs;
    state.counters["stored"] = PGGET(nullptr, Value(QStringLiteral("select count(*) from rpromet where dokid='001100%1'")
                                                        .arg(QString::number(g_next).rightJustified(6, u'0'))))
                                   .number();
}

// One line of a receipt in entry changed through the line form, as the user corrects a
// quantity: the form's update, its script and the window's lines read again. The writers'
// guards (ZPV_BENCH_GUARDS=both) run once for each statement the form writes.
void BM_ChangeLine(benchmark::State &state)
{
    auto *w = newReceipt();
    const QString broj = QString::number(g_next).rightJustified(6, u'0');
    for (int n = 0; n < 20; ++n)
        enterLine(w, n);
    int n = 0;
    for (auto _ : state) {
        w->dsBdy()->goTo(1 + n % 20);
        const double kolicina = 1 + ++n % 9;
        g_modal->act([kolicina](ModalRequest &r) {
            auto *dlg = qobject_cast<modina2::TDialogEdit *>(r.dialog.data());
            if (!dlg)
                return;
            dlg->setData(Value(QStringLiteral("numKolicina")), Value(kolicina));
            dlg->okButton()->click();
        });
        Value ignored;
        w->callMethod(u"BdyIspr", {}, ignored);
    }
    delete w;
    state.counters["lines"] =
        PGGET(
            nullptr,
            Value(QStringLiteral("select count(*) from rpromet where dokid='001100%1'").arg(broj)))
            .number();
}

// A logged-in user's smallest writes, each one statement as a form sends it: a receipt line's
// quantity, whose table has the lines' triggers beside the login guard, and a partner's name,
// a module's table with the login guard alone, which reads the table's writers' class and the
// user's modules. What the guard's look-up costs a statement is the difference of the turns.
void BM_WriteStatement(benchmark::State &state)
{
    const QString broj = QString::number(++g_next).rightJustified(6, u'0');
    PGEXEC(nullptr,
           Value(QStringLiteral(
                     "insert into dokument (kid, objekat, vd, vid, broj, dokid, entitet, "
                     "sifra, datum) values ('001', '001', '100', '2', '%1', '001100%1', 'P', "
                     "'00001', '2025-06-01');"
                     "insert into rpromet (kid, dokid, magacin, sifra, tip, vd, tarifa, stopa, "
                     "ulaz, ncena, pcena) values ('001', '001100%1', '001', '000101', 'U', "
                     "'100', 1, 20, 1, 100, 180);")
                     .arg(broj)));
    // The statement, %1 standing for the new value.
    const QString statement =
        state.range(0) == 0
            ? QStringLiteral("update rpromet set ulaz = %1 where kid='001' and dokid='001100%2' "
                             "and dokstav=1;")
                  .arg(QStringLiteral("%1"), broj)
            : QStringLiteral(
                  "update root.partneri set naziv = 'Partner ' || %1 where sifra='00001';");
    int n = 0;
    for (auto _ : state) {
        if (!PGEXEC(nullptr, Value(statement.arg(1 + ++n % 9))))
            state.SkipWithError("the statement was refused");
    }
}

// The window's mass re-post statement over every listed receipt number.
void BM_MassRepost(benchmark::State &state)
{
    const Value numbers = PGGET(nullptr, Value(QStringLiteral(
        "select string_agg(broj, ',' order by broj) from dokument where kid='001' and objekat='003' and vd='100'")));
    QStringList quoted;
    for (const QString &n : numbers.text().split(u','))
        quoted << sql::textLiteral(n);
    TQuery q(QStringLiteral("select dokid, knjizen from kontiranje_vise($KID, array(\r\n"
                            "select dokid::text from dokument\r\n"
                            "where kid=$KID and objekat=$OBJEKAT and vd=$VD and broj in (@LISTA)));\r\n"));
    q.setParam(u"Kid", Value(QStringLiteral("001")));
    q.setParam(u"Objekat", Value(QStringLiteral("003")));
    q.setParam(u"Vd", Value(QStringLiteral("100")));
    q.setParam(u"Lista", Value(quoted.join(u',')));
    int rows = 0;
    for (auto _ : state) {
        const auto r = PGUSE(nullptr, Value(q.result()));
        rows = r ? r->rows() : -1;
        if (r)
            PGCLOSE(r);
    }
    state.counters["documents"] = rows;
    state.counters["ledger_rows"] = PGGET(nullptr, Value(QStringLiteral(
        "select count(*) from gknjiga where kid='001' and dokid like '003100%'"))).number();
}

// Many lines of one item written into a posted receipt ("N") in one statement, as an import does:
// the stock of the item is valued and the receipt posted once for the statement, so the time
// per line stays the same from 2,000 lines to 16,000.
void BM_LinesOfOneItem(benchmark::State &state)
{
    const int lines = std::max(1, int(state.range(0) * std::min(documents(), 10000) / 10000));
    double perLine = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString broj = QString::number(++g_next).rightJustified(6, u'0');
        // A posted receipt still open to corrections ("N"): a finished one ("K") takes no lines.
        PGEXEC(
            nullptr,
            Value(QStringLiteral(
                      "begin; insert into dokument (kid, objekat, vd, vid, broj, dokid, entitet, "
                      "sifra, stt, datum) values ('001', '001', '100', '2', '%1', '001100%1', 'P', "
                      "'00001', 'N', '2025-06-01');")
                      .arg(broj)));
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        PGEXEC(nullptr, Value(QStringLiteral("insert into rpromet (kid, dokid, magacin, sifra, tip, vd, tarifa, stopa, "
                                             "ulaz, ncena, pcena) select '001', '001100%1', '001', '000104', 'U', "
                                             "'100', 1, 20, 1, 100 + g % 7, 180 + g % 3 "
                                             "from generate_series(1, %2) g;")
                                  .arg(broj)
                                  .arg(lines)));
        perLine = double(t.nsecsElapsed()) / 1e6 / lines;
        state.PauseTiming();
        PGEXEC(nullptr, Value(QStringLiteral("commit;")));
        state.ResumeTiming();
    }
    state.counters["ms_per_line"] = perLine;
}

// The receipts in "N" with ten lines each, in an object of their own, entered as the program
// enters them: the stock triggers value their lines. Posting each receipt there, one by one,
// reads its items' history and so grows with the square of the year (over twenty minutes for
// 10,000); the fill posts them once at the end instead, with the set-based posting the mass
// re-post sends, which writes the same rows, so the documents measured are the program's.
bool fill(bench::ServerBench &b)
{
    if (!b.execAsSuperuser(QStringLiteral(
            "alter function funkcije.kontiranje(text, text) rename to kontiranje_posle_punjenja;"
            "create function funkcije.kontiranje(text, text) returns boolean language sql as "
            "'select false';")))
        return false;
    const bool filled = PGEXEC(
        nullptr,
        Value(QStringLiteral(
                  "insert into root.magacini (klijent, sifra, naziv, vrsta, oj, konto, status) "
                  "values ('001', '003', 'Magacin za merenje', '2', '000', '13200', true) on "
                  "conflict do nothing;"
                  "insert into dokument (kid, objekat, vd, vid, broj, dokid, datum, entitet, "
                  "sifra, stt) "
                  "select '001', '003', '100', '2', lpad(g::text, 6, '0'), '003100' || "
                  "lpad(g::text, 6, '0'), "
                  "date '2025-01-01' + g % 365, 'P', '00001', 'N' from generate_series(1, %1) g;"
                  "insert into rpromet (kid, dokid, dokstav, magacin, sifra, tip, vd, tarifa, "
                  "stopa, ulaz, ncena, "
                  "rabizn, pcena, osnovica, porez) "
                  "select '001', '003100' || lpad(g::text, 6, '0'), s, '003', lpad((100 + "
                  "s)::text, 6, '0'), 'U', '100', "
                  "1 + s % 2, case when s % 2 = 0 then 20 else 10 end, s, 100 + s, 2, 150 + s, 125 "
                  "+ s, 25 "
                  "from generate_series(1, %1) g cross join generate_series(1, 10) s;")
                  .arg(documents())),
        false);
    // The posting is put back even when the fill failed.
    if (!b.execAsSuperuser(QStringLiteral("drop function funkcije.kontiranje(text, text);"
                                          "alter function funkcije.kontiranje_posle_punjenja(text, "
                                          "text) rename to kontiranje;")) ||
        !filled)
        return false;
    return PGEXEC(
        nullptr,
        Value(QStringLiteral(
            "select count(*) from kontiranje_vise('001', array(select dokid::text from dokument "
            "where kid='001' and objekat='003' and vd='100'));")),
        false);
}

} // namespace

BENCHMARK(BM_EnterLines)->Arg(100)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeLine)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteStatement)
    ->ArgName("partner")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(500)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MassRepost)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesOfOneItem)->Arg(2000)->Arg(16000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    bench::ServerBench b(argc, argv, "bench_posting");
    g_modal = &b.modal();
    if (!b.open())
        return 0;
    b.logIn();
    PGSCHEMAADD(nullptr, QStringLiteral("root"));
    if (!fill(b) || !b.analyze())
        return b.fail("cannot fill the year");
    return b.run(argc, argv);
}
