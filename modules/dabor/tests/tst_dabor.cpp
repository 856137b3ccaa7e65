// The public revenues codebook: search by key, name or account number; a revenue's key change
// reaching its accounts; a revenue with accounts kept; the accounts window of a revenue.
#include "modules/sifarnik/accountswindow.h"
#include "modules/sifarnik/codebookwindow.h"
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/testsupport/testdatabase.h"
#include "gui/teditstring.h"

#include <QMenu>

using namespace zpv;
using namespace zpv::test;
using sifarnik::AccountsWindow;
using sifarnik::CodebookWindow;

class tst_Dabor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init() { startScript(m_modal); }
    void cleanup() { finishCase(m_modal); }
    void openerFocusesTheOpenWindow();
    void search_data();
    void search();
    void keyChangeReachesAccounts();
    void revenueWithAccountsIsKept();
    void accountsOfARevenue();

private:
    CodebookWindow *openAndSearch(const QString &text)
    {
        return test::openAndSearch(u"DABOR"_qs, u"TDabor"_qs, text);
    }

    TestDatabase m_db;
    ScriptedModalService m_modal;
};

void tst_Dabor::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
}

void tst_Dabor::openerFocusesTheOpenWindow()
{
    auto *w = openCodebook(u"DABOR"_qs, u"TDabor"_qs);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), u"Javni prihodi - Sifarnik"_qs);
    QCOMPARE(w->dataSet().rowCount(), 0);
    QCOMPARE(openCodebook(u"DABOR"_qs, u"TDabor"_qs), w);
    QCOMPARE(openCount<CodebookWindow>(u"TDabor"_qs), 1);
}

void tst_Dabor::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows"); // key and account of each row
    QTest::newRow("key") << "71411" << QStringList{"71411 840-714111843-03"};
    QTest::newRow("name without accents")
        << "doprinos za slucaj" << QStringList{"72113 840-4848-37"};
    QTest::newRow("account fragment") << "711122843" << QStringList{"71112 840-711122843-32"};
    QTest::newRow("quote") << "O'Brien" << QStringList{};
}

void tst_Dabor::search()
{
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    CodebookWindow *w = openAndSearch(text);
    QVERIFY(w);
    QStringList found;
    for (int r = 1; r <= w->dataSet().rowCount(); ++r)
        found << w->dataSet().cell(r, 1).text().trimmed() + u' ' +
                     w->dataSet().cell(r, 3).text().remove(u' ');
    QCOMPARE(found, rows);
}

void tst_Dabor::keyChangeReachesAccounts()
{
    CodebookWindow *w = openAndSearch(u"74221"_qs);
    QVERIFY(w);
    answerDialog(m_modal, {{u"strSifra"_qs, u"22"_qs}}, true, [](modina2::TDialogEdit *d) {
        QCOMPARE(d->windowTitle(), u"Javni Prihod:[ISPRAVKA]"_qs);
        QCOMPARE(fieldText(d, u"strGrupa"_qs), u"742"_qs);
    });
    gridKey(w->grid()->view(), Qt::Key_Insert);
    QCOMPARE(scalar(u"select count(*) from dabor where grupa||sifra='74222'"_qs), u"1"_qs);
    QCOMPARE(scalar(u"select count(*) from tekuci where entitet='V' and id='74222'"_qs), u"1"_qs);
    QCOMPARE(scalar(u"select count(*) from tekuci where entitet='V' and id='74221'"_qs), u"0"_qs);
}

void tst_Dabor::revenueWithAccountsIsKept()
{
    CodebookWindow *w = openAndSearch(u"71411"_qs);
    QVERIFY(w);
    m_modal.answer(2); // "Da"
    m_modal.answer(1); // the database layer's box
    gridKey(w->grid()->view(), Qt::Key_Delete);
    QCOMPARE(m_modal.seen().first().text,
             u"Obrisati Javni Prihod [71411] Porez na dodatu vrednost ?"_qs);
    QVERIFY(m_modal.seen().last().text.contains(u"ima tekuće račune"_qs));
    QCOMPARE(scalar(u"select count(*) from dabor where grupa||sifra='71411'"_qs), u"1"_qs);

    // Without accounts it goes; entered through the window first.
    answerDialog(m_modal, {{u"strGrupa"_qs, u"799"_qs},
                           {u"strSifra"_qs, u"01"_qs},
                           {u"strNaziv"_qs, u"Probni prihod"_qs}});
    gridKey(w->grid()->view(), Qt::Key_Return);
    QCOMPARE(scalar(u"select naziv from dabor where grupa='799'"_qs), u"Probni prihod"_qs);
    searchFor(w, u"probni prihod"_qs);
    QCOMPARE(w->currentKey().text(), u"79901"_qs);
    m_modal.answer(2);
    gridKey(w->grid()->view(), Qt::Key_Delete);
    QCOMPARE(scalar(u"select count(*) from dabor where grupa='799'"_qs), u"0"_qs);
}

void tst_Dabor::accountsOfARevenue()
{
    CodebookWindow *w = openAndSearch(u"71121"_qs);
    QVERIFY(w);
    w->actionMenu()->actions().first()->trigger();
    auto *tr = openByName<AccountsWindow>(u"DABOR"_qs, u"TDABORTR"_qs, u"TDaborTr"_qs);
    QVERIFY(tr);
    QCOMPARE(tr->windowTitle(), u"[71121] Porez na dobit pravnih lica - Tekuci racuni"_qs);
    QCOMPARE(tr->dataSet().rowCount(), 1);
    // Choosing the row corrects it; the stored number comes up as it was typed.
    // A column stored empty still takes its full width.
    answerDialog(m_modal, {{u"strDKonto"_qs, u"45100"_qs}}, true, [](modina2::TDialogEdit *d) {
        QCOMPARE(d->windowTitle(), u"Tekuci racun:[ISPRAVKA]"_qs);
        QCOMPARE(fieldText(d, u"strRnRacun"_qs).trimmed(), u"711211843"_qs);
    });
    tr->upd();
    QCOMPARE(scalar(u"select dkonto from tekuci where entitet='V' and id='71121'"_qs), u"45100"_qs);
}

QTEST_MAIN(tst_Dabor)
#include "tst_dabor.moc"
