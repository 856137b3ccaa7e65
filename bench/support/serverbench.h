#pragma once

// What a benchmark on the real server starts with: an offscreen application, a modal service
// under which a server message fails the run instead of waiting, and a test database of its own
// (a clone of the cluster's template; PG* variables). Without the cluster the program says so
// and runs nothing.
//
//     bench::ServerBench b(argc, argv, "bench_x");
//     if (!b.open()) return 0;
//     if (!b.exec(fill)) return b.fail("cannot fill the table");
//     return b.run(argc, argv);

#include "bench/support/rows.h"
#include "db/testsupport/testdatabase.h"
#include "platform/modalservice.h"

#include <QApplication>

namespace zpv::bench {

class ServerBench
{
public:
    ServerBench(int &argc, char **argv, const char *name);
    ~ServerBench();
    ServerBench(const ServerBench &) = delete;
    ServerBench &operator=(const ServerBench &) = delete;

    bool open();
    // Statements with "%%" for a percent sign, so a text built by QString::arg can hold both;
    // the statistics are taken afterwards (analyze()).
    bool exec(const QString &statements);
    // Statistics of every table, taken as the superuser: the workstation role owns no table, so
    // an "analyze" of its own is skipped and the plans would be made for empty tables.
    bool analyze();
    // Statements run as the superuser, for set-ups that are no user's work (statistics follow).
    bool execAsSuperuser(const QString &statements);
    // Lets the workstation role make the benchmark's own tables, as the tests' scratch tables.
    bool allowScratchTables() { return m_db.allowScratchTables(); }
    // The session of the administrator in firm 001, year 2025, as the program's login leaves it.
    void logIn();
    // Says what failed with the last server message; the exit code of a failed run.
    int fail(const char *what) const;
    // Runs the benchmarks named on the command line; boxes nobody expected are reported.
    int run(int &argc, char **argv);

    ScriptedModalService &modal() { return m_modal; }

private:
    // Every row policy as registered, or reduced to "true".
    bool setPolicies(bool on);
    // The writers' guards as the server has them, or without them: the login guard's read of
    // the tables' writers' classes, the row guards and the lines' and books' header checks.
    bool setGuards(bool on);
    const char *m_name;
    QApplication m_app;
    ScriptedModalService m_modal;
    test::TestDatabase m_db;
    bool m_policiesOff = false;
};

} // namespace zpv::bench
