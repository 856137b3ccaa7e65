// The payment-order window against the server, opened as its menu row opens it and as the
// document window opens it: the search by state, period and payee; ticks and their total; the
// state moves with who and when; the correction of a prepared order; the export through a
// scripted save dialog, its file and the orders marked on the server; the refusals (an amount
// that does not fit, a folder that cannot be written) that change nothing; the server's
// refusals of a workstation that adds, removes or re-aims orders, or reaches another firm's.
#include "modules/prenix/orders/texpvirman.h"
#include "modules/prenix/orders/virmanfajl.h"
#include "modules/prenix/statements/izvodimport.h"
#include "modules/otkup/testsupport/otkuptest.h"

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

// A document as its forms enter it: the header, then lines as the line forms compute them;
// it is posted by the status steps.
struct Dok
{
    Dok(QString o, QString v, QString podvrsta, QString b, QString s, QString racun, QDate d,
        QDate rok, QString za = {})
        : objekat(std::move(o))
        , vd(std::move(v))
        , vid(std::move(podvrsta))
        , broj(std::move(b))
        , sifra(std::move(s))
        , racBroj(std::move(racun))
        , datum(d)
        , valuta(rok)
        , veza(std::move(za))
    {}
    QString objekat, vd, vid, broj, sifra, racBroj;
    QDate datum, valuta;
    QString veza;
    QString kid = QStringLiteral("001");
    QString dokid() const { return objekat + vd + broj; }
};

QString lit(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', u"''"_qs) + u'\'';
}

QString lit(const QDate &d)
{
    return d.isValid() ? lit(d.toString(Qt::ISODate)) : u"null"_qs;
}

bool enter(const Dok &d)
{
    return exec(
        u"insert into dokument (kid, objekat, vd, vid, broj, dokid, oj, datum, entitet, sifra, "
        "rac_broj, rac_datum, rac_valuta, lnk_dokid) values ("_qs +
        QStringList{lit(d.kid), lit(d.objekat), lit(d.vd), lit(d.vid), lit(d.broj), lit(d.dokid()),
                    u"'000'"_qs, lit(d.datum), u"'P'"_qs, lit(d.sifra), lit(d.racBroj),
                    lit(d.datum), lit(d.valuta), lit(d.veza)}
            .join(u", "_qs) +
        u");"_qs);
}

// A receipt's line of item 000101 into the central warehouse at 20 %.
bool goodsLine(const Dok &d, int n, double qty, double price)
{
    return exec(
        QStringLiteral(
            "insert into rpromet (kid, dokid, dokstav, magacin, sifra, tip, vd, datum, tarifa, "
            "stopa, ulaz, ncena, rabizn, pcena) values (%1, %2, %3, '001', '000101', 'U', "
            "%4, %5, 1, 20, %6, %7, 0, %8);")
            .arg(lit(d.kid), lit(d.dokid()))
            .arg(n)
            .arg(lit(d.vd), lit(d.datum))
            .arg(qty)
            .arg(price)
            .arg(price * 1.5));
}

// An invoice's line of one piece of item 000101 at its base and 20 %.
bool saleLine(const Dok &d, int n, double base)
{
    return exec(
        QStringLiteral(
            "insert into rpromet (kid, dokid, dokstav, magacin, sifra, tip, vd, datum, tarifa, "
            "stopa, izlaz, osnovica, porez, pcena) values (%1, %2, %3, '001', '000101', 'I', "
            "%4, %5, 1, 20, 1, %6, %7, %8);")
            .arg(lit(d.kid), lit(d.dokid()))
            .arg(n)
            .arg(lit(d.vd), lit(d.datum))
            .arg(base)
            .arg(base * 0.2)
            .arg(base * 1.2));
}

// A line of an invoice, a cost or an advance: an amount with 20 % VAT in it.
bool moneyLine(const Dok &d, int n, const QString &konto, double gross)
{
    return exec(
        QStringLiteral(
            "insert into fpromet (kid, dokid, dokstav, datum, tip, vd, rac_broj, rac_datum, "
            "rac_valuta, konto, entitet, sifra, tarifa, stopa, osnovica, pdv, priznat, dug) "
            "select %1, %2, %3, %4, v.tip, %5, %6, %4, %4, %7, 'P', %8, 1, 20, o, g - o, g - "
            "o, g "
            "from (select %9::numeric as g) x cross join lateral (select round(g * 100 / "
            "120, 2) as o) y, "
            "vd_vid v where v.sifra = %5 and v.vid = %10;")
            .arg(lit(d.kid), lit(d.dokid()))
            .arg(n)
            .arg(lit(d.datum), lit(d.vd), lit(d.racBroj), lit(konto), lit(d.sifra))
            .arg(gross)
            .arg(lit(d.vid)));
}

// The two status steps, U to N to K, each posting the document.
bool post(const QString &dokid, const QString &kid = QStringLiteral("001"))
{
    for (const char *od : {"U", "N"})
        if (scalar(u"select promenjen from funkcije.dokument_stt("_qs + lit(kid) + u", "_qs +
                   lit(dokid) + u", '"_qs + QString::fromLatin1(od) + u"')"_qs) != u"t")
            return false;
    return true;
}

QString extension(const QString &schema)
{
    return schema == u"AikBank" || schema == u"SoGeBank" ? u".xml"_qs : u".txt"_qs;
}

// A text as a file of the schema holds it: UTF-16 in the wide formats.
QByteArray inFile(const QString &schema, const QString &text)
{
    if (schema == u"AikBank" || schema == u"SoGeBank" || schema == u"OfficeBank")
        return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return text.toUtf8();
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
    void ordersFromTheWindow();
    void ordersFromPostedDocuments();
    void vatOrders();
    void payrollOrders();
    void demoWritesEveryFormat();
    void attacksAreRefused();
    void screenshot();

private:
    TExpVirman *open();
    // Ticks the rows of the orders with these invoice numbers (Space on each).
    void tick(TExpVirman *w, const QStringList &invoices);
    bool su(const QString &sql);
    QStringList listed(TExpVirman *w);
    QString order(const QString &invoice, const QString &columns);
    // The window of one document's orders, as the document window makes it.
    TExpVirman *openFor(const QString &dokid);
    // The orders of these invoices ticked in a fresh search and written in the schema's file by
    // a click on "Izvezi": the file's bytes, none when the window did not say it wrote them.
    QByteArray exportTicked(TExpVirman *w, const QStringList &invoices, const QString &schema,
                            const QString &name);

    TestDatabase m_db;
    std::shared_ptr<TPostGre> m_super;
    BoxRecorder m_modal;
    QTemporaryDir m_dir;
};

void tst_Virmani::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
    QVERIFY(PGSCHEMAADD(nullptr, QStringLiteral("posl2025")));
    auto *kli = TType::from(globalVariable(u"SysKli"));
    kli->set(u"Naziv", Value(u"Veltana \"Demo\" d.o.o."_qs));
    kli->set(u"Mesto", Value(u"Čačak"_qs));
    kli->set(u"Mb", Value(u"08123456"_qs));
    m_super = m_db.connectAsSuperuser();
    QVERIFY(m_super);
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

TExpVirman *tst_Virmani::openFor(const QString &dokid)
{
    const Result<Value> cls = callByName(u"PRENIX"_qs, u"TEXPVIRMAN"_qs, {});
    if (!cls || !dynOf(*cls))
        return nullptr;
    Value dlg;
    const Value args[] = {Value(), Value(), Value(), Value(), Value(), false};
    dynOf(*cls)->callMethod(u"New", args, dlg);
    dynOf(dlg)->setMember(u"DokId", Value(dokid));
    Value ignored;
    dynOf(dlg)->callMethod(u"Create", {}, ignored);
    return qobject_cast<TExpVirman *>(widgetOf(dlg));
}

QByteArray tst_Virmani::exportTicked(TExpVirman *w, const QStringList &invoices,
                                     const QString &schema, const QString &name)
{
    w->trazi();
    tick(w, invoices);
    w->schemaList()->setData(Value(schema), false);
    const QString path = m_dir.filePath(name + u'-' + schema);
    chooseFile(m_modal, path);
    m_modal.answer(1);
    w->show();
    QPushButton *b = w->exportButton();
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, b->mapTo(w, b->rect().center()));
    const QStringList said = m_modal.take();
    if (said !=
        QStringList({u"Obavestenje|Nalozi uspesno izvezeni u program za elektronsko placanje "_qs +
                     schema + u" !"_qs})) {
        qWarning("%s", qPrintable(said.join(u'\n')));
        return {};
    }
    return fileLoad(path + extension(schema));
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
    QVERIFY(su(
        u"insert into root.radnici (klijent, sifra, ime, prezime, status) values ('001', '00103', "
        u"'Pera', 'Perić', true);"
        "insert into root.tekuci (entitet, id, tip, rn_banka, rn_racun, rn_kb, banka, csd) values "
        "('R', '001:00103', '0', '160', '0000000000333', '33', '160', 'RSD'),"
        "('P', '00103', '0', '205', '0000000000444', '17', '205', 'RSD')"_qs));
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
    // An exported order moved back to "U" elsewhere before the orders are marked: it is not
    // finished, nothing is, and the file goes again.
    const QString pathU = m_dir.filePath(u"Virmani-u.txt"_qs);
    QVERIFY(su(u"update posl2025.virmani set stt='U' where kid='001' and rac_broj='2025-0341'"_qs));
    const QString movedBack =
        scalar(u"select string_agg(concat_ws('/', oid, stt, kli_tekuci, sttz_stamp), ',' "
               "order by oid) from virmani"_qs);
    chooseFile(m_modal, pathU);
    m_modal.answer(1);
    w->izvezi();
    boxes = m_modal.take();
    QVERIFY2(boxes.size() == 1 && boxes[0].contains(u"u međuvremenu promenjen"_qs),
             qPrintable(boxes.join(u'\n')));
    QVERIFY(!QFile::exists(pathU));
    QCOMPARE(
        scalar(
            u"select string_agg(concat_ws('/', oid, stt, kli_tekuci, sttz_stamp), ',' order by oid) from virmani"_qs),
        movedBack);
    QVERIFY(su(u"update posl2025.virmani set stt='P' where kid='001' and rac_broj='2025-0341'"_qs));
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

// Orders from what the firm owes, every document posted by the program's own posting: the
// supplier's open balance on the supplier accounts, invoice by invoice (a deduction of an
// advance, a credit note and a reversal count on what they settle, a statement's payments on the
// invoices they name, a payment naming none on the oldest due first), a farmer's purchases less
// what the cash desk paid him, and nothing for a customer, a farmer paid in cash, a reversed
// invoice or a cash desk; a second run makes nothing; an order not yet sent follows its
// document stepped back.
void tst_Virmani::ordersFromPostedDocuments()
{
    QVERIFY(su(
        u"insert into root.partneri (sifra, naziv) values ('00901', 'Dobavljač Test'), ('00902', "
        u"'Farmer Prvi'), "
        "('00903', 'Kupac Test'), ('00904', 'Farmer Drugi');"
        "insert into root.tekuci (entitet, id, tip, rn_banka, rn_racun, rn_kb, banka, csd, dkonto, "
        "pkonto) values "
        "('P', '00901', '0', '160', '0000000009010', funkcije.modul97('1600000000009010'), '160', "
        "'RSD', '43500', '20400'),"
        "('P', '00902', '0', '160', '0000000009020', funkcije.modul97('1600000000009020'), '160', "
        "'RSD', '43510', '20400'),"
        "('P', '00903', '0', '170', '0000000009030', funkcije.modul97('1700000000009030'), '170', 'RSD', '43500', '20400')"_qs));
    // Supplier 00901: receipt R-1 (10 x 100.00 and 20 % VAT: 1,200.00, due 10.2), invoice U-2
    // (600.00, due 20.2), the advance invoice AV-3 (240.00, due 5.1), its deduction on R-1
    // (-240.00), a credit note on U-2 (-120.00), invoice U-5 (300.00) reversed, receipt R-6
    // (5 x 100.00 and 3 x 50.00: 780.00, due 1.3). Customer 00903: an invoice of 1,200.00,
    // reversed.
    const Dok r1{u"001"_qs, u"100"_qs,          u"2"_qs,           u"000901"_qs, u"00901"_qs,
                 u"R-1"_qs, QDate(2025, 1, 10), QDate(2025, 2, 10)};
    const Dok u2{u"000"_qs, u"120"_qs,          u"0"_qs,           u"000901"_qs, u"00901"_qs,
                 u"U-2"_qs, QDate(2025, 1, 20), QDate(2025, 2, 20)};
    const Dok av3{u"000"_qs,   u"126"_qs,  u"0"_qs,           u"000901"_qs,
                  u"00901"_qs, u"AV-3"_qs, QDate(2025, 1, 5), QDate(2025, 1, 5)};
    const Dok odbitak{u"000"_qs,          u"126"_qs,          u"0"_qs,
                      u"000902"_qs,       u"00901"_qs,        QString(),
                      QDate(2025, 1, 25), QDate(2025, 1, 25), r1.dokid()};
    const Dok odobrenje{u"000"_qs,  u"120"_qs,         u"0"_qs,           u"000902"_qs, u"00901"_qs,
                        u"KO-4"_qs, QDate(2025, 2, 1), QDate(2025, 2, 1), u2.dokid()};
    const Dok u5{u"000"_qs, u"120"_qs,          u"0"_qs,           u"000903"_qs, u"00901"_qs,
                 u"U-5"_qs, QDate(2025, 1, 12), QDate(2025, 2, 12)};
    const Dok r6{u"001"_qs, u"100"_qs,          u"2"_qs,          u"000902"_qs, u"00901"_qs,
                 u"R-6"_qs, QDate(2025, 2, 20), QDate(2025, 3, 1)};
    const Dok faktura{u"001"_qs,          u"200"_qs,         u"2"_qs,
                      u"000901"_qs,       u"00903"_qs,       u"000901"_qs,
                      QDate(2025, 1, 15), QDate(2025, 1, 30)};
    // Invoice U-7 (360.00) has no due date: it falls due on its invoice date, 14.2.
    const Dok u7{u"000"_qs, u"120"_qs,          u"0"_qs, u"000904"_qs, u"00901"_qs,
                 u"U-7"_qs, QDate(2025, 2, 14), QDate()};
    QVERIFY(enter(r1) && goodsLine(r1, 1, 10, 100));
    QVERIFY(enter(u2) && moneyLine(u2, 1, u"53900"_qs, 600));
    QVERIFY(enter(av3) && moneyLine(av3, 1, u"15000"_qs, 240));
    QVERIFY(enter(odbitak) && moneyLine(odbitak, 1, u"15000"_qs, -240));
    QVERIFY(enter(odobrenje) && moneyLine(odobrenje, 1, u"53900"_qs, -120));
    QVERIFY(enter(u5) && moneyLine(u5, 1, u"53900"_qs, 300));
    QVERIFY(enter(r6) && goodsLine(r6, 1, 5, 100) && goodsLine(r6, 2, 3, 50));
    QVERIFY(enter(faktura) && saleLine(faktura, 1, 1000));
    QVERIFY(enter(u7) && moneyLine(u7, 1, u"53900"_qs, 360));
    for (const Dok *d : {&r1, &u2, &av3, &odbitak, &odobrenje, &u5, &r6, &faktura, &u7})
        QVERIFY2(post(d->dokid()), qPrintable(d->dokid()));
    QCOMPARE(scalar(u"select sum(pot - dug)::numeric(15,2)::text from gknjiga where kid='001' and "
                    u"konto='43500' and entitet='P' "
                    "and sifra='00901'"_qs),
             u"3120.00"_qs); // 1,200 + 600 + 240 - 240 - 120 + 300 + 780 + 360
    for (const Dok *d : {&u5, &faktura})
        QVERIFY(!scalar(u"select funkcije.dokument_storno('001', '"_qs + d->dokid() + u"', '')"_qs)
                     .isEmpty());

    // A statement of 5.2 as imported and matched: 240.00 on AV-3 and 200.00 on U-2 by their
    // references, 100.00 naming no invoice, and the customer's 500.00.
    prenix::StatementItems items;
    const auto item = [&items](const char *strana, const QString &racun, const char *iznos,
                               const QString &poziv) {
        prenix::StatementItem i;
        i.tip = u"NALOG"_qs;
        i.id = QString::number(items.size() + 1);
        i.strana = QString::fromLatin1(strana);
        i.parNaziv = u"Test"_qs;
        i.tekuci = racun;
        i.banSifra = racun.left(3);
        i.datum = QDate(2025, 2, 5);
        i.iznos = QString::fromLatin1(iznos);
        i.sifra = u"221"_qs;
        i.svrha = poziv.isEmpty() ? u"Po dogovoru"_qs : u"Po računu "_qs + poziv;
        i.odoSifra = poziv;
        items << i;
    };
    const QString dobavljac =
        u"160-0000000009010-"_qs + scalar(u"select funkcije.modul97('1600000000009010')"_qs);
    item("debit", dobavljac, "240.00", u"AV-3"_qs);
    item("debit", dobavljac, "200.00", u"U-2"_qs);
    item("debit", dobavljac, "100.00", QString());
    item("credit",
         u"170-0000000009030-"_qs + scalar(u"select funkcije.modul97('1700000000009030')"_qs),
         "500.00", QString());
    const prenix::StatementHeader h{u"001"_qs,    u"001"_qs,      u"300"_qs,
                                    u"000901"_qs, u"FxClient"_qs, QDate(2025, 2, 5)};
    QVERIFY(prenix::storeStatement(h, u"test"_qs, items));
    QVERIFY(prenix::matchStatement(u"001"_qs, h.dokid()));
    QCOMPARE(scalar(u"select funkcije.izvod_knjizi('001', '001300000901')"_qs), u"001300000901"_qs);
    // Its ledger rows carry the invoices they pay, numbers and dates, as its lines do; the mass
    // re-post writes the same rows.
    const QString izvod =
        u"select string_agg(concat_ws(':', konto, coalesce(btrim(sifra), '-'), rac_broj, "
        u"to_char(rac_datum, 'YYYY-MM-DD'), dug, pot), ' ' "
        "order by dokstav) from gknjiga where kid='001' and dokid='001300000901'"_qs;
    QCOMPARE(scalar(izvod),
             u"43500:00901:AV-3:2025-01-05:240.00:0.00 43500:00901:U-2:2025-01-20:200.00:0.00 "
             "43500:00901:901:2025-02-05:100.00:0.00 20400:00903:901:2025-02-05:0.00:500.00 "
             "24100:-:901:2025-02-05:0.00:40.00"_qs);
    const QString posted = scalar(izvod);
    QVERIFY(exec("select count(*) from funkcije.kontiranje_vise('001', array['001300000901']);"));
    QCOMPARE(scalar(izvod), posted);

    // Farmer 00902: 100 kg and 40 kg of raspberries at 50.00 (5,000.00 and 2,000.00, due
    // 31.12), paid 5,500.00 at the cash desk and 300.00 that was reversed; farmer 00904: 20 kg
    // (1,000.00), paid in full.
    const auto list = [](const char *partner, double kg) {
        otkup::Lista l;
        l.klijent = u"001"_qs;
        l.objekat = u"001"_qs;
        l.vd = u"104"_qs;
        l.vid = u"2"_qs;
        l.tip = u"U"_qs;
        l.entitet = u"P"_qs;
        l.partner = QString::fromLatin1(partner);
        l.datum = QDate(2025, 8, 1);
        l.valuta = QDate(2025, 12, 31);
        l.artikal =
            scalar(u"select sifra from artikli where maska='000001' and orgsifra='770001'"_qs);
        l.tarifa = 2;
        l.stopa = 10;
        const otkup::Obracun o = otkup::rekalk(50, kg, {}, 8);
        l.kolicina = o.neto;
        l.mase = {kg, 0, o.neto};
        l.cene = otkup::stavka(o, 50, l.vid, 0, l.stopa);
        return otkup::proknjizi(l);
    };
    const auto payout = [](const char *partner, double amount) {
        return otkup::isplati({u"001"_qs, u"003"_qs, u"340"_qs, u"9"_qs, u"I"_qs, u"U"_qs, u"P"_qs,
                               QString::fromLatin1(partner), u"Otkup maline"_qs, amount,
                               QDate(2025, 8, 5)});
    };
    const Result<QString> prva = list("00902", 100), druga = list("00902", 40),
                          treca = list("00904", 20);
    QVERIFY(prva && druga && treca);
    QVERIFY(payout("00902", 5500) && payout("00904", 1000));
    const Result<QString> vracena = payout("00902", 300);
    QVERIFY(vracena);
    QVERIFY(!scalar(u"select funkcije.dokument_storno('001', '"_qs + *vracena + u"', '')"_qs)
                 .isEmpty());
    QCOMPARE(
        scalar(
            u"select string_agg(sifra || ':' || s, ' ' order by sifra) from (select sifra, sum(pot "
            u"- dug) as s "
            "from gknjiga where kid='001' and konto='43510' and sifra in ('00902', '00904') group by sifra) x"_qs),
        u"00902:1500.00 00904:0.00"_qs);

    const QString ours =
        u"v.par_sifra in ('00901', '00902', '00903', '00904') or v.par_sifra ~ '^00[0-9]$' "
        "or v.dokid in ('"_qs +
        r1.dokid() + u"', '"_qs + faktura.dokid() + u"')"_qs;
    const auto made = [&ours]() {
        return scalar(
            u"select string_agg(concat_ws('|', v.dokid, btrim(v.par_sifra), v.rac_iznos, "
            "to_char(v.rac_valuta, 'YYYY-MM-DD'), v.pla_sifra, btrim(v.rac_poziv)), ' ' order by v.dokid, v.oid) from posl2025.virmani v where v.kid='001' and ("_qs +
            ours + u")"_qs);
    };
    // Due by 15.2: R-1, 1,200.00 less the deduction's 240.00, less the 100.00 that named no
    // invoice (the oldest due first: AV-3 owes nothing); U-7 360.00 on its invoice date; AV-3
    // and the reversed U-5 nothing.
    QCOMPARE(
        scalar(u"select funkcije.virmani_iz_obaveza('2025', '001', null, '2025-02-15') > 0"_qs),
        u"t"_qs);
    const QString r1Order = r1.dokid() + u"|00901|860.00|2025-02-10|221|R-1"_qs;
    const QString u7Order = u7.dokid() + u"|00901|360.00|2025-02-14|221|U-7"_qs;
    QCOMPARE(made(), u7Order + u' ' + r1Order); // by document
    // Due by 31.12: U-2, 600.00 less the credit note's 120.00 and the 200.00 paid; R-6 780.00;
    // the farmer the 1,500.00 the cash desk left of his second list (the first was paid
    // first); nobody else.
    QCOMPARE(
        scalar(u"select funkcije.virmani_iz_obaveza('2025', '001', null, '2025-12-31') > 0"_qs),
        u"t"_qs);
    const QString all = scalar(u"select string_agg(x, ' ' order by x) from unnest(array['"_qs +
                               r1Order + u"', '"_qs + u7Order + u"', '"_qs + u2.dokid() +
                               u"|00901|280.00|2025-02-20|221|U-2', '"_qs + r6.dokid() +
                               u"|00901|780.00|2025-03-01|221|R-6', '"_qs + *druga +
                               u"|00902|1500.00|2025-12-31|221|OTKUPNI LIST']) x"_qs);
    QCOMPARE(made(), all);
    // Together the supplier's balance: 3,120.00 less the 300.00 reversed and the 540.00 paid.
    QCOMPARE(
        scalar(
            u"select sum(rac_iznos)::text from posl2025.virmani v where v.kid='001' and v.par_sifra='00901'"_qs),
        u"2280.00"_qs);
    // A second run makes nothing.
    QCOMPARE(scalar(u"select funkcije.virmani_iz_obaveza('2025', '001', null, '2025-12-31')"_qs),
             u"0"_qs);
    QCOMPARE(scalar(u"select funkcije.virmani_iz_obaveza('2025', '001', '"_qs + r6.dokid() +
                    u"', null)"_qs),
             u"0"_qs);

    // R-6 stepped back to "N" takes its order back; a line deleted and posted again, it is
    // ordered for what it owes now, 5 x 100.00 and VAT: 600.00.
    QVERIFY(exec(u"update dokument set stt='N' where kid='001' and dokid='"_qs + r6.dokid() +
                 u"';"_qs));
    QCOMPARE(
        scalar(u"select count(*) from posl2025.virmani where dokid='"_qs + r6.dokid() + u"'"_qs),
        u"0"_qs);
    QVERIFY(exec(u"delete from rpromet where kid='001' and dokid='"_qs + r6.dokid() +
                 u"' and dokstav=2;"_qs));
    QCOMPARE(
        scalar(u"select stt from funkcije.dokument_stt('001', '"_qs + r6.dokid() + u"', 'N')"_qs),
        u"K"_qs);
    QCOMPARE(scalar(u"select funkcije.virmani_iz_obaveza('2025', '001', null, '2025-12-31')"_qs),
             u"1"_qs);
    QCOMPARE(scalar(u"select rac_iznos::text from posl2025.virmani where dokid='"_qs + r6.dokid() +
                    u"'"_qs),
             u"600.00"_qs);
    // A reversed invoice takes its order back too.
    QVERIFY(!scalar(u"select funkcije.dokument_storno('001', '"_qs + u2.dokid() + u"', '')"_qs)
                 .isEmpty());
    QCOMPARE(
        scalar(u"select count(*) from posl2025.virmani where dokid='"_qs + u2.dokid() + u"'"_qs),
        u"0"_qs);
}

void tst_Virmani::ordersFromTheWindow()
{
    // Posted incoming invoices: UR-77/25 of supplier 00002, whose account is a treasury one (bank
    // 840, so payment code 253 and a model 97 reference), 12,000.00 owed on 43500, due 10.1.2025;
    // F-88 of supplier 00102 (its account 265-0000001000234), 5,000.00, of which a statement paid
    // 1,500.00; F-89 posted but not final.
    QVERIFY(su(u"insert into root.tekuci (entitet, id, tip, sifra, rn_banka, rn_racun, rn_kb, "
               u"banka, csd) values "
               "('P', '00002', '0', '001', '840', '0000001234567', '81', '840', 'RSD');"_qs));
    const Dok ur77{u"000"_qs,   u"120"_qs,      u"0"_qs,           u"000077"_qs,
                   u"00002"_qs, u"UR-77/25"_qs, QDate(2025, 1, 5), QDate(2025, 1, 10)};
    const Dok f88{u"000"_qs,   u"120"_qs,  u"0"_qs,           u"000088"_qs,
                  u"00102"_qs, u"F-88"_qs, QDate(2025, 1, 6), QDate(2025, 3, 20)};
    const Dok f89{u"000"_qs,   u"120"_qs,  u"0"_qs,           u"000089"_qs,
                  u"00102"_qs, u"F-89"_qs, QDate(2025, 1, 6), QDate(2025, 1, 8)};
    QVERIFY(enter(ur77) && moneyLine(ur77, 1, u"53900"_qs, 12000) && post(ur77.dokid()));
    QVERIFY(enter(f88) && moneyLine(f88, 1, u"53900"_qs, 5000) && post(f88.dokid()));
    QVERIFY(enter(f89) && moneyLine(f89, 1, u"53900"_qs, 700));
    QCOMPARE(
        scalar(u"select stt from funkcije.dokument_stt('001', '"_qs + f89.dokid() + u"', 'U')"_qs),
        u"N"_qs);
    prenix::StatementItem paid;
    paid.tip = u"NALOG"_qs;
    paid.id = u"1"_qs;
    paid.strana = u"debit"_qs;
    paid.tekuci =
        u"265-0000001000234-"_qs + scalar(u"select funkcije.modul97('2650000001000234')"_qs);
    paid.datum = QDate(2025, 1, 7);
    paid.iznos = u"1500.00"_qs;
    paid.odoSifra = u"F-88"_qs;
    const prenix::StatementHeader h{u"001"_qs,    u"001"_qs,      u"300"_qs,
                                    u"000088"_qs, u"FxClient"_qs, QDate(2025, 1, 7)};
    QVERIFY(prenix::storeStatement(h, u"test"_qs, {paid}) &&
            prenix::matchStatement(u"001"_qs, h.dokid()));
    QCOMPARE(scalar(u"select funkcije.izvod_knjizi('001', '001300000088')"_qs), u"001300000088"_qs);
    const QString made = u"stt, par_sifra, rac_iznos, to_char(rac_valuta, 'YYYY-MM-DD'), pla_sifra, rtrim(rac_poziv), par_tekuci, sttu_owner"_qs;

    // Every document due by 15.1.2025: UR-77/25 and the demo's service invoice R-1288/24 of
    // 30.12.2024, due on 14.1.2025 (the demo's other payables fall due later).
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
    QCOMPARE(m_modal.take(),
             QStringList({u"Paznja|Napraviti naloge za obaveze koje dospevaju do 15.01.2025 ?"_qs,
                          u"Obavestenje|Napravljeno naloga: 2."_qs}));
    // 7725 followed by 00 leaves 89 divided by 97; 98 - 89 = 09.
    QCOMPARE(order(u"UR-77/25"_qs, made), u"U|00002|12000.00|2025-01-10|253|097725|001|01"_qs);
    QVERIFY(listed(w).contains(u"UR-77/25"_qs));
    // Not made twice.
    m_modal.answer(2);
    m_modal.answer(1);
    press(w->payablesButton());
    QCOMPARE(m_modal.take().value(1), u"Obavestenje|Napravljeno naloga: 0."_qs);
    QCOMPARE(
        scalar(u"select count(*) from posl2025.virmani where dokid='"_qs + ur77.dokid() + u"'"_qs),
        u"1"_qs);

    // One document, as the document window opens its orders: what the statement left open.
    TExpVirman *one = openFor(f88.dokid());
    QVERIFY(one);
    QCOMPARE(listed(one), QStringList({u"F-88"_qs}));
    const QString f88Account = scalar(
        u"select sifra from tekuci where entitet='P' and id='00102' and rn_racun='0000001000234'"_qs);
    QCOMPARE(order(u"F-88"_qs, made),
             u"U|00102|3500.00|2025-03-20|221|F-88|"_qs + f88Account + u"|01"_qs);
    // The user lowers it to 2,000.00; the document's command orders the 1,500.00 left, once.
    QVERIFY(
        exec("update posl2025.virmani set rac_iznos=2000 where kid='001' and rac_broj='F-88';"));
    m_modal.answer(1);
    press(one->payablesButton());
    QCOMPARE(m_modal.take(), QStringList({u"Obavestenje|Napravljeno naloga: 1."_qs}));
    QCOMPARE(scalar(u"select string_agg(rac_iznos::text, ',' order by rac_iznos) from posl2025.virmani where "
                    "rac_broj='F-88'"_qs),
             u"1500.00,2000.00"_qs);
    QCOMPARE(listed(one), QStringList({u"F-88"_qs, u"F-88"_qs}));
    one->close();
    // A document posted but not final: nothing made when its orders are opened; the command
    // gets the server's reason.
    TExpVirman *draft = openFor(f89.dokid());
    QVERIFY(draft);
    QCOMPARE(m_modal.take(), QStringList());
    m_modal.answer(1);
    press(draft->payablesButton());
    const QStringList said = m_modal.take();
    QVERIFY2(said.size() == 1 &&
                 said[0].contains(u"Dokument 000-120-000089 nije konačno proknjižen"_qs),
             qPrintable(said.join(u'\n')));
    QCOMPARE(
        scalar(u"select count(*) from posl2025.virmani where dokid='"_qs + f89.dokid() + u"'"_qs),
        u"0"_qs);
    draft->close();

    // Prepared, the new order goes into every format's file with its reference.
    w->trazi();
    tick(w, {u"UR-77/25"_qs});
    w->sttUP();
    QCOMPARE(order(u"UR-77/25"_qs, u"stt"_qs), u"P"_qs);
    w->stateBox(u'P')->setChecked(true);
    for (const QString &schema : prenix::virmanSeme()) {
        const QByteArray bytes = exportTicked(w, {u"UR-77/25"_qs}, schema, u"obaveze"_qs);
        QVERIFY2(bytes.contains(inFile(schema, u"097725"_qs)), qPrintable(schema));
        QVERIFY2(bytes.contains(inFile(schema, schema == u"PostBank" ? u"840-0000001234567-81"_qs
                                                                     : u"840000000123456781"_qs)),
                 qPrintable(schema));
    }
}

// VAT of firm 003 (tax number 100200501, no other documents): February's output VAT 20,000.00
// (an advance received of 120,000.00 at 20 %) less the input VAT of an incoming invoice of
// 36,000.00 (6,000.00), 14,000.00, due 15.3; a February advance of 12,000.00 posted but not
// final does not count. March: 5,000.00 less 1,000.00. The order's reference is model 97 on the
// tax number: 10020050100 leaves 55 divided by 97, so 98 - 55 = 43.
void tst_Virmani::vatOrders()
{
    QVERIFY(su(u"insert into root.partneri (sifra, naziv) values ('00911', 'Kupac PDV'), ('00912', "
               u"'Dobavljač PDV');"
               "update root.tekuci set dkonto = '47900' where entitet = 'V' and id = '71411'"_qs));
    const auto doc = [](const char *vd, const char *broj, const char *partner, QDate datum,
                        const char *konto, double bruto, bool konacno) {
        Dok d{u"000"_qs,
              QString::fromLatin1(vd),
              u"0"_qs,
              QString::fromLatin1(broj),
              QString::fromLatin1(partner),
              u"PDV-"_qs + QString::fromLatin1(broj),
              datum,
              datum};
        d.kid = u"003"_qs;
        if (!enter(d) || !moneyLine(d, 1, QString::fromLatin1(konto), bruto))
            return false;
        return konacno ? post(d.dokid(), d.kid)
                       : scalar(u"select stt from funkcije.dokument_stt('003', '"_qs + d.dokid() +
                                u"', 'U')"_qs) == u"N";
    };
    QVERIFY(doc("226", "000001", "00911", QDate(2025, 2, 10), "43000", 120000, true));
    QVERIFY(doc("120", "000001", "00912", QDate(2025, 2, 15), "53900", 36000, true));
    QVERIFY(doc("226", "000002", "00911", QDate(2025, 2, 20), "43000", 12000, false));
    QVERIFY(doc("226", "000003", "00911", QDate(2025, 3, 5), "43000", 30000, true));
    QVERIFY(doc("120", "000002", "00912", QDate(2025, 3, 10), "53900", 6000, true));
    const auto orders = [] {
        return scalar(u"select string_agg(concat_ws('|', dokid, rac_iznos, to_char(rac_valuta, "
                      u"'YYYY-MM-DD'), pla_sifra, "
                      "btrim(rac_poziv), pla_svrha, osnov), ';' order by oid) from "
                      "posl2025.virmani where kid='003' "
                      "and entitet='V'"_qs);
    };
    const auto pay = [](const char *broj, const char *amount, const QString &reference) {
        prenix::StatementItem i;
        i.tip = u"NALOG"_qs;
        i.id = u"1"_qs;
        i.strana = u"debit"_qs;
        i.tekuci = u"840-0000714111843-03"_qs;
        i.datum = QDate(2025, 3, 14);
        i.iznos = QString::fromLatin1(amount);
        i.sifra = u"253"_qs;
        i.odoModel = u"97"_qs;
        i.odoSifra = reference;
        const prenix::StatementHeader h{u"003"_qs,      u"001"_qs,
                                        u"300"_qs,      QString::fromLatin1(broj),
                                        u"FxClient"_qs, QDate(2025, 3, 14)};
        return prenix::storeStatement(h, u"test"_qs, {i}) &&
               prenix::matchStatement(u"003"_qs, h.dokid()) &&
               scalar(u"select funkcije.izvod_knjizi('003', '"_qs + h.dokid() + u"')"_qs) ==
                   h.dokid();
    };
    // The run for a date (its suppliers' orders aside).
    const auto run = [&orders](const char *due) {
        scalar(u"select funkcije.virmani_iz_obaveza('2025', '003', null, '"_qs +
               QString::fromLatin1(due) + u"')"_qs);
        return orders();
    };
    const QString february =
        u"000PDV202502|14000.00|2025-03-15|253|43100200501|PDV za 02/2025|PDV 02/2025: izlazni "
        "20000.00 - ulazni 6000.00 + ranije 0.00 - plaćeno 0.00 - u nalozima 0.00"_qs;
    const QString march =
        u"000PDV202503|4000.00|2025-04-15|253|43100200501|PDV za 03/2025|PDV 03/2025: izlazni "
        "5000.00 - ulazni 1000.00 + ranije 14000.00 - plaćeno 14000.00 - u nalozima 0.00"_qs;
    // The firm's VAT orders after each run.
    QCOMPARE(run("2025-03-14"), QString()); // February falls due on the 15th
    QCOMPARE(run("2025-03-15"), february);
    QCOMPARE(run("2025-03-31"), february); // ordered, not yet paid: counted once
    QVERIFY(pay("000001", "14000.00", u"43100200501"_qs));
    QCOMPARE(run("2025-04-14"), february);
    QCOMPARE(run("2025-04-15"), february + u';' + march); // March in full, February paid once
    QCOMPARE(run("2025-04-30"), february + u';' + march);

    // The window of the order says the period and the figures it was made from.
    TestSession::chooseFirm(u"003"_qs);
    TExpVirman *w = openFor(u"000PDV202503"_qs);
    TestSession::chooseFirm(u"001"_qs);
    QVERIFY(w);
    QCOMPARE(w->orders()->rowCount(), 1);
    QCOMPARE(w->orders()->get(Value(u"pla_svrha"_qs)).text().trimmed(), u"PDV za 03/2025"_qs);
    QCOMPARE(w->orders()->get(Value(u"osnov"_qs)).text(), march.section(u'|', 6));
    QVERIFY(w->grid()
                ->model()
                ->headerData(12, Qt::Horizontal)
                .toString()
                .contains(u"snov"_qs, Qt::CaseInsensitive));
    w->close();
}

// A payout of January's pay (kind 800), due 10.2.2025, final: it owes employee 00001 60,000.00
// and employee 00002 85,000.00, of which a statement paid 30,000.00. (Payroll writes payouts
// with their ledger rows; no posting rule of the program makes them, so they stand here as
// the payroll leaves them.) Their orders carry code 240 and a model 97 reference on the
// payout's number Z-01/25: 0125 followed by 00 leaves 84 divided by 97, 98 - 84 = 14.
void tst_Virmani::payrollOrders()
{
    QVERIFY(su(
        u"insert into posl2025.dokument (kid, objekat, vd, vid, broj, dokid, entitet, sifra, "
        u"datum, rac_broj, "
        "rac_datum, rac_valuta, stt, dataniz) values "
        "('001', '000', '800', '0', '000001', '000800000001', '', '', '2025-02-05', 'Z-01/25', "
        "'2025-02-05', '2025-02-10', 'K', '{2025,1}'),"
        "('001', '000', '801', '0', '000002', '000801000002', '', '', '2025-02-05', 'Z-02/25', "
        "'2025-02-05', '2025-02-10', 'N', '{2025,1}');"
        "insert into posl2025.gknjiga (kid, dokid, dokstav, datum, vd, konto, entitet, sifra, "
        "rac_broj, dug, pot, stt) values "
        "('001', '000800000001', 1, '2025-02-05', '800', '45000', 'R', '00001', 'Z-01/25', 0, "
        "60000, 'K'),"
        "('001', '000800000001', 2, '2025-02-05', '800', '45000', 'R', '00002', 'Z-01/25', 0, "
        "85000, 'K'),"
        "('001', '000800000001', 3, '2025-02-05', '800', '52000', null, null, 'Z-01/25', 145000, "
        "0, 'K'),"
        "('001', '000801000002', 1, '2025-02-05', '801', '45000', 'R', '00001', 'Z-02/25', 0, 900, 'N')"_qs));
    // The statement typed with its line on the employee, naming the payout.
    const Dok izvod{u"001"_qs, u"300"_qs,          u"0"_qs,           u"000098"_qs, QString(),
                    QString(), QDate(2025, 2, 12), QDate(2025, 2, 12)};
    QVERIFY(enter(izvod));
    QVERIFY(
        exec("insert into fpromet (kid, dokid, dokstav, datum, tip, vd, rac_broj, rac_datum, "
             "rac_valuta, "
             "konto, entitet, sifra, tarifa, stopa, osnovica, pdv, priznat, dug) values ('001', "
             "'001300000098', 1, '2025-02-12', 'N', '300', 'Z-01/25', '2025-02-12', '2025-02-12', "
             "'45000', 'R', '00002', 0, 0, 0, 0, 0, 30000);"));
    QVERIFY(post(izvod.dokid()));
    QCOMPARE(scalar(u"select funkcije.virmani_iz_obaveza('2025', '001', '000800000001', null)"_qs),
             u"2"_qs);
    QCOMPARE(
        scalar(u"select string_agg(concat_ws('|', btrim(par_sifra), rac_iznos, pla_sifra, "
               u"btrim(rac_poziv), pla_svrha), ';' "
               "order by par_sifra) from posl2025.virmani where dokid='000800000001'"_qs),
        u"00001|60000.00|240|140125|Isplata zarade za 01/2025;00002|55000.00|240|140125|Isplata zarade za 01/2025"_qs);
    QCOMPARE(scalar(u"select funkcije.virmani_iz_obaveza('2025', '001', '000800000001', null)"_qs),
             u"0"_qs);
    // A payout not final is refused, and nothing of it is ordered by the run for a date either.
    const auto draft = m_db.connection()->query(u"select funkcije.virmani_iz_obaveza('2025', '001', '000801000002', null)"_qs);
    QVERIFY(!draft);
    const QString why = draft.error().message + u' ' + draft.error().detail;
    QVERIFY2(why.contains(u"nije konačno proknjižen"_qs), qPrintable(why));
    QVERIFY(!scalar(u"select funkcije.virmani_iz_obaveza('2025', '001', null, '2025-02-28')"_qs)
                 .isEmpty());
    QCOMPARE(scalar(u"select count(*) from posl2025.virmani where dokid = '000801000002'"_qs), u"0"_qs);

    // Prepared, both go into every file with model 97 and the reference.
    TExpVirman *w = open();
    QVERIFY(w);
    w->employeeBox()->setChecked(true);
    w->trazi();
    tick(w, {u"Z-01/25"_qs});
    w->sttUP();
    w->stateBox(u'P')->setChecked(true);
    for (const QString &schema : prenix::virmanSeme()) {
        const QByteArray bytes = exportTicked(w, {u"Z-01/25"_qs}, schema, u"zarade"_qs);
        QCOMPARE(bytes.count(inFile(schema, u"140125"_qs)), 2);
        QVERIFY2(bytes.contains(inFile(schema, schema == u"PostBank" ? u"model_pot=97"_qs
                                               : schema.startsWith(u"HalCom"_qs) ||
                                                       schema.contains(u"Client"_qs) ||
                                                       schema == u"OfficeBank"
                                                   ? u"97140125"_qs
                                                   : u"<ModelKorisnika>97</ModelKorisnika>"_qs)),
                 qPrintable(schema));
    }
    // A reference corrected to one whose control is wrong is refused, the order named, and no
    // file is written.
    w->trazi();
    TPgTable *ds = w->orders();
    for (int r = 1; r <= ds->rowCount(); ++r)
        if (ds->cell(r, ds->colPos(u"par_sifra"_qs)).text().trimmed() == u"00002" &&
            ds->cell(r, ds->colPos(u"rac_broj"_qs)).text().trimmed() == u"Z-01/25")
            ds->goTo(r);
    w->nalog();
    w->referenceField()->setData(Value(u"99 0125"_qs));
    w->nalogOk();
    tick(w, {u"Z-01/25"_qs});
    w->schemaList()->setData(Value(u"FxClient"_qs), false);
    m_modal.answer(1);
    w->izvezi();
    QCOMPARE(
        m_modal.take(),
        QStringList(
            {u"Paznja|Nalog za račun Z-01/25 (Jelena Šarić): poziv na broj primaoca "
             "\"99 0125\" nije ispravan po modelu 97 (kontrolni broj). Fajl nije napravljen."_qs}));
}

// The demo as it comes: its payment-order window writes the prepared orders with the firm's own
// accounts in every format, clicked through the window.
void tst_Virmani::demoWritesEveryFormat()
{
    TExpVirman *w = open();
    QVERIFY(w);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const auto click = [w](QWidget *b) {
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, b->mapTo(w, b->rect().center()));
    };
    click(w->stateBox(u'P'));
    click(w->findChild<QWidget *>(u"IcoTrazi"_qs));
    QCOMPARE(listed(w),
             QStringList({u"2025-0341"_qs, u"F-0125/25"_qs, u"Putni nalog 4"_qs, u"R-55/2025"_qs}));
    for (const QString &schema : prenix::virmanSeme()) {
        w->ownAccountList()->setData(Value(schema == u"HalCom" ? u"002"_qs : u"001"_qs), false);
        const QByteArray bytes = exportTicked(
            w, {u"2025-0341"_qs, u"Putni nalog 4"_qs, u"R-55/2025"_qs}, schema, u"demo"_qs);
        const QString own =
            schema == u"HalCom" ? u"205-0000000054321-85"_qs : u"160-0000000012345-95"_qs;
        QVERIFY2(
            bytes.contains(inFile(schema, schema == u"PostBank" ? own : QString(own).remove(u'-'))),
            qPrintable(schema));
        QVERIFY2(bytes.contains(inFile(schema, u"07552025"_qs)) &&
                     bytes.contains(inFile(schema, u"864"_qs)),
                 qPrintable(schema));
    }
    saveScreenshot(w, u"prenix_virmani_demo"_qs);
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
