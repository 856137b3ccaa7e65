// Function-key forms: F2 to F10 on the window's lists open a stored form in a mode, entry ("I"),
// correction ("U") or deletion ("D") of a line of the current document. The form's scripts do
// the work; the window decides which run, in which order and with which arguments. A store
// script runs inside one transaction, kept only when it answers true.
#include "modules/dokument/dokakcije.h"
#include "gui/message.h"
#include "modules/dokument/dokformdialog.h"
#include "modules/dokument/dokforms.h"
#include "modules/dokument/dokservices.h"
#include "modules/dokument/tdokdokument.h"

#include "db/refusal.h"
#include "db/shownquery.h"
#include "db/pgquery.h"
#include "db/tpgtable.h"
#include "db/tresult.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/talert.h"
#include "gui2/tdialogedit.h"
#include "platform/sqltext.h"

namespace zpv::dokument {

namespace {

const QString kExtraQuery = QStringLiteral(
    "select ds_hdr_query as upit from qakcije where vd=$1 and tip='A' and izvor=$2 and ds=true;");

const QStringList kRowPrefixes = {QStringLiteral("HDR."), QStringLiteral("BDY."),
                                  QStringLiteral("VD."), QStringLiteral("MB.")};

void setParams(TQuery &q, const Value &pairs)
{
    for (int i = 0; i < pairs.size(); ++i)
        q.setParam(pairs.at(i).at(0).text(), pairs.at(i).at(1));
}

} // namespace

void TDokDokument::keyExec(const QString &key, const QString &formCode, const QString &mode)
{
    const TType &lineForm = *TType::from(m_tbdy);
    if (!m_dsHdr || m_dsHdr->rowCount() == 0 || !m_dsBdy || lineForm.get(u"Detalji").size() == 0)
        return;
    // Correcting and deleting work on the current line.
    if ((mode == u"U" || mode == u"D") && m_dsBdy->rowCount() == 0)
        return;
    TType form;
    form.setData(formLoad(formCode, QStringLiteral("F")));
    if (form.get(u"Detalji").size() == 0)
        return;
    const QString sifra = form.get(u"Sifra").text().trimmed();

    // The extra record: the first row of the action's data query, when it has one.
    const QString izvor = mode + key.mid(1, 2);
    const Result<Value> upit =
        readActionValue(izvor, kExtraQuery, {boundText(tvd().get(u"Sifra")), izvor});
    if (!upit.ok()) {
        gui::warning(upit.error().message, QStringLiteral("Pažnja"), this);
        return;
    }
    Value extra = TType::newObject();
    if (!upit->text().trimmed().isEmpty()) {
        // A document's texts reach SQL only as literals.
        if (!sql::rawPlaceholders(upit->text(), kRowPrefixes).isEmpty()) {
            gui::warning(
                QStringLiteral("Upit akcije %1 umeće vrednosti dokumenta kao tekst naredbe (@); "
                               "vrednosti se navode sa $.")
                    .arg(izvor),
                QStringLiteral("Pažnja"), this);
            return;
        }
        Value query = TQuery::newObject();
        TQuery &q = *TQuery::from(query);
        q.setQuery(upit->text());
        setParams(q, m_dsHdr->getData(QStringLiteral("HDR.")));
        if (m_dsBdy->rowCount() > 0)
            setParams(q, m_dsBdy->getData(QStringLiteral("BDY.")));
        setParams(q, tvd().getData(QStringLiteral("VD.")));
        setParams(q, tmb().getData(QStringLiteral("MB.")));
        // A refused query (shown) leaves the record without members.
        if (const auto r = shownQuery(nullptr, statementText(query))) {
            if ((*r)->exist())
                TType::from(extra)->setData((*r)->getData());
            PGCLOSE(*r);
        }
    }

    const Value hdr = Value(ObjectPtr(m_dsHdr));
    const Value bdy = Value(ObjectPtr(m_dsBdy));
    modina2::TDialogEdit dlg(this);
    setFormColor(dlg, mode == u"I");
    Value external = TType::newObject();
    TType::from(external)->set(u"bMb", m_tmb);
    TType::from(external)->set(u"bVd", m_tvd);
    TType::from(external)->set(u"bHdr", hdr);
    dlg.external = external;
    const Value dlgValue = objectValue(&dlg);
    const Value valueArgs[] = {Value(mode), m_tvd, m_tmb, dlgValue, bdy, extra};
    const QStringList added = addFormFields(this, dlg, form,
                                            QStringLiteral("{|bMode,bVd,bMb,bDlg,bDs,bIds| "), valueArgs);
    dlg.create();
    disableFormFields(dlg, form, added);
    centerOn(&dlg, this);
    QString params = QStringLiteral("{|bMode,bVd,bMb,bDlg,bHdr,bBdy,bIds| ");
    std::vector<Value> args = {Value(mode), m_tvd, m_tmb, dlgValue, hdr, bdy, extra};
    runFormScript(this, form, QStringLiteral("DoBefore"), params, args);
    dlg.setWindowTitle(sifra + u' ' + form.get(u"Naziv").text().trimmed());
    if (!dlg.showModal(Value(1.0)))
        return;
    runFormScript(this, form, QStringLiteral("DoAfter"), params, args);

    // A mode stores only when the kind's own line form has a script for the same operation.
    struct Store
    {
        const char *mode;
        const char *member;
        const char *failed;
    };
    static const Store stores[] = {
        {"I", "DoInsert", "Neuspesan unos stavke dokumenta."},
        {"U", "DoUpdate", "Neuspesna ispravka stavke dokumenta."},
        {"D", "DoDelete", "Neuspesno brisanje stavke dokumenta."},
    };
    const Store *store = nullptr;
    for (const Store &s : stores) {
        if (mode == QLatin1String(s.mode))
            store = &s;
    }
    if (!store || lineForm.get(QString::fromLatin1(store->member)).text().trimmed().isEmpty())
        return;
    // A key form without its own script for the mode is reported like one that fails.
    const QString member = QString::fromLatin1(store->member);
    const QString text = form.get(member).text();
    const Value rbroj = m_dsBdy->get(Value(QStringLiteral("RBroj")));
    const QString line = rbroj.isNumber() ? QString::number(rbroj.number()) : rbroj.text().trimmed();
    if (mode == u"D" && !gui::ask(QStringLiteral("Obrisati stavku ") + line + QStringLiteral(" ?"),
                                  QStringLiteral("Pažnja"), this))
        return;
    if (mode == u"I") {
        params.insert(params.size() - 2, QStringLiteral(",bDokId"));
        args.push_back(m_dsHdr->get(Value(QStringLiteral("DokId"))));
    }
    QString refused;
    const HookRun run = [&] {
        const RefusalCaptions captions(formCaptions(dlg, form));
        return runLineStore(params, text, args, refused);
    }();
    const bool stored = run.ok && run.value.logical();
    if (!run.ok)
        gui::warning(hookFailure(sifra, member, text, run), QStringLiteral("Pažnja"), this);
    else if (!stored)
        gui::warning(QString::fromLatin1(store->failed) +
                         (refused.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + refused),
                     QStringLiteral("Pažnja"), this);
    if (stored)
        m_changed = true; // re-posted when left, as after the line form
    else
        m_dsBdy->refresh(); // what a script refreshed before its writes were undone
    if (m_dsSum)
        m_dsSum->refresh();
}

} // namespace zpv::dokument
