// From the click on the login dialog's OK to the main window on screen: the server's login,
// the session key, the settings and the firm read after it, and the main window with the
// menu of the user's group. The connection and the dialog are ready before the clock starts,
// as they are when the user clicks. The demo database's menu, plus ZPV_BENCH_ROWS / 10 more
// menu rows (in submenus of ten) when the variable is set. Needs the test cluster (PG*
// variables) and its template database; without them it says so and runs nothing.

#include "app/mainwindow.h"
#include "app/shell.h"

#include "bench/support/serverbench.h"
#include "db/pgquery.h"
#include "db/tpostgre.h"
#include "gui/arkon/ttype.h"
#include "platform/globals.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMenuBar>

using namespace zpv;

namespace {

TType *record(const char16_t *name)
{
    return TType::from(globalVariable(QStringView(name)));
}

// What the dialog's OK does on the server and in the process records.
bool logIn()
{
    auto pg = defaultConnection();
    if (!pg->execParams(QStringLiteral("select funkcije.prijava_najava($1);"),
                        {QStringLiteral("ADMIN")}, true)
             .ok)
        return false;
    const ExecOutcome r = pg->execParams(QStringLiteral("select * from login($1, $2);"),
                                         {QStringLiteral("ADMIN"), QStringLiteral("ADMIN")}, true);
    if (!r.ok || !r.result || r.result->rows() == 0)
        return false;
    const Value key = PGGET(pg.get(), QStringLiteral("select sesija_kljuc();"));
    if (!pg->addSessionStep(QStringLiteral("identity"), QStringLiteral("select sesija_nastavi($1);"),
                            {key.text()}))
        return false;
    r.result->goTop();
    record(u"SysUsr")->setData(r.result->getData());
    return true;
}

void BM_LoginToMainWindow(benchmark::State &state)
{
    for (auto _ : state) {
        if (!logIn()) {
            state.SkipWithError("the login was refused");
            break;
        }
        shell::afterLogin();
        {
            shell::TMain window;
            window.onFormLoad();
            window.show();
            window.placeAsStrip();
            QApplication::processEvents();
            state.counters["menus"] = double(window.menuBar()->actions().size());
        }
        state.PauseTiming();
        shell::logout();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_LoginToMainWindow)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    bench::ServerBench b(argc, argv, "bench_login");
    if (!b.open())
        return 0;
    for (const char16_t *name : {u"SysApp", u"SysUsr", u"SysKli"})
        setGlobalVariable(QStringView(name), TType::newObject());
    record(u"SysApp")->set(u"Godina", QStringLiteral("2025"));
    record(u"SysApp")->set(u"DefKlijent", QStringLiteral("001"));
    const int extra = qEnvironmentVariableIntValue("ZPV_BENCH_ROWS") / 10;
    const QString menu = QStringLiteral(
        "insert into root.meniji (sifra, naziv, pripada, poredak, tip, status) "
        "select 900000 + g, 'Grupa ' || g, 0, 1000 + g, 'M', true "
        "from generate_series(1, %1 / 10) g;"
        "insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, status) "
        "select 910000 + g, 'Stavka ' || g, 900001 + (g - 1) / 10, g, 'D', 'DOKUMENT', "
        "'DOKNAVIGATOR', true from generate_series(1, %1 / 10 * 10) g;")
                             .arg(extra);
    if (extra > 0 && !b.exec(menu))
        return b.fail("cannot add the menu rows");
    return b.run(argc, argv);
}
