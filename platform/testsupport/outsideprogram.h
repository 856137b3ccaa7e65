#pragma once

// Outside programs the tests run (pdftotext, unzip, openssl, ...). scripts/programs.txt names
// each with the package that provides it; a test that cannot find one says which, so a missing
// install step shows as such and not as a wrong figure further on.

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

namespace zpv::test {

// The package of `program` in the list, empty when the list does not name it.
inline QString packageOf(const QString &program)
{
#ifdef ZPV_PROGRAMS_LIST
    QFile list(QStringLiteral(ZPV_PROGRAMS_LIST));
    if (list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QString name = QFileInfo(program).fileName();
        while (!list.atEnd()) {
            const QString line = QString::fromUtf8(list.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
            if (words.size() >= 2 && words.at(0) == name)
                return words.at(1);
        }
    }
#endif
    return {};
}

// "missing program X (package Y)" when `program` (a name on PATH or a path) cannot be run;
// empty when it can.
inline QString missingProgram(const QString &program)
{
    const QFileInfo file(program);
    const bool found = file.isAbsolute() ? file.isExecutable()
                                         : !QStandardPaths::findExecutable(program).isEmpty();
    if (found)
        return {};
    const QString package = packageOf(program);
    return QStringLiteral("missing program ") + file.fileName()
           + (package.isEmpty() ? QString() : QStringLiteral(" (package ") + package + u')');
}

// True when `program` can be run; otherwise fails the running test with the missing program and
// its package.
inline bool requireProgram(const QString &program)
{
    const QString missing = missingProgram(program);
    if (missing.isEmpty())
        return true;
    QTest::qFail(qPrintable(missing), __FILE__, __LINE__);
    return false;
}

struct ProgramRun
{
    bool ok = false;   // started, ended by itself and answered 0
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QString error;     // why it is not ok: the missing program, the time-out or its own words
};

// Runs `program` to its end (at most `msecs`); a missing program fails the running test.
inline ProgramRun runProgram(const QString &program, const QStringList &args, int msecs = 60000)
{
    ProgramRun run;
    if (!requireProgram(program)) {
        run.error = missingProgram(program);
        return run;
    }
    QProcess p;
    p.start(program, args);
    const bool ended = p.waitForFinished(msecs);
    run.out = p.readAllStandardOutput();
    run.err = p.readAllStandardError();
    if (!ended) {
        p.kill();
        p.waitForFinished(5000);
        run.error = program + QStringLiteral(": ") + p.errorString();
        return run;
    }
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.ok = run.exitCode == 0;
    if (!run.ok)
        run.error = program + QStringLiteral(" ended with ") + QString::number(run.exitCode)
                    + QStringLiteral(": ") + QString::fromLocal8Bit(run.err);
    return run;
}

} // namespace zpv::test
