// The document window's look-ups: the counterpart or item behind the current document or line,
// corrected in the dialog of the library that owns it, the partner's ledger card, and the
// search of the current document's lines.
#include "modules/dokument/dokmethods.h"
#include "db/shownquery.h"
#include "modules/dokument/dokservices.h"
#include "modules/dokument/tdokdokument.h"

#include "db/pgquery.h"
#include "db/tpgtable.h"
#include "gui/calldeliverable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/talert.h"
#include "gui/tdsbrowse.h"
#include "gui2/tstrselect.h"
#include "platform/dyn.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"
#include "gui/message.h"

#include <QDate>

namespace zpv::dokument {

namespace {

const QString kTitle = QStringLiteral("Pažnja");

Value desktop()
{
    return member(globalVariable(u"SysApp"), u"DeskTop");
}

// A column of the current row, or of the first of its other names the dataset has.
Value column(const TPgTable &ds, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        const QString n = QString::fromLatin1(name);
        if (ds.colPos(n) > 0)
            return ds.get(Value(n));
    }
    return {};
}

// The partner ("P") or service customer ("K") record of a code, corrected in its dialog and
// written through a cursor; true when a correction was written.
bool editCounterpart(TDokDokument &w, const QString &letter, const QString &code)
{
    const bool partner = letter == u"P";
    // Handed to the cursor as a query object, so its values go bound.
    const Value query = TQuery::newObject();
    TQuery &q = *TQuery::from(query);
    q.setQuery(partner ? QStringLiteral("select *\r\nfrom partneri\r\nwhere sifra=$SIFRA #OID;\r\n")
                       : QStringLiteral("select *\r\nfrom komitenti\r\n"
                                        "where klijent=$KLIJENT and sifra=$SIFRA #OID;\r\n"));
    q.setParam(u"Sifra", code);
    q.setParam(u"Klijent", member(globalVariable(u"SysKli"), u"Sifra"));
    const Value args[] = {desktop(), objectValue(&w), Value(QStringLiteral("U")), Value(code)};
    const std::optional<Value> rec =
        partner ? gui::callDeliverable(&w, "PARTNERI", "PARTNERIEDIT", args)
                : gui::callDeliverable(&w, "KOMITENTI", "KOMITENTIEDIT", args);
    if (!rec || rec->isNil())
        return false;
    const auto ds = TPgTable::create(
        nullptr, query, partner ? QStringLiteral("partneri") : QStringLiteral("komitenti"));
    ds->load();
    return ds->rowCount() > 0 && ds->update(*rec);
}

Value hdrEntEdit(TDokDokument &w, std::span<const Value>)
{
    TPgTable *hdr = w.dsHdr();
    if (!hdr || hdr->rowCount() == 0)
        return {};
    const QString letter = w.tvd().get(u"Entitet").text().trimmed();
    if (letter == u"P" || letter == u"K") {
        const QString code = (letter == u"P" ? column(*hdr, {"Par_Sifra"})
                                             : column(*hdr, {"Kom_Sifra", "Par_Sifra"}))
                                 .text().trimmed();
        if (editCounterpart(w, letter, code))
            hdr->refreshCurrent();
    } else {
        gui::warning(QStringLiteral("Nije implementirano !"), kTitle, &w);
    }
    return {};
}

Value hdrEntKartica(TDokDokument &w, std::span<const Value>)
{
    TPgTable *hdr = w.dsHdr();
    if (!hdr || hdr->rowCount() == 0 || w.tvd().get(u"Entitet").text().trimmed() != u"P")
        return {};
    const std::optional<Value> cls = gui::callDeliverable(&w, "GLAVNA", "TGKKARTICA");
    if (!cls || !cls->isObject()) {
        if (cls)
            gui::warning(QStringLiteral("TGkKartica nije dostupna."), kTitle, &w);
        return {};
    }
    // A header without the account and entity columns (the financial kinds') takes them from the
    // document: the counterpart's account of the posting model, as posting finds it.
    Value konto = column(*hdr, {"Konto"}), entitet = column(*hdr, {"Entitet"});
    const auto blank = [](const Value &v) { return !v.isCharacter() || v.text().trimmed().isEmpty(); };
    if (blank(konto) || blank(entitet)) {
        const auto r = shownQuery(
            nullptr,
            QStringLiteral("select coalesce(nullif(btrim(d.konto),''), ktomodel_konto(d.entitet, "
                           "d.dok_zona, v.tip, "
                           "v.vrsta)) as konto, d.entitet from dokument d"
                           " left outer join vd_vid v on v.sifra=d.vd and v.vid=d.vid where "
                           "d.kid=$1 and d.dokid=$2;"),
            {member(globalVariable(u"SysKli"), u"Sifra").text(), column(*hdr, {"DokId"}).text()});
        if (r && (*r)->exist()) {
            konto = (*r)->cell(0, 0);
            entitet = (*r)->cell(0, 1);
        }
    }
    Value card;
    const Value newArgs[] = {desktop(), objectValue(&w), Value(), Value(), Value(), Value(false)};
    if (!cls->object()->callMethod(u"New", newArgs, card) || !card.isObject())
        return {};
    if (TType *inp = TType::from(member(card, u"InpParam"))) {
        const QString godina = member(globalVariable(u"SysApp"), u"Godina").toDisplayString().trimmed();
        inp->set(u"Oj", QStringLiteral("***"));
        inp->set(u"Konto", konto);
        inp->set(u"Entitet", entitet);
        inp->set(u"Sifra", column(*hdr, {"Par_Sifra"}));
        inp->set(u"Naziv", column(*hdr, {"Par_Naziv"}));
        inp->set(u"Polje", QStringLiteral("rac_datum"));
        inp->set(u"DatumOd", QDate(godina.toInt(), 1, 1));
        inp->set(u"DatumDo", QDate::currentDate());
        inp->set(u"Dug", 0);
        inp->set(u"Pot", 0);
        inp->set(u"Saldo", 0);
    }
    Value ignored;
    card.object()->callMethod(u"Create", {}, ignored);
    if (QWidget *window = widgetOf(card))
        centerOn(window, widgetOf(desktop()));
    card.object()->callMethod(u"Show", {}, ignored);
    if (QWidget *icon = widgetOf(member(card, u"IcoTrazi")))
        icon->setFocus();
    return {};
}

Value bdyEntEdit(TDokDokument &w, std::span<const Value>)
{
    TPgTable *lines = w.dsBdy();
    if (!lines || lines->rowCount() == 0)
        return {};
    const QString klasa = w.tvd().get(u"Klasa").text().trimmed();
    if (klasa.size() == 1 && QStringLiteral("CRV").contains(klasa)) {
        const Value args[] = {desktop(), objectValue(&w), Value(QStringLiteral("U")),
                              w.tmb().get(u"Maska"), column(*lines, {"Id", "Sifra"})};
        const std::optional<Value> code = gui::callDeliverable(&w, "ARTIKLI", "ARTIKLIEDIT", args);
        if (code && !code->isNil())
            lines->refreshCurrent();
    } else if (klasa == u"F") {
        const QString letter = column(*lines, {"Ent", "Entitet"}).text().trimmed();
        const QString code = column(*lines, {"Ent_Sifra", "Sifra"}).text().trimmed();
        if ((letter == u"P" || letter == u"K") && editCounterpart(w, letter, code))
            lines->refreshCurrent();
    }
    return {};
}

// The row's shown columns as text, one value a line, so a text never matches across two.
QString rowText(const TPgTable &ds, const QStringList &shown)
{
    QString text;
    for (int c = 1; c <= ds.colCount(); ++c) {
        if (!shown.contains(ds.colName(c), Qt::CaseInsensitive))
            continue;
        text += ds.get(Value(c)).toDisplayString().trimmed().toUpper() + QStringLiteral("\r\n");
    }
    return text;
}

Value bdySearch(TDokDokument &w, std::span<const Value>)
{
    TPgTable *lines = w.dsBdy();
    TDsBrowse *brw = w.brwDokBdy();
    const QString wanted = w.edtBdySearch() ? w.edtBdySearch()->value().trimmed().toUpper() : QString();
    if (!lines || lines->rowCount() == 0 || wanted.isEmpty() || !brw)
        return {};
    const int at = lines->recNo();
    for (int r = 1; r <= lines->rowCount(); ++r) {
        lines->goTo(r);
        if (rowText(*lines, brw->colNames).contains(wanted)) {
            brw->refreshAll();
            brw->setFocus();
            return {};
        }
    }
    lines->goTo(at);
    showFailure(QStringLiteral("Traženi podatak nije nadjen !"));
    w.edtBdySearch()->setFocus();
    return {};
}

const DynMethod<TDokDokument> kMethods[] = {
    {"HdrEntEdit", &hdrEntEdit},
    {"HdrEntKartica", &hdrEntKartica},
    {"BdyEntEdit", &bdyEntEdit},
    {"BdySearch", &bdySearch},
};

} // namespace

DokMethods lookupMethods()
{
    return kMethods;
}

} // namespace zpv::dokument
