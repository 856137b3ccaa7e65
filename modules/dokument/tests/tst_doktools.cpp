// The document window's printing, clipboard row lists and look-ups, driven on the demo firm's
// invoices, goods receipts and incoming invoices as a user does: printed to PDF through the
// report dialog and read back, lines copied from one document and pasted into another (also
// hostile texts, a broken list and a paste failing half-way), and the partner, item and ledger
// card look-ups with the line search.
#include "modules/dokument/tdokdokument.h"
#include "modules/dokument/testsupport/dokumenttest.h"
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "gui/arkon/clipboard.h"
#include "gui/arkon/rowlist.h"
#include "gui/arkon/ttype.h"
#include "gui/gridview.h"
#include "gui/tdsbrowse.h"
#include "gui2/tdialogedit.h"
#include "gui2/tstrselect.h"
#include "platform/globals.h"
#include "platform/modalservice.h"
#include "platform/testsupport/outsideprogram.h"

#include <QAction>
#include <QFileDialog>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace zpv;
using namespace zpv::test;
using zpv::dokument::TDokDokument;

namespace {

QWidget *reportDialog(const QList<QWidget *> &before)
{
    for (QWidget *t : QApplication::topLevelWidgets())
        if (!before.contains(t) && t->isVisible()
            && QByteArray(t->metaObject()->className()).endsWith("TReportDlg"))
            return t;
    return nullptr;
}

QString lineCount(const QString &dokid)
{
    return scalar(u"select count(*) from rpromet where kid='001' and dokid='"_qs + dokid + u'\'');
}

void mark(TPgTable *ds, std::initializer_list<int> rows)
{
    for (int r : rows) {
        ds->goTo(r);
        ds->set(u"sel"_qs, Value(true));
    }
}

} // namespace

class tst_DokTools : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void printsToPdf();
    void invoicePrintShowsWhatAnInvoiceMust();
    void printsMarkedDocuments();
    void printsEveryLineClass_data();
    void printsEveryLineClass();
    void copiesAndPastesLines_data();
    void copiesAndPastesLines();
    void pasteRefusals_data();
    void pasteRefusals();
    void hostileTextsComeThrough();
    void pasteRulePuttingValuesRawIsRefused();
    void pasteFailingHalfWayLeavesNothing();
    void copiesDocumentList();
    void counterpartLookups();
    void itemAndLedgerLookups();
    void searchesLines();

private:
    TDokDokument *invoices() { return openDocuments({u"M"_qs, u"001"_qs, u"200"_qs, u"2"_qs}); }
    TDokDokument *receipts() { return openDocuments({u"M"_qs, u"001"_qs, u"100"_qs, u"2"_qs}); }
    // Runs a method that answers with one box; the box's text.
    QString boxOf(TDokDokument *w, const char *method);
    // Saves what the report dialog shows as PDF into `file` (".pdf" added), as "PDF" does; the
    // text read back out of it, laid out as printed.
    QString printedPdf(QWidget *report, const QString &file);

    TestDatabase m_db;
    ScriptedModalService m_modal;
    QTemporaryDir m_dir;
};

void tst_DokTools::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // injected faults
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
}

void tst_DokTools::init()
{
    startScript(m_modal);
}

void tst_DokTools::cleanup()
{
    finishCase(m_modal);
}

QString tst_DokTools::boxOf(TDokDokument *w, const char *method)
{
    const qsizetype before = m_modal.seen().size();
    m_modal.answer(1);
    call(w, method);
    return m_modal.seen().size() > before ? m_modal.seen().last().text : QString();
}

QString tst_DokTools::printedPdf(QWidget *report, const QString &file)
{
    m_modal.act([file](ModalRequest &r) {
        auto *fd = qobject_cast<QFileDialog *>(r.dialog.data());
        QVERIFY(fd);
        fd->selectFile(file);
        static_cast<QDialog *>(fd)->accept();
    });
    auto *pdf = report->findChild<QAction *>(u"PDF1"_qs);
    if (!pdf)
        return {};
    pdf->trigger();
    // A missing pdftotext fails the test with its name.
    const auto text = zpv::test::runProgram(u"pdftotext"_qs, {u"-layout"_qs, file + u".pdf"_qs, u"-"_qs});
    return QString::fromUtf8(text.out);
}

void tst_DokTools::printsToPdf()
{
    TDokDokument *w = invoices();
    QVERIFY(w);
    QVERIFY(w->dsHdr()->rowCount() >= 3);
    QVERIFY(goToDocument(w, u"000001"_qs, u"broj"_qs));
    mark(w->dsHdr(), {3}); // marks do not matter to the print of the current document
    w->dsHdr()->goTo(1);

    // Alt+S on the window prints the current document.
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    QTest::keyClick(w, Qt::Key_S, Qt::AltModifier);
    QWidget *report = reportDialog(before);
    QVERIFY(report);
    const Value inp = member(objectValue(report, dynamic_cast<Dyn *>(report)), u"InpType");
    QCOMPARE(member(inp, u"Lista").text(), u"'000001'"_qs);
    QCOMPARE(member(inp, u"Vd").text(), u"200"_qs);
    QCOMPARE(member(inp, u"Tabela").text(), u"rpromet"_qs);

    const QString file = m_dir.filePath(u"faktura"_qs);
    const QString printed = printedPdf(report, file);
    const QString item = scalar(u"select funkcije.artikal_naziv("_qs + sql::literal(w->tmb().get(u"Maska"))
                                + u", sifra) from rpromet where kid='001' and dokid='001200000001' "
                                  "order by dokstav limit 1"_qs);
    QVERIFY(!item.isEmpty());
    for (const QString &expected : {u"broj 000001"_qs, u"Beta 100% d.o.o."_qs, item})
        QVERIFY2(printed.contains(expected), qPrintable(expected + u" not in:\n"_qs + printed));
    QVERIFY(!printed.contains(u"broj 000003"_qs));
    saveScreenshot(report, u"dokument_stampa"_qs);
    if (const QString dir = qEnvironmentVariable("ZPV_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QFile::remove(dir + u"/dokument_stampa.pdf"_qs);
        QVERIFY(QFile::copy(file + u".pdf"_qs, dir + u"/dokument_stampa.pdf"_qs));
    }
    delete report;
}

void tst_DokTools::invoicePrintShowsWhatAnInvoiceMust()
{
    TDokDokument *w = invoices();
    QVERIFY(w);
    QVERIFY(goToDocument(w, u"000001"_qs, u"broj"_qs));
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    call(w, "Report");
    QWidget *report = reportDialog(before);
    QVERIFY(report);
    const QString file = m_dir.filePath(u"racun"_qs);
    const QString printed = printedPdf(report, file);
    delete report;
    // Invoice 000001 of the demo: 200 pieces at 125.00 less 5 %, 100 at 270.00 less 5 %, both at
    // 20 %, and 150 at 59.00 at 10 %.
    const std::pair<const char *, QString> expected[] = {
        {"seller", u"Prva firma d.o.o. za trgovinu i usluge"_qs},
        {"seller's address", u"Kralja Petra 12"_qs},
        {"seller's tax number", u"PIB: 100200309"_qs},
        {"seller's account", u"Tekući račun: 160-0000000012345-95"_qs},
        {"buyer", u"Beta 100% d.o.o."_qs},
        {"buyer's address", u"Kralja Petra 5"_qs},
        {"buyer's tax number", u"PIB: 101000122"_qs},
        {"number", u"Faktura broj 000001"_qs},
        {"place of issue", u"Mesto izdavanja:"_qs},
        {"date of issue", u"Datum izdavanja:"_qs},
        {"date of delivery", u"Datum prometa (isporuke):"_qs},
        {"the dates", u"20.01.2025"_qs},
        {"due date", u"04.02.2025"_qs},
        {"quantity", u"200.000"_qs},
        {"unit price before the discount", u"125.00"_qs},
        {"line base", u"23,750.00"_qs},
        {"base at 20 %", u"49,400.00"_qs},
        {"VAT at 20 %", u"9,880.00"_qs},
        {"base at 10 %", u"8,850.00"_qs},
        {"VAT at 10 %", u"885.00"_qs},
        {"rate row", u"PDV 20%"_qs},
        {"total base", u"58,250.00"_qs},
        {"total VAT", u"10,765.00"_qs},
        {"total", u"69,015.00"_qs},
    };
    for (const auto &[what, shown] : expected)
        QVERIFY2(printed.contains(shown),
                 qPrintable(QString::fromLatin1(what) + u": "_qs + shown + u" not in:\n"_qs + printed));
    // The place of issue is the object's.
    QVERIFY2(printed.contains(QRegularExpression(u"Mesto izdavanja:\\s+Beograd"_qs)), qPrintable(printed));
    if (const QString dir = qEnvironmentVariable("ZPV_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QFile::remove(dir + u"/faktura.pdf"_qs);
        QVERIFY(QFile::copy(file + u".pdf"_qs, dir + u"/faktura.pdf"_qs));
    }
}

void tst_DokTools::printsMarkedDocuments()
{
    // Before the first search nothing opens.
    auto *fresh = new TDokDokument(nullptr);
    fresh->setAttribute(Qt::WA_DeleteOnClose);
    fresh->create({u"M"_qs, u"001"_qs, u"200"_qs, u"2"_qs});
    const QList<QWidget *> start = QApplication::topLevelWidgets();
    call(fresh, "Report");
    call(fresh, "ReportMass");
    QVERIFY(!reportDialog(start));
    fresh->close();

    TDokDokument *w = invoices();
    QVERIFY(w);
    w->dsHdr()->goTo(2);
    QCOMPARE(boxOf(w, "ReportMass"), u"Nema odabranih dokumenata."_qs);
    QCOMPARE(m_modal.seen().last().title, u"Pažnja"_qs);

    mark(w->dsHdr(), {1, 3});
    w->dsHdr()->goTo(2);
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    call(w, "ReportMass");
    QWidget *report = reportDialog(before);
    QVERIFY(report);
    const Value inp = member(objectValue(report, dynamic_cast<Dyn *>(report)), u"InpType");
    QCOMPARE(member(inp, u"Lista").text(), u"'000001','000003'"_qs);
    QCOMPARE(w->dsHdr()->recNo(), 2); // back on the row it was on, marks kept
    QVERIFY(w->dsHdr()->cell(3, w->dsHdr()->colPos(u"sel"_qs)).logical());
    delete report;
}

void tst_DokTools::printsEveryLineClass_data()
{
    QTest::addColumn<QStringList>("window");
    QTest::addColumn<QString>("broj");
    QTest::addColumn<QString>("line"); // a value of the first line, read from the server
    QTest::newRow("goods") << QStringList{"M", "001", "100", "2"} << u"000002"_qs
                           << u"select sifra from rpromet where dokid='001100000002' order by dokstav limit 1"_qs;
    QTest::newRow("financial") << QStringList{"F", "000", "120", "0"} << u"000001"_qs
                               << u"select konto from fpromet where dokid='000120000001' order by dokstav limit 1"_qs;
    QTest::newRow("prices") << QStringList{"M", "002", "260", "1"} << u"000001"_qs
                            << u"select sifra from cpromet where dokid='002260000001' order by dokstav limit 1"_qs;
}

void tst_DokTools::printsEveryLineClass()
{
    QFETCH(QStringList, window);
    QFETCH(QString, broj);
    QFETCH(QString, line);
    // Every installed sub-kind offers its class's definition.
    QCOMPARE(scalar(u"select count(*) from vd_vid v where v.sifra in ('001','100','120','126','130','131',"
                    "'132','133','134','200','226','252','253','260','300','340') and not exists (select 1 "
                    "from vd_report_link l where l.vd=v.sifra and l.vid=v.vid)"_qs),
             u"0"_qs);
    TDokDokument *w = openDocuments({window[0], window[1], window[2], window[3]});
    QVERIFY(w);
    QVERIFY(goToDocument(w, broj, u"broj"_qs));
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    call(w, "Report");
    QWidget *report = reportDialog(before);
    QVERIFY(report);
    const QString printed = printedPdf(report, m_dir.filePath(u"klasa"_qs));
    delete report;
    const QString value = scalar(line);
    QVERIFY(!value.isEmpty());
    for (const QString &expected : {QString(u"broj "_qs + broj), value})
        QVERIFY2(printed.contains(expected), qPrintable(expected + u" not in:\n"_qs + printed));
}

void tst_DokTools::copiesAndPastesLines_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("fromNumber");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("dokid");
    QTest::addColumn<QString>("direction");
    QTest::newRow("invoice into invoice") << u"200"_qs << u"000001"_qs << u"200"_qs << u"001200000003"_qs << u"I"_qs;
    QTest::newRow("receipt into receipt") << u"100"_qs << u"000001"_qs << u"100"_qs << u"001100000003"_qs << u"U"_qs;
}

void tst_DokTools::copiesAndPastesLines()
{
    QFETCH(QString, from);
    QFETCH(QString, fromNumber);
    QFETCH(QString, to);
    QFETCH(QString, dokid);
    QFETCH(QString, direction);
    TDokDokument *src = openDocuments({u"M"_qs, u"001"_qs, from, u"2"_qs});
    QVERIFY(src);
    QVERIFY(goToDocument(src, fromNumber, u"broj"_qs));
    TPgTable *lines = src->dsBdy();
    QVERIFY(lines->rowCount() >= 1);
    const int last = lines->rowCount();
    mark(lines, {1, last});
    QTableView *grid = src->brwBdy()->view();
    grid->setCurrentIndex(grid->model()->index(last - 1, 0)); // the user stands on the last line
    QCOMPARE(lines->recNo(), last);
    const int copied = last == 1 ? 1 : 2;
    QCOMPARE(boxOf(src, "BdyCopy"), u"Kopirano "_qs + QString::number(copied) + u" stavki."_qs);
    QCOMPARE(lines->recNo(), 1); // the list stands on its first line after a copy
    QCOMPARE(grid->currentIndex().row(), 0); // and its grid shows it there
    const RowListRead read = readRowList(clipboardGet());
    QCOMPARE(read.kind, RowListRead::Ok);
    QCOMPARE(read.list.header.klijent, u"001"_qs);
    QCOMPARE(read.list.header.objekat, u"001"_qs);
    QCOMPARE(read.list.header.maska, src->tmb().get(u"Maska").text());
    QCOMPARE(read.list.header.vd, from);
    QCOMPARE(read.list.header.vid, u"2"_qs);
    QCOMPARE(read.list.header.broj, fromNumber);
    QVERIFY(!read.list.columns.contains(u"sel"_qs) && !read.list.columns.contains(u"oid"_qs));
    QCOMPARE(read.list.columns.first(), u"rbroj"_qs);
    QCOMPARE(read.list.rows.size(), copied);
    QStringList expected;
    for (int r : {1, last}) {
        expected += lines->cell(r, lines->colPos(u"sifra"_qs)).text().trimmed() + u':'
                    + direction + u':' + lines->cell(r, lines->colPos(u"kolicina"_qs)).toDisplayString();
        if (copied == 1)
            break;
    }
    src->close();

    TDokDokument *w = openDocuments({u"M"_qs, u"001"_qs, to, u"2"_qs});
    QVERIFY(w);
    QVERIFY(goToDocument(w, dokid.right(6), u"broj"_qs));
    const int before = lineCount(dokid).toInt();
    call(w, "BdyPaste");
    const QString pasted = scalar(u"select string_agg(sifra || ':' || tip || ':' || (ulaz + izlaz)::float8, ',' "
                                  "order by dokstav) from rpromet where kid='001' and dokid='"_qs
                                  + dokid + u"' and dokstav > "_qs + QString::number(before));
    QVERIFY(exec(u"delete from rpromet where kid='001' and dokid='"_qs + dokid + u"' and dokstav > "_qs
                 + QString::number(before)));
    QCOMPARE(pasted, expected.join(u','));
    QCOMPARE(w->dsBdy()->rowCount(), before + copied); // the lines show the new ones at once
    QVERIFY(w->changed());
}

void tst_DokTools::pasteRefusals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    const QString names = u"rbroj\tsifra\tkolicina\r\n1\t000101\t2\r\n"_qs;
    QTest::newRow("plain text") << u"obican tekst"_qs << u"200"_qs << u"Prazan ClipBoard."_qs;
    QTest::newRow("broken header") << u"DATA\t001\r\n"_qs << u"200"_qs
                                   << u"Neispravan sadržaj ClipBoard-a: zaglavlje ima 2 polja umesto 7."_qs;
    QTest::newRow("long row") << u"DATA\t001\t001\t1\t100\t2\t000001\r\nid\r\n1\t2\r\n"_qs << u"200"_qs
                              << u"Neispravan sadržaj ClipBoard-a: red 3 ima 2 polja, a kolona je 1."_qs;
    QTest::newRow("no rule for the source") << u"DATA\t001\t001\t1\tRLI\t2\t000000\r\n"_qs + names
                                            << u"200"_qs << u"Nedefinisano pravilo uvoza stavki."_qs;
    QTest::newRow("another firm") << u"DATA\t999\t001\t1\t200\t2\t000001\r\n"_qs + names << u"200"_qs
                                  << u"Parametri uvoza nisu zadovoljeni."_qs;
    QTest::newRow("another kind") << u"DATA\t001\t001\t1\t200\t1\t000001\r\n"_qs + names << u"200"_qs
                                  << u"Parametri uvoza nisu zadovoljeni."_qs;
}

void tst_DokTools::pasteRefusals()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    TDokDokument *w = invoices();
    QVERIFY(w);
    QVERIFY(goToDocument(w, u"000003"_qs, u"broj"_qs));
    const QString before = lineCount(u"001200000003"_qs);
    clipboardPut(text);
    QCOMPARE(boxOf(w, "BdyPaste"), message);
    QCOMPARE(lineCount(u"001200000003"_qs), before);
    QVERIFY(!w->changed());
}

void tst_DokTools::hostileTextsComeThrough()
{
    // A rule of the test's own writes the pasted texts into a table of its own.
    QVERIFY(exec(u"create table if not exists public.nalepljeno (dokid text, naziv text, opis text);"
                 "insert into qakcije (vd, tip, izvor, cl, cl_rules, query) values ('200', 'I', 'TST', true, '', "
                 "'insert into public.nalepljeno select $HDR.DOKID, r.naziv, r.opis from @SRC_TABELA;');"_qs));
    const QStringList texts = {u"O'Brien \"x\""_qs, u"a\tb"_qs, u"'; drop table rpromet; --"_qs,
                               u"red 1\r\nred 2"_qs, u"$HDR.DOKID @SRC_TABELA"_qs, u"\"navodnik"_qs};
    RowList list;
    list.header = {u"001"_qs, u"001"_qs, u""_qs, u"TST"_qs, u"2"_qs, u"000000"_qs};
    list.columns = {u"naziv"_qs, u"opis"_qs};
    for (const QString &t : texts)
        list.rows += QStringList{t, t + u";"_qs};
    clipboardPut(rowListText(list));
    TDokDokument *w = invoices();
    QVERIFY(w);
    QVERIFY(goToDocument(w, u"000003"_qs, u"broj"_qs));
    call(w, "BdyPaste");
    const ResultPtr r =
        resultSet(u"select dokid, naziv, opis from public.nalepljeno order by ctid"_qs);
    QVERIFY(r);
    QCOMPARE(r->rows(), int(texts.size()));
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(r->cell(i, 0).text(), u"001200000003"_qs);
        QCOMPARE(r->cell(i, 1).text(), texts[i]);
        QCOMPARE(r->cell(i, 2).text(), texts[i] + u";"_qs);
    }
    PGCLOSE(r);
    QCOMPARE(scalar(u"select count(*) from information_schema.tables where table_name='rpromet'"_qs).toInt() > 0, true);
    QVERIFY(exec(u"drop table public.nalepljeno; delete from qakcije where izvor='TST'"_qs));
}

// A paste rule that would put the pasted header's or the document's values in as text is
// refused before it runs.
void tst_DokTools::pasteRulePuttingValuesRawIsRefused()
{
    QVERIFY(exec(u"create table if not exists public.nalepljeno (broj text);"
                 "insert into qakcije (vd, tip, izvor, cl, cl_rules, query) values ('200', 'I', 'TSR', true, '', "
                 "'insert into public.nalepljeno select @CLP.BROJ from @SRC_TABELA;');"_qs));
    RowList list;
    list.header = {u"001"_qs, u"001"_qs, u""_qs, u"TSR"_qs, u"2"_qs, u"1; delete from rpromet; --"_qs};
    list.columns = {u"naziv"_qs};
    list.rows += QStringList{u"x"_qs};
    clipboardPut(rowListText(list));
    TDokDokument *w = invoices();
    QVERIFY(w);
    QVERIFY(goToDocument(w, u"000003"_qs, u"broj"_qs));
    const QString before = lineCount(u"001200000003"_qs);
    QCOMPARE(boxOf(w, "BdyPaste"),
             u"Pravilo uvoza umeće vrednost @CLP.BROJ kao tekst naredbe; vrednosti se navode sa $."_qs);
    QCOMPARE(lineCount(u"001200000003"_qs), before);
    QCOMPARE(scalar(u"select count(*) from public.nalepljeno"_qs), u"0"_qs);
    QVERIFY(exec(u"drop table public.nalepljeno; delete from qakcije where izvor='TSR'"_qs));
}

void tst_DokTools::pasteFailingHalfWayLeavesNothing()
{
    RowList list;
    list.header = {u"001"_qs, u"001"_qs, u"000002"_qs, u"200"_qs, u"2"_qs, u"000001"_qs};
    list.columns = {u"rbroj"_qs, u"sifra"_qs, u"tarifa"_qs, u"kolicina"_qs, u"pdv_stopa"_qs, u"rabat"_qs, u"cena"_qs};
    for (int i = 1; i <= 3; ++i)
        list.rows += QStringList{QString::number(i), u"000101"_qs, u"1"_qs, u"5"_qs, u"20"_qs, u"0"_qs, u"100"_qs};
    TDokDokument *w = invoices();
    QVERIFY(w);
    list.header.maska = w->tmb().get(u"Maska").text();
    clipboardPut(rowListText(list));
    QVERIFY(goToDocument(w, u"000003"_qs, u"broj"_qs));
    const QString before = lineCount(u"001200000003"_qs);
    // The second pasted row is refused by the server.
    QVERIFY(exec(u"create function public.odbij_drugi() returns trigger language plpgsql as $$ "
                 "begin if (select count(*) from rpromet where kid=new.kid and dokid=new.dokid) >= "_qs
                 + before + u" + 1 then raise exception 'drugi red odbijen'; end if; return new; end $$;"
                            "create trigger odbij_drugi before insert on rpromet for each row "
                            "execute function public.odbij_drugi();"_qs));
    m_modal.answer(1); // the server's error
    m_modal.answer(1); // the statement that failed
    call(w, "BdyPaste");
    QVERIFY(exec(u"select zpv_test_ddl('drop trigger odbij_drugi on rpromet'); drop function public.odbij_drugi();"_qs));
    QVERIFY(m_modal.seen().at(m_modal.seen().size() - 2).text.contains(u"drugi red odbijen"_qs));
    QVERIFY(m_modal.seen().last().text.startsWith(u"Akcija uvoza nije uspela.\r\ninsert into rpromet"_qs));
    QCOMPARE(lineCount(u"001200000003"_qs), before);
    QVERIFY(!w->changed());
}

void tst_DokTools::copiesDocumentList()
{
    TDokDokument *w = invoices();
    QVERIFY(w);
    mark(w->dsHdr(), {2});
    QTableView *grid = w->brwHdr()->view();
    grid->setCurrentIndex(grid->model()->index(2, 0)); // the user stands on the third row
    QCOMPARE(w->dsHdr()->recNo(), 3);
    QCOMPARE(boxOf(w, "HdrCopy"), u"Kopirano 1 stavki."_qs);
    QCOMPARE(w->dsHdr()->recNo(), 1);
    // The grid and the window's current document follow the list to its first row.
    QCOMPARE(grid->currentIndex().row(), 0);
    QCOMPARE(w->dokId(), w->dsHdr()->cell(1, w->dsHdr()->colPos(u"dokid"_qs)).text());
    const QStringList rows = clipboardGet().split(u"\r\n"_qs, Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 2);
    QVERIFY(rows[0].startsWith(u"dokid\tbroj\tdatum\tstt"_qs));
    QVERIFY(!rows[0].contains(u"sel"_qs) && !rows[0].contains(u"\toid"_qs));
    QVERIFY(rows[1].startsWith(u"001200000002\t000002\t2025-02-11\tN"_qs));
    // Nothing marked: the names alone.
    w->dsHdr()->goTo(2);
    w->dsHdr()->set(u"sel"_qs, Value(false));
    m_modal.answer(1);
    w->keyBrw(u"FH"_qs, 3); // Ctrl+C in the list
    QCOMPARE(m_modal.seen().last().text, u"Kopirano 0 stavki."_qs);
    QCOMPARE(clipboardGet().count(u"\r\n"_qs), 1);
}

void tst_DokTools::counterpartLookups()
{
    const QString name = scalar(u"select naziv from partneri where sifra='00014'"_qs);
    TDokDokument *w = invoices();
    QVERIFY(w);
    QVERIFY(goToDocument(w, u"000003"_qs, u"broj"_qs));
    // The partner's dialog in correction; the change is stored and the header row re-read.
    answerDialog(m_modal, {{u"strNaziv"_qs, u"Ispravljen kupac"_qs}}, true,
                 [](modina2::TDialogEdit *dlg) { QVERIFY(dlg->windowTitle().startsWith(u"Partneri"_qs)); });
    call(w, "HdrEntEdit");
    QCOMPARE(scalar(u"select naziv from partneri where sifra='00014'"_qs), u"Ispravljen kupac"_qs);
    QCOMPARE(w->dsHdr()->get(Value(u"par_naziv"_qs)).text().trimmed(), u"Ispravljen kupac"_qs);
    // Cancelled: nothing is written.
    m_modal.act([](ModalRequest &r) {
        auto *dlg = editDialog(r);
        QVERIFY(dlg);
        typeInto(dlg, {{u"strNaziv"_qs, u"Ne"_qs}});
        QTest::keyClick(dlg, Qt::Key_Escape);
    });
    call(w, "HdrEntEdit");
    QCOMPARE(scalar(u"select naziv from partneri where sifra='00014'"_qs), u"Ispravljen kupac"_qs);
    QVERIFY(exec(u"update partneri set naziv="_qs + sql::literal(Value(name)) + u" where sifra='00014'"_qs));
    w->close();

    // A financial line's partner, and a service customer whose library is not installed.
    TDokDokument *f = openDocuments({u"F"_qs, u"000"_qs, u"120"_qs, u"0"_qs});
    QVERIFY(f);
    // One not posted: the lines of a posted document cannot be changed, not even here.
    QVERIFY(goToDocument(f, u"000002"_qs, u"broj"_qs));
    QVERIFY(f->dsBdy()->rowCount() > 0);
    m_modal.act([](ModalRequest &r) {
        auto *dlg = editDialog(r);
        QVERIFY(dlg);
        QVERIFY(dlg->windowTitle().startsWith(u"Partneri"_qs));
        QTest::keyClick(dlg, Qt::Key_Escape);
    });
    call(f, "BdyEntEdit");
    // A service customer's line opens the customer's record dialog and writes the correction.
    // The first line, where the window stands after a refresh.
    const QString doc = u"kid='001' and dokid="_qs + sql::literal(Value(f->dokId()));
    const QString line = doc + u" and dokstav=(select min(dokstav) from fpromet where "_qs + doc + u')';
    const QString partnerCode = test::scalar(u"select sifra from fpromet where "_qs + line);
    QVERIFY(exec(u"update fpromet set entitet='K', sifra='2' where "_qs + line));
    f->dsBdy()->refresh();
    m_modal.act([](ModalRequest &r) {
        auto *dlg = editDialog(r);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), u"Komitenti:[ISPRAVKA]"_qs);
        dlg->setData(Value("strTelefon"), Value("032/999-888"));
        dlg->okButton()->click();
    });
    call(f, "BdyEntEdit");
    QVERIFY(exec(u"update fpromet set entitet='P', sifra="_qs + sql::literal(Value(partnerCode))
                 + u" where "_qs + line));
    QCOMPARE(test::scalar(u"select btrim(telefon) from komitenti where klijent='001' and sifra='2'"_qs),
             u"032/999-888"_qs);
    // The ledger card of the header's partner, opened by name from GLAVNA and loaded before it
    // shows: the partner's lines on the header's account from 1 January, by invoice date.
    const qsizetype boxes = m_modal.seen().size();
    call(f, "HdrEntKartica");
    QCOMPARE(m_modal.seen().size(), boxes);
    QWidget *card = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets()) {
        auto *d = dynamic_cast<Dyn *>(t);
        if (d && t->isVisible() && d->className() == u"TGkKartica")
            card = t;
    }
    QVERIFY(card);
    // The incoming invoice's header has no account: the card is on the counterpart's account
    // the document is posted to.
    const QString partner = f->dsHdr()->get(Value(u"par_sifra"_qs)).toDisplayString().trimmed();
    const QString konto = scalar(u"select konto from gknjiga where kid='001' and entitet='P' and dokid="_qs
                                 + sql::literal(Value(f->dokId())));
    QCOMPARE(konto, u"43500"_qs);
    QVERIFY2(card->windowTitle().startsWith(konto + u".P."_qs + partner + u" (01.01.2025 - "_qs),
             qPrintable(card->windowTitle()));
    const Value lines = member(objectValue(card, dynamic_cast<Dyn *>(card)), u"Ds");
    QCOMPARE(QString::number(zpv::callMethod(lines, u"RowCount").toInt()),
             scalar(u"select count(*) from gknjiga where kid='001' and konto='"_qs + konto
                    + u"' and entitet='P' and sifra='"_qs + partner + u"' and rac_datum>='2025-01-01'"_qs));
    card->close();
    f->close();

    // A kind without a counterpart.
    TDokDokument *d = openDocuments({u"M"_qs, u"002"_qs, u"252"_qs, u"1"_qs});
    QVERIFY(d);
    QCOMPARE(boxOf(d, "HdrEntEdit"), u"Nije implementirano !"_qs);
    const qsizetype seen = m_modal.seen().size();
    call(d, "HdrEntKartica"); // no card for a kind without partners
    QCOMPARE(m_modal.seen().size(), seen);
}

void tst_DokTools::itemAndLedgerLookups()
{
    TDokDokument *w = receipts();
    QVERIFY(w);
    QVERIFY(goToDocument(w, u"000001"_qs, u"broj"_qs));
    w->dsBdy()->goTo(2);
    const QString item = w->dsBdy()->get(Value(u"sifra"_qs)).text().trimmed();
    const QString maska = w->tmb().get(u"Maska").text();
    QString shown;
    // The item editor in correction for the line's item; cancelled, the line stays as it was.
    m_modal.act([&shown](ModalRequest &r) {
        auto *dlg = qobject_cast<QWidget *>(r.dialog.data());
        QVERIFY(dlg);
        shown = dlg->windowTitle();
        QTest::keyClick(dlg, Qt::Key_Escape);
    });
    call(w, "BdyEntEdit");
    // The item's own dialog: its title names the item.
    QVERIFY2(shown.contains(w->dsBdy()->get(Value(u"naziv"_qs)).text().trimmed()), qPrintable(shown));
    QCOMPARE(w->dsBdy()->recNo(), 2);
    QCOMPARE(w->dsBdy()->get(Value(u"sifra"_qs)).text().trimmed(), item);
    QCOMPARE(scalar(u"select count(*) from artikli where maska="_qs + sql::literal(Value(maska))
                    + u" and sifra="_qs + sql::literal(Value(item))),
             u"1"_qs);
}

void tst_DokTools::searchesLines()
{
    TDokDokument *w = receipts();
    QVERIFY(w);
    QVERIFY(goToDocument(w, u"000001"_qs, u"broj"_qs));
    w->showDok();
    TPgTable *lines = w->dsBdy();
    QVERIFY(lines->rowCount() >= 3);
    const QString name = lines->cell(3, lines->colPos(u"naziv"_qs)).text().trimmed();
    QVERIFY(!name.isEmpty());
    lines->goTo(1);
    // Lower case finds the stored letters, from the first line on.
    w->edtBdySearch()->setValue(name.toLower());
    auto *icon = w->findChild<QWidget *>(u"IcoBdySearch"_qs);
    QVERIFY(icon);
    QTest::mouseClick(icon, Qt::LeftButton);
    QCOMPARE(lines->recNo(), 3);
    call(w, "BdySearch");
    QCOMPARE(lines->recNo(), 3);
    // Tab in the field searches too and keeps the focus there.
    lines->goTo(1);
    w->edtBdySearch()->setFocus();
    QTest::keyClick(w->edtBdySearch(), Qt::Key_Tab);
    QCOMPARE(lines->recNo(), 3);
    // Blanks: nothing happens.
    lines->goTo(2);
    w->edtBdySearch()->setValue(u"   "_qs);
    call(w, "BdySearch");
    QCOMPARE(lines->recNo(), 2);
    // A value only in a column the browse does not show: not found, the cursor stays. A line's
    // row id that no other cell holds as part of its text (ids grow with the demo data).
    const int oidCol = lines->colPos(u"oid"_qs);
    QString others;
    for (int r = 1; r <= lines->rowCount(); ++r)
        for (int c = 1; c <= lines->colCount(); ++c)
            if (c != oidCol)
                others += lines->cell(r, c).toDisplayString() + u'|';
    QString oid;
    for (int r = 1; r <= lines->rowCount() && oid.isEmpty(); ++r)
        if (const QString id = lines->cell(r, oidCol).toDisplayString(); !others.contains(id))
            oid = id;
    QVERIFY(!oid.isEmpty());
    w->edtBdySearch()->setValue(oid);
    m_modal.answer(1);
    call(w, "BdySearch");
    QCOMPARE(m_modal.seen().last().text, u"Traženi podatak nije nadjen !"_qs);
    QCOMPARE(lines->recNo(), 2);
}

QTEST_MAIN(tst_DokTools)
#include "tst_doktools.moc"
