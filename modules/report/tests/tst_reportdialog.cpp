#include "report/testsupport/stampfixture.h"

#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "gui/gridmodel.h"
#include "gui/tdialog.h"
#include "gui/tdsbrowse.h"
#include "gui/testsupport/testsession.h"
#include "platform/folders.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"
#include "platform/modalservice.h"
#include "platform/sqltext.h"
#include "report/reportpreview.h"
#include "platform/testsupport/outsideprogram.h"

#include "gui/testsupport/windowtest.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace zpv;

namespace {

const char *kDialogClass = "zpv::reportdlg::TReportDlg";

QList<QWidget *> reportDialogs()
{
    QList<QWidget *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (QLatin1String(w->metaObject()->className()) == QLatin1String(kDialogClass) && w->isVisible())
            out << w;
    return out;
}

void trigger(QWidget *dialog, const char *key)
{
    auto *action = dialog->findChild<QAction *>(QLatin1String(key));
    QVERIFY2(action, key);
    action->trigger();
}

Dyn *dyn(QWidget *w) { return dynamic_cast<Dyn *>(w); }

} // namespace

class TestReportDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void opensAsItsMenuRowDoes();
    void savesEveryFormatAfterItsLogRow();
    void textParameterSelectsOnlyItsRows_data();
    void textParameterSelectsOnlyItsRows();
    void emptyListSaysThereIsNoReport();
    void failedEngineRunKeepsItsLogRow();
    void previewShowsTheDocumentWithStamp();
    void mailWithoutMailShowsTheReportsErrorOnce();
    void mailOpensTheMailDialogWithTheReport();
    void scriptWithoutInterpreterStopsTheAction();
    void refusedStepStopsTheAction_data();
    void refusedStepStopsTheAction();
    void twoWorkstationsTakeTwoLogNumbers();
    void definitionPuttingACallersValueRawIsRefused_data();
    void definitionPuttingACallersValueRawIsRefused();
    void searchIsBoundByTheDefinition_data();
    void searchIsBoundByTheDefinition();
    void sortIsBoundFromTheDefinitionsList_data();
    void sortIsBoundFromTheDefinitionsList();

private:
    QWidget *open(const QString &vd, const QString &vid, const Value &params = {});
    // Answers the next file dialog with a name typed by the user.
    void typeFileName(const QString &name);
    QString query(const QString &sql);
    // The CSV the dialog saves under a name the user types; empty when none was written.
    QString savedCsv(QWidget *dialog, const QString &name);
    // The partner codes of a partner list's CSV, in the printed order.
    static QStringList partnerCodes(const QString &csv);

    zpv::test::TestDatabase m_db;
    ScriptedModalService m_modal;
    QTemporaryDir m_dir;
};

void TestReportDialog::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // scratch tables, injected faults
    setModalService(&m_modal);
    QCOMPARE(zpv::test::TestSession::as(QStringLiteral("ADMIN")), QString());
}

void TestReportDialog::cleanup()
{
    for (QWidget *w : reportDialogs())
        delete w;
    QVERIFY2(m_modal.failures().isEmpty(), qPrintable(m_modal.failures().join(QLatin1Char('\n'))));
    QCOMPARE(m_modal.pending(), 0);
}

QString TestReportDialog::query(const QString &sql)
{
    const ExecOutcome out = m_db.connection()->exec(sql, false);
    return out.ok && out.result && out.result->rows() > 0 ? out.result->cell(0, 0).toDisplayString() : QString();
}

QWidget *TestReportDialog::open(const QString &vd, const QString &vid, const Value &params)
{
    const QList<QWidget *> before = reportDialogs();
    const Value args[] = {Value(vd), Value(vid), params, Value()};
    auto r = callByName(QStringLiteral("REPORT"), QStringLiteral("VIEWREPORT"), args);
    if (!r || !r->isNil())
        return nullptr;
    for (QWidget *w : reportDialogs())
        if (!before.contains(w))
            return w;
    return nullptr;
}

QStringList TestReportDialog::partnerCodes(const QString &csv)
{
    QStringList codes;
    static const QRegularExpression code(QStringLiteral("^\"?(\\d{5})\\b"));
    for (const QString &line : csv.split(u'\n')) {
        if (const auto m = code.match(line.trimmed()); m.hasMatch())
            codes << m.captured(1);
    }
    return codes;
}

QString TestReportDialog::savedCsv(QWidget *dialog, const QString &name)
{
    const QString typed = m_dir.filePath(name);
    QFile::remove(typed + QStringLiteral(".csv"));
    typeFileName(typed);
    trigger(dialog, "CSV");
    QFile csv(typed + QStringLiteral(".csv"));
    return csv.open(QIODevice::ReadOnly) ? QString::fromUtf8(csv.readAll()) : QString();
}

void TestReportDialog::typeFileName(const QString &name)
{
    m_modal.act([name](ModalRequest &req) {
        auto *dialog = qobject_cast<QFileDialog *>(req.dialog.data());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Snimi kao ..."));
        dialog->selectFile(name);
        static_cast<QDialog *>(dialog)->accept(); // the file dialog's own accept checks the name
    });
}

void TestReportDialog::opensAsItsMenuRowDoes()
{
    Value params = TType::newObject();
    TType::from(params)->set(u"Partner", Value(QStringLiteral("00003")));
    QWidget *first = open(QStringLiteral("PRIMER"), QStringLiteral("0"), params);
    QVERIFY(first);
    QCOMPARE(first->windowTitle(), QStringLiteral("PRIMER/0"));
    auto *grid = first->findChild<TDsBrowse *>();
    QVERIFY(grid);
    QCOMPARE(grid->model()->rowCount(), 2);
    QCOMPARE(grid->model()->index(0, 0).data().toString().trimmed(), QStringLiteral("PRIMER_SIFARNIK"));
    QCOMPARE(grid->model()->index(1, 1).data().toString().trimmed(), QStringLiteral("Primer dokumenta"));
    if (const QString shots = qEnvironmentVariable("ZPV_SCREENSHOT_DIR"); !shots.isEmpty()) {
        QVERIFY(QTest::qWaitForWindowExposed(first));
        test::saveScreenshot(first, QStringLiteral("report-dialog"));
    }
    // The dialog keeps its own copy of the caller's record.
    TType::from(params)->set(u"Partner", Value(QStringLiteral("99999")));
    Value copy;
    QVERIFY(dyn(first)->getMember(u"InpType", copy));
    QCOMPARE(TType::from(copy)->get(u"Partner").text(), QStringLiteral("00003"));
    // A second call opens a second dialog; a record of another kind is left out.
    QWidget *second = open(QStringLiteral("PRIMER"), QStringLiteral("0"), Value(QStringLiteral("text")));
    QVERIFY(second && second != first);
    QVERIFY(dyn(second)->getMember(u"InpType", copy));
    QCOMPARE(TType::from(copy)->count(), 0);
    // Stamp pressed and released again is off; Esc closes and destroys the dialog.
    trigger(second, "Pecat");
    Value on;
    QVERIFY(dyn(second)->getMember(u"lPecat", on) && on.logical());
    trigger(second, "Pecat");
    QVERIFY(dyn(second)->getMember(u"lPecat", on) && !on.logical());
    QPointer<QWidget> closing(second);
    QTest::keyClick(second, Qt::Key_Escape);
    QTRY_VERIFY(closing.isNull());
}

void TestReportDialog::savesEveryFormatAfterItsLogRow()
{
    QWidget *dialog = open(QStringLiteral("PRIMER"), QStringLiteral("0"));
    QVERIFY(dialog);
    // another user's row, as his own session wrote it
    QVERIFY(zpv::test::execAsOwner(QStringLiteral(
        "insert into korisnik_act_print (korisnik, id, tip) values ('02', 7, 'VIEW');")));
    const QStringList keys = {"Save", "PDF1", "PDF2", "SVG", "CSV", "TXT1", "TXT2", "HTML1", "HTML2", "XLS1", "XLS2", "WMF"};
    const QStringList exts = {"pdf", "pdf", "pdf", "svg", "csv", "txt", "txt", "htm", "htm", "xls", "xls", "wmf"};
    for (int i = 0; i < keys.size(); ++i) {
        const QString typed = m_dir.filePath(QStringLiteral("izvestaj%1").arg(i));
        typeFileName(i == 1 ? typed + QStringLiteral(".PDF") : typed);
        trigger(dialog, keys[i].toLatin1().constData());
        const QString written = typed + QLatin1Char('.') + exts[i];
        QVERIFY2(QFileInfo(written).size() > 0, qPrintable(written));
        QCOMPARE(query(QStringLiteral("select info from korisnik_act_print where korisnik='01' and id=%1;").arg(i + 1)),
                 QStringLiteral("FILE='%1'").arg(written));
    }
    QCOMPARE(query(QStringLiteral("select count(*) from korisnik_act_print where korisnik='01' and tip='SAVE' "
                                  "and sifra='PRIMER_SIFARNIK' and vd='PRIMER' and vid='0' and hid='RADNA-01';")),
             QStringLiteral("12"));
    QCOMPARE(
        query(QStringLiteral("select param from korisnik_act_print where korisnik='01' and id=1;")),
        QStringLiteral("KLIJENT='001'\r\nPOSLSHEMA='posl2025'\r\nKORISNIK='01'\r\n"));
    const auto pdf = zpv::test::runProgram(QStringLiteral("pdftotext"),
                                           {m_dir.filePath(QStringLiteral("izvestaj0.pdf")), QStringLiteral("-")});
    QVERIFY2(pdf.ok, qPrintable(pdf.error));
    const QString text = QString::fromUtf8(pdf.out);
    QVERIFY(text.contains(QStringLiteral("LISTA PARTNERA")));
    QVERIFY(text.contains(QStringLiteral("O'Brien trade")));
    QVERIFY(text.contains(QStringLiteral("Prva firma d.o.o.")));
    // A cancelled file dialog writes nothing and logs nothing.
    m_modal.answer(0);
    trigger(dialog, "CSV");
    QCOMPARE(query(QStringLiteral("select count(*) from korisnik_act_print where korisnik='01';")), QStringLiteral("12"));
}

void TestReportDialog::textParameterSelectsOnlyItsRows_data()
{
    QTest::addColumn<QString>("partner");
    QTest::addColumn<bool>("found");
    QTest::newRow("own row") << "00003" << true;
    QTest::newRow("closing the literal") << "00003' or '1'='1" << false;
    QTest::newRow("statement") << "x'; delete from partneri; --" << false;
}

void TestReportDialog::textParameterSelectsOnlyItsRows()
{
    QFETCH(QString, partner);
    QFETCH(bool, found);
    const QString partners = query(QStringLiteral("select count(*) from partneri;"));
    Value params = TType::newObject();
    TType::from(params)->set(u"Partner", Value(partner));
    QWidget *dialog = open(QStringLiteral("PRIMER"), QStringLiteral("0"), params);
    QVERIFY(dialog);
    Value ds;
    QVERIFY(dyn(dialog)->getMember(u"Ds", ds));
    const Value row[] = {Value(2)};
    callMethod(ds, u"GoTo", row);
    const QString text = savedCsv(dialog, QStringLiteral("dokument"));
    QVERIFY(text.contains(QStringLiteral("Usluga održavanja")));
    QCOMPARE(text.contains(QStringLiteral("Čačanska pekara")), found);
    QVERIFY(!text.contains(QStringLiteral("Alfa d.o.o.")));
    QCOMPARE(query(QStringLiteral("select count(*) from partneri;")), partners); // nothing ran besides
}

void TestReportDialog::emptyListSaysThereIsNoReport()
{
    QWidget *dialog = open(QStringLiteral("NEMA"), QStringLiteral("0"));
    QVERIFY(dialog);
    const QString before = query(QStringLiteral("select count(*) from korisnik_act_print;"));
    const int seen = int(m_modal.seen().size());
    for (const char *key : {"Print", "Save", "Mail"}) {
        m_modal.answer(1);
        trigger(dialog, key);
    }
    m_modal.answer(1);
    trigger(dialog, "HTML2");
    QCOMPARE(m_modal.seen().size(), seen + 4);
    for (int i = seen; i < seen + 4; ++i) {
        QCOMPARE(m_modal.seen()[i].title, QStringLiteral("Greška"));
        QCOMPARE(m_modal.seen()[i].text, QStringLiteral("Izveštaj ne postoji"));
    }
    QCOMPARE(query(QStringLiteral("select count(*) from korisnik_act_print;")), before);
}

void TestReportDialog::failedEngineRunKeepsItsLogRow()
{
    query(QStringLiteral("insert into vd_report (sifra, naziv, sadrzaj, skript) values ('LOS', 'Los izvestaj', '{\"bands\": [', '');"
                         "insert into vd_report_link (vd, vid, sifra, poredak) values ('TEST', '0', 'LOS', 1);"));
    QWidget *dialog = open(QStringLiteral("TEST"), QStringLiteral("0"));
    QVERIFY(dialog);
    const QDir temp(workDir(QStringLiteral("Temp")));
    const QStringList definitions = temp.entryList({QStringLiteral("*.rep")});
    const int seen = int(m_modal.seen().size());
    m_modal.answer(1);
    trigger(dialog, "Print");
    QCOMPARE(m_modal.seen().size(), seen + 1);
    const ModalRequest &box = m_modal.seen().last();
    QCOMPARE(box.title, QStringLiteral("Greška"));
    QVERIFY2(box.text.startsWith(QStringLiteral("Greška pri izvršavanju reporta\r\nDefinicija\r\n")), qPrintable(box.text));
    QCOMPARE(query(QStringLiteral("select tip || '|' || info || '|' || naziv from korisnik_act_print "
                                  "where sifra='LOS' order by id desc limit 1;")),
             QStringLiteral("VIEW||Los izvestaj"));
    // The action's definition file is gone.
    QCOMPARE(temp.entryList({QStringLiteral("*.rep")}), definitions);
}

void TestReportDialog::previewShowsTheDocumentWithStamp()
{
    QWidget *dialog = open(QStringLiteral("PRIMER"), QStringLiteral("0"));
    QVERIFY(dialog);
    Value ds;
    QVERIFY(dyn(dialog)->getMember(u"Ds", ds));
    const Value row[] = {Value(2)};
    callMethod(ds, u"GoTo", row);
    QVERIFY(reportcheck::addStampAndSignature(m_db.connectAsSuperuser()));
    trigger(dialog, "Pecat");
    trigger(dialog, "Potpis");
    int pages = 0;
    bool stampShown = false;
    QString title;
    m_modal.act([&](ModalRequest &req) {
        auto *preview = qobject_cast<report::ReportPreview *>(req.dialog.data());
        QVERIFY(preview);
        title = preview->windowTitle();
        pages = preview->pageCount();
        // The stamp's blue ring lies in the page's lower left quarter.
        const QImage page = preview->pageImage(0, 1.0);
        for (int y = page.height() / 2; y < page.height() && !stampShown; y += 2)
            for (int x = 0; x < page.width() / 3 && !stampShown; x += 2)
                stampShown = qBlue(page.pixel(x, y)) > 150 && qRed(page.pixel(x, y)) < 100;
        const QString shots = qEnvironmentVariable("ZPV_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            preview->resize(860, 1000);
            QTest::qWait(50);
            test::saveScreenshot(preview, QStringLiteral("report-preview-document"));
        }
        preview->accept();
    });
    trigger(dialog, "Print");
    QCOMPARE(title, QStringLiteral("Primer dokumenta"));
    QCOMPARE(pages, 1);
    // Logged as a preview; the toggles are not among the logged parameters.
    QCOMPARE(query(QStringLiteral("select tip || '|' || info || '|' || (param like '%PECAT%') from korisnik_act_print "
                                  "where sifra='PRIMER_DOKUMENT' order by id desc limit 1;")),
             QStringLiteral("VIEW||false"));
    QVERIFY(stampShown);
}

// Without MAIL in the modules folder the loader's words reach the user once, in the report's
// own error box; the attachment does not outlive the action.
void TestReportDialog::mailWithoutMailShowsTheReportsErrorOnce()
{
    if (FunctionRegistry::find(u"MAIL", u"SENDMAIL"))
        QSKIP("MAIL was loaded before");
    QWidget *dialog = open(QStringLiteral("PRIMER"), QStringLiteral("0"));
    QVERIFY(dialog);
    const qsizetype before = m_modal.seen().size();
    {
        QTemporaryDir noModules;
        setModulesDirForTest(noModules.path());
        const auto restore = qScopeGuard([] { setModulesDirForTest(QString()); });
        m_modal.answer(1);
        trigger(dialog, "Mail");
    }
    QCOMPARE(m_modal.seen().size(), before + 1);
    QCOMPARE(m_modal.seen().last().text,
             QStringLiteral("Greška pri izvršavanju reporta\r\nSENDMAIL\r\n"
                            "Biblioteka \"MAIL\" nije pronađena ili se ne može učitati."));
    const QString info = query(QStringLiteral(
        "select info from korisnik_act_print where tip='MAIL' order by id desc limit 1;"));
    QVERIFY2(info.endsWith(QStringLiteral("/Report.pdf'")), qPrintable(info));
    QVERIFY(!QFile::exists(info.mid(12).chopped(1)));
}

void TestReportDialog::mailOpensTheMailDialogWithTheReport()
{
    QWidget *dialog = open(QStringLiteral("PRIMER"), QStringLiteral("0"));
    QVERIFY(dialog);
    const qsizetype before = m_modal.seen().size();
    // While the mail dialog is open, the report's files are the user's alone.
    QStringList modes;
    m_modal.act([&](ModalRequest &r) {
        const auto mode = [](const QString &path) {
            return QString::number(int(QFileInfo(path).permissions() & 0x0777), 16);
        };
        const QString attachment = query(QStringLiteral(
            "select substr(info, 13, length(info) - 13) from korisnik_act_print "
            "where tip='MAIL' order by id desc limit 1;"));
        const QDir temp(workDir(QStringLiteral("Temp")));
        modes << mode(temp.path()) << mode(QFileInfo(attachment).path()) << mode(attachment);
        for (const QString &definition : temp.entryList({QStringLiteral("*.rep")}))
            modes << mode(temp.filePath(definition));
        auto *mail = qobject_cast<gui::TDialog *>(r.dialog.data());
        QVERIFY(mail);
        mail->setModalResult(Value(2));
    });
    trigger(dialog, "Mail");
#ifdef Q_OS_UNIX
    QCOMPARE(modes, (QStringList{"700", "700", "600", "600"}));
#endif
    // The report went to the mail dialog of MAIL, with no error box on the way.
    bool mailDialog = false;
    for (qsizetype i = before; i < m_modal.seen().size(); ++i) {
        const ModalRequest &r = m_modal.seen().at(i);
        QVERIFY2(!r.text.startsWith(QStringLiteral("Greška pri izvršavanju reporta")), qPrintable(r.text));
        mailDialog = mailDialog || r.kind == ModalRequest::Kind::Dialog;
    }
    QVERIFY(mailDialog);
    const QString info = query(QStringLiteral("select info from korisnik_act_print where tip='MAIL' order by id desc limit 1;"));
    QVERIFY2(info.startsWith(QStringLiteral("ATTACHFILE='")) && info.endsWith(QStringLiteral("/Report.pdf'")), qPrintable(info));
    // The attachment lived only for the action.
    const QString attachment = info.mid(12).chopped(1);
    QVERIFY(!QFile::exists(attachment));
}

void TestReportDialog::scriptWithoutInterpreterStopsTheAction()
{
    if (resolveFunction(QStringLiteral("INTERPRETER"), QStringLiteral("RUNSCRIPT")))
        QSKIP("the script interpreter is built: its own tests run report scripts");
    query(QStringLiteral("insert into vd_report (sifra, naziv, sadrzaj, skript) "
                         "select 'SKRIPTA', 'Sa skriptom', sadrzaj, 'OutParam:Ok := .T.' from vd_report where sifra='PRIMER_SIFARNIK';"
                         "insert into vd_report_link (vd, vid, sifra, poredak) values ('SKRIPTA', '0', 'SKRIPTA', 1);"));
    QWidget *dialog = open(QStringLiteral("SKRIPTA"), QStringLiteral("0"));
    QVERIFY(dialog);
    m_modal.answer(1);
    trigger(dialog, "Print");
    const ModalRequest &box = m_modal.seen().last();
    QCOMPARE(box.title, QStringLiteral("Greška"));
    QVERIFY2(box.text.contains(QStringLiteral("INTERPRETER")), qPrintable(box.text));
    // The script could not say Ok: no log row, no engine.
    QCOMPARE(query(QStringLiteral("select count(*) from korisnik_act_print where sifra='SKRIPTA';")), QStringLiteral("0"));
}

void TestReportDialog::refusedStepStopsTheAction_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("repair");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("fileAsked");
    QTest::newRow("definition read refused")
        << "alter table root.vd_report rename column skript to skript_x;"
        << "alter table root.vd_report rename column skript_x to skript;"
        << "Definicija izveštaja nije pročitana." << "skript" << false;
    QTest::newRow("log row refused")
        << "create function public.kvar() returns trigger language plpgsql as $$ begin "
           "raise exception 'kvar u dnevniku'; end $$; create trigger kvar before insert on "
           "root.korisnik_act_print for each row execute function public.kvar();"
        << "drop trigger kvar on root.korisnik_act_print; drop function public.kvar();"
        << "Akcija nije upisana u dnevnik štampe." << "kvar u dnevniku" << true;
}

void TestReportDialog::refusedStepStopsTheAction()
{
    QFETCH(QString, fault);
    QFETCH(QString, repair);
    QFETCH(QString, sentence);
    QFETCH(QString, server);
    QFETCH(bool, fileAsked);
    QWidget *dialog = open(QStringLiteral("PRIMER"), QStringLiteral("0"));
    QVERIFY(dialog);
    const auto admin = m_db.connectAsSuperuser();
    QVERIFY(admin && admin->exec(fault).ok);
    const QString before = query(QStringLiteral("select count(*) from korisnik_act_print;"));
    const QString typed = m_dir.filePath(QStringLiteral("odbijeno"));
    if (fileAsked)
        typeFileName(typed);
    const qsizetype seen = m_modal.seen().size();
    m_modal.answer(1);
    trigger(dialog, "CSV");
    const bool repaired = admin->exec(repair).ok;
    QVERIFY(repaired);
    QCOMPARE(m_modal.seen().size(), seen + (fileAsked ? 2 : 1));
    const ModalRequest &box = m_modal.seen().last();
    QCOMPARE(box.title, QStringLiteral("Greška"));
    QVERIFY2(box.text.startsWith(sentence + QStringLiteral("\r\n")) && box.text.contains(server), qPrintable(box.text));
    QVERIFY(!QFile::exists(typed + QStringLiteral(".csv")));
    QCOMPARE(query(QStringLiteral("select count(*) from korisnik_act_print;")), before);
}

void TestReportDialog::twoWorkstationsTakeTwoLogNumbers()
{
    // Another workstation of the same user writes its log row and keeps its transaction open.
    const QString next = query(QStringLiteral("select coalesce(max(id), 0) + 1 from korisnik_act_print where korisnik='01';"));
    if (!zpv::test::requireProgram(QStringLiteral("psql")))
        return;
    QProcess other;
    other.start(QStringLiteral("psql"),
                {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-d"), m_db.name(), QStringLiteral("-c"),
                 QStringLiteral("begin; insert into root.korisnik_act_print (korisnik, id, tip) values ('01', %1, 'DRUGA'); "
                                "select pg_sleep(2); commit;").arg(next)});
    QVERIFY(other.waitForStarted());
    const auto admin = m_db.connectAsSuperuser();
    QVERIFY(admin);
    bool holding = false;
    for (int i = 0; i < 500 && !holding; ++i) {
        const ExecOutcome out = admin->exec(QStringLiteral("select count(*) from pg_stat_activity where query like '%pg_sleep(2)%' "
                                                           "and state='active' and pid<>pg_backend_pid();"));
        holding = out.ok && out.result && out.result->rawText(0, 0) == QLatin1String("1");
        if (!holding)
            QTest::qWait(10);
    }
    QVERIFY(holding);
    QWidget *dialog = open(QStringLiteral("PRIMER"), QStringLiteral("0"));
    QVERIFY(dialog);
    const QString typed = m_dir.filePath(QStringLiteral("paralelno"));
    typeFileName(typed);
    trigger(dialog, "CSV");
    QVERIFY(other.waitForFinished());
    QCOMPARE(other.exitCode(), 0);
    QVERIFY(QFile::exists(typed + QStringLiteral(".csv")));
    QCOMPARE(query(QStringLiteral("select string_agg(tip, ',' order by id) from korisnik_act_print "
                                  "where korisnik='01' and id >= %1;").arg(next)),
             QStringLiteral("DRUGA,SAVE"));
}

// A definition whose SQL would put a caller's value into the statement as text is refused
// before anything runs: a typed value, a condition or an order handed as text, and a value
// the report's own script hands on.
void TestReportDialog::definitionPuttingACallersValueRawIsRefused_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("byScript");
    QTest::newRow("typed value") << "from partneri a where" << "from partneri a where a.sifra=@Partner and" << "Partner"
                                 << false;
    QTest::newRow("condition text") << "from partneri a where" << "from partneri a where true @Filter and" << "Filter"
                                    << false;
    QTest::newRow("order text") << "order by case" << "order by @Sort, case" << "Sort" << false;
    QTest::newRow("a value the report's script hands on")
        << "from partneri a where" << "from partneri a where a.sifra=@Partner and" << "Partner" << true;
}

void TestReportDialog::definitionPuttingACallersValueRawIsRefused()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, name);
    QFETCH(bool, byScript);
    const QString hostile = QStringLiteral("'00003' or true; delete from partneri; --");
    // A script may ask the user itself: what it hands on is held to the same rule.
    const QString script = byScript ? QStringLiteral("OutParam:%1 := \"%2\"\r\nOutParam:Ok := .T.").arg(name, hostile)
                                    : QString();
    query(QStringLiteral("delete from vd_report_link where sifra='SIROVO'; delete from vd_report where sifra='SIROVO';"
                         "insert into vd_report (sifra, naziv, sadrzaj, skript) select 'SIROVO', 'Sirovo', "
                         "replace(sadrzaj, %1, %2), %3 from vd_report where sifra='PRIMER_SIFARNIK';"
                         "insert into vd_report_link (vd, vid, sifra, poredak) values ('SIROVO', '0', 'SIROVO', 1);")
              .arg(sql::literal(Value(from)), sql::literal(Value(to)), sql::literal(Value(script))));
    QVERIFY(query(QStringLiteral("select sadrzaj from vd_report where sifra='SIROVO';")).contains(u'@' + name));
    const QString partners = query(QStringLiteral("select count(*) from partneri;"));
    Value params = TType::newObject();
    if (!byScript)
        TType::from(params)->set(name, Value(hostile));
    QWidget *dialog = open(QStringLiteral("SIROVO"), QStringLiteral("0"), params);
    QVERIFY(dialog);
    const QString before = query(QStringLiteral("select count(*) from korisnik_act_print;"));
    m_modal.answer(1);
    trigger(dialog, "Print");
    const ModalRequest &box = m_modal.seen().last();
    QCOMPARE(box.title, QStringLiteral("Greška"));
    QCOMPARE(box.text, QStringLiteral("Izveštaj SIROVO umeće vrednost @%1 kao tekst naredbe; vrednosti se navode sa $.").arg(name));
    QCOMPARE(query(QStringLiteral("select count(*) from korisnik_act_print;")), before);
    QCOMPARE(query(QStringLiteral("select count(*) from partneri;")), partners);
}

// The example list's condition is its own: the searched text is a value it binds, so it
// finds a code or a part of the name (case and accents ignored, "%" and "_" plain letters)
// and nothing a quote or a statement would add. What it finds is asked of the server through
// a bound parameter and a plain substring search.
void TestReportDialog::searchIsBoundByTheDefinition_data()
{
    QTest::addColumn<QString>("search");
    QTest::newRow("none") << QString();
    QTest::newRow("code") << "00003";
    QTest::newRow("part of a name") << "d.o.o";
    QTest::newRow("wildcards are letters") << "50%_";
    QTest::newRow("closing the literal") << "00003' or '1'='1";
    QTest::newRow("statement") << "x'; delete from partneri; --";
    QTest::newRow("backslash and comment") << "\\' /* -- @Search $Search";
}

void TestReportDialog::searchIsBoundByTheDefinition()
{
    QFETCH(QString, search);
    // Decoys a wildcard left unescaped would also find.
    query(QStringLiteral("insert into partneri (sifra, naziv) values ('90001', 'Popust 50%_ odmah'), "
                         "('90002', 'Popust 50XY odmah'), ('90003', 'Popust 5000 odmah') on conflict do nothing;"));
    const QString partners = query(QStringLiteral("select count(*) from partneri;"));
    Value params = TType::newObject();
    TType::from(params)->set(u"Search", search.isEmpty() ? Value() : Value(search));
    QWidget *dialog = open(QStringLiteral("PRIMER"), QStringLiteral("0"), params);
    QVERIFY(dialog);
    const QStringList codes = partnerCodes(savedCsv(dialog, QStringLiteral("pretraga")));
    const ExecOutcome expected = m_db.connection()->execParams(
        QStringLiteral("select coalesce(string_agg(sifra, ',' order by sifra), '') from partneri "
                       "where $1 = '' or sifra = $1 or strpos(upper(to_ascii(naziv)), upper(to_ascii($1))) > 0"),
        {search});
    QVERIFY(expected.ok && expected.result);
    QCOMPARE(codes.join(u','), expected.result->cell(0, 0).toDisplayString());
    QCOMPARE(query(QStringLiteral("select count(*) from partneri;")), partners);
}

// The list's order is a value the definition looks up among its columns: a listed one orders
// the rows, anything else (statement text too) keeps the order by code.
void TestReportDialog::sortIsBoundFromTheDefinitionsList_data()
{
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("order");
    QTest::newRow("name descending") << "a.naziv desc" << "naziv desc, sifra";
    QTest::newRow("place") << "a.mesto asc" << "mesto, sifra";
    QTest::newRow("not listed") << "a.adresa" << "sifra";
    QTest::newRow("statement text") << "1; delete from partneri; --" << "sifra";
}

void TestReportDialog::sortIsBoundFromTheDefinitionsList()
{
    QFETCH(QString, sort);
    QFETCH(QString, order);
    const QString partners = query(QStringLiteral("select count(*) from partneri;"));
    Value params = TType::newObject();
    TType::from(params)->set(u"Sort", Value(sort));
    QWidget *dialog = open(QStringLiteral("PRIMER"), QStringLiteral("0"), params);
    QVERIFY(dialog);
    const QStringList codes = partnerCodes(savedCsv(dialog, QStringLiteral("redosled")));
    QCOMPARE(codes.join(u','), query(QStringLiteral("select string_agg(sifra, ',' order by %1) from partneri;").arg(order)));
    QCOMPARE(query(QStringLiteral("select count(*) from partneri;")), partners);
}

QTEST_MAIN(TestReportDialog)
#include "tst_reportdialog.moc"
