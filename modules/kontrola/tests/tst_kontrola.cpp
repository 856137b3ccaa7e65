// The two control windows as their menu rows open them, on the demo year: the shop's takings
// against its day reports, the documents' VAT postings against the ledger; each finds a
// deliberately altered row and nothing on the data as posting left it.
#include "modules/kontrola/tkontrfiskalni.h"
#include "modules/kontrola/tkontrpdv.h"

#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/testsupport/serverattacks.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "gui/arkon/tquery.h"
#include "gui/gridmodel.h"
#include "gui/tarlistbox.h"
#include "gui/tdate.h"
#include "gui/tdialog.h"
#include "gui/tdslistbox.h"
#include "gui/ticon.h"
#include "platform/globals.h"
#include "platform/testsupport/modaltest.h"

#include <QSpinBox>

using namespace zpv;
using namespace zpv::test;
using kontrola::TKontrFiskalni;
using kontrola::TKontrola;
using kontrola::TKontrPDV;

namespace {

// The filter as a user sets it, then the search icon.
void search(TKontrola *w, QDate from, QDate to, int tolerance)
{
    w->dateFrom()->setData(from);
    w->dateTo()->setData(to);
    w->tolerance()->setValue(tolerance);
    for (gui::TIcon *ico : w->findChildren<gui::TIcon *>())
        if (ico->caption() == 653)
            QTest::mouseClick(ico, Qt::LeftButton);
}

QString footer(TKontrola *w, const QString &column)
{
    const int c = int(w->grid()->colNames.indexOf(column));
    return w->grid()->model()->headerData(c, Qt::Horizontal, gui::GridModel::FooterRole).toString().trimmed();
}

QString cell(TKontrola *w, int row, const char *column)
{
    const Value v = w->dataSet().cell(row, w->dataSet().colPos(QString::fromLatin1(column)));
    if (v.isNil())
        return {};
    return v.isNumber() ? QString::number(v.number(), 'f', 2) : v.toDisplayString().trimmed();
}

QStringList column(TKontrola *w, const char *name)
{
    QStringList out;
    for (int r = 1; r <= w->dataSet().rowCount(); ++r)
        out << cell(w, r, name);
    return out;
}

template <typename W> W *open(const char *argument)
{
    const Value args[] = {QString::fromLatin1(argument)};
    const Result<Value> r = callByName(u"KONTROLA"_qs, u"KONTROLA"_qs, args);
    if (!r.ok())
        qWarning("%s", qPrintable(r.error().message));
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *w = dynamic_cast<W *>(top); w && w->isVisible())
            return w;
    return nullptr;
}

const QDate kOd(2025, 2, 27);
const QDate kDo(2025, 3, 5);

} // namespace

class tst_Kontrola : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void entryOpensOrFocuses_data();
    void entryOpensOrFocuses();
    void fiscalTurnover();
    void fiscalTolerance();
    void vatControl();
    void menuRowsReachTheEntry();
    void serverKeepsTheRowsToTheirFirm();

private:
    TestDatabase m_db;
    BoxRecorder m_modal;
};

void tst_Kontrola::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
}

void tst_Kontrola::init()
{
    startScript(m_modal);
    TestSession::chooseFirm(u"001"_qs);
}

void tst_Kontrola::cleanup()
{
    closeAllWindows();
    QVERIFY2(m_modal.take().isEmpty(), "no box expected");
    setModalService(nullptr);
}

void tst_Kontrola::entryOpensOrFocuses_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("title");
    QTest::newRow("fiscal") << "FISKALNI" << "Kontrola fiskalnog prometa";
    QTest::newRow("lower case, blanks") << " fiskalni " << "Kontrola fiskalnog prometa";
    QTest::newRow("vat") << "PDV" << "Kontrola PDV-a";
    QTest::newRow("vat lower case") << "pdv  " << "Kontrola PDV-a";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("part of a word") << "FISK" << "";
    QTest::newRow("more after") << "PDVX" << "";
}

void tst_Kontrola::entryOpensOrFocuses()
{
    QFETCH(QString, argument);
    QFETCH(QString, title);
    const auto windows = [] {
        QList<QWidget *> out;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (dynamic_cast<TKontrola *>(w) && w->isVisible())
                out << w;
        return out;
    };
    for (int call = 0; call < 2; ++call) {
        const Value args[] = {argument};
        QVERIFY(callByName(u"KONTROLA"_qs, u"KONTROLA"_qs, args).ok());
    }
    const QList<QWidget *> open = windows();
    QCOMPARE(open.size(), title.isEmpty() ? 0 : 1);
    if (!title.isEmpty())
        QCOMPARE(open.first()->windowTitle(), title);
    // No argument at all does nothing either.
    QVERIFY(callByName(u"KONTROLA"_qs, u"KONTROLA"_qs, {}).ok());
    QCOMPARE(windows().size(), open.size());
}

void tst_Kontrola::fiscalTurnover()
{
    auto *w = open<TKontrFiskalni>("FISKALNI");
    QVERIFY(w);
    // The shop is the only retail object; the grid is empty until the first search.
    QCOMPARE(w->objects()->getData().text(), u"002"_qs);
    QCOMPARE(w->dataSet().rowCount(), 0);
    // A week before the period's last day, both inside the business year 2025.
    const QDate last = qBound(QDate(2025, 1, 1), QDate::currentDate(), QDate(2025, 12, 31));
    QCOMPARE(w->dateFrom()->getData().date(), qMax(QDate(2025, 1, 1), last.addDays(-7)));

    // As posted: receipts, day reports and their postings agree but on the day whose report
    // is still being entered (not posted).
    search(w, kOd, kDo, 0);
    QCOMPARE(column(w, "datum"), QStringList{u"03.03.2025"_qs});
    QCOMPARE(cell(w, 1, "kasa_255"), u"1438.20"_qs);
    QCOMPARE(cell(w, 1, "robno_252"), u"1438.20"_qs);
    QCOMPARE(cell(w, 1, "dnevni_251").toDouble(), 0.0); // no posting
    w->info();
    QCOMPARE(w->infoText(), u"Dnevni=0:Uzroci 1)Nije knjizen Dnevni izvestaj 2)Datum Dnevnog izvestaja nije u redu\r\n"_qs);

    // A day report changed after the takings came in: one more piece on its first line.
    const QString price = scalar(u"select pcena from rpromet where kid='001' and dokid='002252000002' and dokstav=1"_qs);
    QVERIFY(exec(u"update rpromet set izlaz = izlaz + 1 where kid='001' and dokid='002252000002' and dokstav=1"_qs));
    search(w, kOd, kDo, 0);
    QCOMPARE(column(w, "datum"), (QStringList{u"02.03.2025"_qs, u"03.03.2025"_qs}));
    const double diff = price.toDouble();
    QCOMPARE(cell(w, 1, "razl_255_252"), QString::number(-diff, 'f', 2));
    QCOMPARE(cell(w, 1, "razl_252_251"), u"0.00"_qs); // posted again with its lines
    const auto click = [w](int row) {
        QTest::mouseClick(w->grid()->view()->viewport(), Qt::LeftButton, {},
                          w->grid()->view()->visualRect(w->grid()->model()->index(row, 1)).center());
    };
    click(1);
    QVERIFY(w->infoText().startsWith(u"Dnevni=0"_qs));
    click(0);
    QCOMPARE(w->infoText(), u"Kasa<Robno:Uzroci 1)Internet veza u prekidu 2)Objekat nije radio sinhronizaciju "
                            u"pazara 3)Replikacioni modul na serveru ne radi\r\n"_qs);
    // Running differences over the listed days; the last equals the footer.
    QCOMPARE(cell(w, 2, "suma_255_252"), QString::number(-diff, 'f', 2));
    QCOMPARE(cell(w, 2, "suma_252_251"), u"1438.20"_qs);
    QCOMPARE(footer(w, u"razl_255_252"_qs), QString::number(-diff, 'f', 2));
    QCOMPARE(footer(w, u"razl_252_251"_qs), u"1,438.20"_qs);
    QCOMPARE(footer(w, u"dnevni_251"_qs), QString::number(4956.70 + diff, 'f', 2).insert(1, u','));
    QCOMPARE(footer(w, u"suma_255_252"_qs), u""_qs);
    saveScreenshot(w, u"kontrola_fiskalni"_qs);
    QVERIFY(exec(u"update rpromet set izlaz = izlaz - 1 where kid='001' and dokid='002252000002' and dokstav=1"_qs));

    // An end before the start: no days, footers 0.
    search(w, kDo, kOd, 0);
    QCOMPARE(w->dataSet().rowCount(), 0);
    QCOMPARE(footer(w, u"kasa_255"_qs), u"0.00"_qs);
    w->info();
    QCOMPARE(w->infoText(), u""_qs);
}

void tst_Kontrola::fiscalTolerance()
{
    auto *w = open<TKontrFiskalni>("FISKALNI");
    QVERIFY(w);
    // A receipt of 100.00 more on the first of March, and a stocktaking one that never counts.
    QVERIFY(m_db.execAsOwner(
        u"insert into kasa_dok (kid, dokid, broj, magacin, objekat, kasir, tip, datum, iznos) "
        u"values "
        u"('001', '003255000090', '90', '002', '003', '15', 'S', '2025-03-01 21:00', 100), "
        u"('001', '003255000091', '91', '002', '003', '15', 'P', '2025-03-02 21:00', 777)"_qs));
    search(w, kOd, kDo, 100);
    QCOMPARE(column(w, "datum"), QStringList{u"03.03.2025"_qs}); // equal to the tolerance: not listed
    search(w, kOd, kDo, 99);
    QCOMPARE(column(w, "datum"), (QStringList{u"01.03.2025"_qs, u"03.03.2025"_qs}));
    QCOMPARE(cell(w, 1, "razl_255_252"), u"100.00"_qs);
    w->info();
    QVERIFY(w->infoText().startsWith(u"Kasa>Robno:Uzroci 1)Ako je Kasa promet OK"_qs));
    search(w, kOd, kDo, 10000);
    QCOMPARE(w->dataSet().rowCount(), 0);
    QVERIFY(m_db.execAsOwner(
        u"delete from kasa_dok where dokid in ('003255000090', '003255000091')"_qs));
}

void tst_Kontrola::vatControl()
{
    auto *w = open<TKontrPDV>("PDV");
    QVERIFY(w);
    // The month of firm 001's last posted document (the purchase list of 28.07.2025), whatever
    // the day the test runs on.
    QCOMPARE(w->dateFrom()->getData().date(), QDate(2025, 7, 1));
    QCOMPARE(w->dateTo()->getData().date(), QDate(2025, 7, 31));
    const QDate od(2025, 1, 1), doDatuma(2025, 12, 31);
    // Every document as the posting function wrote it: no difference either way.
    for (const char *tip : {"U", "I"}) {
        w->direction()->setData(QString::fromLatin1(tip));
        search(w, od, doDatuma, 0);
        QCOMPARE(w->dataSet().rowCount(), 0);
        QCOMPARE(footer(w, u"ukupno"_qs), u"0.00"_qs);
    }
    // A VAT posting changed by hand: its document is found in its tariff group, incoming only.
    QVERIFY(exec(u"update pdvnalog set priznat = priznat + 100 where kid='001' and dokid='001100000002' and tip='U'"_qs));
    w->direction()->setData(u"U"_qs);
    search(w, od, doDatuma, 0);
    QCOMPARE(column(w, "dokid"), QStringList{u"001100000002"_qs});
    QCOMPARE(cell(w, 1, "tar_1_6"), u"-100.00"_qs);
    QCOMPARE(cell(w, 1, "tar_2_7"), u"0.00"_qs);
    QCOMPARE(cell(w, 1, "ukupno"), u"-100.00"_qs);
    QCOMPARE(footer(w, u"tar_1_6"_qs), u"-100.00"_qs);
    saveScreenshot(w, u"kontrola_pdv"_qs);
    // Enter on the row opens its document in the document window, modally.
    QString shown;
    m_modal.act([&shown](ModalRequest &r) {
        if (auto *d = qobject_cast<gui::TDialog *>(r.dialog.data())) {
            shown = d->className() + u' ' + d->windowTitle();
            d->close();
        }
    });
    gridKey(w->grid()->view(), Qt::Key_Return);
    QVERIFY2(shown.startsWith(u"TDokDokument"_qs), qPrintable(shown));
    QVERIFY2(shown.contains(u" 100/2 "_qs) && shown.contains(u"(001)"_qs), qPrintable(shown));
    search(w, od, doDatuma, 100);
    QCOMPARE(w->dataSet().rowCount(), 0);
    w->direction()->setData(u"I"_qs);
    search(w, od, doDatuma, 0);
    QCOMPARE(w->dataSet().rowCount(), 0);
    // A document of two tariffs whose ledger VAT line of tariff 1 was changed by 50.00: the
    // ledger carries its VAT per tariff, so the difference shows in that tariff's group alone.
    QVERIFY(exec(u"update gknjiga set pot = pot + 50 where kid='001' and dokid='001200000001' and konto like '47%' "
                 "and entitet='F' and sifra='1'"_qs));
    search(w, od, doDatuma, 0);
    QCOMPARE(column(w, "dokid"), QStringList{u"001200000001"_qs});
    QCOMPARE(cell(w, 1, "ukupno"), u"50.00"_qs);
    QCOMPARE(cell(w, 1, "tar_1_6"), u"50.00"_qs);
    QCOMPARE(cell(w, 1, "tar_2_7"), u"0.00"_qs);
    QVERIFY(exec(u"update gknjiga set pot = pot - 50 where kid='001' and dokid='001200000001' and konto like '47%' "
                 "and entitet='F' and sifra='1'"_qs));
    QVERIFY(exec(u"update pdvnalog set priznat = priznat - 100 where kid='001' and dokid='001100000002' and tip='U'"_qs));
    // An incoming invoice of 28.12.2024 entered on 15.3.2025: its VAT counts in March, and the
    // control compares it there with its ledger VAT, finding no difference.
    const QString late = scalar(u"insert into dokument (kid, objekat, vd, vid, broj, dokid, entitet, sifra, datum, "
                                "rac_datum, oj) values ('001', '000', '120', '0', '', '', 'P', '00015', '2025-03-15', "
                                "'2024-12-28', '000') returning dokid"_qs);
    QVERIFY(exec(u"insert into fpromet (kid, dokid, dokstav, konto, tarifa, stopa, osnovica, pdv, priznat, dug) "
                 "values ('001', '%1', 1, '53300', 1, 20, 10000, 2000, 2000, 12000)"_qs.arg(late)));
    QVERIFY(exec(u"update dokument set stt = 'N' where kid='001' and dokid='%1'"_qs.arg(late)));
    w->direction()->setData(u"U"_qs);
    search(w, QDate(2025, 3, 1), QDate(2025, 3, 31), 0);
    QCOMPARE(w->dataSet().rowCount(), 0);
    // and a difference of it is found in March
    QVERIFY(exec(u"update pdvnalog set priznat = priznat + 1 where kid='001' and dokid='%1'"_qs.arg(late)));
    search(w, QDate(2025, 3, 1), QDate(2025, 3, 31), 0);
    QCOMPARE(column(w, "dokid"), QStringList{late});
    QCOMPARE(cell(w, 1, "tar_1_6"), u"-1.00"_qs);
    QVERIFY(exec(u"select count(*) from funkcije.dokument_brisi('001', '000', '120', array['%1'])"_qs.arg(late.right(6))));
    QCOMPARE(scalar(u"select count(*) from gknjiga where dokid='%1'"_qs.arg(late)), u"0"_qs);
    // Choosing a row of an empty grid does nothing.
    search(w, doDatuma, od, 0);
    w->odaberi();
}

// The menu's two rows call the entry with its argument; the administrators see them.
void tst_Kontrola::menuRowsReachTheEntry()
{
    QCOMPARE(scalar(u"select string_agg(btrim(lib)||'.'||btrim(interfejs)||'('||btrim(plista)||')', ',' "
                    u"order by sifra) from meniji where sifra in (2401, 2402)"_qs),
             u"KONTROLA.KONTROLA(\"FISKALNI\"),KONTROLA.KONTROLA(\"PDV\")"_qs);
    QCOMPARE(scalar(u"select count(*) from korisnik_grupa_meni where grupa='001' and meni between 2400 "
                    u"and 2402 and status"_qs),
             u"3"_qs);
    QVERIFY(resolveFunction(u"KONTROLA"_qs, u"KONTROLA"_qs).ok());
}

// Statement rows and register receipts are the firm's: a session without a login sees and
// changes none, a user without the kind's right neither; the statement templates are the
// administrators'.
void tst_Kontrola::serverKeepsTheRowsToTheirFirm()
{
    const auto su = m_db.connectAsSuperuser();
    QVERIFY(su->exec(u"insert into posl2025.zpromet (kid, dokid, datum, aop, grupa, naziv, prethodna, tekuca) "
                     u"values ('001', '000901000001', '2025-12-31', 1, '0001', 'Prva', 0, 12)"_qs).ok);
    using A = ServerAttack;
    const QList<ServerAttack> attacks = {
        {u"statement rows read"_qs, A::NoLogin | A::Komerc, A::Read,
         u"select count(*) from posl2025.zpromet"_qs},
        {u"statement rows changed"_qs, A::NoLogin | A::Komerc, A::Write,
         u"update posl2025.zpromet set tekuca = 999"_qs,
         u"select sum(tekuca) from posl2025.zpromet"_qs, u""_qs,
         u"select bool_and(tekuca = 999) from posl2025.zpromet"_qs},
        {u"statement rows deleted"_qs, A::NoLogin | A::Komerc, A::Write,
         u"delete from posl2025.zpromet"_qs, u"select count(*) from posl2025.zpromet"_qs, u""_qs,
         u"select count(*) = 0 from posl2025.zpromet"_qs},
        {u"register receipts read"_qs, A::NoLogin | A::Komerc, A::Read,
         u"select count(*) from posl2025.kasa_dok"_qs},
        // the registers deliver the receipts: no session of the program writes them
        {u"register receipts changed"_qs, A::Everyone, A::Write,
         u"update posl2025.kasa_dok set iznos = 1"_qs,
         u"select sum(iznos) from posl2025.kasa_dok"_qs, u"-"_qs},
        {u"receipt of a firm not the user's added"_qs, A::Everyone, A::Write,
         u"insert into posl2025.kasa_dok (kid, dokid, magacin, tip, datum, iznos) "
         u"values ('002', '003255000999', '002', 'S', '2025-03-01', 1)"_qs,
         u"select count(*) from posl2025.kasa_dok"_qs, u"-"_qs},
        {u"statement template"_qs, A::Everyone, A::Write,
         u"update postavke set sadrzaj = '[OBRAZAC]' where sifra in ('bs', 'bu', 'aneks')"_qs,
         u"select md5(string_agg(sadrzaj, '' order by sifra)) from postavke where sifra in ('bs', 'bu', 'aneks')"_qs,
         u""_qs,
         u"select bool_and(sadrzaj = '[OBRAZAC]') from postavke where sifra in ('bs', 'bu', 'aneks')"_qs},
    };
    const QStringList faults = runServerAttacks(m_db, attacks);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QVERIFY(su->exec(u"delete from posl2025.zpromet"_qs).ok);
}

QTEST_MAIN(tst_Kontrola)
#include "tst_kontrola.moc"
