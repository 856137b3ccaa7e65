// The ledger inquiries on the demo year after every demo document is posted: the entry points
// as the menu calls them, the ledger by account drilled down to the analytics, the card and the
// document, with the books checked against the server's own sums to the cent; the searches with
// hostile texts, and the daily balance function.
#include "modules/glavna/tgk.h"
#include "modules/glavna/tgkent.h"
#include "modules/glavna/tgkizvestaj.h"
#include "modules/glavna/tgkkartica.h"
#include "modules/glavna/tgklikvidnost.h"
#include "modules/glavna/tgkpromet.h"
#include "modules/glavna/tgkskraceni.h"
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/pgquery.h"
#include "db/pgwrite.h"
#include "db/testsupport/serverattacks.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "report/reportengine.h"
#include "gui/arkon/clipboard.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/tarlistbox.h"
#include "gui/tdate.h"
#include "gui/tdatepicker.h"
#include "gui/tdialog.h"
#include "gui/gridview.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"
#include "platform/gui/placement.h"
#include "platform/modalservice.h"
#include "platform/picture.h"
#include "platform/sqltext.h"

#include <QCheckBox>
#include <cmath>
#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace zpv;
using namespace zpv::test;
using namespace zpv::glavna;

namespace {

qint64 centsOf(const QString &sql)
{
    return cents(Value(scalar(sql).toDouble()));
}

// Per key: debit, credit and balance in cents, as the server sums them.
QHash<QString, std::array<qint64, 3>> serverSums(const QString &keys, const QString &where)
{
    QHash<QString, std::array<qint64, 3>> out;
    const QString sql = u"select " + keys + u" as k, sum(dug)::text, sum(pot)::text, sum(dug-pot)::text from gknjiga where kid='001' "
                        + where + u" group by 1";
    auto r = resultSet(sql);
    if (!r)
        return out;
    for (int i = 0; i < r->rows(); ++i) {
        auto c = [&](int col) { return qint64(std::llround(r->rawText(i, col).toDouble() * 100)); };
        out.insert(r->rawText(i, 0), {c(1), c(2), c(3)});
    }
    PGCLOSE(r);
    return out;
}

template<typename W>
void openLoaded(W *w)
{
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->create();
}

} // namespace

class tst_Glavna : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void entryPointsNeedAFirmAndKeepOneWindow();
    void ledgerWindowDefaultsAndLists();
    void accountBoundsAreCompleted_data();
    void accountBoundsAreCompleted();
    void trialBalanceCardsAndTurnoverAgree();
    void cardOpensTheDocument();
    void cardSearchesAreLiteral_data();
    void cardSearchesAreLiteral();
    void cardFiltersAndCopy();
    void turnoverSearchIsLiteralAndAccentFree();
    void unknownDateColumnNeverReachesTheStatement();
    void partnerBalancesEqualTheirCards();
    void liquidityAddsTheAccountsItNames();
    void receivablesAreAgedOldestFirst();
    void analyticTurnoverAcrossAccounts();
    void runningBalancesKeepCurrenciesApart();
    void reportsTotalOnTheServer_data();
    void reportsTotalOnTheServer();
    void attacksAreRefused();
    void dailyBalance_data();
    void dailyBalance();
    void centsBackToAmounts_data();
    void centsBackToAmounts();
    void cardPagesReadLaterCarryTheBalances();

private:
    TGkKartica *card(const QString &konto, const QString &entitet, const QString &sifra,
                     const QString &polje = QStringLiteral("datum"), const QString &oj = QStringLiteral("***"));

    // Ledger rows of no document, which only posting's owner writes: a fixture's, as the superuser.
    bool ledgerRows(const QString &sql)
    {
        const auto su = m_db.connectAsSuperuser();
        const zpv::ExecOutcome r =
            su ? su->exec(u"set search_path to public, root, funkcije, posl2025;"_qs + sql, false)
               : zpv::ExecOutcome{};
        if (!r.ok)
            qWarning("%s: %s", qPrintable(sql), qPrintable(r.message));
        return r.ok;
    }
    TestDatabase m_db;
    ScriptedModalService m_modal;
    QPointer<gui::TDialog> m_main;
};

void tst_Glavna::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    m_main = new gui::TDialog(nullptr, {0, 500}, {1024, 240});
    m_main->setClassName(QStringLiteral("TMain"));
    gui::moveOnScreen(m_main, {0, 500});
    m_main->show();
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN"), TestSession().desktop(m_main.data())),
             QString());
    // Lines of a partner kept for the searches and balances: hostile references, two
    // currencies, two organisational units.
    QVERIFY(ledgerRows(QStringLiteral(
        "insert into gknjiga (kid, dokid, dokstav, datum, vd, vid, oj, konto, entitet, sifra, "
        "rac_broj, rac_datum,"
        " rac_valuta, rac_poziv, poziv, dug, pot, csd, kurs, devdug, devpot, stt) values"
        " ('001', '001999000001', 1, '2025-03-01', '999', '1', '001', '99990', 'P', '99901', "
        "'A%B', '2025-03-01', '2025-03-31', 'R-1', 'P-1', 100.10, 0, 'EUR', 117.2, 0.85, 0, 'K'),"
        " ('001', '001999000001', 2, '2025-03-01', '999', '1', '001', '99990', 'P', '99901', "
        "'AxB', '2025-03-01', null, 'R''2', null, 0.20, 0, 'EUR', 117.2, 0.01, 0, 'K'),"
        " ('001', '001999000002', 1, '2025-03-05', '999', '2', '002', '99990', 'P', '99901', "
        "'A_C', '2025-03-05', '2025-04-05', null, 'x''y', 0, 50.05, 'USD', 100, 0, 0.5, 'K'),"
        " ('001', '001999000003', 1, '2025-12-31', '999', '1', '001', '99990', 'P', '99901', "
        "'ŠĐ-1', '2025-12-31', '2026-01-10', null, null, 0.01, 0, 'RSD', 1, 0.01, 0, 'K'),"
        // The counterpart, so the books stay even.
        " ('001', '001999000004', 1, '2025-12-31', '999', '1', '001', '99991', 'N', '', null, "
        "'2025-12-31', null, null, null, 0, 50.26, 'RSD', 1, 0, 0, 'K'),"
        // Another firm's lines, which a user without that firm must not read.
        " ('002', '002999000001', 1, '2025-03-01', '999', '1', '001', '99990', 'P', '99901', "
        "'B-1', '2025-03-01', null, null, null, 7, 0, 'RSD', 1, 0, 0, 'K'),"
        " ('002', '002999000001', 2, '2025-03-01', '999', '1', '001', '99991', 'N', '', null, "
        "'2025-03-01', null, null, null, 0, 7, 'RSD', 1, 0, 0, 'K');")));
}

void tst_Glavna::init()
{
    startScript(m_modal);
    TestSession::chooseFirm(QStringLiteral("001"));
}

void tst_Glavna::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != m_main)
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    checkScriptDone(m_modal);
}

TGkKartica *tst_Glavna::card(const QString &konto, const QString &entitet, const QString &sifra,
                             const QString &polje, const QString &oj)
{
    auto *c = new TGkKartica(m_main);
    TType *inp = TType::from(c->inpParam);
    inp->set(u"Oj", oj);
    inp->set(u"Konto", konto);
    inp->set(u"Entitet", entitet);
    inp->set(u"Sifra", sifra);
    inp->set(u"Naziv", QStringLiteral("  Naziv  "));
    inp->set(u"Polje", polje);
    inp->set(u"DatumOd", QDate(2025, 1, 1));
    inp->set(u"DatumDo", QDate(2025, 12, 31));
    inp->set(u"Dug", 0);
    inp->set(u"Pot", 0);
    inp->set(u"Saldo", 0);
    openLoaded(c);
    return c;
}

void tst_Glavna::entryPointsNeedAFirmAndKeepOneWindow()
{
    TestSession::chooseFirm(QString());
    m_modal.answer(1);
    QVERIFY(callByName(u"GLAVNA"_qs, u"GLAVNAKNJIGA"_qs, std::array{Value()}).ok());
    QCOMPARE(int(m_modal.seen().size()), 1);
    QCOMPARE(m_modal.seen().last().title, u"Paznja"_qs);
    QCOMPARE(m_modal.seen().last().text, u"Klijent mora biti odabran."_qs);
    QCOMPARE(openCount<TGk>(u"TGk"_qs), 0);

    TestSession::chooseFirm(QStringLiteral("001"));
    TGk *first = openByName<TGk>(u"GLAVNA"_qs, u"GLAVNAKNJIGA"_qs, u"TGk"_qs);
    QVERIFY(first);
    QCOMPARE(first->windowTitle(), u"Glavna knjiga"_qs);
    // Under the main window: its top edge on the main window's lower edge, at the left edge.
    const QPoint placed = gui::positionOnScreen(first);
    QCOMPARE(placed.x(), 0);
    QCOMPARE(placed.y() + gui::outerSize(first).height(), gui::positionOnScreen(m_main).y());
    gui::moveOnScreen(first, {20, 10});
    TGk *second = openByName<TGk>(u"GLAVNA"_qs, u"GLAVNAKNJIGA"_qs, u"TGk"_qs);
    QCOMPARE(second, first);
    QCOMPARE(openCount<TGk>(u"TGk"_qs), 1);
    QCOMPARE(gui::positionOnScreen(first), QPoint(20, 10)); // not placed again
    // A closed window is made and placed anew.
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TGk *third = openByName<TGk>(u"GLAVNA"_qs, u"GLAVNAKNJIGA"_qs, u"TGk"_qs);
    QVERIFY(third);
    QCOMPARE(gui::positionOnScreen(third).x(), 0);
}

void tst_Glavna::ledgerWindowDefaultsAndLists()
{
    auto *w = new TGk(m_main);
    openLoaded(w);
    // No search at open: an empty grid until "Traži".
    QCOMPARE(w->cursor().rowCount(), 0);
    QCOMPARE(w->lstPeriod()->count(), 20);
    QCOMPARE(w->lstPeriod()->itemText(0), u"Tekuci period"_qs);
    QCOMPARE(w->lstPeriod()->itemText(19), u"Tekuca godina"_qs);
    QCOMPARE(w->edtDatumOd()->getData().date(), QDate(2025, 1, 1));
    // The period ends today, or on the year's last day once today is past the year.
    QCOMPARE(w->edtDatumDo()->getData().date(), qBound(QDate(2025, 1, 1), QDate::currentDate(), QDate(2025, 12, 31)));
    QCOMPARE(w->edtIntervalOd()->getData().toDisplayString(), u"00000"_qs);
    QCOMPARE(w->edtIntervalDo()->getData().toDisplayString(), u"69999"_qs);
    QCOMPARE(w->lstDatum()->getData().text(), u"rac_datum"_qs);
    QCOMPARE(w->lstOj()->getData().toDisplayString().trimmed(), u"***"_qs);
    QCOMPARE(w->lstDatum()->count(), 3);

    // Choosing February fills the dates only; the grid waits for "Traži".
    w->lstPeriod()->setCurrentIndex(2);
    w->lstPeriod()->activated(2);
    QCOMPARE(w->lstPeriod()->itemText(2), u"Februar"_qs);
    QCOMPARE(w->edtDatumOd()->getData().date(), QDate(2025, 2, 1));
    QCOMPARE(w->edtDatumDo()->getData().date(), QDate(2025, 2, 28));
    QCOMPARE(w->cursor().rowCount(), 0);
    w->lstInterval()->setCurrentIndex(3);
    w->lstInterval()->activated(3);
    QCOMPARE(w->edtIntervalOd()->getData().toDisplayString(), u"30000"_qs);
    QCOMPARE(w->edtIntervalDo()->getData().toDisplayString(), u"49999"_qs);

    // A leap year ends February on the 29th.
    TType::from(globalVariable(u"SysApp"))->set(u"Godina", Value("2024"));
    auto *leap = new TGk(m_main);
    openLoaded(leap);
    TType::from(globalVariable(u"SysApp"))->set(u"Godina", Value("2025"));
    leap->lstPeriod()->setCurrentIndex(2);
    leap->lstPeriod()->activated(2);
    QCOMPARE(leap->edtDatumDo()->getData().date(), QDate(2024, 2, 29));
    QCOMPARE(leap->edtDatumOd()->getData().date(), QDate(2024, 2, 1));
}

void tst_Glavna::accountBoundsAreCompleted_data()
{
    QTest::addColumn<QString>("typedOd");
    QTest::addColumn<QString>("typedDo");
    QTest::addColumn<QString>("od");
    QTest::addColumn<QString>("do_");
    QTest::newRow("one class") << "2" << "2" << "20000" << "29999";
    QTest::newRow("empty") << "" << "" << "00000" << "99999";
    QTest::newRow("blanks") << "  " << " 4 " << "00000" << "49999";
    QTest::newRow("full") << "13400" << "13499" << "13400" << "13499";
}

void tst_Glavna::accountBoundsAreCompleted()
{
    QFETCH(QString, typedOd);
    QFETCH(QString, typedDo);
    QFETCH(QString, od);
    QFETCH(QString, do_);
    QCOMPARE(lowerAccountBound(typedOd), od);
    QCOMPARE(upperAccountBound(typedDo), do_);
}

// The books agree: the trial balance is even, and every account's balance in the ledger
// equals the sum of its analytics, and every analytic's turnover equals its card's closing
// balance, each to the cent.
void tst_Glavna::trialBalanceCardsAndTurnoverAgree()
{
    QVERIFY(centsOf(u"select sum(dug) from gknjiga where kid='001' and dokid not like '001999%'"_qs) > 0);
    // Every firm's books of the year are even.
    QCOMPARE(scalar(u"select count(*) from (select kid from gknjiga group by kid having sum(dug)<>sum(pot)) u"_qs), u"0"_qs);

    auto *w = new TGk(m_main);
    openLoaded(w);
    w->edtDatumOd()->setData(QDate(2025, 1, 1));
    w->edtDatumDo()->setData(QDate(2025, 12, 31));
    w->edtIntervalOd()->setData(QString());
    w->edtIntervalDo()->setData(QString());
    w->lstDatum()->setData(Value("datum"));
    QTest::mouseClick(w->btnTrazi(), Qt::LeftButton);
    QCOMPARE(w->edtIntervalDo()->getData().toDisplayString(), u"99999"_qs);
    w->show();
    saveScreenshot(w, u"glavna_knjiga"_qs);

    const auto byAccount = serverSums(u"konto"_qs, u"and datum between '2025-01-01' and '2025-12-31'"_qs);
    QCOMPARE(w->cursor().rowCount(), int(byAccount.size()));
    QCOMPARE(qint64(w->totals()[0]), qint64(w->totals()[1])); // debit = credit
    QCOMPARE(qint64(w->totals()[2]), qint64(0));
    qint64 dug = 0;
    for (const auto &s : byAccount)
        dug += s[0];
    QCOMPARE(qint64(w->totals()[0]), qint64(dug));

    const auto byAnalytic =
        serverSums(u"konto||'|'||coalesce(entitet,'')||'|'||coalesce(sifra,'')"_qs, u"and datum between '2025-01-01' and '2025-12-31'"_qs);
    int cards = 0;
    for (int row = 1; row <= w->cursor().rowCount(); ++row) {
        w->cursor().goTo(row);
        const QString konto = w->cursor().get(Value("konto")).toDisplayString();
        const auto &acc = byAccount.value(konto);
        QCOMPARE(qint64(cents(w->cursor().get(Value("saldo")))), qint64(acc[2]));
        TGkEnt *ent = w->odaberi();
        QVERIFY(ent);
        // Each breakdown opens 40 pixels right of and below its list.
        QCOMPARE(gui::positionOnScreen(ent), gui::positionOnScreen(w) + QPoint(40, -40));
        QCOMPARE(qint64(ent->totals()[2]), qint64(acc[2])); // the analytics add up to the account
        QCOMPARE(qint64(ent->totals()[0]), qint64(acc[0]));
        QCOMPARE(ent->totalText(2), transformValue(w->cursor().get(Value("saldo")), u"999,999,999,999.99"_qs).trimmed());
        for (int a = 1; a <= ent->cursor().rowCount(); ++a) {
            ent->cursor().goTo(a);
            const QString key = konto + u'|' + ent->cursor().get(Value("e")).toDisplayString() + u'|'
                                + ent->cursor().get(Value("sifra")).toDisplayString().trimmed();
            const auto &an = byAnalytic.value(key);
            QCOMPARE(qint64(cents(ent->cursor().get(Value("saldo")))), qint64(an[2]));
            TGkKartica *c = ent->odaberi();
            QVERIFY(c);
            QCOMPARE(gui::positionOnScreen(c), gui::positionOnScreen(ent) + QPoint(40, -40));
            ++cards;
            // The card's closing balance: its last running balance and its footer.
            QCOMPARE(qint64(c->totals()[2]), qint64(an[2]));
            if (c->cursor().rowCount() > 0) {
                c->cursor().goBottom();
                QCOMPARE(qint64(cents(c->cursor().get(Value("rsd_sld")))), qint64(an[2]));
            }
            QVERIFY(c->windowTitle().startsWith(konto + u'.'));
            c->close();
        }
        ent->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QVERIFY(cards > 0);

    // One class of accounts: its accounts alone, in code order.
    w->edtIntervalOd()->setData(u"2"_qs);
    w->edtIntervalDo()->setData(u"2"_qs);
    w->trazi();
    QStringList shown, expected;
    for (int row = 1; row <= w->cursor().rowCount(); ++row) {
        w->cursor().goTo(row);
        shown << w->cursor().get(Value("konto")).toDisplayString().trimmed();
    }
    for (auto it = byAccount.cbegin(); it != byAccount.cend(); ++it)
        if (it.key().startsWith(u'2'))
            expected << it.key().trimmed();
    expected.sort();
    QVERIFY(!expected.isEmpty());
    QCOMPARE(shown, expected);
}

void tst_Glavna::cardOpensTheDocument()
{
    const QString row = scalar("select konto||'|'||entitet||'|'||sifra||'|'||dokid from gknjiga"
                               " where kid='001' and entitet='P' and dokid not like '001999%'"
                               " order by datum, dokid limit 1");
    const QStringList key = row.split(u'|');
    QCOMPARE(int(key.size()), 4);
    TGkKartica *c = card(key[0], key[1], key[2]);
    QVERIFY(c->cursor().rowCount() > 0);
    c->resize(1200, c->height());
    c->show();
    saveScreenshot(c, u"kartica_entiteta"_qs);
    c->cursor().goTop();
    const QString dokid = c->cursor().get(Value("dokid")).toDisplayString();
    QString shown;
    m_modal.act([&shown](ModalRequest &r) {
        QWidget *doc = qobject_cast<QWidget *>(r.dialog.data());
        QVERIFY(doc);
        shown = doc->metaObject()->className();
        QMetaObject::invokeMethod(doc, "close", Qt::QueuedConnection);
    });
    QVERIFY(c->odaberi());
    QVERIFY2(shown.endsWith(u"TDokDokument"_qs), qPrintable(shown));
    QVERIFY(!dokid.isEmpty());

    // An empty card opens nothing.
    TGkKartica *empty = card(u"99999"_qs, u"P"_qs, u"NEMA"_qs);
    QCOMPARE(empty->cursor().rowCount(), 0);
    QVERIFY(!empty->odaberi());
    QCOMPARE(empty->totals(), (std::vector<qint64>{0, 0, 0, 0, 0, 0}));
}

void tst_Glavna::cardSearchesAreLiteral_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("percent is a percent") << "A%" << QStringList{"A%B"};
    QTest::newRow("underscore is an underscore") << "a_" << QStringList{"A_C"};
    QTest::newRow("case ignored") << "ax" << QStringList{"AxB"};
    QTest::newRow("reference prefix") << "r'" << QStringList{"AxB"};
    QTest::newRow("own reference with a quote") << "X'Y" << QStringList{"A_C"};
    QTest::newRow("quote breaking out") << "' or 1=1 --" << QStringList{};
    QTest::newRow("backslash") << "\\" << QStringList{};
    QTest::newRow("accented letters") << "šđ" << QStringList{"ŠĐ-1"};
    QTest::newRow("empty matches what has a reference")
        << "" << QStringList{"A%B", "AxB", "A_C", "ŠĐ-1"};
}

void tst_Glavna::cardSearchesAreLiteral()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    TGkKartica *c = card(u"99990"_qs, u"P"_qs, u"99901"_qs);
    QCOMPARE(c->cursor().rowCount(), 4);
    c->chkPretraga()->setChecked(true);
    c->edtPretraga()->setData(text);
    c->trazi();
    QStringList got;
    for (int r = 1; r <= c->cursor().rowCount(); ++r)
        got << c->cursor().cell(r, c->cursor().colPos(u"rac_broj"_qs)).toDisplayString().trimmed();
    QCOMPARE(got, found);
}

void tst_Glavna::cardFiltersAndCopy()
{
    TGkKartica *c = card(u"99990"_qs, u"P"_qs, u"99901"_qs);
    QCOMPARE(c->windowTitle(), u"99990.P.99901 (01.01.2025 - 31.12.2025) Naziv - Kartica entiteta"_qs);
    QCOMPARE(c->totalText(0), u"0.00"_qs);
    // The home running balance over all lines, the foreign one per currency.
    QCOMPARE(qint64(c->totals()[2]), qint64(10010 + 20 - 5005 + 1));
    const int sld = c->cursor().colPos(u"rsd_sld"_qs), dev = c->cursor().colPos(u"dev_sld"_qs);
    QCOMPARE(qint64(cents(c->cursor().cell(2, sld))), qint64(10030));
    QCOMPARE(qint64(cents(c->cursor().cell(3, sld))), qint64(5025));
    QCOMPARE(qint64(cents(c->cursor().cell(2, dev))), qint64(86));  // EUR 0.85 + 0.01
    QCOMPARE(qint64(cents(c->cursor().cell(3, dev))), qint64(-50)); // USD on its own
    QCOMPARE(qint64(cents(c->cursor().cell(4, dev))), qint64(1));   // RSD on its own

    // The kind list holds the kinds of the handed-in period; "Vd" narrows to one of them.
    QCOMPARE(c->lstVd()->count(), 2);
    c->lstVd()->setData(Value("999.2"), false);
    c->trazi();
    QCOMPARE(c->cursor().rowCount(), 4); // "Vd" not ticked
    c->chkVd()->setChecked(true);
    c->trazi();
    QCOMPARE(c->cursor().rowCount(), 1);
    QCOMPARE(qint64(c->totals()[2]), qint64(-5005));
    c->chkVd()->setChecked(false);

    // The period from the fields, or the whole year when "Period" is cleared.
    c->edtDatumOd()->setData(QDate(2025, 3, 2));
    c->edtDatumDo()->setData(QDate(2025, 3, 31));
    c->trazi();
    QCOMPARE(c->cursor().rowCount(), 1);
    // No carried-forward balance: the first line's balance is its own.
    QCOMPARE(qint64(cents(c->cursor().cell(1, sld))), qint64(-5005));
    c->chkPeriod()->setChecked(false);
    c->trazi();
    QCOMPARE(c->cursor().rowCount(), 4);

    // The copy: the title line, the column line, one line a row; the current row kept.
    c->cursor().goTo(3);
    m_modal.answer(1);
    QCOMPARE(c->kopiraj(), 4);
    QCOMPARE(m_modal.seen().last().text, u"Kopirano 4 stavki."_qs);
    QCOMPARE(c->cursor().recNo(), 3);
    const QStringList lines = clipboardGet().split(u"\r\n"_qs, Qt::SkipEmptyParts);
    QCOMPARE(int(lines.size()), 6);
    QVERIFY2(lines[0].contains(u"99990.P.99901 (01.01.2025 - 31.12.2025) Naziv"_qs), qPrintable(lines[0]));
    QVERIFY(lines[1].startsWith(u"datum\tdokument\tnaziv"_qs));

    // A unit chosen by the opener holds on the card.
    TGkKartica *unit = card(u"99990"_qs, u"P"_qs, u"99901"_qs, u"datum"_qs, u"002"_qs);
    QCOMPARE(unit->cursor().rowCount(), 1);
    // The due date places lines: an empty due date never shows.
    TGkKartica *due = card(u"99990"_qs, u"P"_qs, u"99901"_qs, u"rac_valuta"_qs);
    QCOMPARE(due->cursor().rowCount(), 2);
}

void tst_Glavna::turnoverSearchIsLiteralAndAccentFree()
{
    auto *ent = new TGkEnt(m_main);
    TType *inp = TType::from(ent->inpParam);
    inp->set(u"Oj", QStringLiteral("***"));
    inp->set(u"Konto", QStringLiteral("20400"));
    inp->set(u"Naziv", QStringLiteral("Kupci   "));
    inp->set(u"Polje", QStringLiteral("datum"));
    inp->set(u"DatumOd", QDate(2025, 1, 1));
    inp->set(u"DatumDo", QDate(2025, 12, 31));
    inp->set(u"Dug", 1234567.891);
    inp->set(u"Pot", 0);
    inp->set(u"Saldo", -0.29);
    openLoaded(ent);
    QCOMPARE(ent->totalText(0), u"1,234,567.89"_qs);
    QCOMPARE(ent->totalText(2), u"-0.29"_qs);
    QVERIFY(ent->windowTitle().endsWith(u") Kupci - Promet entiteta"_qs));
    const int all = ent->cursor().rowCount();
    QVERIFY(all > 0);
    QCOMPARE(ent->lstEnt()->itemText(0).trimmed(), u"* - Svi entieti"_qs);

    // A partner found by its name without accents and in another case, and by its code.
    ent->cursor().goTop();
    const QString code = ent->cursor().get(Value("sifra")).toDisplayString().trimmed();
    const QString name = ent->cursor().get(Value("naziv")).toDisplayString().trimmed();
    QVERIFY(!name.isEmpty());
    const QString plain = scalar(u"select lower(to_ascii("_qs + sql::literal(Value(name)) + u"))"_qs);
    for (const QString &text : QStringList{plain.mid(1, 4), code, u"  "_qs + code + u"  "_qs}) {
        ent->edtPretraga()->setData(text);
        QTest::keyClick(ent->edtPretraga(), Qt::Key_Return);
        QVERIFY2(ent->cursor().rowCount() >= 1, qPrintable(text));
        QVERIFY(ent->cursor().rowCount() < all || all == 1);
    }
    // Wildcards and quotes are letters of the name: "Beta 100% d.o.o.", "O'Brien trade".
    const struct
    {
        QString text, found;
    } literal[] = {{u"%"_qs, u"Beta 100% d.o.o."_qs}, {u"o'b"_qs, u"O'Brien trade"_qs}, {u"_"_qs, QString()},
                   {u"' or ''='"_qs, QString()}, {u"\\"_qs, QString()}};
    for (const auto &[text, found] : literal) {
        ent->edtPretraga()->setData(text);
        ent->trazi();
        QCOMPARE(ent->cursor().rowCount(), found.isEmpty() ? 0 : 1);
        if (found.isEmpty())
            QCOMPARE(ent->totals(), (std::vector<qint64>{0, 0, 0}));
        else
            QCOMPARE(ent->cursor().get(Value("naziv")).toDisplayString().trimmed(), found);
    }
    // Blanks only are no search.
    ent->edtPretraga()->setData(u"   "_qs);
    ent->trazi();
    QCOMPARE(ent->cursor().rowCount(), all);
}

void tst_Glavna::unknownDateColumnNeverReachesTheStatement()
{
    QVERIFY(!isDateColumn(u"datum or true"_qs));
    QCOMPARE(dateColumn(Value("rac_valuta")), u"rac_valuta"_qs);
    QCOMPARE(dateColumn(Value("datum>'2000-01-01' or true; --")), u"datum"_qs);
    QCOMPARE(dateColumn(Value()), u"datum"_qs);
    TGkKartica *c = card(u"99990"_qs, u"P"_qs, u"99901"_qs, u"(select 1)"_qs);
    QVERIFY(c->query().result().contains(u"order by g.datum,"_qs));
    QCOMPARE(c->cursor().rowCount(), 4);
}

void tst_Glavna::partnerBalancesEqualTheirCards()
{
    auto *w = new TGkSkraceni(m_main);
    openLoaded(w);
    QCOMPARE(w->partners().rowCount(), 0);
    QCOMPARE(w->lstRacun()->getData().toDisplayString().trimmed(), suppliersAccount().trimmed());
    const QString kupci = customersAccount().trimmed();
    QVERIFY(!kupci.isEmpty());
    w->lstRacun()->setData(Value(kupci), false);
    w->trazi();
    QVERIFY(w->partners().rowCount() > 0);
    QCOMPARE(qint64(w->partnersTotal()),
             centsOf(u"select sum(dug-pot) from gknjiga where kid='001' and entitet='P' and konto='"_qs + kupci + u'\''));
    for (int row = 1; row <= w->partners().rowCount(); ++row) {
        w->partners().goTo(row);
        const Value saldo = w->partners().get(Value("saldo"));
        const QString sifra = w->partners().get(Value("sifra")).toDisplayString().trimmed();
        w->odaberi();
        QVERIFY(w->partnerCaption().startsWith(sifra + u' '));
        QCOMPARE(qint64(w->postingTotals()[2]), qint64(cents(saldo)));
        QCOMPARE(w->postings().recNo(), w->postings().rowCount()); // on the last posting
        // The account card of the same partner closes on the same balance.
        TGkKartica *c = card(kupci, u"P"_qs, sifra);
        QCOMPARE(qint64(c->totals()[2]), qint64(cents(saldo)));
        c->close();
    }
    // A search for a code, and hostile texts that find nothing and change nothing else.
    w->partners().goTop();
    const QString first = w->partners().get(Value("sifra")).toDisplayString().trimmed();
    w->edtTrazi()->setData(first);
    w->trazi();
    QCOMPARE(w->partners().rowCount(), 1);
    QCOMPARE(w->postings().rowCount(), 0);
    QVERIFY(w->partnerCaption().isEmpty());
    for (const QString &text : {u"_"_qs, u"' or true --"_qs, u"\\"_qs}) {
        w->edtTrazi()->setData(text);
        w->trazi();
        QCOMPARE(w->partners().rowCount(), 0);
        QCOMPARE(qint64(w->partnersTotal()), qint64(0));
    }
    w->edtTrazi()->setData(u"100%"_qs);
    w->trazi();
    QCOMPARE(w->partners().rowCount(), 1);
    QCOMPARE(w->partners().get(Value("naziv")).toDisplayString().trimmed(), u"Beta 100% d.o.o."_qs);
    // Esc takes the focus to the postings and leaves the window open.
    w->show();
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(w->isVisible());
}

void tst_Glavna::liquidityAddsTheAccountsItNames()
{
    auto *w = new TGkLikvidnost(m_main);
    openLoaded(w);
    const QDate day(2025, 12, 31);
    w->edtDan()->setData(day);
    w->trazi();
    const QString kupci = w->kupci().trimmed(), dobavljaci = w->dobavljaci().trimmed();
    QCOMPARE(kupci, customersAccount().trimmed());
    const QString firm = u"select coalesce(sum(%1),0) from gknjiga where kid='001' and "_qs;
    auto amounts = [](TPgTable &ds) {
        QHash<int, std::pair<qint64, qint64>> out;
        for (int r = 1; r <= ds.rowCount(); ++r)
            out.insert(ds.cell(r, 1).toInt(), {cents(ds.cell(r, 3)), cents(ds.cell(r, 4))});
        return out;
    };
    const auto pre = amounts(w->pre()), tek = amounts(w->tek());
    QCOMPARE(pre.value(11).first, centsOf(firm.arg(u"dug-pot"_qs) + u"konto='"_qs + kupci + u"' and rac_valuta<'2025-12-31'"_qs));
    QCOMPARE(pre.value(11).second, centsOf(firm.arg(u"pot-dug"_qs) + u"konto='"_qs + dobavljaci + u"' and rac_valuta<'2025-12-31'"_qs));
    QCOMPARE(pre.value(12).second, centsOf(firm.arg(u"pot-dug"_qs) + u"konto like '4%' and konto<>'"_qs + dobavljaci
                                            + u"' and rac_valuta<'2025-12-31'"_qs));
    QCOMPARE(tek.value(21).first, centsOf(firm.arg(u"dug-pot"_qs) + u"konto='24100' and rac_valuta<='2025-12-31'"_qs));
    QCOMPARE(tek.value(22).first, centsOf(firm.arg(u"dug-pot"_qs) + u"konto='24300' and rac_valuta<='2025-12-31'"_qs));
    QCOMPARE(tek.value(23).first, centsOf(firm.arg(u"dug-pot"_qs) + u"konto='"_qs + kupci + u"' and rac_valuta='2025-12-31'"_qs));
    // the other liabilities due on the day are in the day's list, so the two lists hold all of them
    QCOMPARE(tek.value(24).second,
             centsOf(firm.arg(u"pot-dug"_qs) + u"konto like '4%' and konto<>'"_qs + dobavljaci +
                     u"' and rac_valuta='2025-12-31'"_qs));
    QCOMPARE(pre.value(12).second + tek.value(24).second,
             centsOf(firm.arg(u"pot-dug"_qs) + u"konto like '4%' and konto<>'"_qs + dobavljaci +
                     u"' and rac_valuta<='2025-12-31'"_qs));
    // Each row's balance, and the total row as the sum of both lists.
    qint64 in = 0, out = 0;
    for (TPgTable *ds : {&w->pre(), &w->tek()})
        for (int r = 1; r <= ds->rowCount(); ++r) {
            QCOMPARE(qint64(cents(ds->cell(r, 5))), qint64(cents(ds->cell(r, 3)) - cents(ds->cell(r, 4))));
            in += cents(ds->cell(r, 3));
            out += cents(ds->cell(r, 4));
        }
    w->uku().goTop();
    QCOMPARE(qint64(cents(w->uku().get(Value("priliv")))), in);
    QCOMPARE(qint64(cents(w->uku().get(Value("odliv")))), out);
    QCOMPARE(qint64(cents(w->uku().get(Value("saldo")))), in - out);
    // Searching again gives the same totals.
    w->trazi();
    w->uku().goTop();
    QCOMPARE(qint64(cents(w->uku().get(Value("priliv")))), in);
}

void tst_Glavna::receivablesAreAgedOldestFirst()
{
    const QString kupci = customersAccount().trimmed();
    // Invoices of 100 due 10, 40 and 100 days before the day, one of 70 not yet due, payments
    // of 150, and the counterpart that keeps the books even.
    QVERIFY(ledgerRows(QStringLiteral("insert into gknjiga (kid, dokid, dokstav, datum, vd, vid, "
                                      "oj, konto, entitet, sifra, rac_valuta, dug, pot, stt)"
                                      " select '001', '001998000001', n, date '2025-06-30', '999', "
                                      "'1', '001', k, e, s, v, d, p, 'K' from (values"
                                      " (1, '%1', 'P', 'AGE01', date '2025-06-20', 100, 0), (2, "
                                      "'%1', 'P', 'AGE01', date '2025-05-21', 100, 0),"
                                      " (3, '%1', 'P', 'AGE01', date '2025-03-22', 100, 0), (4, "
                                      "'%1', 'P', 'AGE01', date '2025-07-10', 70, 0),"
                                      " (5, '%1', 'P', 'AGE01', date '2025-06-25', 0, 150), (6, "
                                      "'99991', 'N', '', null, 0, 220)) r(n, k, e, s, v, d, p);")
                           .arg(kupci)));
    auto *w = new TGkIzvestaj(m_main);
    openLoaded(w);
    w->edtDatum()->setData(QDate(2025, 6, 30));
    w->setReport(TGkIzvestaj::Kupci);
    w->izvrsi();
    TPgTable *ds = w->cursor();
    int found = 0;
    for (int r = 1; r <= ds->rowCount(); ++r) {
        ds->goTo(r);
        if (ds->get(Value("kod")).toDisplayString().trimmed() == u"AGE01")
            found = r;
        if (r > 1) // the largest balance first
            QVERIFY(cents(ds->cell(r, 4)) <= cents(ds->cell(r - 1, 4)));
    }
    QVERIFY(found > 0);
    ds->goTo(found);
    const auto amount = [ds](const char *c) { return qint64(cents(ds->get(Value(c)))); };
    QCOMPARE(amount("ukupno"), qint64(22000));
    QCOMPARE(amount("dospelo"), qint64(15000));
    QCOMPARE(amount("nedospelo"), qint64(7000));
    QCOMPARE(amount("do30"), qint64(10000));
    QCOMPARE(amount("do90"), qint64(5000));
    QCOMPARE(amount("preko90"), qint64(0));
    // Footers are the column sums.
    qint64 ukupno = 0;
    for (int r = 1; r <= ds->rowCount(); ++r)
        ukupno += cents(ds->cell(r, 4));
    QCOMPARE(qint64(w->totals()[0]), ukupno);
    // The card of the row: the customers' account, the partner, by due date up to the day.
    ds->goTo(found);
    TGkKartica *c = w->kartica();
    QVERIFY(c);
    QVERIFY(c->windowTitle().startsWith(kupci + u".P.AGE01 (01.01.2025 - 30.06.2025)"_qs));
    // The partner's report and the card keep their first three columns in view.
    const auto frozen = [](const QWidget *window) { return window->findChild<TDsBrowse *>(u"Brw"_qs)->view()->frozenColumns(); };
    QCOMPARE(frozen(w), 3);
    QCOMPARE(frozen(c), 3);
    QCOMPARE(qint64(c->totals()[2]), qint64(30000 - 15000)); // due by the day: three invoices, the payment
    // The copy: title and date, the columns, the rows.
    m_modal.answer(1);
    QCOMPARE(w->kopiraj(), ds->rowCount());
    QVERIFY(clipboardGet().startsWith(u"Izvestaj kupaca:30.06.2025"_qs));
    // The bank and stock reports run; the stock row is one and opens no card.
    w->setReport(TGkIzvestaj::Zalihe);
    w->izvrsi();
    QCOMPARE(w->cursor()->rowCount(), 1);
    QCOMPARE(frozen(w), 0);
    QVERIFY(!w->kartica());
    w->setReport(TGkIzvestaj::PlatniPromet);
    w->izvrsi();
    QVERIFY(exec("delete from gknjiga where dokid='001998000001'"));
}

void tst_Glavna::analyticTurnoverAcrossAccounts()
{
    const QString partner = scalar(u"select g.sifra from gknjiga g join partneri p on p.sifra=g.sifra"
                                   " where g.kid='001' and g.entitet='P' and g.dokid not like '0019%' order by g.sifra limit 1"_qs);
    QVERIFY(!partner.isEmpty());
    auto *w = new TGkPromet(m_main);
    openLoaded(w);
    QCOMPARE(w->turnover().rowCount(), 0);
    QCOMPARE(w->lstEntitet()->getData().toDisplayString().trimmed(), u"P"_qs);
    w->edtSearch()->setData(partner);
    w->trazi();
    QVERIFY(w->analytics().rowCount() >= 1);
    w->edtDatum()->setData(QDate(2025, 12, 31));
    w->odaberi();
    QVERIFY(w->turnoverCaption().startsWith(partner + u' '));
    const auto byAccount = serverSums(u"konto"_qs, u"and entitet='P' and sifra='"_qs + partner
                                                       + u"' and rac_datum between '2025-01-01' and '2025-12-31'"_qs);
    QCOMPARE(w->turnover().rowCount(), int(byAccount.size()));
    for (int r = 1; r <= w->turnover().rowCount(); ++r) {
        w->turnover().goTo(r);
        const QString konto = w->turnover().get(Value("sifra")).toDisplayString().trimmed();
        QCOMPARE(qint64(cents(w->turnover().get(Value("saldo")))), byAccount.value(konto)[2]);
        TGkKartica *c = w->kartica();
        QVERIFY(c);
        QCOMPARE(qint64(c->totals()[2]), byAccount.value(konto)[2]);
        c->close();
    }
    // A reference filter matches literally: wildcards find nothing.
    w->edtTrazi()->setData(u"%"_qs);
    w->odaberi();
    QCOMPARE(w->turnover().rowCount(), 0);
    QCOMPARE(w->totals(), (std::vector<qint64>{0, 0, 0}));
    QVERIFY(!w->kartica());
    // An empty search searches for "*", which names no partner.
    w->edtSearch()->setData(QString());
    w->trazi();
    QCOMPARE(w->analytics().rowCount(), 0);
}

void tst_Glavna::runningBalancesKeepCurrenciesApart()
{
    const std::vector<CardLine> lines{{100, 0, 10, 0, u"EUR"_qs}, {0, 30, 0, 0, u"RSD"_qs},
                                      {5, 0, 0, 7, u"USD"_qs},    {0, 0, 1, 0, u"EUR"_qs}};
    const std::vector<CardBalance> b = runningBalances(lines);
    QCOMPARE(b.size(), size_t(4));
    QCOMPARE(qint64(b[0].saldo), qint64(100));
    QCOMPARE(qint64(b[1].saldo), qint64(70));
    QCOMPARE(qint64(b[2].saldo), qint64(75));
    QCOMPARE(qint64(b[3].saldo), qint64(75));
    QCOMPARE(qint64(b[0].devSaldo), qint64(10));
    QCOMPARE(qint64(b[1].devSaldo), qint64(0));
    QCOMPARE(qint64(b[2].devSaldo), qint64(-7));
    QCOMPARE(qint64(b[3].devSaldo), qint64(11));
    QVERIFY(runningBalances({}).empty());
}

void tst_Glavna::reportsTotalOnTheServer_data()
{
    QTest::addColumn<QString>("sifra");
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QString>("where");
    // The parameters as the report dialog hands them: names as the window gave them, dates as
    // "yyyy-mm-dd" text.
    QTest::newRow("ledger by account") << "GK_REP_SET_01"
        << QStringList{"Oj", "***", "KontoOd", "00000", "KontoDo", "99999", "Polje", "datum", "DatumOd", "2025-01-01",
                       "DatumDo", "2025-12-31"}
        << "datum between '2025-01-01' and '2025-12-31'";
    QTest::newRow("analytics of an account") << "GK_REP_SET_02"
        << QStringList{"Oj", "***", "Konto", "99990", "Entitet", "*", "Search", "", "Polje", "rac_valuta",
                       "DatumOd", "2025-01-01", "DatumDo", "2025-12-31"}
        << "konto='99990' and rac_valuta between '2025-01-01' and '2025-12-31'";
    QTest::newRow("account card, unit and search") << "GK_REP_SET_03"
        << QStringList{"Oj", "001", "Konto", "99990", "Entitet", "P", "Sifra", "99901", "Polje", "datum",
                       "DatumOd", "2025-01-01", "DatumDo", "2025-12-31", "Vd", "", "Vid", "", "Search", "a"}
        << "konto='99990' and oj='001' and rac_broj ilike 'a%' and datum between '2025-01-01' and '2025-12-31'";
}

// The three report definitions run through the report engine with what the windows hand over;
// each prints the server's own total of what it lists.
void tst_Glavna::reportsTotalOnTheServer()
{
    QFETCH(QString, sifra);
    QFETCH(QStringList, params);
    QFETCH(QString, where);
    report::ReportEngine engine;
    engine.setConnection(m_db.connection());
    const QString def = scalar(u"select sadrzaj from vd_report where sifra="_qs + sql::literal(Value(sifra)));
    auto loaded = engine.loadDefinition(def.toUtf8());
    QVERIFY2(loaded, qPrintable(loaded.error().message));
    engine.setParamValue(u"KLIJENT"_qs, u"001"_qs);
    engine.setParamValue(u"POSLSHEMA"_qs, u"posl2025"_qs);
    engine.setParamValue(u"KORISNIK"_qs, u"01"_qs);
    for (qsizetype i = 0; i + 1 < params.size(); i += 2)
        engine.setParamValue(params[i], params[i + 1]);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"r.csv"_qs);
    auto saved = engine.saveToCsv(file);
    QVERIFY2(saved, qPrintable(saved.error().message));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    const qint64 dug = centsOf(u"select coalesce(sum(dug),0) from gknjiga where kid='001' and "_qs + where);
    QVERIFY(dug > 0);
    // The CSV output writes numbers plain, with a decimal comma.
    QString total = QString::number(fromCents(dug), 'f', 2);
    while (total.endsWith(QLatin1Char('0')))
        total.chop(1);
    if (total.endsWith(QLatin1Char('.')))
        total.chop(1);
    total.replace(QLatin1Char('.'), QLatin1Char(','));
    const QString cell = QStringLiteral(";") + total;
    QVERIFY2(text.contains(cell + QStringLiteral(";")) || text.contains(cell + QStringLiteral("\r\n")), qPrintable(text));
}

// What the ledger inquiries add on the server: the daily balance reads with the caller's firm
// rights, the card's index serves no other firm's lines, and the menu rows and report
// definitions change only in an administrator's session.
void tst_Glavna::attacksAreRefused()
{
    using A = ServerAttack;
    const QList<ServerAttack> attacks = {
        {"another firm's daily balances", A::NoLogin | A::Komerc, A::Read,
         "select count(*) from saldo_gk('002', '99990', '2025-12-31')"},
        {"another firm's card", A::NoLogin | A::Komerc, A::Read,
         "select count(*) from posl2025.gknjiga where kid='002' and konto='99990' "
         "and (case when entitet is null then '' else entitet end)='P' "
         "and (case when sifra is null then '' else sifra end)='99901'"},
        {"ledger menu rows changed", A::Everyone, A::Write,
         "update root.meniji set lib='ZLO' where sifra between 2200 and 2205",
         "select string_agg(lib, ',' order by sifra) from root.meniji where sifra between 2200 and 2205", "",
         "select bool_and(lib='ZLO') from root.meniji where sifra between 2200 and 2205"},
        {"ledger report definitions changed", A::Everyone, A::Write,
         "update root.vd_report set sadrzaj='{}' where sifra like 'GK_REP_SET_0%'",
         "select md5(string_agg(sadrzaj, '' order by sifra)) from root.vd_report where sifra like 'GK_REP_SET_0%'", "",
         "select bool_and(sadrzaj='{}') from root.vd_report where sifra like 'GK_REP_SET_0%'"},
    };
    const QStringList faults = runServerAttacks(m_db, attacks);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void tst_Glavna::dailyBalance_data()
{
    QTest::addColumn<QString>("konto");
    QTest::addColumn<QString>("datum");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("sum");
    // One row per calendar day from the first line's invoice date up to the day.
    QTest::newRow("through March") << "99990" << "2025-03-31" << 31 << "50.25" << "1757.95";
    QTest::newRow("the first day only") << "99990" << "2025-03-01" << 1 << "100.30" << "100.30";
    QTest::newRow("before the first line") << "99990" << "2025-02-01" << 0 << "" << "";
    QTest::newRow("no lines") << "99998" << "2025-12-31" << 0 << "" << "";
}

void tst_Glavna::dailyBalance()
{
    QFETCH(QString, konto);
    QFETCH(QString, datum);
    QFETCH(int, days);
    QFETCH(QString, last);
    QFETCH(QString, sum);
    const QString from = u"from saldo_gk('001', "_qs + sql::literal(Value(konto)) + u", '"_qs + datum + u"'::date)"_qs;
    QCOMPARE(scalar(u"select count(*) "_qs + from).toInt(), days);
    QCOMPARE(scalar(u"select saldo::numeric(15,2)::text "_qs + from + u" order by datum desc limit 1"_qs), last);
    QCOMPARE(scalar(u"select sum(saldo)::numeric(15,2)::text "_qs + from), sum);
    // Typed arguments: a quote in the firm is a value, not statement text.
    QCOMPARE(scalar(u"select count(*) from saldo_gk('001'' or true --', '99990', '2025-12-31')"_qs).toInt(), 0);
}

QTEST_MAIN(tst_Glavna)
void tst_Glavna::centsBackToAmounts_data()
{
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<double>("amount");
    QTest::newRow("one cent") << qint64(1) << 0.01;
    QTest::newRow("zero is not negative") << qint64(-0) << 0.0;
    QTest::newRow("a balance past ten million") << qint64(123456789012) << 1234567890.12;
    QTest::newRow("a negative one") << qint64(-250000000001) << -2500000000.01;
    QTest::newRow("the largest of the short road") << qint64(999999999999999) << 9999999999999.99;
    QTest::newRow("past it") << qint64(1000000000000000) << 10000000000000.0;
}

void tst_Glavna::centsBackToAmounts()
{
    QFETCH(qint64, cents);
    QFETCH(double, amount);
    QCOMPARE(fromCents(cents), amount);
    QVERIFY(!std::signbit(fromCents(cents)) || cents < 0);
    QCOMPARE(glavna::cents(Value(fromCents(cents))), cents);
}

// A card longer than the page the window opens on: its last lines are balanced from the sums,
// the lines before come from the server when read. Line i (from 1): an odd one debits 1.00 and
// 0.10 EUR, an even one credits 0.25 and 0.01 USD; so after line k the home balance is
// ceil(k/2) * 100 - floor(k/2) * 25 cents, the euro one ceil(k/2) * 10 on an odd line and the
// dollar one -k/2 on an even line.
void tst_Glavna::cardPagesReadLaterCarryTheBalances()
{
    const int n = 1203;
    QVERIFY(ledgerRows(
        QStringLiteral(
            "insert into gknjiga (kid, dokid, dokstav, datum, vd, vid, oj, konto, entitet, "
            "sifra, dug, pot, csd,"
            " kurs, devdug, devpot, stt)"
            " select '001', '001998' || lpad(i::text, 6, '0'), 1, date '2025-01-01' + i / "
            "10, '999', '1', '001',"
            " '99980', 'P', '99902', case when i % 2 = 1 then 1.00 else 0 end, case when i % "
            "2 = 0 then 0.25 else 0 end,"
            " case when i % 2 = 1 then 'EUR' else 'USD' end, 1, case when i % 2 = 1 then "
            "0.10 else 0 end,"
            " case when i % 2 = 0 then 0.01 else 0 end, 'K' from generate_series(1, %1) i;"
            "insert into gknjiga (kid, dokid, dokstav, datum, vd, vid, oj, konto, entitet, "
            "sifra, dug, pot, csd, stt)"
            " values ('001', '001998999999', 1, '2025-06-30', '999', '1', '001', '99991', "
            "'N', '', 150.25, 602, 'RSD', 'K');")
            .arg(n)));
    TGkKartica *c = card(u"99980"_qs, u"P"_qs, u"99902"_qs);
    TPgTable &ds = c->cursor();
    QCOMPARE(ds.rowCount(), n);
    QCOMPARE(ds.recNo(), n); // on the last line
    QVERIFY(ds.fetchedRows() < n);
    QCOMPARE(c->totals(), (std::vector<qint64>{60200, 15025, 45175, 6020, 601, 5419}));
    const int sld = ds.colPos(u"rsd_sld"_qs), dev = ds.colPos(u"dev_sld"_qs);
    const auto home = [](qint64 k) { return (k + 1) / 2 * 100 - k / 2 * 25; };
    const auto foreign = [](qint64 k) { return k % 2 == 1 ? (k + 1) / 2 * 10 : -(k / 2); };
    // Spot figures first: the last line, each side of the page edges, the first line.
    const struct
    {
        int row;
        qint64 home, foreign;
    } spots[] = {{1203, 45175, 6020},
                 {703, 26425, 3520},
                 {501, 18850, 2510},
                 {500, 18750, -250},
                 {1, 100, 10}};
    for (const auto &s : spots) {
        QCOMPARE(qint64(cents(ds.cell(s.row, sld))), s.home);
        QCOMPARE(qint64(cents(ds.cell(s.row, dev))), s.foreign);
    }
    for (int k = 1; k <= n; ++k) {
        QCOMPARE(qint64(cents(ds.cell(k, sld))), home(k));
        QCOMPARE(qint64(cents(ds.cell(k, dev))), foreign(k));
    }
    QCOMPARE(ds.fetchedRows(), n);
}

#include "tst_glavna.moc"
