#include "reportparams.h"
#include "gui/message.h"
#include "treportdlg.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "platform/sqltext.h"
#include "gui/calldeliverable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/browserservices.h"
#include "gui/tdsbrowse.h"
#include "gui/gridview.h"
#include "platform/errorhandler.h"
#include "platform/folders.h"
#include "platform/globals.h"
#include "platform/modalservice.h"
#include "report/reportengine.h"
#include "report/reporterror.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace zpv::reportdlg {

namespace {

const QString kDefinitionQuery =
    QStringLiteral("select sadrzaj, skript from vd_report where sifra=$1;");

// The row's number is the server's, taken under a lock of the user (two workstations of one
// user never take the same one).
// A session without a user is refused (NOT NULL), a workstation without a name logged without one.
const QString kLogInsert = QStringLiteral(
    "insert into korisnik_act_print (korisnik,hid,sifra,naziv,vd,vid,param,tip,info,vreme)"
    " values (nullif($1, ''), nullif($2, ''), $3, $4, $5, $6, $7, $8, $9, now()::timestamp);");

// A path as the log keeps it: backslashes doubled, then in single quotes with quotes doubled.
// It is a text of the log row, not SQL: the row gets it as a value.
QString logPath(const QString &prefix, const QString &path)
{
    QString text = path;
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("''"));
    return prefix + QLatin1Char('\'') + text + QLatin1Char('\'');
}

// The file of one action's definition: the user's own folder, a name nobody else has.
QString newDefinitionFile()
{
    return uniqueFileName(workDir(QStringLiteral("Temp")), QStringLiteral("Report"), QStringLiteral(".rep"));
}

} // namespace

bool TReportDlg::current(Chosen &chosen) const
{
    if (!m_ds || m_ds->rowCount() == 0)
        return false;
    chosen.sifra = m_ds->get(Value(QStringLiteral("sifra"))).text().trimmed();
    chosen.naziv = m_ds->get(Value(QStringLiteral("naziv"))).text().trimmed();
    return true;
}

Value TReportDlg::compose(const QString &definitionFile, const QString &sifra, const QString &naziv, bool pdfFonts)
{
    QByteArray definition;
    QString script;
    // A refused read is no empty definition: the action stops with the server's words.
    const auto read = shownQuery(nullptr, kDefinitionQuery, {sifra},
                                 QStringLiteral("Definicija izveštaja nije pročitana."));
    if (!read)
        return Value();
    if (read.value()->rows() == 0) {
        showFailure(QStringLiteral("Izveštaj ne postoji"));
        return Value();
    }
    definition = read.value()->cell(0, 0).text().toUtf8();
    script = read.value()->cell(0, 1).text();
    // The caller's values, and after the report's script the values it hands on (it may have
    // asked the user for some), reach the definition's SQL only as literals.
    const auto putsRaw = [&](const Value &record) {
        const TType *values = TType::from(record);
        QStringList names;
        for (int i = 0; values && i < values->count(); ++i)
            names << values->nameAt(i);
        const QStringList raw = rawCallerValues(definition, names);
        if (!raw.isEmpty())
            showFailure(
                QStringLiteral(
                    "Izveštaj %1 umeće vrednost @%2 kao tekst naredbe; vrednosti se navode sa $.")
                    .arg(sifra, raw.first()));
        return !raw.isEmpty();
    };
    if (putsRaw(inpType))
        return Value();
    if (pdfFonts)
        definition = pdfFontDefinition(definition);

    Value output = TType::newObject();
    TType::from(output)->setData(TType::from(inpType)->getData());
    if (!script.trimmed().isEmpty()) {
        Value input = TType::newObject();
        TType::from(input)->set(u"Parent", member(globalVariable(u"SysApp"), u"DeskTop"));
        TType::from(input)->set(u"Owner", objectValue(this));
        TType::from(input)->set(u"Title", Value(naziv));
        const Value args[] = {Value(script), input, output};
        gui::callDeliverable(this, QStringLiteral("INTERPRETER"), QStringLiteral("RUNSCRIPT"),
                             args);
    } else {
        TType::from(output)->set(u"Ok", Value(true));
    }
    if (putsRaw(output))
        return Value();
    QFile::remove(definitionFile);
    QFile file(definitionFile);
    if (createPrivateFile(definitionFile) && file.open(QIODevice::WriteOnly))
        file.write(definition);
    return TType::from(output)->getData();
}

Result<std::unique_ptr<report::ReportEngine>> TReportDlg::report(const QString &definitionFile, const QString &title,
                                                                const Value &pairs)
{
    auto engine = std::make_unique<report::ReportEngine>();
    engine->setTitle(title);
    if (auto r = engine->setFileName(definitionFile); !r)
        return r.error();
    // The program's own connection: no second login, no password handed on.
    engine->setConnection(defaultConnection());
    setEngineParams(*engine, currentSession(), lPecat, lPotpis, pairs);
    return engine;
}

QString TReportDlg::makeParam(const Value &pairs) const
{
    return reportdlg::makeParam(currentSession(), pairs);
}

bool TReportDlg::logAction(const Chosen &chosen, const QString &tip, const QString &info, const Value &pairs)
{
    const Session session = currentSession();
    // The log is the record of what left the program: no row, no output.
    return shownWrite(nullptr, kLogInsert,
                      {boundText(session.korisnik), boundText(session.hid), chosen.sifra,
                       chosen.naziv, vd, vid, makeParam(pairs), tip, info},
                      QStringLiteral("Akcija nije upisana u dnevnik štampe."))
        .ok();
}

QString TReportDlg::askOutputPath(const QString &extension)
{
    const QString saved = QDir::currentPath();
    QFileDialog dialog(this, QStringLiteral("Snimi kao ..."));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("%1 Fajl (*.%1)").arg(extension));
    dialog.selectFile(QStringLiteral("Izvestaj"));
    ModalRequest request;
    request.kind = ModalRequest::Kind::FileDialog;
    request.title = dialog.windowTitle();
    request.dialog = &dialog;
    QString chosen;
    if (modalService().run(request, [&dialog] { return dialog.exec(); }) == QDialog::Accepted
        && !dialog.selectedFiles().isEmpty())
        chosen = dialog.selectedFiles().constFirst();
    else if (request.payload.canConvert<QString>())
        chosen = request.payload.toString();
    QDir::setCurrent(saved);
    return chosen.isEmpty() ? QString() : outputPath(chosen, extension);
}

void TReportDlg::showEngineError(const Error &error)
{
    showFailure(QStringLiteral("Greška pri izvršavanju reporta\r\n") + report::operationOf(error) +
                QStringLiteral("\r\n") + report::descriptionOf(error));
}

void TReportDlg::runAction(Kind kind, const QString &formatKey)
{
    Chosen chosen;
    if (!current(chosen)) {
        showFailure(QStringLiteral("Izveštaj ne postoji"));
        return;
    }
    const SaveFormat *format = kind == Kind::Save ? saveFormat(formatKey) : nullptr;
    if (kind == Kind::Save && !format)
        return;
    const bool pdfFonts = kind == Kind::Mail || (format && format->pdfFonts);
    const QString definitionFile = newDefinitionFile();
    // Each action has its own definition file, so none is left for a later one to replace.
    const std::unique_ptr<const QString, void (*)(const QString *)> removeDefinition(
        &definitionFile, [](const QString *path) { QFile::remove(*path); });
    const Value pairs = compose(definitionFile, chosen.sifra, chosen.naziv, pdfFonts);
    Value okValue;
    for (int i = 0; i < pairs.size(); ++i)
        if (pairs.at(i).at(0).text().compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0)
            okValue = pairs.at(i).at(1);
    if (!okValue.logical())
        return;

    QString output, info, tip = QStringLiteral("VIEW");
    QString mailFolder;
    if (kind == Kind::Save) {
        output = askOutputPath(QString::fromLatin1(format->extension));
        if (output.isEmpty())
            return;
        tip = QStringLiteral("SAVE");
        info = logPath(QStringLiteral("FILE="), output);
    } else if (kind == Kind::Mail) {
        // The attachment keeps its plain name inside a folder of this action alone.
        mailFolder = uniqueFileName(workDir(QStringLiteral("Temp")), QStringLiteral("Mail"), QString());
        output = mailFolder + QStringLiteral("/Report.pdf");
        if (!makePrivateDir(mailFolder) || !createPrivateFile(output)) {
            showEngineError(report::reportError(
                QStringLiteral("SaveToPdf"),
                QStringLiteral("Privremeni fajl %1 se ne može napraviti.").arg(output)));
            QDir().rmdir(mailFolder);
            return;
        }
        tip = QStringLiteral("MAIL");
        info = logPath(QStringLiteral("ATTACHFILE="), output);
    }
    if (!logAction(chosen, tip, info, pairs)) {
        if (kind == Kind::Mail)
            QDir().rmdir(mailFolder);
        return;
    }

    {
        ErrorTrap trap;
        Result<void> done;
        auto engine = report(definitionFile, chosen.naziv, pairs);
        if (!engine) {
            done = engine.error();
        } else if (kind == Kind::View) {
            done = (*engine)->execute(this);
        } else if (kind == Kind::Save) {
            done = (*engine)->calcReport();
            if (done)
                done = format->save(**engine, output);
        } else {
            done = (*engine)->calcReport();
            if (done)
                done = (*engine)->saveToPdf(output, false);
            if (done) {
                const Value args[] = {objectValue(this), Value(QString()),
                                      Value(chosen.sifra + QLatin1Char(':') + chosen.naziv),
                                      Value(QStringLiteral("Prilog: PDF dokument")), Value(output)};
                if (auto sent = gui::callDeliverable(gui::PassError, QStringLiteral("MAIL"),
                                                     QStringLiteral("SENDMAIL"), args);
                    !sent)
                    done = report::reportError(QStringLiteral("SENDMAIL"), sent.error().message);
            }
        }
        if (done && trap.failed())
            done = report::reportError(trap.info().operation, trap.info().description);
        if (!done)
            showEngineError(done.error());
    }
    if (kind == Kind::Mail) {
        QFile::remove(output);
        QDir().rmdir(mailFolder);
    }
}

void TReportDlg::print()
{
    runAction(Kind::View, {});
    activateWindow();
    if (m_brw && m_brw->view())
        m_brw->view()->setFocus();
}

void TReportDlg::mnuClick(const QString &key)
{
    runAction(Kind::Save, key);
}

void TReportDlg::saveAs(const QString &key)
{
    runAction(Kind::Save, key);
}

void TReportDlg::mail()
{
    runAction(Kind::Mail, {});
}

} // namespace zpv::reportdlg
