// The fixed-asset codebooks: a window keeps the firm it was opened for after the current firm
// changes; codes the database gives are never taken twice by two sessions at once; group codes
// follow into the assets; a used group is not deleted.
#include "modules/sifarnik/codebookwindow.h"
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/testsupport/testdatabase.h"
#include "gui/teditstring.h"
#include "platform/testsupport/outsideprogram.h"

#include <QProcess>
#include <QStandardPaths>

using namespace zpv;
using namespace zpv::test;
using sifarnik::CodebookWindow;

class tst_Sredstva : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void windowKeepsItsFirm();
    void concurrentAddsTakeDifferentCodes_data();
    void concurrentAddsTakeDifferentCodes();
    void groupCodeFollowsIntoAssets();
    void taxGroupQuestionShowsItsNumber();
    void badCallsAreRefused();

private:
    CodebookWindow *openAndSearch(const QString &function, const QString &className);

    TestDatabase m_db;
    ScriptedModalService m_modal;
};

void tst_Sredstva::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
}

void tst_Sredstva::init()
{
    startScript(m_modal);
    TestSession::chooseFirm(u"001"_qs);
}

void tst_Sredstva::cleanup()
{
    finishCase(m_modal);
}

CodebookWindow *tst_Sredstva::openAndSearch(const QString &function, const QString &className)
{
    auto *w = openByName<CodebookWindow>(u"SREDSTVA"_qs, function, className);
    if (w)
        w->search();
    return w;
}

void tst_Sredstva::windowKeepsItsFirm()
{
    CodebookWindow *w = openAndSearch(u"SREDSTVA"_qs, u"TSredstva"_qs);
    QVERIFY(w);
    QCOMPARE(w->dataSet().rowCount(), 2); // firm 001's assets only
    TestSession::chooseFirm(u"002"_qs);   // the user switches firms with the window open

    answerDialog(m_modal,
                 {{u"qryGrupa"_qs, u"023"_qs},
                  {u"strNaziv"_qs, u"Viljuškar"_qs},
                  {u"strInvbroj"_qs, u"INV-9"_qs}},
                 true, [](modina2::TDialogEdit *d) {
                     QCOMPARE(d->windowTitle(), u"Sredstva:[UNOS]"_qs);
                     QCOMPARE(fieldText(d, u"arrStatus"_qs), u"A - Aktivan"_qs);
                 });
    gridKey(w->grid()->view(), Qt::Key_Return);
    QCOMPARE(scalar(u"select klijent||sifra||grupa||status from sredstva"
                    u" where naziv='Viljuškar'"_qs),
             u"001000003023A"_qs);
    QCOMPARE(scalar(u"select count(*) from sredstva where klijent='002'"_qs), u"0"_qs);

    // The correction reads and writes the window's firm, not the current one.
    exec(u"insert into sredstva (klijent, sifra, naziv)"
         u" values ('002', '000003', 'Tuđe sredstvo');"_qs);
    answerDialog(m_modal, {{u"strNaziv"_qs, u"Viljuškar 2"_qs}}, true, [](modina2::TDialogEdit *d) {
        QCOMPARE(fieldText(d, u"strNaziv"_qs).trimmed(), u"Viljuškar"_qs);
        QCOMPARE(fieldText(d, u"qryGrupa"_qs), u"023 Postrojenja i oprema"_qs);
    });
    gridKey(w->grid()->view(), Qt::Key_Insert);
    QCOMPARE(scalar(u"select naziv from sredstva where klijent='001' and sifra='000003'"_qs),
             u"Viljuškar 2"_qs);
    QCOMPARE(scalar(u"select naziv from sredstva where klijent='002' and sifra='000003'"_qs),
             u"Tuđe sredstvo"_qs);
    w->search();
    QCOMPARE(w->dataSet().rowCount(), 3);
}

void tst_Sredstva::concurrentAddsTakeDifferentCodes_data()
{
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("codes");
    QTest::newRow("account of a bank")
        << u"insert into root.tekuci (entitet, id, tip) values ('B', '205', '0') returning sifra;"_qs
        << u"select string_agg(sifra, ',' order by sifra) from tekuci"
           u" where entitet='B' and id='205'"_qs;
    QTest::newRow("street of a place")
        << u"insert into root.adr_ulice (drzava, mesto, naziv) values ('688', '21000', 'x')"
           u" returning sifra;"_qs
        << u"select string_agg(sifra, ',' order by sifra) from adr_ulice where mesto='21000'"_qs;
    QTest::newRow("fixed asset")
        << u"insert into root.sredstva (klijent, naziv) values ('002', 'x') returning sifra;"_qs
        << u"select string_agg(sifra, ',' order by sifra) from sredstva where klijent='002'"
           u" and naziv='x'"_qs;
}

// One session adds a row and keeps its transaction open; a second session adding to the same
// owner waits for it and then takes the next code, where an unguarded max + 1 would collide.
void tst_Sredstva::concurrentAddsTakeDifferentCodes()
{
    QFETCH(QString, insert);
    QFETCH(QString, codes);
    const QString psql = QStandardPaths::findExecutable(u"psql"_qs);
    QVERIFY2(!psql.isEmpty(), qPrintable(zpv::test::missingProgram(u"psql"_qs)));
    QVERIFY(exec(u"begin;"_qs + insert));
    QProcess other;
    other.start(psql, {u"-X"_qs, u"-q"_qs, u"-t"_qs, u"-A"_qs, u"-v"_qs, u"ON_ERROR_STOP=1"_qs,
                       u"-U"_qs, m_db.role(), u"-d"_qs, m_db.name(), u"-c"_qs,
                       u"select funkcije.prijava_najava('ADMIN');"_qs, u"-c"_qs,
                       u"select from funkcije.login('ADMIN', 'admin');"_qs + insert});
    QVERIFY(other.waitForStarted());
    const bool waited = !other.waitForFinished(700); // for the first session's lock
    QVERIFY(exec(u"commit;"_qs));
    QVERIFY2(waited, other.readAllStandardError().constData());
    QVERIFY(other.waitForFinished(10000));
    QVERIFY2(other.exitCode() == 0, other.readAllStandardError().constData());
    const QStringList got = scalar(codes).split(u',');
    QCOMPARE(got.size(), 2);
    QVERIFY(got.at(0) != got.at(1));
    QVERIFY(QString::fromUtf8(other.readAllStandardOutput()).contains(got.at(1)));
}

void tst_Sredstva::groupCodeFollowsIntoAssets()
{
    CodebookWindow *w = openAndSearch(u"SREDSTVAGRP"_qs, u"TSredstvaGrp"_qs);
    QVERIFY(w);
    QVERIFY(!w->actionMenu());
    answerDialog(
        m_modal,
        {{u"strSifra"_qs, u"030"_qs}, {u"strNaziv"_qs, u"Alat"_qs}, {u"strKto"_qs, u"02300"_qs}},
        true,
        [](modina2::TDialogEdit *d) { QCOMPARE(d->windowTitle(), u"Grupa sredstava:[UNOS]"_qs); });
    gridKey(w->grid()->view(), Qt::Key_Return);
    exec(u"insert into sredstva (klijent, naziv, grupa) values"
         u" ('001', 'Bušilica', '030');"_qs);
    answerDialog(m_modal, {{u"strSifra"_qs, u"031"_qs}}, true, [](modina2::TDialogEdit *d) {
        QCOMPARE(fieldText(d, u"strKto"_qs), u"02300"_qs); // the group's row, not blanks
    });
    gridKey(w->grid()->view(), Qt::Key_Insert);
    QCOMPARE(scalar(u"select grupa from sredstva where naziv='Bušilica'"_qs), u"031"_qs);

    m_modal.answer(2); // "Da"
    m_modal.answer(1); // the database layer's box
    gridKey(w->grid()->view(), Qt::Key_Delete);
    QCOMPARE(m_modal.seen().at(m_modal.seen().size() - 2).text,
             u"Obrisati grupu sredstava [031] Alat ?"_qs);
    QCOMPARE(scalar(u"select count(*) from sredstva_grupa where sifra='031'"_qs), u"1"_qs);
}

void tst_Sredstva::taxGroupQuestionShowsItsNumber()
{
    CodebookWindow *w = openAndSearch(u"SREDSTVAPOR"_qs, u"TSredstvaPor"_qs);
    QVERIFY(w);
    QVERIFY(clickRow(w->grid(), u"5"_qs));
    m_modal.answer(1); // "Ne"
    gridKey(w->grid()->view(), Qt::Key_Delete);
    QCOMPARE(m_modal.seen().last().text, u"Obrisati poresku grupu [5] V grupa ?"_qs);
    answerDialog(m_modal, {{u"numStopa"_qs, u"35"_qs}}, true, [](modina2::TDialogEdit *d) {
        QCOMPARE(fieldText(d, u"strNaziv"_qs).trimmed(), u"V grupa"_qs);
    });
    gridKey(w->grid()->view(), Qt::Key_Insert);
    QCOMPARE(scalar(u"select stopa from sredstva_stope where sifra=5"_qs), u"35"_qs);
}

void tst_Sredstva::badCallsAreRefused()
{
    for (const QString &function :
         {u"SREDSTVAEDIT"_qs, u"SREDSTVAGRPEDIT"_qs, u"SREDSTVAPOREDIT"_qs}) {
        for (const ValueList &args : {ValueList{{}, {}, Value(u"X"_qs), Value(u"1"_qs)},
                                      ValueList{{}, {}, Value(u"U"_qs), Value(u""_qs)}}) {
            const Result<Value> r = callByName(u"SREDSTVA"_qs, function, args);
            QVERIFY(r.ok());
            QVERIFY(r.value().isNil());
        }
    }
    QVERIFY(m_modal.seen().isEmpty());
}

QTEST_MAIN(tst_Sredstva)
#include "tst_sredstva.moc"
