// The demo firm's invoices taken out of the window and lines brought into one: the import of
// goods-receipt lines through the import dialog (marks, parameters asked again, a failure
// half-way leaving nothing), the HTML page of an invoice with hostile texts, the XML read by
// an independent parser and the CSV read back, and a file that cannot be written.
#include "modules/dokument/dokexport.h"
#include "modules/dokument/tdokdokument.h"
#include "modules/dokument/testsupport/dokumenttest.h"
#include "modules/dokument/tdokinportdok.h"
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/tpostgre.h"
#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "gui/arkon/codepage.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/gridmodel.h"
#include "gui/gridview.h"
#include "gui/tdsbrowse.h"
#include "gui/thtml.h"
#include "gui/ticon.h"
#include "gui/testsupport/webenginetestenv.h"
#include "platform/codeblock.h"
#include "platform/globals.h"
#include "platform/gui/keys.h"
#include "platform/modalservice.h"
#include "platform/picture.h"
#include "platform/sqltext.h"

#include "gui/testsupport/windowtest.h"
#include <QDomDocument>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include <unistd.h>

using namespace zpv;
using namespace zpv::test;
using zpv::dokument::TDokDokument;
using zpv::dokument::TDokInportDok;

namespace {

const QString kInvoice = QStringLiteral("001200000003");
const QStringList kExported{QStringLiteral("001200000001"), kInvoice};
const QString kHostilePartner = QStringLiteral("<script>alert(1)</script>; \"Beta\"\nNovi Sad");
const TDokDokument::Input kInvoices{u"M"_qs, u"001"_qs, u"200"_qs, u"2"_qs};
const QString kHostileItem = QStringLiteral("Sok \"Jabuka\" & <kruška>; 1l");

QStringList column(const QString &sql)
{
    QStringList out;
    if (auto r = resultSet(sql)) {
        for (int i = 0; i < r->rows(); ++i)
            out << r->rawText(i, 0).trimmed();
        PGCLOSE(r);
    }
    return out;
}

QString fileText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The answer of a save dialog: the file a user picks.
void pickFile(ScriptedModalService &modal, const QString &path)
{
    modal.act([path](ModalRequest &r) {
        auto *dlg = qobject_cast<QFileDialog *>(r.dialog.data());
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), u"Snimi kao ..."_qs);
        r.payload = path;
        dlg->reject();
    });
}

QStringList marks(TPgTable *ds)
{
    QStringList out;
    for (int r = 1; r <= ds->rowCount(); ++r)
        out << (ds->cell(r, ds->colPos(u"sel"_qs)).logical() ? u"x"_qs : u"-"_qs);
    return out;
}

} // namespace

class tst_DokExchange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void importMarkedReceipts();
    void importFailingHalfWayLeavesNothing();
    void importFromTheMenu();
    void importWithoutActionOrMarks();
    void importStatementGetsValuesAsLiterals();
    void importTemplatePuttingValuesRawIsRefused_data();
    void importTemplatePuttingValuesRawIsRefused();
    void exportValues_data();
    void exportValues();
    void xmlNames_data();
    void xmlNames();
    void htmlOfHostileDocument();
    void xmlReadByAnotherParser();
    void csvReadBack();
    void unwritableFileIsReported();
    void exportRefusesWhatItCannotWrite_data();
    void exportRefusesWhatItCannotWrite();

private:
    // Marks the documents of the list by their ids (Space on each row).
    void markDocuments(TDokDokument *w, const QStringList &ids);
    // The exported documents written through `method` into the file picked; what it wrote.
    QByteArray exportMarked(const char *method, const QString &picked, const QString &written);

    TestDatabase m_db;
    ScriptedModalService m_modal;
    QTemporaryDir m_files;
    QString m_partnerName;
    QString m_itemName;
};

void tst_DokExchange::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // injected faults
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
    Value kli = TType::newObject();
    TType &k = *TType::from(kli);
    k.set(u"Sifra", u"001"_qs);
    k.set(u"Pib", u" 100200300 "_qs);
    k.set(u"Mb", u"08123456"_qs);
    k.set(u"Naziv", u"Firma \"Alfa\" & <Beta> d.o.o."_qs);
    k.set(u"Adresa", u"Knez Mihailova 1; sprat 2\t\U0001F3E2"_qs);
    k.set(u"Mesto", u"Čačak"_qs);
    setGlobalVariable(u"SysKli", kli);
    // Texts that must never become markup, split a record or break the XML.
    m_partnerName = scalar(u"select naziv from partneri where sifra='00014'"_qs);
    m_itemName = scalar(u"select naziv from artikli where maska='000001' and sifra='000202'"_qs);
    QVERIFY(!m_itemName.isEmpty());
    // A name longer than the column holds, in this test's own copy of the database.
    QVERIFY(m_db.connectAsSuperuser()
                ->exec(u"alter table root.partneri alter column naziv type char(60)"_qs, false)
                .ok);
    QVERIFY(exec(u"update partneri set naziv="_qs + sql::textLiteral(kHostilePartner) + u" where sifra='00014'"_qs));
    QVERIFY(exec(u"update artikli set naziv="_qs + sql::textLiteral(kHostileItem)
                 + u" where maska='000001' and sifra='000202'"_qs));
    QVERIFY(m_files.isValid());
}

void tst_DokExchange::cleanupTestCase()
{
    exec(u"update partneri set naziv="_qs + sql::textLiteral(m_partnerName) + u" where sifra='00014'"_qs);
    exec(u"update artikli set naziv="_qs + sql::textLiteral(m_itemName)
         + u" where maska='000001' and sifra='000202'"_qs);
}

void tst_DokExchange::init()
{
    startScript(m_modal);
}

void tst_DokExchange::cleanup()
{
    closeAllWindows();
    QVERIFY(exec(u"delete from rpromet where kid='001' and dokid='"_qs + kInvoice + u"' and dokstav>2"_qs));
    checkScriptDone(m_modal);
}

void tst_DokExchange::markDocuments(TDokDokument *w, const QStringList &ids)
{
    for (const QString &id : ids) {
        QVERIFY(goToDocument(w, id));
        QTest::keyClick(w->brwHdr()->view(), Qt::Key_Space);
    }
}

QByteArray tst_DokExchange::exportMarked(const char *method, const QString &picked,
                                         const QString &written)
{
    TDokDokument *w = openDocuments(kInvoices);
    if (!w)
        return {};
    markDocuments(w, kExported);
    // The list stands on an unmarked document, and stays there.
    if (!goToDocument(w, u"001200000002"_qs))
        return {};
    pickFile(m_modal, picked);
    call(w, method);
    if (w->dsHdr()->get(Value(u"dokid"_qs)).text() != u"001200000002")
        return {};
    QFile f(written);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void tst_DokExchange::importMarkedReceipts()
{
    TDokDokument *w = openDocuments(kInvoices);
    QVERIFY(w);
    QVERIFY(goToDocument(w, kInvoice));
    const QStringList receipts = column(
        u"select dokid from dokument where kid='001' and vd='100' order by dokid"_qs);
    QVERIFY(receipts.size() >= 3);
    const QString lines = u"select dokstav||':'||sifra||':'||izlaz::numeric(15,0)||':'||pcena||':'||tip||':'||magacin"
                          u" from rpromet where kid='001' and dokid='"_qs + kInvoice + u"' order by dokstav"_qs;
    const QStringList own = column(lines);
    QCOMPARE(own.size(), 2);
    const QString received = scalar(
        u"select sum(ulaz*pcena)::numeric(15,2) from rpromet where kid='001' and vd='100'"_qs);

    // The parameters asked again: only the receipts of supplier 00002.
    int asked = 0;
    const Value askAgain = makeBlock([&asked](std::span<const Value> a) {
        if (++asked == 1)
            return Value(); // the first time the user cancels
        Value rec = TType::newObject();
        TType::from(rec)->set(u"strPartner"_qs, u"00002"_qs);
        return a.size() == 5 && a[0].text() == u"AKC_UVOZ_RU" ? rec : Value();
    });
    m_modal.act([&](ModalRequest &r) {
        auto *dlg = qobject_cast<TDokInportDok *>(r.dialog.data());
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), u"Uvoz stavki iz dokumenta"_qs);
        TPgTable *ds = dlg->ds();
        QCOMPARE(ds->rowCount(), receipts.size());
        // The sums of the numeric columns stand in the footing.
        const auto footing = [dlg](const char16_t *name) {
            const int c = int(dlg->brw()->colNames.indexOf(QString::fromUtf16(name)));
            return dlg->brw()->model()->headerData(c, Qt::Horizontal, gui::GridModel::FooterRole)
                .toString().trimmed();
        };
        QCOMPARE(footing(u"vrednost"), transformValue(Value(received.toDouble()), u"999,999,999.99"_qs).trimmed());
        QCOMPARE(footing(u"par_naziv"), QString());
        QWidget *grid = dlg->brw()->view();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(marks(ds).count(u"x"_qs), receipts.size());
        QTest::keyClick(grid, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(marks(ds).count(u"x"_qs), 0);
        dlg->keyBrowse(gui::key::Space);
        QCOMPARE(marks(ds).first(), u"x"_qs);
        dlg->keyBrowse(gui::key::Tab);
        QCOMPARE(marks(ds).first(), u"-"_qs);
        QCOMPARE(marks(ds).count(u"x"_qs), receipts.size() - 1);
        QCOMPARE(ds->recNo(), 1);

        // Cancelled, Filter changes nothing; confirmed, it lists again with the new
        // parameters and the marks go with the old rows.
        QTest::mouseClick(dlg->icoFilter(), Qt::LeftButton);
        QCOMPARE(asked, 1);
        QCOMPARE(ds->rowCount(), receipts.size());
        QCOMPARE(marks(ds).count(u"x"_qs), receipts.size() - 1);
        QTest::mouseClick(dlg->icoFilter(), Qt::LeftButton);
        QCOMPARE(asked, 2);
        QCOMPARE(ds->rowCount(), 1);
        QCOMPARE(ds->get(Value(u"dokid"_qs)).text(), u"001100000002"_qs);
        QCOMPARE(marks(ds), QStringList{u"-"_qs});
        QCOMPARE(dlg->qry().param(u"DLG.strPartner").text(), u"00002"_qs);
        // Enter on a row (the item chosen) marks it too.
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(marks(ds), QStringList{u"x"_qs});
        QTest::mouseClick(dlg->icoInport(), Qt::LeftButton);
    });
    Value tdlg = TType::newObject();
    TType::from(tdlg)->set(u"strPartner"_qs, u"     "_qs);
    QCOMPARE(call(w, "InpDok", {Value(u"100"_qs), tdlg, askAgain}).toInt(), 1);

    // The receipt's two lines follow the invoice's own two, at the selling price.
    QCOMPARE(column(lines), own + QStringList({u"3:000104:60:4490.00:I:001"_qs, u"4:000105:40:1090.00:I:001"_qs}));
    QCOMPARE(scalar(u"select round(sum(osnovica+porez)-sum(pcena),2) from rpromet where kid='001' and dokid='"_qs
                    + kInvoice + u"' and dokstav>2"_qs), u"0"_qs);
    // The window shows them and will re-post the document when it is left.
    QCOMPARE(w->dsBdy()->rowCount(), 4);
    QVERIFY(w->changed());
}

void tst_DokExchange::importFromTheMenu()
{
    TDokDokument *w = openDocuments(kInvoices);
    QVERIFY(w);
    w->initMenu();
    QVERIFY(goToDocument(w, kInvoice));
    // The action's parameters first, then the import dialog over the chosen supplier's receipts;
    // its "Filter" asks the same form again, and that answer lists the other supplier's.
    answerDialog(m_modal, {{u"strPartner"_qs, u"00002"_qs}});
    m_modal.act([this](ModalRequest &r) {
        auto *dlg = qobject_cast<TDokInportDok *>(r.dialog.data());
        QVERIFY(dlg);
        QCOMPARE(dlg->ds()->rowCount(), 1);
        QCOMPARE(dlg->ds()->get(Value(u"dokid"_qs)).text(), u"001100000002"_qs);
        answerDialog(m_modal, {{u"strPartner"_qs, u"00002"_qs}}, true, [](modina2::TDialogEdit *p) {
            QCOMPARE(p->windowTitle(), u"Uvoz stavki kalkulacije"_qs);
        });
        QTest::mouseClick(dlg->icoFilter(), Qt::LeftButton);
        QCOMPARE(dlg->ds()->rowCount(), 1);
        dlg->keyBrowse(gui::key::Space);
        QTest::mouseClick(dlg->icoInport(), Qt::LeftButton);
    });
    QVERIFY(choose(w, {}, u"100 Stavke kalkulacije"_qs, u"Uvoz"_qs));
    QCOMPARE(scalar(u"select count(*) from rpromet where kid='001' and dokid='"_qs + kInvoice + u"'"_qs),
             QString::number(2 + scalar(u"select count(*) from rpromet where kid='001' and dokid='001100000002'"_qs).toInt()));
    QCOMPARE(w->dsBdy()->rowCount(), 2 + scalar(u"select count(*) from rpromet where kid='001' and dokid='001100000002'"_qs).toInt());
    QVERIFY(w->changed());
}

void tst_DokExchange::importFailingHalfWayLeavesNothing()
{
    // The second line written fails: the first must not stay.
    QVERIFY(exec(uR"(create function public.tst_uvoz_pad() returns trigger language plpgsql as $$
begin
    if new.dokid = '001200000003' and new.dokstav = 4 then
        raise exception 'probni prekid uvoza';
    end if;
    return new;
end $$)"_qs));
    QVERIFY(exec(u"create trigger tst_uvoz_pad before insert on posl2025.rpromet for each row "
                 u"execute function public.tst_uvoz_pad()"_qs));
    const QString before = scalar(u"select count(*) from rpromet where kid='001' and dokid='"_qs + kInvoice + u'\'');

    TDokDokument *w = openDocuments(kInvoices);
    QVERIFY(w);
    QVERIFY(goToDocument(w, kInvoice));
    QStringList seen;
    m_modal.act([&](ModalRequest &r) {
        auto *dlg = qobject_cast<TDokInportDok *>(r.dialog.data());
        QVERIFY(dlg);
        QTest::keyClick(dlg->brw()->view(), Qt::Key_A, Qt::ControlModifier);
        const QStringList marked = marks(dlg->ds());
        QTest::mouseClick(dlg->icoInport(), Qt::LeftButton);
        // The dialog stays open with its marks, for another try.
        QVERIFY(dlg->isVisible());
        QCOMPARE(marks(dlg->ds()), marked);
        dlg->close();
    });
    m_modal.answer(1); // "Akcija neuspešno izvedena." with the server's words, the only box
    Value tdlg = TType::newObject();
    TType::from(tdlg)->set(u"strPartner"_qs, QString());
    QVERIFY(call(w, "InpDok", {Value(u"100"_qs), tdlg, Value()}).toInt() != 1);
    exec(u"select zpv_test_ddl('drop trigger tst_uvoz_pad on posl2025.rpromet')"_qs);
    exec(u"drop function public.tst_uvoz_pad()"_qs);

    const QList<ModalRequest> &boxes = m_modal.seen();
    QVERIFY(boxes.size() >= 2);
    QVERIFY2(!boxes.at(boxes.size() - 2).text.contains(u"probni prekid uvoza"_qs),
             qPrintable(boxes.at(boxes.size() - 2).text));
    QVERIFY2(boxes.last().text.startsWith(u"Akcija neuspešno izvedena.\r\n"_qs), qPrintable(boxes.last().text));
    QVERIFY2(boxes.last().text.contains(u"probni prekid uvoza"_qs), qPrintable(boxes.last().text));
    QCOMPARE(scalar(u"select count(*) from rpromet where kid='001' and dokid='"_qs + kInvoice + u'\''), before);
    QVERIFY(!w->changed());
}

void tst_DokExchange::importWithoutActionOrMarks()
{
    TDokDokument *w = openDocuments(kInvoices);
    QVERIFY(w);
    QVERIFY(goToDocument(w, kInvoice));
    // An action the kind does not have: said, and no dialog.
    m_modal.answer(1);
    QCOMPARE(call(w, "InpDok", {Value(u"999"_qs), TType::newObject(), Value()}).toInt(), 0);
    QVERIFY(m_modal.seen().last().text.contains(u"999"_qs));

    // Nothing marked: the dialog ends with 2 and nothing is read again.
    m_modal.act([](ModalRequest &r) {
        auto *dlg = qobject_cast<TDokInportDok *>(r.dialog.data());
        QVERIFY(dlg);
        QTest::mouseClick(dlg->icoInport(), Qt::LeftButton);
    });
    Value tdlg = TType::newObject();
    TType::from(tdlg)->set(u"strPartner"_qs, QString());
    QCOMPARE(call(w, "InpDok", {Value(u"100"_qs), tdlg, Value()}).toInt(), 2);
    QCOMPARE(w->dsBdy()->rowCount(), 2);
    QVERIFY(!w->changed());
}

void tst_DokExchange::importStatementGetsValuesAsLiterals()
{
    // Stored texts that only record what reached them.
    const QString hostile = u"x'); delete from dokument; --"_qs;
    QVERIFY(exec(u"create table public.tst_lista (n int, dokid text, dst text, src text, izvor text, "
                 u"hdr text, dlg text)"_qs));
    const QString list = u"select false as sel, dokid, $DLG.STRPARTNER::text as dlg from dokument "
                         u"where kid=$MB.KLIJENT and vd=''100'' order by dokid"_qs;
    const QString record = u"insert into public.tst_lista select ord, id, ''@DST_TABELA'', ''@SRC_TABELA'', "
                           u"$IZVOR, $HDR.DOKID, $DLG.STRPARTNER from unnest(array[@DOK_LISTA]) "
                           u"with ordinality u(id, ord)"_qs;
    QVERIFY(exec(u"insert into qakcije (vd, tip, izvor, naziv, ds, ds_hdr_query, ds_hdr_browse, query) values "
                 u"('200','I','001','Zapis','t','"_qs + list + u"','dokid;dlg','"_qs + record + u"'), "
                 u"('200','I','ZZZ','Bez vrste','t','"_qs + list + u"','dokid;dlg','"_qs + record + u"')"_qs));
    TDokDokument *w = openDocuments(kInvoices);
    QVERIFY(w);
    QVERIFY(goToDocument(w, kInvoice));
    Value tdlg = TType::newObject();
    TType::from(tdlg)->set(u"strPartner"_qs, hostile);
    const auto markAllAndImport = [this] {
        m_modal.act([](ModalRequest &r) {
            auto *dlg = qobject_cast<TDokInportDok *>(r.dialog.data());
            QVERIFY(dlg);
            QTest::keyClick(dlg->brw()->view(), Qt::Key_A, Qt::ControlModifier);
            QTest::mouseClick(dlg->icoInport(), Qt::LeftButton);
            if (dlg->isVisible())
                dlg->close();
        });
    };
    markAllAndImport();
    QCOMPARE(call(w, "InpDok", {Value(u"001"_qs), tdlg, Value()}).toInt(), 1);
    const QStringList receipts = column(u"select dokid from dokument where kid='001' and vd='100' order by dokid"_qs);
    QCOMPARE(column(u"select dokid from public.tst_lista order by n"_qs), receipts);
    QCOMPARE(column(u"select distinct dst||'|'||src||'|'||izvor||'|'||hdr||'|'||dlg from public.tst_lista"_qs),
             QStringList{u"rpromet|rpromet|001|"_qs + kInvoice + u'|' + hostile});

    // A source kind without a row gives no line table: refused before anything runs.
    QVERIFY(exec(u"delete from public.tst_lista"_qs));
    markAllAndImport();
    m_modal.answer(1);
    QVERIFY(call(w, "InpDok", {Value(u"ZZZ"_qs), tdlg, Value()}).toInt() != 1);
    QVERIFY2(m_modal.seen().last().text.contains(u"\"promet\""_qs), qPrintable(m_modal.seen().last().text));
    QCOMPARE(scalar(u"select count(*) from public.tst_lista"_qs), u"0"_qs);
    QVERIFY(exec(u"delete from qakcije where vd='200' and izvor in ('001','ZZZ')"_qs));
    QVERIFY(exec(u"drop table public.tst_lista"_qs));
}

// A stored import template that would put a typed or a row value into SQL as text is refused
// before anything runs, whichever of its two templates does it.
void tst_DokExchange::importTemplatePuttingValuesRawIsRefused_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("named");
    const QString list = u"select false as sel, dokid from dokument where kid=$MB.KLIJENT and vd=''100'' order by dokid"_qs;
    const QString statement = u"delete from public.tst_uvoz where n=0"_qs;
    QTest::newRow("typed partner in the list")
        << u"select false as sel, d.dokid from dokument d where d.sifra=@DLG.STRPARTNER order by dokid"_qs
        << statement << u"@DLG.STRPARTNER"_qs;
    QTest::newRow("header value in the statement")
        << list << u"insert into public.tst_uvoz values (@HDR.BROJ)"_qs << u"@HDR.BROJ"_qs;
}

void tst_DokExchange::importTemplatePuttingValuesRawIsRefused()
{
    QFETCH(QString, list);
    QFETCH(QString, statement);
    QFETCH(QString, named);
    QVERIFY(exec(u"create table public.tst_uvoz (n int); insert into public.tst_uvoz values (0)"_qs));
    QVERIFY(exec(u"insert into qakcije (vd, tip, izvor, naziv, ds, ds_hdr_query, ds_hdr_browse, query) values "
                 u"('200','I','RAW','Sirovo','t','"_qs + QString(list).replace(u"'"_qs, u"''"_qs) + u"','dokid','"_qs
                 + QString(statement).replace(u"'"_qs, u"''"_qs) + u"')"_qs));
    TDokDokument *w = openDocuments(kInvoices);
    QVERIFY(w);
    QVERIFY(goToDocument(w, kInvoice));
    Value tdlg = TType::newObject();
    TType::from(tdlg)->set(u"strPartner"_qs, u"x' or 1=1; delete from public.tst_uvoz; --"_qs);
    m_modal.answer(1);
    QVERIFY(call(w, "InpDok", {Value(u"RAW"_qs), tdlg, Value()}).toInt() != 1);
    const QString text = m_modal.seen().last().text;
    QVERIFY2(text.contains(named) && text.contains(u"vrednosti se navode sa $"_qs), qPrintable(text));
    QCOMPARE(scalar(u"select count(*) from public.tst_uvoz"_qs), u"1"_qs);
    QVERIFY(exec(u"delete from qakcije where vd='200' and izvor='RAW'"_qs));
    QVERIFY(exec(u"drop table public.tst_uvoz"_qs));
}

void tst_DokExchange::exportValues_data()
{
    QTest::addColumn<Value>("value");
    QTest::addColumn<Value>("picture");
    QTest::addColumn<QString>("text");
    const Value twoDecimals(u"999999.99"_qs);
    QTest::newRow("picture decimals") << Value(1234.5) << twoDecimals << u"1234.50"_qs;
    QTest::newRow("rounded to them") << Value(2.675) << Value(u"9.99"_qs) << u"2.68"_qs;
    QTest::newRow("grouped picture") << Value(1234567.891) << Value(u"999,999,999.99"_qs) << u"1234567.89"_qs;
    QTest::newRow("no picture") << Value(1234.5) << Value() << u"1234.5"_qs;
    QTest::newRow("width, no decimals") << Value(7.0) << Value(5.0) << u"7"_qs;
    QTest::newRow("quote") << Value(u" Sok \"Jabuka\" "_qs) << Value() << u"Sok 'Jabuka'"_qs;
    QTest::newRow("semicolon kept") << Value(u"a;b"_qs) << Value() << u"a;b"_qs;
    QTest::newRow("date") << Value(QDate(2024, 1, 31)) << Value() << u"20240131"_qs;
    QTest::newRow("empty date") << Value(QDate()) << Value() << QString();
    QTest::newRow("true") << Value(true) << Value() << u"True"_qs;
    QTest::newRow("false") << Value(false) << Value() << u"False"_qs;
    QTest::newRow("nil") << Value() << Value() << u"NIL"_qs;
}

void tst_DokExchange::exportValues()
{
    QFETCH(Value, value);
    QFETCH(Value, picture);
    QFETCH(QString, text);
    QCOMPARE(dokument::exportValue(value, picture), text);
}

void tst_DokExchange::xmlNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("xml");
    QTest::newRow("plain") << u"par_naziv"_qs << u"par_naziv"_qs;
    QTest::newRow("blank and signs") << u" iznos sa pdv% "_qs << u"iznos_sa_pdv_"_qs;
    QTest::newRow("digit first") << u"1broj"_qs << u"_1broj"_qs;
    QTest::newRow("markup") << u"a<b>&\"c"_qs << u"a_b___c"_qs;
    QTest::newRow("namespace colon") << u"x:y"_qs << u"x_y"_qs;
    QTest::newRow("Serbian letters") << u"količina"_qs << u"količina"_qs;
    QTest::newRow("empty") << QString() << u"_"_qs;
}

void tst_DokExchange::xmlNames()
{
    QFETCH(QString, name);
    QFETCH(QString, xml);
    QCOMPARE(dokument::xmlName(name), xml);
}

void tst_DokExchange::htmlOfHostileDocument()
{
    TDokDokument *w = openDocuments(kInvoices);
    QVERIFY(w);
    QVERIFY(goToDocument(w, kInvoice));
    const int line = 2;
    w->dsBdy()->goTo(line);
    call(w, "AsHtml");
    QPointer<gui::THtml> viewer;
    for (QWidget *t : QApplication::topLevelWidgets()) {
        if (auto *h = qobject_cast<gui::THtml *>(t); h && h->isVisible())
            viewer = h;
    }
    QVERIFY(viewer);
    QVERIFY(!viewer->isModal());
    QCOMPARE(viewer->parentWidget(), w);
    QCOMPARE(w->dsBdy()->recNo(), line);

    // The page sits in the user's own folder, which nobody else may read.
    const QString path = dokument::htmlFolder() + u"/report.html"_qs;
    QCOMPARE(QFileInfo(viewer->addressField()->text()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    QVERIFY(!path.startsWith(QDir::tempPath()));
    QCOMPARE(QFileInfo(dokument::htmlFolder()).permissions()
                 & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
    const QString page = fileText(path);
    QVERIFY(page.startsWith(u"<HTML>\r\n<HEAD>\r\n"_qs));
    QVERIFY(page.contains(u"<TITLE>Export dokumenta</TITLE>"_qs));
    QVERIFY(!page.contains(u"<script>"_qs, Qt::CaseInsensitive));
    QVERIFY(page.contains(u"&lt;script&gt;alert(1)&lt;/script&gt;; &quot;Beta&quot;"_qs));
    QVERIFY(page.contains(u"Sok &quot;Jabuka&quot; &amp; &lt;kruška&gt;; 1l"_qs));
    QVERIFY(!page.contains(u"<TD width=150>sel</TD>"_qs, Qt::CaseInsensitive));
    QVERIFY(page.contains(u"<TD width=150>datum</TD><TD width=650>12.03.2025</TD>"_qs));
    QVERIFY(page.contains(QRegularExpression(u" align=right> *80\\.000</TD>"_qs)));
    QVERIFY(page.contains(u" align=left>000202</TD>"_qs));
    // The width of a line column follows the grid's.
    const int width = w->brwBdy()->view()->columnWidth(0);
    QVERIFY(page.contains(u"<TH width="_qs + QString::number(width) + u">rbroj</TH>"_qs));

    // Read as a browser reads it: the hostile texts are text.
    QTextDocument doc;
    doc.setHtml(page);
    const QString shown = doc.toPlainText();
    QVERIFY(shown.contains(u"<script>alert(1)</script>; \"Beta\""_qs));
    QVERIFY(shown.contains(kHostileItem));

    // Another call: another viewer, one file.
    call(w, "AsHtml");
    int viewers = 0;
    for (QWidget *t : QApplication::topLevelWidgets())
        viewers += qobject_cast<gui::THtml *>(t) && t->isVisible() ? 1 : 0;
    QCOMPARE(viewers, 2);

    const QString shots = qEnvironmentVariable("ZPV_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        viewer->setOuterSize(QSize(900, 560));
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        QTest::qWait(1500);
        test::saveScreenshot(viewer, u"dokument-html"_qs);
    }
}

void tst_DokExchange::xmlReadByAnotherParser()
{
    const QStringList ids = kExported;
    const QString path = m_files.filePath(u"fakture"_qs);
    const QByteArray bytes = exportMarked("AsXml", path, path + u".xml"_qs);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n"));
    QVERIFY(bytes.endsWith("</Dokumenta>"));
    QVERIFY(bytes.contains("/>\r\n<Stav ") && bytes.contains(">\r\n</Zaglavlje>\r\n"));
    QVERIFY(!bytes.contains("&#13;"));
    QDomDocument doc;
    QString error;
    QVERIFY2(doc.setContent(bytes, &error), qPrintable(error));
    const QDomElement root = doc.documentElement();
    QCOMPARE(root.tagName(), u"Dokumenta"_qs);
    const QDomElement firm = root.firstChildElement(u"Firma"_qs);
    QCOMPARE(firm.attribute(u"Pib"_qs), u"100200300"_qs);
    QCOMPARE(firm.attribute(u"Naziv"_qs), u"Firma 'Alfa' & <Beta> d.o.o."_qs);
    QCOMPARE(firm.attribute(u"Adresa"_qs), u"Knez Mihailova 1; sprat 2\t\U0001F3E2"_qs);
    QCOMPARE(firm.attribute(u"Mesto"_qs), u"Čačak"_qs);

    const QDomNodeList docs = root.elementsByTagName(u"Zaglavlje"_qs);
    QCOMPARE(docs.size(), 2);
    for (int d = 0; d < docs.size(); ++d) {
        const QDomElement h = docs.at(d).toElement();
        const QString &id = ids.at(d);
        QCOMPARE(h.attribute(u"broj"_qs), id.right(6));
        QVERIFY(h.hasAttribute(u"stt"_qs));
        QVERIFY(!h.hasAttribute(u"sel"_qs) && !h.hasAttribute(u"oid"_qs));
        QCOMPARE(h.attribute(u"par_naziv"_qs),
                 scalar(u"select btrim(naziv) from partneri p join dokument d on p.sifra=d.sifra "
                        u"where d.kid='001' and d.dokid='"_qs + id + u'\'').replace(u'"', u'\''));
        const QDomNodeList lines = h.elementsByTagName(u"Stav"_qs);
        const QStringList stored = column(
            u"select r.sifra||'|'||round(r.izlaz,3)||'|'||coalesce(btrim(a.naziv),'') from rpromet r "
            u"left join artikli a on a.maska='000001' and a.sifra=r.sifra where r.kid='001' and r.dokid='"_qs
            + id + u"' order by r.dokstav"_qs);
        QCOMPARE(lines.size(), stored.size());
        for (int l = 0; l < lines.size(); ++l) {
            const QDomElement s = lines.at(l).toElement();
            QString expected = stored.at(l);
            expected.replace(u'"', u'\'');
            QCOMPARE(s.attribute(u"sifra"_qs) + u'|' + s.attribute(u"kolicina"_qs) + u'|'
                         + s.attribute(u"naziv"_qs),
                     expected);
            QVERIFY(!s.hasAttribute(u"sel"_qs) && !s.hasAttribute(u"oid"_qs));
        }
    }
    QVERIFY(fileText(path + u".xml"_qs).contains(u"Sok 'Jabuka' &amp; &lt;kruška&gt;; 1l"_qs));
}

void tst_DokExchange::csvReadBack()
{
    const QStringList ids = kExported;
    // A name ending in ".CSV" gets no second ending.
    const QString path = m_files.filePath(u"fakture.CSV"_qs);
    const QByteArray bytes = exportMarked("AsCsv", path, path);
    QVERIFY(!QFile::exists(path + u".csv"_qs));
    QVERIFY(bytes.endsWith("\r\n"));
    QVERIFY(bytes.contains("kru\xe7ka")); // "š" of the item name, code page 852
    const QStringList records = fromCodePage(bytes, 852).split(u"\r\n"_qs, Qt::SkipEmptyParts);

    // Each value record is as long as the names before it, and reads back as stored.
    QStringList names;
    QStringList kinds;
    int docs = 0;
    int lines = 0;
    QString broj;
    for (const QString &record : records) {
        const QStringList f = record.split(u';');
        const QString kind = f.first();
        if (kind == u"HN" || kind == u"BN") {
            names = f;
            continue;
        }
        QCOMPARE(f.size(), names.size());
        if (kind == u"HT" || kind == u"BT") {
            kinds = f;
            continue;
        }
        const auto field = [&](const char16_t *name) { return f.at(names.indexOf(QString::fromUtf16(name))); };
        QCOMPARE(field(u"klijent") + field(u"objekat") + field(u"vd"), u"001001200"_qs);
        if (kind == u"HV") {
            QVERIFY(!names.contains(u"stt"_qs));
            const QString &id = ids.at(docs++);
            broj = field(u"broj");
            QCOMPARE(broj, id.right(6));
            QCOMPARE(kinds.at(names.indexOf(u"datum"_qs)), u"D"_qs);
            QCOMPARE(field(u"datum"), scalar(u"select to_char(datum,'YYYYMMDD') from dokument where kid='001' and dokid='"_qs + id + u'\''));
            QString partner = scalar(u"select btrim(naziv) from partneri p join dokument d on p.sifra=d.sifra "
                                     u"where d.kid='001' and d.dokid='"_qs + id + u'\'');
            partner.replace(u'"', u'\'').replace(u';', u',').replace(u'\n', u' ');
            QCOMPARE(field(u"par_naziv"), partner);
            QCOMPARE(field(u"iznos"), scalar(u"select to_char(sum(round(izlaz*pcena,2)),'FM999999990.00') from rpromet "
                                              u"where kid='001' and dokid='"_qs + id + u'\''));
        } else {
            QCOMPARE(kind, u"BV"_qs);
            ++lines;
            QCOMPARE(field(u"broj"), broj);
            QVERIFY(!names.contains(u"sel"_qs) && !names.contains(u"oid"_qs));
            QCOMPARE(kinds.at(names.indexOf(u"kolicina"_qs)), u"N"_qs);
            QString item = scalar(u"select coalesce(btrim(naziv),'') from artikli where maska='000001' and sifra='"_qs
                                  + field(u"sifra") + u'\'');
            item.replace(u'"', u'\'').replace(u';', u',');
            QCOMPARE(field(u"naziv"), item);
            QCOMPARE(field(u"kolicina"),
                     scalar(u"select to_char(izlaz,'FM9999990.000') from rpromet where kid='001' and dokid='"_qs
                            + ids.at(docs - 1) + u"' and sifra='"_qs + field(u"sifra") + u'\''));
        }
    }
    QCOMPARE(docs, 2);
    QCOMPARE(QString::number(lines), scalar(u"select count(*) from rpromet where kid='001' and dokid in ('"_qs
                                            + ids.join(u"','"_qs) + u"')"_qs));
}

void tst_DokExchange::unwritableFileIsReported()
{
    // A folder nobody may write into; root may write anywhere but into /proc.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const QString folder = geteuid() == 0 ? u"/proc"_qs : dir.path();
    TDokDokument *w = openDocuments(kInvoices);
    QVERIFY(w);
    markDocuments(w, {kInvoice});
    for (const char *method : {"AsCsv", "AsXml"}) {
        const QString path = folder + u"/fakture"_qs;
        pickFile(m_modal, path);
        m_modal.answer(1);
        call(w, method);
        QVERIFY2(m_modal.seen().last().text.startsWith(u"Datoteka nije snimljena: "_qs),
                 qPrintable(m_modal.seen().last().text));
        QVERIFY(!QFile::exists(path + (qstrcmp(method, "AsCsv") == 0 ? u".csv"_qs : u".xml"_qs)));
    }
    // Cancelled: nothing is written and nothing said.
    pickFile(m_modal, QString());
    const qsizetype seen = m_modal.seen().size();
    call(w, "AsCsv");
    QCOMPARE(m_modal.seen().size(), seen + 1);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A refused line query or a value code page 852 cannot hold leaves no file, and the box says
// which.
void tst_DokExchange::exportRefusesWhatItCannotWrite_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("refuseLines");
    QTest::addColumn<QString>("shown");
    const QString lines = u"Stavke dokumenta 001200000001 nisu pročitane; datoteka nije snimljena.\r\n"_qs;
    QTest::newRow("csv, line query refused") << "AsCsv" << true << lines;
    QTest::newRow("xml, line query refused") << "AsXml" << true << lines;
    QTest::newRow("csv, a sign code page 852 lacks")
        << "AsCsv" << false
        << u"Sledeće vrednosti sadrže znake koje kodna strana 852 nema; datoteka nije snimljena:\r\n"
           u"001200000001 par_naziv: "_qs;
}

void tst_DokExchange::exportRefusesWhatItCannotWrite()
{
    QFETCH(QString, method);
    QFETCH(bool, refuseLines);
    QFETCH(QString, shown);
    const auto admin = m_db.connectAsSuperuser();
    QVERIFY(admin);
    const QString partner = u"(select sifra from dokument where kid='001' and dokid='001200000001')"_qs;
    if (!refuseLines)
        QVERIFY(exec(u"update partneri set naziv=btrim(naziv)||' €' where sifra="_qs + partner));
    TDokDokument *w = openDocuments(kInvoices);
    QVERIFY(w);
    markDocuments(w, kExported);
    if (refuseLines)
        QVERIFY(admin->exec(u"revoke select on posl2025.rpromet from "_qs + m_db.role()).ok);
    m_modal.answer(1);
    call(w, method.toLatin1().constData());
    if (refuseLines)
        QVERIFY(admin->exec(u"grant select on posl2025.rpromet to "_qs + m_db.role()).ok);
    else
        QVERIFY(exec(u"update partneri set naziv=replace(naziv, ' €', '') where sifra="_qs + partner));
    const QString text = m_modal.seen().last().text;
    QVERIFY2(text.startsWith(shown), qPrintable(text));
    QVERIFY2(refuseLines ? text.contains(u"rpromet"_qs) : text.endsWith(u" €"_qs), qPrintable(text));
    QVERIFY(QDir(m_files.path()).entryList({u"odbijeno*"_qs}).isEmpty());
}

ZPV_WEBENGINE_TEST_MAIN(tst_DokExchange)
#include "tst_dokexchange.moc"
