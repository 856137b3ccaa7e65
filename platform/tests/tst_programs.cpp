// The outside programs the tests and scripts run: each can be run here, and each comes from a
// package that the scripts install.

#include "platform/testsupport/outsideprogram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

class tst_Programs : public QObject
{
    Q_OBJECT

    static QStringList lines(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        QStringList out;
        for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n')) {
            const QString t = line.trimmed();
            if (!t.isEmpty() && !t.startsWith(u'#'))
                out << t;
        }
        return out;
    }

private Q_SLOTS:
    void everyListedProgramRunsAndIsInstalledByTheScripts()
    {
        const QString list = QStringLiteral(ZPV_PROGRAMS_LIST);
        const QStringList programs = lines(list);
        QVERIFY2(!programs.isEmpty(), qPrintable(list));
        const QStringList packages =
            lines(QFileInfo(list).dir().filePath(QStringLiteral("packages.txt")));
        QStringList faults;
        for (const QString &line : programs) {
            const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
            QCOMPARE(words.size(), 2);
            const QString missing = zpv::test::missingProgram(words.at(0));
            if (!missing.isEmpty())
                faults << missing;
            if (!packages.contains(words.at(1)))
                faults << words.at(1) + QStringLiteral(" is not in scripts/packages.txt");
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void aMissingProgramIsNamedWithItsPackage()
    {
        QCOMPARE(zpv::test::packageOf(QStringLiteral("pdftotext")), QStringLiteral("poppler-utils"));
        QCOMPARE(zpv::test::packageOf(QStringLiteral("/usr/bin/unzip")), QStringLiteral("unzip"));
        QCOMPARE(zpv::test::missingProgram(QStringLiteral("zpv-no-such-program")),
                 QStringLiteral("missing program zpv-no-such-program"));
        QCOMPARE(zpv::test::missingProgram(QStringLiteral("/nonexistent/unzip")),
                 QStringLiteral("missing program unzip (package unzip)"));
        QCOMPARE(zpv::test::missingProgram(QStringLiteral("unzip")), QString());
        const auto run = zpv::test::runProgram(QStringLiteral("unzip"), {QStringLiteral("-v")});
        QVERIFY2(run.ok, qPrintable(run.error));
        QVERIFY(run.out.contains("UnZip"));
    }
};

QTEST_GUILESS_MAIN(tst_Programs)
#include "tst_programs.moc"
