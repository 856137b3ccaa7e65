#include "bench/support/serverbench.h"

#include "bench/support/policypairs.h"

#include "db/pgquery.h"
#include "db/tpostgre.h"
#include "gui/arkon/ttype.h"
#include "platform/globals.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace zpv::bench {

namespace {

int &offscreen(int &argc)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

} // namespace

ServerBench::ServerBench(int &argc, char **argv, const char *name)
    : m_name(name), m_app(offscreen(argc), argv)
{
    setModalService(&m_modal);
}

ServerBench::~ServerBench()
{
    setModalService(nullptr);
}

bool ServerBench::open()
{
    if (m_db.open())
        return true;
    std::fprintf(stderr, "%s: no test database (%s); nothing run\n", m_name, qPrintable(m_db.error()));
    return false;
}

bool ServerBench::exec(const QString &statements)
{
    return PGEXEC(nullptr, Value(QString(statements).replace(QStringLiteral("%%"), QStringLiteral("%"))))
           && analyze();
}

bool ServerBench::execAsSuperuser(const QString &statements)
{
    const auto admin = m_db.connectAsSuperuser();
    if (!admin)
        return false;
    // "%%" stands for "%" as in exec(), so a fill reads the same for either session.
    const auto out = admin->exec(QString(statements).replace(QStringLiteral("%%"), QStringLiteral("%")), false);
    if (!out.ok)
        std::fprintf(stderr, "%s: %s\n", m_name, qPrintable(out.message));
    return out.ok && analyze();
}

bool ServerBench::analyze()
{
    const auto admin = m_db.connectAsSuperuser();
    if (!admin)
        return false;
    // ZPV_BENCH_POLICIES=off measures the same work with every row policy reduced to "true",
    // the other side of what the rights cost.
    if (!m_policiesOff && qEnvironmentVariable("ZPV_BENCH_POLICIES") == u"off") {
        if (!admin->exec(QStringLiteral("update zastita.pravilo set uslov = 'true'; select zastita.primeni();"), false).ok)
            return false;
        m_policiesOff = true;
    }
    return admin->exec(QStringLiteral("analyze;"), false).ok;
}

void ServerBench::logIn()
{
    // ZPV_BENCH_USER=PRODAJA measures as a limited user whose group is also refused the modules
    // of payroll, employees, promotions and web services, a numbering place and a unit that hold
    // none of the measured documents: every row still passes, each through the whole rule.
    const QString user = qEnvironmentVariable("ZPV_BENCH_USER") == u"PRODAJA"
                             ? QStringLiteral("PRODAJA")
                             : QStringLiteral("ADMIN");
    if (user == u"PRODAJA" &&
        !execAsSuperuser(QStringLiteral(
            "insert into root.korisnik_grupa_meni (grupa, meni, status) select '015', sifra, false "
            "from root.meniji where sifra in (2900, 3100, 3300, 3800) on conflict (grupa, meni) do "
            "update "
            "set status = false;"
            "insert into root.korisnik_grupa_mbroj (grupa, klijent, tip, mbroj, status) "
            "values ('015', '001', 'O', '002', false) on conflict do nothing;"
            "insert into root.korisnik_grupa_oj (grupa, klijent, oj, status) values ('015', '001', "
            "'002', false) "
            "on conflict do nothing;")))
        std::fprintf(stderr, "%s: the limited group's refusals were not written\n", m_name);
    PGEXEC(nullptr, Value(QStringLiteral("set search_path to public, root, funkcije, posl2025;"
                                         "select funkcije.prijava_najava('%1');")
                              .arg(user)));
    PGEXEC(
        nullptr,
        Value(QStringLiteral("select count(*) from login('%1', '%2');").arg(user, user.toLower())));
    Value firm = TType::newObject();
    TType::from(firm)->set(u"Sifra", QStringLiteral("001"));
    setGlobalVariable(u"SysKli", firm);
    Value year = TType::newObject();
    TType::from(year)->set(u"Godina", QStringLiteral("2025"));
    setGlobalVariable(u"SysApp", year);
}

int ServerBench::fail(const char *what) const
{
    std::fprintf(stderr, "%s: %s: %s\n", m_name, what,
                 m_modal.seen().isEmpty() ? "" : qPrintable(m_modal.seen().last().text));
    return 1;
}

bool ServerBench::setPolicies(bool on)
{
    const auto admin = m_db.connectAsSuperuser();
    const QString sql = on ? QStringLiteral("update zastita.pravilo p set uslov = b.uslov "
                                            "from public.bench_pravilo b where b.tabela = p.tabela;")
                           : QStringLiteral("update zastita.pravilo set uslov = 'true';");
    return admin
           && admin->exec(QStringLiteral("create table if not exists public.bench_pravilo as table zastita.pravilo;")
                              + sql + QStringLiteral("select zastita.primeni();"),
                          false)
                  .ok;
}

bool ServerBench::setGuards(bool on)
{
    const auto admin = m_db.connectAsSuperuser();
    // The login guard without its register loop is the guard as it was before the register:
    // refused without a login, free with one. Its text is kept once, the first time, and put
    // back as it was.
    const QString guard =
        on ? QStringLiteral("execute (select definicija from public.bench_straza);")
           : QStringLiteral("bez := regexp_replace((select definicija from public.bench_straza),"
                            " '\\n *for r in select .* end loop;', '');"
                            "if bez = (select definicija from public.bench_straza) then"
                            " raise exception 'the login guard has no register loop'; end if;"
                            "execute bez;");
    const QString sql =
        QStringLiteral(
            "create table if not exists public.bench_straza as"
            " select pg_get_functiondef('zastita.pisanje_prijava()'::regprocedure) as definicija;"
            "do $$ declare t record; bez text; begin %1"
            " for t in select c.oid::regclass as tabela, g.tgname from pg_trigger g"
            " join pg_class c on c.oid = g.tgrelid"
            " where g.tgfoid in ('zastita.stavke_zaglavlje()'::regprocedure,"
            " 'zastita.pisanje_redova()'::regprocedure, "
            "'zastita.dokument_objekti()'::regprocedure) loop"
            " execute format('alter table %s %s trigger %I', t.tabela, '%2', t.tgname);"
            " end loop; end $$;")
            .arg(guard, on ? QStringLiteral("enable") : QStringLiteral("disable"));
    if (!admin)
        return false;
    const auto out = admin->exec(sql, false);
    if (!out.ok)
        std::fprintf(stderr, "%s: %s\n", m_name, qPrintable(out.message));
    return out.ok;
}

int ServerBench::run(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // ZPV_BENCH_POLICIES=both runs each benchmark with and without the policies by turns, on the
    // same data, after a warm-up round (ZPV_BENCH_PAIRS pairs, 4 unless given).
    // ZPV_BENCH_GUARDS=both does the same with the writers' guards (setGuards).
    int rc = 0;
    bool given = false;
    const int asked = qEnvironmentVariableIntValue("ZPV_BENCH_PAIRS", &given);
    const int pairs = given && asked > 0 ? asked : 4;
    if (qEnvironmentVariable("ZPV_BENCH_POLICIES") == u"both") {
        rc = runPairs(
            "policies", [this](bool on) { return setPolicies(on); }, pairs);
        if (rc != 0)
            fail("policies");
    } else if (qEnvironmentVariable("ZPV_BENCH_GUARDS") == u"both") {
        rc = runPairs(
            "writers' guards", [this](bool on) { return setGuards(on); }, pairs);
        if (rc != 0)
            fail("writers' guards");
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    if (!m_modal.failures().isEmpty())
        std::fprintf(stderr, "%s: unexpected boxes: %s\n", m_name, qPrintable(m_modal.failures().join(u"; ")));
    return rc;
}

} // namespace zpv::bench
