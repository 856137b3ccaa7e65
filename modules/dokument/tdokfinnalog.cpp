#include "gui/calldeliverable.h"
#include "gui/membername.h"
#include "modules/dokument/tdokfinnalog.h"

#include "modules/dokument/dokscript.h"
#include "modules/dokument/dokservices.h"
#include "modules/dokument/tdokdokument.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui2/tdialogedit.h"
#include "gui2/tentselect.h"
#include "gui2/tqryselect.h"
#include "modules/sifarnik/codebookcontext.h"
#include "platform/codeblock.h"
#include "platform/functionregistry.h"
#include "platform/sqltext.h"

namespace zpv::dokument {

namespace {

const QString kAmount = QStringLiteral("999,999,999.99");

// A picker's source: the stored script of its field class, run as a block without parameters.
// A class without a script (or one that fails) leaves the picker without a source.
Value pickerSource(const QString &cls, const QString &name)
{
    const auto lookup =
        shownValue(nullptr, QStringLiteral("select lookup from qklase where class=$1 and name=$2;"),
                   {cls, name});
    const QString script = lookup ? lookup->text() : QString();
    if (script.trimmed().isEmpty())
        return {};
    const HookRun run = runHook(QStringLiteral("{|| "), script, {});
    return run.ok ? run.value : Value();
}

QString code(const TType &record, QStringView field)
{
    const Value chosen = record.get(field);
    const TType *row = TType::from(chosen);
    return row ? row->get(u"Sifra").text().trimmed() : QString();
}

} // namespace

TDokFinNalog::TDokFinNalog(QWidget *owner)
    : TDokNalog(
          owner, QStringLiteral("Finansijski nalog"),
          {QStringLiteral("gknjiga"),
           {QStringLiteral("select dokstav as rbroj, konto, entitet as e, sifra as esifra, "
                           "analitika(kid,entitet,sifra)::char(20) as enaziv, rac_broj as racun,"),
            QStringLiteral("rac_datum, rac_valuta, rac_poziv, poziv, dug, pot, csd, kurs, "
                           "devdug as dev_dug, devpot as dev_pot, oid"),
            QStringLiteral("from gknjiga where kid=$KLIJENT and dokid=$DOKID #OID"),
            QStringLiteral("order by dokstav;")},
           {QStringLiteral("rbroj"), QStringLiteral("konto"), QStringLiteral("e"),
            QStringLiteral("esifra"), QStringLiteral("enaziv"), QStringLiteral("racun"),
            QStringLiteral("dug"), QStringLiteral("pot"), QStringLiteral("csd"),
            QStringLiteral("kurs"), QStringLiteral("dev_dug"), QStringLiteral("dev_pot")},
           Value::list(QStringLiteral("99999"), 5, 1, 12, 20, 20, kAmount, kAmount, 3,
                       QStringLiteral("9999.9999"), kAmount, kAmount),
           {QStringLiteral("dug"), QStringLiteral("pot"), QStringLiteral("dev_dug"),
            QStringLiteral("dev_pot")}})
{
    setClassName(QStringLiteral("TDokFinNalog"));
}

// A member of the document window's numbering place (TMb) or kind (TVd) handed over.
Value TDokFinNalog::input(QStringView record, QStringView name) const
{
    const Value r = inpParam().get(record);
    const TType *t = TType::from(r);
    return t ? t->get(name) : Value();
}

bool TDokFinNalog::lineDialog(bool insert, ValueList &names, ValueList &values)
{
    TPgTable &ds = *dsBdy();
    const auto row = [&ds](const char *column) {
        return ds.get(Value(QString::fromLatin1(column)));
    };
    const auto text20 = [&](const char *column) {
        return insert ? QString(20, u' ') : row(column).text().leftJustified(20, u' ');
    };
    const Value hdrDate = dsHdr() ? dsHdr()->get(Value(QStringLiteral("rac_datum"))) : Value();

    modina2::TDialogEdit dlg(this);
    dlg.setTitle(insert ? QStringLiteral("Stavka:[UNOS]") : QStringLiteral("Stavka:[ISPR]"));
    const auto field = [&dlg](const QString &name, const Value &start, const Value &source,
                              const QString &caption, const Value &picture = {},
                              const Value &focusOut = {}) {
        const Value args[] = {name,    start,   source,  caption, caption,
                              Value(), picture, Value(), Value(), focusOut};
        dlg.addCtrl(args);
    };
    // Leaving the analytic kind switches the code picker to that kind's codebook.
    const Value kindLeft = makeBlock([&dlg](std::span<const Value>) {
        auto *kind = qobject_cast<modina2::TQrySelect *>(
            dlg.control(dlg.idByItem(Value(QStringLiteral("qryEntitet")))));
        auto *ent = qobject_cast<modina2::TEntSelect *>(
            dlg.control(dlg.idByItem(Value(QStringLiteral("entEntitet")))));
        if (kind && ent) {
            const Value chosen = kind->getData();
            const TType *row = TType::from(chosen);
            ent->setTip(row ? row->get(u"Sifra") : Value());
        }
        return Value();
    });
    field(QStringLiteral("selKonto"), insert ? QString() : row("konto").text(),
          pickerSource(QStringLiteral("sel"), QStringLiteral("Konto")), QStringLiteral("Konto"));
    field(QStringLiteral("qryEntitet"), insert ? QStringLiteral("N") : row("e").text(),
          pickerSource(QStringLiteral("qry"), QStringLiteral("Entitet")),
          QStringLiteral("EntKlasa"), {}, kindLeft);
    field(QStringLiteral("entEntitet"),
          insert ? QString() : row("e").text() + u':' + row("esifra").text().trimmed(), {},
          QStringLiteral("EntSifra"));
    field(QStringLiteral("strRacBroj"), text20("racun"), {}, QStringLiteral("Racun"));
    field(QStringLiteral("datRacDatum"), insert ? hdrDate : row("rac_datum"), {},
          QStringLiteral("Datum"));
    field(QStringLiteral("datValDatum"), insert ? hdrDate : row("rac_valuta"), {},
          QStringLiteral("Valuta"));
    field(QStringLiteral("strRacPoziv"), text20("rac_poziv"), {}, QStringLiteral("RacPoziv"));
    field(QStringLiteral("strDokPoziv"), text20("poziv"), {}, QStringLiteral("DokPoziv"));
    field(QStringLiteral("numDug"), insert ? Value(0) : row("dug"), {}, QStringLiteral("Dug"),
          kAmount);
    field(QStringLiteral("numPot"), insert ? Value(0) : row("pot"), {}, QStringLiteral("Pot"),
          kAmount);
    dlg.create();
    centerOn(&dlg, this);
    if (!dlg.showModal())
        return false;

    const Value data = dlg.getData();
    const TType &r = *TType::from(data);
    const auto typed = [&r](QStringView name) { return Value(r.get(name).text().trimmed()); };
    names = {QStringLiteral("vd"),         QStringLiteral("vid"),       QStringLiteral("oj"),
             QStringLiteral("konto"),      QStringLiteral("entitet"),   QStringLiteral("sifra"),
             QStringLiteral("rac_broj"),   QStringLiteral("rac_poziv"), QStringLiteral("rac_datum"),
             QStringLiteral("rac_valuta"), QStringLiteral("poziv"),     QStringLiteral("dug"),
             QStringLiteral("pot")};
    values = {input(u"TVd", u"Sifra"), input(u"TVd", u"Vid"),  input(u"TMb", u"Oj"),
              code(r, u"selKonto"),    code(r, u"qryEntitet"), code(r, u"entEntitet"),
              typed(u"strRacBroj"),    typed(u"strRacPoziv"),  r.get(u"datRacDatum"),
              r.get(u"datValDatum"),   typed(u"strDokPoziv"),  r.get(u"numDug"),
              r.get(u"numPot")};
    return true;
}

void TDokFinNalog::add()
{
    ValueList names;
    ValueList values;
    if (!lineDialog(true, names, values))
        return;
    TPgTable *hdr = dsHdr();
    const auto header = [hdr](const char *column) {
        return hdr ? hdr->get(Value(QString::fromLatin1(column))) : Value();
    };
    // The document's firm, id, date and status go with the dialog's columns.
    names.insert(names.begin(), {QStringLiteral("kid"), QStringLiteral("dokid"),
                                 QStringLiteral("datum"), QStringLiteral("stt")});
    values.insert(values.begin(),
                  {input(u"TMb", u"Klijent"), dokId(), header("datum"), header("stt")});
    if (dsBdy()->append(Value::array(std::move(names)), Value::array(std::move(values))))
        sumarize();
}

void TDokFinNalog::upd()
{
    if (dsBdy()->rowCount() == 0)
        return;
    ValueList names;
    ValueList values;
    if (lineDialog(false, names, values) &&
        dsBdy()->update(Value::array(std::move(names)), Value::array(std::move(values))))
        sumarize();
}

void TDokFinNalog::del()
{
    if (dsBdy()->rowCount() == 0 || !confirmed(QStringLiteral("Obrisati stavku ?")))
        return;
    dsBdy()->remove();
    sumarize();
}

void TDokFinNalog::report()
{
    Value par = TType::newObject();
    TType::from(par)->set(u"Lista", sql::literal(Value(dokId())));
    const Value args[] = {QStringLiteral("000"), QStringLiteral("A"), par, objectValue(this)};
    gui::callDeliverable(this, QStringLiteral("REPORT"), QStringLiteral("VIEWREPORT"), args);
}

void finNalog(TDokDokument &w)
{
    const NalogHeader h = nalogHeader(w);
    if (h.dokId.isEmpty())
        return;
    TDokFinNalog dlg(&w);
    dlg.inpParam().set(u"TMb", Value(ObjectPtr(w.tmb().shared_from_this())));
    dlg.inpParam().set(u"TVd", Value(ObjectPtr(w.tvd().shared_from_this())));
    runNalog(dlg, w, h);
}

} // namespace zpv::dokument

ZPV_FUNCTION(TDOKFINNALOG)
{
    result = zpv::gui::windowClass<zpv::dokument::TDokFinNalog>(
        "TDokFinNalog", {.ownership = zpv::Ownership::Borrowed});
}
