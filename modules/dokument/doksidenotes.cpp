// The document window's notes, linked documents, triggers and batches of a document.
#include "modules/dokument/dokmethods.h"
#include "modules/dokument/tdokdokument.h"
#include "modules/dokument/tdokinfo.h"
#include "modules/dokument/tdokporedak.h"
#include "modules/dokument/tdokserije.h"
#include "modules/dokument/tdoktrigger.h"

#include "db/tpgtable.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/openwindow.h"
#include "gui/tdsbrowse.h"
#include "platform/gui/placement.h"

#include <QPlainTextEdit>

namespace zpv::dokument {

namespace {

bool hasRows(const TPgTable *ds)
{
    return ds && ds->rowCount() > 0;
}

Value column(const TPgTable &ds, const QString &name)
{
    return ds.get(Value(name));
}

// A column the kind's line dataset may name in either of two ways.
Value column(const TPgTable &ds, const QString &name, const QString &otherwise)
{
    return ds.colPos(name) > 0 ? column(ds, name) : column(ds, otherwise);
}

void info(TDokDokument &w, bool line)
{
    if (!hasRows(w.dsHdr()) || (line && !hasRows(w.dsBdy())))
        return;
    TDokInfo dlg(&w);
    TType &inp = *TType::from(dlg.inpParam);
    inp.set(u"DokId", column(*w.dsHdr(), QStringLiteral("DokId")).text());
    inp.set(u"DokStav",
            line ? Value(double(column(*w.dsBdy(), QStringLiteral("RBroj")).toInt())) : Value(0.0));
    dlg.create();
    centerOn(&dlg, &w);
    dlg.showModal(dlg.edtInfo());
}

Value hdrInfo(TDokDokument &w, std::span<const Value>)
{
    info(w, false);
    return Value();
}

Value bdyInfo(TDokDokument &w, std::span<const Value>)
{
    info(w, true);
    return Value();
}

// The tree takes the open navigator's place; without one it stands over the document window.
Value poredak(TDokDokument &w, std::span<const Value>)
{
    if (!hasRows(w.dsHdr()))
        return Value();
    QWidget *nav = widgetOf(findChild(nullptr, u"TDokNavigator"));
    QWidget *place = nav ? nav : static_cast<QWidget *>(&w);
    const QSize size = nav ? gui::outerSize(nav) : QSize(300, gui::outerSize(&w).height());
    const QString dokId = column(*w.dsHdr(), QStringLiteral("DokId")).text();
    gui::openWindow(
        [&](QWidget *) -> QWidget * {
            auto *tree = new TDokPoredak(&w, gui::positionOnScreen(place), size);
            tree->dokId = dokId;
            tree->create();
            return tree;
        },
        {.owner = &w, .over = place});
    return Value();
}

Value trigger(TDokDokument &w, std::span<const Value>)
{
    if (!hasRows(w.dsHdr()))
        return Value();
    TDokTrigger dlg(&w);
    dlg.dokId = column(*w.dsHdr(), QStringLiteral("DokId")).text();
    dlg.create();
    centerOn(&dlg, &w);
    dlg.showModal(dlg.brw());
    return Value();
}

Value serije(TDokDokument &w, std::span<const Value>)
{
    if (!hasRows(w.dsHdr()) || !hasRows(w.dsBdy()))
        return Value();
    const Value fields = member(w.memberValue(u"TBdy"), u"Detalji");
    if (!fields.isArray() || fields.size() == 0)
        return Value();
    const TPgTable &hdr = *w.dsHdr();
    const TPgTable &bdy = *w.dsBdy();
    TDokSerije dlg(&w);
    TType &inp = *TType::from(dlg.inpParam);
    inp.set(u"Tip", w.tvd().get(u"Tip"));
    inp.set(u"DokId", column(hdr, QStringLiteral("DokId")));
    inp.set(u"DokStav", Value(double(column(bdy, QStringLiteral("RBroj")).toInt())));
    inp.set(u"Id", column(bdy, QStringLiteral("id"), QStringLiteral("sifra")));
    inp.set(u"Magacin", w.tmb().get(u"Sifra"));
    inp.set(u"Sifra", column(bdy, QStringLiteral("Sifra")));
    inp.set(u"Naziv", column(bdy, QStringLiteral("Naziv")));
    inp.set(u"Datum", column(hdr, QStringLiteral("Datum")));
    inp.set(u"Kol", Value(column(bdy, QStringLiteral("kol"), QStringLiteral("kolicina")).number()));
    dlg.create();
    centerOn(&dlg, &w);
    dlg.showModal(dlg.brw());
    return Value();
}

const DynMethod<TDokDokument> kMethods[] = {
    {"HdrInfo", hdrInfo}, {"BdyInfo", bdyInfo}, {"Poredak", poredak},
    {"Trigger", trigger}, {"Serije", serije},
};

} // namespace

DokMethods noteMethods()
{
    return kMethods;
}

} // namespace zpv::dokument
