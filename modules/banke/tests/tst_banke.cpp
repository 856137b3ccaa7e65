// The banks codebook as a user drives it: opened by its menu entry, searched, a bank added,
// corrected and deleted from the keyboard; the accounts of a bank with their control number.
#include "modules/sifarnik/accountswindow.h"
#include "modules/sifarnik/codebookwindow.h"
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "gui/tdsbrowse.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "platform/gui/widgetmodalservice.h"

#include <QMenu>

using namespace zpv;
using namespace zpv::test;
using sifarnik::AccountsWindow;
using sifarnik::CodebookWindow;

class tst_Banke : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init() { startScript(m_modal); }
    void cleanup() { finishCase(m_modal); }
    void menuEntryOpensOneWindow();
    void search_data();
    void search();
    void addCorrectDelete();
    void codeChangeReachesAccounts();
    void bankWithAccountsIsNotDeleted();
    void accountControlNumber();
    void badModeIsRefused();
    void classFunctionsMakeTheWindows();

private:
    CodebookWindow *open();

    TestDatabase m_db;
    ScriptedModalService m_modal;
};

void tst_Banke::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
}

CodebookWindow *tst_Banke::open()
{
    auto *w = openCodebook(u"BANKE"_qs, u"TBanke"_qs);
    if (w)
        w->search(); // an empty search lists every bank
    return w;
}

void tst_Banke::menuEntryOpensOneWindow()
{
    auto *w = openCodebook(u"BANKE"_qs, u"TBanke"_qs);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), u"Sifarnik Banaka"_qs);
    QCOMPARE(w->dataSet().rowCount(), 0); // empty until the first search
    QCOMPARE(openCodebook(u"BANKE"_qs, u"TBanke"_qs), w);
    QCOMPARE(openCount<CodebookWindow>(u"TBanke"_qs), 1);
    w->close();
    closeAllWindows();
    auto *again = openCodebook(u"BANKE"_qs, u"TBanke"_qs);
    QVERIFY(again);
    QCOMPARE(openCount<CodebookWindow>(u"TBanke"_qs), 1);
}

void tst_Banke::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("code") << "170" << QStringList{"170"};
    QTest::newRow("name, case and accents") << "postanska" << QStringList{"200"};
    QTest::newRow("quote taken literally") << "O'Brien" << QStringList{};
    QTest::newRow("percent taken literally") << "%" << QStringList{};
}

void tst_Banke::search()
{
    QFETCH(QString, text);
    QFETCH(QStringList, codes);
    CodebookWindow *w = open();
    QVERIFY(w);
    QCOMPARE(QString::number(w->dataSet().rowCount()), scalar(u"select count(*) from banke"_qs));
    // Typed into the search field and left with Enter, as a user searches.
    w->searchField()->setFocus();
    w->searchField()->clear();
    QTest::keyClicks(w->searchField(), text);
    QTest::keyClick(w->searchField(), Qt::Key_Return);
    QCOMPARE(columnTexts(w, 1), codes);
}

void tst_Banke::addCorrectDelete()
{
    CodebookWindow *w = open();
    QVERIFY(w);
    const int before = w->dataSet().rowCount();
    answerDialog(m_modal,
                 {{u"strSifra"_qs, u"777"_qs},
                  {u"strNaziv"_qs, u"Test banka"_qs},
                  {u"strMesto"_qs, u"Čačak"_qs}},
                 true,
                 [](modina2::TDialogEdit *d) { QCOMPARE(d->windowTitle(), u"Banke:[UNOS]"_qs); });
    gridKey(w->grid()->view(), Qt::Key_Return);
    QCOMPARE(scalar(u"select naziv from banke where sifra='777'"_qs), u"Test banka"_qs);
    QCOMPARE(w->dataSet().rowCount(), before + 1);
    QCOMPARE(w->currentKey().text(), u"777"_qs);

    answerDialog(m_modal, {{u"strNaziv"_qs, u"Test banka 2"_qs}}, true,
                 [](modina2::TDialogEdit *d) {
                     QCOMPARE(d->windowTitle(), u"Banke:[ISPRAVKA]"_qs);
                     QCOMPARE(fieldText(d, u"strMesto"_qs).trimmed(), u"Čačak"_qs);
                 });
    gridKey(w->grid()->view(), Qt::Key_Insert);
    QCOMPARE(scalar(u"select naziv from banke where sifra='777'"_qs), u"Test banka 2"_qs);

    // A code taken by another bank: the database refuses, the window says so.
    answerDialog(m_modal, {{u"strSifra"_qs, u"160"_qs}});
    m_modal.answer(1); // the database layer's box
    m_modal.answer(1); // "Nespeo pokusaj ispravke Banke."
    gridKey(w->grid()->view(), Qt::Key_Insert);
    QCOMPARE(m_modal.seen().last().text, u"Nespeo pokusaj ispravke Banke."_qs);
    QCOMPARE(m_modal.seen().last().payload.toInt(), int(gui::BoxIcon::Warning)); // not news
    QCOMPARE(scalar(u"select count(*) from banke where sifra='777'"_qs), u"1"_qs);

    m_modal.answer(1); // "Ne"
    gridKey(w->grid()->view(), Qt::Key_Delete);
    QCOMPARE(m_modal.seen().last().text, u"Obrisati Banke [777] Test banka 2 ?"_qs);
    QCOMPARE(scalar(u"select count(*) from banke where sifra='777'"_qs), u"1"_qs);
    m_modal.answer(2); // "Da"
    gridKey(w->grid()->view(), Qt::Key_Delete);
    QCOMPARE(scalar(u"select count(*) from banke where sifra='777'"_qs), u"0"_qs);
    QCOMPARE(w->dataSet().rowCount(), before);
}

void tst_Banke::codeChangeReachesAccounts()
{
    exec(u"insert into banke (sifra, naziv) values ('601', 'Stara banka');"
         u"insert into tekuci (entitet, id, tip, banka, rn_banka, rn_racun, rn_kb)"
         u" values ('B', '601', '0', '601', '601', '1', '00'),"
         u" ('I', '001', '0', '601', '601', '2', '13');"_qs);
    CodebookWindow *w = open();
    QVERIFY(w);
    QVERIFY(changeCode(m_modal, w, u"601"_qs, u"602"_qs));
    QCOMPARE(scalar(u"select naziv from banke where sifra='602'"_qs), u"Stara banka"_qs);
    QCOMPARE(scalar(u"select count(*) from tekuci where banka='601' or id='601'"_qs), u"0"_qs);
    QCOMPARE(scalar(u"select count(*) from tekuci where banka='602'"_qs), u"2"_qs);
    QCOMPARE(scalar(u"select count(*) from tekuci where entitet='B' and id='602'"_qs), u"1"_qs);
}

void tst_Banke::bankWithAccountsIsNotDeleted()
{
    CodebookWindow *w = open();
    QVERIFY(w);
    QVERIFY(clickRow(w->grid(), u"160"_qs));
    m_modal.answer(2); // "Da"
    m_modal.answer(1); // the database layer's box
    gridKey(w->grid()->view(), Qt::Key_Delete);
    QVERIFY(m_modal.seen().last().text.contains(u"ima tekuće račune"_qs));
    QCOMPARE(scalar(u"select count(*) from banke where sifra='160'"_qs), u"1"_qs);
}

void tst_Banke::accountControlNumber()
{
    CodebookWindow *w = open();
    QVERIFY(w);
    QVERIFY(clickRow(w->grid(), u"170"_qs));
    const QList<QAction *> items = w->actionMenu()->actions();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(0)->text(), u"Tekuci racuni"_qs);
    items.at(0)->trigger();
    auto *tr = openByName<AccountsWindow>(u"BANKE"_qs, u"TBANKETR"_qs, u"TBankeTr"_qs);
    QVERIFY(tr);
    QCOMPARE(tr->windowTitle(), u"T.R. [170] UniCredit Bank Srbija a.d."_qs);
    QCOMPARE(tr->dataSet().rowCount(), 0);

    const QString kb = scalar(u"select modul97('170'||lpad('123456',13,'0'))"_qs);
    const QString bad = kb == u"00"_qs ? u"01"_qs : u"00"_qs;
    // Leaving the bank list fills the bank part, leaving the account part the control number;
    // typed over with a wrong one, Ok is refused with a message and the dialog comes back
    // with what was typed.
    m_modal.act([&](ModalRequest &r) {
        modina2::TDialogEdit *d = editDialog(r);
        typeInto(d, {{u"qryBan"_qs, u"170"_qs}, {u"strRnRacun"_qs, u"123456"_qs}});
        QCOMPARE(d->windowTitle(), u"Tekuci racun:[UNOS]"_qs);
        QCOMPARE(fieldText(d, u"qryCsd"_qs), u"RSD Srpski dinar"_qs);
        QCOMPARE(fieldText(d, u"strRnBanka"_qs).trimmed(), u"170"_qs);
        QCOMPARE(fieldText(d, u"strRnKb"_qs), kb);
        fillAndConfirm(d, {{u"strRnKb"_qs, bad}});
    });
    m_modal.answer(1);
    m_modal.act([&](ModalRequest &r) {
        modina2::TDialogEdit *d = editDialog(r);
        QVERIFY(d);
        QCOMPARE(fieldText(d, u"strRnRacun"_qs).trimmed(), u"123456"_qs);
        QCOMPARE(fieldText(d, u"strRnKb"_qs), bad);
        fillAndConfirm(d, {{u"strRnKb"_qs, kb}});
    });
    QTest::mouseClick(tr->findChildren<gui::TIcon *>().first(), Qt::LeftButton);
    QVERIFY(m_modal.seen()
                .at(m_modal.seen().size() - 2)
                .text.startsWith(u"Neispravan kontrolni broj računa 170-123456-"_qs));
    QCOMPARE(scalar(u"select sifra||rn_banka||btrim(rn_racun)||rn_kb from tekuci"
                    u" where entitet='B' and id='170'"_qs),
             u"001170123456"_qs + kb);
    QCOMPARE(tr->dataSet().rowCount(), 1);
}

void tst_Banke::badModeIsRefused()
{
    for (const auto &args : {ValueList{{}, {}, Value(u"X"_qs), Value(u"160"_qs)},
                             ValueList{{}, {}, Value(u"U"_qs), Value(u""_qs)}}) {
        const Result<Value> r = callByName(u"BANKE"_qs, u"BANKEEDIT"_qs, args);
        QVERIFY(r.ok());
        QVERIFY(r.value().isNil());
    }
    QVERIFY(m_modal.seen().isEmpty());
}

// As the bank-statement window makes them: New, InpParam, Create, Show, through names only.
void tst_Banke::classFunctionsMakeTheWindows()
{
    const Result<Value> banks = callByName(u"BANKE"_qs, u"TBANKE"_qs, {});
    QVERIFY(banks.ok());
    const Value none[] = {Value(), Value()};
    const Value w = callMethod(banks.value(), u"New", none);
    callMethod(w, u"Create");
    callMethod(w, u"Show");
    QVERIFY(!zpv::findChild(nullptr, u"TBanke").isNil());
    QCOMPARE(callMethod(w, u"Search").logical(), true);
    QCOMPARE(member(member(w, u"Ds"), u"Sifra").text(), u"105"_qs);

    const Result<Value> accounts = callByName(u"BANKE"_qs, u"TBANKETR"_qs, {});
    QVERIFY(accounts.ok());
    const Value owner[] = {Value(), w};
    const Value tr = callMethod(accounts.value(), u"New", owner);
    setMember(member(tr, u"InpParam"), u"Sifra", Value(u"160"_qs));
    setMember(member(tr, u"InpParam"), u"Naziv", Value(u"Banca Intesa a.d. "_qs));
    callMethod(tr, u"Create");
    callMethod(tr, u"Show");
    QCOMPARE(member(tr, u"Title").text(), u"T.R. [160] Banca Intesa a.d."_qs);
    QCOMPARE(member(member(tr, u"Ds"), u"Sifra").text(), u"001"_qs);
}

QTEST_MAIN(tst_Banke)
#include "tst_banke.moc"
