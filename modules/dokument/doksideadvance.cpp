// The document window's advances and dependent costs of a document.
#include "modules/dokument/dokmethods.h"
#include "db/shownquery.h"
#include "db/tpostgre.h"
#include "gui/message.h"
#include "modules/dokument/dokservices.h"
#include "modules/dokument/tdokavans.h"
#include "modules/dokument/tdokdokument.h"
#include "modules/dokument/tdoktroskovi.h"

#include "modules/sifarnik/codebookcontext.h"

#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/gridview.h"
#include "gui/talert.h"
#include "gui/tdsbrowse.h"
#include "modules/sifarnik/formkit.h"

namespace zpv::dokument {

namespace {

Value column(TPgTable *ds, const char *name)
{
    return ds->get(Value(QString::fromLatin1(name)));
}

// A current document with lines, whose sub-kind admits `letters`; otherwise nothing opens
// (the missing letters are said in a box).
bool opens(TDokDokument &w, const char *letters, const QString &refusal)
{
    if (!w.dsHdr() || w.dsHdr()->rowCount() == 0 || !w.dsBdy() || w.dsBdy()->rowCount() == 0)
        return false;
    if (w.tvd().get(u"Config").text().trimmed().contains(QLatin1String(letters)))
        return true;
    showFailure(
        refusal +
        QStringLiteral("\r\n\r\nNapomena:\r\nConfig polje u Vid-u dokumenta mora sadržati '") +
        QLatin1String(letters) + u'\'');
    return false;
}

void avansi(TDokDokument &w)
{
    if (!opens(w, "AV", QStringLiteral("Dokument ne podržava avanse.")))
        return;
    TPgTable *hdr = w.dsHdr();
    const QString dokId = column(hdr, "DokId").text();
    const QString racun = column(hdr, "Rac_Broj").text().trimmed();
    TDokAvans dlg(&w);
    TType &inp = dlg.inpParam();
    inp.set(u"Tip", w.tvd().get(u"Tip"));
    inp.set(u"DokId", dokId);
    inp.set(u"Racun", racun.isEmpty() ? sifarnik::dokIdInLine(dokId) : racun);
    inp.set(u"Datum", column(hdr, "Rac_Datum"));
    inp.set(u"Partner", column(hdr, "Par_Sifra"));
    inp.set(u"Iznos", w.dsSum() ? column(w.dsSum(), "Prodajna") : Value(0));
    dlg.create();
    centerOn(&dlg, &w);
    if (dlg.showModal(dlg.brw()->view()) == 1) {
        // The invoice's postings follow its advances when the window leaves it.
        w.setChanged(true);
        gui::inform(QStringLiteral("Izmena avansa uspešno izvedena."),
                    QStringLiteral("Obaveštenje"), &w);
    }
}

void troskovi(TDokDokument &w)
{
    if (!opens(w, "ZT", QStringLiteral("Dokument ne podržava zavisne troškove.")))
        return;
    TPgTable *hdr = w.dsHdr();
    TPgTable *sum = w.dsSum();
    const QString dokId = column(hdr, "DokId").text();
    const auto figure = [sum](const char *name) { return sum ? column(sum, name).number() : 0.0; };
    TDokTroskovi dlg(&w);
    TType &inp = dlg.inpParam();
    inp.set(u"DokId", dokId);
    inp.set(u"BrutoNab", figure("Nab_Vre"));
    inp.set(u"Rabat", figure("Nab_Rab"));
    inp.set(u"NetoNab", figure("Nab_Osn"));
    inp.set(u"Troskovi", figure("Zad_Ztr"));
    inp.set(u"Ukupno", figure("Nab_Osn") + figure("Zad_Ztr"));
    inp.set(u"Razlika", figure("Zad_Ruc"));
    inp.set(u"Osnovica", figure("Zad_Osn"));
    inp.set(u"Porez1", figure("Zad_Pdv1"));
    inp.set(u"Porez2", figure("Zad_Pdv2"));
    inp.set(u"Porez", figure("Zad_Pdv"));
    inp.set(u"Prodajna", figure("Zad_Vrd"));
    // The distribution runs in the window's transaction, so links and prices change together.
    dlg.setApply([dokId](int tip, double iznos) -> Result<void> {
        const auto pg = defaultConnection();
        if (!pg)
            return makeError(QStringLiteral("Nema veze sa bazom podataka."));
        if (auto r = pg->query(QStringLiteral("select troskovi($1, $2, $3::integer, $4::numeric);"),
                               {sifarnik::currentFirm(), dokId,
                                QString::number(iznos == 0 ? 0 : tip), formatNumber(iznos)});
            !r)
            return r.error();
        return {};
    });
    dlg.create();
    centerOn(&dlg, &w);
    if (dlg.showModal(dlg.brw()->view()) == 1) {
        if (sum)
            sum->refresh();
        w.setChanged(true);
    }
}

} // namespace

DokMethods advanceMethods()
{
    static const DynMethod<TDokDokument> methods[] = {
        {"Avansi", [](TDokDokument &w, std::span<const Value>) { avansi(w); return Value(); }},
        {"Troskovi", [](TDokDokument &w, std::span<const Value>) { troskovi(w); return Value(); }},
    };
    return methods;
}

} // namespace zpv::dokument
