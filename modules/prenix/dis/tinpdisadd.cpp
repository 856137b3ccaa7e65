// The download action of the supplier documents window: a day's invoices from the partner's
// service or a dispatch note from a file, staged in one transaction.
#include "modules/prenix/dis/tinpdis.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/browserservices.h"
#include "gui/message.h"
#include "gui/tdsbrowse.h"
#include "gui2/fieldcontrol.h"
#include "gui2/tdialogedit.h"
#include "modules/prenix/dis/disconfig.h"
#include "modules/prenix/dis/disformat.h"
#include "modules/prenix/dis/disservice.h"
#include "modules/prenix/dis/disstage.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/codeblock.h"
#include "platform/settingsstore.h"

#include <QFile>
#include <QFileDialog>

namespace zpv::prenix {

using namespace sifarnik;

namespace {

// The firm's access code from the server's store; the settings row holds only a mark.
QString accessCode(const QString &firm, const QString &stored)
{
    const Result<ResultPtr> r = shownQuery(nullptr, QStringLiteral("select funkcije.dis_pristupni_kod($1);"), {firm});
    const QString code = r && r.value()->exist() ? r.value()->cell(0, 0).text() : QString();
    return code.isEmpty() ? stored : code;
}

int requestSeconds()
{
    bool ok = false;
    const int s = settingsStore().read(applicationKey(), QStringLiteral("dis.timeout")).toInt(&ok);
    return ok && s > 0 ? s : 60;
}

void stagingFailed(const Error &error)
{
    showFailure(error);
    gui::warning(QStringLiteral("Operacija nije uspela"), QStringLiteral("Upozorenje"));
}

} // namespace

void TInpDis::add()
{
    const QString firm = currentFirm();
    if (!TType::from(m_cfg)->get(u"Ok").logical()) {
        gui::warning(u"Postavka na lokaciji 'websvc.dis."_qs + firm + u"' nije nadjena."_qs,
                     u"Upozorenje"_qs);
        return;
    }
    modina2::TDialogEdit dlg(this);
    dlg.setTitle(QStringLiteral("Uvoz dokumenata na dan"));
    paleGreen(&dlg);
    const auto field = [&dlg](const QString &name, const Value &start, const Value &source, const QString &caption,
                              const Value &picture = {}, const Value &focusOut = {}) {
        const Value args[] = {name, start, source, caption, Value(), Value(), picture, Value(), Value(), focusOut};
        dlg.addCtrl(args);
    };
    // Leaving the kind: the numbering place and number only for a dispatch note.
    const Value kindLeft = makeBlock([&dlg](std::span<const Value>) {
        auto *field = dynamic_cast<modina2::FieldControl *>(dlg.controlDyn(dlg.idByItem(Value(u"arrVd"_qs))));
        const Value chosen = field ? field->getData() : Value();
        const TType *kind = TType::from(chosen);
        const bool note = kind && kind->get(u"Id").text() != u"250";
        for (const char *name : {"strMb", "strBroj"})
            dlg.control(dlg.idByItem(Value(QString::fromLatin1(name))))->setEnabled(note);
        return Value();
    });
    field(u"arrVd"_qs, Value(u"250"_qs),
          Value::list(Value::list(u"250 - Racun"_qs, u"250"_qs), Value::list(u"604 - Otpremnica"_qs, u"604"_qs)),
          u"Vrsta dokumenta"_qs, {}, kindLeft);
    field(u"strMb"_qs, blanks(3), {}, u"Mesto brojanja"_qs, Value(u"@N"_qs));
    field(u"strBroj"_qs, blanks(6), {}, u"Broj"_qs, Value(u"@N"_qs));
    field(u"datDatum"_qs, Value(QDate::currentDate()), {}, u"Datum"_qs);
    dlg.create();
    dlg.control(dlg.idByItem(Value(u"strMb"_qs)))->setEnabled(false);
    dlg.control(dlg.idByItem(Value(u"strBroj"_qs)))->setEnabled(false);
    centerOn(&dlg, this);
    if (!dlg.showModal())
        return;
    const Value record = dlg.getData();
    const TType &data = *TType::from(record);
    const Value chosen = data.get(u"arrVd");
    const TType *kind = TType::from(chosen);
    const QString vd = kind ? kind->get(u"Id").text() : QString();
    const QDate day = data.get(u"datDatum").date();
    if (vd == u"250")
        downloadDay(day);
    else if (!vd.isEmpty())
        importFile(vd, data.get(u"strMb").text(), data.get(u"strBroj").text(), day);
}

void TInpDis::downloadDay(const QDate &day)
{
    const QString firm = currentFirm();
    const TType &cfg = *TType::from(m_cfg);
    DisRequest request;
    request.url = cfg.get(u"Url").text().trimmed();
    request.operation = cfg.get(u"Met").text().trimmed();
    request.ns = cfg.get(u"Ns").text().trimmed();
    if (request.ns.isEmpty())
        request.ns = QStringLiteral("http://tempuri.org/");
    request.code = accessCode(firm, cfg.get(u"Kod").text());
    request.day = day;
    request.totalSeconds = requestSeconds();
    const Result<HttpReply> reply = fetchDay(request, this);
    if (!reply) {
        gui::warning(reply.error().message, QStringLiteral("Paznja"));
        return;
    }
    const Result<QList<DisLine>> lines = readAnswer(reply->body, day, reply->status);
    if (!lines) {
        gui::warning(lines.error().message, QStringLiteral("Upozorenje"));
        return;
    }
    if (const Result<void> r = stageDay(firm, day, *lines); !r) {
        stagingFailed(r.error());
        return;
    }
    m_dsHdr->refresh();
    m_brwHdr->refreshAll();
    dsp();
}

void TInpDis::importFile(const QString &kind, const QString &place, const QString &number, const QDate &day)
{
    QFileDialog files(this, QStringLiteral("Ucitaj podatke iz"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptOpen);
    files.setFileMode(QFileDialog::ExistingFile);
    files.setNameFilters({QStringLiteral("CSV - Fajl (*.csv)")});
    const QString path = gui::runFileDialog(files);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        gui::warning(
            QStringLiteral("Fajl %1 se ne može pročitati: %2").arg(path, file.errorString()),
            QStringLiteral("Upozorenje"));
        return;
    }
    const QString dokid = dispatchDokId(kind, place, number);
    const Result<QList<DisLine>> lines = readDispatchNote(file.readAll(), dokid, day);
    if (!lines) {
        gui::warning(lines.error().message, QStringLiteral("Upozorenje"));
        return;
    }
    if (const Result<void> r = stageDocument(currentFirm(), dokid, day, *lines); !r) {
        stagingFailed(r.error());
        return;
    }
    m_dsHdr->refresh();
    m_brwHdr->refreshAll();
    dsp();
}

} // namespace zpv::prenix
