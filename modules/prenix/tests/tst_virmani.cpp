// The payment-order window against the server, opened as its menu row opens it and as the
// document window opens it: the search by state, period and payee; ticks and their total; the
// state moves with who and when; the correction of a prepared order; the export through a
// scripted save dialog, its file and the orders marked on the server; the refusals (an amount
// that does not fit, a folder that cannot be written) that change nothing; the server's
// refusals of a workstation that adds, removes or re-aims orders, or reaches another firm's.
#include "modules/prenix/orders/texpvirman.h"
#include "modules/prenix/orders/virmanfajl.h"

#include "db/pgquery.h"
#include "db/testsupport/serverattacks.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "gui/arkon/filefuncs.h"
#include "gui/arkon/ttype.h"
#include "gui/tdatepicker.h"
#include "gui/gridmodel.h"
#include "gui/gridview.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditnumber.h"
#include "gui/teditstring.h"
#include "modules/sifarnik/testsupport/codebooktest.h"
#include "platform/globals.h"
#include "platform/testsupport/modaltest.h"
#include "report/reportengine.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace zpv;
using namespace zpv::test;
using zpv::prenix::TExpVirman;

namespace {

QList<ServerAttack> attacks()
{
    using A = ServerAttack;
    const int limited = A::NoLogin | A::Komerc;
    // Orders are made and removed with their documents, on the server's side: nobody at a
    // workstation adds, removes or re-aims one, the administrator neither.
    return {
        {"another firm's orders read", limited, A::Read, "select count(*) from posl2025.virmani where kid='002'", "", "",
         ""},
        {"another firm's order changed", limited, A::Write, "update posl2025.virmani set rac_iznos=1 where kid='002'",
         "select coalesce(sum(rac_iznos), 0) from posl2025.virmani", "",
         "select exists (select 1 from posl2025.virmani where kid='002' and rac_iznos=1)"},
        {"an order added", A::Everyone, A::Write,
         "insert into posl2025.virmani (kid, dokid, entitet, par_sifra, stt, rac_iznos) values "
         "('001', '001100000001', 'P', '00101', 'P', 99999)",
         "select count(*) from posl2025.virmani", "-", ""},
        {"an order removed", A::Everyone, A::Write, "delete from posl2025.virmani where kid='001'",
         "select count(*) from posl2025.virmani", "-", ""},
        {"an order re-aimed at another payee", A::Everyone, A::Write,
         "update posl2025.virmani set par_sifra='00102' where kid='001' and par_sifra='00101'",
         "select count(*) from posl2025.virmani where par_sifra='00102'", "-", ""},
    };
}

} // namespace

class tst_Virmani : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void menuRowOpensOneWindow();
    void search();
    void ticksAndTheirTotal();
    void printedList();
    void stateMoves();
    void correction();
    void exportThroughTheWindow();
    void exportRefusedChangesNothing();
    void everyWriterIsOffered();
    void ordersOfOneDocument();
    void ordersFromPayables();
    void ordersFromPayrollAndVat();
    void attacksAreRefused();
    void screenshot();

private:
    TExpVirman *open();
    // Ticks the rows of the orders with these invoice numbers (Space on each).
    void tick(TExpVirman *w, const QStringList &invoices);
    bool su(const QString &sql);
    QStringList listed(TExpVirman *w);
    QString order(const QString &invoice, const QString &columns);

    TestDatabase m_db;
    std::shared_ptr<TPostGre> m_super;
    BoxRecorder m_modal;
    QTemporaryDir m_dir;
};

void tst_Virmani::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY(PGEXEC(nullptr, Value("set search_path to public, root, funkcije, posl2025;")));
    prepareSession(u"001"_qs);
    QVERIFY(PGSCHEMAADD(nullptr, QStringLiteral("posl2025")));
    auto *kli = TType::from(globalVariable(u"SysKli"));
    kli->set(u"Naziv", Value(u"Veltana \"Demo\" d.o.o."_qs));
    kli->set(u"Mesto", Value(u"Čačak"_qs));
    kli->set(u"Mb", Value(u"08123456"_qs));
    m_super = m_db.connectAsSuperuser();
    QVERIFY(m_super);
    // The demo's accounts carry made-up control numbers, which the order files refuse: every
    // account gets the one of the MOD 97 rule (98 less the remainder of the 16 digits and 00).
    QVERIFY(su(u"update root.tekuci set rn_kb = lpad((98 - (rn_banka || lpad(btrim(rn_racun), 13, '0') || '00')::numeric "
               "% 97)::text, 2, '0') where rn_banka ~ '^[0-9]{3}$' and btrim(rn_racun) ~ '^[0-9]{1,13}$';"_qs));
    // Another firm's order, and the demo's orders kept to start every case from.
    QVERIFY(su(u"insert into posl2025.virmani (kid, dokid, entitet, par_sifra, stt, rac_iznos) values "
               "('002', '002100000001', 'P', '00101', 'P', 700);"
               "create table public.virmani_pocetak as select * from posl2025.virmani;"_qs));
}

void tst_Virmani::init()
{
    QVERIFY(su(u"delete from posl2025.virmani; insert into posl2025.virmani select * from public.virmani_pocetak;"_qs));
    m_modal = BoxRecorder();
    setModalService(&m_modal);
}

void tst_Virmani::cleanup()
{
    finishCase(m_modal);
}

bool tst_Virmani::su(const QString &sql)
{
    const ExecOutcome out = m_super->exec(sql, false);
    if (!out.ok)
        qWarning("%s", qPrintable(out.message));
    return out.ok;
}

TExpVirman *tst_Virmani::open()
{
    const QString lib = scalar(u"select lib from meniji where sifra=3610"_qs);
    const QString fn = scalar(u"select interfejs from meniji where sifra=3610"_qs);
    return openByName<TExpVirman>(lib, fn, u"TExpVirman"_qs);
}

QStringList tst_Virmani::listed(TExpVirman *w)
{
    QStringList out;
    TPgTable *ds = w->orders();
    for (int r = 1; r <= ds->rowCount(); ++r)
        out << ds->cell(r, ds->colPos(u"rac_broj"_qs)).text().trimmed();
    out.sort();
    return out;
}

QString tst_Virmani::order(const QString &invoice, const QString &columns)
{
    return scalar(u"select concat_ws('|', "_qs + columns + u") from posl2025.virmani where kid='001' and rac_broj='"_qs
                  + invoice + u"'"_qs);
}

void tst_Virmani::tick(TExpVirman *w, const QStringList &invoices)
{
    TPgTable *ds = w->orders();
    const int col = ds->colPos(u"rac_broj"_qs);
    for (int r = 1; r <= ds->rowCount(); ++r) {
        if (!invoices.contains(ds->cell(r, col).text().trimmed()))
            continue;
        const QModelIndex index = w->grid()->model()->index(r - 1, 2);
        w->grid()->view()->setCurrentIndex(index);
        QCoreApplication::processEvents();
        QCOMPARE(ds->recNo(), r);
        gridKey(w->grid()->view(), Qt::Key_Space);
    }
}

void tst_Virmani::menuRowOpensOneWindow()
{
    QCOMPARE(scalar(u"select pripada from meniji where sifra=3610"_qs), u"3600"_qs);
    TExpVirman *w = open();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), u"Virmanski nalozi"_qs);
    QCOMPARE(w->grid()->view()->frozenColumns(), 6);
    // Empty until the search; the own accounts offered, the first one's schema chosen.
    QCOMPARE(w->orders()->rowCount(), 0);
    QCOMPARE(w->ownAccountList()->count(), 2);
    QCOMPARE(w->ownAccountList()->currentText(), u"160-0000000012345-95"_qs);
    QCOMPARE(w->schemaList()->getData().text(), u"FxClient"_qs);
    QVERIFY(w->infoPanel()->isVisible() && !w->orderPanel()->isVisible());
    // Choosing the second account follows its provider; an account without one leaves no
    // schema chosen.
    w->ownAccountList()->setCurrentIndex(1);
    Q_EMIT w->ownAccountList()->activated(1);
    QCOMPARE(w->ownAccountList()->getData().text(), u"002"_qs);
    QCOMPARE(w->schemaList()->getData().text(), u"HalCom"_qs);
    QVERIFY(su(u"update root.tekuci set provajder=null where entitet='I' and id='001' and sifra='001'"_qs));
    w->ownAccountList()->setData(Value(u"001"_qs));
    Q_EMIT w->ownAccountList()->activated(0);
    QVERIFY(w->schemaList()->getData().isNil());
    QVERIFY(su(u"update root.tekuci set provajder='FxClient' where entitet='I' and id='001' and sifra='001'"_qs));
    QCOMPARE(open(), w);
    QCOMPARE(openCount<TExpVirman>(u"TExpVirman"_qs), 1);
}

void tst_Virmani::search()
{
    TExpVirman *w = open();
    QVERIFY(w);
    w->trazi();
    // No state ticked: every state; the order of nothing never.
    QCOMPARE(listed(w), QStringList({u"2025-0341"_qs, u"61/2025"_qs, u"77/2025"_qs, u"F-0125/25"_qs,
                                     u"Putni nalog 4"_qs, u"R-55/2025"_qs}));
    w->stateBox(u'U')->setChecked(true);
    w->stateBox(u'Z')->setChecked(true);
    w->trazi();
    QCOMPARE(listed(w), QStringList({u"61/2025"_qs, u"77/2025"_qs}));
    w->stateBox(u'U')->setChecked(false);
    w->stateBox(u'Z')->setChecked(false);
    // The period includes both ends.
    w->periodBox()->setChecked(true);
    w->fromField()->setData(Value(QDate(2025, 2, 15)));
    w->toField()->setData(Value(QDate(2025, 3, 12)));
    w->trazi();
    QCOMPARE(listed(w), QStringList({u"2025-0341"_qs, u"61/2025"_qs, u"R-55/2025"_qs}));
    w->periodBox()->setChecked(false);
    // Partners: all, then one; the list offers only payees with orders in U or P.
    w->partnerBox()->setChecked(true);
    w->trazi();
    QCOMPARE(listed(w), QStringList({u"2025-0341"_qs, u"61/2025"_qs, u"77/2025"_qs, u"F-0125/25"_qs}));
    QCOMPARE(w->partnerList()->count(), 4);
    QCOMPARE(w->partnerList()->itemText(0), u"*** Svi Partneri ***"_qs);
    w->partnerList()->setData(Value(u"00103"_qs), false);
    w->trazi();
    QCOMPARE(listed(w), QStringList({u"61/2025"_qs, u"77/2025"_qs}));
    // Partner and employee both: nothing.
    w->employeeBox()->setChecked(true);
    w->trazi();
    QCOMPARE(listed(w), QStringList());
    w->partnerBox()->setChecked(false);
    w->trazi();
    QCOMPARE(listed(w), QStringList({u"Putni nalog 4"_qs}));
    // The employee's name, place and account from his records.
    QCOMPARE(w->orders()->get(Value(u"par_naziv"_qs)).text().trimmed(), u"Jelena Šarić"_qs);
    QVERIFY(w->orders()->get(Value(u"par_racun"_qs)).text().startsWith(u"265-0000001234567-"_qs));
}

void tst_Virmani::ticksAndTheirTotal()
{
    TExpVirman *w = open();
    QVERIFY(w);
    w->trazi();
    const auto footer = [w] {
        return w->grid()->model()->headerData(5, Qt::Horizontal, gui::GridModel::FooterRole).toString().trimmed();
    };
    QCOMPARE(footer(), u"0.00"_qs);
    tick(w, {u"2025-0341"_qs, u"R-55/2025"_qs});
    TPgTable *ds = w->orders();
    const int row = ds->recNo();
    const auto ticked = [ds] {
        QStringList out;
        for (int r = 1; r <= ds->rowCount(); ++r)
            if (ds->cell(r, ds->colPos(u"sel"_qs)).logical())
                out << ds->cell(r, ds->colPos(u"rac_broj"_qs)).text().trimmed();
        out.sort();
        return out;
    };
    QCOMPARE(ticked(), QStringList({u"2025-0341"_qs, u"R-55/2025"_qs}));
    QCOMPARE(footer(), u"53,400.50"_qs);
    // Tab flips every tick, Ctrl+D clears them, Ctrl+A ticks all, as pressed in the grid; the
    // current row stays.
    QTest::keyClick(w->grid()->view(), Qt::Key_Tab);
    QCOMPARE(ticked(), QStringList({u"61/2025"_qs, u"77/2025"_qs, u"F-0125/25"_qs, u"Putni nalog 4"_qs}));
    QCOMPARE(ds->recNo(), row);
    QTest::keyClick(w->grid()->view(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(ticked(), QStringList());
    QCOMPARE(footer(), u"0.00"_qs);
    QTest::keyClick(w->grid()->view(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(ticked().size(), 6);
    QCOMPARE(footer(), u"136,430.50"_qs);
    // The print takes the ticked orders' row ids in list order; its list reads those orders.
    w->stampa();
    gui::TDialog *report = nullptr;
    for (gui::TDialog *d : w->findChildren<gui::TDialog *>())
        if (d->className() == u"TReportDlg")
            report = d;
    QVERIFY(report);
    Value inp;
    QVERIFY(report->getMember(u"InpType", inp));
    const QString lista = TType::from(inp)->get(u"Lista").text();
    QStringList oids;
    for (int r = 1; r <= ds->rowCount(); ++r)
        oids << QString::number(ds->cell(r, ds->colPos(u"oid"_qs)).toInt64());
    QCOMPARE(lista, oids.join(u','));
    report->close();
    delete report;
    QString sql = scalar(u"select sadrzaj::json->'datasets'->0->>'sql' from vd_report where sifra='VIRMANI_LISTA'"_qs);
    sql.replace(u"$KLIJENT"_qs, u"'001'"_qs).replace(u"@LISTA"_qs, lista);
    QCOMPARE(scalar(u"select count(*) || '/' || sum(rac_iznos) from ("_qs + sql + u") x"_qs), u"6/136430.50"_qs);
    // With nothing ticked nothing opens.
    w->brwKey(4);
    w->stampa();
    for (gui::TDialog *d : w->findChildren<gui::TDialog *>())
        QVERIFY(d->className() != u"TReportDlg");
}

// The print of the ticked orders, rendered: the firm's orders named in the list, their payees
// and amounts, the total; another firm's order in the list stays out.
void tst_Virmani::printedList()
{
    report::ReportEngine e;
    e.setConnection(m_db.connection());
    QVERIFY(e.loadDefinition(scalar(u"select r.sadrzaj from vd_report r join vd_report_link l on l.sifra=r.sifra "
                                     "where l.vd='VIRMAN' and l.vid='0'"_qs)
                                 .toUtf8())
                .ok());
    e.setParamValue(u"KLIJENT"_qs, Value(u"001"_qs));
    e.setParamValue(u"LISTA"_qs, Value(scalar(u"select string_agg(oid::text, ',') from posl2025.virmani where "
                                               "rac_broj in ('2025-0341', 'Putni nalog 4') or kid='002'"_qs)));
    const QString path = QDir::temp().filePath(u"virmani.pdf"_qs);
    const auto saved = e.saveToPdf(path, false);
    QVERIFY2(saved.ok(), qPrintable(saved.error().message + u' ' + saved.error().detail));
    QProcess pdf;
    pdf.start(u"pdftotext"_qs, {u"-layout"_qs, path, u"-"_qs});
    QVERIFY(pdf.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdf.readAllStandardOutput());
    for (const char *part : {"VIRMANSKI NALOZI", "Šumadija promet", "160-0000000123456-", "48,000.50", "Jelena Šarić",
                             "3,250.00", "51,250.50"})
        QVERIFY2(text.contains(QString::fromUtf8(part)), qPrintable(QString::fromUtf8(part) + u'\n' + text));
    QVERIFY2(!text.contains(u"700.00"_qs), qPrintable(text));
}

void tst_Virmani::stateMoves()
{
    TExpVirman *w = open();
    QVERIFY(w);
    w->trazi();
    // Nothing ticked: nothing happens.
    w->sttUP();
    QCOMPARE(scalar(u"select count(*) from virmani where kid='001' and stt='P'"_qs), u"5"_qs);
    // Ticked in every state, "U => P" moves the U order alone and the ticks go.
    tick(w, {u"77/2025"_qs, u"61/2025"_qs, u"2025-0341"_qs});
    w->sttUP();
    QCOMPARE(order(u"77/2025"_qs, u"stt, kli_tekuci, sttp_owner, sttp_stamp > now() - interval '1 minute'"_qs),
             u"P|001|01|t"_qs);
    QCOMPARE(order(u"61/2025"_qs, u"stt"_qs), u"Z"_qs);
    QCOMPARE(order(u"2025-0341"_qs, u"stt, sttp_stamp = timestamp '2025-03-02 10:00'"_qs), u"P|t"_qs);
    QVERIFY(!w->orders()->cell(1, 1).logical());
    // "P => U" clears the paying account and the preparation.
    tick(w, {u"77/2025"_qs});
    w->sttPU();
    QCOMPARE(order(u"77/2025"_qs, u"stt, coalesce(kli_tekuci, '-'), coalesce(sttp_owner, '-'), "
                                  "coalesce(sttp_stamp::text, '-'), sttu_owner, sttu_stamp > now() - interval '1 minute'"_qs),
             u"U|-|-|-|01|t"_qs);
    // "P => Z" records the account chosen at that moment.
    w->ownAccountList()->setData(Value(u"002"_qs), false);
    tick(w, {u"2025-0341"_qs, u"61/2025"_qs});
    w->sttPZ();
    QCOMPARE(order(u"2025-0341"_qs, u"stt, kli_tekuci, sttz_owner"_qs), u"Z|002|01"_qs);
    QCOMPARE(order(u"61/2025"_qs, u"sttz_stamp = timestamp '2025-03-03 11:00'"_qs), u"t"_qs);
    // An order moved elsewhere meanwhile: nothing of the press moves, the user is told.
    tick(w, {u"F-0125/25"_qs, u"R-55/2025"_qs});
    QVERIFY(su(u"update posl2025.virmani set stt='Z' where kid='001' and rac_broj='R-55/2025'"_qs));
    m_modal.answer(1);
    w->sttPU();
    const QStringList boxes = m_modal.take();
    QVERIFY2(boxes.size() == 1 && boxes[0].contains(u"u međuvremenu promenjen"_qs), qPrintable(boxes.join(u'\n')));
    QCOMPARE(order(u"F-0125/25"_qs, u"stt"_qs), u"P"_qs);
}

void tst_Virmani::correction()
{
    TExpVirman *w = open();
    QVERIFY(w);
    w->trazi();
    // Only a prepared order opens.
    TPgTable *ds = w->orders();
    const auto goTo = [ds](const QString &invoice) {
        for (int r = 1; r <= ds->rowCount(); ++r)
            if (ds->cell(r, ds->colPos(u"rac_broj"_qs)).text().trimmed() == invoice)
                ds->goTo(r);
    };
    goTo(u"77/2025"_qs);
    m_modal.answer(1);
    w->nalog();
    QCOMPARE(m_modal.take(), QStringList({u"Paznja|Nalog mora biti statusu 'P' radi modifikacije."_qs}));
    QVERIFY(!w->orderPanel()->isVisible());
    // A second prepared order of the same partner, and an employee order whose code equals a
    // partner's: neither the account nor the apply-to-all step mixes them.
    QVERIFY(su(u"update posl2025.virmani set stt='P' where kid='001' and rac_broj in ('77/2025', '61/2025');"
               "update posl2025.virmani set par_sifra='00103' where kid='001' and rac_broj='Putni nalog 4'"_qs));
    QVERIFY(su(u"insert into root.radnici (klijent, sifra, ime, prezime, status) values ('001', '00103', 'Pera', 'Perić', true);"
               "insert into root.tekuci (entitet, id, tip, rn_banka, rn_racun, rn_kb, banka, csd) values "
               "('R', '001:00103', '0', '160', '0000000000333', '33', '160', 'RSD'),"
               "('P', '00103', '0', '205', '0000000000444', '44', '205', 'RSD')"_qs));
    w->trazi();
    const QString second = scalar(u"select sifra from tekuci where entitet='P' and id='00103' and rn_racun='0000000000444'"_qs);
    goTo(u"77/2025"_qs);
    w->nalog();
    QVERIFY(w->orderPanel()->isVisible() && !w->infoPanel()->isVisible() && !w->grid()->isEnabled());
    QCOMPARE(w->payeeAccountList()->count(), 2);
    QCOMPARE(w->findChild<gui::TEditString *>(u"EdtSvrha"_qs)->getData().text().trimmed(), u"Racun:77/2025"_qs);
    w->amountField()->setData(Value(12000.5));
    w->referenceField()->setData(Value(u"97 55"_qs));
    w->payeeAccountList()->setData(Value(second), false);
    w->applyToAllBox()->setChecked(true);
    w->nalogOk();
    QVERIFY(!w->orderPanel()->isVisible() && w->grid()->isEnabled());
    QCOMPARE(order(u"77/2025"_qs, u"rac_iznos, rtrim(rac_poziv), par_tekuci"_qs), u"12000.50|97 55|"_qs + second);
    QCOMPARE(order(u"61/2025"_qs, u"par_tekuci"_qs), second);
    QVERIFY(order(u"Putni nalog 4"_qs, u"coalesce(par_tekuci, '-')"_qs) != second);
    QCOMPARE(ds->get(Value(u"rac_broj"_qs)).text().trimmed(), u"77/2025"_qs);
    // No account chosen: refused, the panel stays.
    goTo(u"61/2025"_qs);
    w->nalog();
    w->payeeAccountList()->setCurrentIndex(-1);
    w->payeeAccountList()->setItem(0);
    m_modal.answer(1);
    w->nalogOk();
    QCOMPARE(m_modal.take(), QStringList({u"Paznja|Nevalidan tekuci racun partnera."_qs}));
    QVERIFY(w->orderPanel()->isVisible());
    w->amountField()->setData(Value(1.0));
    w->nalogCancel();
    QCOMPARE(order(u"61/2025"_qs, u"rac_iznos"_qs), u"8300.00"_qs);
    // A partner without an active current account in dinars: nothing to choose, only "Odustani".
    goTo(u"F-0125/25"_qs);
    w->nalog();
    QCOMPARE(w->payeeAccountList()->count(), 0);
    m_modal.answer(1);
    w->nalogOk();
    QCOMPARE(m_modal.take(), QStringList({u"Paznja|Nevalidan tekuci racun partnera."_qs}));
    w->nalogCancel();
    // The employee's order offers his own accounts.
    goTo(u"Putni nalog 4"_qs);
    w->nalog();
    QCOMPARE(w->payeeAccountList()->count(), 1);
    QCOMPARE(w->payeeAccountList()->itemText(0), u"160-0000000000333-33"_qs);
    w->nalogCancel();
}

void tst_Virmani::exportThroughTheWindow()
{
    QVERIFY(su(u"insert into root.postavke (sifra, naziv, sadrzaj) values ('soge.001', 'SoGe', ' 07654321 ')"_qs));
    TExpVirman *w = open();
    QVERIFY(w);
    w->trazi();
    tick(w, {u"2025-0341"_qs, u"61/2025"_qs, u"77/2025"_qs, u"F-0125/25"_qs, u"R-55/2025"_qs});
    // What the writer makes of the ticked P and Z orders with an account, in list order.
    TPgTable *ds = w->orders();
    QList<prenix::Virman> expected;
    for (int r = 1; r <= ds->rowCount(); ++r) {
        const auto t = [&](const char *c) { return ds->cell(r, ds->colPos(QString::fromLatin1(c))).text(); };
        if (!prenix::zaIzvoz(ds->cell(r, 1).logical(), t("stt"), ds->cell(r, ds->colPos(u"rac_iznos"_qs)).number(),
                             t("par_racun")))
            continue;
        prenix::Virman v;
        v.oid = qint64(ds->cell(r, ds->colPos(u"oid"_qs)).number());
        v.parRacun = t("par_racun").trimmed();
        v.parNaziv = t("par_naziv");
        v.parDugi = t("par_dugi");
        v.parMesto = t("par_mesto");
        v.racBroj = t("rac_broj");
        v.plaSifra = t("pla_sifra");
        v.plaSvrha = t("pla_svrha");
        v.racPoziv = t("rac_poziv");
        v.dokPoziv = t("dok_poziv");
        v.racValuta = ds->cell(r, ds->colPos(u"rac_valuta"_qs)).date();
        v.racIznos = ds->cell(r, ds->colPos(u"rac_iznos"_qs)).number();
        expected << v;
    }
    QCOMPARE(expected.size(), 3); // 2025-0341, 61/2025, R-55/2025: no U order, none without an account
    const prenix::Nalogodavac firm{u"160-0000000012345-95"_qs, u"Veltana \"Demo\" d.o.o."_qs, u"Čačak"_qs,
                                   u"08123456"_qs, u" 07654321 "_qs};
    w->schemaList()->setData(Value(u"SoGeBank"_qs), false);
    w->finishBox()->setChecked(true);
    const QString path = m_dir.filePath(u"nalozi"_qs);
    chooseFile(m_modal, path);
    m_modal.answer(1);
    QTest::mouseClick(w->exportButton(), Qt::LeftButton);
    QCOMPARE(m_modal.take(),
             QStringList({u"Obavestenje|Nalozi uspesno izvezeni u program za elektronsko placanje SoGeBank !"_qs}));
    const Result<prenix::VirmanFajl> file = prenix::virmanFajl(u"SoGeBank"_qs, expected, firm, QDate::currentDate());
    QVERIFY(file);
    QCOMPARE(fileLoad(path + u".xml"_qs), file->head + file->body);
    QVERIFY(QString::fromUtf16(reinterpret_cast<const char16_t *>(file->body.constData() + 2), (file->body.size() - 2) / 2)
                .contains(u"<MaticniBrojNalogodavca>07654321</MaticniBrojNalogodavca>"_qs));
    // Exported orders: the paying account and Z with who and when; the others as they were.
    QCOMPARE(order(u"2025-0341"_qs, u"stt, kli_tekuci, sttz_owner, sttz_stamp > now() - interval '1 minute'"_qs),
             u"Z|001|01|t"_qs);
    QCOMPARE(order(u"61/2025"_qs, u"stt, sttz_stamp > now() - interval '1 minute'"_qs), u"Z|t"_qs);
    QCOMPARE(order(u"77/2025"_qs, u"stt, coalesce(kli_tekuci, '-')"_qs), u"U|-"_qs);
    QCOMPARE(order(u"F-0125/25"_qs, u"stt, kli_tekuci"_qs), u"P|001"_qs);
    // The window read the orders again: the ticks are gone.
    QVERIFY(!ds->cell(1, 1).logical());

    // Without the option the orders keep their state; an existing file is replaced; a name
    // with the extension stays as it is.
    w->finishBox()->setChecked(false);
    w->schemaList()->setData(Value(u"HalCom"_qs), false);
    tick(w, {u"F-0125/25"_qs, u"Putni nalog 4"_qs});
    QFile old(m_dir.filePath(u"Virmani.TXT"_qs));
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("stari sadrzaj") > 0);
    old.close();
    chooseFile(m_modal, m_dir.filePath(u"Virmani.TXT"_qs));
    m_modal.answer(1);
    w->izvezi();
    QCOMPARE(m_modal.take().size(), 1);
    const QByteArray hc = fileLoad(m_dir.filePath(u"Virmani.TXT"_qs));
    QVERIFY(hc.startsWith("160000000001234595Veltana \"Demo\" d.o.o."));
    QCOMPARE(hc.count("\r\n"), 2); // the head line and the employee's order
    QCOMPARE(order(u"Putni nalog 4"_qs, u"stt, kli_tekuci"_qs), u"P|001"_qs);
    // Without the option the window is not read again: the ticks stay.
    int stillTicked = 0;
    for (int r = 1; r <= ds->rowCount(); ++r)
        stillTicked += ds->cell(r, 1).logical() ? 1 : 0;
    QCOMPARE(stillTicked, 2);

    // Cancelling the dialog: no file, nothing changes, nothing said.
    chooseFile(m_modal, QString());
    w->izvezi();
    QCOMPARE(m_modal.take(), QStringList());
}

void tst_Virmani::exportRefusedChangesNothing()
{
    const QString before = scalar(u"select string_agg(concat_ws('/', oid, stt, kli_tekuci, sttz_stamp), ',' order by oid) "
                                  "from virmani"_qs);
    // An amount whose hundredths do not fit the 13 digits of an FxClient line.
    QVERIFY(su(u"update posl2025.virmani set rac_iznos=123456789012.00 where kid='001' and rac_broj='2025-0341'"_qs));
    const QString big = scalar(u"select string_agg(concat_ws('/', oid, stt, kli_tekuci, sttz_stamp), ',' order by oid) "
                               "from virmani"_qs);
    TExpVirman *w = open();
    QVERIFY(w);
    w->trazi();
    tick(w, {u"2025-0341"_qs, u"R-55/2025"_qs});
    w->finishBox()->setChecked(true);
    w->schemaList()->setData(Value(u"FxClient"_qs), false);
    m_modal.answer(1);
    w->izvezi(); // refused before the save dialog is asked
    QStringList boxes = m_modal.take();
    QVERIFY2(boxes.size() == 1 && boxes[0].contains(u"Nalog za račun 2025-0341 (Šumadija promet d.o.o. Kragujevac): "
                                                     "iznos 123456789012.00 ne staje u polje od 13 cifara."_qs),
             qPrintable(boxes.join(u'\n')));
    QCOMPARE(scalar(u"select string_agg(concat_ws('/', oid, stt, kli_tekuci, sttz_stamp), ',' order by oid) from virmani"_qs),
             big);
    // A folder that cannot be written: the orders stay as they were.
    QVERIFY(su(u"update posl2025.virmani set rac_iznos=48000.50 where kid='001' and rac_broj='2025-0341'"_qs));
    w->trazi();
    tick(w, {u"2025-0341"_qs, u"R-55/2025"_qs});
    const QString closed = m_dir.filePath(u"zatvoren"_qs);
    QVERIFY(QDir().mkpath(closed));
    QVERIFY(QFile::setPermissions(closed, QFile::ReadOwner | QFile::ExeOwner));
    // (root writes anywhere: there only the next case can refuse)
    if (!QFile(closed + u"/x"_qs).open(QIODevice::WriteOnly)) {
        chooseFile(m_modal, closed + u"/Virmani.txt"_qs);
        m_modal.answer(1);
        w->izvezi();
        boxes = m_modal.take();
        QVERIFY2(boxes.size() == 1 && boxes[0].contains(u"nije snimljen"_qs) && boxes[0].contains(u"Nalozi nisu menjani."_qs),
                 qPrintable(boxes.join(u'\n')));
        QCOMPARE(scalar(u"select string_agg(concat_ws('/', oid, stt, kli_tekuci, sttz_stamp), ',' order by oid) from virmani"_qs),
                 before);
    }
    // A folder nobody writes into, root neither.
    chooseFile(m_modal, u"/proc/Virmani.txt"_qs);
    m_modal.answer(1);
    w->izvezi();
    boxes = m_modal.take();
    QVERIFY2(boxes.size() == 1 && boxes[0].contains(u"Fajl /proc/Virmani.txt nije snimljen"_qs)
                 && boxes[0].contains(u"Nalozi nisu menjani."_qs),
             qPrintable(boxes.join(u'\n')));
    QCOMPARE(scalar(u"select string_agg(concat_ws('/', oid, stt, kli_tekuci, sttz_stamp), ',' order by oid) from virmani"_qs),
             before);
    // A path that is a folder is refused the same way.
    chooseFile(m_modal, closed);
    m_modal.answer(1);
    QVERIFY(QDir().mkpath(closed + u".txt"_qs));
    w->izvezi();
    boxes = m_modal.take();
    QVERIFY2(boxes.size() == 1 && boxes[0].contains(u"nije snimljen"_qs), qPrintable(boxes.join(u'\n')));
    QCOMPARE(scalar(u"select string_agg(concat_ws('/', oid, stt, kli_tekuci, sttz_stamp), ',' order by oid) from virmani"_qs),
             before);
    QFile::setPermissions(closed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // An exported order removed elsewhere before the orders are marked: the file written goes
    // again, so no file stands whose orders were not marked.
    QVERIFY(su(u"delete from posl2025.virmani where kid='001' and rac_broj='R-55/2025'"_qs));
    const QString marked = scalar(u"select string_agg(concat_ws('/', oid, stt, kli_tekuci, sttz_stamp), ',' "
                                  "order by oid) from virmani"_qs);
    const QString path = m_dir.filePath(u"Virmani.txt"_qs);
    chooseFile(m_modal, path);
    m_modal.answer(1);
    w->izvezi();
    boxes = m_modal.take();
    QVERIFY2(boxes.size() == 1 && boxes[0].contains(u"u međuvremenu promenjen"_qs) && boxes[0].contains(u"obrisan"_qs),
             qPrintable(boxes.join(u'\n')));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(scalar(u"select string_agg(concat_ws('/', oid, stt, kli_tekuci, sttz_stamp), ',' order by oid) from virmani"_qs),
             marked);
}

void tst_Virmani::everyWriterIsOffered()
{
    // A writer the schema list does not offer could never be chosen.
    TExpVirman *w = open();
    QVERIFY(w);
    for (const QString &schema : prenix::virmanSeme()) {
        w->schemaList()->setData(Value(schema), false);
        QCOMPARE(w->schemaList()->getData().text().trimmed(), schema);
    }
    // HalComWeb through the window: its opening and summary lines ahead of the one order.
    w->trazi();
    tick(w, {u"2025-0341"_qs});
    w->schemaList()->setData(Value(u"HalComWeb"_qs), false);
    chooseFile(m_modal, m_dir.filePath(u"web"_qs));
    m_modal.answer(1);
    w->izvezi();
    QCOMPARE(m_modal.take(),
             QStringList({u"Obavestenje|Nalozi uspesno izvezeni u program za elektronsko placanje HalComWeb !"_qs}));
    const QList<QByteArray> lines = fileLoad(m_dir.filePath(u"web.txt"_qs)).split('\n');
    QCOMPARE(lines.size(), 4); // three lines and nothing after the last CR LF
    QVERIFY(lines[0].endsWith("MULTI E-BANK0\r"));
    const QByteArray summary = QByteArray("000000004800050" "00001") + QByteArray(96, ' ') + "9\r";
    QVERIFY2(lines[1].endsWith(summary), lines[1].constData());
    QCOMPARE(lines[2].size(), 183);
    QCOMPARE(order(u"2025-0341"_qs, u"stt, kli_tekuci"_qs), u"P|001"_qs);
}

void tst_Virmani::ordersOfOneDocument()
{
    // As the document window opens it: the class by name, DokId, Create, a modal run.
    const Result<Value> cls = callByName(u"PRENIX"_qs, u"TEXPVIRMAN"_qs, {});
    QVERIFY(cls.ok() && dynOf(*cls));
    Value dlg;
    const Value args[] = {Value(), Value(), Value(), Value(), Value(), false};
    QVERIFY(dynOf(*cls)->callMethod(u"New", args, dlg));
    Dyn *d = dynOf(dlg);
    QVERIFY(d);
    d->setMember(u"DokId", Value(u"001261000001"_qs));
    Value ignored;
    d->callMethod(u"Create", {}, ignored);
    auto *w = qobject_cast<TExpVirman *>(widgetOf(dlg));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), u"Virmanski nalozi: 001-261-000001"_qs);
    QCOMPARE(listed(w), QStringList({u"61/2025"_qs, u"77/2025"_qs}));
    // The search keeps to the document; a move re-reads its orders.
    w->stateBox(u'P')->setChecked(true);
    w->trazi();
    QCOMPARE(listed(w), QStringList({u"61/2025"_qs, u"77/2025"_qs}));
    m_modal.act([this, w](ModalRequest &) {
        tick(w, {u"77/2025"_qs});
        w->sttUP();
        QCOMPARE(order(u"77/2025"_qs, u"stt"_qs), u"P"_qs);
        QCOMPARE(listed(w).size(), 2);
        QTest::mouseClick(w->findChild<QPushButton *>(u"BtnKraj"_qs), Qt::LeftButton);
    });
    d->callMethod(u"ShowModal", {}, ignored);
    d->callMethod(u"Destroy", {}, ignored);
}

void tst_Virmani::ordersFromPayables()
{
    // Two posted incoming invoices: UR-77/25 of supplier 00002, whose account is a treasury
    // one (bank 840, so payment code 253 and a model 97 reference), 12,000.00 owed on 43500,
    // due 10.1.2025; F-88 of supplier 00101 (its first account 160-0000000123456-54), 5,000.00,
    // of which a posted statement paid 1,500.00. And one not posted.
    QVERIFY(su(u"insert into root.tekuci (entitet, id, tip, sifra, rn_banka, rn_racun, rn_kb, banka, csd) values "
               "('P', '00002', '0', '001', '840', '0000001234567', '81', '840', 'RSD');"
               "insert into posl2025.dokument (kid, objekat, vd, vid, broj, dokid, entitet, sifra, datum, rac_broj, "
               "rac_datum, rac_valuta, stt) values "
               "('001', '001', '120', '0', '000077', '001120000077', 'P', '00002', '2025-01-05', 'UR-77/25', "
               "'2025-01-05', '2025-01-10', 'N'),"
               "('001', '001', '120', '0', '000088', '001120000088', 'P', '00101', '2025-01-06', 'F-88', "
               "'2025-01-06', '2025-03-20', 'K'),"
               "('001', '001', '120', '0', '000089', '001120000089', 'P', '00101', '2025-01-06', 'F-89', "
               "'2025-01-06', '2025-01-08', 'U'),"
               "('001', '001', '300', '0', '000099', '001300000099', '', '', '2025-01-07', '99', '2025-01-07', null, 'N');"
               "insert into posl2025.gknjiga (kid, dokid, dokstav, datum, vd, konto, entitet, sifra, rac_broj, dug, pot) values "
               "('001', '001120000077', 1, '2025-01-05', '120', '43500', 'P', '00002', 'UR-77/25', 0, 12000),"
               "('001', '001120000077', 2, '2025-01-05', '120', '13200', null, null, 'UR-77/25', 10000, 0),"
               "('001', '001120000077', 3, '2025-01-05', '120', '27000', null, null, 'UR-77/25', 2000, 0),"
               "('001', '001120000088', 1, '2025-01-06', '120', '43500', 'P', '00101', 'F-88', 0, 5000),"
               "('001', '001120000088', 2, '2025-01-06', '120', '51100', null, null, 'F-88', 5000, 0),"
               "('001', '001120000089', 1, '2025-01-06', '120', '43500', 'P', '00101', 'F-89', 0, 700);"
               "insert into posl2025.fpromet (kid, dokid, dokstav, datum, vd, rac_broj, konto, entitet, sifra, dug) values "
               "('001', '001300000099', 1, '2025-01-07', '300', 'F-88', '43500', 'P', '00101', 1500);"_qs));
    const QString made = u"stt, par_sifra, rac_iznos, to_char(rac_valuta, 'YYYY-MM-DD'), pla_sifra, rtrim(rac_poziv), par_tekuci, sttu_owner"_qs;

    // Every document due by 15.1.2025: only UR-77/25 (the demo's payables fall due later).
    TExpVirman *w = open();
    QVERIFY(w);
    w->toField()->setData(Value(QDate(2025, 1, 15)));
    const auto press = [](QPushButton *b) {
        QWidget *window = b->window();
        window->show(); // the window the user clicks in
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, b->mapTo(window, b->rect().center()));
    };
    m_modal.answer(2); // "Da"
    m_modal.answer(1);
    press(w->payablesButton());
    QCOMPARE(m_modal.take(), QStringList({u"Paznja|Napraviti naloge za obaveze koje dospevaju do 15.01.2025 ?"_qs,
                                          u"Obavestenje|Napravljeno naloga: 1."_qs}));
    // 7725 followed by 00 leaves 89 divided by 97; 98 - 89 = 09.
    QCOMPARE(order(u"UR-77/25"_qs, made), u"U|00002|12000.00|2025-01-10|253|097725|001|01"_qs);
    QVERIFY(listed(w).contains(u"UR-77/25"_qs));
    // Not made twice.
    m_modal.answer(2);
    m_modal.answer(1);
    press(w->payablesButton());
    QCOMPARE(m_modal.take().value(1), u"Obavestenje|Napravljeno naloga: 0."_qs);
    QCOMPARE(scalar(u"select count(*) from posl2025.virmani where dokid='001120000077'"_qs), u"1"_qs);

    // One document, as the document window opens its orders: what the statement left open.
    const Result<Value> cls = callByName(u"PRENIX"_qs, u"TEXPVIRMAN"_qs, {});
    QVERIFY(cls.ok() && dynOf(*cls));
    const auto openFor = [&cls](const char *dokid) {
        Value dlg;
        const Value args[] = {Value(), Value(), Value(), Value(), Value(), false};
        dynOf(*cls)->callMethod(u"New", args, dlg);
        dynOf(dlg)->setMember(u"DokId", Value(QString::fromLatin1(dokid)));
        Value ignored;
        dynOf(dlg)->callMethod(u"Create", {}, ignored);
        return qobject_cast<TExpVirman *>(widgetOf(dlg));
    };
    TExpVirman *one = openFor("001120000088");
    QVERIFY(one);
    QCOMPARE(listed(one), QStringList({u"F-88"_qs}));
    QCOMPARE(order(u"F-88"_qs, made), u"U|00101|3500.00|2025-03-20|221|F-88|001|01"_qs);
    // The user lowers it to 2,000.00; the document's command orders the 1,500.00 left, once.
    QVERIFY(PGEXEC(nullptr, Value("update posl2025.virmani set rac_iznos=2000 where kid='001' and rac_broj='F-88';")));
    m_modal.answer(1);
    press(one->payablesButton());
    QCOMPARE(m_modal.take(), QStringList({u"Obavestenje|Napravljeno naloga: 1."_qs}));
    QCOMPARE(scalar(u"select string_agg(rac_iznos::text, ',' order by rac_iznos) from posl2025.virmani where "
                    "rac_broj='F-88'"_qs),
             u"1500.00,2000.00"_qs);
    QCOMPARE(listed(one), QStringList({u"F-88"_qs, u"F-88"_qs}));
    one->close();
    // A document not posted: nothing made when its orders are opened; the command gets the
    // server's reason.
    TExpVirman *draft = openFor("001120000089");
    QVERIFY(draft);
    QCOMPARE(m_modal.take(), QStringList());
    m_modal.answer(1);
    press(draft->payablesButton());
    const QStringList said = m_modal.take();
    QVERIFY2(said.size() == 1 && said[0].contains(u"Dokument 001-120-000089 nije proknjižen"_qs), qPrintable(said.join(u'\n')));
    QCOMPARE(scalar(u"select count(*) from posl2025.virmani where dokid='001120000089'"_qs), u"0"_qs);
    draft->close();

    // Prepared, the new order goes into every format's file with its reference.
    w->trazi();
    tick(w, {u"UR-77/25"_qs});
    w->sttUP();
    QCOMPARE(order(u"UR-77/25"_qs, u"stt"_qs), u"P"_qs);
    w->stateBox(u'P')->setChecked(true);
    for (const QString &schema : prenix::virmanSeme()) {
        w->trazi();
        tick(w, {u"UR-77/25"_qs});
        w->schemaList()->setData(Value(schema), false);
        const QString path = m_dir.filePath(u"obaveze-"_qs + schema);
        chooseFile(m_modal, path);
        m_modal.answer(1);
        press(w->exportButton());
        QCOMPARE(m_modal.take(),
                 QStringList({u"Obavestenje|Nalozi uspesno izvezeni u program za elektronsko placanje "_qs + schema + u" !"_qs}));
        const QByteArray bytes = fileLoad(path + (schema == u"AikBank" || schema == u"SoGeBank" ? u".xml"_qs : u".txt"_qs));
        const bool wide = schema == u"AikBank" || schema == u"SoGeBank" || schema == u"OfficeBank";
        QVERIFY2(bytes.contains(wide ? QByteArray(reinterpret_cast<const char *>(u"097725"), 12) : QByteArray("097725")),
                 qPrintable(schema));
        QVERIFY2(bytes.contains(wide ? QByteArray(reinterpret_cast<const char *>(u"840000000123456781"), 36)
                                     : schema == u"PostBank" ? QByteArray("840-0000001234567-81")
                                                             : QByteArray("840000000123456781")),
                 qPrintable(schema));
    }
}

void tst_Virmani::ordersFromPayrollAndVat()
{
    // A posted payout of January's pay (kind 800), due 10.2.2025: 45000 owes employee 00001
    // 60,000.00 and employee 00002 85,000.00, of which a statement paid 30,000.00. Employee
    // 00001 has an active account at bank 160 and a closed one at 205; 00002 one at 265.
    // VAT: February's outgoing invoices leave 20,000.00 on 47000 and a credit note takes back
    // 3,000.00; a statement in March paid 4,000.00; a March invoice adds 5,000.00.
    QVERIFY(su(u"update root.klijenti set pib = '101234567' where sifra = '001';"
               "delete from posl2025.gknjiga where kid = '001' and konto like '47%';"
               "insert into posl2025.dokument (kid, objekat, vd, vid, broj, dokid, entitet, sifra, datum, rac_broj, "
               "rac_datum, rac_valuta, stt, dataniz) values "
               "('001', '000', '800', '0', '000001', '000800000001', '', '', '2025-02-05', 'Z-01/25', "
               "'2025-02-05', '2025-02-10', 'N', '{2025,1}'),"
               "('001', '000', '801', '0', '000002', '000801000002', '', '', '2025-02-05', 'Z-02/25', "
               "'2025-02-05', '2025-02-10', 'U', '{2025,1}'),"
               "('001', '001', '300', '0', '000098', '001300000098', '', '', '2025-02-12', '98', '2025-02-12', null, 'N', null);"
               "insert into posl2025.gknjiga (kid, dokid, dokstav, datum, vd, konto, entitet, sifra, rac_broj, dug, pot) values "
               "('001', '000800000001', 1, '2025-02-05', '800', '45000', 'R', '00001', 'Z-01/25', 0, 60000),"
               "('001', '000800000001', 2, '2025-02-05', '800', '45000', 'R', '00002', 'Z-01/25', 0, 85000),"
               "('001', '000800000001', 3, '2025-02-05', '800', '52000', null, null, 'Z-01/25', 145000, 0),"
               "('001', '000801000002', 1, '2025-02-05', '801', '45000', 'R', '00001', 'Z-02/25', 0, 900),"
               "('001', '001100000201', 1, '2025-02-10', '100', '47000', null, null, 'F-201', 0, 20000),"
               "('001', '001100000202', 1, '2025-02-20', '100', '47000', null, null, 'K-202', 3000, 0),"
               "('001', '001300000098', 1, '2025-03-03', '300', '47000', null, null, '', 4000, 0),"
               "('001', '001100000203', 1, '2025-03-10', '100', '47000', null, null, 'F-203', 0, 5000);"
               "insert into posl2025.fpromet (kid, dokid, dokstav, datum, vd, rac_broj, konto, entitet, sifra, dug) values "
               "('001', '001300000098', 1, '2025-02-12', '300', 'Z-01/25', '45000', 'R', '00002', 30000);"_qs));
    const auto make = [](const char *dokid, const char *due) {
        return scalar(u"select funkcije.virmani_iz_obaveza('2025', '001', "_qs
                      + (dokid ? u"'"_qs + QString::fromLatin1(dokid) + u"'"_qs : u"null"_qs) + u", "_qs
                      + (due ? u"'"_qs + QString::fromLatin1(due) + u"'::date"_qs : u"null"_qs) + u")"_qs);
    };
    const auto orders = [](const char *where) {
        return scalar(u"select string_agg(concat_ws('|', v.stt, v.dokid, btrim(v.par_sifra), v.rac_iznos, "
                      "t.rn_banka || '-' || btrim(t.rn_racun), v.pla_sifra, rtrim(v.rac_poziv), "
                      "to_char(v.rac_valuta, 'YYYY-MM-DD'), v.pla_svrha), ';' order by v.dokid, v.par_sifra, v.oid) "
                      "from posl2025.virmani v left join root.tekuci t on t.entitet = v.entitet and t.sifra = v.par_tekuci "
                      "and t.id = case v.entitet when 'R' then v.kid || ':' || v.par_sifra else v.par_sifra end "
                      "where v.kid = '001' and "_qs + QString::fromLatin1(where));
    };

    // The payout by its document: 60,000.00 to 160-...555123 (not the closed account), and
    // 85,000.00 less the 30,000.00 paid to 265; payment code 240, no model 97 to a person.
    QCOMPARE(make("000800000001", nullptr), u"2"_qs);
    QCOMPARE(orders("v.dokid = '000800000001'"),
             u"U|000800000001|00001|60000.00|160-0000000555123|240|Z-01/25|2025-02-10|Isplata zarade za 01/2025;"
             "U|000800000001|00002|55000.00|265-0000001234567|240|Z-01/25|2025-02-10|Isplata zarade za 01/2025"_qs);
    QCOMPARE(make("000800000001", nullptr), u"0"_qs);
    // A payout not posted is refused, and nothing of it is ordered by the run for a date either.
    const auto draft = m_db.connection()->query(u"select funkcije.virmani_iz_obaveza('2025', '001', '000801000002', null)"_qs);
    QVERIFY(!draft);
    const QString why = draft.error().message + u' ' + draft.error().detail;
    QVERIFY2(why.contains(u"nije proknjižen"_qs), qPrintable(why));

    // The run due by 15.3.2025 takes February's VAT (due 15.3): 20,000.00 - 3,000.00 accrued
    // to 28.2, less the 4,000.00 paid = 13,000.00 to the VAT treasury account 840-714111843,
    // code 253, model 97 on the firm's tax number: 10123456700 leaves 96 divided by 97, so
    // 98 - 96 = 02. The payout is not ordered again, March's VAT is not due yet. (The demo's
    // own supplier invoices may fall due in these runs too: only VAT and pay are counted.)
    const QString payout = orders("v.dokid = '000800000001'");
    const auto vat = [&orders]() { return orders("v.dokid like '000PDV%'"); };
    const QString february = u"U|000PDV202502|71411|13000.00|840-714111843|253|02101234567|2025-03-15|PDV za 02/2025"_qs;
    make(nullptr, "2025-03-15");
    QCOMPARE(vat(), february);
    make(nullptr, "2025-03-15");
    make(nullptr, "2025-04-14");
    QCOMPARE(vat(), february);
    QCOMPARE(orders("v.dokid = '000800000001'"), payout);
    // A month on, March's 5,000.00 is what is left of the balance; then nothing again.
    make(nullptr, "2025-04-15");
    const QString both = february + u";U|000PDV202503|71411|5000.00|840-714111843|253|02101234567|2025-04-15|PDV za 03/2025"_qs;
    QCOMPARE(vat(), both);
    make(nullptr, "2025-04-30");
    QCOMPARE(vat(), both);
    QCOMPARE(orders("v.dokid = '000800000001'"), payout);
    QCOMPARE(scalar(u"select count(*) from posl2025.virmani where dokid = '000801000002'"_qs), u"0"_qs);
}

void tst_Virmani::attacksAreRefused()
{
    const QStringList faults = runServerAttacks(m_db, attacks());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void tst_Virmani::screenshot()
{
    TExpVirman *w = open();
    QVERIFY(w);
    w->trazi();
    tick(w, {u"2025-0341"_qs, u"R-55/2025"_qs});
    saveScreenshot(w, u"prenix_virmani"_qs);
    w->nalog();
    QVERIFY(w->orderPanel()->isVisible());
    saveScreenshot(w, u"prenix_virmani_nalog"_qs);
    w->nalogCancel();
}

QTEST_MAIN(tst_Virmani)
#include "tst_virmani.moc"
